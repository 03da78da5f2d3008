// A stored "_Lead" string: whatever it holds, the records read from it are whole records
// that store and read back as themselves, and a record saved after it is read back last.
#include <cstdlib>
#include <string>
#include "FuzzTarget.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/PlayerScoreCompare.hpp"
#include "platform/system/Prefs.hpp"

namespace {
bool same(const PlayerScoreCompare& a, const PlayerScoreCompare& b) {
    return a.name == b.name && a.score == b.score && a._loop == b._loop && a.total == b.total;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stored(fuzzText(data, size));
    const std::vector<PlayerScoreCompare> records = PlayerScoreCompare::parseAll(stored);
    std::string rewritten;
    for (const PlayerScoreCompare& r : records) {
        if (r.total < 0) std::abort();
        rewritten += r.text();
    }
    const std::vector<PlayerScoreCompare> reread = PlayerScoreCompare::parseAll(rewritten);
    if (reread.size() != records.size()) std::abort();
    for (std::size_t k = 0; k < records.size(); ++k)
        if (!same(reread[k], records[k])) std::abort();
    // A record saved after whatever is stored must be read back, whole, last.
    Prefs::openInMemory();
    Prefs::setString(PrefKeys::trackLead("Fuzz"), stored);
    const PlayerScoreCompare added = LeaderboardSystem::appendRecord("Fuzz", "NEW", 83457);
    const std::vector<PlayerScoreCompare> after = PlayerScoreCompare::parseAll(Prefs::getString(PrefKeys::trackLead("Fuzz")));
    Prefs::close();
    if (after.empty() || !same(after.back(), added)) std::abort();
    return 0;
}
