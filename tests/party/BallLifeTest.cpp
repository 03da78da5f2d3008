/*
 * Drops balls from the fixture's template onto tagged blocks and trigger zones, steps the physics,
 * and checks which tags make a ball burst or vanish.
 */
#include "BallFixture.hpp"

namespace {
class BallLifeTest : public BallFixture {
protected:
    GameObject& dropBall(float x) { return scene().instantiate(ballTemplate(), {x, 1, 0}, Math::Identity); }
};

TEST_F(BallLifeTest, ABallBurstsOnACarAndNowhereElse) {
    block("Car", {0, 0, 0}, {1, 0.2f, 1});
    block("Wall", {5, 0, 0}, {1, 0.2f, 1});
    GameObject& onCar = dropBall(0);
    GameObject& onWall = dropBall(5);
    // The Ref turns false once the ball is destroyed, when the plain reference onCar must no
    // longer be used.
    Ref<GameObject> hit = &onCar;
    stepFor(1.0);
    EXPECT_FALSE(hit) << "burst on the car";
    EXPECT_FALSE(onWall.isDestroyed());
    EXPECT_EQ(count("Burst(Clone)"), 1);
    // Now 3 s have passed and the burst came within the first, so its 2 s are over.
    stepFor(2.0);
    EXPECT_EQ(count("Burst(Clone)"), 0) << "the burst goes after 2 s";
}

TEST_F(BallLifeTest, ABallFallingIntoARespawnZoneGoes) {
    block("RespawnZone", {0, 0, 0}, {2, 0.5f, 2}, true);
    block("TriggerAI", {5, 0, 0}, {2, 0.5f, 2}, true);
    Ref<GameObject> gone = &dropBall(0);
    GameObject& kept = dropBall(5);
    stepFor(1.0);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(kept.isDestroyed());
    EXPECT_LT(kept.transform.position().y, 0) << "fell through the other trigger";
    EXPECT_EQ(count("Burst(Clone)"), 0);
}
} // namespace
