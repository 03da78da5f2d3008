#pragma once
#include <string>
#include "frontend/VKZ_ChangeButtonNavigation.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Button;

/// Handlers of the menu's player-count and game-mode buttons: they store the choice for
/// the race scene and show the car-selection panels that fit it.
class MainMenuManageChooses : public Component {
public:
    /// Last player-count choice, "Solo" or "Multi".
    std::string b_ModeSoloMulti = "Solo";
    /// Last game-mode argument received.
    std::string b_GameMode = "Arcade";
    VKZ_ChangeButtonNavigation changeBtnNavigation;
    /// The mode page's back button, and the two buttons pressing down from it may reach.
    Ref<Button> btn_BackSelectMode;
    Ref<Button> btn_ValidateChampionship;
    Ref<Button> btn_ValidateArcadeTrial;

    /// "Solo" stores 1 player, "Multi" 2; anything else is remembered but stores nothing.
    void Choose_Solo_Or_Multi(const std::string& newMode);
    /// "Arcade", "TimeTrial" or "Championship": stored, and the car panels are set for it
    /// and the player count.
    void Choose_GameMode(const std::string& newMode);

    void VKZ_PressButtonChampionship();
    void VKZ_PressButtonBackFromChampionship();
    void VKZ_PressButtonArcadeTrial();
    void VKZ_PressButtonBackFromArcadeTrial();

private:
    void showPanelsFor(const std::string& mode);
};
