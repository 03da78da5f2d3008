/*
 * Checks which trigger and collision events the physics world sends, to whom and how often.
 * Recorders are added to the objects, some steps run, and each log is compared as a whole, so a
 * missing, repeated or extra event fails the test. Triggers report enter and exit without pushing,
 * while solid contacts report a begin with their points, normals and relative velocity. An event
 * goes to the object that holds the collider and to the object of the body that carries it. The
 * harder cases are touches that end because one side is disabled or destroyed, even from within a
 * handler.
 */
#include <algorithm>
#include <functional>
#include "PhysicsTestSupport.hpp"

using Events = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerEnterAndLeaveReachBothObjectsOnce) {
    GameObject& zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone.get<Collider>()->isTrigger = true;
    auto* zoneLog = zone.add<PhysicsRecorder>();
    GameObject& mover = box("mover", {-4, 0, 0});
    auto* moverLog = mover.add<PhysicsRecorder>();
    body(mover, 1, false).setVelocity({5, 0, 0});
    // The half sizes add up to 1.5, so the boxes touch while the mover's x lies between -1.5 and
    // 1.5. At 0.1 m per step from -4 that is after 25 steps and until 55.
    steps(30); // inside from about step 25 to step 55
    EXPECT_EQ(zoneLog->log, Events{"enter mover"});
    EXPECT_EQ(moverLog->log, Events{"enter zone"});
    EXPECT_NEAR(mover.transform.position().y, 0, 1e-5f); // a trigger does not push
    steps(30);
    EXPECT_EQ(zoneLog->log, (Events{"enter mover", "exit mover"}));
    EXPECT_EQ(moverLog->log, (Events{"enter zone", "exit zone"}));
    // The collisions list is filled by solid contacts only, so a trigger must leave it empty.
    EXPECT_TRUE(zoneLog->collisions.empty());
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSideKinematicIncluded) {
    GameObject& zone = box("zone", {0, 0, 0}, {4, 4, 4});
    zone.get<Collider>()->isTrigger = true;
    auto* zoneLog = zone.add<PhysicsRecorder>();
    // The wall overlaps the zone as well, but neither of them has a body, so this pair must stay
    // out of the log.
    box("wall", {0, 0, 0});
    GameObject& lift = box("lift", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
    // No force moves a kinematic body, yet it still counts as the body that a trigger needs.
    body(lift).setKinematic(true);
    steps(3);
    EXPECT_EQ(zoneLog->log, Events{"enter lift"});
}

TEST_F(PhysicsTest, TriggerCarriedByABodyTellsTheBodysObjectToo) {
    GameObject& car = scene().create("car");
    car.transform.localPosition = {-5, 0, 0};
    auto* carLog = car.add<PhysicsRecorder>();
    body(car, 1, false).setVelocity({5, 0, 0});
    // The sensor has a collider but no body of its own, so it becomes part of the car's body above
    // it in the hierarchy.
    GameObject& sensor = scene().create("sensor", &car.transform);
    sensor.transform.localPosition = {0, 2, 0};
    auto* ball = sensor.add<SphereCollider>();
    ball->isTrigger = true;
    auto* sensorLog = sensor.add<PhysicsRecorder>();
    GameObject& post = box("post", {0, 2, 0});
    auto* postLog = post.add<PhysicsRecorder>();
    // At 0.1 m per step the car goes from x = -5 to 5, and the sensor passes the post about
    // halfway, which leaves time for both enter and exit.
    steps(100);
    EXPECT_EQ(postLog->log, (Events{"enter sensor", "exit sensor"}));
    EXPECT_EQ(sensorLog->log, (Events{"enter post", "exit post"}));
    // The car has no collider itself. It hears the events because its body carries the sensor.
    EXPECT_EQ(carLog->log, (Events{"enter post", "exit post"}));
    EXPECT_EQ(ball->attachedRigidbody(), car.get<Rigidbody>());
    EXPECT_NEAR(car.transform.position().x, 5, 1e-3f); // carried along, not stopped
}

// One way to end a touch without the two objects moving apart. The function carries it out, and
// the flags say whose log must gain an exit line.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject& zone, GameObject& visitor, Scene& scene)> leave;
    bool zoneHears, visitorHears;
};

class PhysicsTriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsTriggerLeaveTest, LeaveFiresWhenOneSideGoesAway) {
    GameObject& zone = box("zone", {0, 0, 0}, {3, 3, 3});
    zone.get<Collider>()->isTrigger = true;
    // A Ref turns false once its target is destroyed. Some cases destroy the object that holds the
    // recorder, and a plain pointer could not be tested for that afterwards.
    Ref<PhysicsRecorder> zoneLog = zone.add<PhysicsRecorder>();
    GameObject& visitor = box("visitor", {0, 0, 0});
    body(visitor, 1, false);
    Ref<PhysicsRecorder> visitorLog = visitor.add<PhysicsRecorder>();
    steps(3);
    ASSERT_EQ(zoneLog->log, Events{"enter visitor"});
    GetParam().leave(zone, visitor, scene());
    steps(3);
    // A destroyed side takes its log with it.
    if (zoneLog) {
        EXPECT_EQ(zoneLog->log, (GetParam().zoneHears ? Events{"enter visitor", "exit visitor"} : Events{"enter visitor"}));
    }
    if (visitorLog) {
        EXPECT_EQ(visitorLog->log, (GetParam().visitorHears ? Events{"enter zone", "exit zone"} : Events{"enter zone"}));
    }
    // If both logs were gone, the two checks above would be skipped and the test would pass
    // without having compared anything.
    EXPECT_TRUE(zoneLog || visitorLog);
}

