#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Object.hpp"

class Autopilot;
class Engine;
class FinishManager;
class ScriptedInput;

/// One party level without a window, as HeadlessRace runs a race: a fixed 1/60 s clock,
/// the human cars driven by the autopilot, the bots by their own driver, the player count
/// written to the store as the lobby writes it. It runs until the level's finish volume
/// ends the level, or `maxSeconds` of level time have passed.
class HeadlessPartyLevel {
public:
    struct Options {
        std::string level;
        int players = 1;
        std::uint64_t seed = 1;
        double maxSeconds = 600;
        std::string dataDir; ///< preference store directory; empty: in memory
    };

    struct Report {
        std::string level;
        int players = 0;
        std::uint64_t seed = 0;
        std::vector<int> finish_order; ///< player numbers in the order they reached the finish
        std::string panel;             ///< the panel the level ended with; empty: it did not end
        int gold = 0;                  ///< player 1's gold at the end
        double simulated_seconds = 0;
        /// One JSON object; "panel" is null when the level did not end.
        void writeJson(std::ostream& out) const;
        /// A few readable lines.
        void writeText(std::ostream& out) const;
    };

    explicit HeadlessPartyLevel(Options options);
    ~HeadlessPartyLevel();
    HeadlessPartyLevel(const HeadlessPartyLevel&) = delete;
    HeadlessPartyLevel& operator=(const HeadlessPartyLevel&) = delete;

    /// Opens the store, writes the player count and loads the level; false, with the
    /// reason in `error`, for an unknown level or a store directory that cannot be used.
    bool start(std::string& error);
    void frame();
    bool over() const;
    Report run();
    Report report() const;

    Engine& engine() { return *engine_; }

private:
    void attachAutopilots();

    Options options_;
    std::unique_ptr<ScriptedInput> input_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::unique_ptr<Autopilot>> autopilots_;
    Ref<FinishManager> finish_;
    bool autopilotsAttached_ = false;
};
