/*
 * Turns the lap counter's running ranking into a short list of (lap, place) notes per car slot.
 * onLateFrame holds off until the race clock runs, the track length is known and each car present
 * has a place; begin() then sizes the per-slot vectors and notes the start. Later frames add a
 * note per crossed fraction of a lap and one at the finish.
 */
#include "race/PlaceRecorder.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {
const Vec4 kNoColor{0.8f, 0.8f, 0.8f, 1};

// Depth first. A "Body" without a mesh renderer does not end the search: its children are tried
// next.
const MeshRenderer* bodyOf(const Transform& t) {
    if (t.gameObject().name == "Body")
        if (const MeshRenderer* m = t.gameObject().get<MeshRenderer>()) return m;
    for (const Transform* c : t.children())
        if (const MeshRenderer* m = bodyOf(*c)) return m;
    return nullptr;
}
} // namespace

void PlaceRecorder::onStart() {
    if (!lapCounter) lapCounter = gameObject().get<LapCounter>();
}

int PlaceRecorder::laps() const { return lapCounter ? lapCounter->lapNumber : 0; }

void PlaceRecorder::begin() {
    // Dereferenced unchecked, because onLateFrame has already tested lapCounter before it calls
    // this.
    const LapCounter& lc = *lapCounter;
    const std::size_t n = lc.car.size();
    places.assign(n, {});
    colors.assign(n, kNoColor);
    human.assign(n, false);
    startDistance_.assign(n, 0);
    // Starts at 1 because sample 0 is the start note pushed below.
    nextSample_.assign(n, 1);
    finished_.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        // An empty slot keeps an empty list, which onLateFrame skips.
        if (!lc.car[i]) continue;
        startDistance_[i] = lc.trackLengthReference * lc.carLap[i] + lc.carProgressDistance[i];
        places[i].push_back({0, lc.carPosition[i]});
        const CarAI* ai = lc.car[i]->gameObject().get<CarAI>();
        human[i] = !ai || !ai->enabled;
        if (const MeshRenderer* body = bodyOf(lc.car[i]->transform())) colors[i] = body->material.color;
    }
    started_ = true;
}

// Late in the frame, so the lap counter has ranked the cars of this frame.
void PlaceRecorder::onLateFrame() {
    if (!lapCounter || !lapCounter->initDone || lapCounter->b_Pause || !lapCounter->startTimer) return;
    const LapCounter& lc = *lapCounter;
    // Places are given once the race time runs; the track length once the route is known.
    if (!started_) {
        if (lc.Timer == 0 || lc.trackLengthReference <= 0) return;
        for (std::size_t i = 0; i < lc.car.size(); ++i)
            if (lc.car[i] && lc.carPosition[i] == 0) return;
        begin();
    }
    const float perLap = static_cast<float>(std::max(samplesPerLap, 1));
    // With 3 laps and 4 notes a lap this is 12; the loop below stops after 11, so the note at lap
    // 3 comes from the finish alone.
    const int lastSample = laps() * static_cast<int>(perLap);
    for (std::size_t i = 0; i < places.size() && i < lc.car.size(); ++i) {
        if (!lc.car[i] || places[i].empty()) continue;
        if (finished_[i]) {
            // Ties between finishers are settled after the line.
            places[i].back().place = lc.carPosition[i];
            continue;
        }
        if (lc.raceFinished[i]) {
            places[i].push_back({static_cast<float>(laps()), lc.carPosition[i]});
            finished_[i] = true;
            continue;
        }
        // Laps driven since the start note: on a 1000-unit track, a car noted at 990 on lap 0 that
        // is now at 240 on lap 1 has driven (1240 - 990) / 1000 = 0.25.
        const float driven = (lc.trackLengthReference * lc.carLap[i] + lc.carProgressDistance[i] - startDistance_[i]) /
                             lc.trackLengthReference;
        // A loop, since one long frame can cross several fractions; each then gets the current
        // place.
        while (nextSample_[i] < lastSample && driven >= static_cast<float>(nextSample_[i]) / perLap) {
            places[i].push_back({static_cast<float>(nextSample_[i]) / perLap, lc.carPosition[i]});
            ++nextSample_[i];
        }
    }
}
