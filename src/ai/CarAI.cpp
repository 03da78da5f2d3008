/*
 * Drives a car by pressing its controls. Each step first senses obstacles, then steers by that
 * result, sets the pedals and checks whether the car is stuck. Routines that run over many frames
 * handle reversing, driving side by side and the pause after a contact; they talk to the steps
 * through shared flags such as CarMoveForward and b_contactWithOtherCar. A routine that is stopped
 * does not reach its own cleanup, so whoever stops one has to restore those flags. onStart must
 * have found the car and its target before the random values are drawn.
 */
#include "ai/CarAI.hpp"
#include "ai/AiSensorKit.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "race/DifficultyManager.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CheckOtherCarCollision.hpp"

namespace {
// Below this local speed a car counts as stuck.
constexpr float kStuckSpeed = 0.2f;
constexpr float kSideRayLength = 0.45f;
// Both the largest cut in Force and the cut per second, so the full drop takes one second.
constexpr float kSideForceDrop = 80;
constexpr float kSideTargetX = 0.15f;
/// A face turned up more than this is road or ground, not an obstacle: the walls share
/// the road's layer, and a ray held level with the car meets the road where a slope starts.
constexpr float kGroundNormalY = 0.7f;

/// Unsigned angle between the horizontal parts of two vectors, degrees.
float flatAngle(const Vec3& a, const Vec3& b) {
    const Vec2 u{a.x, a.z}, w{b.x, b.z};
    const float lu = glm::length(u), lw = glm::length(w);
    // A vector that is almost vertical has no horizontal direction; 0 is returned instead of
    // dividing by nearly nothing. The clamp below keeps rounding from pushing acos out of its
    // range.
    if (lu < 1e-5f || lw < 1e-5f) return 0;
    return std::acos(std::clamp(glm::dot(u, w) / (lu * lw), -1.0f, 1.0f)) * Math::Rad2Deg;
}

/// Entry k of a per-slot list; slots past the written ones take the list from its start
/// again, so a big grid keeps the spread of the first slots.
template <class T>
void takeSlot(const std::vector<T>& list, int k, T& out) {
    // An empty list leaves the value the caller already had. With 4 entries, slot 5 takes entry 1,
    // and the added n keeps a negative slot in range: -1 takes entry 3.
    if (list.empty()) return;
    const int n = static_cast<int>(list.size());
    out = list[((k % n) + n) % n];
}
} // namespace

CarAI::CarAI() {
    // The driver is off until something enables it. onCollisionBegin relies on this to tell
    // another bot from a player's car.
    enabled = false;
    // Gentle near the ray's end, firm when touching: the result is scaled by 9 (first drive
    // model) or 0.1 (sliding model) times the base turn rate.
    curveOvaidObstacle = AnimationCurve{{0, 0.1f}, {1, 0.5f}};
}

void CarAI::onStart() {
    carController = gameObject().get<CarController>();
    if (CarController* car = carController.get()) {
        Target = gameObject().scene().find("P" + std::to_string(car->playerNumber) + "_Target_Part2");
        // The template's wheel order decides nothing: the right-hand ray origin is the front
        // wheel that sits further right.
        if (car->RayCastWheels.size() >= 2 && car->RayCastWheels[0] && car->RayCastWheels[1]) {
            // Measured in the car's own space, so the result does not depend on which way the car
            // faces on the grid.
            const float x0 = transform().inverseTransformPoint(car->RayCastWheels[0]->transform.position()).x;
            const float x1 = transform().inverseTransformPoint(car->RayCastWheels[1]->transform.position()).x;
            rightWheel_ = x0 >= x1 ? 0 : 1;
        }
    }
    // Other bots move this car's target through its shifter when they drive alongside.
    auto* shifter = gameObject().get<CheckOtherCarCollision>();
    // An existing shifter is kept, and so is a target it already has.
    if (!shifter) shifter = gameObject().add<CheckOtherCarCollision>();
    if (!shifter->CarTarget) shifter->CarTarget = Target;
    // Comes after the car and target are found, since the draw writes to both.
    initRandomValue();
    if (GameObject* kit = gameObject().scene().find(AiSensorKit::kObjectName))
        if (const auto* sensors = kit->get<AiSensorKit>()) sensors->fit(*this);
}

