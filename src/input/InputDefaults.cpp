/*
 * Fills the preference store with one string per player, device and action. The public writers all
 * go through write() and differ in the asset and the onlyMissing flag they pass. write() asks
 * defaultOf() for each value, which takes it from a complete asset or else from the built-in
 * tables below.
 */
#include "input/InputDefaults.hpp"
#include "input/BindingKey.hpp"
#include "input/DefaultInputsValues.hpp"
#include "platform/system/Prefs.hpp"

namespace {
using Table = std::array<const char*, BindingKey::kActionCount>;

// Slots are read by action index, so their order must match BindingKey; left and right name the
// same axis.
const Table kPad1 = {"Joystick1Axis1", "Joystick1Axis1", "Joystick1Axis6", "Joystick1Axis5", "",
                     "Joystick1Button19", "Joystick1Button16", "Joystick1Button17", "Joystick1Button9"};
const Table kPad2 = {"Joystick2Axis1", "Joystick2Axis1", "Joystick2Axis6", "Joystick2Axis5", "",
                     "Joystick2Button19", "Joystick2Button16", "Joystick2Button17", "Joystick2Button9"};
const Table kDesktop1 = {"LeftArrow", "RightArrow", "UpArrow", "DownArrow", "", "H", "", "", ""};
const Table kDesktop2Race = {"A", "D", "W", "S", "", "C", "", "", ""};
const Table kDesktop2Remap = {"S", "F", "E", "D", "", "C", "", "", ""};

// Which actions the asset supplies per device; the others are written empty.
bool padFromAsset(int action) { return action != BindingKey::Other; }
bool desktopFromAsset(int action) { return action <= BindingKey::Break || action == BindingKey::RespawnAction; }
} // namespace

// A player other than 1 gets player 2's table, and at() throws std::out_of_range for an action
// outside it.
const char* InputDefaults::builtIn(int player, bool pad, int action, Writer writer) {
    if (pad) return (player == 1 ? kPad1 : kPad2).at(action);
    if (player == 1) return kDesktop1.at(action);
    return (writer == Writer::RaceScene ? kDesktop2Race : kDesktop2Remap).at(action);
}

void InputDefaults::DefaultInputsParameters(const DefaultInputsValues* asset, Writer writer) {
    if (asset)
        InputsData(*asset, writer);
    else
        InputsNoData(writer);
}

std::string InputDefaults::defaultOf(const DefaultInputsValues* asset, Writer writer, int player, bool pad, int action) {
    // A short asset would index past its lists; the built-in table is the sound fallback.
    if (!asset || !asset->complete()) return builtIn(player, pad, action, writer);
    // Players count from 1 and entries from 0, so player 2 reads ListOfInputs[1].
    const _ListOfInputs& entry = asset->ListOfInputs[player - 1];
    if (pad) return padFromAsset(action) ? entry.Gamepad[action] : "";
    return desktopFromAsset(action) ? entry.Desktop[action] : "";
}

int InputDefaults::write(const DefaultInputsValues* asset, Writer writer, bool onlyMissing) {
    // All at once: a first launch killed half-way must not leave player 2 without keys.
    Prefs::Batch batch;
    // Two players, two devices and 9 actions make 36 keys; with onlyMissing and 30 of them stored,
    // 6 are written and returned.
    int written = 0;
    for (int player = 1; player <= 2; ++player)
        for (bool pad : {true, false})
            for (int a = 0; a < BindingKey::kActionCount; ++a) {
                const std::string key = BindingKey::make(player, pad ? BindingKey::kPad : BindingKey::kDesktop, a);
                // The key's presence decides, not its value: several defaults are empty strings
                // and still count as stored.
                if (onlyMissing && Prefs::hasKey(key)) continue;
                Prefs::setString(key, defaultOf(asset, writer, player, pad, a));
                ++written;
            }
    return written;
}

void InputDefaults::InputsData(const DefaultInputsValues& asset, Writer writer) { write(&asset, writer, false); }

void InputDefaults::InputsNoData(Writer writer) { write(nullptr, writer, false); }

// Looks at keys, not values, and one absent key is enough for false.
bool InputDefaults::bindingsExist() {
    for (int player = 1; player <= 2; ++player)
        for (std::string_view device : {BindingKey::kPad, BindingKey::kDesktop})
            for (int a = 0; a < BindingKey::kActionCount; ++a)
                if (!Prefs::hasKey(BindingKey::make(player, device, a))) return false;
    return true;
}

bool InputDefaults::writeIfMissing(const DefaultInputsValues* asset, Writer writer) {
    return write(asset, writer, true) > 0;
}
