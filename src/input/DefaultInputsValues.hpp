#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

/// Default bindings of one player, indexed by the action index of BindingKey.
struct _ListOfInputs {
    std::vector<std::string> Desktop;
    std::vector<std::string> Gamepad;
};

/// Default bindings data asset: entry 0 for player 1, entry 1 for player 2.
class DefaultInputsValues {
public:
    std::vector<_ListOfInputs> ListOfInputs;

    /// True when the asset has what the writer needs: 2 entries, 9 gamepad and 6
    /// keyboard strings each.
    bool complete() const;
    /// Reads the asset from JSON ({"ListOfInputs": [{"Desktop": [...], "Gamepad": [...]}, ...]});
    /// throws AssetError naming the file and the field.
    static std::shared_ptr<DefaultInputsValues> load(const std::filesystem::path& file);
};
