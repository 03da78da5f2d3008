#pragma once
#include <span>
#include <string_view>

// Key names are stored in preferences and scans report the first key in this order, so
// entries are never renamed or reordered: keyboard, then mouse, then gamepad buttons
// (any pad first, then pads 1 to 8).
#define TOYRACER_KEYBOARD_KEYS(X)                                                            \
    X(Backspace) X(Tab) X(Clear) X(Return) X(Pause) X(Escape) X(Space)                       \
    X(Exclaim) X(DoubleQuote) X(Hash) X(Dollar) X(Percent) X(Ampersand) X(Quote)             \
    X(LeftParen) X(RightParen) X(Asterisk) X(Plus) X(Comma) X(Minus) X(Period) X(Slash)      \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)                                        \
    X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)                                        \
    X(Colon) X(Semicolon) X(Less) X(Equals) X(Greater) X(Question) X(At)                     \
    X(LeftBracket) X(Backslash) X(RightBracket) X(Caret) X(Underscore) X(BackQuote)          \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M)                         \
    X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                         \
    X(LeftCurlyBracket) X(Pipe) X(RightCurlyBracket) X(Tilde) X(Delete)                      \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4)                                   \
    X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9)                                   \
    X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus)           \
    X(KeypadEnter) X(KeypadEquals)                                                           \
    X(UpArrow) X(DownArrow) X(RightArrow) X(LeftArrow)                                       \
    X(Insert) X(Home) X(End) X(PageUp) X(PageDown)                                           \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10)                             \
    X(F11) X(F12) X(F13) X(F14) X(F15)                                                       \
    X(Numlock) X(CapsLock) X(ScrollLock) X(RightShift) X(LeftShift)                          \
    X(RightControl) X(LeftControl) X(RightAlt) X(LeftAlt) X(RightCommand) X(LeftCommand)     \
    X(AltGr) X(Help) X(Print) X(SysReq) X(Break) X(Menu)

#define TOYRACER_MOUSE_BUTTONS(X) X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)

#define TOYRACER_PAD_BUTTONS(X, P)                                                           \
    X(P##Button0) X(P##Button1) X(P##Button2) X(P##Button3) X(P##Button4)                    \
    X(P##Button5) X(P##Button6) X(P##Button7) X(P##Button8) X(P##Button9)                    \
    X(P##Button10) X(P##Button11) X(P##Button12) X(P##Button13) X(P##Button14)               \
    X(P##Button15) X(P##Button16) X(P##Button17) X(P##Button18) X(P##Button19)

#define TOYRACER_KEY_CODES(X)                                                                \
    TOYRACER_KEYBOARD_KEYS(X) TOYRACER_MOUSE_BUTTONS(X)                                      \
    TOYRACER_PAD_BUTTONS(X, Joystick) TOYRACER_PAD_BUTTONS(X, Joystick1)                     \
    TOYRACER_PAD_BUTTONS(X, Joystick2) TOYRACER_PAD_BUTTONS(X, Joystick3)                    \
    TOYRACER_PAD_BUTTONS(X, Joystick4) TOYRACER_PAD_BUTTONS(X, Joystick5)                    \
    TOYRACER_PAD_BUTTONS(X, Joystick6) TOYRACER_PAD_BUTTONS(X, Joystick7)                    \
    TOYRACER_PAD_BUTTONS(X, Joystick8)

enum class KeyCode : int {
    None = 0,
#define TOYRACER_KEY_ENUMERATOR(name) name,
    TOYRACER_KEY_CODES(TOYRACER_KEY_ENUMERATOR)
#undef TOYRACER_KEY_ENUMERATOR
    // Same physical keys under the other desktop's name.
    LeftWindows = LeftCommand,
    RightWindows = RightCommand,
};

inline constexpr int kMouseButtonCount = 7;
inline constexpr int kJoystickPadCount = 8;      // pads 1..8; pad 0 means "any pad"
inline constexpr int kJoystickButtonCount = 20;  // buttons 0..19 per pad
/// Number of key codes including None; valid codes are 0 .. kKeyCodeCount - 1.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Joystick8Button19) + 1;

/// The key's persisted name; "None" for None and for values outside the enumeration.
const char* keyName(KeyCode key);
/// The key with exactly this name (case matters); None for unknown or empty names.
KeyCode keyFromName(std::string_view name);
/// Every key code except None, in enumeration order.
std::span<const KeyCode> allKeyCodes();

/// Mouse button 0..6 (0 = left, 1 = right, 2 = middle); None out of range.
KeyCode mouseButton(int index);
/// Button 0..19 of pad 1..8, or of any pad when pad is 0; None out of range.
KeyCode joystickButton(int pad, int button);
