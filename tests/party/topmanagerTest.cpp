/*
 * Lets the ball spawner run by itself and counts and inspects what it creates. The interval
 * depends on levelint, which the first test checks by counting balls over about three seconds. The
 * second test follows 24 balls one by one, finds the spawn point from the ball's position and
 * checks scale, push, burst and animation. Spawn points lie 10 apart, and the first four alone
 * carry effects.
 */
#include "BallFixture.hpp"
#include "party/topmanager.hpp"
#include "platform/core/Random.hpp"

namespace {
class topmanagerTest : public BallFixture {
protected:
    /// A spawner with `points` spawn points along x; the first four have burst places and
    /// spawn animations.
    topmanager& spawner(int levelint, int points) {
        GameObject& g = scene().create("BallManager");
        auto* m = g.add<topmanager>();
        m->levelint = levelint;
        m->forcefloat = 50;
        m->BallPrefab = {ballTemplate()};
        m->particlepos = {effectTemplate()};
        // Pointers to the numbered members let the loop fill them by index; points from the fifth
        // on get neither a burst place nor an animation.
        Ref<GameObject>* places[] = {&m->particle1, &m->particle2, &m->particle3, &m->particle4};
        Ref<Animation>* anims[] = {&m->top1anim, &m->top2anim, &m->top3anim, &m->top4anim};
        for (int i = 0; i < points; ++i) {
            GameObject& p = scene().create("Point" + std::to_string(i));
            p.transform.localPosition = {10.0f * i, 50, 0};
            m->BallPoints.push_back(&p);
            if (i >= 4) continue;
            *places[i] = &p;
            *anims[i] = &effectAnimation(p);
        }
        return *m;
    }
    std::vector<GameObject*> balls() { return named("Ball(Clone)"); }
};

TEST_F(topmanagerTest, OneBallPerIntervalOfItsVariant) {
    struct Case { int levelint; float atistime; int ballsIn3s; };
    // Variants 5 and 6 spawn once a second whatever atistime says, as 9 s would not give three
    // balls. Variant 10 uses atistime, and 7 spawns nothing.
    for (const Case c : {Case{5, 9, 3}, Case{6, 9, 3}, Case{10, 0.5f, 6}, Case{7, 0.5f, 0}}) {
        EngineFixture::engine.scene().clear();
        topmanager& m = spawner(c.levelint, 2);
        m.atistime = c.atistime;
        frames(1);
        // Stops just short of 3 s so that a ball due at 3 s is left out: half a second apart, the
        // balls at 0, 0.5, 1, 1.5, 2 and 2.5 s make six.
        stepFor(3.0 - 0.04);
        EXPECT_EQ(static_cast<int>(balls().size()), c.ballsIn3s) << "levelint " << c.levelint;
        EXPECT_EQ(m.isRoutineRunning("SpawnBalls"), c.ballsIn3s > 0) << "levelint " << c.levelint;
    }
}

TEST_F(topmanagerTest, BallsComeTripledAndPushedUpWithABurstOnlyAtTheFirstFourPoints) {
    Random::seed(3);
    topmanager& m = spawner(6, 8);
    int bursts = 0;
    m.particlepos = {effectTemplate(&bursts)};
    frames(1);
    EXPECT_EQ(m.location_size, 8);
    EXPECT_EQ(m.ball_size, 1);
    EXPECT_EQ(m.particle_size, 1);
    int atFirstFour = 0;
    for (int spawned = 1; spawned <= 24; ++spawned) {
        const int burstsBefore = bursts;
        while (static_cast<int>(balls().size()) < spawned) frames(1);
        GameObject& ball = *balls().back();
        // Rounding x / 10 gives back the index of the point, as long as the ball has drifted less
        // than 5 sideways.
        const int point = static_cast<int>(std::lround(ball.transform.position().x / 10));
        EXPECT_EQ(bursts - burstsBefore, point < 4 ? 1 : 0) << "point " << point;
        EXPECT_EQ(ball.transform.localScale, Vec3{3});
        frames(1); // the push acts in the next physics step
        EXPECT_GT(ball.get<Rigidbody>()->velocity().y, 0) << "pushed up against gravity";
        if (point < 4) {
            Animation* anim = m.BallPoints[point]->get<Animation>();
            EXPECT_TRUE(anim->isPlaying());
            // Stopped so that a later ball at this point must start it again.
            anim->stop();
            ++atFirstFour;
        }
        for (GameObject* burst : named("Burst(Clone)")) EXPECT_EQ(burst->transform.localScale, Vec3{0.1f});
        // With one ball a second, the burst from two balls ago has ended when a new one starts, so
        // at most two exist together.
        EXPECT_LE(count("Burst(Clone)"), 2) << "a burst lasts 2 s";
    }
    EXPECT_GT(atFirstFour, 0);
    EXPECT_LT(atFirstFour, 24) << "seed 3 draws points past the fourth too";
}
} // namespace
