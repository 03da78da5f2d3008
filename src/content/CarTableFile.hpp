#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include "data/CarTable.hpp"

class AssetNode;

/// Reads the car table. Every problem with the file is an AssetError whose message names
/// the file and the field.
class CarTableFile {
public:
    /// assets/cars.json of the installed assets.
    static std::filesystem::path defaultFile();
    static CarTable load(const std::filesystem::path& file = defaultFile());
    /// The same from text; `name` stands for the file in messages.
    static CarTable parse(std::string_view text, const std::string& name);

private:
    static CarTable fromRoot(const AssetNode& root);
};
