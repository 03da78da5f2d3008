#pragma once
#include <string>
#include "data/TrackData.hpp"

/// The start grid of a race of any size: the slots a track file lists, continued for
/// bigger fields in the staggered pattern of its last slots.
class StartGrid {
public:
    /// Largest field a race takes.
    static constexpr int kMaxCars = 64;

    /// Name of the start position of slot j (0-based): "Start_Position_0" + (j + 1), as the
    /// race manager looks it up, so slot 9 is Start_Position_010 and slot 63 Start_Position_064.
    static std::string objectName(int slot);
    /// Slot j of the track's grid. Past the listed slots the last two repeat, each repeat
    /// one row (TrackData::gridRow) further back.
    static TrackData::GridSlot slot(const TrackData& track, int slot);
    /// How many of the first `cars` slots lie within half a lap behind the start line: a
    /// slot further back would start the car on the part of the loop ahead of the line.
    static int fitting(const TrackData& track, int cars);
};
