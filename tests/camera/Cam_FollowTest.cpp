/*
 * Drives Cam_Follow with bare target points and simple cars, from single angles up to whole rides.
 * The camera first glides for about four seconds while firstcam_move is set, then eases to a place
 * behind and above its target. The tests cover both stages, pausing, split-screen rectangles and
 * finding a target. The last two rides move the target in the physics step and check that the
 * camera shortens its boom when something comes between.
 */
#include <cmath>
#include <functional>
#include "camera/CameraOccluder.hpp"
#include "camera/Cam_Follow.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// Moves its object in every physics step, before the camera made after it follows.
class StepMover : public Component {
public:
    // Must be set before the first physics step, since calling an empty std::function throws.
    std::function<void(float)> move;
    void onStep() override { move(Time::step()); }
};
} // namespace

// Builds cameras, targets and cars in an empty scene. Frames are drawn by default because the
// camera holds still under a null renderer backend; the headless test swaps that backend in for
// itself.
class Cam_FollowTest : public EngineFixture {
protected:
    Cam_FollowTest() { 
        Prefs::openInMemory();
        drawFrames();
    }

    Cam_Follow& camera(const Vec3& at, float yaw) {
        GameObject& obj = scene().create("cam_P1");
        obj.transform.setPositionAndRotation(at, Math::angleAxis(yaw, Math::Up));
        obj.add<Camera>();
        return *obj.add<Cam_Follow>();
    }
    // Stands in for a car's camera point. It is given no collider, so rays towards it are stopped
    // by scenery alone.
    GameObject& point(const Vec3& at, float yaw) {
        GameObject& obj = scene().create("camTarget");
        obj.transform.setPositionAndRotation(at, Math::angleAxis(yaw, Math::Up));
        return obj;
    }
    /// A car whose own hooks are off, carrying a camera point.
    CarController& car(const std::string& name, const Vec3& at) {
        GameObject& obj = scene().create(name);
        obj.tag = "Car";
        obj.transform.localPosition = at;
        // As a child of the car, the point moves and turns with it.
        GameObject& camTarget = scene().create("camTarget", &obj.transform);
        auto* cc = obj.add<CarController>();
        cc->enabled = false;
        cc->camTarget = &camTarget;
        return *cc;
    }
    static float yawOf(const Transform& t) { return t.eulerAngles().y; }
    /// The race's chase camera: its narrow lens and easing, in the left half of a split screen.
    Cam_Follow& chaseCamera(const Vec3& at, float yaw) {
        Cam_Follow& cam = camera(at, yaw);
        cam.gameObject().get<Camera>()->fieldOfView = 17;
        // The rectangle runs from -0.5 to 0.5 across, of which the part from 0 to 0.5 lies on the
        // screen.
        cam.gameObject().get<Camera>()->rect = Vec4{-0.5f, 0, 1, 1};
        cam.rotationDamping = 3;
        cam.heightDamping = 2;
        return cam;
    }
    /// Where `point` shows in the camera's viewport, (0, 0) to (1, 1); z its depth.
    static Vec3 inView(Cam_Follow& cam, const Vec3& point) {
        return cam.gameObject().get<Camera>()->worldToViewportPoint(point, 1280, 720);
    }
    // The margin is cut from both edges: 0.3 allows 0.3 to 0.7 of the view on both axes. Depth is
    // checked first because a point behind the lens can still project to coordinates inside the
    // view.
    static void expectInFrame(Cam_Follow& cam, const Vec3& point, float margin) {
        const Vec3 v = inView(cam, point);
        EXPECT_GT(v.z, 0);
        EXPECT_NEAR(v.x, 0.5f, 0.5f - margin);
        EXPECT_NEAR(v.y, 0.5f, 0.5f - margin);
    }
    // The two points must differ, as the direction is their normalized difference.
    static bool blocked(const Vec3& from, const Vec3& to) {
        return Physics::raycast(from, Math::normalized(to - from), Math::distance(from, to));
    }
};

TEST_F(Cam_FollowTest, AngleLerpTakesTheShorterWayRound) {
    struct Case {
        float from, to, s, expected;
    };
    // From 190 to 0 the short way is 170 degrees upwards, so half of it gives 275. From 90 to 300
    // it is 150 downwards, so half gives 15. The last two cases go beyond 0 and 1 with s and must
    // stop at the ends, 40 and 20.
    for (const Case& k : {Case{170, 0, 0.5f, 85}, Case{190, 0, 0.5f, 275}, Case{350, 10, 0.5f, 0},
                          Case{10, 350, 0.5f, 0}, Case{90, 300, 0.5f, 15}, Case{20, 40, 2, 40}, Case{20, 40, -1, 20}}) {
        SCOPED_TRACE(testing::Message() << k.from << " -> " << k.to);
        // Compared as a difference of angles, so that 360 and 0 count as the same direction.
        EXPECT_NEAR(Math::deltaAngle(Cam_Follow::lerpAngle(k.from, k.to, k.s), k.expected), 0, 1e-3f);
    }
}

