#pragma once
#include <string>
#include <string_view>

/// The words a player reads for a stored binding: "Left arrow", "H", "A", "Right trigger",
/// "Stick left". Pad bindings are named by the standard pad layout the input layer maps
/// every pad to, without the pad's number.
class BindingName {
public:
    /// `action` is the binding's action index (BindingKey): a stick axis bound to "Left"
    /// or "Right" is named with that side. Empty: "-"; a name the game does not know is
    /// shown as it is stored.
    static std::string of(std::string_view binding, int action);
};
