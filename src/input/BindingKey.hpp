#pragma once
#include <array>
#include <string>
#include <string_view>

/// Names of the stored input bindings: "PP_" + player + "_" + device + "_" + action.
class BindingKey {
public:
    static constexpr int kActionCount = 9;
    /// The actions by their fixed index.
    static constexpr std::array<std::string_view, kActionCount> kActions = {
        "Left", "Right", "Acceleration", "Break", "Other", "Respawn", "Validate", "Back", "Pause"};
    enum Action { Left, Right, Acceleration, Break, Other, RespawnAction, Validate, Back, PauseAction };
    static constexpr std::string_view kDesktop = "Desktop";
    static constexpr std::string_view kPad = "Pad";

    static std::string make(int player, std::string_view device, std::string_view action);
    static std::string make(int player, std::string_view device, int action) { return make(player, device, kActions.at(action)); }
    /// The pad (1..8) a binding of one pad's button or axis names ("Joystick2Button9",
    /// "Joystick1Axis6"); 0 for keys, the any-pad buttons and anything else.
    static int padOf(std::string_view binding);
};
