/*
 * Drives buttons, sliders, toggles and toggle groups through a live scene. UiBuilder puts the
 * widgets on one canvas, the tests set mouse and key input or call the setters, and frames() gives
 * the event system its turn to act on that input. Results are read back from the widgets, their
 * rects, the listeners' records or the built draw list. Input is set first and a frame run after
 * it, or the widget has not seen it yet. Rects and draw lists are taken at 1280 by 720.
 */
#include <gtest/gtest.h>
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Toggle.hpp"
#include "platform/ui/widgets/ToggleGroup.hpp"
#include "support/EngineFixture.hpp"

namespace {
class UiWidgetsTest : public EngineFixture {
protected:
    // The member initialisers run before this body, so the canvas already exists and es loses its
    // null default here.
    UiWidgetsTest() { es = UiBuilder::eventSystem(scene()).get<EventSystem>(); }

    GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
    EventSystem* es = nullptr;

    // Screen rects and the mouse count y from opposite edges, so y is flipped against the height
    // of 720: {5, 5} is sent as {5, 715}.
    void mouseAt(Vec2 screen) { input.setMousePosition({screen.x, 720 - screen.y}); }
    UiRect rectOf(const Component& c) { return RectTransform::of(c.gameObject()).screenRect(1280, 720); }
    // Press and release get a frame each, so the event system sees both edges. The pointer stays
    // over the widget afterwards.
    void click(const Component& c) {
        mouseAt(rectOf(c).center());
        input.press(KeyCode::Mouse0);
        frames(1);
        input.release(KeyCode::Mouse0);
        frames(1);
    }
};
} // namespace

TEST_F(UiWidgetsTest, ButtonStatesTintItsImage) {
    Button& b = UiBuilder::button(canvas.transform, "B", "Play");
    Image* img = b.gameObject().get<Image>();
    b.colors.highlightedColor = {1, 1, 0, 1};
    b.colors.pressedColor = {1, 0, 0, 1};
    b.colors.selectedColor = {0, 1, 0, 1};
    b.colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    // An alpha below 1 shows that a tint multiplies the image's own colour and does not replace
    // it.
    img->color = {1, 1, 1, 0.8f};
    auto drawn = [&] {
        frames(1);
        // at() throws on an empty list, so a button that draws nothing fails the test.
        return UiDrawList::build(1280, 720).quads.at(0).color;
    };
    EXPECT_EQ(drawn(), (Vec4{1, 1, 1, 0.8f}));
    mouseAt(rectOf(b).center());
    EXPECT_EQ(drawn(), (Vec4{1, 1, 0, 0.8f}));
    input.press(KeyCode::Mouse0);
    EXPECT_EQ(drawn(), (Vec4{1, 0, 0, 0.8f}));
    // Pressed but dragged off: not shown pressed; released: selected.
    mouseAt({5, 5});
    // The press has already selected the button, so the selected tint shows while the mouse is
    // still down.
    EXPECT_EQ(drawn(), (Vec4{0, 1, 0, 0.8f}));
    input.release(KeyCode::Mouse0);
    EXPECT_EQ(drawn(), (Vec4{0, 1, 0, 0.8f}));
    b.interactable = false;
    // Alpha is multiplied too: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(drawn(), (Vec4{0.5f, 0.5f, 0.5f, 0.4f}));
    b.interactable = true;
    b.transition = Selectable::Transition::None;
    // With no transition the image's own colour shows again, so no earlier tint has stuck to it.
    EXPECT_EQ(drawn(), (Vec4{1, 1, 1, 0.8f}));
}

TEST_F(UiWidgetsTest, SliderClampsRoundsAndNotifiesOnChange) {
    Slider& s = UiBuilder::slider(canvas.transform, "Volume", 0, 10, 5);
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    // From 5, the request for 12 is clamped to 10 and heard as 10; -3 is heard as 0.
    s.setValue(12);
    s.setValue(10); // no change, no call
    s.setValue(-3);
    s.wholeNumbers = true;
    // Whole numbers round to the nearest, so 2.6 is heard as 3.
    s.setValue(2.6f);
    // The value and its rects change but no listener is called, which is why 7 is missing from the
    // heard list.
    s.setValueWithoutNotify(7);
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 3}));
    EXPECT_EQ(s.value(), 7);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.7f);
    // The fill runs from the start to the value, the handle sits at it.
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.7f);
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.7f);
    s.direction = Slider::Direction::RightToLeft;
    frames(1);
    // Mirrored, the fill starts at 1 - 0.7 = 0.3 and ends at the right edge.
    EXPECT_FLOAT_EQ(s.fillRect->anchorMin.x, 0.3f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 1.0f);
}

