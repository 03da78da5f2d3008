/*
 * Keeps race replays on disk and tells which time-trial records have a usable one. After a race
 * keep() writes the last race, then passes a new record's run to save(); best() goes through the
 * leaderboard with find(), which checks a loaded file against the track and time asked for. A
 * verified mark ties the replay's content to the build that checked it, so isVerified() turns
 * false when either changes.
 */
#include "replay/ReplayStore.hpp"
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include "data/PrefKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/PlayerScoreCompare.hpp"
#include "platform/core/Log.hpp"
#include "replay/BuildIdentity.hpp"
#include "replay/Fnv1a.hpp"
#include "replay/ReplayError.hpp"

namespace {
std::unique_ptr<ReplayStore> g_store;

// Sixteen zero-padded digits and the terminator fill the 17 chars, so every hash gives a name of
// equal length: 255 becomes 00000000000000ff.
std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

} // namespace

ReplayStore::ReplayStore(std::filesystem::path dataDir) : root_(std::move(dataDir) / "replays") {}

ReplayStore* ReplayStore::current() { return g_store.get(); }
void ReplayStore::open(const std::filesystem::path& dataDir) { g_store = std::make_unique<ReplayStore>(dataDir); }
void ReplayStore::close() { g_store.reset(); }

std::filesystem::path ReplayStore::folder(const std::string& track) const {
    Fnv1a h;
    h.add(track);
    return root_ / ("track-" + hex(h.value()));
}

std::filesystem::path ReplayStore::pathFor(const std::string& track, int ms) const {
    return folder(track) / (std::to_string(ms) + ".replay");
}

bool ReplayStore::save(const ReplayFile& file) const {
    if (file.finishMs < 0) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder(file.track), ec);
    const bool saved = !ec && file.save(pathFor(file.track, file.finishMs));
    if (!saved) Log::line("Replay: cannot write " + pathFor(file.track, file.finishMs).string());
    return saved;
}

std::optional<ReplayFile> ReplayStore::find(const std::string& track, int ms) const {
    try {
        ReplayFile f = ReplayFile::load(pathFor(track, ms));
        // The path holds only a hash and a time, so the content has to confirm both; a file lying
        // under another record's name counts as absent.
        if (f.track == track && f.finishMs == ms) return f;
    } catch (const ReplayError&) {
    }
    return std::nullopt;
}

std::optional<ReplayFile> ReplayStore::best(const std::string& track, int laps) const {
    // The first match wins, so the result is the fastest run only as far as recordsOf() lists
    // faster times first.
    for (const PlayerScoreCompare& r : LeaderboardSystem::recordsOf(track))
        if (std::optional<ReplayFile> f = find(track, r.total); f && f->laps == laps) return f;
    return std::nullopt;
}

void ReplayStore::keep(const ReplayFile& file, const std::string& leadBefore) const {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec || !file.save(lastRace())) Log::line("Replay: cannot write " + lastRace().string());
    // The last race is already written here, whatever its mode and even with a negative finish
    // time; the record check needs a finished time trial.
    if (file.mode != PrefKeys::ModeTimeTrial || file.finishMs < 0) return;
    // Records are only appended: one more of this time than before is this race's.
    const auto ofThisTime = [&](const std::vector<PlayerScoreCompare>& list) {
        return std::count_if(list.begin(), list.end(), [&](const PlayerScoreCompare& r) { return r.total == file.finishMs; });
    };
    if (ofThisTime(LeaderboardSystem::recordsOf(file.track)) > ofThisTime(PlayerScoreCompare::parseAll(leadBefore)))
        save(file);
}

std::string ReplayStore::fingerprint(const std::string& track, int ms) const {
    Fnv1a h;
    // An unreadable replay gives an empty fingerprint, which isVerified() takes as not verified.
    if (!h.addFile(pathFor(track, ms))) return {};
    return BuildIdentity::get() + " " + hex(h.value());
}

void ReplayStore::markVerified(const std::string& track, int ms, bool ok) const {
    std::filesystem::path mark = folder(track) / (std::to_string(ms) + ".verified");
    std::error_code ec;
    if (!ok) {
        std::filesystem::remove(mark, ec);
        return;
    }
    // Truncation replaces an older mark, and isVerified() compares this first line as a whole.
    std::ofstream(mark, std::ios::trunc) << fingerprint(track, ms) << "\n";
}

bool ReplayStore::isVerified(const std::string& track, int ms) const {
    std::ifstream in(folder(track) / (std::to_string(ms) + ".verified"));
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    const std::string now = fingerprint(track, ms);
    return !now.empty() && line == now;
}
