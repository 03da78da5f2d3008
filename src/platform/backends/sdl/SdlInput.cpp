/*
 * Turns SDL events into the input state the game reads once per poll. handleEvent updates now_,
 * which holds the current state, and queues what must not be lost between polls: taps, mouse
 * movement, pad events and pointer events. poll then copies the state out and empties those
 * queues. Pads are numbered from 1 on the outside, while pads_ is indexed from 0, and a pad's SDL
 * instance id links later events to its slot.
 */
#include "platform/backends/sdl/SdlInput.hpp"
#include <SDL.h>
#include <algorithm>
#include <unordered_map>
#include "platform/backends/sdl/PadMapping.hpp"
#include "platform/core/Log.hpp"

namespace {
// The table is built on the first call and shared afterwards. Keys missing from it are handled by
// position in keyFromSdl.
const std::unordered_map<SDL_Keycode, KeyCode>& keyTable() {
    static const std::unordered_map<SDL_Keycode, KeyCode> table = [] {
        std::unordered_map<SDL_Keycode, KeyCode> t = {
            {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab}, {SDLK_CLEAR, KeyCode::Clear},
            {SDLK_RETURN, KeyCode::Return}, {SDLK_PAUSE, KeyCode::Pause}, {SDLK_ESCAPE, KeyCode::Escape},
            {SDLK_SPACE, KeyCode::Space}, {SDLK_EXCLAIM, KeyCode::Exclaim}, {SDLK_QUOTEDBL, KeyCode::DoubleQuote},
            {SDLK_HASH, KeyCode::Hash}, {SDLK_DOLLAR, KeyCode::Dollar}, {SDLK_PERCENT, KeyCode::Percent},
            {SDLK_AMPERSAND, KeyCode::Ampersand}, {SDLK_QUOTE, KeyCode::Quote},
            {SDLK_LEFTPAREN, KeyCode::LeftParen}, {SDLK_RIGHTPAREN, KeyCode::RightParen},
            {SDLK_ASTERISK, KeyCode::Asterisk}, {SDLK_PLUS, KeyCode::Plus}, {SDLK_COMMA, KeyCode::Comma},
            {SDLK_MINUS, KeyCode::Minus}, {SDLK_PERIOD, KeyCode::Period}, {SDLK_SLASH, KeyCode::Slash},
            {SDLK_COLON, KeyCode::Colon}, {SDLK_SEMICOLON, KeyCode::Semicolon}, {SDLK_LESS, KeyCode::Less},
            {SDLK_EQUALS, KeyCode::Equals}, {SDLK_GREATER, KeyCode::Greater}, {SDLK_QUESTION, KeyCode::Question},
            {SDLK_AT, KeyCode::At}, {SDLK_LEFTBRACKET, KeyCode::LeftBracket}, {SDLK_BACKSLASH, KeyCode::Backslash},
            {SDLK_RIGHTBRACKET, KeyCode::RightBracket}, {SDLK_CARET, KeyCode::Caret},
            {SDLK_UNDERSCORE, KeyCode::Underscore}, {SDLK_BACKQUOTE, KeyCode::BackQuote},
            {SDLK_DELETE, KeyCode::Delete},
            {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_KP_1, KeyCode::Keypad1}, {SDLK_KP_2, KeyCode::Keypad2},
            {SDLK_KP_3, KeyCode::Keypad3}, {SDLK_KP_4, KeyCode::Keypad4}, {SDLK_KP_5, KeyCode::Keypad5},
            {SDLK_KP_6, KeyCode::Keypad6}, {SDLK_KP_7, KeyCode::Keypad7}, {SDLK_KP_8, KeyCode::Keypad8},
            {SDLK_KP_9, KeyCode::Keypad9}, {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
            {SDLK_KP_DIVIDE, KeyCode::KeypadDivide}, {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
            {SDLK_KP_MINUS, KeyCode::KeypadMinus}, {SDLK_KP_PLUS, KeyCode::KeypadPlus},
            {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
            {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
            {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_INSERT, KeyCode::Insert}, {SDLK_HOME, KeyCode::Home},
            {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown},
            {SDLK_F13, KeyCode::F13}, {SDLK_F14, KeyCode::F14}, {SDLK_F15, KeyCode::F15},
            {SDLK_NUMLOCKCLEAR, KeyCode::Numlock}, {SDLK_CAPSLOCK, KeyCode::CapsLock},
            {SDLK_SCROLLLOCK, KeyCode::ScrollLock}, {SDLK_RSHIFT, KeyCode::RightShift},
            {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl},
            {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RALT, KeyCode::RightAlt}, {SDLK_LALT, KeyCode::LeftAlt},
            {SDLK_RGUI, KeyCode::RightCommand}, {SDLK_LGUI, KeyCode::LeftCommand}, {SDLK_MODE, KeyCode::AltGr},
            {SDLK_HELP, KeyCode::Help}, {SDLK_PRINTSCREEN, KeyCode::Print}, {SDLK_SYSREQ, KeyCode::SysReq},
            {SDLK_MENU, KeyCode::Menu}, {SDLK_APPLICATION, KeyCode::Menu},
        };
        // These loops rely on letters, digits and F1 to F12 being consecutive in both SDL and
        // KeyCode: i = 2 maps SDLK_c to KeyCode::A + 2. Reordering the enum would break them
        // without a compile error.
        for (int i = 0; i < 26; ++i)
            t[SDLK_a + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i)
            t[SDLK_0 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        for (int i = 0; i < 12; ++i)
            t[SDLK_F1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
        return t;
    }();
    return table;
}

KeyCode offset(KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); }
} // namespace

// The symbol a key produces wins, and its physical position is only the fallback. On a layout
// where the key in the 2 position types é, the table has no entry, so scancode 2 gives Alpha2; a
// key that types an ampersand there would be found in the table and stay Ampersand.
KeyCode SdlInput::keyFromSdl(std::int32_t sdlKeycode, int sdlScancode) {
    const auto& t = keyTable();
    if (auto it = t.find(sdlKeycode); it != t.end()) return it->second;
    // Layouts whose letter keys produce other symbols still reach the game by position.
    if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z)
        return offset(KeyCode::A, sdlScancode - SDL_SCANCODE_A);
    if (sdlScancode >= SDL_SCANCODE_1 && sdlScancode <= SDL_SCANCODE_9)
        return offset(KeyCode::Alpha1, sdlScancode - SDL_SCANCODE_1);
    // SDL's scancodes put 0 after 9, so it cannot share the range above.
    if (sdlScancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
    return KeyCode::None;
}

// SDL numbers the middle button before the right one, while the game has right as Mouse1 and
// middle as Mouse2, so the numbers cannot simply be shifted.
KeyCode SdlInput::mouseButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    case SDL_BUTTON_X1: return KeyCode::Mouse3;
    case SDL_BUTTON_X2: return KeyCode::Mouse4;
    default: return KeyCode::None;
    }
}

// A failure here only costs controller support; the object still handles keyboard, mouse and
// touch. The flag makes the destructor quit the subsystem only if it was started.
SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllersStarted_ = true;
    else Log::line(std::string("Input: no game controller support (") + SDL_GetError() + ")");
}

SdlInput::~SdlInput() {
    // Open controllers are closed before the subsystem they belong to is shut down.
    for (auto& p : pads_)
        if (p) SDL_GameControllerClose(static_cast<SDL_GameController*>(p->controller));
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlInput::padCount() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const auto& p) { return p.has_value(); }));
}

