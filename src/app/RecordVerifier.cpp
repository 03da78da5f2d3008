/*
 * Checks stored time records by racing their replays again and comparing the finish times in
 * milliseconds. A first pass walks the track files, collects the records that have a replay file
 * and counts the rest. A second pass re-runs the collected ones, marks the outcome in the replay
 * store and prints a verdict line. The preference store is open for the first pass and closed
 * before the second.
 */
#include "app/RecordVerifier.hpp"
#include <ostream>
#include <vector>
#include "app/ReplayRun.hpp"
#include "content/TrackFile.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/DataDir.hpp"
#include "platform/system/Prefs.hpp"
#include "replay/ReplayError.hpp"
#include "replay/ReplayStore.hpp"

namespace {
// Holds the record by value, so it stays usable after the preference store is closed.
struct Entry {
    std::string track;
    PlayerScoreCompare record;
};

/// As the leaderboard shows times: "01:23:457".
std::string timeText(int ms) { return LeaderboardSystem::F_Timer(ms * 0.001); }
} // namespace

int RecordVerifier::run(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dir = DataDir::resolve(dataDir.empty() ? std::nullopt : std::optional(dataDir));
    std::string problem;
    if (!DataDir::ensure(dir, problem)) {
        err << "toyracer: " << problem << "\n";
        return 2;
    }
    const ReplayStore store(dir);
    Prefs::open(dir / "prefs.sqlite");
    std::vector<Entry> withReplay;
    int without = 0;
    for (const std::filesystem::path& file : TrackFile::files()) {
        std::string track;
        try {
            track = TrackFile::load(file).name;
        } catch (const AssetError&) {
            // A track file that cannot be loaded is skipped, and its records appear in neither
            // count.
            continue;
        }
        for (const PlayerScoreCompare& r : LeaderboardSystem::recordsOf(track)) {
            std::error_code ec;
            // With the error code, a failed lookup returns false instead of throwing, so that
            // record counts as one without a replay.
            if (std::filesystem::exists(store.pathFor(track, r.total), ec))
                withReplay.push_back({track, r});
            else
                ++without;
        }
    }
    Prefs::close(); // each re-run has a store of its own

    int failed = 0;
    for (std::size_t i = 0; i < withReplay.size(); ++i) {
        const Entry& e = withReplay[i];
        const std::string what = e.track + " " + e.record.name + " " + timeText(e.record.total);
        err << "verify-records: " << i + 1 << "/" << withReplay.size() << " " << what << "\n";
        // Stays empty while nothing is wrong: the text is both the failure flag and the reason
        // printed.
        std::string verdict;
        try {
            const ReplayRun replay = ReplayRun::open(store.pathFor(e.track, e.record.total));
            // Compared before racing, so a file of another track or time costs no re-run.
            if (replay.file.track != e.track || replay.file.finishMs != e.record.total)
                verdict = "replay is of another race";
            else if (const int got = replay.run().currentScore; got != e.record.total)
                verdict = got > 0 ? "re-runs to " + timeText(got) : "re-runs without finishing";
        } catch (const ReplayError& x) {
            // A replay that open() refuses, for example one from another build, fails this record
            // and the loop goes on.
            verdict = x.what();
        }
        store.markVerified(e.track, e.record.total, verdict.empty());
        if (!verdict.empty()) ++failed;
        out << (verdict.empty() ? "verified  " : "MISMATCH  ") << what << (verdict.empty() ? "" : ": " + verdict) << "\n";
    }
    out << withReplay.size() - failed << " of " << withReplay.size() << " records verified, " << failed << " failed, "
        << without << " without a replay\n";
    return failed ? 1 : 0;
}
