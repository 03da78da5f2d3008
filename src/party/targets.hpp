#pragma once
#include "platform/scene/Component.hpp"

/// The record of the lucky level's choices: the breakable door of each row (0-based), -1
/// while the row has not been drawn.
class targets : public Component {
public:
    static constexpr int kRows = 7;
    int doorint1 = -1, doorint2 = -1, doorint3 = -1, doorint4 = -1, doorint5 = -1, doorint6 = -1, doorint7 = -1;

    /// The field of row `row` (1..7).
    int& doorint(int row);
};
