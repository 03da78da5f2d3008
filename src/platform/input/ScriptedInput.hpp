#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/input/InputState.hpp"
#include "platform/input/PadSlots.hpp"

/// Input played from a script, for tests and headless runs. Polls are numbered from 0;
/// everything scheduled "now" takes effect at the next poll. Each poll reports the whole
/// scripted state, so the script survives being detached and attached again.
class ScriptedInput : public InputBackend {
public:
    void press(KeyCode key);
    void release(KeyCode key);
    /// By key name; throws std::invalid_argument for a name that is no key.
    void pressName(std::string_view keyName);
    void releaseName(std::string_view keyName);
    /// From poll `pollIndex` on (at the next poll if that one is already past).
    void pressAt(KeyCode key, std::uint64_t pollIndex);
    void releaseAt(KeyCode key, std::uint64_t pollIndex);
    /// Held for exactly the next poll.
    void tap(KeyCode key);

    /// A raw pad axis by name ("Joystick1Axis6"); throws std::invalid_argument for other names.
    /// Applies from the next poll until changed.
    void setAxis(std::string_view name, float value);
    /// Mouse motion reported by every poll from the next one until changed (pixels, y down).
    void setMouseDelta(Vec2 pixels);
    void setMousePosition(Vec2 pixels);
    /// Pads connected from the next poll on, without plug events (a fresh start).
    void setJoystickNames(std::vector<std::string> names);
    /// Plugs in a pad named `name`: the next poll names it and reports it Connected. Its
    /// number follows PadSlots, as a real pad's does; 0 when all eight are taken.
    int plugPad(const std::string& name);
    /// Unplugs pad 1..8: the next poll releases its buttons, zeroes its axes, frees its
    /// name and reports it Disconnected. Nothing for a pad that is not connected.
    void unplugPad(int pad);
    /// How many touch devices the next polls report.
    void setTouchDevices(int count);
    /// A touch change reported by the next poll (window pixels, y down).
    void touch(int id, PointerEvent::Kind kind, Vec2 pixels);

    /// Polls done so far, which is also the index of the next poll.
    std::uint64_t polls() const { return polls_; }

    void poll(InputState& state) override;

private:
    struct KeyEvent {
        std::uint64_t at;
        KeyCode key;
        bool down;
    };

    std::vector<KeyEvent> events_;
    InputState script_; // the whole state the next poll reports, before due key events
    PadSlots pads_;
    std::uint64_t polls_ = 0;
};
