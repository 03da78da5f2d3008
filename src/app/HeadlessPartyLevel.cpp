/*
 * Plays one party level to its end and reports who reached the finish. start() opens the headless
 * engine, stores the settings and loads the level's scene; run() steps frames until over() sees an
 * outcome in the scene's FinishManager or the time limit passes, and report() reads the result
 * from that same FinishManager. Autopilots attach from frame(), since the cars' Game_Manager has
 * to finish its set-up first.
 */
#include "app/HeadlessPartyLevel.hpp"
#include <cstdio>
#include <ostream>
#include "ai/CarAI.hpp"
#include "app/Autopilot.hpp"
#include "app/HeadlessEngine.hpp"
#include "content/party/PartyLevels.hpp"
#include "data/PrefKeys.hpp"
#include "party/FinishManager.hpp"
#include "platform/core/DataDir.hpp"
#include "platform/core/JsonWriter.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarController.hpp"

HeadlessPartyLevel::HeadlessPartyLevel(Options options) : options_(std::move(options)) {}

// The autopilots go before the engine and the input they were made from; the backend is cleared
// while input_ is still alive.
HeadlessPartyLevel::~HeadlessPartyLevel() {
    autopilots_.clear();
    engine_.reset();
    Input::setBackend(nullptr);
}

bool HeadlessPartyLevel::start(std::string& error) {
    const PartyLevel* level = PartyLevels::find(options_.level);
    // An unknown level is refused before the store is opened, so nothing is written for it.
    if (!level) {
        error = "unknown party level \"" + options_.level + "\" (see --list-party-levels)";
        return false;
    }
    HeadlessEngine headless;
    if (!HeadlessEngine::open(options_.dataDir, options_.seed, headless, error)) return false;
    input_ = std::move(headless.input);
    engine_ = std::move(headless.engine);

    Prefs::setInt(PrefKeys::HowManyPlayers, options_.players);
    // Unlike the player count, a difficulty already in the store is kept; 1 is a fallback for a
    // store that has none.
    if (!Prefs::hasKey(PrefKeys::DifficultyChoise)) Prefs::setInt(PrefKeys::DifficultyChoise, 1);
    engine_->scenes().add(level->name, level->recipe);
    engine_->scenes().loadNow(engine_->scenes().indexOf(level->name));
    if (PhysicsWorld* world = PhysicsWorld::current()) world->syncIfPending();
    // Looked up once, after loading. In a level without a FinishManager this stays null, and the
    // time limit alone ends the run.
    finish_ = engine_->scene().findFirst<FinishManager>();
    return true;
}

void HeadlessPartyLevel::attachAutopilots() {
    Game_Manager* gm = Game_Manager::instance.get();
    // Not being ready is no error: frame() tries again before each step until the autopilots are
    // attached.
    if (!gm || !gm->b_initDone) return;
    autopilots_ = Autopilot::forHumanCars(*input_, gm->list_Cars);
    autopilotsAttached_ = true;
}

void HeadlessPartyLevel::frame() {
    if (!autopilotsAttached_) attachAutopilots();
    for (auto& a : autopilots_) a->update();
    engine_->frame();
}

bool HeadlessPartyLevel::over() const {
    // At 1/60 s a frame, a limit of 600 s is about 36000 frames.
    if (Time::now() >= options_.maxSeconds) return true;
    const FinishManager* finish = finish_.get();
    return finish && !finish->outcome.empty();
}

HeadlessPartyLevel::Report HeadlessPartyLevel::run() {
    while (!over()) frame();
    return report();
}

HeadlessPartyLevel::Report HeadlessPartyLevel::report() const {
    Report r;
    r.level = options_.level;
    r.players = options_.players;
    r.seed = options_.seed;
    r.simulated_seconds = Time::now();
    // Without a FinishManager the report keeps its defaults: no finish order, an empty panel and 0
    // gold.
    if (const FinishManager* finish = finish_.get()) {
        r.finish_order = finish->finishOrder;
        r.panel = finish->outcome;
        // Ended, it is the gold the volume stored; cut off by the time limit, what player 1 holds.
        const CarController* player = finish->carplayer.get();
        // With no panel and a player holding 7, this gives 7; with neither panel nor player it
        // gives 0.
        r.gold = !r.panel.empty() ? finish->finalgoldint : player ? player->goldint : 0;
    }
    return r;
}

void HeadlessPartyLevel::Report::writeJson(std::ostream& out) const {
    JsonWriter w(out);
    w.beginObject().key("level").value(level).key("players").value(players).key("seed").value(seed);
    w.key("finish_order").beginArray();
    for (int n : finish_order) w.value(n);
    w.endArray().key("panel");
    if (panel.empty())
        w.null();
    else
        w.value(panel);
    w.key("gold").value(gold).key("simulated_seconds").value(simulated_seconds).endObject();
    out << "\n";
}

void HeadlessPartyLevel::Report::writeText(std::ostream& out) const {
    out << level << " | " << players << (players == 1 ? " player" : " players") << " | seed " << seed << "\n";
    out << "Finish order:";
    for (int n : finish_order) out << " " << n;
    out << "\nPanel: " << (panel.empty() ? "none (time limit)" : panel) << "\nGold: " << gold << "\n";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", simulated_seconds);
    out << seconds << " s of level\n";
}
