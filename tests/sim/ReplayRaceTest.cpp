/*
 * Checks that a recorded race, run again from its replay file, gives the same result, and that
 * replays or records that don't fit are turned down. Most tests go through run(), which calls the
 * command line in-process and captures its output; two drive an engine or a HeadlessRace directly,
 * to use uneven frame times or to watch the ghost on each frame. Files pass between the steps
 * through a per-process directory that is removed after each test. Preferences, input backend,
 * random seed and log echo are global, so the code sets them before a race needs them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>
#include "ai/CarAI.hpp"
#include "app/Autopilot.hpp"
#include "app/CommandLine.hpp"
#include "app/HeadlessRace.hpp"
#include "app/ReplayRun.hpp"
#include "content/TrackFingerprint.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "replay/GhostCar.hpp"
#include "replay/ReplayRecorder.hpp"
#include "replay/ReplayStore.hpp"
#include "vehicle/CarController.hpp"

using testing::HasSubstr;

namespace {
struct CliRun {
    int status;
    std::string out, err;
};

CliRun run(std::vector<std::string> args) {
    std::vector<const char*> argv = {"toyracer"};
    // The pointers refer to the strings in args, which is held by value and so outlives the call
    // below.
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Log::setEcho(false);
    const int status = CommandLine::run(static_cast<int>(argv.size()), argv.data(), out, err);
    Log::setEcho(true);
    return {status, out.str(), err.str()};
}

/// The JSON board without its one wall-clock field.
std::string board(const std::string& json) {
    nlohmann::json j = nlohmann::json::parse(json);
    j.erase("wall_seconds");
    // The JSON library keeps object keys sorted by default, so two boards with equal content give
    // equal strings.
    return j.dump();
}

class ReplayRace : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("replayrace-" + std::to_string(getpid()));
    std::string file(const std::string& name) {
        // The directory is made on demand, but the file is not: a name nobody has written gives
        // the path of a missing file.
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
};

void expectSameBoard(const std::vector<RaceStanding>& a, const std::vector<RaceStanding>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].playerNumber, b[i].playerNumber);
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].lapsCompleted, b[i].lapsCompleted);
        // Times are compared exactly, without a tolerance, since a replay has to repeat the same
        // ticks and not just come close.
        EXPECT_EQ(a[i].time, b[i].time) << "car " << a[i].playerNumber;
    }
}

/// Frame times as a busy window gives them: never 1/60 s, sometimes two ticks' worth.
class JitterClock : public Clock {
public:
    double nextFrame() override {
        static constexpr double kPattern[] = {0.007, 0.021, 0.016, 0.034, 0.001, 0.019};
        // The six steps add up to 0.098 s, about 0.0163 s a frame. At a tick of 1/60 s the 0.034 s
        // frame is long enough for two ticks, while the 0.001 s frame may bring none.
        const double dt = kPattern[i_++ % 6];
        elapsed_ += dt;
        return dt;
    }
    double realElapsed() override { return elapsed_; }

private:
    unsigned i_ = 0;
    double elapsed_ = 0;
};
} // namespace

TEST_F(ReplayRace, ARecordedRaceReplaysToTheSameBoard) {
    // One race is a plain time trial; the other has two players, six cars, a seed and its own laps
    // and difficulty, so that those settings have to come back from the file too.
    const std::vector<std::vector<std::string>> races = {
        {"--race", "Pinewood", "--mode", "TimeTrial"},
        {"--race", "Switchback", "--players", "2", "--cars", "6", "--seed", "11", "--laps", "2", "--difficulty", "2"},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race[1]);
        const std::string replay = file(race[1] + ".replay");
        std::vector<std::string> args = {"--headless", "--json", "--record", replay};
        args.insert(args.end(), race.begin(), race.end());
        const CliRun recorded = run(args);
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        // Only the file is named here, so track, mode, seed and the rest must come from the
        // recording.
        const CliRun replayed = run({"--headless", "--json", "--replay", replay});
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(board(replayed.out), board(recorded.out));
        // 64u << 10 is 65536 bytes, the limit for a whole recorded race.
        EXPECT_LT(std::filesystem::file_size(replay), 64u << 10);
    }
}

TEST_F(ReplayRace, AReplayThatCannotBeRunIsRefusedWithItsProblem) {
    const std::string good = file("good.replay");
    ASSERT_EQ(run({"--headless", "--race", "Speedway", "--laps", "1", "--record", good}).status, 0);
    const ReplayFile recorded = ReplayFile::load(good);
    // Changes a copy of the good recording and saves it under a new name. The file is written in
    // the regular way, so the changed field is the only thing that can get it refused.
    auto variant = [&](const std::string& name, auto change) {
        ReplayFile f = recorded;
        change(f);
        f.save(file(name));
        return file(name);
    };
    std::vector<std::uint8_t> bytes = recorded.encode();
    const std::string truncated = file("truncated.replay");
    // Only the first 100 bytes are kept, so the file starts like a real replay and then breaks
    // off.
    std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 100);
    const std::string foreign = file("foreign.replay");
    std::ofstream(foreign, std::ios::binary) << "{\"not\": \"a replay\"}";
    struct Case {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {variant("build.replay", [](ReplayFile& f) { f.build = "0000000000000000"; }), "recorded by another build"},
        {variant("track.replay", [](ReplayFile& f) { f.track = "Nowhere"; }), "its track \"Nowhere\" is not installed"},
        {variant("path.replay", [](ReplayFile& f) { f.track = "/etc/passwd"; }), "its track \"/etc/passwd\" is not installed"},
        {variant("changed.replay", [](ReplayFile& f) { ++f.trackHash; }), "its track \"Speedway\" has changed since the recording"},
        {truncated, "damaged or truncated"},
        {foreign, "not a replay file (wrong magic)"},
        {file("missing.replay"), "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CliRun r = run({"--headless", "--replay", c.path});
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, HasSubstr(c.path + ": " + c.message));
        // A refusal leaves standard output empty, so a caller that reads it never takes an error
        // for a result.
        EXPECT_EQ(r.out, "");
    }
    const CliRun both = run({"--headless", "--replay", good, "--race", "Speedway"});
    EXPECT_EQ(both.status, 2);
    EXPECT_THAT(both.err, HasSubstr("--replay re-runs a recorded race: it takes no --race or --name"));
}

// The window's frames come at any pace; the game ticks at 1/60 s whatever they do, so a
// race recorded there, paused on the way and started with a key still held from before,
// re-runs headless to the same board.
TEST_F(ReplayRace, ARaceRecordedWithUnevenFramesReplaysHeadless) {
    Log::setEcho(false);
    Prefs::openInMemory();
    Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
    Prefs::setInt(PrefKeys::HowManyPlayers, 1);
    Prefs::setInt(PrefKeys::DifficultyChoise, 1);
    // The seed is set before the engine and the scenes exist, so whatever they draw while being
    // built follows from it.
    Random::seed(99);
    ScriptedInput input;
    Input::reset();
    Input::setBackend(&input);
    // These two live outside the block because the engine, with its recorder and scene, is gone at
    // the block's end.
    std::optional<ReplayFile> recorded;
    std::vector<RaceStanding> standings;
    {
        Engine engine(std::make_unique<JitterClock>());
        engine.setFixedTick(1.0 / 60.0);
        engine.system<InputSystem>();
        ReplayRecorder& recorder = engine.system<ReplayRecorder>();
        // The recorder gets the track's fingerprint through this callback, so the file carries a
        // hash that can be compared with the installed track.
        recorder.trackHash = [](const std::string& scene) { return TrackFingerprint::ofInstalled(scene); };
        const TrackData track = TrackFingerprint::installed("Pinewood")->track;
        engine.scenes().add("Menu", [](Scene& s) { s.create("Title"); });
        engine.scenes().add("Pinewood", TrackRecipe::recipe(track, {1, 4}));
        engine.scenes().loadNow(0);
        engine.runFrames(25); // the game has run a while before the race
        input.press(KeyCode::P); // and P, pressed on the way in, is still held when it starts
        engine.runFrames(2);
        engine.scenes().load("Pinewood");
        std::unique_ptr<Autopilot> pilot;
        LapCounter* laps = nullptr;
        // An upper bound in case the race never ends: 12000 frames are 2000 rounds of the clock's
        // pattern, or 196 s of frame time.
        for (int frame = 0; frame < 60 * 200; ++frame) {
            // The race scene comes up during the loop, so the autopilot waits until the manager
            // exists and its setup is done; before that, list_Cars[0] can't be relied on.
            if (!pilot && Game_Manager::instance && Game_Manager::instance->b_initDone) {
                pilot = std::make_unique<Autopilot>(input, *Game_Manager::instance->list_Cars[0]);
                laps = engine.scene().find("StartLine_lapCounter")->get<LapCounter>();
            }
            if (frame == 20) input.release(KeyCode::P);
            if (frame == 700 || frame == 760) input.tap(KeyCode::P); // a pause of about a second
            // The pilot acts before the frame, so its key presses are there when the frame reads
            // the input.
            if (pilot) pilot->update();
            engine.frame();
            // The size is checked first because all_of is true for an empty list, which would end
            // the loop before a car had finished.
            if (laps && laps->raceFinished.size() == 4 &&
                std::all_of(laps->raceFinished.begin(), laps->raceFinished.end(), [](bool done) { return done; }))
                break;
        }
        ASSERT_TRUE(laps);
        // laps points into the engine's scene, so the standings are copied out while the engine
        // still lives.
        standings = laps->standings();
        recorded = recorder.finish();
    }
    Input::setBackend(nullptr);
    Log::setEcho(true);
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(std::any_of(recorded->runs.begin(), recorded->runs.end(), [&](const ReplayFile::Run& r) {
        // A key's bit is its place in keyChannels: if "P" stood at index 3, the mask would be 1u
        // << 3, or 8. One run with that bit set is enough.
        return r.controls.keys & (1u << (std::find(recorded->keyChannels.begin(), recorded->keyChannels.end(), "P") -
                                         recorded->keyChannels.begin()));
    })) << "the pause key is part of the recording";
    const std::string path = file("window.replay");
    ASSERT_TRUE(recorded->save(path));
    // The replay runs on its own, without the jittering clock or the scripted input used above.
    const RaceReport replayed = ReplayRun::open(path).run();
    expectSameBoard(replayed.cars, standings);
}

// A replay raced against its own ghost: the ghost sits exactly where the car is at every
// recorded pose, goes through nothing, and leaves the board as it was.
TEST_F(ReplayRace, TheGhostDrivesTheRecordedPath) {
    const std::string path = file("trial.replay");
    const CliRun recordedRun = run({"--headless", "--json", "--race", "Crossover", "--mode", "TimeTrial", "--laps", "1", "--record", path});
    ASSERT_EQ(recordedRun.status, 0) << recordedRun.err;
    const ReplayRun replay = ReplayRun::open(path);
    ASSERT_GT(replay.file.poses.size(), 100u);

    Log::setEcho(false);
    HeadlessRace race(replay.options(), replay.track);
    // The race is driven by the replay and recorded at the same time; both are set up before
    // start().
    race.replay(replay.file);
    race.record(replay.file.trackHash); // the recorder is what puts a ghost on the track
    std::string error;
    ASSERT_TRUE(race.start(error));
    // Set after start(), when the recorder can be found in the engine, and before the first frame.
    // It hands out this replay whatever track or lap count is asked for.
    race.engine().findSystem<ReplayRecorder>()->ghostFor = [&](const std::string&, int) { return replay.file; };
    int compared = 0;
    GhostCar* ghost = nullptr;
    while (!race.over()) {
        race.frame();
        // The ghost isn't there from the start, so it is looked up after each frame until it
        // appears, and then kept.
        if (!ghost)
            if (GameObject* g = race.engine().scene().find("Ghost")) ghost = g->get<GhostCar>();
        // The ghost's tick is already one past the pose it shows: at tick 1 it stands at the pose
        // of tick 0. Between multiples of the stride there is no recorded pose to compare, so
        // those frames are skipped.
        if (!ghost || !ghost->gameObject().activeSelf() || (ghost->tick - 1) % ReplayFile::kPoseStride != 0) continue;
        const Transform& car = Game_Manager::instance->list_Cars[0]->transform();
        ASSERT_EQ(ghost->transform().position(), car.position()) << "pose " << ghost->tick - 1;
        ++compared;
    }
    Log::setEcho(true);
    // Without this count the test would pass even if the ghost had never shown up. One pose may go
    // uncompared: 101 poses need at least 100 matches.
    EXPECT_GE(compared, static_cast<int>(replay.file.poses.size()) - 1);
    ASSERT_TRUE(ghost);
    // No collider on the ghost means that it can't push a car and so change the race.
    EXPECT_EQ(ghost->gameObject().getInChildren<Collider>(true), nullptr);
    std::ostringstream json;
    race.report().writeJson(json);
    EXPECT_EQ(board(json.str()), board(recordedRun.out));
}

TEST_F(ReplayRace, VerifyRecordsFindsARecordItsReplayDoesNotReach) {
    const std::string recorded = file("trial.replay");
    ASSERT_EQ(run({"--headless", "--race", "Pinewood", "--mode", "TimeTrial", "--laps", "1", "--record", recorded}).status, 0);
    ReplayFile genuine = ReplayFile::load(recorded);
    // Keeps the claimed time below positive: a real time of 62000 ms, for example, is claimed as
    // 57000 ms.
    ASSERT_GT(genuine.finishMs, 5000);
    const int real = genuine.finishMs, claimed = real - 5000;
    const std::filesystem::path data = dir / "data";
    const ReplayStore store(data);
    ASSERT_TRUE(store.save(genuine));
    ReplayFile tampered = genuine;
    tampered.finishMs = claimed; // the same driving, said to be five seconds faster
    // Same track, different finish time: the store keeps both replays, and the check below finds
    // one for each of the two records.
    ASSERT_TRUE(store.save(tampered));
    std::filesystem::create_directories(data);
    Prefs::open(data / "prefs.sqlite");
    const auto record = [](const std::string& name, int ms) {
        // An entry holds the time twice with an empty field between: FAKE with 57000 ms becomes
        // "FAKE,57000,,57000,". Each ends in a comma, so entries can simply be joined.
        return name + "," + std::to_string(ms) + ",," + std::to_string(ms) + ",";
    };
    Prefs::setString(PrefKeys::trackLead("Pinewood"), record("REAL", real) + record("FAKE", claimed) + record("OLD", 99999));
    // Closed so that the command opens the finished database itself, through --data-dir.
    Prefs::close();

    const CliRun r = run({"--headless", "--verify-records", "--data-dir", data.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, HasSubstr("verified  Pinewood REAL"));
    EXPECT_THAT(r.out, HasSubstr("MISMATCH  Pinewood FAKE"));
    EXPECT_THAT(r.out, HasSubstr("re-runs to"));
    // OLD has no replay, so it is counted apart: the total of 2 covers only REAL and FAKE, and the
    // single failure is what makes the status 1.
    EXPECT_THAT(r.out, HasSubstr("1 of 2 records verified, 1 failed, 1 without a replay"));
    EXPECT_THAT(r.err, HasSubstr("verify-records: 2/2 Pinewood"));
    EXPECT_TRUE(store.isVerified("Pinewood", real));
    EXPECT_FALSE(store.isVerified("Pinewood", claimed));

    // A mark holds only for the replay it was made for.
    ReplayFile edited = genuine;
    // One tick more in the first run changes the content, but track and finish time stay the same,
    // so this save takes the place of the genuine replay.
    edited.runs.front().ticks += 1;
    ASSERT_TRUE(store.save(edited));
    EXPECT_FALSE(store.isVerified("Pinewood", real));
}

TEST_F(ReplayRace, ARecordSavedHeadlessKeepsAReplayThatVerifies) {
    const std::string data = (dir / "data").string();
    const CliRun saved = run({"--headless", "--race", "Speedway", "--mode", "TimeTrial", "--laps", "1", "--name", "ACE",
                              "--data-dir", data});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const CliRun arcade = run({"--headless", "--race", "Speedway", "--laps", "1", "--data-dir", data});
    ASSERT_EQ(arcade.status, 0) << arcade.err; // no name, no record: nothing more is kept
    // The data directory now has two races behind it, yet the check must find exactly one record,
    // the named time trial.
    const CliRun checked = run({"--headless", "--verify-records", "--data-dir", data});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_THAT(checked.out, HasSubstr("verified  Speedway ACE"));
    EXPECT_THAT(checked.out, HasSubstr("1 of 1 records verified, 0 failed"));
}
