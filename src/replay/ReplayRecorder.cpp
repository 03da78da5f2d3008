/*
 * Builds one ReplayFile for each race scene across the engine's callbacks. sceneLoading() fixes
 * the seed and opens the recording, the first beginFrame() adds the settings and channels, and
 * that call and later ones append the controls. afterLateFrame() samples poses and starts the
 * ghost; finish() adds the result and hands the file out. While active_ is false the later
 * callbacks do nothing.
 */
#include "replay/ReplayRecorder.hpp"
#include <climits>
#include <cmath>
#include "data/PrefKeys.hpp"
#include "input/BindingKey.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PauseManager.hpp"
#include "replay/BuildIdentity.hpp"
#include "replay/GhostCar.hpp"
#include "replay/InputChannels.hpp"
#include "vehicle/CarController.hpp"

namespace {
// A key absent from the store is left out of the file too, rather than recorded with a default
// value.
void keepInt(ReplayFile& f, const std::string& key) {
    if (Prefs::hasKey(key)) f.settings.push_back({key, true, Prefs::getInt(key), {}});
}
void keepString(ReplayFile& f, const std::string& key) {
    if (Prefs::hasKey(key)) f.settings.push_back({key, false, 0, Prefs::getString(key)});
}

LapCounter* lapCounter(Scene& scene) {
    GameObject* line = scene.find("StartLine_lapCounter");
    return line ? line->get<LapCounter>() : nullptr;
}
} // namespace

void ReplayRecorder::sceneLoading(Scene& scene) {
    active_ = false;
    const std::optional<std::uint64_t> hash = trackHash ? trackHash(scene.name()) : std::nullopt;
    if (!hash) return;
    // Before the recipe runs: the race's random numbers start here.
    const auto draw = [] { return static_cast<std::uint64_t>(Random::range(0, INT32_MAX)); };
    // The shift binds tighter than the ^, so one draw fills the bits from 31 up and the other the
    // low 31: a high draw of 1 and a low draw of 5 give 2147483653.
    const std::uint64_t raceSeed = seed ? *seed : draw() << 31 ^ draw();
    // A seed set from outside is only written to the file here; Random is not reseeded with it.
    if (!seed) Random::seed(raceSeed);
    file_ = ReplayFile{};
    file_.build = BuildIdentity::get();
    file_.track = scene.name();
    file_.trackHash = *hash;
    file_.seed = raceSeed;
    file_.maxSeconds = maxSeconds;
    scene_ = &scene;
    unpaused_ = 0;
    ghostChecked_ = false;
    pause_ = nullptr;
    active_ = true;
    settingsKept_ = false;
}

void ReplayRecorder::keepSettings() {
    // At the first poll of the scene: its recipe has written the default bindings where
    // there were none, and no component has started yet.
    settingsKept_ = true;
    file_.mode = Prefs::getString(PrefKeys::Which_GameMode);
    leadAtStart_ = Prefs::getString(PrefKeys::trackLead(file_.track));
    file_.players = Prefs::getInt(PrefKeys::HowManyPlayers, 1);
    file_.difficulty = Prefs::getInt(PrefKeys::DifficultyChoise, 1);
    keepString(file_, PrefKeys::Which_GameMode);
    keepInt(file_, PrefKeys::HowManyPlayers);
    keepInt(file_, PrefKeys::DifficultyChoise);
    keepInt(file_, PrefKeys::TouchButtons);
    for (int slot = 0; slot < 64; ++slot) keepInt(file_, PrefKeys::carLastSelection(slot));
    for (int p = 1; p <= 2; ++p)
        for (int action = 0; action < BindingKey::kActionCount; ++action)
            for (std::string_view device : {BindingKey::kDesktop, BindingKey::kPad})
                keepString(file_, BindingKey::make(p, device, action));
    // The order matters: choose() needs the player count read above, and heldAtPreviousPoll()
    // needs the channels that choose() lists. At least one player's bindings are taken, even if
    // the store says 0.
    InputChannels::choose(std::max(1, file_.players), file_);
    file_.heldBefore = InputChannels::heldAtPreviousPoll(file_);
    file_.padNames = Input::getJoystickNames();
    if (file_.padNames.size() > 8) file_.padNames.resize(8);
}

