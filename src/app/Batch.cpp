#include "app/Batch.hpp"
#include <sched.h>
#include <stdlib.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>
#include "app/BatchPool.hpp"
#include "app/BatchProgress.hpp"
#include "app/BatchReport.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/system/StoreSnapshot.hpp"

namespace fs = std::filesystem;

namespace {
/// A directory of this batch's own under the system's temporary one, gone with the batch.
class TempDir {
public:
    TempDir() {
        std::string name = (fs::temp_directory_path() / "toyracer-batch-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary directory for the races' stores");
        path_ = name;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// The store of `dataDir` as it stands, copied into `dir`; nothing, with a word on `err`,
/// when there is none to copy: the races then start from an empty store, as a single race
/// does where the file is missing or cannot be used.
std::optional<fs::path> snapshotStore(const std::string& dataDir, const TempDir& dir, std::ostream& err) {
    const fs::path store = fs::path(dataDir) / "prefs.sqlite";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(store, ec))) return std::nullopt;
    const fs::path copy = dir.path() / "start.sqlite";
    std::string error;
    if (StoreSnapshot::copy(store, copy, error)) return copy;
    err << "toyracer: " << error << ": every race starts from an empty store\n";
    return std::nullopt;
}

std::string trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

/// One race's outcome into the report: its board, or why it has none.
void collect(std::uint64_t seed, const BatchPool::Outcome& outcome, BatchReport& report) {
    if (!outcome.ok()) {
        report.failed.push_back({seed, outcome.failure()});
        return;
    }
    BatchReport::Race race;
    race.seed = seed;
    race.board = trimmed(outcome.out);
    try {
        const AssetNode board = AssetNode::parse(race.board, "the board of seed " + std::to_string(seed));
        race.track = board["track"].asString();
        race.mode = board["mode"].asString();
        race.laps = board["laps"].asInt();
        report.stats.add(board); // last: a board it refuses counts nowhere
    } catch (const AssetError& e) {
        report.failed.push_back({seed, std::string("no board: ") + e.what()});
        return;
    }
    report.races.push_back(std::move(race));
}
} // namespace

int Batch::cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

std::vector<std::string> Batch::raceArguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (i > 0 && a == "--json") continue;
        bool handled = false;
        for (const char* own : {"--seeds", "--jobs", "--data-dir"}) {
            if (a == own) {
                ++i; // and its value
                handled = true;
            } else if (a.starts_with(std::string(own) + "=")) {
                handled = true;
            }
        }
        if (!handled) args.push_back(a);
    }
    return args;
}

int Batch::run(const Settings& settings, std::ostream& out, std::ostream& err) {
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const std::size_t count = settings.seeds.count();
    const int jobs = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(settings.jobs), count));

    std::optional<TempDir> dir;
    std::optional<fs::path> store;
    if (!settings.dataDir.empty()) {
        try {
            dir.emplace();
        } catch (const std::runtime_error& e) {
            err << "toyracer: " << e.what() << "\n";
            return 1;
        }
        store = snapshotStore(settings.dataDir, *dir, err);
    }
    auto raceDir = [&](std::size_t i) { return dir->path() / ("race-" + std::to_string(settings.seeds.first + i)); };

    // Each race's store is a copy of the batch's own snapshot, so that no two races write
    // one file and every race starts where a single run would.
    auto argsOf = [&](std::size_t i) {
        std::vector<std::string> args = settings.raceArgs;
        args.insert(args.end(), {"--seed", std::to_string(settings.seeds.first + i), "--json"});
        if (store) {
            std::error_code ec;
            fs::create_directory(raceDir(i), ec);
            if (!ec) fs::copy_file(*store, raceDir(i) / "prefs.sqlite", ec);
            if (ec) throw std::runtime_error("cannot copy the store for the race: " + ec.message());
            args.insert(args.end(), {"--data-dir", raceDir(i).string()});
        }
        return args;
    };
    BatchReport report;
    report.seeds = settings.seeds;
    report.jobs = jobs;
    // Races end in any order; they are taken into the report in seed order, so that the
    // summary is the same however they were shared out. Only those that ended before a
    // slower one wait.
    std::vector<std::optional<BatchPool::Outcome>> waiting(count);
    std::size_t done = 0, taken = 0;
    BatchProgress progress(err, count, settings.redrawProgress);
    BatchPool pool(settings.program, jobs);
    const bool complete = pool.run(
        count, argsOf,
        [&](std::size_t i, BatchPool::Outcome outcome) {
            if (store) {
                std::error_code ignored;
                fs::remove_all(raceDir(i), ignored);
            }
            ++done;
            waiting[i] = std::move(outcome);
            for (; taken < count && waiting[taken]; ++taken) {
                collect(settings.seeds.first + taken, *waiting[taken], report);
                waiting[taken].reset();
            }
        },
        [&] { progress.update(done, report.failed.size(), seconds()); });
    progress.finish(done, report.failed.size(), seconds());
    if (!complete) {
        err << "toyracer: interrupted: the races still running were stopped; " << count - done << " of " << count
            << " races did not finish\n";
        return 130;
    }
    report.wall_seconds = seconds();
    if (settings.json)
        report.writeJson(out);
    else
        report.writeText(out);
    return report.failed.empty() ? 0 : 1;
}
