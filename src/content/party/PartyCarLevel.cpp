/*
 * Assembles a playable car level around the layout it is given. The route comes first, since the
 * start slots may be spread along its length and the checkpoints are laid from it. The slots then
 * place the cameras and set the number of cars, and the race manager takes the UI, both cameras
 * and the event system made before it. The finish volume and its panels come last.
 */
#include "content/party/PartyCarLevel.hpp"
#include <cmath>
#include <utility>
#include "ads/ReklamScript.hpp"
#include "ai/PathCircuit.hpp"
#include "ai/WaypointCircuit.hpp"
#include "camera/Cam_Follow.hpp"
#include "content/RaceCanvas.hpp"
#include "content/RaceManagerRecipe.hpp"
#include "content/TouchCanvas.hpp"
#include "content/TrackCheckpoints.hpp"
#include "data/StartSlot.hpp"
#include "content/party/PartyPanels.hpp"
#include "input/CheckForInputs.hpp"
#include "party/FinishManager.hpp"
#include "party/RouteLanes.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "race/PauseManager.hpp"

namespace {
Quat yawRotation(float degrees) { return Math::euler(Vec3{0, degrees, 0}); }

WaypointCircuit& buildRoute(Scene& scene, const std::vector<Vec3>& points) {
    GameObject& path = scene.create("Track_Path");
    path.add<PathCircuit>();
    auto* route = path.add<WaypointCircuit>();
    for (std::size_t k = 0; k < points.size(); ++k) {
        GameObject& w = scene.create("Waypoint_" + std::to_string(k), &path.transform);
        // The parent stays at its default position, so these local positions are the layout's
        // world positions; moving the parent would shift the whole route.
        w.transform.localPosition = points[k];
        route->waypointList.items.emplace_back(&w);
    }
    // Checkpoints and targets are laid from the route before the scene starts.
    route->CachePositionsAndDistances();
    return *route;
}

// The lane list may be shorter than the number of cars; a car with no entry drives on the route
// itself.
float laneOf(const PartyCarLevel::Layout& layout, int j) {
    return j < static_cast<int>(layout.lanes.size()) ? layout.lanes[j] : 0;
}

/// The kCars slots evenly around the route, each with how far behind waypoint 0 it lies.
std::vector<std::pair<PartyCarLevel::Slot, float>> spreadAround(WaypointCircuit& route, const PartyCarLevel::Layout& layout) {
    std::vector<std::pair<PartyCarLevel::Slot, float>> out;
    const float length = route.distances.empty() ? 0 : route.distances.back();
    for (int j = 0; j < PartyCarLevel::kCars; ++j) {
        // Each car is a tenth of the loop further back than the one before: on a loop of 200, j =
        // 2 is 40 behind and is placed at distance 160. For j = 0 the full length is asked for,
        // which on a closed loop is waypoint 0 again.
        const float behind = length * static_cast<float>(j) / PartyCarLevel::kCars;
        const WaypointCircuit::RoutePoint at = route.GetRoutePoint(length - behind);
        // Up crossed with the direction of travel points to its right: facing +Z gives +X. A
        // positive lane therefore moves the car to the right.
        const Vec3 right = Math::normalized(Math::cross(Math::Up, at.direction));
        // Yaw is counted from +Z, so x goes first: a direction of +X gives 90 degrees.
        const float yaw = std::atan2(at.direction.x, at.direction.z) * 180 / Math::PI;
        out.push_back({{at.position + right * laneOf(layout, j), yaw}, behind});
    }
    return out;
}

/// Grid slots and each car's route targets; the targets start on the car's own slot. A
/// slot behind waypoint 0 tells its car's route tracker where along the route it starts.
std::vector<PartyCarLevel::Slot> buildGridAndTargets(Scene& scene, WaypointCircuit& route, const PartyCarLevel::Layout& layout) {
    std::vector<std::pair<PartyCarLevel::Slot, float>> slots;
    // A grid from the layout is taken as it stands, with 0 behind the line for each car, so its
    // slots get no StartSlot below.
    if (layout.grid.empty())
        slots = spreadAround(route, layout);
    else
        for (const PartyCarLevel::Slot& s : layout.grid) slots.push_back({s, 0});
    std::vector<PartyCarLevel::Slot> grid;
    for (std::size_t j = 0; j < slots.size(); ++j) {
        const PartyCarLevel::Slot& slot = slots[j].first;
        grid.push_back(slot);
        // Counts from 1 and the "0" in the object name is fixed, so the tenth slot is
        // Start_Position_010. Anything looking up a slot by name has to form it the same way.
        const std::string n = std::to_string(j + 1);
        GameObject& start = scene.create("Start_Position_0" + n);
        start.transform.setPositionAndRotation(slot.position, yawRotation(slot.yaw));
        if (slots[j].second > 0) start.add<StartSlot>()->behindLine = slots[j].second;
        GameObject& target = scene.create("P" + n + "_Target");
        target.transform.setPositionAndRotation(slot.position, yawRotation(slot.yaw));
        scene.create("P" + n + "_Target_Part2", &target.transform);
    }
    return grid;
}

Cam_Follow& buildCamera(Scene& scene, const std::string& name, const PartyCarLevel::Layout& layout,
                        const PartyCarLevel::Slot* slot, const Vec4& rect, float depth) {
    GameObject& obj = scene.create(name);
    obj.tag = "CarCamera";
    auto* cam = obj.add<Camera>();
    cam->fieldOfView = layout.cameraFieldOfView;
    cam->rect = rect;
    cam->depth = depth;
    auto* follow = obj.add<Cam_Follow>();
    follow->distance = layout.cameraDistance;
    follow->height = layout.cameraHeight;
    follow->lerpfloat = 0.05f;
    follow->rotationDamping = 3;
    follow->heightDamping = 2;
    // Without a slot the camera keeps its default pose. With one it starts behind and above the
    // car, looking at it: for yaw 90 and the default distance and height, 4.5 towards -X and 2.4
    // up.
    if (slot) {
        const Vec3 back = yawRotation(slot->yaw) * Vec3{0, 0, -layout.cameraDistance};
        obj.transform.setPosition(slot->position + back + Vec3{0, layout.cameraHeight, 0});
        obj.transform.lookAt(slot->position, Math::Up);
    }
    return *follow;
}

GameObject& trigger(Scene& scene, const std::string& name, const std::string& tag, Vec3 center, Vec3 size) {
    GameObject& obj = scene.create(name);
    obj.tag = tag;
    obj.transform.setPosition(center);
    auto* box = obj.add<BoxCollider>();
    // Reports contact without blocking, so cars can drive or fall into the volume; the tag tells
    // the volumes apart.
    box->isTrigger = true;
    box->size = size;
    return obj;
}

/// The race HUD shows laps, positions and a race clock a party level has none of.
void hideRaceHud(const RaceCanvas::Built& ui) {
    // Pieces may be null and are then skipped. They are switched off and not destroyed, because
    // the same set of pointers is passed on to the race manager recipe afterwards.
    for (GameObject* piece : {ui.player1Position, ui.player1PositionPart2, ui.player2Position, ui.player2PositionPart2,
                              ui.player1LapCounter, ui.player2LapCounter})
        if (piece) piece->setActive(false);
    // The clock's panel goes with it.
    if (ui.timer) ui.timer->transform().parent()->gameObject().setActive(false);
}
} // namespace

