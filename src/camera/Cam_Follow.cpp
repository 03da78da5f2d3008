/*
 * Keeps a camera behind and above a car's camTarget. Setting a target places the camera there at
 * once; onStep then glides toward the point until the timer from onStart ends that phase, and
 * afterwards hands over to follow, which eases heading and height and passes the wished position
 * through clearView. The boom length in boom_ carries over from step to step, and
 * placeBehindTarget resets it so that a new target does not inherit an old pull-in.
 */
#include "camera/Cam_Follow.hpp"
#include <algorithm>
#include "camera/CameraOccluder.hpp"
#include <cmath>
#include "platform/core/Time.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"

// From 350 to 10 degrees at s 0.5 this gives 350 + 20 * 0.5 = 360, not 180; the result is not
// wrapped back below 360.
float Cam_Follow::lerpAngle(float a, float b, float s) { return a + Math::deltaAngle(a, b) * Math::clamp01(s); }

void Cam_Follow::onStart() {
    shown_ = Renderer::drawing();
    invoke("beklecam", kGlideSeconds, [this] { beklecam(); });
    // Collected once, so an occluder created after this start does not block the view.
    for (GameObject* obj : gameObject().scene().findAllWithTag(CameraOccluder::kTag))
        if (CameraOccluder* o = obj->get<CameraOccluder>()) occluders_.emplace_back(o);
    if (!b_Find_Target_Automatically) return;
    for (GameObject* obj : gameObject().scene().findAllWithTag("Car"))
        if (CarController* car = obj->get<CarController>()) setTarget(car);
}

void Cam_Follow::setTarget(CarController* car) {
    if (!car) return;
    target = car->camTarget;
    // The scene set the camera up over a grid slot, which need not be this car's (a time
    // trial starts further back): it starts behind the car it follows, the car in the middle.
    placeBehindTarget();
}

void Cam_Follow::placeBehindTarget() {
    GameObject* t = target.get();
    if (!t) return;
    const Vec3 at = t->transform.position();
    const Quat yaw = Math::angleAxis(t->transform.eulerAngles().y, Math::Up);
    Vec3 pos = at - (yaw * Math::Forward) * distance;
    pos.y = at.y + height;
    transform().setPosition(pos);
    transform().lookAt(at, Math::Up);
    // A negative boom makes the next clearView take its reach at once instead of easing out from
    // the old length.
    boom_ = -1;
}

int Cam_Follow::occluderMask() const {
    int mask = Physics::kDefaultRaycastLayers;
    // Clears the one bit of the target's layer, or the ray, which starts inside the car, could be
    // stopped by the car itself.
    if (const GameObject* t = target.get()) mask &= ~(1 << t->layer);
    return mask;
}

float Cam_Follow::firstBlock(const Vec3& from, const Vec3& direction, float full) const {
    float nearest = full;
    RaycastHit hit;
    if (Physics::raycast(from, direction, full, occluderMask(), &hit)) nearest = hit.distance;
    for (const Ref<CameraOccluder>& o : occluders_) {
        float d = 0;
        // Each hit shortens the ray for the occluders after it, so what remains is the nearest
        // block.
        if (o && o->raycast(from, direction, nearest, d)) nearest = d;
    }
    return nearest;
}

Vec3 Cam_Follow::clearView(const Vec3& from, const Vec3& wanted, float h) {
    const Vec3 boom = wanted - from;
    const float full = Math::magnitude(boom);
    // A boom of no length has no direction to divide out.
    if (full < 1e-4f) return wanted;
    const float block = firstBlock(from, boom / full, full);
    // With distance 10 and height 5 the boom is about 11.18 long: a block at 4 gives 3.7, a block
    // at 0.5 gives minDistance 0.6. The inner min keeps the lower clamp bound from passing the
    // upper one on a very short boom.
    const float reach = block < full ? std::clamp(block - occlusionMargin, std::min(minDistance, full), full) : full;
    // In at once, so the car is never hidden; out again gently once the view is clear.
    boom_ = boom_ < 0 || reach < boom_ ? reach : Math::approach(boom_, reach, pullOutRate * h);
    return from + boom / full * boom_;
}

void Cam_Follow::InitCamera(CarController* car, bool b_Splitscreen) {
    setTarget(car);
    if (!b_Splitscreen) return;
    cam = gameObject().get<Camera>();
    if (cam) cam->rect = Vec4{0.5f, 0, 1, 1};
}

void Cam_Follow::InitCameraHorizontal(CarController* car, bool b_Splitscreen, const std::string& PlayerName) {
    setTarget(car);
    if (!b_Splitscreen) return;
    Vec4 rect;
    if (PlayerName == "P1")
        rect = Vec4{0, 0.5f, 1, 1};
    else if (PlayerName == "P2")
        rect = Vec4{0, -0.5f, 1, 1};
    else
        return;
    cam = gameObject().get<Camera>();
    if (cam) cam->rect = rect;
}

void Cam_Follow::onStep() {
    if (!shown_) return;
    const float h = Time::step();
    GameObject* t = target.get();
    if (firstcam_move) {
        if (!t) return;
        // Cars leave the grid before the glide ends: it keeps them in the middle of the view.
        transform().setPosition(Math::lerp(transform().position(), t->transform.position(), lerpfloat * h));
        transform().lookAt(t->transform.position(), Math::Up);
        return;
    }
    if (b_Pause || !t) return;
    follow(h);
}

void Cam_Follow::follow(float h) {
    Transform& me = transform();
    const Transform& tt = target->transform;
    const Vec3 targetPos = tt.position();
    wantedRotationAngle = tt.eulerAngles().y;
    wantedHeight = targetPos.y + height;
    // Heading and height are read back from the transform, so easing continues from where the last
    // step left the camera, pull-in included.
    currentRotationAngle = me.eulerAngles().y;
    currentHeight = me.position().y;
    currentRotationAngle = lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * h);
    // Signed from the wanted heading to the current one: wanted 90 and current 20 give -70, which
    // is cut to -45, so the camera takes 45.
    const float lag = Math::deltaAngle(wantedRotationAngle, currentRotationAngle);
    if (std::abs(lag) > maxLagAngle) currentRotationAngle = wantedRotationAngle + std::copysign(maxLagAngle, lag);
    currentHeight = Math::lerp(currentHeight, wantedHeight, heightDamping * h);
    currentRotation = Math::angleAxis(currentRotationAngle, Math::Up);
    Vec3 pos = targetPos - (currentRotation * Math::Forward) * distance;
    // Replaces the height only, so distance stays a horizontal measure.
    pos.y = currentHeight;
    me.setPosition(clearView(targetPos, pos, h));
    me.lookAt(targetPos, Math::Up);
}
