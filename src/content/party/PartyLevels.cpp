/*
 * Keeps one table that pairs each party level's name with the function that builds it. Lookup by
 * name and registration with the scene manager both read this table, so a new line in it serves
 * both.
 */
#include "content/party/PartyLevels.hpp"
#include <algorithm>
#include "content/party/BallZone.hpp"
#include "content/party/HexagonFloor.hpp"
#include "content/party/LuckyDoors.hpp"
#include "content/party/ObstacleCourse.hpp"

const std::vector<PartyLevel>& PartyLevels::all() {
    // One line per level; the car levels first, in the order the lobby counts them.
    static const std::vector<PartyLevel> levels = {
        {HexagonFloor::kName, HexagonFloor::build},
        {BallZone::kName, BallZone::build},
        {LuckyDoors::kName, LuckyDoors::build},
        {ObstacleCourse::kName, ObstacleCourse::build},
    };
    return levels;
}

// The name must match exactly; an unknown one gives null. The result points into the static table,
// so it stays valid and must not be freed.
const PartyLevel* PartyLevels::find(const std::string& name) {
    const auto& levels = all();
    auto it = std::find_if(levels.begin(), levels.end(), [&](const PartyLevel& l) { return l.name == name; });
    return it == levels.end() ? nullptr : &*it;
}

void registerPartyLevels(SceneManager& scenes) {
    for (const PartyLevel& level : PartyLevels::all()) scenes.add(level.name, level.recipe);
}