void CarAI::onStep() {
    CarController* car = carController.get();
    if (b_Impact || !car) return;
    // The pedals are released at each step of a countdown or respawn, so input from before does
    // not carry on.
    if (car->b_CarIsRespawning || car->b_CountdownActivate) {
        car->b_btn_Acce = false;
        car->b_btn_Break = false;
        return;
    }
    // After the finish the other driver goes first; when it returns false, normal driving goes on
    // below.
    if (car->raceIsFinished && finishedDriver.step(*this, *car)) return;
    // Steering reads the obstacle found here, so sensing has to come first in the step.
    CheckObstacles();
    TurnLeftAndRight();
    Acceleration();
    CheckCarLocalVelocity();
}

// --- sensing ---

bool CarAI::castObstacleRay(const Vec3& origin, const Vec3& direction, float length) {
    // The ray fills a local first, so a miss or a ground hit leaves the last accepted `hit`
    // untouched. The limit of 0.7 ignores faces tilted less than about 45 degrees from level.
    RaycastHit h;
    if (!Physics::raycast(origin, direction, length, myLayerMask, &h) || h.normal.y > kGroundNormalY) return false;
    hit = h;
    return true;
}

void CarAI::markObstacle(const char* side) {
    Obstacles = side;
    ObstacleDistance = hit.distance;
}

void CarAI::TakeSensorReport(const char* side, float distance) {
    Obstacles = side;
    ObstacleDistance = distance;
    // CheckObstacles resets the obstacle at its start, so the report is also kept aside for the
    // next check to pick up.
    sensorReported_ = true;
    sensorSide_ = side;
    sensorDistance_ = distance;
}

void CarAI::CheckObstacles() {
    Obstacles = "Null";
    // A report counts for one check only, and a ray that hits below overrides it.
    if (sensorReported_) {
        sensorReported_ = false;
        Obstacles = sensorSide_;
        ObstacleDistance = sensorDistance_;
    }
    CarController* car = carController.get();
    GameObject* front = car ? car->frontCapsuleCollider.get() : nullptr;
    // Without a front collider or two wheels there are no ray origins; a sensor report taken above
    // still stands.
    if (!front || car->RayCastWheels.size() < 2) return;
    const Transform& F = front->transform;
    const Quat r = F.rotation();
    const Vec3 fwd = r * Math::Forward, right = r * Math::Right;
    PosCenter = F.position();
    DirCenter = fwd;
    // Both diagonals are stored pointing backwards and negated when cast: the left one then runs
    // forward and about 22 degrees to the left, the right one mirrors it.
    DirAngleLeft = -fwd + 0.4f * right;
    DirAngleRight = -fwd - 0.4f * right;
    if (GameObject* w = car->RayCastWheels[rightWheel_].get()) PosRight = w->transform.position();
    if (GameObject* w = car->RayCastWheels[1 - rightWheel_].get()) PosLeft = w->transform.position();

    if (castObstacleRay(PosCenter, DirCenter, raycastLength)) {
        const Vec2 n{hit.normal.x, hit.normal.z}, d{DirCenter.x, DirCenter.z};
        const float cross = n.x * d.y - n.y * d.x;
        // For a car facing +z and a normal of (-0.7, -0.7) in x and z, the cross value is -0.7 and
        // the angle -135: the obstacle is "Right". A wall met squarely gives a cross of 0 and an
        // angle of +180, so it counts as "Left" and the car turns right.
        angleObstacle = flatAngle(hit.normal, DirCenter) * (cross < 0 ? -1.0f : 1.0f);
        // A negative angle is a face looking back toward the car's left: its near end is on
        // the right, so the way out is to the left.
        markObstacle(angleObstacle < 0 ? "Right" : "Left");
    } else if (castObstacleRay(PosLeft, DirCenter, raycastLength * 0.5f)) {
        markObstacle("Left");
    } else if (castObstacleRay(PosRight, DirCenter, raycastLength * 0.5f)) {
        markObstacle("Right");
    }
    // The diagonals always run and have the last word, the left one last.
    if (castObstacleRay(PosRight, -DirAngleRight, raycastLength * 0.7f)) markObstacle("Right");
    // When both diagonals hit, this one decides, and the car steers right.
    if (castObstacleRay(PosLeft, -DirAngleLeft, raycastLength * 0.7f)) markObstacle("Left");

    checkCarOnRight();
}

