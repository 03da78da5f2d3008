/*
 * Fills a scene with the objects of one race, taken from a track's data and the chosen laps and
 * cars. The waypoint route comes first, because the road, grid, targets, start line, AI volumes
 * and checkpoints are all built from it. The cameras follow once the grid can place them, then the
 * interface, and then the race manager, which is handed both. Helpers return references to objects
 * the scene holds, so that the main routine can wire them together afterwards. The deferred form
 * keeps its own copy of the track and runs the same routine when it is called.
 */
#include "content/TrackRecipe.hpp"
#include <algorithm>
#include "ai/AiSensorKit.hpp"
#include "ai/AiVolumes.hpp"
#include "ai/CarPathFollow.hpp"
#include "ai/PathCircuit.hpp"
#include "ai/WaypointCircuit.hpp"
#include "camera/Cam_Follow.hpp"
#include "content/RaceAssets.hpp"
#include "content/PadLostOverlay.hpp"
#include "content/RaceCanvas.hpp"
#include "content/RaceManagerRecipe.hpp"
#include "content/StartGrid.hpp"
#include "content/TouchCanvas.hpp"
#include "content/TrackCheckpoints.hpp"
#include "content/TrackGeometry.hpp"
#include "content/menu/ControlsPage.hpp"
#include "data/StartSlot.hpp"
#include "frontend/UpdateCarSettingInUI.hpp"
#include "input/CheckForInputs.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "race/LapCounter.hpp"
#include "race/PauseManager.hpp"
#include "race/PlaceRecorder.hpp"
#include "vehicle/SurfaceManager.hpp"

namespace {
/// Narrow lens: the chase camera keeps its 10 behind / 5 above and still frames the car.
constexpr float kChaseFieldOfView = 17;

// World up keeps the result level sideways, so the direction must not itself be vertical.
Quat along(const Vec3& direction) { return Math::lookRotation(direction, Math::Up); }

// Waypoints are children of the path object and keep the order of the track's list, which is the
// order of the route: three points become Waypoint_0 to Waypoint_2.
WaypointCircuit& buildRoute(Scene& scene, const TrackData& t) {
    GameObject& path = scene.create("Track_Path");
    path.add<PathCircuit>();
    auto* route = path.add<WaypointCircuit>();
    route->roadWidth = t.roadWidth;
    for (std::size_t k = 0; k < t.waypoints.size(); ++k) {
        GameObject& w = scene.create("Waypoint_" + std::to_string(k), &path.transform);
        w.transform.localPosition = t.waypoints[k];
        route->waypointList.items.emplace_back(&w);
    }
    // The recipe places the grid and the line from the route before the scene starts.
    route->CachePositionsAndDistances();
    return *route;
}

/// The listed slots, and as many more as the field needs.
std::vector<GameObject*> buildGrid(Scene& scene, const TrackData& t, WaypointCircuit& route, int cars) {
    std::vector<GameObject*> out;
    // The larger count wins, so no listed slot is dropped: 4 listed and 6 fitting make 6 slots, 8
    // listed and 4 fitting make 8.
    const int slots = std::max(static_cast<int>(t.startGrid.size()), StartGrid::fitting(t, cars));
    for (int j = 0; j < slots; ++j) {
        const TrackData::GridSlot slot = StartGrid::slot(t, j);
        const WaypointCircuit::RoutePoint at = route.GetRoutePoint(slot.distance);
        // Normalised because the cross product gets shorter than 1 on a slope, which would shrink
        // the sideways offset. A direction of (0, 0, 1) gives (1, 0, 0), so positive offsets go to
        // the right of the route.
        const Vec3 right = Math::normalized(Math::cross(Math::Up, at.direction));
        GameObject& start = scene.create(StartGrid::objectName(j));
        start.transform.setPositionAndRotation(at.position + right * slot.offset, along(at.direction));
        // Only the slots added beyond the track's list carry this component. The sign is flipped:
        // a slot at route distance -30 stores 30.
        if (j >= static_cast<int>(t.startGrid.size())) start.add<StartSlot>()->behindLine = -slot.distance;
        out.push_back(&start);
    }
    // Index j holds slot j; the chase cameras rely on this to find the first two slots.
    return out;
}

// One target per car, numbered from 1, all starting at the same point of the route.
void buildTargets(Scene& scene, WaypointCircuit& route, int cars) {
    const WaypointCircuit::RoutePoint at = route.GetRoutePoint(CarPathFollow::kTargetAhead);
    for (int n = 1; n <= cars; ++n) {
        GameObject& target = scene.create("P" + std::to_string(n) + "_Target");
        target.transform.setPositionAndRotation(at.position, along(at.direction));
        scene.create("P" + std::to_string(n) + "_Target_Part2", &target.transform);
    }
}

LapCounter& buildStartLine(Scene& scene, const TrackData& t, WaypointCircuit& route, int laps) {
    const WaypointCircuit::RoutePoint at = route.GetRoutePoint(t.startLineDistance);
    GameObject& line = scene.create("StartLine_lapCounter");
    line.tag = "TriggerStart";
    // The direction's height is dropped so that the trigger box stands upright even where the road
    // climbs.
    line.transform.setPositionAndRotation(at.position, along(Vec3{at.direction.x, 0, at.direction.z}));
    auto* box = line.add<BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3{t.betweenWalls(), 1.2f, 0.3f};
    // Half the box's height, so its lower face lies level with the line's position: 0.6 - 1.2 / 2
    // = 0.
    box->center = Vec3{0, 0.6f, 0};
    auto* lc = line.add<LapCounter>();
    lc->lapNumber = laps;
    lc->inventoryItemCar = RaceAssets::get().inventory;
    line.add<PlaceRecorder>()->lapCounter = lc;
    return *lc;
}

/// A chase camera placed behind and above a grid slot, looking at it.
Cam_Follow& buildCamera(Scene& scene, const std::string& name, const GameObject* slot, const Vec4& rect, float depth) {
    GameObject& obj = scene.create(name);
    obj.tag = "CarCamera";
    auto* cam = obj.add<Camera>();
    cam->fieldOfView = kChaseFieldOfView;
    cam->rect = rect;
    cam->depth = depth;
    auto* follow = obj.add<Cam_Follow>();
    follow->lerpfloat = 0.05f;
    follow->rotationDamping = 3;
    follow->heightDamping = 2;
    // Without a slot the camera keeps the pose it was created with.
    if (slot) {
        const Vec3 at = slot->transform.position();
        // Position first, since the look direction is worked out from it. A slot at the origin
        // facing (0, 0, 1), with distance 10 and height 5, puts the camera at (0, 5, -10).
        obj.transform.setPosition(at - slot->transform.forward() * follow->distance + Vec3{0, follow->height, 0});
        obj.transform.lookAt(at, Math::Up);
    }
    return *follow;
}

// Entry i of the table is the grip of the track's surface i, so the order must stay that of the
// track.
std::shared_ptr<const grip_Datas> surfaceTable(const TrackData& t) {
    auto table = std::make_shared<grip_Datas>();
    for (const TrackData::Surface& s : t.surfaces) table->listOfSurface.push_back(s.grip);
    return table;
}
} // namespace