TEST_F(Cam_FollowTest, SettlesTenBehindAndFiveAboveTheTarget) {
    GameObject& target = point({3, 1, 7}, 30);
    Cam_Follow& cam = camera({-20, 9, -4}, 250);
    cam.target = &target;
    cam.rotationDamping = 4;
    cam.heightDamping = 4;
    // Long enough for the four-second glide to end and the easing after it to settle within a
    // hundredth of a unit.
    runSeconds(12);
    // At yaw 30 forward is about (0.5, 0, 0.87), so ten back and five up from (3, 1, 7) is about
    // (-2, 6, -1.66).
    const Vec3 expected = target.transform.position() - (Math::angleAxis(30, Math::Up) * Math::Forward) * 10.0f +
                          Vec3{0, 5, 0};
    EXPECT_NEAR(glm::length(cam.transform().position() - expected), 0, 0.01f);
    const Vec3 look = Math::normalized(target.transform.position() - cam.transform().position());
    EXPECT_NEAR(glm::dot(cam.transform().forward(), look), 1, 1e-4f);
}

TEST_F(Cam_FollowTest, HeadlessItStaysWhereItWasSetUp) {
    // Replaces the backend the fixture set up, so from here on nothing is drawn.
    engine.system<Renderer>().setBackend(std::make_unique<RendererNullBackend>());
    GameObject& target = point({3, 1, 7}, 30);
    Cam_Follow& cam = camera({-20, 9, -4}, 250);
    cam.target = &target;
    runSeconds(6);
    // Compared exactly, since even a small drift would mean that the camera still follows.
    EXPECT_EQ(cam.transform().position(), (Vec3{-20, 9, -4}));
    EXPECT_FALSE(cam.firstcam_move) << "its glide still ends on time";
}

TEST_F(Cam_FollowTest, SwingsRoundTheShorterWayFromAheadOfTheCar) {
    // The two starts lie ten degrees to either side of straight back, so their short ways run in
    // opposite directions: 170 turns down through 90, 190 turns up through 270.
    for (float start : {170.0f, 190.0f}) {
        SCOPED_TRACE(start);
        engine.replaceScene(std::make_unique<Scene>("Cam"));
        // The car heads due north; the camera sits ahead of it, facing back.
        GameObject& target = point({0, 0, 0}, 0);
        Cam_Follow& cam = camera({0, 5, 10}, start);
        cam.target = &target;
        cam.rotationDamping = 1;
        cam.beklecam();
        float travelled = 0, last = start;
        for (int step = 0; step < 600; ++step) {
            frames(1);
            const float yaw = yawOf(cam.transform());
            // Adds up the size of every turn, so swinging one way and back again counts twice and
            // cannot cancel out.
            travelled += std::fabs(Math::deltaAngle(last, yaw));
            last = yaw;
        }
        EXPECT_NEAR(std::fabs(Math::deltaAngle(last, 0)), 0, 2.0f);
        // Either start is 170 degrees from north the short way. The long way would be 190, far
        // beyond the one degree of slack.
        EXPECT_LE(travelled, std::fabs(Math::deltaAngle(start, 0)) + 1);
    }
}

TEST_F(Cam_FollowTest, GlidesForFourSecondsThroughAPause) {
    GameObject& target = point({0, 0, 0}, 0);
    Cam_Follow& cam = camera({0, 0, -20}, 0);
    cam.target = &target;
    cam.lerpfloat = 0.5f;
    frames(1);
    cam.Pause();
    const float before = cam.transform().position().z;
    runSeconds(1);
    EXPECT_GT(cam.transform().position().z, before) << "the glide runs while paused";
    EXPECT_TRUE(cam.firstcam_move);
    // Together with the second above this makes just over 4.1 seconds, past the end of the glide
    // even though the camera is still paused.
    runSeconds(3.1);
    EXPECT_FALSE(cam.firstcam_move);
}

TEST_F(Cam_FollowTest, PauseAfterTheGlideFreezesTheCameraUntilTheNextToggle) {
    GameObject& target = point({0, 0, 0}, 0);
    Cam_Follow& cam = camera({0, 5, -10}, 0);
    cam.target = &target;
    cam.rotationDamping = 2;
    cam.heightDamping = 2;
    // Runs past the glide first, because a pause during the glide does not hold the camera.
    runSeconds(4.2);
    ASSERT_FALSE(cam.firstcam_move);
    cam.Pause();
    // The target moves and turns while the camera is paused, so a camera that still followed would
    // give itself away.
    target.transform.setPositionAndRotation({5, 2, 5}, Math::angleAxis(90, Math::Up));
    const Vec3 frozen = cam.transform().position();
    runSeconds(1);
    EXPECT_EQ(cam.transform().position(), frozen);
    // The same call lifts the pause again.
    cam.Pause();
    runSeconds(0.2);
    EXPECT_NE(cam.transform().position(), frozen);
}

