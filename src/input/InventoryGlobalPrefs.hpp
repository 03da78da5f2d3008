#pragma once
#include <filesystem>
#include <memory>
#include <vector>
#include "platform/scene/Template.hpp"

/// One entry of the global settings asset; only the first entry is used.
struct ItemGlobalPrefs {
    bool b_TestMode = false;           ///< race with the cars already in the scene
    std::vector<Template> list_Cars;   ///< car templates of test mode
    std::vector<bool> list_playerType;
    Template Canvas_TestMode;          ///< page template cloned in test mode
};

/// Global settings data asset.
class InventoryGlobalPrefs {
public:
    std::vector<ItemGlobalPrefs> inventoryItem;

    /// Reads {"inventoryItem": [{"b_TestMode": false, "list_playerType": [true, false]}]};
    /// throws AssetError naming the file and the field.
    static std::shared_ptr<InventoryGlobalPrefs> load(const std::filesystem::path& file);
};
