/*
 * Checks what rays, box overlaps and collider bounds report, using small scenes whose answers can
 * be worked out by hand. A table of rays runs against one fixed scene; the other tests build their
 * own, and many of them change something, step the world and ask again. New colliders are queried
 * straight after they are made, whereas a collider that was already queried is moved, resized or
 * toggled and then given a step before the next ray. The last tests cover ignored layer pairs, a
 * second engine, a scene change and bodies that the simulation itself has moved.
 */
#include <cmath>
#include <tuple>
#include <utility>
#include "PhysicsTestSupport.hpp"

namespace {
constexpr int kWallLayer = 8;

// One ray against the scene built by PhysicsRayTest, with the answer that follows from the sizes
// and positions there.
struct RayCase {
    const char* name;
    // The direction need not have unit length, and one case passes a zero vector.
    Vec3 origin, direction;
    float maxDistance;
    // One bit per layer: 1 << n lets layer n answer, and ~(1 << n) lets all but that one answer.
    int mask;
    const char* expected; ///< object hit, or nullptr
    // Measured in world units along the ray, whatever the length of direction; unused when no hit
    // is expected.
    float distance;
};
} // namespace

// Builds the same scene anew for each ray of the table. No step runs between building and casting,
// so the cases also rely on new colliders being visible at once.
class PhysicsRayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    PhysicsRayTest() {
        // One unit high and centred at y = -0.5, so the top face lies at y = 0 and a ray from y =
        // 10 travels exactly 10.
        box("floor", {0, -0.5f, 0}, {20, 1, 20});
        // The ghost and the zone hang above the floor at x = 0, with their tops at y = 2.5 and y =
        // 5.5. A vertical ray there meets both before the floor, so its answer shows which of them
        // were skipped.
        box("ghost", {0, 2, 0}, {1, 1, 1}, Physics::kIgnoreRaysLayer);
        box("zone", {0, 5, 0}, {3, 1, 3}).get<Collider>()->isTrigger = true;
        box("wall", {5, 1, 0}, {1, 2, 4}, kWallLayer);
        GameObject& ball = scene().create("ball");
        // With radius 1 the ball spans y = 2 to 4, which keeps it clear of the sideways ray at y =
        // 1.
        ball.transform.localPosition = {-5, 3, 0};
        ball.add<SphereCollider>()->radius = 1;
        body(ball, 1, false);
    }
};

