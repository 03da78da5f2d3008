/*
 * Runs one race, driven by the autopilot or fed from a replay, and offers the outcome as a report,
 * a leaderboard entry or a chart. record() and replay() just note what is wanted, so they must be
 * called before start(), which acts on them while it opens the engine, writes the settings and
 * loads the track. run() then steps frame() until over(). The LapCounter found in the scene
 * supplies both the end of the race and its results.
 */
#include "app/HeadlessRace.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "app/Autopilot.hpp"
#include "app/HeadlessEngine.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "platform/core/DataDir.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PlaceRecorder.hpp"
#include "race/PositionChart.hpp"
#include "replay/ReplayInput.hpp"
#include "replay/ReplayRecorder.hpp"
#include "vehicle/CarController.hpp"

namespace {
/// Time allowed beyond the race limit for the set-up and the countdown; a race that never
/// starts its clock still ends.
constexpr double kStartAllowance = 30;
} // namespace

HeadlessRace::HeadlessRace(HeadlessOptions options, TrackData track)
    : options_(std::move(options)), track_(std::move(track)) {}

// The engine goes before the backend is cleared, and both happen while the input objects,
// destroyed after this body, still exist.
HeadlessRace::~HeadlessRace() {
    autopilots_.clear();
    engine_.reset();
    Input::setBackend(nullptr);
}

void HeadlessRace::record(std::uint64_t trackHash) { recordHash_ = trackHash; }

// Keeps the address and makes no copy, so the caller must keep `file` alive for as long as this
// race uses it.
void HeadlessRace::replay(const ReplayFile& file) { replay_ = &file; }

// The recorder belongs to the engine, so this must be called before the race object is destroyed.
// A race that was not asked to record gives nullopt.
std::optional<ReplayFile> HeadlessRace::finishRecording() {
    return recorder_ ? recorder_->finish() : std::nullopt;
}

bool HeadlessRace::start(std::string& error) {
    HeadlessEngine headless;
    // A replay re-runs the recorded set-up and leaves every store on disk alone.
    if (!HeadlessEngine::open(replay_ ? std::string() : options_.dataDir, options_.seed, headless, error)) return false;
    input_ = std::move(headless.input);
    engine_ = std::move(headless.engine);
    if (replay_) {
        replayInput_ = std::make_unique<ReplayInput>(*replay_);
        // Takes the place of the scripted input that HeadlessEngine::open has just set as the
        // backend.
        Input::setBackend(replayInput_.get());
        // The keys held before the race's first tick, so that one held into it does not go down.
        Input::beginFrame(0);
    }
    if (recordHash_) {
        // Added before the track is loaded, so the recorder is in the engine from the race's first
        // frame.
        recorder_ = &engine_->system<ReplayRecorder>();
        recorder_->seed = options_.seed;
        recorder_->maxSeconds = options_.maxSeconds;
        // Name and hash are captured by value, so the callback does not depend on this object; a
        // scene with another name gets no hash.
        recorder_->trackHash = [name = track_.name, hash = *recordHash_](const std::string& scene) {
            return scene == name ? std::optional(hash) : std::nullopt;
        };
    }

    if (replay_)
        writeReplaySettings(*replay_);
    else
        writeSettings(options_);
    TrackRecipe::Options recipe;
    recipe.laps = options_.laps.value_or(0); // 0: the track's own
    recipe.cars = options_.cars;
    engine_->scenes().add(track_.name, TrackRecipe::recipe(track_, recipe));
    engine_->scenes().loadNow(engine_->scenes().indexOf(track_.name));
    // The track's collision world is built with the scene, not in the race's first frame.
    if (PhysicsWorld* world = PhysicsWorld::current()) world->syncIfPending();
    // If the object is not there, lapCounter_ stays empty: over() then waits for the time limit
    // and report() has no results to give.
    if (GameObject* line = engine_->scene().find("StartLine_lapCounter")) lapCounter_ = line->get<LapCounter>();
    return true;
}

// Needs the store to be open already. Mode, players and difficulty replace what was stored, while
// car choices are kept: with 4 cars, slots 0 to 3 are looked at and those without a key get 0.
void HeadlessRace::writeSettings(const HeadlessOptions& options) {
    Prefs::setString(PrefKeys::Which_GameMode, options.mode);
    Prefs::setInt(PrefKeys::HowManyPlayers, options.players);
    Prefs::setInt(PrefKeys::DifficultyChoise, options.difficulty);
    // The menu stores a car choice per slot; slots never chosen start on the first car.
    for (int slot = 0; slot < options.cars; ++slot)
        if (!Prefs::hasKey(PrefKeys::carLastSelection(slot))) Prefs::setInt(PrefKeys::carLastSelection(slot), 0);
}

