#pragma once
#include <vector>
#include "platform/scene/Template.hpp"

/// The car templates offered for one grid slot.
struct ItemCar {
    std::vector<Template> Cars;
};

/// Car inventory data asset: one item per grid slot, in slot order, plus the race
/// switches the race manager and lap counter copy. Built by CarTemplates.
class InventoryCar {
public:
    std::vector<ItemCar> inventoryItem;
    bool b_mobile = false;
    float mobileMaxSpeedOffset = 0;
    float mobileWheelStearingOffsetReactivity = 0;
    bool b_Countdown = true;
    bool b_LapCounter = true;
};
