/*
 * Lays out the party menu: a waving toy driver and a car on the right, a column of four buttons on
 * the left, a sound switch and the stored gold in the top corners. The scripts on the Managers
 * object come first, because the button callbacks capture handles to them. The sound switch is
 * linked both ways: its button calls the Scenemanager, which in turn receives the icon image to
 * change. The driver's animator goes to the soundmanager together with four sound sources.
 */
#include <string>
#include "content/GameScenes.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/party/PartyPictures.hpp"
#include "content/party/PartyRecipes.hpp"
#include "content/party/PartyStyle.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/ButtonLook.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "party/flow/PartySceneList.hpp"
#include "party/flow/RandomSceneManager.hpp"
#include "party/flow/Scenemanager.hpp"
#include "party/flow/soundmanager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
const Vec4 kSkin{0.98f, 0.8f, 0.64f, 1};
const Vec4 kDark{0.1f, 0.08f, 0.12f, 1};

// Makes a piece at a position relative to its parent. With a null mesh it becomes an empty pivot
// and the colour is ignored, which is how the shoulders are made.
GameObject& part(Scene& scene, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, Vec3 at,
                 const Vec4& color) {
    GameObject& g = scene.create(name, &parent);
    g.transform.localPosition = at;
    if (mesh) g.add<MeshRenderer>(std::move(mesh), color);
    return g;
}

/// The menu character: a toy driver in overalls and cap whose "handraising" trigger makes
/// it wave.
Animator& mascot(Scene& scene, Vec3 at) {
    GameObject& root = scene.create("MenuCharacter");
    root.transform.setPosition(at);
    // The face is built towards +z while the camera stands at z -5.2. Turning by 200 degrees
    // brings it round to the camera, 20 degrees past a straight look.
    root.transform.setLocalEulerAngles({0, 200, 0});
    Transform& t = root.transform;
    for (float x : {-0.14f, 0.14f}) part(scene, t, "Leg", MeshShapes::box({0.17f, 0.6f, 0.2f}), {x, 0.3f, 0}, PartyStyle::Blue);
    // The parts stack from the ground: the legs end at 0.6, the body spans 0.6 to 1.3, and the
    // head starts at 1.29, overlapping slightly so no gap shows.
    part(scene, t, "Body", MeshShapes::cylinder(0.3f, 0.7f), {0, 0.95f, 0}, PartyStyle::Orange);
    part(scene, t, "Head", MeshShapes::sphere(0.27f), {0, 1.56f, 0}, kSkin);
    part(scene, t, "Cap", MeshShapes::cylinder(0.26f, 0.14f), {0, 1.76f, 0}, PartyStyle::Red);
    part(scene, t, "Peak", MeshShapes::box({0.34f, 0.04f, 0.2f}), {0, 1.7f, 0.27f}, PartyStyle::Red);
    for (float x : {-0.1f, 0.1f}) part(scene, t, "Eye", MeshShapes::sphere(0.04f), {x, 1.6f, 0.24f}, kDark);
    for (float x : {-0.38f, 0.38f}) {
        // An empty pivot at shoulder height, with arm and hand hanging below it, so rotating it
        // lifts both. The sign of x picks the name: -0.38 gives ArmL, 0.38 gives ArmR.
        GameObject& shoulder = part(scene, t, x < 0 ? "ArmL" : "ArmR", nullptr, {x, 1.22f, 0}, {});
        part(scene, shoulder.transform, "Arm", MeshShapes::box({0.14f, 0.55f, 0.14f}), {0, -0.27f, 0}, PartyStyle::Orange);
        part(scene, shoulder.transform, "Hand", MeshShapes::sphere(0.09f), {0, -0.58f, 0}, kSkin);
    }

    AnimationClip wave;
    wave.name = "HandRaising";
    // The path has to match the name of the shoulder pivot. The arm rises to 155 degrees by 0.35,
    // sways between 125 and 160, and is back at 0 by 1.8, so the clip ends in the resting pose.
    wave.key("ArmR", AnimationClip::Property::LocalEulerAngles,
             {{0, {0, 0, 0}}, {0.35f, {0, 0, 155}}, {0.6f, {0, 0, 125}}, {0.85f, {0, 0, 160}},
              {1.1f, {0, 0, 125}}, {1.35f, {0, 0, 155}}, {1.8f, {0, 0, 0}}});
    Animator& animator = *root.add<Animator>();
    animator.states = {{"Idle", {}, 1}, {"HandRaising", wave, 1}};
    // Idle leads to HandRaising on the trigger, and HandRaising leads back to Idle, so the
    // character can wave again later. The names must match the states above.
    animator.transitions = {{"Idle", "HandRaising", "handraising", "", true}, {"HandRaising", "Idle", "", "", true}};
    return animator;
}

