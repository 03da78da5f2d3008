/*
 * Builds the opening scene of the party game: a toy car on a turntable, with a canvas of two
 * panels in front, one for starting and one for the logo. The introscript component ties them
 * together, holding both panels and the jingle. It is created before the canvas because the start
 * button's callback needs it, and it receives each panel once that has been made. Pressing start
 * plays the jingle and then hands over to introscript.
 */
#include "ads/ReklamScript.hpp"
#include "content/StoreNoticeOverlay.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/party/PartyPictures.hpp"
#include "content/party/PartyRecipes.hpp"
#include "content/party/PartyStyle.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/PreviewTurntable.hpp"
#include "party/flow/introscript.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

void PartyRecipes::intro(Scene& scene) {
    Scene::Batch batch(scene);
    // A run that starts here (--party) has not passed the race game's first scene, which
    // makes the ad manager and the store's notice strip; a second manager removes itself,
    // and the strip of the scene being left comes along.
    scene.create("ReklamScript").add<ReklamScript>();
    // The search runs in the engine's current scene, which is still the one being left, and not in
    // the scene under construction. Looking in the new one would miss the strip that is coming
    // along and add a second.
    if (!Engine::current().scene().find("StoreNotice")) StoreNoticeOverlay::add(scene);
    PartyStyle::playground(scene);
    PartyStyle::camera(scene, "Main Camera", {0, 2.2f, -4.2f}, {0, 0.4f, 0});
    GameObject& turntable = scene.create("Showcase");
    turntable.add<PreviewTurntable>()->degreesPerSecond = 40;
    // A child of the turntable, so it turns with it; the scale is set on the car and leaves the
    // turntable's own untouched.
    GameObject& car = PartyStyle::toyCar(scene, &turntable.transform, "ToyCar", PartyStyle::Red);
    car.transform.localScale = Vec3{1.6f};

    introscript& intro = *scene.create("IntroScript").add<introscript>();
    AudioSource& jingle = *intro.gameObject().add<AudioSource>();
    jingle.clip = AudioClip::jingle();
    // The clip has to wait for the start button and must not sound when the scene opens.
    jingle.playOnAwake = false;
    intro.playsound = &jingle;

    Transform& canvas = PartyStyle::canvas(scene, "Canvas_Intro").transform;
    GameObject& start = scene.create("StartPanel", &canvas);
    PartyStyle::title(scene, start.transform, "Title", "Toyracer Party", 72, {0.5f, 1}, {0, -120}, {1000, 100});
    PartyStyle::title(scene, start.transform, "Subtitle", "Mini-levels for one or two players", MenuStyle::HeadingSize,
                      {0.5f, 1}, {0, -195}, {1000, 56});
    // The callback runs after this function has returned, so it keeps its own Refs and tests each
    // before use; if one is gone, the other still does its part.
    Ref<introscript> handler = &intro;
    Ref<AudioSource> sound = &jingle;
    Button& startButton = PartyStyle::button(
        scene, start.transform, "Btn_Start", "Start", {0.5f, 0}, {0, 150},
        [handler, sound] {
            if (sound) sound->play();
            if (handler) handler->startbutton();
        },
        PartyStyle::Pink);
    // Names the button that takes the focus first, which the hint below relies on: Return or A
    // should work without a pointer.
    start.add<PageFocus>()->first = &startButton;
    PartyStyle::hint(scene, start.transform, "Return or A to start");
    intro.startpan = &start;

    // The maker's logo: a full-screen card, hidden until start is pressed.
    GameObject& logo = scene.create("LogoPanel", &canvas);
    Image& card = PartyStyle::panel(scene, logo.transform, "Card", {0.5f, 0.5f}, {0, 0}, {1232, 672}, PartyStyle::Violet);
    // Full opacity, or the start scene would show through the card.
    card.color.a = 1;
    PartyStyle::title(scene, logo.transform, "Maker", "TOYRACER", 96, {0.5f, 0.5f}, {0, 30}, {1100, 130});
    // Chequered flags above and below the name.
    for (float y : {130.0f, -130.0f}) {
        Image& flag = PartyStyle::panel(scene, logo.transform, "Flag", {0.5f, 0.5f}, {0, y}, {560, 40}, {1, 1, 1, 1});
        // 28 by 2 squares on a strip of 560 by 40 come out 20 units on each side; change both
        // together to keep them square.
        flag.sprite = PartyPictures::chequered(28, 2);
    }
    PartyStyle::title(scene, logo.transform, "Presents", "presents", MenuStyle::HeadingSize, {0.5f, 0.5f}, {0, -55},
                      {800, 56})
        .color = PartyStyle::Gold;
    logo.setActive(false);
    intro.zeltopan = &logo;
}