void CarAI::checkCarOnRight() {
    GameObject* frontPivot = obj_pivotCheckCarCollisionFrontRight.get();
    GameObject* rearPivot = obj_pivotCheckCarCollisionRearRight.get();
    IsTouchingCar_OnHisRight = false;
    if (!frontPivot || !rearPivot) return;
    const Quat r1 = frontPivot->transform.rotation(), r2 = rearPivot->transform.rotation();
    // The front ray looks back along the car's side and slightly outward; the rear one, negated
    // when cast, looks forward and outward. Both must meet a car, so one that only overlaps a
    // corner does not count as alongside.
    CarDir01 = -(r1 * Math::Forward) + 0.2f * (r1 * Math::Right);
    CarDir02 = -(r2 * Math::Forward) - 0.2f * (r2 * Math::Right);
    RaycastHit h;
    auto seesCar = [&](const Vec3& from, const Vec3& dir) {
        return Physics::raycast(from, dir, kSideRayLength, Physics::kDefaultRaycastLayers, &h) && h.gameObject &&
               h.gameObject->compareTag("Car");
    };
    if (!seesCar(frontPivot->transform.position(), CarDir01)) return;
    if (!seesCar(rearPivot->transform.position(), -CarDir02)) return;
    // `h` now holds the rear ray's hit, since the second cast reuses it.
    hit = h;
    IsTouchingCar_OnHisRight = true;
    // One instance at most: the timer stays 0 while paused, so the running check matters.
    if (WaitBeforeTakingDecision == 0 && !isRoutineRunning(kSideBySide)) {
        // Set only when the routine starts, so the car that is moved aside is also the one moved
        // back at the end.
        SecondCarOnRight = h.gameObject;
        startRoutine(kSideBySide, Take_Decision_Because_Car_Touch_Other_Car_On_His_Right());
    }
}

// --- steering and throttle ---

float CarAI::AngleDir(const Vec3& _forward, const Vec3& _targetDir, const Vec3& _up) {
    // For a forward of +z and a target toward +x the cross product points up, which gives 1: the
    // target is on the right.
    perp = Math::cross(_forward, _targetDir);
    const float dir = Math::dot(perp, _up);
    if (dir > 0) return 1;
    if (dir < 0) return -1;
    return 0;
}

void CarAI::TurnLeftAndRight() {
    CarController& car = *carController;
    GameObject* target = Target.get();
    if (!target) return;
    if (GameObject* front = car.frontCapsuleCollider.get()) PosCenter = front->transform.position();
    const Vec3 v = target->transform.position() - PosCenter;
    const Vec3 fwd = transform().forward();
    angle = flatAngle(v, fwd);
    const float side = AngleDir(fwd, v, transform().up());
    // During the pause after a contact the angle is still updated, but the steering keeps its last
    // values.
    if (b_contactWithOtherCar) return;

    const bool clear = Obstacles == "Null";
    bool left = false, right = false;
    float factor;
    if (b_DisableRotation) {
        (Obstacles == "Right" ? right : left) = true;
        // In reverse the sides are swapped: an obstacle on the right steers right, and anything
        // else, including no obstacle, steers left.
        factor = 2;
    } else {
        // Steering grows with the error: a target 30 degrees off gives 2, one 7.5 degrees off
        // gives 0.5.
        factor = angle / 15;
        if (clear) {
            // A dead zone of 2 degrees either side: straight ahead steers neither way.
            right = side > 0 && angle > 2;
            left = side < 0 && angle > 2;
        } else {
            (Obstacles == "Left" ? right : left) = true;
        }
    }
    car.b_btn_Left = left;
    car.b_btn_Right = right;

    const float base = offsetRandomEulerAngle + static_cast<float>(CarAIEulerRotation);
    if (clear) {
        // After an obstacle the steering toward the target fades in from 0 over two seconds, so
        // the car does not swing straight back into what it just avoided.
        smoothAvoid = Math::approach(smoothAvoid, 1, Time::step() * 0.5f);
        car.eulerAngleVelocity.y = smoothAvoid * factor * base;
    } else {
        smoothAvoid = 0;
        const float k = car.b_UseSlidingSystem ? 0.1f : 9.0f;
        // At the ray's full length the curve is read at 0 and gives 0.1, at contact it is read at
        // 1 and gives 0.5. With the factor 9 that is 0.9 to 4.5 times the base rate.
        car.eulerAngleVelocity.y = curveOvaidObstacle.evaluate(1 - ObstacleDistance / raycastLength) * base * k;
    }
}

void CarAI::Acceleration() {
    if (b_Pause || b_contactWithOtherCar) return;
    CarController& car = *carController;
    // While reversing, TurnLeftAndRight uses its swapped steering; it runs before this, so the
    // change shows in the next step.
    b_DisableRotation = !CarMoveForward;
    car.b_btn_Acce = CarMoveForward;
    car.b_btn_Break = !CarMoveForward; // the brake input drives the car backwards
}

