/*
 * Turns the "inventoryItem" list of a JSON asset into settings entries, kept in file order.
 */
#include "input/InventoryGlobalPrefs.hpp"
#include "platform/core/AssetNode.hpp"

std::shared_ptr<InventoryGlobalPrefs> InventoryGlobalPrefs::load(const std::filesystem::path& file) {
    AssetNode root = AssetNode::loadFile(file);
    auto asset = std::make_shared<InventoryGlobalPrefs>();
    for (const AssetNode& entry : root["inventoryItem"].items()) {
        ItemGlobalPrefs item;
        // A missing field reads as false, so test mode is on only where the asset says so.
        item.b_TestMode = entry.getBool("b_TestMode", false);
        if (entry.has("list_playerType"))
            for (const AssetNode& b : entry["list_playerType"].items()) item.list_playerType.push_back(b.asBool());
        asset->inventoryItem.push_back(std::move(item));
    }
    return asset;
}