TEST_F(Cam_FollowTest, SplitScreenRectangles) {
    CarController& c = car("Car", {0, 0, 0});
    struct Case {
        const char* name;
        bool horizontal, split;
        Vec4 rect;
        bool camSet;
    };
    // Differs from every split rectangle, so a rectangle left alone can be told from one that was
    // set.
    const Vec4 sceneRect{0.1f, 0.2f, 0.3f, 0.4f};
    // A split shifts a full-size view by half a screen: sideways without a name, up for P1 and
    // down for P2. Without a split, or with another name such as P3, the scene's rectangle stays
    // and cam is left empty.
    for (const Case& k : {Case{"", false, false, sceneRect, false}, Case{"", false, true, {0.5f, 0, 1, 1}, true},
                          Case{"P1", true, true, {0, 0.5f, 1, 1}, true}, Case{"P2", true, true, {0, -0.5f, 1, 1}, true},
                          Case{"P3", true, true, sceneRect, false}, Case{"P1", true, false, sceneRect, false}}) {
        SCOPED_TRACE(testing::Message() << k.name << " horizontal " << k.horizontal << " split " << k.split);
        GameObject& obj = scene().create("cam");
        auto* cam = obj.add<Camera>();
        cam->rect = sceneRect;
        auto* follow = obj.add<Cam_Follow>();
        if (k.horizontal)
            follow->InitCameraHorizontal(&c, k.split, k.name);
        else
            follow->InitCamera(&c, k.split);
        // The target is set in all cases, also where the rectangle is left alone.
        EXPECT_EQ(follow->target.get(), c.camTarget.get());
        EXPECT_EQ(cam->rect, k.rect);
        EXPECT_EQ(static_cast<bool>(follow->cam), k.camSet);
    }
}

TEST_F(Cam_FollowTest, FindsTheLastCarByItselfWhenAsked) {
    car("Car_1", {0, 0, 0});
    CarController& last = car("Car_2", {4, 0, 0});
    GameObject& obj = scene().create("cam");
    auto* follow = obj.add<Cam_Follow>();
    // Set before the first frame, in which the camera looks for its car.
    follow->b_Find_Target_Automatically = true;
    frames(1);
    EXPECT_EQ(follow->target.get(), last.camTarget.get());
}

TEST_F(Cam_FollowTest, GlidingItKeepsACarThatSetsOffInTheMiddleOfTheView) {
    GameObject& target = point({0, 0, 0}, 0);
    Cam_Follow& cam = chaseCamera({0, 5, -10}, 0);
    cam.target = &target;
    cam.lerpfloat = 0.05f;
    frames(1);
    // Off the grid along a bend, still inside the glide.
    for (int f = 0; f < 90; ++f) {
        // Over 90 frames this adds up to 3.6 sideways and 1.8 ahead.
        target.transform.setPosition(target.transform.position() + Vec3{0.04f, 0, 0.02f});
        frames(1);
    }
    // Were the glide over by now, the check below would measure ordinary following instead.
    ASSERT_TRUE(cam.firstcam_move);
    // Allows 0.45 to 0.55 of the view, close to its middle.
    expectInFrame(cam, target.transform.position(), 0.45f);
}

