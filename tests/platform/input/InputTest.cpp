/*
 * Checks the Input layer that the game reads, driven by a ScriptedInput in place of real devices.
 * A test changes the script, begins a frame, and then asks Input for keys, buttons, axes and pad
 * events; changes in the script become visible with the next frame. Input itself is global, so the
 * fixture resets it around each test. Time passes only through the frame length given to
 * beginFrame, which makes the smoothed axes predictable.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/input/Input.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace {

// The axis ramps expected below are worked out from this frame length.
constexpr double kFrame = 1.0 / 60.0;

// Resets Input before the test so nothing is left from an earlier one, and again in the destructor
// body, which runs before `input` is destroyed, so Input is not left with a backend that is gone.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        Input::reset();
        Input::setBackend(&input);
    }
    ~InputTest() override { Input::reset(); }
    void frame() { Input::beginFrame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    ScriptedInput input;
};

// A press is down for its first frame and a release is up for its first frame, with the held state
// in between. The loop runs this for a keyboard key, a mouse button and a pad button, by code and
// by name.
TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    for (KeyCode key : {KeyCode::A, KeyCode::Mouse0, KeyCode::Joystick3Button5}) {
        SCOPED_TRACE(keyName(key));
        const std::string name = keyName(key);
        input.press(key);
        frame();
        EXPECT_TRUE(Input::getKey(key) && Input::getKeyDown(key) && !Input::getKeyUp(key));
        EXPECT_TRUE(Input::getKey(name) && Input::getKeyDown(name) && !Input::getKeyUp(name));
        frame();
        EXPECT_TRUE(Input::getKey(key) && !Input::getKeyDown(key) && !Input::getKeyUp(key));
        input.release(key);
        frame();
        EXPECT_TRUE(!Input::getKey(key) && !Input::getKeyDown(key) && Input::getKeyUp(key));
        EXPECT_TRUE(Input::getKeyUp(name));
        frame();
        EXPECT_FALSE(Input::getKeyUp(key));
    }
}

TEST_F(InputTest, ScheduledPressesAndTaps) {
    // Frames count from 0, so the press shows in held[3], the fourth frame, and the release at 5
    // leaves frames 3 and 4 as the held ones.
    input.pressAt(KeyCode::W, 3);
    input.releaseAt(KeyCode::W, 5);
    std::vector<bool> held;
    for (int i = 0; i < 7; ++i) {
        frame();
        held.push_back(Input::getKey(KeyCode::W));
    }
    EXPECT_EQ(held, (std::vector<bool>{false, false, false, true, true, false, false}));

    // A tap is held for one frame: down in the first, up in the second, with no release call
    // needed.
    input.tap(KeyCode::Space);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::getKey(KeyCode::Space));

    input.pressName("Joystick1Button9");
    frame();
    EXPECT_TRUE(Input::getKey(KeyCode::Joystick1Button9));
    // The script throws on a name that is no physical key or axis, so a typo in a test shows up at
    // once. "Jump" and "Horizontal" are virtual names that Input works out from keys and sticks.
    EXPECT_THROW(input.pressName("Jump"), std::invalid_argument);
    EXPECT_THROW(input.setAxis("Horizontal", 1), std::invalid_argument);
}

TEST_F(InputTest, AnyKeyAndAnyKeyDown) {
    frame();
    EXPECT_FALSE(Input::anyKey() || Input::anyKeyDown());
    input.press(KeyCode::Mouse1);
    frame();
    EXPECT_TRUE(Input::anyKey() && Input::anyKeyDown());
    frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    // The down edge is counted per key, so a new key is reported even though something was held
    // already.
    input.press(KeyCode::Joystick2Button0); // a second key while the first is held
    frame();
    EXPECT_TRUE(Input::anyKeyDown());
    input.release(KeyCode::Mouse1);
    input.release(KeyCode::Joystick2Button0);
    frame();
    EXPECT_FALSE(Input::anyKey() || Input::anyKeyDown());
}

TEST_F(InputTest, UnknownNamesAreNeverPressed) {
    // With A held, the name "a" would give true if letter case did not matter.
    input.press(KeyCode::A);
    frame();
    for (const char* name : {"", "a", "Nope", "None"}) {
        EXPECT_FALSE(Input::getKey(name) || Input::getKeyDown(name)) << name;
        EXPECT_FALSE(Input::getButton(name) || Input::getButtonDown(name)) << name;
        EXPECT_EQ(Input::getAxis(name), 0.0f) << name;
        EXPECT_EQ(Input::getAxisRaw(name), 0.0f) << name;
    }
    EXPECT_FALSE(Input::getKey(KeyCode::None));
}

// The button without a pad number is held while some pad holds it, and goes up only when the last
// of them lets go.
TEST_F(InputTest, PadButtonAlsoPressesTheAnyPadButton) {
    input.press(KeyCode::Joystick2Button16);
    input.press(KeyCode::Joystick5Button16);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::JoystickButton16));
    EXPECT_FALSE(Input::getKey(KeyCode::Joystick1Button16));
    input.release(KeyCode::Joystick2Button16);
    frame();
    EXPECT_TRUE(Input::getKey(KeyCode::JoystickButton16)) << "pad 5 still holds it";
    input.release(KeyCode::Joystick5Button16);
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::JoystickButton16));
    EXPECT_FALSE(Input::getKey(KeyCode::JoystickButton16));
}

// One key may serve two buttons: Joystick1Button16 is both Submit and Jump. The row for
// Joystick2Button17 shows that a pad other than the first also works.
TEST_F(InputTest, VirtualButtons) {
    const struct {
        KeyCode key;
        bool submit, cancel, jump;
    } cases[] = {
        {KeyCode::Return, true, false, false},           {KeyCode::KeypadEnter, true, false, false},
        {KeyCode::Joystick1Button16, true, false, true}, {KeyCode::Escape, false, true, false},
        {KeyCode::Joystick2Button17, false, true, false}, {KeyCode::Space, false, false, true},
        {KeyCode::Joystick1Button19, false, false, false}, {KeyCode::A, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(keyName(c.key));
        input.press(c.key);
        frame();
        EXPECT_EQ(Input::getButton("Submit"), c.submit);
        EXPECT_EQ(Input::getButtonDown("Submit"), c.submit);
        EXPECT_EQ(Input::getButton("Cancel"), c.cancel);
        EXPECT_EQ(Input::getButtonDown("Cancel"), c.cancel);
        EXPECT_EQ(Input::getButton("Jump"), c.jump);
        EXPECT_EQ(Input::getButtonDown("Jump"), c.jump);
        frame();
        EXPECT_FALSE(Input::getButtonDown("Submit") || Input::getButtonDown("Cancel") || Input::getButtonDown("Jump"));
        // Released before the next row, so a button seen there comes from that row's key alone.
        input.release(c.key);
        frame();
        EXPECT_EQ(Input::getButtonUp("Submit"), c.submit);
        EXPECT_EQ(Input::getButtonUp("Cancel"), c.cancel);
        EXPECT_EQ(Input::getButtonUp("Jump"), c.jump);
    }
}

// Down and up edges belong to the button as a whole: while one of its keys is held, pressing or
// releasing another makes no edge.
TEST_F(InputTest, SecondKeyOfAHeldButtonIsNoNewPress) {
    input.press(KeyCode::Return);
    frame();
    input.press(KeyCode::KeypadEnter);
    frame();
    EXPECT_FALSE(Input::getButtonDown("Submit"));
    input.release(KeyCode::Return);
    frame();
    EXPECT_FALSE(Input::getButtonUp("Submit"));
    EXPECT_TRUE(Input::getButton("Submit"));
}

// The smoothed axis moves 3 units per second, 0.05 a frame: 0.5 after 10 frames and the full 1
// after 20. Running to 25 shows that it stops at 1 and, on release, at 0. The raw axis jumps
// straight to its end.
TEST_F(InputTest, KeyAxesRampAtSensitivityAndFallAtGravity) {
    const struct {
        const char* axis;
        KeyCode key;
        float sign;
    } cases[] = {
        {"Horizontal", KeyCode::RightArrow, 1}, {"Horizontal", KeyCode::D, 1},
        {"Horizontal", KeyCode::LeftArrow, -1}, {"Horizontal", KeyCode::A, -1},
        {"Vertical", KeyCode::UpArrow, 1},      {"Vertical", KeyCode::W, 1},
        {"Vertical", KeyCode::DownArrow, -1},   {"Vertical", KeyCode::S, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + keyName(c.key));
        // Starts the ramp from zero for each row. Reset also drops the backend, so it has to be
        // set again.
        Input::reset();
        Input::setBackend(&input);
        input.press(c.key);
        for (int k = 1; k <= 25; ++k) {
            frame();
            EXPECT_NEAR(Input::getAxis(c.axis), c.sign * std::min(1.0, 3.0 * k / 60.0), 1e-5) << k;
            EXPECT_EQ(Input::getAxisRaw(c.axis), c.sign);
        }
        input.release(c.key);
        for (int k = 1; k <= 25; ++k) {
            frame();
            EXPECT_NEAR(Input::getAxis(c.axis), c.sign * std::max(0.0, 1.0 - 3.0 * k / 60.0), 1e-5) << k;
            EXPECT_EQ(Input::getAxisRaw(c.axis), 0.0f);
        }
    }
}

TEST_F(InputTest, ReversingSnapsThroughZero) {
    input.press(KeyCode::RightArrow);
    frames(10);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5, 1e-5);
    input.release(KeyCode::RightArrow);
    input.press(KeyCode::LeftArrow);
    frame();
    // The 0.5 built up to the right is dropped and one step is taken from zero, giving -0.05;
    // without the snap this frame would still read positive.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.05, 1e-5);
    input.press(KeyCode::RightArrow); // both held cancel out: falls back like a release
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    // With both keys held there is no direction, so -0.05 moves one step of 0.05 back to 0.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.0, 1e-5);
}

TEST_F(InputTest, SticksDriveTheVirtualAxesUnsmoothed) {
    // The two axes come from different pads, so a virtual axis listens to more than the first pad.
    // Up is positive for Vertical, so the stick's 0.8 arrives as -0.8.
    input.setAxis("Joystick2Axis1", 0.6f);
    input.setAxis("Joystick1Axis2", 0.8f); // pads report down as positive
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -0.8f);

    input.setAxis("Joystick2Axis1", 0.1f); // inside the dead zone for the virtual axis only
    frame();
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Joystick2Axis1"), 0.1f);

    // The key's ramp has reached just 0.05 in its first frame, so the stick's -0.5 is larger.
    // Unsmoothed, the key counts as 1 and beats the stick.
    input.setAxis("Joystick2Axis1", -0.5f);
    input.press(KeyCode::RightArrow);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.5f) << "larger magnitude wins";
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, PadAxesByName) {
    // Gives each pad and axis pair a value of its own, so a mixed-up index is noticed: pad 2, axis
    // 6 gets (2 * 16 + 6) / 1000 = 0.038. Values stay distinct because there are fewer than 16
    // axes per pad.
    for (int pad = 1; pad <= kJoystickPadCount; ++pad)
        for (int a = 1; a <= InputState::kPadAxes; ++a)
            input.setAxis("Joystick" + std::to_string(pad) + "Axis" + std::to_string(a), (pad * 16 + a) / 1000.0f);
    frame();
    for (int pad = 1; pad <= kJoystickPadCount; ++pad)
        for (int a = 1; a <= InputState::kPadAxes; ++a) {
            std::string name = "Joystick" + std::to_string(pad) + "Axis" + std::to_string(a);
            EXPECT_FLOAT_EQ(Input::getAxisRaw(name), (pad * 16 + a) / 1000.0f) << name;
            EXPECT_FLOAT_EQ(Input::getAxis(name), (pad * 16 + a) / 1000.0f) << name;
        }
    // Names must match exactly: numbers out of range, leading zeros, a sign, a trailing space or
    // another letter case are refused. Reading such a name gives 0, while setting it throws.
    for (const char* bad : {"Joystick0Axis1", "Joystick9Axis1", "Joystick1Axis0", "Joystick1Axis11",
                            "Joystick01Axis1", "Joystick1Axis01", "Joystick-1Axis1", "Joystick1Axis1 ",
                            "JoystickAxis1", "joystick1axis1", "Joystick1Button1"}) {
        EXPECT_EQ(Input::getAxisRaw(bad), 0.0f) << bad;
        EXPECT_THROW(input.setAxis(bad, 1), std::invalid_argument) << bad;
    }
}

// Mouse motion is scaled by kMouseAxisScale and its y is turned round, whereas the position is
// passed on in window coordinates as it is.
TEST_F(InputTest, MousePadNamesAndTouchDevices) {
    input.setMouseDelta({10, 20});
    input.setMousePosition({300, 40});
    input.setJoystickNames({"Pad A", "Pad B"});
    EXPECT_EQ(Input::touchDeviceCount(), 0);
    input.setTouchDevices(1);
    frame();
    EXPECT_EQ(Input::touchDeviceCount(), 1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 10 * Input::kMouseAxisScale);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Mouse Y"), -20 * Input::kMouseAxisScale) << "window y grows downward";
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 40));
    EXPECT_EQ(Input::getJoystickNames(), (std::vector<std::string>{"Pad A", "Pad B"}));
    input.setMouseDelta({0, 0});
    frame();
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, PadsPluggedAndUnpluggedArriveAsEventsOfOneFrame) {
    using K = PadEvent::Kind;
    input.setJoystickNames({"Pad A", "Pad B"});
    frame();
    EXPECT_TRUE(Input::padEvents().empty()) << "pads there from the start are no news";

    // Gives pad two a held button and a pulled axis, so the unplugging below has something to let
    // go.
    input.pressName("Joystick2Button16");
    input.setAxis("Joystick2Axis6", 1.0f);
    frame();
    input.unplugPad(2);
    frame();
    ASSERT_EQ(Input::padEvents().size(), 1u);
    EXPECT_EQ(Input::padEvents()[0].kind, K::Disconnected);
    EXPECT_EQ(Input::padEvents()[0].pad, 2);
    EXPECT_EQ(Input::padEvents()[0].name, "Pad B");
    EXPECT_EQ(Input::getJoystickNames(), (std::vector<std::string>{"Pad A"}));
    EXPECT_TRUE(Input::getKeyUp("Joystick2Button16")) << "what the pad held is let go";
    EXPECT_EQ(Input::getAxisRaw("Joystick2Axis6"), 0.0f);
    // Clearing hides keys and axes but keeps pad events, because a lost pad must still be noticed
    // by whoever looks later in the frame.
    Input::clearFrame();
    EXPECT_EQ(Input::padEvents().size(), 1u) << "a device change is no press to hide";
    frame();
    EXPECT_TRUE(Input::padEvents().empty()) << "reported once";

    // Out and in within one frame: both, in order; another pad takes the free number.
    input.unplugPad(1);
    // Returns the number the pad was given. Pad one has just left, so 1 is free although its
    // removal has not been seen in a frame yet.
    EXPECT_EQ(input.plugPad("Pad C"), 1);
    input.unplugPad(5); // not connected: nothing
    frame();
    ASSERT_EQ(Input::padEvents().size(), 2u);
    EXPECT_EQ(Input::padEvents()[0].kind, K::Disconnected);
    EXPECT_EQ(Input::padEvents()[1].kind, K::Connected);
    EXPECT_EQ(Input::padEvents()[1].pad, 1);
    EXPECT_EQ(Input::getJoystickNames(), (std::vector<std::string>{"Pad C"}));
    EXPECT_EQ(input.plugPad("Pad B"), 2);
    frame();
    EXPECT_EQ(Input::getJoystickNames(), (std::vector<std::string>{"Pad C", "Pad B"}));
}

// Clearing hides what is held for the rest of the frame and sets the smoothed axis back to zero,
// but the layer still remembers which keys were down. The next frame shows H as held without a new
// press, and Horizontal starts again at 0.05 instead of going on from its earlier ramp.
TEST_F(InputTest, ClearFrameHidesThisFramesInput) {
    input.press(KeyCode::Return);
    input.press(KeyCode::RightArrow);
    frames(10);
    input.press(KeyCode::H);
    frame();
    Input::clearFrame();
    EXPECT_FALSE(Input::getKey(KeyCode::Return) || Input::getKeyDown(KeyCode::H) || Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown() || Input::getButton("Submit"));
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    frame();
    EXPECT_TRUE(Input::getKey(KeyCode::H));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::H)) << "a key still held does not go down again";
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.05, 1e-5);
}

TEST_F(InputTest, NoBackendOrResetMeansNoInput) {
    input.press(KeyCode::A);
    frame();
    input.setTouchDevices(2);
    frame();
    // Removing the backend takes effect at the next frame, which finds nothing held, so A gets an
    // ordinary up edge and the touch devices drop to 0.
    Input::setBackend(nullptr);
    frame();
    EXPECT_FALSE(Input::getKey(KeyCode::A));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::A));
    EXPECT_EQ(Input::touchDeviceCount(), 0);

    Input::setBackend(&input);
    frame();
    EXPECT_TRUE(Input::getKey(KeyCode::A)) << "the backend keeps its own held keys";
    // Unlike removing the backend, a reset clears the held keys at once, without a frame in
    // between.
    Input::reset();
    EXPECT_FALSE(Input::anyKey());
    // A frame without a backend is allowed and simply finds no input, even though the script still
    // holds A.
    frame();
    EXPECT_FALSE(Input::anyKey()) << "reset forgets the backend";
}

} // namespace