// An inactive or dying object hears nothing itself; the side that stays always does.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsTriggerLeaveTest,
    ::testing::Values(LeaveCase{"DeactivateVisitor", [](GameObject&, GameObject& v, Scene&) { v.setActive(false); }, true, false},
                      LeaveCase{"DisableVisitorCollider", [](GameObject&, GameObject& v, Scene&) { v.get<Collider>()->enabled = false; }, true, true},
                      LeaveCase{"DestroyVisitor", [](GameObject&, GameObject& v, Scene& s) { s.destroy(&v); }, true, false},
                      LeaveCase{"DestroyVisitorCollider", [](GameObject&, GameObject& v, Scene& s) { s.destroy(v.get<Collider>()); }, true, true},
                      LeaveCase{"DeactivateZone", [](GameObject& z, GameObject&, Scene&) { z.setActive(false); }, false, true},
                      LeaveCase{"DestroyZone", [](GameObject& z, GameObject&, Scene& s) { s.destroy(&z); }, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, ReactivatedVisitorEntersAgain) {
    GameObject& zone = box("zone", {0, 0, 0}, {3, 3, 3});
    zone.get<Collider>()->isTrigger = true;
    auto* zoneLog = zone.add<PhysicsRecorder>();
    GameObject& visitor = box("visitor", {0, 0, 0});
    body(visitor, 1, false);
    steps(2);
    visitor.setActive(false);
    steps(2);
    visitor.setActive(true);
    steps(2);
    // The visitor did not move, so the second enter shows that the pair was forgotten on
    // deactivation and counts as new when the object returns.
    EXPECT_EQ(zoneLog->log, (Events{"enter visitor", "exit visitor", "enter visitor"}));
}

/// Destroys what it meets and switches its own object off: the world must shrug it off.
class Vandal : public Component {
public:
    // This runs while events of the same step are still being handed out, so later ones may
    // concern an object that is already dying or switched off.
    void onTriggerEnter(Collider& other) override {
        gameObject().scene().destroy(&other.gameObject());
        gameObject().setActive(false);
        // Switching the object off does not destroy this component, so its count can still be
        // changed here and read by the test.
        ++hits;
    }
    int hits = 0;
};

TEST_F(PhysicsTest, HandlersMayDestroyAndDeactivate) {
    GameObject& zone = box("zone", {0, 0, 0}, {3, 3, 3});
    zone.get<Collider>()->isTrigger = true;
    auto* vandal = zone.add<Vandal>();
    // Both boxes lie inside the zone, which reaches from -1.5 to 1.5, and 0.4 m apart from each
    // other. They do not collide, so b's log holds nothing but trigger events.
    Ref<GameObject> a = &box("a", {0, 0, -0.7f});
    GameObject& b = box("b", {0, 0, 0.7f});
    body(*a, 1, false);
    body(b, 1, false);
    auto* bLog = b.add<PhysicsRecorder>();
    steps(5);
    // The first enter destroys a and switches the zone off, so the zone hears no more;
    // b still heard its enter, then the leave of the switched-off zone.
    EXPECT_FALSE(a);
    EXPECT_FALSE(zone.activeSelf());
    EXPECT_EQ(vandal->hits, 1);
    EXPECT_EQ(bLog->log, (Events{"enter zone", "exit zone"}));
}

TEST_F(PhysicsTest, CollisionBeginReportsTheOtherSideNormalAndImpactSpeed) {
    GameObject& ground = box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundLog = ground.add<PhysicsRecorder>();
    GameObject& crate = box("crate", {0, 2, 0});
    auto* crateLog = crate.add<PhysicsRecorder>();
    Rigidbody& rb = body(crate);
    steps(150);
    ASSERT_EQ(crateLog->log, Events{"begin ground"}); // once, though it rests there for seconds
    ASSERT_EQ(groundLog->log, Events{"begin crate"});

    // The crate's bottom starts at 1.5 and the ground's top is at 0, so the speed is sqrt(29.43) =
    // 5.42 m/s. With the ground at rest the crate sees 0 - (-5.42), a positive value. The
    // tolerance of 0.3 covers one step of gravity, which is about 0.2 m/s.
    const float impact = std::sqrt(2 * 9.81f * 1.5f); // dropped 1.5 m
    const Collision& c = crateLog->collisions[0];
    EXPECT_EQ(c.collider, ground.get<Collider>());
    // The ground has a collider but no body, so its side is reported by the collider alone.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.relativeVelocity.y, impact, 0.3f); // ground's velocity minus the crate's
    EXPECT_NEAR(c.relativeVelocity.x, 0, 1e-4f);
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        expectNear(p.normal, {0, 1, 0}, 1e-3f); // from the ground toward the crate
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_LE(std::abs(p.point.x), 0.51f);
    }

    // The ground gets the same contact seen from its own side, so both the velocity and the normal
    // change sign.
    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.gameObject, &crate);
    EXPECT_EQ(g.rigidbody, &rb);
    EXPECT_NEAR(g.relativeVelocity.y, -impact, 0.3f);
    expectNear(g.contacts.at(0).normal, {0, -1, 0}, 1e-3f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyAndTellItsObject) {
    box("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& car = scene().create("car");
    car.transform.localPosition = {0, 3, 0};
    auto* carLog = car.add<PhysicsRecorder>();
    // The car object has no collider of its own. The two child boxes added below give the body its
    // shape.
    Rigidbody& rb = body(car, 5);
    for (float x : {-1.0f, 1.0f}) {
        GameObject& side = scene().create(x < 0 ? "left" : "right", &car.transform);
        side.transform.localPosition = {x, 0.25f, 0};
        side.transform.localScale = {1, 0.5f, 1};
        side.add<BoxCollider>();
    }
    GameObject& right = car.transform.find("right")->gameObject();
    auto* rightLog = right.add<PhysicsRecorder>();
    steps(150);

    // Two half-height boxes, their bottoms at the car's origin: it rests on them, level.
    EXPECT_NEAR(car.transform.position().y, 0, 0.03f);
    EXPECT_LT(Math::angle(car.transform.rotation(), Math::Identity), 1.0f);
    EXPECT_EQ(carLog->log, (Events{"begin ground", "begin ground"})); // one per collider pair
    // A child hears only of its own collider, while the body's object hears of both.
    EXPECT_EQ(rightLog->log, Events{"begin ground"});

    RaycastHit hit;
    // The ray goes down through the middle of the right box. The hit names the child as object and
    // collider, but the parent's body as the rigidbody.
    ASSERT_TRUE(Physics::raycast({1, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.gameObject, &right);
    EXPECT_EQ(hit.collider, right.get<Collider>());
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, EachTriggerABodyCarriesMeetsThingsOnItsOwn) {
    // One body, three triggers on different layers and places; one of them switched off.
    constexpr int kBlind = 12;
    // The post is on layer 0. The pair is switched off before the objects exist, so no step can
    // run with it still allowed.
    Physics::ignoreLayerCollision(kBlind, 0, true);
    GameObject& car = scene().create("car");
    car.transform.localPosition = {-5, 0, 0};
    body(car, 1, false).setVelocity({5, 0, 0});
    auto sensor = [&](const std::string& name, float y, int layer) -> PhysicsRecorder& {
        GameObject& s = scene().create(name, &car.transform);
        s.layer = layer;
        s.transform.localPosition = {0, y, 0};
        s.add<SphereCollider>()->isTrigger = true;
        return *s.add<PhysicsRecorder>();
    };
    PhysicsRecorder& low = sensor("low", 0, 0);
    PhysicsRecorder& high = sensor("high", 2, 0);
    PhysicsRecorder& blind = sensor("blind", 2, kBlind);
    PhysicsRecorder& off = sensor("off", 2, 0);
    // The collider is disabled before the first step, so this sensor has no touch that could end
    // and must not log an exit either.
    off.gameObject().get<Collider>()->enabled = false;
    GameObject& post = box("post", {0, 2, 0}); // reaches the high ones only
    auto* postLog = post.add<PhysicsRecorder>();
    steps(100);
    EXPECT_EQ(postLog->log, (Events{"enter high", "exit high"}));
    EXPECT_EQ(high.log, (Events{"enter post", "exit post"}));
    EXPECT_TRUE(low.log.empty());
    EXPECT_TRUE(blind.log.empty()) << "its layer ignores the post's";
    EXPECT_TRUE(off.log.empty());
    // Overlap queries see each carried trigger as itself.
    std::vector<std::string> found;
    // The car has reached x = 5 by now, far from the post. The blind sensor is found although its
    // layer ignores layer 0, because that rule is about pairs of colliders. The disabled one is
    // missing, and the low one is 2 m below.
    for (Collider* c : Physics::overlapBox(car.transform.position() + Vec3{0, 2, 0}, Vec3{0.1f})) found.push_back(c->gameObject().name);
    // Sorting keeps the test from depending on the order in which the query returns its results.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"blind", "high"}));
}

struct TouchCase {
    const char* shape;
    float gap; ///< between the trigger's bottom face and the top of the shape below it
    bool touches;
};

class PhysicsTriggerTouchTest : public PhysicsTest, public ::testing::WithParamInterface<TouchCase> {};

// Gaps of 0.005 must count as touching and gaps of 0.03 must not, so the touch distance has to lie
// between them for each kind of shape. Negative gaps are real overlaps.
TEST_P(PhysicsTriggerTouchTest, TriggerMeetsAShapeWithinTheTouchDistanceOnly) {
    const TouchCase& c = GetParam();
    const std::string shape = c.shape;
    // Below y = 0: the shape, its top at 0.
    if (shape == "box") box("below", {0, -0.5f, 0});
    if (shape == "sphere") {
        GameObject& g = scene().create("below");
        g.add<SphereCollider>()->radius = 0.5f;
        g.transform.localPosition = {0, -0.5f, 0};
    }
    if (shape == "capsule") {
        GameObject& g = scene().create("below");
        auto* capsule = g.add<CapsuleCollider>();
        // Direction 0 lays the capsule along x, so its top is one radius above its centre: -0.25 +
        // 0.25 = 0. Standing upright with height 2, it would reach 0.75.
        capsule->direction = 0;
        capsule->radius = 0.25f;
        capsule->height = 2;
        g.transform.localPosition = {0, -0.25f, 0};
    }
    if (shape == "mesh") grid("below", 2, 4);
    // Above: a unit trigger box on a body that stays where it is.
    GameObject& volume = box("volume", {0, 0.5f + c.gap, 0});
    volume.get<Collider>()->isTrigger = true;
    // Without gravity the volume keeps its gap, and as a trigger it is not pushed out of the shape
    // that it overlaps.
    body(volume, 1, false);
    auto* log = volume.add<PhysicsRecorder>();
    steps(3);
    EXPECT_EQ(log->log, c.touches ? Events{"enter below"} : Events{});
    steps(30); // deep overlaps stay one touch, with no leave
    EXPECT_EQ(log->log, c.touches ? Events{"enter below"} : Events{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsTriggerTouchTest,
                         ::testing::Values(TouchCase{"box", 0.005f, true}, TouchCase{"box", 0.03f, false},
                                           TouchCase{"box", -0.9f, true}, TouchCase{"sphere", 0.005f, true},
                                           TouchCase{"sphere", 0.03f, false}, TouchCase{"sphere", -0.7f, true},
                                           TouchCase{"capsule", 0.005f, true}, TouchCase{"capsule", 0.03f, false},
                                           TouchCase{"mesh", 0.005f, true}, TouchCase{"mesh", 0.03f, false},
                                           TouchCase{"mesh", -0.5f, true}),
                         [](const auto& test) {
                             // Test names must be unique within a suite, so each shape can have
                             // only one gap of each kind: below 0, below 0.01, and larger. A
                             // second one would need a further suffix.
                             const float gap = test.param.gap;
                             return std::string(test.param.shape) + (gap < 0 ? "Inside" : gap < 0.01f ? "Touching" : "Apart");
                         });
