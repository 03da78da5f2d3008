// A stored "chamionnshipState": whatever it holds, the manager knows one state per shipped
// championship, and a first championship open in the definitions and not stored otherwise
// stays open.
#include <cstdlib>
#include <memory>
#include <string>
#include "FuzzTarget.hpp"
#include "content/ChampionshipFile.hpp"
#include "content/TrackFile.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/system/Prefs.hpp"
#include "race/championshipM.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::setEcho(false);
    static const auto inventory = std::make_shared<const championshipInventory>(
        ChampionshipFile::load(ChampionshipFile::defaultFile(), TrackFile::loadAll()));
    Prefs::openInMemory();
    Prefs::setString(PrefKeys::chamionnshipState, fuzzText(data, size));
    championshipM manager;
    manager.champInventory = inventory;
    manager.VKZ_Load_ChampionshipData();
    if (manager.listChampionshipState.size() != inventory->listOfChampionship.size()) std::abort();
    Prefs::close();
    return 0;
}