TEST_P(PhysicsRayTest, NearestHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool got = Physics::raycast(c.origin, c.direction, c.maxDistance, c.mask, &hit);
    // Must stop the test on a mismatch, because the checks below read through hit.gameObject.
    ASSERT_EQ(got, c.expected != nullptr);
    // The result argument is optional, and leaving it out must not change the answer.
    EXPECT_EQ(Physics::raycast(c.origin, c.direction, c.maxDistance, c.mask), got);
    // A miss has no object, distance or normal to compare; this also keeps the zero direction away
    // from the normalisation below.
    if (!got) return;
    EXPECT_EQ(hit.gameObject->name, c.expected);
    EXPECT_EQ(hit.collider, hit.gameObject->get<Collider>());
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The direction is normalised first because a case may pass a longer one, such as {0, -2, 0}.
    expectNear(hit.point, c.origin + Math::normalized(c.direction) * c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
    // The normal must point back towards the ray's origin; only the sign counts, so the
    // direction's length does not matter.
    EXPECT_LT(Math::dot(hit.normal, c.direction), 0);
}

constexpr int kAll = Physics::kAllLayers;
constexpr int kDefault = Physics::kDefaultRaycastLayers;
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRayTest,
    ::testing::Values(RayCase{"TriggersAndIgnoreRaysAreSkipped", {0, 10, 0}, {0, -1, 0}, 20, kDefault, "floor", 10},
                      RayCase{"AllLayersSeeIgnoreRays", {0, 10, 0}, {0, -2, 0}, 20, kAll, "ghost", 7.5f},
                      RayCase{"MaskWithoutTheLayerSkipsIt", {5, 10, 0}, {0, -1, 0}, 20, ~(1 << kWallLayer), "floor", 10},
                      RayCase{"MaskOfOneLayer", {5, 10, 0}, {0, -1, 0}, 20, 1 << kWallLayer, "wall", 8},
                      RayCase{"OnlyWithinMaxDistance", {0, 10, 0}, {0, -1, 0}, 9.9f, kDefault, nullptr, 0},
                      RayCase{"Sideways", {-10, 1, 0}, {1, 0, 0}, 30, kDefault, "wall", 14.5f},
                      RayCase{"DynamicBody", {-5, 10, 0}, {0, -1, 0}, 20, kDefault, "ball", 6},
                      RayCase{"ZeroDirection", {0, 10, 0}, {0, 0, 0}, 20, kAll, nullptr, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The ramp turns about the origin, so the point under the ray stays at y = 0 and the distance
// stays 10 while the normal tilts. With 4 cells the ray meets a vertex shared by several
// triangles, but they all lie in one plane, so whichever answers gives the same normal.
TEST_F(PhysicsTest, RaycastOnAMeshReportsTheFaceNormal) {
    GameObject& ramp = grid("ramp", 5, 4);
    ramp.transform.setRotation(Math::euler(0, 0, 30));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    expectNear(hit.normal, Math::euler(0, 0, 30) * Math::Up, 1e-3f);
    // The mesh has no Rigidbody on its object, so the hit carries none.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, RaysFollowAMeshOutOfItsPlaceAndBack) {
    // In place, a mesh answers short rays from the grid and long ones from its tree; moved,
    // from the other statics.
    GameObject& road = grid("road", 2, 4);
    // Casts one straight and one slanted ray and returns both distances, so that each placement of
    // the road is checked by the same pair.
    auto distances = [&] {
        RaycastHit down, slant;
        EXPECT_TRUE(Physics::raycast({0.3f, 5, 0.2f}, {0, -1, 0}, 20, kDefault, &down));
        EXPECT_TRUE(Physics::raycast({-6, 6, 0.2f}, {1, -1, 0}, 20, kDefault, &slant));
        return std::pair{down.distance, slant.distance};
    };
    // From {-6, 6} along {1, -1} the ray drops 6 while moving 6 sideways and meets the road at x =
    // 0, a path of 6 * sqrt(2).
    const float slant = 6 * std::sqrt(2.0f);
    auto [down, side] = distances();
    EXPECT_NEAR(down, 5, 1e-5f);
    EXPECT_NEAR(side, slant, 1e-4f);
    road.transform.localPosition = {0, 1, 0};
    steps(1);
    std::tie(down, side) = distances();
    EXPECT_NEAR(down, 4, 1e-5f);
    // Raised by 1, the road is met after a drop of only 5, at x = -1, which is still within its
    // half width of 2.
    EXPECT_NEAR(side, 5 * std::sqrt(2.0f), 1e-4f);
    road.transform.localPosition = {0, 0, 0};
    steps(1);
    std::tie(down, side) = distances();
    EXPECT_NEAR(down, 5, 1e-5f);
    EXPECT_NEAR(side, slant, 1e-4f);
    // A layer change alone, with no move, must reach the queries after a step too.
    road.layer = 8;
    steps(1);
    EXPECT_FALSE(Physics::raycast({0.3f, 5, 0.2f}, {0, -1, 0}, 20, ~(1 << 8)));
}

// Both boxes belong to the car's single body, yet each keeps the layer of its own object. The
// default mask must pass through the shell, whose top is at 0.5, and go on to the keel below; with
// all layers the shell is nearer and wins. The hit names the child that owns the collider, not the
// car.
TEST_F(PhysicsTest, RaycastChecksEachChildColliderLayer) {
    GameObject& car = scene().create("car");
    body(car, 1, false);
    GameObject& shell = scene().create("shell", &car.transform);
    shell.add<BoxCollider>()->size = {2, 1, 4};
    shell.layer = Physics::kIgnoreRaysLayer;
    GameObject& keel = scene().create("keel", &car.transform);
    keel.transform.localPosition = {0, -3, 0};
    keel.add<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_EQ(hit.gameObject, &keel);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kAll, &hit));
    EXPECT_EQ(hit.gameObject, &shell);
}

// The collider sits two levels below the body, so changes to the object between them have to reach
// the shape as well.
TEST_F(PhysicsTest, BodyChildrenFollowTheirObjectsMovesAndScale) {
    GameObject& car = scene().create("car");
    body(car, 1, false);
    GameObject& arm = scene().create("arm", &car.transform);
    GameObject& keel = scene().create("keel", &arm.transform);
    keel.add<BoxCollider>();
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    // The unit box is centred on the origin, so its top is at 0.5 and the ray travels 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    arm.transform.localScale = {1, 4, 1}; // a parent's scale reaches the child's shape
    steps(1);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    // Scaled by 4 the box is 4 high with its top at 2, hence 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8, 1e-4f);
    // The box now spans x = 2.5 to 3.5, so the old ray at x = 0 must miss and one at x = 3 must
    // hit.
    keel.transform.localPosition = {3, 0, 0};
    steps(1);
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault));
    ASSERT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_EQ(hit.gameObject, &keel);
    // A solid turned trigger moves over to the body's triggers and back again.
    keel.get<BoxCollider>()->isTrigger = true;
    steps(1);
    EXPECT_FALSE(Physics::raycast({3, 10, 0}, {0, -1, 0}, 20, kDefault));
    keel.get<BoxCollider>()->isTrigger = false;
    steps(1);
    EXPECT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, 20, kDefault));
}

