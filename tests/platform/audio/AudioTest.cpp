/*
 * Checks sound from two sides: what a source reports about its playback, and what is heard when
 * the mixer fills a buffer. Frames advance the playback time and carry changes to a source over to
 * the mixer, so the tests run at least one between changing a source and mixing. Levels are
 * compared as ratios, so they do not depend on how loud a clip is. The tests at the end look at
 * the clips' samples directly and need no engine.
 */
#include <chrono>
#include <cmath>
#include <vector>
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/EngineFixture.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class AudioTest : public EngineFixture {
protected:
    AudioSource& source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        GameObject& o = scene().create("Speaker");
        AudioSource* s = o.add<AudioSource>();
        // With this off, a test decides itself when the sound starts.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return *s;
    }
    /// Mixes `seconds` of output and returns the left and right RMS. Windows of 0.2 s hold
    /// whole cycles of the engine drone's 35 Hz pulse, so their levels compare exactly.
    std::pair<double, double> mixLevels(double seconds, int rate = 48000) {
        // Samples are stereo pairs, left then right: 0.2 s at 48000 Hz is 9600 frames or 19200
        // floats. mix() counts frames, hence half the buffer size. 0.2 s holds 7 whole cycles of a
        // 35 Hz pulse.
        std::vector<float> buf(static_cast<std::size_t>(seconds * rate) * 2);
        Audio::get().mixer().mix(buf.data(), static_cast<int>(buf.size() / 2), rate);
        double l = 0, r = 0;
        for (std::size_t i = 0; i < buf.size(); i += 2) {
            l += buf[i] * buf[i];
            r += buf[i + 1] * buf[i + 1];
        }
        const double n = static_cast<double>(buf.size() / 2);
        return {std::sqrt(l / n), std::sqrt(r / n)};
    }
};

TEST_F(AudioTest, PlaybackTimeFollowsPitchAndNonLoopingClipsStopAtTheirEnd) {
    struct Case { float pitch; int frames; };
    // The frame counts differ so that each case has played the same 0.1 s of its clip, for example
    // 3 frames at double pitch.
    for (Case c : {Case{1.0f, 6}, Case{2.0f, 3}, Case{0.5f, 12}}) {
        AudioSource& s = source(AudioClip::beep());
        s.setPitch(c.pitch);
        s.play();
        frames(c.frames);
        EXPECT_TRUE(s.isPlaying()) << c.pitch;
        EXPECT_NEAR(s.time(), c.pitch * kFrame * c.frames, 1e-4) << c.pitch;
        // 0.15 s of clip takes 0.15 / pitch seconds.
        runSeconds(0.16 / c.pitch);
        EXPECT_FALSE(s.isPlaying()) << c.pitch;
        // A clip that has ended goes back to time 0 and does not stay at its length.
        EXPECT_EQ(s.time(), 0.0f);
    }
}

TEST_F(AudioTest, PitchChangeTakesEffectFromTheNextFrame) {
    AudioSource& s = source(AudioClip::engine(), true);
    s.play();
    frames(6);
    s.setPitch(1.5f);
    frames(6);
    // The first 6 frames count 0.1 s and the next 6 count 0.15 s. The new pitch must not be
    // applied to the time already played.
    EXPECT_NEAR(s.time(), 6 * kFrame + 6 * 1.5f * kFrame, 1e-4);
}

TEST_F(AudioTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource& s = source(AudioClip::engine(), true); // exactly 1 s long
    s.play();
    runSeconds(1.5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnpauseCarriesOn) {
    AudioSource& s = source(AudioClip::engine(), true);
    s.play();
    frames(10);
    const float at = s.time();
    s.pause();
    frames(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), at);
    s.unPause();
    frames(10);
    EXPECT_TRUE(s.isPlaying());
    // The 30 paused frames would have added half a second had they counted.
    EXPECT_NEAR(s.time(), at + 10 * kFrame, 1e-4);
}

TEST_F(AudioTest, GlobalPauseFreezesAndSilencesAllButSourcesThatIgnoreIt) {
    AudioSource& music = source(AudioClip::engine(), true);
    AudioSource& ui = source(AudioClip::engine(), true);
    ui.ignoreListenerPause = true;
    music.play();
    ui.play();
    frames(6);
    const float musicAt = music.time(), uiAt = ui.time();

    Audio::setPaused(true);
    frames(12);
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(music.isPlaying()); // paused globally, still "playing" for the game
    EXPECT_FLOAT_EQ(music.time(), musicAt);
    EXPECT_NEAR(ui.time(), uiAt + 12 * kFrame, 1e-4);
    // This source ignores the pause and would still be heard, so it has to stop before the silence
    // is measured.
    ui.stop();
    EXPECT_EQ(mixLevels(0.2).first, 0.0) << "paused sources are silent";

    Audio::setPaused(false);
    frames(6);
    // The 12 frames under the global pause are not made up for afterwards.
    EXPECT_NEAR(music.time(), musicAt + 6 * kFrame, 1e-4);
}

