#include "input/InputDefaults.hpp"
#include "input/BindingKey.hpp"
#include "input/DefaultInputsValues.hpp"
#include "platform/system/Prefs.hpp"

namespace {
using Table = std::array<const char*, BindingKey::kActionCount>;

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

void InputDefaults::InputsData(const DefaultInputsValues& asset, Writer writer) {
    // A short asset would index past its lists; the built-in table is the sound fallback.
    if (!asset.complete()) {
        InputsNoData(writer);
        return;
    }
    for (int player = 1; player <= 2; ++player) {
        const _ListOfInputs& entry = asset.ListOfInputs[player - 1];
        for (int a = 0; a < BindingKey::kActionCount; ++a)
            Prefs::setString(BindingKey::make(player, BindingKey::kPad, a), padFromAsset(a) ? entry.Gamepad[a] : "");
        for (int a = 0; a < BindingKey::kActionCount; ++a)
            Prefs::setString(BindingKey::make(player, BindingKey::kDesktop, a), desktopFromAsset(a) ? entry.Desktop[a] : "");
    }
}

void InputDefaults::InputsNoData(Writer writer) {
    for (int player = 1; player <= 2; ++player) {
        for (int a = 0; a < BindingKey::kActionCount; ++a)
            Prefs::setString(BindingKey::make(player, BindingKey::kPad, a), builtIn(player, true, a, writer));
        for (int a = 0; a < BindingKey::kActionCount; ++a)
            Prefs::setString(BindingKey::make(player, BindingKey::kDesktop, a), builtIn(player, false, a, writer));
    }
}

bool InputDefaults::bindingsExist() { return Prefs::hasKey(BindingKey::kPresenceKey); }

bool InputDefaults::writeIfMissing(const DefaultInputsValues* asset, Writer writer) {
    if (bindingsExist()) return false;
    DefaultInputsParameters(asset, writer);
    return true;
}
