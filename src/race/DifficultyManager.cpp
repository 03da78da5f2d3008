/*
 * Loads the bot difficulty table from an asset file and picks the entry for the stored choice.
 * loadTable() reads each entry's lists through readList(), which holds them to one common length,
 * so one slot index fits them all.
 */
#include "race/DifficultyManager.hpp"
#include <string>
#include <type_traits>
#include "data/PrefKeys.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/system/Prefs.hpp"

namespace {
// `slots` carries the length from list to list: 0 means not fixed yet, and the first list sets it.
// If that has 3 values, a later list with 2 fails.
template <class T>
std::vector<T> readList(const AssetNode& entry, const char* field, std::size_t& slots) {
    const AssetNode list = entry[field];
    // Rejecting empty lists first also keeps 0 free as the "not fixed yet" mark.
    if (list.size() == 0) list.fail("expected one value per bot slot, found none");
    if (slots == 0) slots = list.size();
    if (list.size() != slots)
        list.fail("expected " + std::to_string(slots) + " values (one per bot slot, as in the lists before it)");
    std::vector<T> out;
    for (const AssetNode& v : list.items()) {
        if constexpr (std::is_same_v<T, int>)
            out.push_back(v.asInt());
        else
            out.push_back(v.asFloat());
    }
    return out;
}
} // namespace

// With nothing stored the choice is 0, the first entry. The pointer leads into `difficulties`, so
// it must not be kept across a change to that vector.
const DifficultyManager::_difficulties* DifficultyManager::selected() const {
    const int choice = Prefs::getInt(PrefKeys::DifficultyChoise, 0);
    if (choice < 0 || choice >= static_cast<int>(difficulties.size())) return nullptr;
    return &difficulties[choice];
}

std::vector<DifficultyManager::_difficulties> DifficultyManager::loadTable(const std::filesystem::path& file) {
    const AssetNode root = AssetNode::loadFile(file);
    std::vector<_difficulties> table;
    for (const AssetNode& e : root["difficulties"].items()) {
        // Starts again for each difficulty, so entries may differ in slot count from one another.
        std::size_t slots = 0;
        _difficulties d;
        d.addGlobalSpeedOffset = readList<float>(e, "addGlobalSpeedOffset", slots);
        d.waypointSuccesRate = readList<int>(e, "waypointSuccesRate", slots);
        d.waypointMinTarget = readList<float>(e, "waypointMinTarget", slots);
        d.waypointMaxTarget = readList<float>(e, "waypointMaxTarget", slots);
        d.speedSuccesRate = readList<int>(e, "speedSuccesRate", slots);
        d.speedOffset = readList<float>(e, "speedOffset", slots);
        d.rotationSuccesRate = readList<int>(e, "rotationSuccesRate", slots);
        d.rotationOffset = readList<float>(e, "rotationOffset", slots);
        table.push_back(std::move(d));
    }
    return table;
}