// Returns the 1-based pad number, or 0 for an instance id that holds no slot, so callers can test
// the result as a condition.
int SdlInput::padOf(std::int32_t instanceId) const {
    for (int i = 0; i < kJoystickPadCount; ++i)
        if (pads_[i] && pads_[i]->instanceId == instanceId) return i + 1;
    return 0;
}

// A press is recorded twice: as held, which the release clears, and as a tap, which stays until
// the next poll. Unmapped input arrives as None and is dropped here, so callers need not check.
void SdlInput::setKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    now_.setHeld(key, down);
    if (down) tapped_.set(static_cast<std::size_t>(key));
}

// Clears codes 1 to Mouse6, both held state and pending taps; codes above Mouse6 are left as they
// are.
void SdlInput::releaseDesktopKeys() {
    // Keys released while another window had the focus never report their release.
    for (int k = 1; k <= static_cast<int>(KeyCode::Mouse6); ++k) {
        now_.setHeld(static_cast<KeyCode>(k), false);
        tapped_.reset(static_cast<std::size_t>(k));
    }
}

// Takes a device index, which is only a position in SDL's current list and can shift as devices
// come and go; the instance id stored in the slot is what later events carry. Each early return
// leaves no slot taken and no controller open that was opened here.
void SdlInput::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (padOf(id)) return; // start-up reports pads that are already open
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::line(std::string("Input: cannot open game controller (") + SDL_GetError() + ")");
        return;
    }
    const char* sdlName = SDL_GameControllerName(gc);
    const std::string name = sdlName ? sdlName : "Controller";
    // The GUID text is 32 hex digits plus the terminating zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    // Slots are requested by GUID and name together, and a result of 0 means no number was
    // available; the controller just opened must then be closed again, since nothing would own it.
    const int pad = slots_.plug(std::string(guid) + " " + name);
    if (!pad) {
        Log::line("Input: a ninth game controller is ignored");
        SDL_GameControllerClose(gc);
        return;
    }
    pads_[static_cast<std::size_t>(pad - 1)] = Pad{gc, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)), name, {}};
    now_.setPadName(pad, name);
    events_.push_back({PadEvent::Kind::Connected, pad, name});
}

