#pragma once
#include <filesystem>
#include "data/CarTable.hpp"

/// Reads the car table. Every problem with the file is an AssetError whose message names
/// the file and the field.
class CarTableFile {
public:
    /// assets/cars.json of the installed assets.
    static std::filesystem::path defaultFile();
    static CarTable load(const std::filesystem::path& file = defaultFile());
};
