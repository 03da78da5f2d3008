#pragma once
#include <memory>
#include <string>
#include <vector>
#include "app/ChampionshipReport.hpp"
#include "app/HeadlessOptions.hpp"
#include "data/TrackData.hpp"
#include "data/championshipInventory.hpp"
#include "platform/core/Object.hpp"

class Autopilot;
class Engine;
class ScriptedInput;
class TimeResult;
class championshipM;

/// A championship without a window: every track in turn on a fixed 1/60 s clock, human cars
/// driven by the autopilot, and the results board's own buttons pressed as a player would
/// (standings, then next track), so that points, standings and unlocks go through the
/// game's own manager and board, with the same store and keys as the window.
class HeadlessChampionship {
public:
    HeadlessChampionship(HeadlessOptions options, std::vector<TrackData> tracks,
                         std::shared_ptr<const championshipInventory> championships);
    ~HeadlessChampionship();
    HeadlessChampionship(const HeadlessChampionship&) = delete;
    HeadlessChampionship& operator=(const HeadlessChampionship&) = delete;

    /// Opens the store and loads the first track. False, with the reason in `error`, when the
    /// store cannot be used or the championship does not exist or is locked.
    bool start(std::string& error);
    /// Every track driven (each race ends when the players finish or at --max-seconds).
    ChampionshipReport run();

private:
    void frame();
    /// Frames until a championship board other than `previous` shows, its stamp landed and
    /// every car on it (or the time limit reached); nullptr when the race never gets there.
    TimeResult* raceToTheBoard(const Ref<TimeResult>& previous);
    ChampionshipReport::Race record(const TimeResult& board) const;

    HeadlessOptions options_;
    std::vector<TrackData> tracks_;
    std::shared_ptr<const championshipInventory> championships_;
    std::unique_ptr<ScriptedInput> input_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::unique_ptr<Autopilot>> autopilots_;
    bool autopilotsAttached_ = false;
};