TEST_F(PhysicsTest, QueriesFollowActivityAndStaticMovesAfterAStep) {
    GameObject& post = box("post", {0, 0, 0});
    EXPECT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20)); // new colliders are seen at once
    post.get<Collider>()->enabled = false;
    steps(1);
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20));
    post.get<Collider>()->enabled = true;
    post.transform.localPosition = {3, 0, 0};
    steps(1);
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20));
    EXPECT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, 20));
    // With a height of 4 about y = 0 the top face rises to y = 2, which the hit point below
    // confirms.
    post.get<BoxCollider>()->size = {1, 4, 1};
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
}

// The second argument of overlapBox holds half extents. The first query box spans 0.1 to 1.1 in x
// and z, so it cuts into "a", the trigger and "other" but stays clear of "far", which begins at x
// = 3.5. Unlike the rays above, overlaps do report triggers.
TEST_F(PhysicsTest, OverlapBoxFindsShapesAndTriggersOnTheMask) {
    box("a", {0, 0, 0});
    GameObject& trigger = box("trigger", {1.2f, 0, 0});
    trigger.get<Collider>()->isTrigger = true;
    box("far", {4, 0, 0});
    GameObject& other = box("other", {0, 0, 1.2f}, Vec3{1}, kWallLayer);
    body(other, 1, false);
    // Sorted, so that the comparison does not depend on the order in which the colliders are
    // found.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::overlapBox({0.6f, 0, 0.6f}, Vec3{0.5f})), (Names{"a", "other", "trigger"}));
    EXPECT_EQ(names(Physics::overlapBox({0.6f, 0, 0.6f}, Vec3{0.5f}, Math::Identity, ~(1 << kWallLayer))), (Names{"a", "trigger"}));
    // This box spans x = 2.1 to 3.1 and falls in the gap between the trigger, which ends at 1.7,
    // and "far".
    EXPECT_EQ(names(Physics::overlapBox({2.6f, 0, 0}, Vec3{0.5f})), Names{});
    // Turned by 45 degrees, a thin long box reaches the far box diagonally.
    EXPECT_EQ(names(Physics::overlapBox({2.6f, 0, 1.4f}, {0.1f, 0.1f, 1.5f}, Math::euler(0, -45, 0))), Names{"far"});
    // Unturned, the same box covers only x = 2.5 to 2.7 and touches nothing.
    EXPECT_EQ(names(Physics::overlapBox({2.6f, 0, 1.4f}, {0.1f, 0.1f, 1.5f})), Names{});
}

