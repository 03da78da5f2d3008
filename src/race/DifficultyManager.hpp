#pragma once
#include <filesystem>
#include <vector>
#include "platform/scene/Component.hpp"

/// The bot difficulty table on "Game_Manager", read by the AI drivers.
class DifficultyManager : public Component {
public:
    /// One difficulty; every list is indexed by bot slot k = playerNumber - 2.
    struct _difficulties {
        std::vector<float> addGlobalSpeedOffset;
        std::vector<int> waypointSuccesRate;
        std::vector<float> waypointMinTarget;
        std::vector<float> waypointMaxTarget;
        std::vector<int> speedSuccesRate;
        std::vector<float> speedOffset;
        std::vector<int> rotationSuccesRate;
        std::vector<float> rotationOffset;
    };

    /// One entry per difficulty value 0 "Easy", 1 "Medium", 2 "Expert".
    std::vector<_difficulties> difficulties;

    /// The entry for the stored "DifficultyChoise", or nullptr when the table has none.
    const _difficulties* selected() const;

    /// Reads a table file ({"difficulties": [{"addGlobalSpeedOffset": [...], ...}, ...]});
    /// throws AssetError naming the file and the field. Every list of an entry must have
    /// one value per bot slot, the same number in all eight.
    static std::vector<_difficulties> loadTable(const std::filesystem::path& file);
};
