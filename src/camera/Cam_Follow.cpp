#include "camera/Cam_Follow.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarController.hpp"

float Cam_Follow::lerpAngle(float a, float b, float s) { return a + Math::deltaAngle(a, b) * Math::clamp01(s); }

void Cam_Follow::onStart() {
    invoke("beklecam", kGlideSeconds, [this] { beklecam(); });
    if (!b_Find_Target_Automatically) return;
    for (GameObject* obj : gameObject().scene().findAllWithTag("Car"))
        if (CarController* car = obj->get<CarController>()) setTarget(car);
}

void Cam_Follow::setTarget(CarController* car) {
    if (car) target = car->camTarget;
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
    const float h = Time::step();
    GameObject* t = target.get();
    if (firstcam_move) {
        if (t) transform().setPosition(Math::lerp(transform().position(), t->transform.position(), lerpfloat * h));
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
    currentRotationAngle = me.eulerAngles().y;
    currentHeight = me.position().y;
    currentRotationAngle = lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * h);
    currentHeight = Math::lerp(currentHeight, wantedHeight, heightDamping * h);
    currentRotation = Math::angleAxis(currentRotationAngle, Math::Up);
    Vec3 pos = targetPos - (currentRotation * Math::Forward) * distance;
    pos.y = currentHeight;
    me.setPosition(pos);
    me.lookAt(targetPos, Math::Up);
}