TEST_F(PhysicsTest, BoundsOfTurnedScaledShapes) {
    GameObject& g = scene().create("g");
    g.transform.localPosition = {1, 2, 3};
    g.transform.localScale = {2, 1, 1};
    g.transform.setRotation(Math::euler(0, 90, 0)); // local +X points to world -Z
    auto* c = g.add<BoxCollider>();
    c->center = {1, 0, 0};
    Bounds b = c->bounds();
    // The centre offset {1, 0, 0} is scaled to 2, turned to {0, 0, -2} and added to {1, 2, 3}.
    expectNear(b.center, {1, 2, 1}, 1e-5f);
    // The scaled half sizes {1, 0.5, 0.5} swap x and z under the quarter turn.
    expectNear(b.extents, {0.5f, 0.5f, 1}, 1e-5f);
    EXPECT_TRUE(b.contains({1.4f, 2.4f, 0.1f}));
    EXPECT_FALSE(b.contains({1.6f, 2, 1}));
    // Each coordinate is clamped to the bounds on its own; a point already inside, as in the next
    // check, comes back unchanged.
    expectNear(c->closestPointOnBounds({10, 0, 1.5f}), {1.5f, 1.5f, 1.5f}, 1e-5f);
    expectNear(c->closestPointOnBounds({1.2f, 2.1f, 1.3f}), {1.2f, 2.1f, 1.3f}, 1e-6f);

    auto* capsule = scene().create("capsule").add<CapsuleCollider>();
    // Direction 2 lays the capsule along z, so the longer half extent appears there.
    capsule->direction = 2;
    expectNear(capsule->bounds().extents, {0.5f, 0.5f, 1}, 1e-6f);

    GameObject& road = grid("road", 4, 2);
    road.transform.localPosition = {0, 1, 0};
    Bounds r = road.get<Collider>()->bounds();
    expectNear(r.center, {0, 1, 0}, 1e-5f);
    // A flat mesh has bounds of zero height, and they follow the object's position without a step.
    expectNear(r.extents, {4, 0, 4}, 1e-5f);
}

// Both boxes fall from the same height over the same floor and differ only in layer, so the solid
// one shows that the floor works while the ghost drops through.
TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    constexpr int kGhosts = 9, kFloors = 10;
    box("floor", {0, -0.5f, 0}, {20, 1, 20}, kFloors);
    GameObject& solid = box("solid", {-2, 1, 0});
    GameObject& ghost = box("ghost", {2, 1, 0}, Vec3{1}, kGhosts);
    body(solid);
    body(ghost);
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(kGhosts, kFloors));
    Physics::ignoreLayerCollision(kGhosts, kFloors);
    // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(kFloors, kGhosts));
    steps(50);
    EXPECT_NEAR(solid.transform.position().y, 0.5f, 0.03f);
    EXPECT_LT(ghost.transform.position().y, -1);
    // Passing false makes the pair collide again.
    Physics::ignoreLayerCollision(kGhosts, kFloors, false);
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(kGhosts, kFloors));
}

