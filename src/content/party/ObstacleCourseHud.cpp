#include "content/menu/MenuStyle.hpp"
#include "content/party/ObstacleCourseParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "party/course/CharacterControls.hpp"
#include "party/course/CourseFinish.hpp"
#include "party/course/FPSDisplay.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace ObstacleCourseParts {
namespace {
const Vec4 kPartyPanel{0.35f, 0.12f, 0.6f, 0.92f};
const Vec4 kGold{1.0f, 0.84f, 0.25f, 1};
} // namespace

GameObject& hud(Scene& scene, GameObject& finishVolume) {
    using namespace MenuStyle;
    GameObject& canvas = UiBuilder::canvas(scene, "Canvas_Course");
    canvas.get<Canvas>()->referenceResolution = {1280, 720};
    UiBuilder::eventSystem(scene);
    Transform& c = canvas.transform;

    // The running clock, top centre.
    panel(scene, c, "Clock Panel", {0.5f, 1}, {0, -Margin - 30}, {220, 60}).color = kPartyPanel;
    Text& clock = label(scene, c, "Clock", "0:00:000", HeadingSize, {0.5f, 1}, {0, -Margin - 30}, {220, 60});

    panel(scene, c, "Hint Panel", {0.5f, 0}, {0, Margin + 18}, {1000, 36});
    const std::string hint = "Arrows / WASD or left stick: run     Space or A: jump     Mouse or right stick: look     " +
                             CharacterControls::respawnBinding(false) + ": back to checkpoint";
    label(scene, c, "Hint", hint, HintSize - 2, {0.5f, 0}, {0, Margin + 18}, {1000, 36});

    auto* fps = canvas.add<FPSDisplay>();
    fps->frameRate = 60;
    fps->label = FPSDisplay::makeLabel(c);

    // The finish panel, shown by the finish volume.
    GameObject& finish = scene.create("Finish Panel", &c);
    RectTransform::of(finish).stretch();
    Image& sheet = panel(scene, finish.transform, "Sheet", {0.5f, 0.5f}, {0, 0}, {620, 380});
    sheet.color = kPartyPanel;
    Text& title = label(scene, finish.transform, "Title", "FINISH!", TitleSize, {0.5f, 0.5f}, {0, 110}, {600, 90});
    title.color = kGold;
    title.shadowColor = {0, 0, 0, 0.5f};
    label(scene, finish.transform, "Time Caption", "Your time", RowSize, {0.5f, 0.5f}, {0, 40}, {600, 36});
    Text& result = label(scene, finish.transform, "Time", "", HeadingSize, {0.5f, 0.5f}, {0, -5}, {600, 56});
    auto* courseFinish = finishVolume.add<CourseFinish>();
    Button& back = button(scene, finish.transform, "Back", "Party menu", {0.5f, 0.5f}, {0, -100},
                          [courseFinish] { courseFinish->BackToMenu(); });
    column({&back});
    courseFinish->panel = finish;
    courseFinish->clockLabel = clock;
    courseFinish->resultLabel = result;
    courseFinish->backButton = back.gameObject();
    courseFinish->fanfare = soundOn(finishVolume);
    finish.setActive(false);
    return canvas;
}

} // namespace ObstacleCourseParts
