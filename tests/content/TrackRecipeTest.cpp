/*
 * Builds a race scene from track data through the track recipe and checks it from the outside, by
 * object name, tag and component. Each test sets the preferences it needs, calls load(), and then
 * looks objects up in the loaded scene. Loads without a mode check the objects and their wiring
 * before there are cars, while loads in arcade mode run some frames so that the race manager can
 * fill the grid. The preferences, the engine's scene list and the fixture's track are shared
 * between load() and the checks, so preferences and track have to be set before the load.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "ai/CarPathFollow.hpp"
#include "ai/WaypointCircuit.hpp"
#include "camera/Cam_Follow.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackGeometry.hpp"
#include "content/TrackRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Countdown.hpp"
#include "race/DifficultyManager.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PauseManager.hpp"
#include "race/RacePage.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/KMH.hpp"
#include "vehicle/SurfaceManager.hpp"

class TrackRecipeTest : public EngineFixture {
protected:
    // Preferences live in memory, so a test starts with no stored choices and leaves none behind.
    // The resolved track is dereferenced unchecked, so Pinewood has to be among the installed
    // tracks.
    TrackRecipeTest() : track(*TrackFile::resolve("Pinewood")) { Prefs::openInMemory(); }

    /// Builds the track scene; `mode` empty leaves the race manager without cars.
    void load(const std::string& mode = "", int players = 1, int cars = 4) {
        // With an empty mode the key is not written at all; the player count below is written in
        // either case.
        if (!mode.empty()) Prefs::setString(PrefKeys::Which_GameMode, mode);
        Prefs::setInt(PrefKeys::HowManyPlayers, players);
        TrackRecipe::Options options;
        options.cars = cars;
        // The scene is registered under the track's own name and its index looked up by the same
        // name, so a test can load several tracks one after another without knowing their indices.
        engine.scenes().add(track.name, TrackRecipe::recipe(track, options));
        engine.scenes().loadNow(engine.scenes().indexOf(track.name));
    }
    GameObject* find(const std::string& name) { return scene().find(name); }
    template <class T>
    T* on(const std::string& name) {
        // A missing object and a missing component both give null, so one EXPECT_TRUE on the
        // result covers both.
        GameObject* o = find(name);
        return o ? o->get<T>() : nullptr;
    }
    // Dereferences without a check, so it is valid only after load() has built a scene that has
    // the path.
    WaypointCircuit& route() { return *on<WaypointCircuit>("Track_Path"); }

    // The track that load() builds. It is the fixture's own value, and a test may assign another
    // one before it loads.
    TrackData track;
};

TEST_F(TrackRecipeTest, BuildsEveryObjectTheRacePartsLookUp) {
    load();
    EXPECT_TRUE(on<Game_Manager>("Game_Manager"));
    EXPECT_TRUE(on<Countdown>("Game_Manager"));
    ASSERT_TRUE(on<DifficultyManager>("Game_Manager"));
    EXPECT_EQ(on<DifficultyManager>("Game_Manager")->difficulties.size(), 3u);
    EXPECT_TRUE(on<LapCounter>("StartLine_lapCounter"));
    ASSERT_TRUE(on<WaypointCircuit>("Track_Path"));
    EXPECT_EQ(route().waypointCount(), static_cast<int>(track.waypoints.size()));
    EXPECT_TRUE(on<PauseManager>("PauseManager"));
    EXPECT_TRUE(on<EventSystem>("EventSystem"));
    EXPECT_TRUE(on<SurfaceManager>("Surface_Manager"));
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(find("Start_Position_0" + std::to_string(n)));
        GameObject* target = find("P" + std::to_string(n) + "_Target");
        ASSERT_TRUE(target);
        // Searched from the target's transform, so the second part has to hang below its own
        // target, not merely exist in the scene; the zero local position then puts both at the
        // same point.
        Transform* part2 = target->transform.find("P" + std::to_string(n) + "_Target_Part2");
        ASSERT_TRUE(part2);
        EXPECT_EQ(part2->localPosition, Vec3{0});
    }
    for (const char* cam : {"cam_P1", "cam_P2"}) {
        SCOPED_TRACE(cam);
        GameObject* obj = nullptr;
        for (GameObject* c : scene().findAllWithTag("CarCamera"))
            if (c->name == cam) obj = c;
        // The fallback goes through the scene's objects whatever their tag, so a camera with a
        // wrong tag is still found and fails on the tag check below instead of looking as if it
        // were missing.
        if (!obj)
            for (auto& o : scene().objects())
                if (o->name == cam) obj = o.get();
        ASSERT_TRUE(obj);
        EXPECT_EQ(obj->tag, "CarCamera");
        EXPECT_TRUE(obj->get<Cam_Follow>());
        EXPECT_TRUE(obj->get<Camera>());
    }
    Menu_Manager* menu = on<Menu_Manager>("Canvas_MainMenu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->List_GroupCanvas.size(), 13u);
}

TEST_F(TrackRecipeTest, WallsAndRoadPiecesCarryTheirTags) {
    load();
    // Both walls run the whole loop, in pieces of a few waypoints each.
    std::vector<GameObject*> walls = scene().findAllWithTag("Wall");
    // Two would be enough for one mesh per side, so more than two shows that the walls are cut
    // into pieces.
    ASSERT_GT(walls.size(), 2u);
    // Summed over the pieces, so the check does not depend on where the walls are cut. For 10
    // waypoints the total is 2 * 12 * 10 = 240 times the samples per segment; a sample dropped or
    // doubled at a cut would change it.
    std::size_t wallVertices = 0;
    for (GameObject* w : walls) {
        EXPECT_FALSE(w->get<MeshCollider>()->vertices.empty());
        wallVertices += w->get<MeshCollider>()->vertices.size();
    }
    // Three faces of four vertices per side and centre-line sample.
    EXPECT_EQ(wallVertices, 2 * 12 * track.waypoints.size() * TrackGeometry::kSamplesPerSegment);
    for (const TrackData::Surface& s : track.surfaces) {
        SCOPED_TRACE(s.grip._Tag);
        std::vector<GameObject*> pieces = scene().findAllWithTag(s.grip._Tag);
        // Stops the test here when no piece has the tag, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(pieces.empty());
        EXPECT_TRUE(pieces.front()->get<MeshCollider>());
    }
}

TEST_F(TrackRecipeTest, GridLiesBehindTheLineAndTheLineJustPastTheWrap) {
    load();
    WaypointCircuit& r = route();
    const Transform& line = find("StartLine_lapCounter")->transform;
    // The line has to lie at the route position of its stored distance, not just near the road.
    EXPECT_LT(glm::length(line.position() - r.GetRoutePosition(track.startLineDistance)), 1e-3f);
    auto* trigger = find("StartLine_lapCounter")->get<BoxCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->isTrigger);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const Transform& slot = find("Start_Position_0" + std::to_string(n))->transform;
        // In the line's own space z grows along its forward direction, so a negative z is the side
        // the cars start from.
        EXPECT_LT(line.inverseTransformPoint(slot.position()).z, 0) << "behind the line";
        // Both vectors are unit length, so 0.95 allows an angle of about 18 degrees between slot
        // and line.
        EXPECT_GT(glm::dot(slot.forward(), line.forward()), 0.95f) << "facing along the route";
    }
}

// Moves a probe by hand along the route and compares the lap counter with crossings worked out
// from geometry alone. With the line at distance s, shortly after the start of a loop of length L,
// a probe starting before it passes at s, L + s and 2L + s; the walk ends at 2.5L, hence three
// crossings.
TEST_F(TrackRecipeTest, EveryCarsLapIsCountedBeforeItReachesTheLine) {
    load();
    WaypointCircuit& r = route();
    const Transform& line = find("StartLine_lapCounter")->transform;
    const BoxCollider& box = *find("StartLine_lapCounter")->get<BoxCollider>();
    // A car's colliders reach the trigger a little before its centre does.
    const float reach = box.size.z * 0.5f + 0.35f;
    // The distances are cumulative, so the last one serves as the length of a full loop.
    const float length = r.distances.back();
    struct Case {
        float speed, offset;
    };
    // Slow and fast passes, in the middle of the road and to both sides of it. A speed of 3 moves
    // the probe 3 / 60 = 0.05 per frame, one of 4.5 moves it 0.075.
    for (const Case& k : {Case{1.5f, 0}, Case{3, -1.0f}, Case{3, 1.0f}, Case{4.5f, 0.6f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << k.speed << " offset " << k.offset);
        GameObject& car = scene().create("Probe");
        // The controller is there but disabled, so that the path is the one place() sets and not
        // one the car drives.
        car.add<CarController>()->enabled = false;
        auto* follow = car.add<CarPathFollow>();
        float d = track.startGrid[0].distance;
        auto place = [&] {
            // d is not wrapped here and grows past the loop's length, so the route lookup has to
            // accept distances of more than one lap.
            const WaypointCircuit::RoutePoint at = r.GetRoutePoint(d);
            // Up crossed with the direction of travel points sideways across the road; normalised,
            // it makes the offset a plain distance from the centre line.
            car.transform.setPosition(at.position + Math::normalized(Math::cross(Math::Up, at.direction)) * k.offset);
        };
        // Placed before its first frame, so that no frame runs with the car at the position it was
        // created with.
        place();
        frames(1);
        bool inside = false;
        int crossings = 0;
        while (d < length * 2.5f) {
            d += k.speed / 60.0f;
            place();
            frames(1);
            const Vec3 local = line.inverseTransformPoint(car.transform.position());
            // Repeats the trigger's extent in the line's own space, with the depth widened to the
            // car's reach. The sideways test keeps the count to positions within the box's width.
            const bool now = std::fabs(local.z) <= reach && std::fabs(local.x) <= box.size.x * 0.5f;
            // Counts only the step from outside to inside; the frames the probe then spends within
            // reach are the same crossing. The lap counter has to agree in that very frame, not
            // some frames later.
            if (now && !inside) {
                ++crossings;
                EXPECT_EQ(follow->iLapCounter, crossings) << "crossing " << crossings;
            }
            inside = now;
        }
        EXPECT_EQ(crossings, 3);
        // The probe goes before the next case creates its own, and the extra frame lets the scene
        // run once without it.
        scene().destroy(&car);
        frames(1);
    }
}

TEST_F(TrackRecipeTest, HudAndCountdownAreWiredToTheRaceParts) {
    // Loaded without a mode, so these links have to come from the recipe itself and not from a
    // race that has started.
    load();
    LapCounter& lc = *on<LapCounter>("StartLine_lapCounter");
    EXPECT_EQ(lc.lapNumber, track.laps);
    for (Text* t : {lc.Txt_P1.get(), lc.Txt_P2.get(), lc.Txt_Timer.get(), lc.Txt_P1_Lap.get(), lc.Txt_P2_Lap.get()})
        EXPECT_TRUE(t);
    Countdown& cd = *on<Countdown>("Game_Manager");
    EXPECT_TRUE(cd.txt_Countdown);
    EXPECT_EQ(cd.list_Txt.size(), 4u);
    ASSERT_EQ(cd.list_Audio.size(), 4u);
    for (const auto& clip : cd.list_Audio) EXPECT_TRUE(clip);
    KMH& kmh = *on<KMH>("Canvas_MainMenu");
    EXPECT_TRUE(kmh.txtP1);
    EXPECT_TRUE(kmh.txtP2);
    Game_Manager& gm = *on<Game_Manager>("Game_Manager");
    // Joined into one check, so a failure tells that a link of this group is missing but not which
    // one.
    EXPECT_TRUE(gm.cam_P1 && gm.cam_P2 && gm.canvas_MainMenu && gm.eventSystem);
    EXPECT_TRUE(gm.obj_LineSplitScreen_Part_01 && gm.obj_LineSplitScreen_Part_02);
    EXPECT_TRUE(gm.Player1Position && gm.Player1PositionPart2 && gm.Player2Position && gm.Player2PositionPart2);
    EXPECT_TRUE(gm.Player1LapCounter && gm.Player2LapCounter);
    EXPECT_TRUE(gm.buttonRestartGame_FirstSelectedGameObject && gm.buttonValidateLetter_FirstSelectedGameObject &&
                gm.buttonNextPage_FirstSelectedGameObjectChampionship);
}

TEST_F(TrackRecipeTest, TwoPlayersGetASplitScreen) {
    load(PrefKeys::ModeArcade, 2);
    // The race manager sets up over the first frames; the cars and cameras below are read only
    // once b_initDone confirms it.
    frames(2);
    Game_Manager& gm = *on<Game_Manager>("Game_Manager");
    ASSERT_TRUE(gm.b_initDone);
    EXPECT_TRUE(gm.cam_P2->gameObject().activeSelf());
    // Both views keep the full width of 1 and are shifted instead. This one spans 0.5 to 1.5, so
    // the screen shows it in its right half; the other spans -0.5 to 0.5.
    EXPECT_EQ(gm.cam_P1->gameObject().get<Camera>()->rect, (Vec4{0.5f, 0, 1, 1}));
    EXPECT_EQ(gm.cam_P2->gameObject().get<Camera>()->rect, (Vec4{-0.5f, 0, 1, 1})) << "the left half";
    EXPECT_TRUE(gm.obj_LineSplitScreen_Part_01->activeSelf());
    // Player one's camera follows car 0 and player two's follows car 1, so the order of list_Cars
    // decides who sees which car.
    EXPECT_EQ(gm.cam_P1->target.get(), gm.list_Cars[0]->camTarget.get());
    EXPECT_EQ(gm.cam_P2->target.get(), gm.list_Cars[1]->camTarget.get());
    EXPECT_EQ(gm.canvas_MainMenu->CurrentPage, RacePage::Race);
}

TEST_F(TrackRecipeTest, OnePlayerRaceFillsTheGridWithBots) {
    load(PrefKeys::ModeArcade, 1);
    frames(2);
    Game_Manager& gm = *on<Game_Manager>("Game_Manager");
    ASSERT_EQ(gm.list_Cars.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        ASSERT_TRUE(gm.list_Cars[j]);
        // Cars count from 0 and start positions from 1, so car 0 belongs on Start_Position_01.
        const Vec3 slot = find("Start_Position_0" + std::to_string(j + 1))->transform.position();
        // The tolerance leaves room for what a car may move in the two frames since it was placed.
        EXPECT_LT(glm::length(gm.list_Cars[j]->transform().position() - slot), 0.3f);
    }
    EXPECT_FALSE(gm.cam_P2->gameObject().activeSelf());
    EXPECT_FALSE(gm.obj_LineSplitScreen_Part_01->activeSelf());
    EXPECT_FALSE(gm.Player2LapCounter->activeSelf());
}

TEST_F(TrackRecipeTest, ABiggerFieldGetsAStartPositionATargetAndACarPerSlot) {
    constexpr int kCars = 16;
    // A stored choice for a slot past the inventory's items is not used: such slots take
    // the first car of item 0.
    Prefs::setInt(PrefKeys::carLastSelection(9), 2);
    load(PrefKeys::ModeArcade, 1, kCars);
    frames(2);
    Game_Manager& gm = *on<Game_Manager>("Game_Manager");
    EXPECT_EQ(gm.howManyCarsInRace, kCars);
    ASSERT_EQ(gm.list_Cars.size(), static_cast<std::size_t>(kCars));
    LapCounter& lc = *on<LapCounter>("StartLine_lapCounter");
    EXPECT_EQ(lc.carController.size(), static_cast<std::size_t>(kCars));
    const Transform& line = find("StartLine_lapCounter")->transform;
    std::vector<Vec3> seen;
    for (int j = 0; j < kCars; ++j) {
        SCOPED_TRACE(j);
        ASSERT_TRUE(gm.list_Cars[j]);
        EXPECT_EQ(gm.list_Cars[j]->playerNumber, j + 1);
        EXPECT_TRUE(find("P" + std::to_string(j + 1) + "_Target"));
        // The 0 is a fixed prefix and no padding: the tenth slot is Start_Position_010, and the
        // seventeenth, which must not exist below, would be Start_Position_017.
        const GameObject* start = find("Start_Position_0" + std::to_string(j + 1));
        ASSERT_TRUE(start);
        const Vec3 at = start->transform.position();
        EXPECT_LT(glm::length(gm.list_Cars[j]->transform().position() - at), 0.3f);
        EXPECT_LT(line.inverseTransformPoint(at).z, 0) << "behind the line";
        // Compared with each earlier slot, which covers all 120 pairs of the 16 slots by the end
        // of the loop.
        for (const Vec3& other : seen) EXPECT_GT(glm::length(at - other), 0.55f) << "room for a car";
        seen.push_back(at);
        // From the fifth slot on the car is the same as in the first, also for the slot with the
        // stored choice of 2.
        if (j >= 4) { EXPECT_EQ(gm.list_Cars[j]->gameObject().name, gm.list_Cars[0]->gameObject().name); }
    }
    EXPECT_FALSE(find("P17_Target"));
    EXPECT_FALSE(find("Start_Position_017"));
}

TEST_F(TrackRecipeTest, PauseKeyPausesAndResumesTheRace) {
    load(PrefKeys::ModeArcade, 1);
    runSeconds(5);
    Game_Manager& gm = *on<Game_Manager>("Game_Manager");
    ASSERT_EQ(gm.canvas_MainMenu->CurrentPage, RacePage::Race);
    input.tap(KeyCode::P);
    frames(2);
    EXPECT_EQ(gm.canvas_MainMenu->CurrentPage, RacePage::Pause);
    // Manager, car and camera each keep a pause flag of their own, so the key has to reach all
    // three.
    EXPECT_TRUE(gm.b_Pause);
    EXPECT_TRUE(gm.list_Cars[0]->b_Pause);
    EXPECT_TRUE(gm.cam_P1->b_Pause);
    // Read once the pause is in force. The later comparison is exact, since a paused timer adds
    // nothing and no rounding can creep in.
    const float time = on<LapCounter>("StartLine_lapCounter")->Timer;
    runSeconds(1);
    EXPECT_EQ(on<LapCounter>("StartLine_lapCounter")->Timer, time) << "race time stands still";
    input.tap(KeyCode::P);
    frames(2);
    EXPECT_EQ(gm.canvas_MainMenu->CurrentPage, RacePage::Race);
    EXPECT_FALSE(gm.b_Pause);
    EXPECT_FALSE(gm.list_Cars[0]->b_Pause);
}

TEST_F(TrackRecipeTest, EveryTrackPutsItsAiVolumesAcrossTheRoadAndFitsTheBotsWithSensors) {
    for (const TrackData& t : TrackFile::loadAll()) {
        SCOPED_TRACE(t.name);
        // load() and route() work on the fixture's track, so it has to be replaced before the
        // scene is built.
        track = t;
        load(PrefKeys::ModeArcade, 1);
        frames(2);
        ASSERT_GE(t.ai.triggers.size(), 3u);
        ASSERT_FALSE(t.ai.sensors.empty());
        std::vector<GameObject*> volumes = scene().findAllWithTag("TriggerAI");
        ASSERT_EQ(volumes.size(), t.ai.triggers.size());
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            // Looked up by its numbered name and not taken from volumes, whose order need not be
            // that of the track data; k then pairs each volume with its own entry.
            const GameObject& v = *find("TriggerAI_" + std::to_string(k));
            EXPECT_LT(glm::length(v.transform.position() - route().GetRoutePosition(t.ai.triggers[k].distance)), 1e-3f);
            EXPECT_FLOAT_EQ(v.get<BoxCollider>()->size.x, t.betweenWalls()) << "across the whole road";
        }
        Game_Manager& gm = *on<Game_Manager>("Game_Manager");
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(j);
            const Transform& car = gm.list_Cars[j]->transform();
            // Counts the sensors of the track data that are found on this car by their whatray
            // number. With one player car 0 is the player's and must have none, while the others
            // need the full set.
            std::size_t sensors = 0;
            for (const AiVolumeData::Sensor& s : t.ai.sensors)
                if (const Transform* fitted = car.find("Sensor_" + std::to_string(s.whatray))) {
                    ++sensors;
                    EXPECT_EQ(fitted->localPosition, s.center);
                }
            EXPECT_EQ(sensors, j == 0 ? 0u : t.ai.sensors.size()) << "bots only";
        }
    }
}
