#include <memory>
#include <string>
#include <vector>
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "race/RaceFixture.hpp"

namespace {
class CountdownTest : public RaceFixture {
protected:
    /// A one-player race whose frames last `frame` seconds.
    void startRace(double frame = 1.0 / 64) {
        engine.setClock(std::make_unique<FixedClock>(frame));
        setMode(PrefKeys::ModeArcade, 1);
        build();
        audio = countdown->gameObject().add<AudioSource>();
        audio->playOnAwake = false;
        countdown->list_Audio = {AudioClip::beep(), AudioClip::beep(), nullptr, AudioClip::beepLong()};
    }
    /// Whether the race start released the cars since the last look; holds them again so
    /// a second start would be seen too.
    bool takeRaceStart() {
        if (car(1)->b_CountdownActivate) return false;
        car(1)->b_CountdownActivate = true;
        return true;
    }
    AudioSource* audio = nullptr;
};
} // namespace

TEST_F(CountdownTest, OneEntryPerSecondAndASingleRaceStart) {
    startRace();
    frames(1);
    ASSERT_TRUE(countdown->b_ActivateCountdown);
    ASSERT_TRUE(car(1)->b_CountdownActivate);
    EXPECT_FLOAT_EQ(countdown->Timer, 4 - 1.0f / 64);

    // Text seen after each frame, and the frame at which the race started.
    std::vector<std::pair<int, std::string>> changes{{0, countdown->txt_Countdown->text}};
    std::vector<int> starts;
    std::vector<std::shared_ptr<const AudioClip>> clips{audio->clip};
    for (int f = 1; f <= 6 * 64; ++f) {
        frames(1);
        if (countdown->txt_Countdown->text != changes.back().second) {
            changes.emplace_back(f, countdown->txt_Countdown->text);
            clips.push_back(audio->clip);
        }
        if (takeRaceStart()) starts.push_back(f);
    }
    using Change = std::pair<int, std::string>;
    EXPECT_EQ(changes, (std::vector<Change>{{0, "3"}, {64, "2"}, {128, "1"}, {192, "GO!"}, {256, ""}}));
    EXPECT_EQ(starts, std::vector<int>{192});
    EXPECT_TRUE(lap->startTimer);
    // The empty clip of "1" leaves the "2" beep in place.
    EXPECT_EQ(clips[0], AudioClip::beep());
    EXPECT_EQ(clips[3], AudioClip::beepLong());
}

TEST_F(CountdownTest, LongFramesStillStartTheRaceExactlyOnce) {
    for (const double frame : {0.5, 1.0, 1.5, 2.5, 4.5, 10.0}) {
        SCOPED_TRACE(frame);
        resetScene();
        startRace(frame);
        int starts = 0;
        double elapsed = 0;
        double startedAt = -1;
        while (elapsed < 12) {
            frames(1);
            elapsed += frame;
            if (takeRaceStart()) {
                ++starts;
                startedAt = elapsed;
            }
        }
        EXPECT_EQ(starts, 1);
        // Released in the frame that took the time left below one second.
        EXPECT_GT(startedAt, 3);
        EXPECT_LE(startedAt, 3 + frame);
        EXPECT_EQ(countdown->txt_Countdown->text, "");
    }
}

TEST_F(CountdownTest, PauseHoldsTheTextsAndTheSound) {
    startRace();
    frames(65); // "2" and its beep have just begun
    EXPECT_EQ(countdown->txt_Countdown->text, "2");
    ASSERT_TRUE(audio->isPlaying());
    const float left = countdown->Timer;
    countdown->Pause();
    EXPECT_FALSE(audio->isPlaying());
    frames(320);
    EXPECT_FLOAT_EQ(countdown->Timer, left);
    EXPECT_EQ(countdown->txt_Countdown->text, "2");
    EXPECT_TRUE(car(1)->b_CountdownActivate);
    countdown->Pause();
    EXPECT_TRUE(audio->isPlaying());
    // Carries on from the time left: "1" one second after "2" appeared, pause not counted.
    frames(63);
    EXPECT_EQ(countdown->txt_Countdown->text, "2");
    frames(1);
    EXPECT_EQ(countdown->txt_Countdown->text, "1");
}
