/*
 * Turns the stored bindings into two ordered lists of channels and reads the input layer through
 * them. choose() has to fill the lists first: a channel's place in its list is its bit in
 * Controls::keys or its index in Controls::axes, so the order must not change while a recording
 * uses it.
 */
#include "replay/InputChannels.hpp"
#include <algorithm>
#include "input/BindingKey.hpp"
#include "platform/input/Input.hpp"
#include "platform/system/Prefs.hpp"

namespace {
void addOnce(std::vector<std::string>& list, const std::string& name, std::size_t max) {
    if (list.size() < max && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The axis test comes first; a name that is neither a pad axis nor a known key adds no channel.
void addControl(ReplayFile& f, const std::string& name) {
    if (InputState::parsePadAxis(name))
        addOnce(f.axisChannels, name, ReplayFile::kMaxAxes);
    else if (keyFromName(name) != KeyCode::None)
        addOnce(f.keyChannels, name, ReplayFile::kMaxKeys);
}
} // namespace

void InputChannels::choose(int players, ReplayFile& f) {
    f.keyChannels.clear();
    f.axisChannels.clear();
    for (int p = 1; p <= players; ++p)
        for (int action = 0; action < BindingKey::kActionCount; ++action)
            for (std::string_view device : {BindingKey::kDesktop, BindingKey::kPad})
                addControl(f, Prefs::getString(BindingKey::make(p, device, action)));
    // Added last, so if a list fills up the players' bindings have taken their places first.
    for (const char* fixed : {"P", "Return", "KeypadEnter", "Escape", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
                              "Joystick1Axis1", "Joystick1Axis2", "Joystick2Axis1", "Joystick2Axis2"})
        addControl(f, fixed);
}

ReplayFile::Controls InputChannels::sample(const ReplayFile& f) {
    ReplayFile::Controls c;
    for (std::size_t i = 0; i < f.keyChannels.size(); ++i)
        if (Input::getKey(f.keyChannels[i])) c.keys |= std::uint64_t{1} << i;
    for (const std::string& axis : f.axisChannels) c.axes.push_back(Input::getAxisRaw(axis));
    return c;
}

std::uint64_t InputChannels::heldAtPreviousPoll(const ReplayFile& f) {
    std::uint64_t keys = 0;
    for (std::size_t i = 0; i < f.keyChannels.size(); ++i) {
        const KeyCode k = keyFromName(f.keyChannels[i]);
        // Down now but not newly pressed, or released just now: either way the key was down one
        // poll earlier.
        if ((Input::getKey(k) && !Input::getKeyDown(k)) || Input::getKeyUp(k)) keys |= std::uint64_t{1} << i;
    }
    return keys;
}
