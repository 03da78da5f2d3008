/*
 * Turns the raw state polled from a backend into per-frame answers about keys, virtual buttons and
 * axes. beginFrame has to run before a frame's queries: it keeps the old held set as `previous`,
 * polls, derives the new held set and then advances the smoothed axes. Down and up queries compare
 * those two sets, while axis queries combine keys with sticks. clearFrame silences key, button and
 * axis queries until the next beginFrame. Everything lives in one static state without a lock.
 */
#include "platform/input/Input.hpp"
#include <array>
#include <cmath>

namespace {

using Keys = std::bitset<kKeyCodeCount>;

struct VirtualButton {
    std::string_view name;
    std::array<KeyCode, 3> keys; // None pads the shorter lists; it is never held
};

const std::array<VirtualButton, 3> kButtons{{
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton16}},
    {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton17, KeyCode::None}},
    {"Jump", {KeyCode::Space, KeyCode::JoystickButton16, KeyCode::None}},
}};

struct DigitalAxis {
    KeyCode negative[2];
    KeyCode positive[2];
    int stickAxis;     // pad axis that drives the same direction
    float stickSign;   // pads report Y down positive; the game wants up positive
};

const DigitalAxis kHorizontal{{KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}, 1, 1.0f};
const DigitalAxis kVertical{{KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}, 2, -1.0f};

struct State {
    InputBackend* backend = nullptr;
    InputState raw;
    Keys held;     // raw keys plus the any-pad buttons they imply
    Keys previous; // `held` of the previous frame
    bool cleared = false;
    float smoothHorizontal = 0;
    float smoothVertical = 0;
};

State& state() {
    static State s;
    return s;
}

bool bit(const Keys& keys, KeyCode k) { return keys.test(static_cast<std::size_t>(k)); }

// What the queries see: never None, and a pad's button also presses the any-pad one.
Keys heldKeys(Keys keys) {
    keys.reset(static_cast<std::size_t>(KeyCode::None));
    // If two pads hold the same button, the any-pad one stays held until both let go.
    for (int pad = 1; pad <= kJoystickPadCount; ++pad)
        for (int b = 0; b < kJoystickButtonCount; ++b)
            if (bit(keys, joystickButton(pad, b))) keys.set(static_cast<std::size_t>(joystickButton(0, b)));
    return keys;
}

float keysValue(const DigitalAxis& axis) {
    const Keys& held = state().held;
    bool neg = bit(held, axis.negative[0]) || bit(held, axis.negative[1]);
    bool pos = bit(held, axis.positive[0]) || bit(held, axis.positive[1]);
    // Opposite keys held together cancel to 0.
    return static_cast<float>(pos) - static_cast<float>(neg);
}

