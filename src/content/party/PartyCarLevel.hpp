#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/core/Math.hpp"

class FinishManager;
class GameObject;
class Scene;
class Transform;

/// The frame every party car level shares, around the level's own floor: ten cars (one
/// or two players, the rest bots) on a grid, the bots' route "Track_Path" with a
/// "P<n>_Target" per car, respawn checkpoints along the route, a kill plane
/// ("RespawnZone") below, the finish volume with its FinishManager and panels, the gold
/// counter, the chase cameras (split screen for two players), the race manager with its
/// countdown, pause and bot difficulties.
class PartyCarLevel {
public:
    static constexpr int kCars = 10;

    struct Slot {
        Vec3 position{0};
        float yaw = 0; ///< degrees, 0 facing +Z
    };

    struct Layout {
        /// Closed loop the bots (and the headless autopilot) follow; at least 4 points.
        std::vector<Vec3> route;
        /// One pose per car, player 1 first. Empty: the kCars cars are spread evenly
        /// around the route, player 1 at its first waypoint and each further car that much
        /// behind the one before, every car on its lane.
        std::vector<Slot> grid;
        /// Per player number - 1: how far to the right of the route (negative: left) the
        /// car drives (RouteLanes). Empty: every car on the route itself.
        std::vector<float> lanes;
        Vec3 finishCenter{0};
        Vec3 finishSize{4, 2, 4};
        /// Height of the kill plane: a car below it is put back on the route.
        float killPlaneY = -20;
        /// Chase camera behind and above its car, in units.
        float cameraDistance = 4.5f;
        float cameraHeight = 2.4f;
        float cameraFieldOfView = 40;
        Vec4 skyColor{0.55f, 0.78f, 0.98f, 1};
        /// "3, 2, 1, GO!" before the cars go; without it they go at once.
        bool countdown = true;
        /// The hint under the gold counter while the level runs.
        std::string hint;
    };

    /// What the level's own pieces may want to reach.
    struct Built {
        FinishManager* finish = nullptr;
        GameObject* finishVolume = nullptr;
        /// Where the cars wait, player 1 first.
        std::vector<Slot> grid;
    };

    /// `kCars` slots in rows of `perRow`, the first row centred on `front`, rows `rowGap`
    /// behind each other against `yaw`, cars `sideGap` apart.
    static std::vector<Slot> gridRows(Vec3 front, float yaw, int perRow, float sideGap, float rowGap);

    static Built build(Scene& scene, const Layout& layout);
};
