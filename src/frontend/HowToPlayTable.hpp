#pragma once
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Text;

/// The bindings table of the "How to play" page: each cell shows one player's binding of
/// one action on one device, as the store holds it now (a remapping shows at once).
class HowToPlayTable : public Component {
public:
    struct Cell {
        Ref<Text> text;
        int player = 1;   ///< 1 or 2
        bool pad = false; ///< the "Pad" binding, else the "Desktop" one
        int action = 0;   ///< BindingKey action index
    };
    std::vector<Cell> cells;

    void onFrame() override;

    /// What a race would use for that binding: the stored one, or before any is stored the
    /// default a race writes; the keyboard's pause is always P.
    static std::string shown(int player, bool pad, int action);
};
