/*
 * Plays scheduled key events and scripted axes, mouse, touches and pads into the polled state.
 * Setters change script_ directly, while key changes wait in events_ until the poll they are due;
 * poll applies them to script_, copies it out whole and advances the poll counter. Key names and
 * axis names that do not parse throw instead of being ignored.
 */
#include "platform/input/ScriptedInput.hpp"
#include <algorithm>
#include <stdexcept>

namespace {

KeyCode namedKey(std::string_view name) {
    KeyCode key = keyFromName(name);
    if (key == KeyCode::None) throw std::invalid_argument("no key named \"" + std::string(name) + "\"");
    return key;
}

} // namespace

void ScriptedInput::press(KeyCode key) { pressAt(key, polls_); }
void ScriptedInput::release(KeyCode key) { releaseAt(key, polls_); }
void ScriptedInput::pressName(std::string_view name) { press(namedKey(name)); }
void ScriptedInput::releaseName(std::string_view name) { release(namedKey(name)); }
void ScriptedInput::pressAt(KeyCode key, std::uint64_t at) { events_.push_back({at, key, true}); }
void ScriptedInput::releaseAt(KeyCode key, std::uint64_t at) { events_.push_back({at, key, false}); }

// Called when polls_ is 5, this presses at poll 5 and releases at poll 6. A key that was already
// held therefore ends up released too.
void ScriptedInput::tap(KeyCode key) {
    pressAt(key, polls_);
    releaseAt(key, polls_ + 1);
}

void ScriptedInput::setAxis(std::string_view name, float value) {
    auto axis = InputState::parsePadAxis(name);
    if (!axis) throw std::invalid_argument("no pad axis named \"" + std::string(name) + "\"");
    script_.padAxis(axis->pad, axis->axis) = value;
}

void ScriptedInput::setMouseDelta(Vec2 pixels) { script_.mouseDelta = pixels; }
void ScriptedInput::setMousePosition(Vec2 pixels) { script_.mousePosition = pixels; }
void ScriptedInput::setJoystickNames(std::vector<std::string> names) {
    // Numbers fill from 1 in order; a gap in the names is a number a pad has left.
    pads_.clear();
    for (const std::string& name : names) {
        const int pad = pads_.plug(name);
        if (name.empty()) pads_.unplug(pad);
    }
    script_.padNames = std::move(names);
}

int ScriptedInput::plugPad(const std::string& name) {
    const int pad = pads_.plug(name);
    // With no free number nothing is recorded, so the next poll reports neither a name nor an
    // event.
    if (!pad) return 0;
    script_.setPadName(pad, name);
    script_.padEvents.push_back({PadEvent::Kind::Connected, pad, name});
    return pad;
}

void ScriptedInput::unplugPad(int pad) {
    if (!pads_.connected(pad)) return;
    pads_.unplug(pad);
    // Presses still scheduled for its buttons would come from a pad that is gone.
    std::erase_if(events_, [pad](const KeyEvent& e) {
        for (int b = 0; b < kJoystickButtonCount; ++b)
            if (e.key == joystickButton(pad, b)) return true;
        return false;
    });
    script_.releasePad(pad);
    // The event takes its copy of the name before setPadName clears it and perhaps shortens
    // padNames.
    script_.padEvents.push_back({PadEvent::Kind::Disconnected, pad, script_.padNames[static_cast<std::size_t>(pad - 1)]});
    script_.setPadName(pad, "");
}
void ScriptedInput::setTouchDevices(int count) { script_.touchDevices = count; }

void ScriptedInput::touch(int id, PointerEvent::Kind kind, Vec2 pixels) {
    script_.pointerEvents.push_back({id, kind, pixels});
}

// Due events change script_ rather than `state`, so a pressed key stays held in later polls until
// a release comes due.
void ScriptedInput::poll(InputState& state) {
    // Events apply in the order they were scheduled, so a press and a release for the
    // same poll leave the later one in force.
    auto due = [this](const KeyEvent& e) { return e.at <= polls_; };
    for (const KeyEvent& e : events_)
        if (due(e)) script_.setHeld(e.key, e.down);
    // Erasing keeps the remaining events in scheduling order, which later polls rely on.
    std::erase_if(events_, due);
    state = script_;
    // Touch and pad changes are reported once, so they go as soon as they are copied; mouseDelta
    // stays and is reported again.
    script_.pointerEvents.clear();
    script_.padEvents.clear();
    // Counted last, because `due` compares against the index of the poll in progress.
    ++polls_;
}