std::vector<PartyCarLevel::Slot> PartyCarLevel::gridRows(Vec3 front, float yaw, int perRow, float sideGap, float rowGap) {
    const Quat turn = yawRotation(yaw);
    const Vec3 right = turn * Vec3{1, 0, 0};
    const Vec3 back = turn * Vec3{0, 0, -1};
    std::vector<Slot> out;
    for (int j = 0; j < kCars; ++j) {
        // perRow is a divisor here and must be at least 1.
        const int row = j / perRow, column = j % perRow;
        // The last row may be short and is centred by its own count. With four per row, ten cars
        // stand as 4, 4 and 2; at a sideGap of 3 a full row sits at -4.5, -1.5, 1.5 and 4.5, the
        // last one at -1.5 and 1.5.
        const int inRow = std::min(perRow, kCars - row * perRow);
        const float side = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * sideGap;
        out.push_back({front + right * side + back * (static_cast<float>(row) * rowGap), yaw});
    }
    return out;
}

PartyCarLevel::Built PartyCarLevel::build(Scene& scene, const Layout& layout) {
    // Held until the function returns, so it spans the creation of everything below.
    Scene::Batch batch(scene);
    RenderSettings::current().skyColor = layout.skyColor;
    // A level opened on its own (straight from the command line) still gets its interstitial.
    if (!ReklamScript::instance) scene.create("ReklamScript").add<ReklamScript>();

    WaypointCircuit& route = buildRoute(scene, layout.route);
    Built out;
    out.grid = buildGridAndTargets(scene, route, layout);
    // Spread start slots were offset from this same list, so cars start on the lane they then
    // drive.
    if (!layout.lanes.empty()) route.gameObject().add<RouteLanes>()->lanes = layout.lanes;
    TrackCheckpoints::build(scene, route, 0);
    // Centred under the finish and 400 units across, so it reaches 200 units from there along x
    // and z; a level stretching further needs a larger one.
    trigger(scene, "KillPlane", "RespawnZone", {layout.finishCenter.x, layout.killPlaneY, layout.finishCenter.z},
            {400, 1, 400});
    scene.create("PauseManager").add<PauseManager>();
    EventSystem& events = *scene.create("EventSystem").add<EventSystem>();

    const Slot* first = out.grid.empty() ? nullptr : &out.grid[0];
    const Slot* second = out.grid.size() > 1 ? &out.grid[1] : nullptr;
    Cam_Follow& camP1 = buildCamera(scene, "cam_P1", layout, first, {0, 0, 1, 1}, 0);
    camP1.gameObject().add<AudioListener>();
    // Built even for a single player but left switched off. From -0.5 with a width of 1, its
    // rectangle covers only the left half of the screen. The listener sits on the first camera
    // alone, so turning this one on does not add a second.
    Cam_Follow& camP2 = buildCamera(scene, "cam_P2", layout, second, {-0.5f, 0, 1, 1}, 1);
    camP2.gameObject().setActive(false);

    RaceCanvas::Built ui = RaceCanvas::build(scene);
    hideRaceHud(ui);
    auto* checks = scene.create("Check_GamepadInputs").add<CheckForInputs>();
    checks->obj_Result = ui.arcadeResultPage;

    // The car count comes from the grid, so a layout with fewer slots than kCars also gets fewer
    // cars.
    RaceManagerRecipe::build(scene, ui, camP1, camP2, events, static_cast<int>(out.grid.size()), layout.countdown)
        .b_PartyLevel = true;
    TouchCanvas::build(scene);

    out.finishVolume = &trigger(scene, "Finish", "Finish", layout.finishCenter, layout.finishSize);
    out.finish = out.finishVolume->add<FinishManager>();
    PartyPanels::build(scene, *out.finish, layout.hint);
    return out;
}
