/*
 * Checks that PauseManager flips the pause state of the whole race and that a second call puts it
 * back. The flags of countdown, game manager, lap counter, cameras, cars and their AI are gathered
 * in one list and compared at once, together with one running and one stopped particle effect.
 */
#include <vector>
#include "platform/render/ParticleSystem.hpp"
#include "race/RaceFixture.hpp"

namespace {
class PauseManagerTest : public RaceFixture {
protected:
    ParticleSystem* effect(bool playing) {
        GameObject& fx = scene().create("Sparks");
        fx.tag = "ParticleSystem";
        auto* p = fx.add<ParticleSystem>();
        // Keeps the effect from starting by itself, so that only the parameter decides whether it
        // runs before the pause.
        p->playOnAwake = false;
        if (playing) p->play();
        return p;
    }
    /// Every pause flag the toggler flips, in a fixed order.
    std::vector<bool> flags() const {
        std::vector<bool> out{countdown->b_Pause, gm->b_Pause, lap->b_Pause, cam1->b_Pause, cam2->b_Pause};
        for (int n = 1; n <= 4; ++n) {
            out.push_back(car(n)->b_Pause);
            out.push_back(car(n)->gameObject().get<CarAI>()->b_Pause);
        }
        return out;
    }
    void pauseGame() { scene().find("PauseManager")->get<PauseManager>()->PauseGame(); }
};
} // namespace

TEST_F(PauseManagerTest, PauseGameTwiceRestoresEverything) {
    setMode(PrefKeys::ModeArcade, 2);
    build();
    ParticleSystem* running = effect(true);
    ParticleSystem* stopped = effect(false);
    frames(2);
    const std::vector<bool> before = flags();
    // The flags are flipped, not set, so they must all start out false for the all-true check
    // below to mean anything.
    ASSERT_EQ(before, std::vector<bool>(before.size(), false));

    pauseGame();
    EXPECT_EQ(flags(), std::vector<bool>(before.size(), true));
    EXPECT_TRUE(running->isPaused());
    EXPECT_TRUE(stopped->isPlaying()); // a toggle: a stopped effect plays during the pause

    // Everything that moves stands still: countdown, race time, congratulation delay.
    const float countdownLeft = countdown->Timer;
    runSeconds(3);
    EXPECT_FLOAT_EQ(countdown->Timer, countdownLeft);
    EXPECT_TRUE(car(1)->b_CountdownActivate);

    pauseGame();
    EXPECT_EQ(flags(), before);
    EXPECT_TRUE(running->isPlaying());
    EXPECT_TRUE(stopped->isPaused());
    // Long enough for the countdown to run out now, which shows that it goes on from where it
    // stood.
    runSeconds(4);
    EXPECT_FALSE(car(1)->b_CountdownActivate);
}
