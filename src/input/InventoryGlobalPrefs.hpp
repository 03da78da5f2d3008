#pragma once
#include <vector>
#include "platform/scene/Template.hpp"

/// One entry of the global settings asset; only the first entry is used.
struct ItemGlobalPrefs {
    bool b_TestMode = false;  ///< race with the cars already in the scene
    Template Canvas_TestMode; ///< page template cloned in test mode
};

/// Global settings data asset.
class InventoryGlobalPrefs {
public:
    std::vector<ItemGlobalPrefs> inventoryItem;
};
