/*
 * Checks how rigid bodies move, comparing them with values worked out from mass, inertia, drag and
 * the fixed step Time::kStep. Most tests build objects with the fixture's helpers, apply a
 * velocity or force, run some steps and compare. The order matters, because a continuous force
 * shows in the velocity only after a step. Gravity or angular drag is often switched off so that
 * one effect can be measured alone. Other tests switch bodies between dynamic, kinematic, disabled
 * and destroyed, and the last one runs a whole scene twice and expects identical numbers.
 */
#include "PhysicsTestSupport.hpp"

// The parameter picks the ground, a triangle mesh when true and one static box when false, and
// both must give the same resting pose.
class PhysicsLandingTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsLandingTest, FallingBoxComesToRestOnTheGround) {
    if (GetParam()) grid("ground", 10, 8);
    else box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = box("crate", {0.3f, 3, -0.2f});
    Rigidbody& rb = body(crate);
    // The crate's bottom starts 2.5 m up, so it lands after about 0.71 s, or 36 steps. The rest of
    // the 3 s is time for settling.
    steps(150);
    expectNear(crate.transform.position(), {0.3f, 0.5f, -0.2f}, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0, 0.05f);
    EXPECT_LT(Math::angle(crate.transform.rotation(), Math::Identity), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, PhysicsLandingTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "TriangleMesh" : "StaticBox"; });

// Expected x velocities for a push of 10 on a body of mass 2. The continuous modes wait for the
// step, so their first value is 0, while the other two change the velocity within the call.
struct ForceCase {
    ForceMode mode;
    float velocityNow;       ///< right after the call, before the step
    float velocityAfterStep;
};

class PhysicsForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModeTest, VelocityAfterOneStepForMassTwo) {
    GameObject& g = box("b", {0, 0, 0});
    Rigidbody& rb = body(g, 2, false);
    rb.addForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(rb.velocity().x, GetParam().velocityNow, 1e-4f);
    steps(1);
    expectNear(rb.velocity(), {GetParam().velocityAfterStep, 0, 0}, 1e-4f);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0, 1e-6f);
}

// Force: 10 N / 2 kg * 0.02 s; Acceleration ignores mass; Impulse: 10 N s / 2 kg; VelocityChange: +10.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0, 0.1f}, ForceCase{ForceMode::Acceleration, 0, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5, 5}, ForceCase{ForceMode::VelocityChange, 10, 10}));

TEST_F(PhysicsTest, ForcesAccumulateUntilTheStepAndThenClear) {
    Rigidbody& rb = body(box("b", {0, 0, 0}), 1, false);
    rb.addForce({5, 0, 0});
    rb.addForce({5, 0, 0});
    steps(1);
    // Both calls add up to 10 N, which on 1 kg over 0.02 s gives 0.2 m/s. A force left over for
    // the second step would make it 0.4.
    EXPECT_NEAR(rb.velocity().x, 0.2f, 1e-5f);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 0.2f, 1e-5f);
}