// Adds a further source to `holder` for each call, so several sounds can share one object, each
// with its own clip. None starts by itself.
Ref<AudioSource> sound(GameObject& holder, std::shared_ptr<const AudioClip> clip) {
    AudioSource& s = *holder.add<AudioSource>();
    s.clip = std::move(clip);
    s.playOnAwake = false;
    return &s;
}

// Hands back both halves of the button: the caller needs the button for navigation and the icon
// for the picture. The references belong to scene objects, so they mustn't be kept beyond the
// scene.
struct IconButton {
    Button& button;
    Image& icon;
};

/// A square button at the top-left with a white icon on it.
IconButton iconButton(Scene& scene, Transform& parent, const std::string& name, std::function<void()> onClick) {
    // The 36 is half the side of 72, so the button's edges keep exactly the margin from the screen
    // edges.
    Button& b = PartyStyle::button(scene, parent, name, "", {0, 1}, {MenuStyle::Margin + 36, -MenuStyle::Margin - 36},
                                   std::move(onClick), PartyStyle::Teal);
    RectTransform::of(b.gameObject()).sizeDelta = {72, 72};
    // The size has just changed to a square, so the background is redrawn to fit; the picture of a
    // wide button would be squeezed.
    b.gameObject().get<Image>()->sprite = PartyStyle::rounded({72, 72}, 22);
    GameObject& icon = scene.create("Icon", &b.transform());
    RectTransform::of(icon).stretch(10, 10, 10, 10);
    Image& image = *icon.add<Image>();
    image.raycastTarget = false;
    // Relies on PartyStyle::button having added a ButtonLook, as the line for the background
    // relies on its Image. The icon gets no sprite here; choosing one is up to the caller.
    b.gameObject().get<ButtonLook>()->icon = &image;
    return {b, image};
}

/// The stored gold at the top-right: a coin and the count.
void goldCounter(Scene& scene, Transform& parent) {
    Image& box = PartyStyle::panel(scene, parent, "GoldPanel", {1, 1}, {-MenuStyle::Margin - 90, -MenuStyle::Margin - 36},
                                   {180, 72});
    GameObject& coin = scene.create("GoldIcon", &box.transform());
    RectTransform::of(coin).place({0, 0.5f}, {44, 0}, {48, 48});
    Image& icon = *coin.add<Image>();
    icon.sprite = PartyPictures::coin();
    icon.color = PartyStyle::Gold;
    icon.raycastTarget = false;
    // The number is read once, while the menu is built, so a later change to the stored gold
    // doesn't alter this text. The label is 90 wide around x 125, so it starts at 80, 12 past the
    // coin's right edge at 68.
    MenuStyle::label(scene, box.transform(), "GoldText", std::to_string(Prefs::getInt(PrefKeys::HowManyGold)),
                     MenuStyle::HeadingSize, {0, 0.5f}, {80 + 45, 0}, {90, 60}, TextAnchor::MiddleLeft);
}
} // namespace