// The static queries hold no world of their own choice: constructing a second Engine redirects
// them, so the floor of the first, still alive, must no longer answer.
TEST_F(PhysicsTest, QueriesAskTheWorldOfTheCurrentEngine) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, -Math::Up, 10, Physics::kDefaultRaycastLayers, &hit));
    // A second engine becomes current: the world asked for a moment ago is not its world.
    Engine other;
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, -Math::Up, 10, Physics::kDefaultRaycastLayers, &hit));
    GameObject& roof = other.scene().create("roof");
    roof.transform.localPosition = {0, 2, 0};
    roof.add<BoxCollider>();
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, -Math::Up, 10, Physics::kDefaultRaycastLayers, &hit));
    EXPECT_EQ(hit.gameObject, &roof);
}

TEST_F(PhysicsTest, SceneChangeDropsTheOldSceneButKeepsPersistentBodies) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& zone = box("zone", {0, 3, 0}, {2, 2, 2});
    zone.get<Collider>()->isTrigger = true;
    GameObject& crate = box("crate", {0, 3, 0});
    // Set before the scene is replaced, so that the crate outlives it.
    crate.persistent = true;
    auto* log = crate.add<PhysicsRecorder>();
    // Without gravity the crate stays inside the zone until the scene changes.
    body(crate, 1, false);
    steps(2);
    ASSERT_EQ(log->log, std::vector<std::string>{"enter zone"});
    engine.replaceScene(std::make_unique<Scene>("next"));
    EXPECT_FALSE(Physics::raycast({5, 10, 0}, {0, -1, 0}, 20, kAll)); // the floor went with its scene
    // Only now is the crate let go, to show that its body still simulates and that no floor is
    // left to catch it.
    crate.get<Rigidbody>()->useGravity = true;
    steps(80);
    EXPECT_EQ(log->log, std::vector<std::string>{"enter zone"}); // the old scene left silently
    EXPECT_LT(crate.transform.position().y, -5);                  // nothing to land on any more
    RaycastHit hit;
    // The ray is 100 long because the crate has fallen well below the origin by now.
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 100, kAll, &hit));
    EXPECT_EQ(hit.gameObject, &crate);
}

TEST_F(PhysicsTest, RaysFindBodiesWhereTheStepLeftThemAndForgetThemWhenGone) {
    grid("ground", 10, 4);
    GameObject& ball = scene().create("ball");
    ball.transform.localPosition = {0, 5, 0};
    ball.add<SphereCollider>()->radius = 0.5f;
    body(ball);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    steps(20); // falling
    // The ray must agree with the transform that the step wrote back, so the expected top is taken
    // from there.
    const float top = ball.transform.position().y + 0.5f;
    ASSERT_LT(top, 5);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_EQ(hit.gameObject, &ball);
    EXPECT_NEAR(hit.point.y, top, 1e-3f);
    // Beside the ball the ray meets the ground, under it nothing stops it on the way down.
    ASSERT_TRUE(Physics::raycast({2, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_EQ(hit.gameObject->name, "ground");
    scene().destroy(&ball);
    steps(1);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, kDefault, &hit));
    EXPECT_EQ(hit.gameObject->name, "ground");
}

// The crate moves 2 units a step but is only 1 wide, so its places after two successive steps do
// not overlap. An entry left at the old place could not be mistaken for the new one.
TEST_F(PhysicsTest, OverlapBoxFindsABodyAndItsTriggerWhereTheStepLeftThem) {
    GameObject& crate = box("crate", {0, 0, 0});
    body(crate, 1, false).setVelocity({100, 0, 0}); // 2 units a step: more than its size
    // A trigger child without a body of its own; it has to travel with the crate.
    GameObject& sensor = scene().create("sensor", &crate.transform);
    sensor.add<BoxCollider>()->isTrigger = true;
    steps(5);
    const float x = crate.transform.position().x;
    ASSERT_GT(x, 9);
    auto found = [](const Vec3& at) {
        std::vector<std::string> out;
        for (Collider* c : Physics::overlapBox(at, Vec3{0.2f})) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(found({x, 0, 0}), (std::vector<std::string>{"crate", "sensor"}));
    EXPECT_TRUE(found({x - 2, 0, 0}).empty()) << "where the step before left it";
}
