/*
 * Builds the canvas of touch buttons and ties it to the race scene. The drive buttons share the
 * canvas's InitMobileInputs as their group, while the pause button calls the input checker
 * directly. After the buttons, build looks up the input checker, the game manager and the resume
 * button by name and connects those it finds. A name that is not there is passed over without a
 * message and its link stays unset.
 */
#include "content/TouchCanvas.hpp"
#include <string>
#include "input/CheckForInputs.hpp"
#include "input/InitMobileInputs.hpp"
#include "input/MobileButtons.hpp"
#include "input/MobileInitAfterPause.hpp"
#include "input/TouchButtonsSetting.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/EventTrigger.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"

namespace {
/// Above the race pages, so the buttons take the pointer before anything of the HUD.
constexpr int kSortingOrder = 1;
constexpr float kPad = 150; // steering and pedal buttons, square
// Goes to both the image and MobileButtons::idleColor, so a button starts out in the colour it is
// told is its idle one.
const Vec4 kIdle{0, 0, 0, 0.45f};

// Makes a tinted box with a caption stretched over it and returns the box's image. The caption
// takes no raycasts, so the pointer reaches the box, where the callers put their event components.
Image& face(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, float size,
            Vec2 anchor, Vec2 position, Vec2 extent) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    Image& img = *obj.add<Image>();
    img.color = kIdle;
    GameObject& label = scene.create("Text", &obj.transform);
    RectTransform::of(label).stretch();
    Text& t = *label.add<Text>();
    t.text = caption;
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = {1, 1, 1, 0.9f};
    t.raycastTarget = false;
    return img;
}

// What a button drives; build sets one flag for each button and leaves the rest false.
struct Flags {
    bool left = false, right = false, accelerate = false, brake = false, respawn = false;
};

// Puts an EventTrigger and a MobileButtons on a face, in that order, and copies the flags over.
void touchButton(Scene& scene, Transform& canvas, InitMobileInputs& group, const std::string& name,
                 const std::string& caption, float size, Vec2 anchor, Vec2 position, Vec2 extent, Flags f) {
    Image& img = face(scene, canvas, name, caption, size, anchor, position, extent);
    img.gameObject().add<EventTrigger>();
    MobileButtons& b = *img.gameObject().add<MobileButtons>();
    b.grpInputs = &group;
    b.btn_Left = f.left;
    b.btn_Right = f.right;
    b.btn_Accelerate = f.accelerate;
    b.btn_Break = f.brake;
    b.btn_Respawn = f.respawn;
    b.graphic = &img;
    b.idleColor = kIdle;
}

// Goes through the scene's object list without asking whether an object is active, because the
// resume button belongs to a pause page that may be hidden at this point. The first match that is
// not destroyed wins; null if there is none.
GameObject* findIncludingHidden(Scene& scene, const std::string& name) {
    for (const auto& obj : scene.objects())
        if (obj->name == name && !obj->isDestroyed()) return obj.get();
    return nullptr;
}
} // namespace

GameObject& TouchCanvas::build(Scene& scene) {
    GameObject& root = scene.create("Canvas_MobileButtons");
    Canvas& canvas = *root.add<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    RectTransform::of(root).stretch();
    InitMobileInputs& group = *root.add<InitMobileInputs>();

    // Thumbs on the lower corners, clear of the speed read-outs along the bottom edge.
    const Vec2 square{kPad, kPad};
    // Centres at 110 and 280 with boxes 150 wide leave a gap of 20 between the two; the pedals
    // mirror this from the right edge.
    touchButton(scene, root.transform, group, "Btn_Mobile_Left", "<", 96, {0, 0}, {110, 180}, square, {.left = true});
    touchButton(scene, root.transform, group, "Btn_Mobile_Right", ">", 96, {0, 0}, {280, 180}, square, {.right = true});
    touchButton(scene, root.transform, group, "Btn_Mobile_Brake", "Brake", 30, {1, 0}, {-280, 180}, square, {.brake = true});
    touchButton(scene, root.transform, group, "Btn_Mobile_Accelerate", "Go", 44, {1, 0}, {-110, 180}, square,
                {.accelerate = true});
    touchButton(scene, root.transform, group, "Btn_Mobile_Respawn", "Respawn", 26, {0.5f, 0}, {0, 60}, {180, 64},
                {.respawn = true});

    // Pause: a tap opens the pause menu as the pause key does, and takes the buttons away.
    Image& pause = face(scene, root.transform, "Btn_Mobile_Pause", "Pause", 26, {0.5f, 1}, {-220, -40}, {150, 52});
    EventTrigger& tap = *pause.gameObject().add<EventTrigger>();
    Scene* s = &scene;
    // The checker is looked up at each tap, so this button works whether or not the object was
    // there during build.
    tap.addListener(UiEventType::PointerClick, [s](const UiEventData&) {
        if (GameObject* obj = s->find("Check_GamepadInputs"))
            if (auto* checks = obj->get<CheckForInputs>()) checks->F_OpenMenu();
    });

    // An object of its own, outside the canvas, so it stays active while the canvas it looks after
    // is hidden.
    MobileInitAfterPause& afterPause = *scene.create("MobileInitAfterPause").add<MobileInitAfterPause>();
    afterPause.MobileInputCanvas = &root;
    if (GameObject* obj = scene.find("Check_GamepadInputs"))
        if (auto* checks = obj->get<CheckForInputs>()) checks->mobileInput = &afterPause;
    if (GameObject* obj = scene.find("Game_Manager"))
        if (auto* gm = obj->get<Game_Manager>()) gm->canvasMobileInputs = &root;
    if (GameObject* resume = findIncludingHidden(scene, "Btn_Resume"))
        if (auto* b = resume->get<Button>()) {
            // The listener keeps a Ref and tests it before use, so a click after the component is
            // gone does nothing.
            Ref<MobileInitAfterPause> ref = &afterPause;
            b->onClick.addListener([ref] { if (ref) ref->ActivateMobileInput(); });
        }
    // Comes after all the wiring, so the links are the same whether the buttons start shown or
    // hidden.
    root.setActive(TouchButtonsSetting::enabled());
    return root;
}