void CarAI::CheckCarLocalVelocity() {
    CarController& car = *carController;
    if (b_Pause || car.raceIsFinished) return;
    const float s = car._localVelovity();
    // b_endBackward stays set for as long as the routine runs, which keeps later steps from
    // starting it again.
    if (s < kStuckSpeed && !CheckCarVelocity && !b_endBackward && !car.b_CarIsRespawning) {
        startRoutine(kWaitBeforeGoBackward, WaitBeforeGoBackward());
    } else if (s >= kStuckSpeed && CheckCarVelocity) {
        // Stopping the routine skips its last lines, so the three flags it would have reset are
        // reset here.
        stopRoutine(kWaitBeforeGoBackward);
        b_DisableRotation = false;
        CarMoveForward = true;
        b_endBackward = false;
    }
}

// --- timed routines ---

Routine CarAI::WaitBeforeGoBackward() {
    float timer = 0;
    b_endBackward = true;
    while (timer < carWaitBeforeBackwardDuration) {
        // Time spent paused does not count, neither here nor in the other timers.
        if (!b_Pause) timer += Time::frame();
        co_await nextFrame();
    }
    CarController* car = carController.get();
    // The count goes up with each reversal: at 0, 1 and 2 the car backs up, and a run that finds 3
    // respawns it and starts again from 0. A car found moving before that clears the count too.
    if (HowManyTimeCarCantMove == 3) {
        Log::line("Car need to be respawn");
        if (car) car->RespawnTheCar();
        HowManyTimeCarCantMove = 0;
    } else if (car && car->_localVelovity() >= kStuckSpeed) {
        HowManyTimeCarCantMove = 0;
    } else {
        Log::line("Car need to go Backward");
        HowManyTimeCarCantMove += 1;
        timer = 0;
        // Acceleration turns this flag into the brake input at the next step, so the car backs up
        // for the length of the loop below.
        CarMoveForward = false;
        while (timer < carBackwardDuration) {
            if (!b_Pause) timer += Time::frame();
            co_await nextFrame();
        }
    }
    b_DisableRotation = false;
    CarMoveForward = true;
    b_endBackward = false;
}

void CarAI::setOwnTargetX(float x) {
    // The offset is relative to the target's parent, so 0 puts it back on its line.
    if (GameObject* t = Target.get()) t->transform.localPosition = Vec3{x, 0, 0};
}

void CarAI::setOtherTargetX(float x) {
    if (GameObject* other = SecondCarOnRight.get())
        if (auto* shifter = other->getInParent<CheckOtherCarCollision>()) shifter->ChangeCarTargetPosition(x);
}

Routine CarAI::Take_Decision_Because_Car_Touch_Other_Car_On_His_Right() {
    // A reference to the member, because checkCarOnRight reads it as a lock: above 0 it means a
    // decision is under way. It counts to 1 as a delay, then on to 4, which gives three seconds of
    // lowered Force.
    float& W = WaitBeforeTakingDecision;
    W = 0;
    while (W < 1) {
        if (!b_Pause) W = Math::approach(W, 1, Time::frame());
        co_await nextFrame();
    }
    if (allowRandomValues) {
        // The two targets move 0.15 to opposite sides, this car's to the left and its neighbour's
        // to the right, to open a gap.
        setOwnTargetX(-kSideTargetX);
        setOtherTargetX(kSideTargetX);
    }
    if (CarController* car = carController.get()) {
        // The value and the flag are members so that StopCo can restore Force if the routine is
        // stopped halfway.
        sideRefForce_ = car->Force;
        forceLowered_ = true;
    }
    while (W < 4) {
        if (!b_Pause) {
            W = Math::approach(W, 4, Time::frame());
            // A Force of 500 falls to 420 within the first second and stays there until the loop
            // ends.
            if (CarController* car = carController.get())
                car->Force = Math::approach(car->Force, sideRefForce_ - kSideForceDrop, kSideForceDrop * Time::frame());
        }
        co_await nextFrame();
    }
    if (CarController* car = carController.get()) car->Force = sideRefForce_;
    forceLowered_ = false;
    if (allowRandomValues) {
        setOwnTargetX(0);
        setOtherTargetX(0);
    }
    W = 0;
    co_await nextFrame();
}

