/*
 * Checks how SdlInput turns SDL events into the InputState that a poll fills. The plain fixture
 * hands made-up events straight to handleEvent, so the keyboard, mouse and touch tests bypass the
 * SDL event queue. The pad fixture plugs virtual joysticks instead and pumps what SDL queues for
 * them. Both keep a single InputState across polls, as a game loop would, so the lists of pointer
 * and pad events have to be cleared between polls before a test can ask whether a change is
 * reported again.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include "platform/backends/sdl/PadMapping.hpp"
#include "platform/backends/sdl/SdlInput.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "support/VirtualPad.hpp"

namespace {
// Zero-fills the event first, so fields the test does not set hold no leftover bytes. With the
// default scancode a key can be recognised by its keycode alone.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

// A `which` of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a click that SDL made from
// a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, as SDL reports them, not pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Holds the backend and the state it fills. GoogleTest builds a new fixture for each test, so held
// keys and touch ids do not carry over. The log echo is global, so the destructor has to switch it
// back on.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { Log::setEcho(false); }
    ~SdlInputTest() override { Log::setEcho(true); }
    void send(const SDL_Event& e) { input.handleEvent(&e); }
    // Returns a copy, so a snapshot kept by a test survives later polls, while the same `state`
    // goes back into the next poll with whatever lists were not cleared.
    InputState poll() {
        input.poll(state);
        return state;
    }
    SdlInput input;
    InputState state;
};

// The keycode decides when it has a KeyCode of its own, the scancode is the second choice, and a
// key known by neither gives None, as the last row shows.
TEST_F(SdlInputTest, KeysMapByMeaningAndFallBackToPosition) {
    struct Case { SDL_Keycode sym; SDL_Scancode scan; KeyCode key; };
    const Case table[] = {
        {SDLK_a, SDL_SCANCODE_A, KeyCode::A},           {SDLK_z, SDL_SCANCODE_W, KeyCode::Z}, // AZERTY: meaning wins
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDLK_0, SDL_SCANCODE_0, KeyCode::Alpha0},       {SDLK_9, SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KeyCode::Keypad0}, {SDLK_KP_7, SDL_SCANCODE_KP_7, KeyCode::Keypad7},
        {SDLK_F1, SDL_SCANCODE_F1, KeyCode::F1},         {SDLK_F12, SDL_SCANCODE_F12, KeyCode::F12},
        {SDLK_F15, SDL_SCANCODE_F15, KeyCode::F15},      {SDLK_LGUI, SDL_SCANCODE_LGUI, KeyCode::LeftCommand},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KeyCode::RightShift}, {SDLK_SPACE, SDL_SCANCODE_SPACE, KeyCode::Space},
        // Turkish dotless i and a layout's symbol on the 2 key reach the game by position.
        {0x131, SDL_SCANCODE_I, KeyCode::I},             {0xe9, SDL_SCANCODE_2, KeyCode::Alpha2},
        {0x10ffff, SDL_SCANCODE_NONUSBACKSLASH, KeyCode::None},
    };
    for (const Case& c : table) EXPECT_EQ(SdlInput::keyFromSdl(c.sym, c.scan), c.key) << c.sym;
}

TEST_F(SdlInputTest, KeyboardStateReachesThePollAndShortTapsAreNotLost) {
    send(keyEvent(SDL_KEYDOWN, SDLK_w));
    EXPECT_TRUE(poll().isHeld(KeyCode::W));
    EXPECT_TRUE(poll().isHeld(KeyCode::W)) << "held until released";
    send(keyEvent(SDL_KEYUP, SDLK_w));
    EXPECT_FALSE(poll().isHeld(KeyCode::W));

    // Down and up between two polls: held for exactly one poll.
    send(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    // The key is already up again when the poll runs, so reading just the latest key state would
    // miss this press.
    send(keyEvent(SDL_KEYUP, SDLK_SPACE));
    EXPECT_TRUE(poll().isHeld(KeyCode::Space));
    EXPECT_FALSE(poll().isHeld(KeyCode::Space));

    // Losing the focus releases what was held.
    send(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    SDL_Event focus{};
    // Window events share one type; the kind of change sits in window.event, so both fields must
    // be set.
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    EXPECT_FALSE(poll().isHeld(KeyCode::LeftArrow));
}

TEST_F(SdlInputTest, MouseButtonsPositionAndMotion) {
    struct Case { Uint8 sdl; KeyCode key; };
    // SDL numbers the middle button 2 and the right one 3, while Mouse1 is the right and Mouse2
    // the middle, so subtracting one from SDL's number would swap them.
    for (Case c : {Case{SDL_BUTTON_LEFT, KeyCode::Mouse0}, Case{SDL_BUTTON_RIGHT, KeyCode::Mouse1},
                   Case{SDL_BUTTON_MIDDLE, KeyCode::Mouse2}, Case{SDL_BUTTON_X2, KeyCode::Mouse4}})
        EXPECT_EQ(SdlInput::mouseButtonFromSdl(c.sdl), c.key);

    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    // No motion was sent yet, so the position must come from the button event itself.
    InputState s = poll();
    EXPECT_TRUE(s.isHeld(KeyCode::Mouse0));
    EXPECT_EQ(s.mousePosition, Vec2(100, 50));

    // Three motions fall between two polls: the deltas add up to 3 * 4 = 12 and 3 * -2 = -6, while
    // the position is that of the last one, 100 + 12 = 112 and 50 - 6 = 44.
    for (int i = 0; i < 3; ++i) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = 100 + 4 * (i + 1);
        m.motion.y = 50 - 2 * (i + 1);
        m.motion.xrel = 4;
        m.motion.yrel = -2;
        send(m);
    }
    s = poll();
    EXPECT_EQ(s.mouseDelta, Vec2(12, -6));
    EXPECT_EQ(s.mousePosition, Vec2(112, 44));
    EXPECT_EQ(poll().mouseDelta, Vec2(0, 0)) << "motion is reported once";

    // Mouse events SDL makes up from touches are left to the touch path.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(poll().isHeld(KeyCode::Mouse1));
}

TEST_F(SdlInputTest, TouchesBecomePointerEventsWithSmallReusedIds) {
    // The test opens no window, so fractions are scaled by this size: (0.5, 0.5) becomes (500,
    // 250).
    input.setFallbackWindowSize(1000, 500);
    // Finger 9001 gets id 0 and finger 42 gets id 1. Lifting 9001 frees 0 while 1 stays taken.
    // Finger 7 adds nothing, so six events make five entries.
    send(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 42, 0.1f, 0.2f));
    send(finger(SDL_FINGERMOTION, 9001, 0.6f, 0.5f));
    send(finger(SDL_FINGERUP, 9001, 0.6f, 0.5f));
    send(finger(SDL_FINGERMOTION, 7, 0.3f, 0.3f)); // never went down while we listened
    send(finger(SDL_FINGERDOWN, 77, 0.9f, 0.9f));  // takes the freed id 0

    using K = PointerEvent::Kind;
    struct Want { int id; K kind; Vec2 at; };
    const Want want[] = {{0, K::Down, {500, 250}}, {1, K::Down, {100, 100}}, {0, K::Move, {600, 250}},
                         {0, K::Up, {600, 250}},   {0, K::Down, {900, 450}}};
    const std::vector<PointerEvent> got = poll().pointerEvents;
    // Stops here on a mismatch, because the loop below indexes `want` by the size of `got`.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, want[i].id) << i;
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_NEAR(got[i].position.x, want[i].at.x, 1e-3) << i;
        EXPECT_NEAR(got[i].position.y, want[i].at.y, 1e-3) << i;
    }
    state.pointerEvents.clear(); // as the input layer does before each poll
    EXPECT_TRUE(poll().pointerEvents.empty()) << "each change is reported once";
}

/// Pads made by SDL itself (virtual controllers), pumped through the real event queue.
class SdlPadTest : public SdlInputTest {
protected:
    /// 0 when the pad is plugged in, -1 when SDL offers none.
    int attach(const char* name) {
        // A handle is stored only on success, so an index into `handles` follows the order of
        // plugging.
        SDL_Joystick* pad = plugVirtualPad(name);
        if (!pad) return -1;
        handles.push_back(pad);
        return 0;
    }
    /// Unplugs the pad `attach` added as the `n`th (0-based).
    void unplug(std::size_t n) { unplugVirtualPad(handles[n]); }
    void pump() { pumpSdlEvents(input); }
    // Runs while the base fixture's `input` still exists, so the last pump can deliver the
    // removals. Left in SDL's queue, which is global, they could turn up in the next test.
    ~SdlPadTest() override {
        for (SDL_Joystick*& j : handles) unplugVirtualPad(j);
        pump();
    }
    std::vector<SDL_Joystick*> handles;
};

TEST_F(SdlPadTest, PadsArePluggedMappedAndUnplugged) {
    // Virtual joysticks depend on how SDL was built, so their absence skips the test. A first pad
    // without a second is still unplugged by the destructor.
    if (attach("Pad One") < 0 || attach("Pad Two") < 0) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    pump();
    EXPECT_EQ(input.padCount(), 2);
    EXPECT_EQ(poll().padNames, (std::vector<std::string>{"Pad One", "Pad Two"}));

    SDL_Joystick* two = handles[1];
    // Inputs are set by SDL's controller codes and read back by the game's numbers: A is button
    // 16, d-pad up is button 12 and also the negative end of the d-pad axis.
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    // These are the two ends of a signed 16-bit axis. They differ in size, yet must read as
    // exactly 1 and -1.
    SDL_JoystickSetVirtualAxis(two, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(two, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
    InputState s = poll();
    EXPECT_TRUE(s.isHeld(KeyCode::Joystick2Button16));
    EXPECT_TRUE(s.isHeld(KeyCode::Joystick2Button12));
    EXPECT_FALSE(s.isHeld(KeyCode::Joystick1Button16));
    EXPECT_EQ(s.padAxis(2, 6), 1.0f) << "a full trigger reads exactly 1";
    EXPECT_EQ(s.padAxis(2, 1), -1.0f);
    EXPECT_EQ(s.padAxis(2, PadMapping::kDpadYAxis), -1.0f) << "d-pad up is the negative side";

    // Through the input layer, by the persisted key names.
    Input::reset();
    // Input keeps using this backend until told otherwise, so it is taken away again below, before
    // the fixture and its `input` are gone.
    Input::setBackend(&input);
    Input::beginFrame(1.0 / 60);
    EXPECT_TRUE(Input::getKey("Joystick2Button16"));
    EXPECT_TRUE(Input::getKey("JoystickButton16"));
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Joystick2Axis6"), 1.0f);
    Input::setBackend(nullptr);
    Input::reset();

    // Pad one leaves: pad two keeps its number, the freed number goes to the next pad.
    unplug(0);
    pump();
    EXPECT_EQ(input.padCount(), 1);
    // Place i in the list belongs to pad i + 1, so a gap before a connected pad stays as an empty
    // name.
    EXPECT_EQ(poll().padNames, (std::vector<std::string>{"", "Pad Two"}));
    EXPECT_TRUE(poll().isHeld(KeyCode::Joystick2Button16));

    ASSERT_GE(attach("Pad Three"), 0);
    pump();
    EXPECT_EQ(poll().padNames, (std::vector<std::string>{"Pad Three", "Pad Two"}));
}

TEST_F(SdlPadTest, PlugsAreReportedAtTheNextPollAndPadsComingBackFindTheirNumbers) {
    using K = PadEvent::Kind;
    if (attach("Pad One") < 0 || attach("Pad Two") < 0) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    pump();
    InputState s = poll();
    ASSERT_EQ(s.padEvents.size(), 2u);
    EXPECT_EQ(s.padEvents[0].kind, K::Connected);
    EXPECT_EQ(s.padEvents[0].name, "Pad One");
    EXPECT_EQ(s.padEvents[1].pad, 2);
    state.padEvents.clear(); // as the input layer does before each poll
    EXPECT_TRUE(poll().padEvents.empty()) << "each change is reported once";

    // Player 2's pad leaves with its throttle down: released, and the news comes with it.
    SDL_JoystickSetVirtualAxis(handles[1], SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(handles[1], SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    // Proves the throttle was seen down; without this the zero expected after unplugging would
    // show nothing.
    ASSERT_EQ(poll().padAxis(2, 6), 1.0f);
    // Pad two goes first, so its event is expected first.
    unplug(1);
    unplug(0);
    pump();
    s = poll();
    ASSERT_EQ(s.padEvents.size(), 2u);
    EXPECT_EQ(s.padEvents[0].kind, K::Disconnected);
    EXPECT_EQ(s.padEvents[0].pad, 2);
    EXPECT_EQ(s.padEvents[0].name, "Pad Two");
    EXPECT_EQ(s.padAxis(2, 6), 0.0f);
    EXPECT_FALSE(s.isHeld(KeyCode::Joystick2Button16));
    // With no connected pad after them, free places are dropped rather than listed as empty names.
    EXPECT_TRUE(s.padNames.empty());

    // Back in the other order, each finds its own number.
    state.padEvents.clear();
    // Number 1 is free as well, but the pad's name leads it back to 2. Unplugged handles keep
    // their places in `handles`, so this pad is handles[2].
    ASSERT_GE(attach("Pad Two"), 0);
    pump();
    s = poll();
    ASSERT_EQ(s.padEvents.size(), 1u);
    EXPECT_EQ(s.padEvents[0].pad, 2);
    EXPECT_EQ(s.padNames, (std::vector<std::string>{"", "Pad Two"}));
    SDL_JoystickSetVirtualButton(handles[2], SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    EXPECT_TRUE(poll().isHeld(KeyCode::Joystick2Button9)) << "the pad drives under its number at once";
}
} // namespace