TEST_F(PhysicsTest, DragDividesVelocityEachStep) {
    for (float drag : {0.0f, 1.0f, 10.0f, 200.0f}) {
        GameObject& g = box("b", {0, 0, 0});
        Rigidbody& rb = body(g, 1, false);
        rb.drag = drag;
        rb.angularDrag = drag;
        rb.setVelocity({0, 0, 10});
        rb.setAngularVelocity({0, 2, 0});
        steps(1);
        // Drag 10 gives 1 / 1.2, so 10 m/s becomes 8.33. Drag 200 gives 1 / 5, so even a huge drag
        // slows the body without reversing it, where a factor of 1 - drag * step would be -3.
        const float f = 1 / (1 + drag * Time::kStep);
        EXPECT_NEAR(rb.velocity().z, 10 * f, 1e-4f) << drag;
        EXPECT_NEAR(rb.angularVelocity().y, 2 * f, 1e-4f) << drag;
        // The box has to be gone before the next round puts another one at the origin, where the
        // two would overlap.
        scene().destroy(&g);
        steps(1);
    }
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody& falling = body(box("falling", {0, 10, 0}));
    Rigidbody& floating = body(box("floating", {5, 10, 0}), 1, false);
    steps(1);
    EXPECT_NEAR(falling.velocity().y, -9.81f * Time::kStep, 1e-4f);
    EXPECT_EQ(floating.velocity(), Vec3{0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    // The new value must reach bodies that are already in the world. The z velocity was 0 so far,
    // so one step gives exactly 5 * 0.02 = 0.1.
    Physics::setGravity({0, 0, 5});
    steps(1);
    EXPECT_NEAR(falling.velocity().z, 5 * Time::kStep, 1e-4f);
    EXPECT_EQ(floating.velocity(), Vec3{0});
}

TEST_F(PhysicsTest, KinematicSwitchHoldsTheBodyAndReleasesIt) {
    GameObject& g = box("b", {0, 20, 0});
    Rigidbody& rb = body(g);
    steps(20);
    // Twenty steps of gravity give about -3.9 m/s, so there is real speed for the kinematic switch
    // to remove.
    ASSERT_LT(rb.velocity().y, -3);
    rb.setKinematic(true);
    const Vec3 held = g.transform.position();
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The last of these calls comes after the final held step, so a force that was stored
        // instead of ignored would show in the speed after release.
        rb.addForce({0, 100, 0}); // ignored while kinematic
        ASSERT_EQ(g.transform.position(), held) << i;
    }
    EXPECT_EQ(rb.velocity(), Vec3{0});
    rb.setKinematic(false);
    steps(10);
    EXPECT_LT(g.transform.position().y, held.y - 0.1f);
    // Ten steps from rest give -1.962 m/s. The speed from before the switch must not come back.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 10 * Time::kStep, 0.01f);
}

TEST_F(PhysicsTest, KinematicBodyStillCollidesAndPushes) {
    GameObject& pusher = box("pusher", {-2, 0.5f, 0});
    Rigidbody& k = body(pusher);
    k.setKinematic(true);
    box("ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& crate = box("crate", {0, 0.5f, 0});
    body(crate);
    for (int i = 0; i < 60; ++i) {
        // The target is taken from the current position each time, so 60 moves of 0.05 m carry the
        // pusher 3 m, from x = -2 to 1.
        k.movePosition(pusher.transform.position() + Vec3{0.05f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform.position().x, 1, 1e-4f);
    EXPECT_NEAR(pusher.transform.position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(k.velocity().x, 2.5f, 1e-3f); // 0.05 m per step
    // The pusher's front face ends at 1.5, so a crate with a half width of 0.5 must be near 2 or
    // beyond. The limit of 1.8 leaves some slack.
    EXPECT_GT(crate.transform.position().x, 1.8f);
}

TEST_F(PhysicsTest, ForceAtAPointSpinsAboutTheCentreOfMass) {
    // A 1 kg unit cube: I = m (1 + 1) / 12 = 1/6 about each axis.
    GameObject& g = box("b", {0, 0, 0});
    Rigidbody& rb = body(g, 1, false);
    rb.angularDrag = 0;
    rb.addForceAtPosition({0, 10, 0}, {1, 0, 0});
    steps(1);
    expectNear(rb.velocity(), {0, 0.2f, 0}, 1e-4f);
    // The torque is 10 about z. Over 0.02 s and divided by 1/6 that makes 10 * 0.02 * 6 = 1.2
    // rad/s.
    expectNear(rb.angularVelocity(), {0, 0, 10 * Time::kStep * 6}, 1e-3f); // (1,0,0) x (0,10,0)
    // The centre has already risen by about 0.004 m, so the arm is no longer exactly (1, 0, 0),
    // and the tolerance is wider for it.
    EXPECT_NEAR(rb.pointVelocity({1, 0, 0}).y, 0.2f + 1.2f, 0.01f); // v + w x r
}

TEST_F(PhysicsTest, TorqueModesUseInertiaOrIgnoreIt) {
    // Two masses are needed to tell the modes apart: the plain torque gives 0.12 rad/s for 1 kg
    // and 0.03 for 4 kg, while the acceleration gives 0.02 for both.
    for (float mass : {1.0f, 4.0f}) {
        Rigidbody& force = body(box("force", {0, 0, 0}), mass, false);
        Rigidbody& accel = body(box("accel", {5, 0, 0}), mass, false);
        Rigidbody& relative = body(box("relative", {10, 0, 0}), mass, false);
        relative.transform().setRotation(Math::euler(0, 90, 0));
        force.addTorque({0, 1, 0});
        accel.addTorque({0, 1, 0}, ForceMode::Acceleration);
        relative.addRelativeTorque({1, 0, 0}, ForceMode::VelocityChange); // body +X is world -Z
        steps(1);
        EXPECT_NEAR(force.angularVelocity().y, Time::kStep * 6 / mass, 1e-4f) << mass;
        EXPECT_NEAR(accel.angularVelocity().y, Time::kStep, 1e-5f) << mass;
        // One step of the body's default angular drag is included, in the same form as in the drag
        // test. Mass does not appear, because this mode sets the change of velocity directly.
        expectNear(relative.angularVelocity(), {0, 0, -1 / (1 + relative.angularDrag * Time::kStep)}, 1e-3f);
        scene().destroy(&force.gameObject());
        scene().destroy(&accel.gameObject());
        scene().destroy(&relative.gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, RelativeForceFollowsTheBodyAxes) {
    GameObject& g = box("b", {0, 0, 0});
    g.transform.setRotation(Math::euler(0, 90, 0)); // forward is world +X
    Rigidbody& rb = body(g, 1, false);
    // VelocityChange acts within the call, so the result can be read without a step and without
    // gravity or drag mixed in.
    rb.addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    expectNear(rb.velocity(), {1, 0, 0}, 1e-5f);
}

TEST_F(PhysicsTest, CentreOfMassOffsetsTheShapesNotTheObject) {
    GameObject& g = box("b", {0, 0, 0});
    Rigidbody& rb = body(g, 1, false);
    rb.angularDrag = 0;
    rb.setCenterOfMass({0.5f, 0, 0});
    expectNear(rb.worldCenterOfMass(), {0.5f, 0, 0}, 1e-6f);
    steps(1);
    // The step writes the body's pose back to the object. If the offset were not taken out again,
    // the object would jump by 0.5 here.
    expectNear(g.transform.position(), {0, 0, 0}, 1e-6f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.4f, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f); // the box did not move with the centre of mass

    // A push at the object's origin is now off-centre: r = (-0.5, 0, 0), torque (0, 0, -5);
    // about the centre of mass I_zz = 1/6 + 0.5^2.
    rb.addForceAtPosition({0, 10, 0}, {0, 0, 0});
    steps(1);
    // The inertia is 0.1667 + 0.25 = 0.4167, so the result is -5 * 0.02 / 0.4167 = -0.24 rad/s.
    EXPECT_NEAR(rb.angularVelocity().z, -5 * Time::kStep / (1.0f / 6 + 0.25f), 1e-3f);

    // Spinning turns the object's origin about the centre of mass, which stays put.
    rb.setVelocity({0, 0, 0});
    rb.setAngularVelocity({0, 0, 2});
    const Vec3 com = rb.worldCenterOfMass();
    // Forty steps at 2 rad/s turn the body by 1.6 rad. The origin runs on a circle of radius 0.5,
    // so it ends about 0.7 m from its start, well over the 0.3 asked for below.
    steps(40);
    expectNear(rb.worldCenterOfMass(), com, 1e-4f);
    EXPECT_NEAR(Math::distance(g.transform.position(), com), 0.5f, 1e-3f);
    EXPECT_GT(Math::distance(g.transform.position(), {0, 0, 0}), 0.3f);
}

TEST_F(PhysicsTest, FrozenRotationAxesIgnoreTorque) {
    Rigidbody& all = body(box("all", {0, 0, 0}), 1, false);
    all.freezeRotation(true);
    Rigidbody& some = body(box("some", {5, 0, 0}), 1, false);
    some.setConstraints({.freezeRotationX = true, .freezeRotationZ = true});
    for (Rigidbody* rb : {&all, &some}) {
        rb->angularDrag = 0;
        rb->addTorque({1, 1, 1});
        // Pushing 1 m off centre adds a torque of 10 about z, an axis that both bodies have
        // frozen.
        rb->addForceAtPosition({0, 10, 0}, rb->transform().position() + Vec3{1, 0, 0});
    }
    steps(10);
    EXPECT_EQ(all.angularVelocity(), Vec3{0});
    EXPECT_LT(Math::angle(all.transform().rotation(), Math::Identity), 1e-3f);
    // Only the y torque gets through: 1 * 0.02 * 6 = 0.12 rad/s. It acts in the first step alone
    // and then stays, because angular drag is 0.
    expectNear(some.angularVelocity(), {0, Time::kStep * 6, 0}, 1e-4f);
    EXPECT_TRUE(some.constraints().freezeRotationX && !some.constraints().freezeRotationY);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsTheBody) {
    GameObject& g = box("b", {0, 50, 0});
    Rigidbody& rb = body(g);
    steps(10);
    const float speed = rb.velocity().y;
    g.transform.setPosition({7, 80, -3});
    g.transform.setRotation(Math::euler(0, 90, 0));
    steps(1);
    // The step updates the velocity first and then moves the body with the new value. From -1.962
    // m/s it reaches -2.158, so y ends at 80 - 0.043 = 79.957.
    expectNear(g.transform.position(), {7, 80 + (speed - 9.81f * Time::kStep) * Time::kStep, -3}, 1e-3f);
    EXPECT_LT(Math::angle(g.transform.rotation(), Math::euler(0, 90, 0)), 0.01f);
    EXPECT_NEAR(rb.velocity().y, speed - 9.81f * Time::kStep, 1e-4f); // velocity survives
    expectNear(rb.position(), g.transform.position(), 1e-5f);
}

TEST_F(PhysicsTest, MovePositionPlacesADynamicBody) {
    GameObject& g = box("b", {0, 0, 0});
    Rigidbody& rb = body(g, 1, false);
    rb.setVelocity({1, 0, 0});
    rb.movePosition({0, 3, 0});
    rb.moveRotation(Math::euler(0, 0, 90));
    steps(1);
    // The move sets the position, and the step then adds the body's own motion of 1 m/s * 0.02 s.
    // Placing a dynamic body therefore keeps its velocity.
    expectNear(g.transform.position(), {Time::kStep, 3, 0}, 1e-4f);
    EXPECT_LT(Math::angle(g.transform.rotation(), Math::euler(0, 0, 90)), 0.01f);
}

TEST_F(PhysicsTest, DisabledBodyLeavesTheWorldAndComesBack) {
    GameObject& g = box("b", {0, 10, 0});
    body(g);
    steps(5);
    g.setActive(false);
    const Vec3 at = g.transform.position();
    steps(20);
    EXPECT_EQ(g.transform.position(), at);
    // The ray runs from y = 20 down to -10, right through the place of the box, so a miss means
    // that the collider has left the world along with the body.
    EXPECT_FALSE(Physics::raycast({0, 20, 0}, {0, -1, 0}, 30));
    g.setActive(true);
    steps(5);
    EXPECT_LT(g.transform.position().y, at.y);
    EXPECT_TRUE(Physics::raycast({0, 20, 0}, {0, -1, 0}, 30));
}

TEST_F(PhysicsTest, DestroyedBodyLeavesItsCollidersStatic) {
    GameObject& g = box("b", {0, 10, 0});
    Rigidbody& rb = body(g);
    steps(5);
    // Only the component is destroyed; the object and its collider stay. The position is read
    // after one more step, so that the removal has taken effect by then.
    scene().destroy(&rb);
    steps(1);
    const Vec3 at = g.transform.position();
    steps(10);
    EXPECT_EQ(g.transform.position(), at);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 20, 0}, {0, -1, 0}, 30, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
}

TEST(PhysicsReplayTest, SameSceneSameStepsSameResult) {
    // Races are replayed headless: a fresh engine must reproduce every bit.
    auto run = [] {
        Engine engine(std::make_unique<FixedClock>(Time::kStep));
        Scene& s = engine.scene();
        s.create("ground").add<BoxCollider>()->size = {30, 1, 30};
        std::vector<Transform*> crates;
        for (int i = 0; i < 12; ++i) {
            GameObject& g = s.create("crate");
            // The staggered places and growing tilts make the crates hit each other in uneven
            // ways, so a small difference between runs would spread through the pile and show in
            // the result.
            g.transform.localPosition = {0.3f * (i % 3), 1.5f + 1.1f * i, 0.2f * (i % 2)};
            g.transform.setRotation(Math::euler(5.0f * i, 7.0f * i, 0));
            g.add<BoxCollider>();
            g.add<Rigidbody>();
            crates.push_back(&g.transform);
        }
        engine.runFrames(300);
        // The poses are copied out as plain numbers, because the scene and its transforms end with
        // the engine when this function returns.
        std::vector<float> out;
        for (Transform* t : crates) {
            Vec3 p = t->position();
            Quat q = t->rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    std::vector<float> first = run();
    EXPECT_EQ(run(), first);
    // Index 1 is the y of the first crate. The ground's top is at 0.5, so a crate resting on it
    // has its centre at 1.0. Two runs in which everything fell through would also be equal, and
    // this line rules them out.
    EXPECT_GT(first[1], 0.9f); // the stack fell onto the ground and stayed on it
}