// A recording already taken with finish() yields nothing here, so onRecorded does not get it a
// second time.
void ReplayRecorder::sceneUnloading(Scene&) {
    if (std::optional<ReplayFile> f = finish(); f && onRecorded) onRecorded(std::move(*f), leadAtStart_);
}

// Looks up the lap counter through scene_, so it must run while that scene still exists. file_ is
// moved out and stays unusable until sceneLoading() replaces it.
std::optional<ReplayFile> ReplayRecorder::finish() {
    if (!active_) return std::nullopt;
    active_ = false;
    if (Game_Manager* gm = Game_Manager::instance.get()) file_.cars = gm->howManyCarsInRace;
    if (LapCounter* lc = lapCounter(*scene_)) {
        file_.laps = lc->lapNumber;
        // carTime is scaled from seconds to milliseconds and rounded: 83.456 s gives 83456, where
        // cutting off the fraction could lose one. Without a finish, finishMs keeps its -1.
        if (!lc->raceFinished.empty() && lc->raceFinished[0])
            file_.finishMs = static_cast<int>(std::nearbyint(lc->carTime[0] * 1000.0f));
    }
    return std::move(file_);
}

void ReplayRecorder::beginFrame(double) {
    // Settings come first, because sample() reads the channels they choose. Past kMaxTicks further
    // ticks are dropped, as decode() would refuse a longer file.
    if (active_ && !settingsKept_) keepSettings();
    if (active_ && file_.ticks() < ReplayFile::kMaxTicks) file_.addTick(InputChannels::sample(file_));
}

void ReplayRecorder::afterLateFrame() {
    if (!active_) return;
    Game_Manager* gm = Game_Manager::instance.get();
    // Frames before the cars are ready are not counted in unpaused_, so pose 0 belongs to the
    // first unpaused frame with an initialised player 1.
    if (!gm || !gm->b_initDone || gm->list_Cars.empty() || !gm->list_Cars[0]) return;
    CarController& player1 = *gm->list_Cars[0];
    if (!pause_)
        if (GameObject* pm = scene_->find("PauseManager")) pause_ = pm->get<PauseManager>();
    if (!pause_ || !pause_->paused()) {
        // Poses stop at the finish: the ghost has nowhere to go after it.
        if (!player1.raceIsFinished && unpaused_ % ReplayFile::kPoseStride == 0 &&
            file_.poses.size() < ReplayFile::kMaxTicks)
            file_.poses.push_back({player1.transform().position(), player1.transform().rotation()});
        // Counted after sampling, so poses fall on 0, 6, 12. If the ghost starts after the first
        // unpaused frame it gets firstTick 1: it stands at pose 0 and shows tick 1 next.
        ++unpaused_;
    }
    // From the next tick on the ghost shows what this recorder samples then.
    if (!ghostChecked_) startGhost(*scene_, player1.gameObject());
}

void ReplayRecorder::startGhost(Scene& scene, GameObject& player1) {
    // Set before any test, so ghostFor is asked at most once a scene, even when there is no ghost
    // to race.
    ghostChecked_ = true;
    if (file_.mode != PrefKeys::ModeTimeTrial || !ghostFor) return;
    const LapCounter* lc = lapCounter(scene);
    if (std::optional<ReplayFile> best = ghostFor(file_.track, lc ? lc->lapNumber : 0); best && !best->poses.empty()) {
        Log::line("Replay: racing the ghost of " + std::to_string(best->finishMs) + " ms on " + file_.track);
        GhostCar::spawn(scene, std::move(best->poses), unpaused_, player1);
    }
}