TEST_F(AudioTest, OneShotsOverlapTheClipAndEndOnTheirOwn) {
    AudioSource& s = source(AudioClip::engine(), true);
    s.play();
    s.playOneShot(AudioClip::coin(), 0.5f);
    s.playOneShot(AudioClip::coin());
    frames(2);
    // One voice for the loop and one for each shot: a second shot of the same clip does not cut
    // off the first.
    EXPECT_EQ(Audio::get().mixer().voiceCount(), 3u);
    runSeconds(AudioClip::coin()->length() + 0.05);
    EXPECT_EQ(Audio::get().mixer().voiceCount(), 1u);
    EXPECT_TRUE(s.isPlaying());

    // A source without a clip of its own can still fire shots, and counts as playing until the
    // last one ends.
    AudioSource& shotOnly = source(nullptr);
    shotOnly.playOneShot(AudioClip::click());
    EXPECT_TRUE(shotOnly.isPlaying());
    runSeconds(AudioClip::click()->length() + 0.05);
    EXPECT_FALSE(shotOnly.isPlaying());

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, VolumeAndPitchAreClampedToTheirRanges) {
    AudioSource& s = source(AudioClip::beep());
    struct Case { float in, volume, pitch; };
    // The same input goes to both setters to show their different limits: volume stops at 1 and
    // pitch at 3, and below zero both give 0.
    for (Case c : {Case{-1, 0, 0}, Case{0.4f, 0.4f, 0.4f}, Case{1.5f, 1, 1.5f}, Case{5, 1, 3}}) {
        s.setVolume(c.in);
        s.setPitch(c.in);
        EXPECT_FLOAT_EQ(s.volume(), c.volume) << c.in;
        EXPECT_FLOAT_EQ(s.pitch(), c.pitch) << c.in;
    }
}

TEST_F(AudioTest, OutputLevelFollowsVolumeMasterVolumeAndMute) {
    AudioSource& s = source(AudioClip::engine(), true);
    s.play();
    frames(1);
    const double full = mixLevels(0.2).first;
    // Guards the ratios below, which would mean nothing if the reference level were close to
    // silence.
    ASSERT_GT(full, 0.05);

    s.setVolume(0.5f);
    frames(1);
    EXPECT_NEAR(mixLevels(0.2).first / full, 0.5, 0.02);

    Audio::setMasterVolume(0.5f);
    // The two volumes multiply, 0.5 * 0.5 = 0.25. No frame runs after the master volume changes,
    // so the mixer has to read it while mixing.
    EXPECT_NEAR(mixLevels(0.2).first / full, 0.25, 0.02);
    Audio::setMasterVolume(3.0f);
    EXPECT_EQ(Audio::masterVolume(), 1.0f);

    s.mute = true;
    frames(1);
    EXPECT_EQ(mixLevels(0.2).first, 0.0);
    // Muting silences the output only; the source goes on playing.
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, PositionedSourcesPanTowardTheirSideAndFadeWithDistance) {
    GameObject& ears = scene().create("Camera");
    ears.add<AudioListener>();
    AudioSource& s = source(AudioClip::engine(), true);
    s.spatialBlend = 1;
    s.transform().setPosition({2, 0, 0}); // to the listener's right (+X)
    s.play();
    frames(1);
    auto [l, r] = mixLevels(0.2);
    EXPECT_GT(r, 0.05);
    // A source fully to one side leaves less than a twentieth of its level in the far ear.
    EXPECT_LT(l, r * 0.05);

    // Turning the listener around puts the source on its left.
    ears.transform.setRotation(Math::angleAxis(180, Math::Up));
    frames(1);
    std::tie(l, r) = mixLevels(0.2);
    EXPECT_GT(l, 0.05);
    EXPECT_LT(r, l * 0.05);

    // In front at 1 m and 4 m: a quarter of the level (minDistance / distance).
    ears.transform.setRotation(Math::Identity);
    s.transform().setPosition({0, 0, 1});
    frames(1);
    const double near = mixLevels(0.2).first;
    s.transform().setPosition({0, 0, 4});
    frames(1);
    EXPECT_NEAR(mixLevels(0.2).first / near, 0.25, 0.02);

    // Flat sources ignore where they are.
    s.spatialBlend = 0;
    frames(1);
    // The source is still 4 m away, yet the level is back to that at 1 m, so a flat source is
    // played at full level.
    EXPECT_NEAR(mixLevels(0.2).first / near, 1.0, 0.02);
}