void CarAI::onCollisionBegin(const Collision& collision) {
    GameObject* other = collision.gameObject;
    const float speed = Math::magnitude(collision.relativeVelocity);
    // Written as a negated test so that a speed that is not a number is turned away as well. Light
    // touches up to 1.5 and hits during a running pause are ignored.
    if (!(speed > 1.5f) || !other || !other->compareTag("Car") || b_contactWithOtherCar) return;
    // Only a player's car: another bot's driver is active and enabled.
    if (const CarAI* driver = other->getInParent<CarAI>(); driver && driver->isActiveAndEnabled()) return;
    b_contactWithOtherCar = true;
    // Acceleration leaves the pedals alone while the contact flag is set, so they must be released
    // here.
    if (CarController* car = carController.get()) {
        car->b_btn_Acce = false;
        car->b_btn_Break = false;
    }
    impact = speed;
    startRoutine(kWaitAfterContact, WaitAfterContact());
}

Routine CarAI::WaitAfterContact() {
    // `impact` changes meaning here, from the speed of the hit to the length of the pause in
    // seconds: a hit at 6 waits 1 s, one at 3 waits 0.5 s.
    impact = impact > 5 ? 1.0f : 0.5f;
    float timer = 0;
    while (timer < impact) {
        if (!b_Pause) timer = Math::approach(timer, 1, Time::frame());
        co_await nextFrame();
    }
    b_contactWithOtherCar = false;
}

void CarAI::StopCo() {
    stopAllRoutines();
    // Force is written back only if a routine had lowered it; otherwise the stored value would be
    // an old one, or never set.
    if (forceLowered_) {
        if (CarController* car = carController.get()) car->Force = sideRefForce_;
        forceLowered_ = false;
    }
    WaitBeforeTakingDecision = 0;
    b_contactWithOtherCar = false;
    b_DisableRotation = false;
    CarMoveForward = true;
    b_endBackward = false;
}

// --- random values ---

void CarAI::initRandomValue() {
    tmpObj = gameObject().scene().find("Game_Manager");
    if (tmpObj) difficultyManager = tmpObj->get<DifficultyManager>();
    DifficultyManager* dm = difficultyManager.get();
    CarController* car = carController.get();
    // Car 1 takes no values from the table and draws no random ones.
    if (!dm || !car || car->playerNumber == 1) return;
    if (!dm->difficulties.empty()) {
        // A stored choice outside the table takes the nearest difficulty.
        const int last = static_cast<int>(dm->difficulties.size()) - 1;
        const int choice = std::clamp(Prefs::getInt(PrefKeys::DifficultyChoise, 0), 0, last);
        const DifficultyManager::_difficulties& d = dm->difficulties[choice];
        // Car 2 is the first to use the table and takes slot 0.
        const int k = car->playerNumber - 2;
        takeSlot(d.addGlobalSpeedOffset, k, car->offsetSpeedDifficultyManager);
        takeSlot(d.waypointSuccesRate, k, successRate_BestTargetPos);
        takeSlot(d.waypointMinTarget, k, TargetPosMin);
        takeSlot(d.waypointMaxTarget, k, TargetPosMax);
        takeSlot(d.speedSuccesRate, k, successRate_BestOffsetSpeed);
        takeSlot(d.speedOffset, k, offsetSpeedMin);
        takeSlot(d.rotationSuccesRate, k, successRate_BestOffsetRandomEulerAngle);
        takeSlot(d.rotationOffset, k, offsetRandomEulerAngleMin);
    }
    // Runs even when the table is empty, with the ranges and chances the driver already holds.
    F_RandomCarValues();
}

void CarAI::F_RandomCarValues() {
    if (!allowRandomValues) return;
    int r = Random::range(0, 101);
    // With a success rate of 70, a roll of 70 keeps the target on its line and 71 moves it by a
    // random offset. Speed and turn rate below have rolls of their own, so a car can do well at
    // one and badly at another.
    setOwnTargetX(r <= successRate_BestTargetPos ? 0.0f : Random::range(TargetPosMin, TargetPosMax));

    r = Random::range(0, 101);
    const float speed = r <= successRate_BestOffsetSpeed ? 0.0f : Random::range(offsetSpeedMin, offsetSpeedMax);
    if (CarController* car = carController.get()) car->randomSpeedOffset = speed;

    r = Random::range(0, 101);
    offsetRandomEulerAngle =
        r <= successRate_BestOffsetRandomEulerAngle ? 0.0f : Random::range(offsetRandomEulerAngleMin, offsetRandomEulerAngleMax);
}
