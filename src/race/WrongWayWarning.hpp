#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class GameObject;
class WaypointCircuit;

/// "Wrong way" over one player's view: shown once their car has driven against the route
/// for a while, gone soon after it turns round. The car's own direction of travel is set
/// against the route's at the point of the route nearest the car, so it holds however far
/// the car has gone backwards (its route tracker only ever moves on).
class WrongWayWarning : public Component {
public:
    /// The player's car; nothing shows without one.
    Ref<CarController> car;
    /// The sign, shown and hidden by activating it.
    Ref<GameObject> sign;
    /// Seconds of driving against the route before the sign shows.
    float showAfter = 1.5f;
    /// Seconds of driving any other way before it goes.
    float hideAfter = 0.5f;
    /// Below this speed (units per second) the car's course tells nothing: the sign keeps
    /// its state and a car that stands still never gets it.
    float minSpeed = 0.3f;
    /// Travel further than this from the route's direction (as a cosine: 120 degrees) is against it.
    float againstCosine = -0.5f;

    void onStart() override;
    void onFrame() override;

    bool showing() const { return showing_; }

    /// Unit direction of the route at the point of its line nearest `at`; zero without waypoints.
    static Vec3 routeDirection(WaypointCircuit& route, const Vec3& at);

private:
    void show(bool on);
    Ref<WaypointCircuit> route_;
    bool showing_ = false;
    /// Seconds the car has gone the way that would change the sign.
    float contrary_ = 0;
};
