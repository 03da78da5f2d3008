#pragma once

class Scene;

/// The lucky party level: a walled road through seven rows of doors, fewer and wider doors
/// towards the end (four, four, four, three, three, three, two). In every row one door, drawn at the
/// start, breaks apart when driven into; the others are solid. The drivers guess, bounce
/// off the solid doors and try the broken one; the finish arch stands past the last row.
class LuckyDoors {
public:
    static constexpr const char* kName = "LuckyDoors";
    static constexpr float kRoadWidth = 8.4f;
    static constexpr float kFirstRowZ = 8;
    static constexpr float kRowGap = 9;
    static constexpr float kRoadEnd = 78;
    static constexpr float kDoorHeight = 1.2f;
    static constexpr float kDoorThickness = 0.14f;
    static constexpr float kPostWidth = 0.2f;

    static void build(Scene& scene);
    /// The road, walls and door rows with their manager, without cars or finish.
    static void buildCourse(Scene& scene);
    static int doorsInRow(int k);
    static float rowZ(int k) { return kFirstRowZ + kRowGap * static_cast<float>(k); }
    static float finishZ() { return rowZ(6) + 6; }
};
