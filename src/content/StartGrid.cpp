/*
 * Works out start slots by index, past the end of the track's own list where needed.
 */
#include "content/StartGrid.hpp"

std::string StartGrid::objectName(int slot) { return "Start_Position_0" + std::to_string(slot + 1); }

TrackData::GridSlot StartGrid::slot(const TrackData& track, int slot) {
    const int listed = static_cast<int>(track.startGrid.size());
    if (slot < listed) return track.startGrid[slot];
    const int past = slot - listed;
    // Needs at least two listed slots. With 4 listed, slot 7 has past = 3: it copies slot 3 and
    // moves it back two rows.
    TrackData::GridSlot out = track.startGrid[listed - 2 + past % 2];
    out.distance -= track.gridRow() * static_cast<float>(past / 2 + 1);
    return out;
}

int StartGrid::fitting(const TrackData& track, int cars) {
    int n = 0;
    while (n < cars && slot(track, n).distance >= -track.routeLength() * 0.5f) ++n;
    return n;
}