void TrackRecipe::build(Scene& scene, const TrackData& track, const Options& options) {
    const int laps = options.laps > 0 ? options.laps : track.laps;
    // A request for 0 cars still builds a race for 1, and one above the limit is cut to it.
    const int cars = std::clamp(options.cars, 1, StartGrid::kMaxCars);
    // Lives until the function returns, so it spans every object created below.
    Scene::Batch batch(scene);
    RenderSettings::current().skyColor = {0.56f, 0.76f, 0.94f, 1};

    WaypointCircuit& route = buildRoute(scene, track);
    TrackGeometry::build(scene, track, route);
    std::vector<GameObject*> grid = buildGrid(scene, track, route, cars);
    buildTargets(scene, route, cars);
    LapCounter& lapCounter = buildStartLine(scene, track, route, laps);
    AiVolumes::build(scene, track.ai, route, track.betweenWalls());
    // The layer pair is a setting of the physics rather than of this scene, so it is written only
    // when it is not already in force.
    if (!Physics::getIgnoreLayerCollision(AiSensorKit::kSensorLayer, TrackGeometry::kRoadLayer))
        Physics::ignoreLayerCollision(AiSensorKit::kSensorLayer, TrackGeometry::kRoadLayer, true);

    scene.create("Surface_Manager").add<SurfaceManager>()->grip = surfaceTable(track);
    TrackCheckpoints::build(scene, route, track.startLineDistance);
    scene.create("PauseManager").add<PauseManager>();
    EventSystem& events = *scene.create("EventSystem").add<EventSystem>();
    // Before every page and key reader: while it asks for a lost pad, it takes the keys.
    PadLostOverlay::add(scene);

    // Only player 1's camera gets the audio listener, so the race is heard from one place even
    // when both cameras show.
    Cam_Follow& camP1 = buildCamera(scene, "cam_P1", grid.size() > 0 ? grid[0] : nullptr, {0, 0, 1, 1}, 0);
    camP1.gameObject().add<AudioListener>();
    // Player 2's rectangle is the left half; the race manager shows it for two players.
    Cam_Follow& camP2 = buildCamera(scene, "cam_P2", grid.size() > 1 ? grid[1] : nullptr, {-0.5f, 0, 1, 1}, 1);
    camP2.gameObject().setActive(false);

    RaceCanvas::Options pages;
    pages.cars = cars;
    pages.playerCues = true;
    // The remapping page of the menu, reached from the pause page; leaving it, the cars
    // take up what was rebound at once.
    pages.controlsPage = [](Scene& s, Transform& canvas, std::function<void()> back) -> GameObject& {
        // Created each time the page is built. The leave action tests its reference first, so
        // going back still works if the object is gone, and it updates the cars before the
        // previous page returns.
        GameObject& settings = s.create("UpdateCarSettingInUI");
        Ref<UpdateCarSettingInUI> update = settings.add<UpdateCarSettingInUI>();
        return ControlsPage::build(s, canvas, [update, back] {
            if (update) update->updateAllCarInputsWhenExitInputMenu();
            if (back) back();
        });
    };
    RaceCanvas::Built ui = RaceCanvas::build(scene, pages);
    // The pause key (P, or a pad's bound pause button) opens the pause page and pauses the race.
    auto* checks = scene.create("Check_GamepadInputs").add<CheckForInputs>();
    checks->obj_Result = ui.arcadeResultPage;
    checks->obj_SaveYourScore = ui.timeTrialPage;
    // The lap counter was made with the start line, before the canvas existed, so its labels can
    // only be filled in here.
    lapCounter.Txt_P1 = ui.positionP1;
    lapCounter.Txt_P2 = ui.positionP2;
    lapCounter.Txt_Timer = ui.timer;
    lapCounter.Txt_P1_Lap = ui.lapP1;
    lapCounter.Txt_P2_Lap = ui.lapP2;

    Game_Manager& gm = RaceManagerRecipe::build(scene, ui, camP1, camP2, events, cars);
    gm.lapcounter = &lapCounter;
    TouchCanvas::build(scene);
}

// The lambda owns the moved track, and the build reads it by const reference, so the caller's
// track may go away and the recipe can run more than once.
SceneManager::Recipe TrackRecipe::recipe(TrackData track, Options options) {
    return [track = std::move(track), options](Scene& scene) { build(scene, track, options); };
}
