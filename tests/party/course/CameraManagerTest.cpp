/*
 * Checks the camera rig by stepping the engine with scripted input and reading back the rig's
 * angles, smoothed values and positions. Each test builds its own rig from a root, a pivot and a
 * camera, changes fields or input, then runs fixed steps so that the update acts on them. Expected
 * values come from the component's own speeds and scales, so retuning those leaves most checks
 * valid.
 */
#include <gtest/gtest.h>
#include "party/course/CameraManager.hpp"
#include "party/course/CourseFixture.hpp"
#include "platform/render/Camera.hpp"

class CameraManagerTest : public CourseFixture {
protected:
    /// Rig at the origin, pivot 1 up, camera behind it along −z.
    CameraManager& rig() {
        GameObject& r = scene().create("Rig");
        GameObject& pivot = scene().create("Pivot", &r.transform);
        pivot.transform.localPosition = {0, 1, 0};
        GameObject& cam = scene().create("Main Camera", &pivot.transform);
        cam.tag = "MainCamera";
        cam.add<Camera>();
        return *r.add<CameraManager>();
    }
};

TEST_F(CameraManagerTest, FindsItsCameraAndPivot) {
    CameraManager& r = rig();
    ASSERT_TRUE(r.camTrans);
    EXPECT_EQ(r.camTrans->name, "Main Camera");
    ASSERT_TRUE(r.pivot);
    EXPECT_EQ(r.pivot->name, "Pivot");
    EXPECT_EQ(CameraManager::singleton, &r);
}

// The wall is centred at -2.25 and is 0.5 thick, so its near face lies 2 behind the pivot, and the
// camera stops 0.25 short of it at 1.75. A wall at -5 lies beyond the normal distance of 3 and
// changes nothing, and neither does an untagged one.
TEST_F(CameraManagerTest, CameraIsPulledInFrontOfWallsOnly) {
    struct Case {
        const char* tag;
        float wallZ;    // centre of a 0.5 thick wall, or 0 for none
        float expected; // camera distance behind the pivot
    };
    for (const Case& k : {Case{"Wall", -2.25f, 2 - 0.25f}, Case{"Untagged", -2.25f, 3}, Case{"Wall", -5, 3},
                          Case{"Wall", 0, 3}}) {
        SCOPED_TRACE(std::string(k.tag) + " at " + std::to_string(k.wallZ));
        // Clears the last case's rig and wall; the step after it lets them go before a new rig is
        // built.
        for (auto& o : scene().objects()) scene().destroy(o.get());
        steps(1);
        if (k.wallZ != 0) block("Wall", {0, 1, k.wallZ}, {4, 4, 0.5f}, k.tag);
        CameraManager& r = rig();
        steps(1);
        EXPECT_NEAR(r.camTrans->transform.localPosition.z, -k.expected, 1e-3f);
    }
}

TEST_F(CameraManagerTest, MouseTurnsTheRigWithoutLagWhenUnsmoothed) {
    CameraManager& r = rig();
    r.turnSmoothing = 0;
    input.setMouseDelta({10, -5}); // right and up
    steps(1);
    const float h = 10 * Input::kMouseAxisScale, v = 5 * Input::kMouseAxisScale;
    EXPECT_FLOAT_EQ(r.lookAngle, h * r.mouseSpeed);
    EXPECT_FLOAT_EQ(r.tiltAngle, -v * r.mouseSpeed);
    // Compared as an angle difference because Euler angles may come back wrapped by 360.
    EXPECT_NEAR(Math::deltaAngle(r.transform().eulerAngles().y, r.lookAngle), 0, 1e-3f);
    input.setMouseDelta({0, -1000});
    steps(1);
    EXPECT_FLOAT_EQ(r.tiltAngle, r.minAngle) << "tilt is clamped";
}

TEST_F(CameraManagerTest, PadRightStickTurnsTheRig) {
    CameraManager& r = rig();
    r.turnSmoothing = 0;
    input.setAxis("Joystick1Axis3", 1);  // right
    input.setAxis("Joystick1Axis4", -1); // up
    steps(1);
    EXPECT_FLOAT_EQ(r.lookAngle, r.padLookScale * r.mouseSpeed);
    EXPECT_FLOAT_EQ(r.tiltAngle, -r.padLookScale * r.mouseSpeed) << "stick up looks up, as the mouse does";
    // The look angle must stay exactly where the full deflection left it.
    input.setAxis("Joystick1Axis3", 0.1f); // inside the dead zone
    input.setAxis("Joystick1Axis4", 0);
    steps(1);
    EXPECT_FLOAT_EQ(r.lookAngle, r.padLookScale * r.mouseSpeed);
}

TEST_F(CameraManagerTest, SmoothedMouseEasesIn) {
    CameraManager& r = rig();
    input.setMouseDelta({10, 0});
    steps(1);
    EXPECT_GT(r.smoothX, 0);
    EXPECT_LT(r.smoothX, 10 * Input::kMouseAxisScale);
    // The mouse delta stays set through these steps, so the smoothed value closes in on the full
    // input.
    steps(30);
    EXPECT_NEAR(r.smoothX, 10 * Input::kMouseAxisScale, 1e-3f);
}

TEST_F(CameraManagerTest, FollowsItsTarget) {
    CameraManager& r = rig();
    GameObject& t = scene().create("Target");
    t.transform.localPosition = {10, 0, 0};
    r.target = t;
    steps(1);
    // One step covers the fraction kStep * followSpeed of the gap of 10, so the rig eases in
    // rather than jumping.
    EXPECT_NEAR(r.transform().position().x, 10 * Time::kStep * r.followSpeed, 1e-4f);
    steps(200);
    EXPECT_NEAR(r.transform().position().x, 10, 1e-2f);
}
