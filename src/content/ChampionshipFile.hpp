#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "data/TrackData.hpp"
#include "data/championshipInventory.hpp"

/// Reads the championship definitions. Every problem with the file is an AssetError whose
/// message names the file and the field; a track that is not among the installed ones is
/// refused too. Display names and preview pictures come from the tracks themselves.
class ChampionshipFile {
public:
    /// Size of a track's preview picture, pixels.
    static constexpr int kPreviewWidth = 384, kPreviewHeight = 216;

    /// assets/championships.json of the installed assets.
    static std::filesystem::path defaultFile();
    static championshipInventory load(const std::filesystem::path& file, const std::vector<TrackData>& tracks);
    /// Parses definitions from text; `name` stands for the file in messages.
    static championshipInventory parse(const std::string& text, const std::string& name,
                                       const std::vector<TrackData>& tracks);
};
