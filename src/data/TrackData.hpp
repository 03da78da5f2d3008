#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "data/AiVolumeData.hpp"
#include "data/grip_Datas.hpp"
#include "platform/core/Math.hpp"

/// One race track as its data file describes it (assets/tracks/*.json). Distances are
/// world units along the route (measured like WaypointCircuit: along the chords between
/// waypoints, 0 at waypoint 0, where the loop wraps).
struct TrackData {
    /// A ground type: its grip values (the `_Tag` is the tag of its road pieces) and colour.
    struct Surface {
        _Surface grip;
        Vec4 color{0.3f, 0.3f, 0.33f, 1};
    };
    /// A stretch of road from waypoint `from` to waypoint `to` (wrapping) on another surface.
    struct Section {
        int from = 0;
        int to = 0;
        std::string surface;
    };
    /// One grid slot: route distance (negative: behind the wrap) and sideways offset (+ right).
    struct GridSlot {
        float distance = 0;
        float offset = 0;
    };
    struct Walls {
        float gap = 0.3f;       ///< from the road edge (outside the kerb) to the wall's inner face
        float height = 0.35f;
        float thickness = 0.25f;
    };
    enum class PropShape { Box, Cylinder, Sphere, Tree };
    struct Prop {
        PropShape shape = PropShape::Box;
        Vec3 position{0};
        Vec3 size{1};      ///< box: full size; cylinder/tree: (diameter, height, -); sphere: diameter in x
        float yaw = 0;     ///< degrees
        Vec4 color{0.5f, 0.5f, 0.5f, 1};
        bool solid = false; ///< gets a collider
    };
    /// A time the track's time-trial leaderboard starts with.
    struct LeaderboardSeed {
        std::string name;
        int milliseconds = 0;
    };

    std::string name;               ///< scene name, shown by --list-tracks
    /// Shown in the menu; the scene name when the file gives none.
    std::string displayName;
    /// Open in the menu from the first launch; the others wait for a championship or a
    /// rewarded video.
    bool openAtStart = false;
    /// Place in the menu's track table, lowest first (equal places: by file name).
    int menuOrder = 0;
    std::vector<LeaderboardSeed> leaderboard;
    std::filesystem::path file;     ///< where it was read from
    std::vector<Vec3> waypoints;    ///< closed loop along the middle of the road, driving order
    /// Bank of the road at each waypoint in degrees, + raising its right-hand edge (so a
    /// left-hand bend banks positive); eased between waypoints. Empty: a flat road.
    std::vector<float> banking;
    float roadWidth = 2.6f;
    float kerbWidth = 0.2f;
    Walls walls;
    std::vector<GridSlot> startGrid; ///< Start_Position_01 … in slot order, at least 4
    /// Route distance of the start/finish trigger, just past the wrap so a lap is counted
    /// before the car reaches the line.
    float startLineDistance = 0.6f;
    /// Ground types; entry 0 is the road's own and the fallback.
    std::vector<Surface> surfaces;
    std::vector<Section> sections;
    std::vector<Prop> props;
    Vec4 groundColor{0.32f, 0.55f, 0.28f, 1};
    int laps = 3;
    /// The bots' trigger volumes across the road and the sensors fitted to them.
    AiVolumeData ai;

    /// Surface index (into `surfaces`) of every waypoint segment; segment k runs from
    /// waypoint k to k + 1. A later section wins where two overlap.
    std::vector<int> segmentSurfaces() const {
        const int n = static_cast<int>(waypoints.size());
        std::vector<int> out(n, 0);
        for (const Section& s : sections) {
            int idx = 0;
            for (int k = 0; k < static_cast<int>(surfaces.size()); ++k)
                if (surfaces[k].grip._Tag == s.surface) idx = k;
            for (int k = s.from; k != s.to; k = (k + 1) % n) out[k] = idx;
        }
        return out;
    }
    float bankAt(std::size_t waypoint) const { return waypoint < banking.size() ? banking[waypoint] : 0.0f; }
    /// Width from wall to wall.
    float betweenWalls() const { return roadWidth + 2 * (kerbWidth + walls.gap); }
    /// Half the width the road takes with its kerbs, shoulders and walls.
    float halfFootprint() const { return roadWidth * 0.5f + kerbWidth + walls.gap + walls.thickness; }
    /// Loop length along the chords, as the route measures it.
    float routeLength() const {
        float sum = 0;
        for (std::size_t k = 0; k < waypoints.size(); ++k)
            sum += glm::length(waypoints[(k + 1) % waypoints.size()] - waypoints[k]);
        return sum;
    }
    /// Route distance between a grid slot and the one two places behind it (the same column
    /// of a staggered grid), measured on the last listed slots; a bigger field repeats it.
    float gridRow() const {
        const std::size_t n = startGrid.size();
        return n < 3 ? 0.0f : startGrid[n - 3].distance - startGrid[n - 1].distance;
    }
};