// Puts the recorded settings, each with its own type, into the in-memory store that start() opens
// for a replay.
void HeadlessRace::writeReplaySettings(const ReplayFile& file) {
    for (const ReplayFile::Setting& s : file.settings)
        if (s.isInt)
            Prefs::setInt(s.key, s.intValue);
        else
            Prefs::setString(s.key, s.text);
}

void HeadlessRace::attachAutopilots() {
    Game_Manager* gm = Game_Manager::instance.get();
    if (!gm || !gm->b_initDone) return;
    autopilots_ = Autopilot::forHumanCars(*input_, gm->list_Cars);
    autopilotsAttached_ = true;
}

void HeadlessRace::frame() {
    // A replay gets no autopilot, as its keys come from the recorded file.
    if (!autopilotsAttached_ && !replay_) attachAutopilots();
    for (auto& a : autopilots_) a->update();
    const auto now = std::chrono::steady_clock::now();
    // Wall time counts from the first frame, which leaves out start() and the loading of the
    // track.
    if (!startedFrames_) {
        firstFrame_ = now;
        startedFrames_ = true;
    }
    engine_->frame();
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstFrame_).count();
}

bool HeadlessRace::over() const {
    // With a limit of 600 s this ends the run past 630 s of engine time, even if the race clock
    // never starts or there is no lap counter.
    if (Time::now() > options_.maxSeconds + kStartAllowance) return true;
    const LapCounter* lc = lapCounter_.get();
    if (!lc) return false;
    // The Timer is the race's own clock, so the countdown does not use up the player's limit.
    return lc->Timer >= options_.maxSeconds || lc->allFinished();
}

RaceReport HeadlessRace::run() {
    while (!over()) frame();
    return report();
}

RaceReport HeadlessRace::report() const {
    RaceReport r;
    r.track = track_.name;
    r.mode = options_.mode;
    r.players = options_.players;
    r.difficulty = options_.difficulty;
    r.seed = options_.seed;
    r.wall_seconds = wallSeconds_;
    const LapCounter* lc = lapCounter_.get();
    // Without a lap counter the count falls back to the requested laps, then to the track's own:
    // with nothing requested on a 3-lap track, it is 3.
    r.laps = lc ? lc->lapNumber : options_.laps.value_or(track_.laps);
    if (!lc) return r;
    r.currentScore = lc->currentScore;
    r.simulated_seconds = lc->Timer;
    r.cars = lc->standings();
    return r;
}

bool HeadlessRace::saveRecord(std::string& error) {
    const Game_Manager* gm = Game_Manager::instance.get();
    LeaderboardSystem* entry = gm ? gm->leaderboard.get() : nullptr;
    if (!entry) {
        error = "this race has no name entry";
        return false;
    }
    // A score of 0 or less is taken to mean that player 1 has not finished, so this must come
    // after the race has been run.
    if (!lapCounter_ || lapCounter_->currentScore <= 0) {
        error = "no record saved: player 1 did not finish within --max-seconds";
        return false;
    }
    // Without a name the entry is composed as "-". Validate() comes after a successful compose, so
    // a name that does not fit leaves no entry.
    if (!entry->compose(options_.name.value_or("-"))) {
        error = "the name \"" + options_.name.value_or("") + "\" cannot be composed on the wheel";
        return false;
    }
    entry->Validate();
    return true;
}

bool HeadlessRace::writeChart(const std::string& path, std::string& error) const {
    // The recorder is looked for on the lap counter's own object. If either is missing the chart
    // stays empty and ends in the same error as a chart without lines.
    const PlaceRecorder* recorder = lapCounter_ ? lapCounter_->gameObject().get<PlaceRecorder>() : nullptr;
    const PositionChart chart = recorder ? PositionChart::of(*recorder) : PositionChart{};
    if (chart.lines.empty()) {
        error = "no position chart: the race time never ran";
        return false;
    }
    if (!Screenshot::writePng(path, chart.width, chart.height, chart.draw())) {
        error = "cannot write the position chart to " + path;
        return false;
    }
    return true;
}