TEST_F(Cam_FollowTest, ThroughAHairpinUnderADeckTheCarStaysInFrameAndInSight) {
    // A deck 1.5 over the way out of the bend, as where a road crosses over another.
    GameObject& deck = scene().create("Deck");
    // The deck covers x 1.1 to 4.1 and z 1 to 3, between heights 1.525 and 1.675. With the car at
    // (2.6, 0.12, -1), a line rising 5 over 10 behind it is 1.62 high at z 2 and so runs into the
    // deck.
    deck.transform.localPosition = {2.6f, 1.6f, 2};
    deck.add<BoxCollider>()->size = {3, 0.15f, 2};
    // 3.5 units a second, moved in the physics step as a car is: up 6, a right-hand half
    // turn of radius 1.3, down again under the deck.
    GameObject& target = point({0, 0.12f, -6}, 0);
    target.layer = 8; // a car's, apart from the scenery's
    const float speed = 3.5f, radius = 1.3f, bend = Math::PI * radius;
    float along = 0, heading = 0;
    // The step writes to locals of this test through references, so the frames have to run while
    // the test body does.
    target.add<StepMover>()->move = [&](float h) {
        along += speed * h;
        Vec3 at;
        if (along < 6) {
            at = {0, 0.12f, along - 6};
            heading = 0;
        } else if (along < 6 + bend) {
            const float a = (along - 6) / radius; // radians turned
            // The bend turns about (1.3, 0.12, 0). It starts at x 0, z 0, reaches x 1.3, z 1.3
            // with heading 90 after a quarter turn, and ends at x 2.6, z 0 with heading 180, where
            // the straight below takes over without a jump.
            at = Vec3{radius, 0.12f, 0} + Vec3{-std::cos(a) * radius, 0, std::sin(a) * radius};
            heading = a * Math::Rad2Deg;
        } else {
            at = {2 * radius, 0.12f, -(along - 6 - bend)};
            heading = 180;
        }
        target.transform.setPositionAndRotation(at, Math::angleAxis(heading, Math::Up));
    };
    Cam_Follow& cam = chaseCamera({0, 5.12f, -16}, 0);
    cam.target = &target;
    cam.beklecam();
    frames(2);

    float worstLag = 0;
    bool pulledIn = false;
    while (along < 6 + bend + 8) {
        frames(1);
        const Vec3 at = target.transform.position();
        SCOPED_TRACE(testing::Message() << "at " << along);
        // Keeps the car within 0.3 to 0.7 of the view on both axes.
        expectInFrame(cam, at, 0.3f);
        // The camera steps before the car moves on (as before the world step): it keeps
        // the view clear to where the car was when it looked.
        const Transform& lens = cam.transform();
        EXPECT_FALSE(blocked(lens.position(), lens.position() + lens.forward() * cam.boomLength()))
            << "nothing between the lens and the car";
        worstLag = std::max(worstLag, std::fabs(Math::deltaAngle(yawOf(cam.transform()), heading)));
        // Ten behind and five above is a distance of about 11.2, so a boom under 5 can't be the
        // resting one. Without this the ride could pass with the deck never in the way.
        pulledIn = pulledIn || cam.boomLength() < 5;
        // Stops at the first bad frame, as those after it would mostly repeat the same failure.
        if (HasFailure()) break;
    }
    // The half degree covers the heading moving on after the camera has taken its step.
    EXPECT_LE(worstLag, cam.maxLagAngle + 0.5f);
    EXPECT_GT(worstLag, cam.maxLagAngle - 5) << "the bend is tight enough to need the bound";
    EXPECT_TRUE(pulledIn);
}

TEST_F(Cam_FollowTest, ACarPassingUnderABannerIsNotHiddenByIt) {
    // A start gantry's banner, 1.6 up across the road, turned a little off square.
    GameObject& banner = scene().create("Banner");
    banner.tag = CameraOccluder::kTag;
    banner.transform.setPositionAndRotation({0, 1.6f, 0}, Math::angleAxis(10, Math::Up));
    CameraOccluder& occluder = *banner.add<CameraOccluder>();
    occluder.size = {3.4f, 0.22f, 0.06f};
    float d = 0;
    ASSERT_TRUE(occluder.raycast({0, 1.6f, -5}, {0, 0, 1}, 10, d));
    // The ray enters through the near face, half the depth of 0.06 before the centre. Turned by 10
    // degrees, that half measures 0.03 / cos 10 = 0.0305 along the ray, so d is about 4.9695.
    EXPECT_NEAR(d, 5 - 0.03f / std::cos(10 * Math::Deg2Rad), 1e-3f);
    // The banner's top edge is at 1.6 + 0.11 = 1.71, below this ray.
    EXPECT_FALSE(occluder.raycast({0, 1.9f, -5}, {0, 0, 1}, 10, d)) << "over it";
    EXPECT_FALSE(occluder.raycast({0, 1.6f, -5}, {0, 0, 1}, 4, d)) << "short of it";

    GameObject& target = point({0, 0.12f, -2}, 0);
    target.layer = 8;
    // At 3 units a second the target goes from z -2 to 9 in a little under four seconds, passing
    // under the banner at z 0.
    target.add<StepMover>()->move = [&](float h) { target.transform.setPosition(target.transform.position() + Vec3{0, 0, 3 * h}); };
    Cam_Follow& cam = chaseCamera({0, 5.12f, -12}, 0);
    cam.target = &target;
    cam.beklecam();
    frames(2);
    bool pulledIn = false;
    while (target.transform.position().z < 9) {
        frames(1);
        const Transform& lens = cam.transform();
        SCOPED_TRACE(testing::Message() << "at " << target.transform.position().z);
        EXPECT_FALSE(occluder.raycast(lens.position(), lens.forward(), cam.boomLength(), d));
        // Shorter than the resting distance of about 11.2, which shows that the camera had to come
        // closer.
        pulledIn = pulledIn || cam.boomLength() < 10;
        if (HasFailure()) break;
    }
    EXPECT_TRUE(pulledIn) << "the banner did come between";
}
