// Championship definitions: refused naming the field, or championships whose four track
// lists agree, each track installed and each difficulty one the bots know.
#include <algorithm>
#include <cstdlib>
#include <string>
#include "FuzzTarget.hpp"
#include "content/ChampionshipFile.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::setEcho(false);
    // Static, so the track files are read once and not again for each input.
    static const std::vector<TrackData> tracks = TrackFile::loadAll();
    championshipInventory inventory;
    try {
        inventory = ChampionshipFile::parse(std::string(fuzzText(data, size)), "championships.json", tracks);
    } catch (const AssetError&) {
        return 0;
    }
    for (const _Championship& c : inventory.listOfChampionship) {
        const std::size_t n = c.scenesName.size();
        // The lists are read in parallel by index, so a shorter one would be read past its end. A
        // championship without tracks counts as a failure too.
        if (n == 0 || c.TracksName.size() != n || c.scenesSprite.size() != n || c.AI_Difficulty.size() != n) std::abort();
        for (std::size_t k = 0; k < n; ++k) {
            const bool installed =
                std::any_of(tracks.begin(), tracks.end(), [&](const TrackData& t) { return t.name == c.scenesName[k]; });
            // Each scene name must match a loaded track's name exactly, and the difficulty must be
            // 0, 1 or 2. Aborting is how the target reports a broken promise of the parser.
            if (!installed || c.AI_Difficulty[k] < 0 || c.AI_Difficulty[k] > 2) std::abort();
        }
    }
    return 0;
}
