/*
 * Steps ManageAudio frame by frame and watches the AudioSource beside it. The tests get their
 * component from player(), whose one frame lets it start before they change the volume or call a
 * fade. A fade moves the source's volume a little per frame and, once close to its goal, lands on
 * it exactly, so the tests count frames on both sides of that moment. The last test turns to the
 * two sound lists, which are played by index.
 */
#include "audio/ManageAudio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// A looping source at `startVolume` with its ManageAudio, started.
class ManageAudioTest : public EngineFixture {
protected:
    ManageAudio& player(float startVolume) {
        GameObject& o = scene().create("Music");
        source = o.add<AudioSource>();
        source->clip = AudioClip::engine();
        source->loop = true;
        source->playOnAwake = false;
        source->setVolume(startVolume);
        ManageAudio* m = o.add<ManageAudio>();
        frames(1);
        return *m;
    }
    AudioSource* source = nullptr;
};
} // namespace

TEST_F(ManageAudioTest, FadeOutFromFullTakes189FramesAndStopsTheSource) {
    ManageAudio& m = player(1);
    source->play();
    m.audioFadeOut(); // the first step is taken at once, one more each frame
    // 187 frames and the step inside the call make 188 steps, still above 0.05. Step 189 crosses
    // that level, and the frame after it sets exact zero and stops the source.
    frames(187);
    EXPECT_GT(source->volume(), 0.05f);
    frames(1);
    EXPECT_LE(source->volume(), 0.05f);
    EXPECT_GT(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(ManageAudioTest, FadeInFromSilenceStartsTheSourceAndTakes59Frames) {
    ManageAudio& m = player(1);
    // The level a fade-in climbs to was taken at start, so setting the source to 0 afterwards
    // leaves the goal at 1.
    EXPECT_FLOAT_EQ(m.AudioRefVolume, 1.0f);
    source->setVolume(0);
    m.audioFadeIn();
    EXPECT_TRUE(source->isPlaying());
    frames(57);
    EXPECT_LT(source->volume(), 0.95f);
    frames(1);
    EXPECT_GE(source->volume(), 0.95f);
    frames(1);
    EXPECT_EQ(source->volume(), 1.0f);
}

TEST_F(ManageAudioTest, AFadeInToAQuietSourceLandsAtOnce) {
    ManageAudio& m = player(0.04f);
    // The gap of 0.04 is already smaller than the 0.05 within which the longer fades finish, so
    // the call itself sets the goal and leaves no routine behind.
    source->setVolume(0);
    m.audioFadeIn();
    EXPECT_FLOAT_EQ(source->volume(), 0.04f);
    EXPECT_FALSE(m.isRoutineRunning("Fade"));
}

TEST_F(ManageAudioTest, ANewFadeTakesOverFromTheRunningOne) {
    ManageAudio& m = player(1);
    source->setVolume(0);
    m.audioFadeIn();
    frames(30);
    const float reached = source->volume();
    m.audioFadeOut();
    frames(1);
    EXPECT_LT(source->volume(), reached) << "the fade-in no longer pulls it up";
    runSeconds(5);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(ManageAudioTest, OneShotsAndOtherSourcesByIndexAndNothingForAGap) {
    ManageAudio& m = player(1);
    GameObject& other = scene().create("Other");
    AudioSource& horn = *other.add<AudioSource>();
    horn.playOnAwake = false;
    horn.clip = AudioClip::beep();
    // Index 0 is an empty entry and index 2 lies one past the end; both must stay silent.
    m.list_Sounds = {nullptr, AudioClip::click()};
    m.list_AudioSource = {&horn};

    m.PlayASound(0);
    m.PlayASound(2);
    EXPECT_FALSE(source->isPlaying());
    m.PlayASound(1);
    EXPECT_TRUE(source->isPlaying()) << "the one-shot sounds on the source";
    m.PlayASoundFromAudioSource(1);
    EXPECT_FALSE(horn.isPlaying());
    m.PlayASoundFromAudioSource(0);
    EXPECT_TRUE(horn.isPlaying());
}
