/*
 * Builds the on-screen layer of the course: a clock, a key hint, a frame readout and a finish
 * panel that starts hidden. A CourseFinish component sits on the finish volume in the world and
 * not on the canvas. It is handed the panel, both time texts, the back button and a sound source,
 * and so joins the trigger to the UI.
 */
#include "content/menu/MenuStyle.hpp"
#include "content/party/ObstacleCourseParts.hpp"
#include "content/party/PartyStyle.hpp"
#include "platform/audio/AudioSource.hpp"
#include "party/course/CharacterControls.hpp"
#include "party/course/CourseFinish.hpp"
#include "party/course/FPSDisplay.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace ObstacleCourseParts {

GameObject& hud(Scene& scene, GameObject& finishVolume) {
    using namespace MenuStyle;
    GameObject& canvas = PartyStyle::canvas(scene, "Canvas_Course");
    Transform& c = canvas.transform;

    // The running clock, top centre.
    PartyStyle::panel(scene, c, "Clock Panel", {0.5f, 1}, {0, -Margin - 30}, {220, 60});
    Text& clock = label(scene, c, "Clock", "0:00:000", HeadingSize, {0.5f, 1}, {0, -Margin - 30}, {220, 60});
    // The checkpoint key's name is asked of the controls, so this part of the hint follows the
    // binding and need not be edited with it.
    PartyStyle::hint(scene, c,
                     "Arrows / WASD or left stick: run    Space or A: jump    Mouse or right stick: look    " +
                         CharacterControls::respawnBinding(false) + ": checkpoint");

    auto* fps = canvas.add<FPSDisplay>();
    fps->frameRate = 60;
    fps->label = FPSDisplay::makeLabel(c);

    // The finish panel, shown by the finish volume.
    GameObject& finish = scene.create("Finish Panel", &c);
    RectTransform::of(finish).stretch();
    PartyStyle::panel(scene, finish.transform, "Sheet", {0.5f, 0.5f}, {0, 0}, {620, 380});
    PartyStyle::title(scene, finish.transform, "Title", "FINISH!", TitleSize, {0.5f, 0.5f}, {0, 110}, {600, 90}).color =
        PartyStyle::Gold;
    label(scene, finish.transform, "Time Caption", "Your time", RowSize, {0.5f, 0.5f}, {0, 40}, {600, 36});
    Text& result = label(scene, finish.transform, "Time", "", HeadingSize, {0.5f, 0.5f}, {0, -5}, {600, 56});
    // Made before the button because the button's callback captures this raw pointer; the
    // component has to live as long as the button can be pressed.
    auto* courseFinish = finishVolume.add<CourseFinish>();
    Button& back = PartyStyle::button(scene, finish.transform, "Back", "Party menu", {0.5f, 0.5f}, {0, -100},
                                      [courseFinish] { courseFinish->BackToMenu(); }, PartyStyle::Pink);
    column({&back});
    courseFinish->panel = finish;
    courseFinish->clockLabel = clock;
    courseFinish->resultLabel = result;
    courseFinish->backButton = back.gameObject();
    courseFinish->fanfare = soundOn(finishVolume);
    // Title, texts and button are children of this object, so one switch hides them all.
    finish.setActive(false);
    return canvas;
}

} // namespace ObstacleCourseParts
