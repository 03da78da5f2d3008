#pragma once
#include <string>
#include "platform/scene/Component.hpp"

/// Build index 1 until the menu exists: fills in the race settings the menu would have
/// stored (Arcade, one player, Medium) where none are stored, then loads `trackScene`.
class StandInMenu : public Component {
public:
    std::string trackScene;

    void onStart() override;
};
