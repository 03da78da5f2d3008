/*
 * Calls the ball launcher by hand until it reaches its maximum and inspects each new ball. A
 * launch picks a pose, tilts it a little and creates an enlarged ball there; the first two poses
 * also give a push, an effect and an animation. The poses stand 10 apart along x, so a ball's
 * position tells where it came from. The push is read one frame later, once physics has applied
 * it.
 */
#include "BallFixture.hpp"
#include "party/topcounter.hpp"
#include "platform/core/Random.hpp"

namespace {
class topcounterTest : public BallFixture {
protected:
    // Needs at least two poses, since the first two are also wired up as effect places and
    // animations.
    topcounter& launcher(int poses, int total) {
        GameObject& g = scene().create("Launcher");
        auto* t = g.add<topcounter>();
        t->topprefab = ballTemplate();
        t->topparticle = effectTemplate(&effects);
        t->toptotal = total;
        for (int i = 0; i < poses; ++i) {
            GameObject& p = scene().create("Pose" + std::to_string(i));
            p.transform.localPosition = {10.0f * i, 20, 0};
            p.transform.setLocalEulerAngles({0, 90, 0});
            t->topposes.push_back(&p);
        }
        t->toppartpos1 = t->topposes[0];
        t->toppartpos2 = t->topposes[1];
        t->top1anim = &effectAnimation(*t->topposes[0]);
        t->top2anim = &effectAnimation(*t->topposes[1]);
        return *t;
    }
    int effects = 0;
};

TEST_F(topcounterTest, LaunchesUpToItsMaximumAimedNearEachPoseAndPushesOnlyFromTheFirstTwo) {
    Random::seed(11);
    topcounter& t = launcher(3, 12);
    frames(1);
    int pushedFromFirstTwo = 0;
    for (int i = 0; i < 12; ++i) {
        t.topkontorol();
        ASSERT_EQ(count("Ball(Clone)"), i + 1);
        GameObject& ball = *named("Ball(Clone)").back();
        EXPECT_EQ(ball.transform.localScale, Vec3{7});
        // The first two poses are at x = 0 and 10 and the third at 20, so 15 separates them. It is
        // read before the frame in which the push moves the ball.
        const bool firstTwo = ball.transform.position().x < 15;
        frames(1);
        const Vec3 v = ball.get<Rigidbody>()->velocity();
        if (firstTwo) {
            Animation* anim = ball.transform.position().x < 5 ? t.top1anim.get() : t.top2anim.get();
            EXPECT_TRUE(anim->isPlaying());
            // Stopped so that the next launch from this pose has to start it again to pass.
            anim->stop();
            // 500 along the pose's forward (+x at yaw 90, tilted ±10°) and 250 up, over one step.
            EXPECT_GT(v.x, 9);
            EXPECT_GT(v.y, 1);
            ++pushedFromFirstTwo;
        } else {
            EXPECT_NEAR(v.x, 0, 1e-3) << "poses from the third on give no push";
        }
        for (const Ref<GameObject>& pose : t.topposes) {
            const Vec3 e = pose->transform.localEulerAngles();
            EXPECT_NEAR(Math::deltaAngle(e.y, 90), 0, 0.01f) << "the tilt keeps the pose's heading";
            EXPECT_LE(std::abs(Math::deltaAngle(e.x, 0)), 10.01f) << "and stays within 10 degrees of its aim";
        }
    }
    EXPECT_EQ(t.topsayi, 12);
    EXPECT_EQ(effects, pushedFromFirstTwo);
    // Both kinds of pose must have come up in the twelve draws, or one branch of the loop would
    // have gone unchecked.
    EXPECT_GT(pushedFromFirstTwo, 0);
    EXPECT_LT(pushedFromFirstTwo, 12);
    // Comparing the whole object count also catches a stray effect, which topsayi would not show.
    const std::size_t objects = scene().objects().size();
    t.topkontorol();
    EXPECT_EQ(t.topsayi, 12) << "at the maximum nothing more is launched";
    EXPECT_EQ(scene().objects().size(), objects);
}
} // namespace
