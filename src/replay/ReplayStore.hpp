#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "replay/ReplayFile.hpp"

/// The replays of the time-trial records, under <data directory>/replays/: one folder per
/// track, named by a fingerprint of the track's name, and one file per record time,
/// "<ms>.replay"; a record whose replay re-ran to its own time has "<ms>.verified" beside it,
/// holding the build and the replay's fingerprint it was checked with. The last race of
/// the game is kept as "last.replay". No name in it comes from what a player typed.
class ReplayStore {
public:
    explicit ReplayStore(std::filesystem::path dataDir);

    /// The store of the game's data directory; nullptr before open().
    static ReplayStore* current();
    static void open(const std::filesystem::path& dataDir);
    static void close();

    std::filesystem::path folder(const std::string& track) const;
    std::filesystem::path pathFor(const std::string& track, int ms) const;
    std::filesystem::path lastRace() const { return root_ / "last.replay"; }

    /// Keeps `file` as the replay of its track's record of file.finishMs.
    bool save(const ReplayFile& file) const;
    /// The replay of a record: nothing when there is none or it is unreadable.
    std::optional<ReplayFile> find(const std::string& track, int ms) const;
    /// The replay of the track's fastest record of `laps` laps that has one (the ghost's run).
    std::optional<ReplayFile> best(const std::string& track, int laps) const;
    /// After a race: `file` becomes the last race, and the replay of a time-trial record when
    /// the track's "_Lead" string gained a record of its time since `leadBefore`.
    void keep(const ReplayFile& file, const std::string& leadBefore) const;

    /// Notes whether the record's replay re-ran to its time with this build.
    void markVerified(const std::string& track, int ms, bool ok) const;
    /// The replay was re-run to the record's time by this build, and has not changed since.
    bool isVerified(const std::string& track, int ms) const;

private:
    std::string fingerprint(const std::string& track, int ms) const;
    std::filesystem::path root_;
};
