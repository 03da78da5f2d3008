#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "app/HeadlessOptions.hpp"
#include "app/RaceReport.hpp"
#include "data/TrackData.hpp"
#include "platform/core/Object.hpp"
#include "replay/ReplayFile.hpp"

class Autopilot;
class Engine;
class InputBackend;
class LapCounter;
class ReplayRecorder;
class ScriptedInput;
struct ReplayFile;

/// A race without a window: its own engine on a fixed 1/60 s clock, a scripted input
/// backend pressed by one autopilot per human car, null renderer and sound, and the
/// race settings written into the preference store as the menu writes them before the
/// track scene is loaded.
class HeadlessRace {
public:
    HeadlessRace(HeadlessOptions options, TrackData track);
    ~HeadlessRace();
    HeadlessRace(const HeadlessRace&) = delete;
    HeadlessRace& operator=(const HeadlessRace&) = delete;

    /// Before start(): the race is recorded (its track file's fingerprint goes in the header).
    void record(std::uint64_t trackHash);
    /// Before start(): instead of the autopilots, the recorded controls drive, on an
    /// in-memory store holding the recorded settings. `file` must outlive the race.
    void replay(const ReplayFile& file);
    /// The recording so far, ended; nothing when the race was not recorded.
    std::optional<ReplayFile> finishRecording();

    /// Opens the store, writes the settings and loads the track scene.
    /// False, with the reason in `error`, when the store directory cannot be used.
    bool start(std::string& error);
    /// One frame: the autopilots press their keys, then the engine runs the frame.
    void frame();
    /// Every car has finished, or the race time reached the limit.
    bool over() const;
    /// Frames until over(); returns the report.
    RaceReport run();
    RaceReport report() const;
    /// Once the race is over: saves player 1's time under `options.name` through the name
    /// entry of the race scene, as a player composing it there would. False, with the
    /// reason in `error`, when player 1 has no time or the name cannot be composed.
    bool saveRecord(std::string& error);
    /// Writes the position chart of the race to `path` as a PNG. False, with the reason in
    /// `error`, when the race noted no places or the file cannot be written.
    bool writeChart(const std::string& path, std::string& error) const;

    Engine& engine() { return *engine_; }

    /// The race set-up, written into the store as the menu writes it.
    static void writeSettings(const HeadlessOptions& options);

private:
    void attachAutopilots();
    /// The recorded set-up of a replay (mode, players, car choices, bindings), as stored.
    static void writeReplaySettings(const ReplayFile& file);

    HeadlessOptions options_;
    TrackData track_;
    std::unique_ptr<ScriptedInput> input_;
    std::unique_ptr<InputBackend> replayInput_;
    const ReplayFile* replay_ = nullptr;
    std::optional<std::uint64_t> recordHash_;
    ReplayRecorder* recorder_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::vector<std::unique_ptr<Autopilot>> autopilots_;
    Ref<LapCounter> lapCounter_;
    bool autopilotsAttached_ = false;
    std::chrono::steady_clock::time_point firstFrame_{};
    double wallSeconds_ = 0;
    bool startedFrames_ = false;
};
