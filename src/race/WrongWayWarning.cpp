/*
 * Compares the car's velocity with the direction of the nearest stretch of route and switches a
 * sign after the disagreement has lasted long enough. onFrame gathers that time in contrary_, and
 * show() is where the state flips and the timer starts again from zero.
 */
#include "race/WrongWayWarning.hpp"
#include <algorithm>
#include <limits>
#include "ai/WaypointCircuit.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"

Vec3 WrongWayWarning::routeDirection(WaypointCircuit& route, const Vec3& at) {
    // Nearest in three dimensions, so a bridge and the road under it stay apart.
    const std::vector<Vec3>& p = route.points;
    float best = std::numeric_limits<float>::infinity(), along = 0;
    for (std::size_t k = 0; k + 1 < p.size() && k + 1 < route.distances.size(); ++k) {
        const Vec3 chord = p[k + 1] - p[k];
        const float length2 = Math::dot(chord, chord);
        // Two waypoints on the same spot would otherwise divide by zero below.
        if (length2 <= 0) continue;
        // The fraction along the chord also interpolates the route distance: s = 0.25 between
        // distances 40 and 52 gives 43.
        const float s = std::clamp(Math::dot(at - p[k], chord) / length2, 0.0f, 1.0f);
        const Vec3 off = at - (p[k] + chord * s);
        const float d2 = Math::dot(off, off);
        if (d2 < best) {
            best = d2;
            along = route.distances[k] + s * (route.distances[k + 1] - route.distances[k]);
        }
    }
    // A zero direction makes the dot product 0, which is not below the default againstCosine of
    // -0.5, so no warning starts.
    if (best == std::numeric_limits<float>::infinity()) return Vec3{0};
    return route.GetRoutePoint(along).direction;
}

void WrongWayWarning::onStart() {
    if (GameObject* path = gameObject().scene().find("Track_Path")) route_ = path->get<WaypointCircuit>();
    show(false);
}

void WrongWayWarning::show(bool on) {
    showing_ = on;
    contrary_ = 0;
    if (sign && sign->activeSelf() != on) sign->setActive(on);
}

void WrongWayWarning::onFrame() {
    const CarController* c = car.get();
    if (!c || c->b_Pause) return;
    const Rigidbody* rb = c->rb.get();
    // Only a car in the race is judged: not before the start, after the finish or while it
    // is being put back on the track.
    if (!rb || !route_ || c->b_CountdownActivate || c->raceIsFinished || c->b_CarIsRespawning) {
        if (showing_ || contrary_ > 0) show(false);
        return;
    }
    const Vec3 v = rb->velocity();
    const float speed = Math::magnitude(v);
    if (speed < minSpeed) {
        if (!showing_) contrary_ = 0;
        return;
    }
    const bool against = Math::dot(v / speed, routeDirection(*route_, c->transform().position())) < againstCosine;
    // A single frame that agrees with the present state discards the time gathered, so the change
    // needs an unbroken stretch.
    if (against == showing_) {
        contrary_ = 0;
        return;
    }
    contrary_ += Time::frame();
    if (contrary_ >= (showing_ ? hideAfter : showAfter)) show(against);
}
