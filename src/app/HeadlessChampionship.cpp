/*
 * Drives one championship from its first track to its last. start() opens the engine, registers a
 * start scene and one scene per track, and selects the championship; run() then steps each race
 * until its results board is ready, presses the board's buttons and copies its rows into the
 * report. The championshipM singleton links these steps: it holds the scores and the current
 * track, so start() must have returned true before run() dereferences it. Autopilots belong to a
 * single race and are dropped before the next one.
 */
#include "app/HeadlessChampionship.hpp"
#include <algorithm>
#include <map>
#include "app/Autopilot.hpp"
#include "app/HeadlessEngine.hpp"
#include "app/HeadlessRace.hpp"
#include "content/ChampionshipSetup.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/objStamp.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/TimeResult.hpp"
#include "race/championshipM.hpp"

namespace {
// Registered before the tracks, so it is the scene at index 0 that start() loads.
constexpr const char* kStartScene = "ChampionshipStart";
/// Frames a race may take beyond --max-seconds (set-up, countdown, the delay before the
/// board, the stamp) before the run gives up on it.
constexpr double kBoardAllowance = 60;

// Reads child k of a board row, counted from 0; a row with too few children, or a child with no
// Text, gives an empty string.
std::string cellText(const GameObject& row, int k) {
    if (k >= row.transform.childCount()) return {};
    const Text* t = row.transform.child(k)->gameObject().get<Text>();
    return t ? t->text : std::string();
}
} // namespace

HeadlessChampionship::HeadlessChampionship(HeadlessOptions options, std::vector<TrackData> tracks,
                                           std::shared_ptr<const championshipInventory> championships)
    : options_(std::move(options)), tracks_(std::move(tracks)), championships_(std::move(championships)) {}

// Order matters: the autopilots were made from the scripted input and the scene's cars, so they go
// before the engine. The backend pointer is cleared while input_ still exists, since members are
// destroyed after this body.
HeadlessChampionship::~HeadlessChampionship() {
    autopilots_.clear();
    engine_.reset();
    championshipM::instance.reset();
    Input::setBackend(nullptr);
}

// Needs options_.championship to hold a value, since it is dereferenced at once.
bool HeadlessChampionship::start(std::string& error) {
    const int n = *options_.championship;
    const int count = static_cast<int>(championships_->listOfChampionship.size());
    // With 3 championships, 0 to 2 pass and 3 is refused, all before the store is opened.
    if (n < 0 || n >= count) {
        error = "--championship must be 0 … " + std::to_string(count - 1) + " (got " + std::to_string(n) + ")";
        return false;
    }
    HeadlessEngine headless;
    if (!HeadlessEngine::open(options_.dataDir, options_.seed, headless, error)) return false;
    input_ = std::move(headless.input);
    engine_ = std::move(headless.engine);
    HeadlessRace::writeSettings(options_);

    TrackRecipe::Options recipe;
    recipe.laps = options_.laps.value_or(0); // 0: the track's own
    recipe.cars = options_.cars;
    // The lambda keeps `this`, so the engine and its scenes must not outlive this object; the
    // destructor resets the engine first.
    engine_->scenes().add(kStartScene, [this](Scene& s) { ChampionshipSetup::addManager(s, championships_); });
    for (const TrackData& t : tracks_)
        engine_->scenes().add(t.name, ChampionshipSetup::withManager(TrackRecipe::recipe(t, recipe), championships_));
    engine_->scenes().loadNow(0);
    engine_->frame(); // the manager starts: the stored state is read
    championshipM* m = championshipM::instance.get();
    // The lock can be tested no earlier than this, because the manager reads the stored state in
    // the frame just run.
    if (!m->listChampionshipState[static_cast<std::size_t>(n)]) {
        error = "championship " + std::to_string(n) + " (" + championships_->listOfChampionship[n].championshipName +
                ") is locked: win the one before it first";
        return false;
    }
    // As the selection screen does after the menu start: this championship, from its first track.
    m->currentSelectedChampionship = n;
    m->VKZ_Init_Championship();
    return true;
}

// Attaching is retried on each frame until the race's Game_Manager reports b_initDone. The
// autopilots then update before the engine steps, so that their input is in place for that same
// frame.
void HeadlessChampionship::frame() {
    if (!autopilotsAttached_)
        if (Game_Manager* gm = Game_Manager::instance.get(); gm && gm->b_initDone) {
            autopilots_ = Autopilot::forHumanCars(*input_, gm->list_Cars);
            autopilotsAttached_ = true;
        }
    for (auto& a : autopilots_) a->update();
    engine_->frame();
}