void PartyRecipes::menu(Scene& scene) {
    Scene::Batch batch(scene);
    PartyStyle::playground(scene);
    // Aimed at x -1.3, left of the driver at 0.2 and the car at 1.6. Both move to the right of the
    // picture, leaving the left for the buttons.
    PartyStyle::camera(scene, "Main Camera", {0, 1.7f, -5.2f}, {-1.3f, 1.1f, 0});
    Animator& character = mascot(scene, {0.2f, 0, 0});
    PartyStyle::toyCar(scene, nullptr, "ToyCar", PartyStyle::Red).transform.setPosition({1.6f, 0, 0.6f});

    GameObject& managers = scene.create("Managers");
    Scenemanager& switcher = *managers.add<Scenemanager>();
    switcher.soundon = PartyPictures::speaker(true);
    switcher.soundoff = PartyPictures::speaker(false);
    RandomSceneManager& random = *managers.add<RandomSceneManager>();
    soundmanager& sounds = *managers.add<soundmanager>();
    sounds.playeranimator = &character;
    sounds.hellosound = sound(managers, AudioClip::jingle());
    sounds.surprise = sound(managers, AudioClip::stamp());
    sounds.skinchange = sound(managers, AudioClip::beep());
    sounds.goldminus = sound(managers, AudioClip::coin());

    Transform& canvas = PartyStyle::canvas(scene, "Canvas_PartyMenu").transform;
    GameObject& page = scene.create("Page_PartyMenu", &canvas);
    // The centre of the column. Its left edge lies at the margin plus 72, the width of the sound
    // button, so the column starts where that button ends.
    const float x = MenuStyle::Margin + 72 + MenuStyle::ButtonExtent.x / 2;
    PartyStyle::title(scene, page.transform, "Title", "Party", 72, {0, 1}, {x, -150}, {500, 90});
    Ref<Scenemanager> s = &switcher;
    IconButton soundButton = iconButton(scene, page.transform, "Btn_Sound", [s] {
        if (s) s->sound();
    });
    // Possible only now that the button exists, while its callback already needed the switcher.
    // This closes the loop between the two.
    switcher.soundimage = &soundButton.icon;
    goldCounter(scene, page.transform);

    const float step = MenuStyle::ButtonExtent.y + MenuStyle::ButtonGap;
    // Measured from the middle of the left edge: row 0 is 110 above it, and further rows go down
    // by one step.
    auto at = [&](int row) { return Vec2{x, 110 - step * static_cast<float>(row)}; };
    Ref<RandomSceneManager> r = &random;
    Button& play = PartyStyle::button(scene, page.transform, "Btn_Play", "Play", {0, 0.5f}, at(0), [s] {
        if (s) s->PlayButton();
    }, PartyStyle::Pink);
    Button& lucky = PartyStyle::button(scene, page.transform, "Btn_Random", "Random level", {0, 0.5f}, at(1), [r] {
        if (r) r->loadrandomscene();
    });
    Button& course = PartyStyle::button(scene, page.transform, "Btn_Obstacle", "Obstacle course", {0, 0.5f}, at(2),
                                        [] { PartySceneList::load(PartySceneList::ObstacleCourse); });
    // The sound switch is the party game's: the race game comes back with its sound on.
    Button& back = PartyStyle::button(scene, page.transform, "Btn_Back", "Race game", {0, 0.5f}, at(3), [] {
        Audio::setPaused(false);
        Engine::current().scenes().load(GameScenes::MainMenu);
    }, PartyStyle::Teal);
    // Called before the sound button is linked in, so the up link given to Play below is the one
    // that stays.
    MenuStyle::column({&play, &lucky, &course, &back});
    // The sound button sits above the column; up from Play reaches it, down from it Play.
    play.navigation.selectOnUp = &soundButton.button;
    // Set to explicit so the two links below decide where the focus goes. Up from the sound button
    // jumps to Back at the foot of the column.
    soundButton.button.navigation.mode = Navigation::Mode::Explicit;
    soundButton.button.navigation.selectOnDown = &play;
    soundButton.button.navigation.selectOnUp = &back;
    page.add<PageFocus>()->first = &play;
    page.add<PageBack>()->button = &back;
    PartyStyle::hint(scene, page.transform,
                     "Arrow keys or stick to move  \xC2\xB7  Return or A to choose  \xC2\xB7  Escape or B for the race game");
}