float stickValue(const DigitalAxis& axis) {
    float best = 0;
    for (int pad = 1; pad <= kJoystickPadCount; ++pad) {
        float v = state().raw.padAxis(pad, axis.stickAxis) * axis.stickSign;
        // The stick deflected furthest wins, whichever pad it is on. Values beyond the dead zone
        // are passed on without rescaling.
        if (std::abs(v) >= Input::kStickDeadZone && std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

// Keys and stick are compared, not added, so using both does not exceed the stronger one. On a tie
// in size the first argument wins.
float larger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

float moveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

void smooth(float& value, float target, float dt) {
    if (target * value < 0) value = 0; // reversing snaps through zero
    // kSensitivity is the rate per second towards a pressed direction, kGravity the rate back to
    // rest. At a rate of 3, a 0.1 s frame moves the value by at most 0.3.
    value = moveTowards(value, target, (target != 0 ? Input::kSensitivity : Input::kGravity) * dt);
}

float digital(const DigitalAxis& axis, float smoothed, bool raw) {
    // `raw` affects only the key part; the stick is unsmoothed either way.
    return larger(raw ? keysValue(axis) : smoothed, stickValue(axis));
}

float readAxis(std::string_view name, bool raw) {
    State& s = state();
    if (s.cleared) return 0;
    if (name == "Horizontal") return digital(kHorizontal, s.smoothHorizontal, raw);
    if (name == "Vertical") return digital(kVertical, s.smoothVertical, raw);
    if (name == "Mouse X") return s.raw.mouseDelta.x * Input::kMouseAxisScale;
    if (name == "Mouse Y") return -s.raw.mouseDelta.y * Input::kMouseAxisScale;
    // A pad axis asked for by its own name skips the dead zone and the sign change applied in
    // stickValue.
    if (auto pa = InputState::parsePadAxis(name)) return s.raw.padAxis(pa->pad, pa->axis);
    return 0;
}

const VirtualButton* findButton(std::string_view name) {
    for (const VirtualButton& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

bool anyOf(const Keys& keys, const VirtualButton& button) {
    for (KeyCode k : button.keys)
        if (bit(keys, k)) return true;
    return false;
}

} // namespace

void Input::setBackend(InputBackend* backend) { state().backend = backend; }

void Input::beginFrame(double frameTime) {
    State& s = state();
    // Must be copied before `held` is replaced below, or no press or release would ever show.
    s.previous = s.held;
    s.cleared = false;
    if (s.backend) {
        // Movement and events belong to a single frame, so they are emptied before the poll. The
        // rest of `raw` carries over into it.
        s.raw.mouseDelta = {0, 0};
        s.raw.pointerEvents.clear();
        s.raw.padEvents.clear();
        s.backend->poll(s.raw);
    } else {
        // Without a backend everything reads as released, and keys held until now report key-up
        // for this one frame.
        s.raw = {};
    }
    s.held = heldKeys(s.raw.held);
    float dt = static_cast<float>(frameTime);
    // Smoothing reads the new held set, so it has to follow the line that derives it.
    smooth(s.smoothHorizontal, keysValue(kHorizontal), dt);
    smooth(s.smoothVertical, keysValue(kVertical), dt);
}

// This forgets the backend too, so setBackend must be called again before input arrives.
void Input::reset() { state() = {}; }

void Input::clearFrame() {
    State& s = state();
    s.cleared = true;
    // Making both sets equal suppresses presses and releases for the rest of this frame. A key
    // still held in the next frame does not count as newly pressed, but letting it go then reports
    // key-up.
    s.previous = s.held;
    s.smoothHorizontal = s.smoothVertical = 0;
    s.raw.pointerEvents.clear();
}

bool Input::getKey(KeyCode key) { return !state().cleared && bit(state().held, key); }
// No test of `cleared` is needed here or in getKeyUp, because clearFrame makes the two sets equal.
bool Input::getKeyDown(KeyCode key) { return bit(state().held, key) && !bit(state().previous, key); }
bool Input::getKeyUp(KeyCode key) { return !bit(state().held, key) && bit(state().previous, key); }
bool Input::getKey(std::string_view name) { return getKey(keyFromName(name)); }
bool Input::getKeyDown(std::string_view name) { return getKeyDown(keyFromName(name)); }
bool Input::getKeyUp(std::string_view name) { return getKeyUp(keyFromName(name)); }

bool Input::anyKey() { return !state().cleared && state().held.any(); }
// True for a newly pressed key even while others are already held.
bool Input::anyKeyDown() { return (state().held & ~state().previous).any(); }

float Input::getAxis(std::string_view name) { return readAxis(name, false); }
float Input::getAxisRaw(std::string_view name) { return readAxis(name, true); }

bool Input::getButton(std::string_view name) {
    const VirtualButton* b = findButton(name);
    return b && !state().cleared && anyOf(state().held, *b);
}

bool Input::getButtonDown(std::string_view name) {
    const VirtualButton* b = findButton(name);
    // The button counts as a whole: pressing Space while a pad already holds Jump is not a second
    // press, and getButtonUp waits until the last of its keys is released.
    return b && anyOf(state().held, *b) && !anyOf(state().previous, *b);
}

bool Input::getButtonUp(std::string_view name) {
    const VirtualButton* b = findButton(name);
    return b && !anyOf(state().held, *b) && anyOf(state().previous, *b);
}

const std::vector<std::string>& Input::getJoystickNames() { return state().raw.padNames; }

int Input::touchDeviceCount() { return state().raw.touchDevices; }

Vec2 Input::mousePosition() { return state().raw.mousePosition; }

const std::vector<PointerEvent>& Input::pointerEvents() { return state().raw.pointerEvents; }

const std::vector<PadEvent>& Input::padEvents() { return state().raw.padEvents; }