TimeResult* HeadlessChampionship::raceToTheBoard(const Ref<TimeResult>& previous) {
    // With a limit of 600 s, a race begun at engine time 100 is given up at 760.
    const double giveUp = Time::now() + options_.maxSeconds + kBoardAllowance;
    bool stopped = false;
    // The last race's cars take no autopilot: its scene stays until the next track is in,
    // which the press-any-key page loads at a key.
    while (previous && Time::now() < giveUp) {
        // Calls the engine directly because frame() could attach autopilots to the outgoing race's
        // cars. The loop ends once `previous` turns null, the old board having gone with its
        // scene; on the first track it is null from the start.
        input_->tap(KeyCode::Space);
        engine_->frame();
    }
    while (Time::now() < giveUp) {
        frame();
        Game_Manager* gm = Game_Manager::instance.get();
        const LapCounter* lc = gm ? gm->lapcounter.get() : nullptr;
        // Measured on the lap counter's Timer, the race clock, while giveUp is measured on engine
        // time.
        const bool timeUp = lc && lc->Timer >= options_.maxSeconds;
        // Past the time limit the race ends for the players where they are, as when they finish.
        if (!stopped && timeUp) {
            // timeUp can hold for many frames, so `stopped` keeps this to one call per race.
            gm->RaceIsFinished();
            stopped = true;
        }
        GameObject* obj = engine_->scene().find("Result_Championship");
        TimeResult* board = obj ? obj->get<TimeResult>() : nullptr;
        if (!board || board == previous.get() || !board->started()) continue;
        // A board without a stamp has no animation to wait for and passes at once.
        if (board->objStamp_01 && !board->objStamp_01->b_AnimationEnded) continue;
        // A patient player: the standings are asked for once every car has its row, or at the limit.
        if (board->listScore.size() == board->TimeIsCalulated.size() || timeUp) return board;
    }
    return nullptr;
}

// Expects the board's standings page to be showing, so run() presses btn_NextPage first.
ChampionshipReport::Race HeadlessChampionship::record(const TimeResult& board) const {
    const championshipM& m = *championshipM::instance;
    const _Championship& c = *m.current();
    // The board shows the race being scored; the manager has already moved on to the next.
    const std::size_t t = static_cast<std::size_t>(m.currentTrackInTheList - 1);
    ChampionshipReport::Race race;
    race.track = c.scenesName[t];
    race.difficulty = c.AI_Difficulty[t];
    const LapCounter* lc = board.lapCounter.get();
    // The rows now show the standings; their names serve the race board too.
    std::map<int, std::string> names;
    const auto order = championshipM::standings(m.listScore, static_cast<int>(board.listCarPosition.size()));
    for (std::size_t k = 0; k < order.size() && k < board.listScore.size(); ++k) {
        const GameObject* row = board.listScore[k].get();
        // Names are filed by car number because the two lists are ordered differently: if car 2
        // leads the standings, names[2] comes from row 0 and is found again wherever car 2
        // finished this race.
        names[order[k].car] = row ? cellText(*row, 1) : std::string();
        race.standings.push_back({order[k].car, names[order[k].car], std::nullopt, order[k].total});
    }
    for (std::size_t k = 0; k < board.listCarPosition.size(); ++k) {
        const int car = board.listCarPosition[k];
        // A missing lap counter or a car number beyond carTime gives 0, and the report then
        // carries no time for that car.
        const float time = lc && car < static_cast<int>(lc->carTime.size()) ? lc->carTime[static_cast<std::size_t>(car)] : 0;
        race.board.push_back({car, names[car], time > 0 ? std::optional<float>(time) : std::nullopt, board.listPoints[k]});
    }
    return race;
}

ChampionshipReport HeadlessChampionship::run() {
    ChampionshipReport report;
    championshipM& m = *championshipM::instance;
    const _Championship& c = *m.current();
    report.championship = m.currentSelectedChampionship;
    report.name = c.championshipName;
    report.players = options_.players;
    report.seed = options_.seed;
    // Copies of the locks from before the first race; comparing with them at the end leaves just
    // what this run unlocked.
    const std::vector<bool> before = m.listChampionshipState;
    std::map<std::string, std::string> locks;
    for (const TrackData& t : tracks_) locks[t.name] = Prefs::getString(PrefKeys::trackLock(t.name));

    Ref<TimeResult> previous;
    for (std::size_t t = 0; t < c.scenesName.size(); ++t) {
        TimeResult* board = raceToTheBoard(previous);
        // A race that never reaches its board ends the loop, but the report keeps the earlier
        // races and still gets its unlocks and state.
        if (!board) break;
        previous = board;
        board->btn_NextPage->press();
        report.races.push_back(record(*board));
        // Dropped before the next track is asked for, as they refer to this race's cars; clearing
        // the flag lets frame() attach new ones.
        autopilots_.clear();
        autopilotsAttached_ = false;
        // With 3 tracks this is pressed after t = 0 and t = 1, but not after the last.
        if (t + 1 < c.scenesName.size()) board->btn_NextTrack->press();
    }
    for (std::size_t i = 0; i < m.listChampionshipState.size(); ++i)
        if (m.listChampionshipState[i] && !(i < before.size() && before[i])) report.unlockedChampionships.push_back(static_cast<int>(i));
    for (const TrackData& t : tracks_)
        if (Prefs::getString(PrefKeys::trackLock(t.name)) == "Unlocked" && locks[t.name] != "Unlocked")
            report.unlockedTracks.push_back(t.name);
    report.state = Prefs::getString(PrefKeys::chamionnshipState);
    return report;
}