// Unlike openPad this takes an instance id, and an unknown one, such as that of an ignored pad,
// does nothing.
void SdlInput::closePad(std::int32_t instanceId) {
    const int pad = padOf(instanceId);
    if (!pad) return;
    Pad& p = *pads_[static_cast<std::size_t>(pad - 1)];
    SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    // The event takes the name from p, so it has to be queued before the reset below destroys the
    // entry p refers to.
    events_.push_back({PadEvent::Kind::Disconnected, pad, p.name});
    pads_[static_cast<std::size_t>(pad - 1)].reset();
    slots_.unplug(pad);
    now_.releasePad(pad);
    now_.setPadName(pad, "");
    // A tap of the pad not yet polled would come from a pad that is gone.
    for (int b = 0; b < kJoystickButtonCount; ++b) tapped_.reset(static_cast<std::size_t>(joystickButton(pad, b)));
}

// The pad must have an open entry, which holds for numbers obtained from padOf. D-pad presses
// count both as keys and as axes.
void SdlInput::padButton(int pad, int sdlButton, bool down) {
    setKey(PadMapping::buttonKey(pad, sdlButton), down);
    Pad& p = *pads_[pad - 1];
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: p.dpad[0] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: p.dpad[1] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: p.dpad[2] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: p.dpad[3] = down; break;
    default: return;
    }
    // Both axes are recomputed from the four remembered directions, so order of presses does not
    // matter: left alone gives -1, left and right together give 0, and letting go of left then
    // gives 1. Up is the negative side of the Y axis.
    now_.padAxis(pad, PadMapping::kDpadXAxis) = PadMapping::dpadAxis(p.dpad[2], p.dpad[3]);
    now_.padAxis(pad, PadMapping::kDpadYAxis) = PadMapping::dpadAxis(p.dpad[0], p.dpad[1]);
}