TEST_F(AudioTest, HigherPitchRaisesTheHeardFrequency) {
    // Counts how often the left channel changes sign in one second of output, which grows in step
    // with the frequency. The source is stopped before returning, or it would be mixed into the
    // next measurement.
    auto crossings = [&](float pitch) {
        AudioSource& s = source(AudioClip::engine(), true);
        s.setPitch(pitch);
        s.play();
        frames(1);
        std::vector<float> buf(48000 * 2);
        Audio::get().mixer().mix(buf.data(), 48000, 48000);
        s.stop();
        int n = 0;
        for (std::size_t i = 2; i < buf.size(); i += 2) n += (buf[i - 2] < 0) != (buf[i] < 0);
        return n;
    };
    const int base = crossings(1.0f);
    EXPECT_NEAR(static_cast<double>(crossings(2.0f)) / base, 2.0, 0.1);
}

TEST_F(AudioTest, PlaybackFollowsTheObjectsActivity) {
    GameObject& o = scene().create("Speaker");
    AudioSource& s = *o.add<AudioSource>(); // plays on awake by default
    // The clip is assigned after the component was added, so the automatic start must wait for the
    // next frame.
    s.clip = AudioClip::engine();
    s.loop = true;
    frames(1);
    EXPECT_TRUE(s.isPlaying());

    o.setActive(false);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_FALSE(s.isPlaying()) << "an inactive source cannot play";

    o.setActive(true);
    frames(1);
    // Coming back to life starts the sound again without a call to play().
    EXPECT_TRUE(s.isPlaying());

    scene().destroy(&o);
    frames(1);
    // The mixer must let go of a destroyed source's voice, or the sound would outlive its object.
    EXPECT_EQ(Audio::get().mixer().voiceCount(), 0u);
}

TEST(AudioClipTest, EveryNamedClipIsAudibleBoundedAndOfSaneLength) {
    for (const std::string& name : AudioClip::names()) {
        auto clip = AudioClip::named(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->length(), 0.01f) << name;
        EXPECT_LE(clip->length(), name == "menuMusic" ? 8.0f : 2.0f) << name; // the music is a loop of its own
        double sum = 0;
        float peak = 0;
        for (float v : clip->samples()) {
            ASSERT_TRUE(std::isfinite(v)) << name;
            sum += v * v;
            peak = std::max(peak, std::fabs(v));
        }
        // The lower bound on the level catches a clip that is as good as silent, and the peak
        // limit one that would be cut off at full scale.
        EXPECT_GT(std::sqrt(sum / clip->frames()), 0.01) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_EQ(AudioClip::named("engine"), AudioClip::engine()) << "made once, then shared";
    Log::setEcho(false);
    EXPECT_EQ(AudioClip::named("no such clip"), nullptr);
    Log::setEcho(true);
}

TEST(AudioClipTest, LoopingClipsJoinTheirEndToTheirStartWithoutAClick) {
    for (auto clip : {AudioClip::engine(), AudioClip::skid(), AudioClip::menuMusic()}) {
        const auto& s = clip->samples();
        float maxStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        // In a loop the last sample is followed by the first. A jump there that is larger than any
        // inside the clip could be heard as a click.
        EXPECT_LE(std::fabs(s.front() - s.back()), maxStep) << clip->name();
    }
}

TEST(AudioClipTest, SampleAtInterpolatesAndWrapsOnlyWhenLooping) {
    // Four samples at a rate of 4 make one second. sampleAt() takes a position in samples, not
    // seconds, so 0.5 lies halfway between 0 and 1.
    AudioClip c("ramp", 4, {0.0f, 1.0f, 0.5f, -1.0f});
    EXPECT_FLOAT_EQ(c.sampleAt(0.5, false), 0.5f);
    EXPECT_FLOAT_EQ(c.sampleAt(3.5, true), -0.5f);  // between the last sample and the first
    EXPECT_FLOAT_EQ(c.sampleAt(3.5, false), -0.5f); // toward silence past the end
    // Position 5 is one past a full round of 4 and so lands on sample 1; without looping it lies
    // beyond the end and is silent.
    EXPECT_FLOAT_EQ(c.sampleAt(5.0, true), 1.0f);
    EXPECT_FLOAT_EQ(c.sampleAt(5.0, false), 0.0f);
    EXPECT_FLOAT_EQ(c.length(), 1.0f);
}
} // namespace
