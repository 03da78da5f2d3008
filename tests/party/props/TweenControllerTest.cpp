/*
 * Starts one prop per tween type and samples them together at 1, 1.5, 2 and 3 seconds. The helper
 * places a white prop at x = 0 with a red target colour and a target at x = 4, so position and
 * green value tell how far a tween has come. Type and targets are set before the first frame runs.
 * Two further tests check that default settings and an unknown type cause no movement.
 */
#include "party/props/TweenController.hpp"
#include "platform/animation/Tween.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"

namespace {
class TweenControllerTest : public EngineFixture {
protected:
    TweenController& prop(TweenType type, Vec3 target = {4, 1, 0}) {
        GameObject& o = scene().create("Prop");
        o.transform.setPosition({0, 1, 0});
        o.add<MeshRenderer>()->material.color = {1, 1, 1, 1};
        auto* c = o.add<TweenController>();
        c->_tweenType = type;
        c->_targetlocation = target;
        c->_targetColor = {1, 0, 0, 1};
        return *c;
    }
    static Vec3 at(const TweenController& c) { return c.transform().position(); }
    /// The material's green: 1 while white, 0 once the tween has made it red.
    static float green(const TweenController& c) { return c.gameObject().get<MeshRenderer>()->material.color.g; }
};

TEST_F(TweenControllerTest, DefaultsLeaveTheObjectWhereItIs) {
    GameObject& o = scene().create("Prop");
    o.transform.setPosition({2, 3, 4});
    auto* c = o.add<TweenController>();
    runSeconds(2.0);
    expectNear(o.transform.position(), Vec3(2, 3, 4), 1e-5);
    // The target ends up equal to the object's own position, which is why the default movement
    // goes nowhere.
    expectNear(c->_targetlocation, Vec3(2, 3, 4), 1e-5);
}

TEST_F(TweenControllerTest, EveryTweenTypePlaysItsSteps) {
    TweenController& oneWay = prop(TweenType::MovementOneWay);
    TweenController& twoWay = prop(TweenType::MovementTwoWay);
    TweenController& back = prop(TweenType::MovementTwoWayWithSequence);
    TweenController& colored = prop(TweenType::MovementOneWayColorChange);
    TweenController& scaled = prop(TweenType::MovementOneWayColorChangeAndScale);
    runSeconds(1.0);
    for (TweenController* c : {&oneWay, &twoWay, &back, &colored, &scaled})
        expectNear(at(*c), Vec3(4, 1, 0), 1e-3);
    EXPECT_NEAR(green(colored), 1, 1e-3) << "colour waits for the move";

    // Now at 1.5 s, halfway through the second step. The two returning props are back at x = 2,
    // and the coloured one is half red. The scaled prop has reached 3 while its colour has not
    // begun, so scaling comes before colouring.
    runSeconds(0.5);
    expectNear(at(twoWay), Vec3(2, 1, 0), 1e-3);
    expectNear(at(back), Vec3(2, 1, 0), 1e-3);
    EXPECT_NEAR(green(colored), 0.5f, 1e-3);
    expectNear(scaled.transform().localScale, Vec3{3}, 1e-3);
    EXPECT_NEAR(green(scaled), 1, 1e-3);

    // At 2 s the return is complete, and the scaled prop's colour is at its half, half a second
    // behind the coloured one.
    runSeconds(0.5);
    expectNear(at(oneWay), Vec3(4, 1, 0), 1e-3);
    expectNear(at(twoWay), Vec3(0, 1, 0), 1e-3);
    expectNear(at(back), Vec3(0, 1, 0), 1e-3);
    EXPECT_NEAR(green(colored), 0, 1e-3);
    EXPECT_NEAR(green(scaled), 0.5f, 1e-3);
    runSeconds(1.0);
    expectNear(at(twoWay), Vec3(4, 1, 0), 1e-3); // forever back and forth
    expectNear(at(back), Vec3(0, 1, 0), 1e-3);   // the sequence goes back once
    EXPECT_NEAR(green(scaled), 0, 1e-3);
}

TEST_F(TweenControllerTest, AnUnknownTypeStartsNothing) {
    TweenController& c = prop(static_cast<TweenType>(7));
    runSeconds(1.0);
    expectNear(at(c), Vec3(0, 1, 0), 1e-5);
    // An unmoved object could still have a tween running on it, so the number of running tweens is
    // checked as well.
    EXPECT_EQ(Tween::get().runningCount(), 0u);
}
} // namespace