void SdlInput::touch(const void* fingerEvent, PointerEvent::Kind kind) {
    const auto& f = *static_cast<const SDL_TouchFingerEvent*>(fingerEvent);
    // Finger positions arrive as fractions of the window, so a size is needed: that of the event's
    // window, else of the focused one, else fallbackSize_. With a width of 800, x = 0.5 becomes
    // 400.
    int w = fallbackSize_.first, h = fallbackSize_.second;
    SDL_Window* win = f.windowID ? SDL_GetWindowFromID(f.windowID) : SDL_GetKeyboardFocus();
    if (win) SDL_GetWindowSize(win, &w, &h);

    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& e) { return e.first == f.fingerId; });
    int id;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        if (kind != PointerEvent::Kind::Down) return; // a finger that went down before we listened
        // The smallest free id, so pointer ids stay small and reused like finger indices.
        id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& e) { return e.second == id; })) ++id;
        // With ids 0 and 2 in use, a new finger gets 1.
        fingers_.push_back({f.fingerId, id});
        it = fingers_.end() - 1;
    }
    pointerEvents_.push_back({id, kind, Vec2{f.x * static_cast<float>(w), f.y * static_cast<float>(h)}});
    // The entry is removed only after the Up event has been queued with its id, which then becomes
    // free for the next finger.
    if (kind == PointerEvent::Kind::Up) fingers_.erase(it);
}

void SdlInput::handleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A repeat would set the tap bit again, and a key released before the next poll would then
        // read as held for one poll too long.
        if (e.key.repeat) break;
        setKey(keyFromSdl(e.key.keysym.sym, e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // touches arrive as pointer events
        setKey(mouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        now_.mousePosition = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        now_.mousePosition = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        // Movement is summed because several motion events can arrive between two polls; the
        // position simply keeps the latest value.
        now_.mouseDelta += Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
        break;
    case SDL_WINDOWEVENT:
        // Pads and fingers keep their state when the focus goes; only keyboard and mouse codes are
        // released.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseDesktopKeys();
        break;
    // For an added device, which is a device index; for a removed one it is an instance id,
    // matching what openPad and closePad expect.
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Events from controllers without a slot give pad 0 and are skipped, which also upholds
        // what padButton requires.
        if (int pad = padOf(e.cbutton.which)) padButton(pad, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // Axes without a game number come back as 0 and are skipped, so they never index the axis
        // storage.
        if (int pad = padOf(e.caxis.which))
            if (int axis = PadMapping::axisNumber(e.caxis.axis))
                now_.padAxis(pad, axis) = PadMapping::axisValue(e.caxis.axis, e.caxis.value);
        break;
    case SDL_FINGERDOWN: touch(&e.tfinger, PointerEvent::Kind::Down); break;
    case SDL_FINGERUP: touch(&e.tfinger, PointerEvent::Kind::Up); break;
    case SDL_FINGERMOTION: touch(&e.tfinger, PointerEvent::Kind::Move); break;
    default: break;
    }
}

// Hands over everything gathered since the last call, so a second call straight after the first
// sees no taps, movement or new events. Held keys, axes, names and the mouse position are
// overwritten, while pad and pointer events are appended behind whatever the caller left in state.
void SdlInput::poll(InputState& state) {
    // A key pressed and released between two polls is no longer in now_ but still in tapped_, so
    // it reads as held for exactly this poll and as released at the next.
    state.held = now_.held | tapped_;
    tapped_.reset();
    state.padAxes = now_.padAxes;
    state.mousePosition = now_.mousePosition;
    state.mouseDelta = now_.mouseDelta;
    now_.mouseDelta = {0, 0};
    state.padNames = now_.padNames;
    state.padEvents.insert(state.padEvents.end(), events_.begin(), events_.end());
    events_.clear();
    state.pointerEvents.insert(state.pointerEvents.end(), pointerEvents_.begin(), pointerEvents_.end());
    pointerEvents_.clear();
    // Asked every poll: a touch screen can be plugged in while the game runs.
    state.touchDevices = SDL_GetNumTouchDevices();
}