TEST_F(UiWidgetsTest, SliderFollowsPointerAndArrowKeys) {
    Slider& s = UiBuilder::slider(canvas.transform, "Volume", 0, 1, 0);
    RectTransform::of(s.gameObject()).sizeDelta = {220, 20};
    float last = -1;
    s.onValueChanged.addListener([&](float v) { last = v; });
    // The handle travels over the slide area (10 px in from each end).
    const UiRect track = RectTransform::of(s.handleRect->transform().parent()->gameObject()).screenRect(1280, 720);
    // The pointer positions below rely on this width: 50 of 200 px is 0.25 and 150 of 200 is 0.75.
    ASSERT_FLOAT_EQ(track.width, 200);
    mouseAt({track.xMin() + 50, track.center().y});
    input.press(KeyCode::Mouse0);
    frames(1);
    EXPECT_NEAR(last, 0.25f, 1e-4f);
    mouseAt({track.xMin() + 150, track.center().y + 40}); // dragging may leave the widget
    frames(1);
    EXPECT_NEAR(last, 0.75f, 1e-4f);
    mouseAt({track.xMax() + 100, track.center().y});
    frames(1);
    EXPECT_EQ(last, 1.0f);
    input.release(KeyCode::Mouse0);
    frames(1);
    // The start of the track would give 0 if the drag were still going on.
    mouseAt({track.xMin(), track.center().y});
    frames(1);
    EXPECT_EQ(last, 1.0f); // released: moving no longer drags

    // Selected, left and right step a tenth of the range; up and down navigate away.
    ASSERT_EQ(es->currentSelectedGameObject(), &s.gameObject());
    input.tap(KeyCode::LeftArrow);
    frames(2);
    // One step is 0.1 of the range 0 to 1, so the value goes from 1 to 0.9.
    EXPECT_NEAR(s.value(), 0.9f, 1e-5f);
    Button& below = UiBuilder::button(canvas.transform, "Below", "x");
    // Moved lower than the slider, so that the down arrow finds it as the neighbour.
    RectTransform::of(below.gameObject()).anchoredPosition.y = -100;
    input.tap(KeyCode::DownArrow);
    frames(2);
    EXPECT_EQ(es->currentSelectedGameObject(), &below.gameObject());
    EXPECT_NEAR(s.value(), 0.9f, 1e-5f);
}

TEST_F(UiWidgetsTest, ToggleFlipsAndShowsItsCheckmark) {
    Toggle& t = UiBuilder::toggle(canvas.transform, "Sound", "Sound", true);
    std::vector<bool> heard;
    t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    ASSERT_TRUE(t.graphic);
    click(*t.graphic); // the check mark is a child: the click reaches the toggle
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.graphic->enabled);
    es->setSelectedGameObject(&t.gameObject());
    input.tap(KeyCode::Return);
    frames(2);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic->enabled);
    // The toggle is already on, so this call is not heard; the next one is silent by design. Two
    // entries remain.
    t.setIsOn(true);
    t.setIsOnWithoutNotify(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(UiWidgetsTest, ToggleGroupKeepsOneOn) {
    ToggleGroup* group = canvas.add<ToggleGroup>();
    std::vector<Toggle*> ts;
    for (int i = 0; i < 3; ++i) {
        Toggle& t = UiBuilder::toggle(canvas.transform, "T" + std::to_string(i), "T", i == 0);
        t.group = group;
        ts.push_back(&t);
    }
    int changes = 0;
    // Listeners are added after the set-up, so only the changes made below are counted.
    for (Toggle* t : ts) t->onValueChanged.addListener([&](bool) { ++changes; });
    ts[2]->setIsOn(true);
    EXPECT_EQ((std::vector<bool>{ts[0]->isOn(), ts[1]->isOn(), ts[2]->isOn()}), (std::vector<bool>{false, false, true}));
    // One call for the toggle that went on and one for the first toggle, which the group switched
    // off.
    EXPECT_EQ(changes, 2);
    ts[2]->setIsOn(false); // the last one on stays on
    EXPECT_TRUE(ts[2]->isOn());
    group->allowSwitchOff = true;
    ts[2]->setIsOn(false);
    EXPECT_FALSE(group->anyTogglesOn());
    ts[1]->setIsOn(true);
    group->allowSwitchOff = false;
    // Unlike setIsOn(false), this empties the group even while allowSwitchOff is false.
    group->setAllTogglesOff();
    EXPECT_FALSE(group->anyTogglesOn());
}
