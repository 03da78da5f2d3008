/*
 * Exercises the menu's shared widgets on a bare canvas, without the game's menu scene: sounds,
 * focus colours, key navigation, sliders and check buttons. The fixture creates an event system
 * and a canvas, the tests build widgets through MenuStyle, and the helpers feed one key or pointer
 * change and then run a frame. Focus lives in the event system and the sounds belong to the scene,
 * so both are shared by the widgets of a test. Canvas and screen are both 1280 by 720, which lets
 * a widget's rectangle be used directly as a pointer position.
 */
#include "content/menu/MenuStyle.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/widgets/Toggle.hpp"
#include "support/EngineFixture.hpp"

namespace {
class MenuStyleTest : public EngineFixture {
protected:
    // The canvas is already there, since its member initialiser runs before this body; stretching
    // makes it fill the screen, which the positions below count on.
    MenuStyleTest() {
        events = UiBuilder::eventSystem(scene()).get<EventSystem>();
        canvas.add<Canvas>()->referenceResolution = {1280, 720};
        RectTransform::of(canvas).stretch();
    }
    // The callback keeps the pointer and not the count, so the counter has to live as long as the
    // button may be clicked. Without a counter a click does nothing.
    Button& button(const std::string& name, Vec2 at, int* clicks = nullptr) {
        return MenuStyle::button(scene(), canvas.transform, name, name, {0.5f, 0.5f}, at,
                                 [clicks] { if (clicks) ++*clicks; });
    }
    void tap(KeyCode k) {
        input.tap(k);
        frames(1);
    }
    void mouse(Vec2 screen, bool down) {
        // The input counts y from the opposite edge, so a y of 100 is passed on as 620.
        input.setMousePosition({screen.x, 720 - screen.y});
        // With down false the button is released even if it was not held, so the same helper also
        // serves to move the pointer without a click.
        down ? input.press(KeyCode::Mouse0) : input.release(KeyCode::Mouse0);
        frames(1);
    }
    Vec2 centre(const Component& c) { return RectTransform::of(c.gameObject()).screenRect(1280, 720).center(); }
    /// Lets every menu sound finish, so the next one is seen to start.
    void quiet() { runSeconds(0.2); }

    GameObject& canvas = scene().create("Canvas");
    EventSystem* events = nullptr;
};
} // namespace

TEST_F(MenuStyleTest, EveryMenuButtonTicksOnMoveAndClicksOnSubmitAndUnderThePointer) {
    int clicks = 0;
    Button& top = button("Top", {0, 40}, &clicks);
    Button& bottom = button("Bottom", {0, -40}, &clicks);
    // Links the two for the arrow keys; the DownArrow step below depends on it.
    MenuStyle::column({&top, &bottom});
    const MenuStyle::Sounds sounds = MenuStyle::sounds(scene());
    EXPECT_EQ(sounds.submit.clip, AudioClip::menuSubmit());
    EXPECT_EQ(sounds.move.clip, AudioClip::menuMove());
    // Focus given by code is silent; only the moves and presses that follow may start a sound.
    top.select();
    frames(1);
    EXPECT_FALSE(sounds.submit.isPlaying() || sounds.move.isPlaying()) << "nothing sounds by itself";

    tap(KeyCode::DownArrow);
    EXPECT_EQ(events->currentSelectedGameObject(), &bottom.gameObject());
    EXPECT_TRUE(sounds.move.isPlaying());
    EXPECT_FALSE(sounds.submit.isPlaying());
    // Without the pause the move sound could still be playing, and the check that it is silent
    // after Return would fail.
    quiet();
    tap(KeyCode::Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sounds.submit.isPlaying());
    EXPECT_FALSE(sounds.move.isPlaying());

    quiet();
    mouse(centre(top), true);
    EXPECT_TRUE(sounds.submit.isPlaying());
    // Pressed, the button shrinks below its normal size; after the release, with the pointer still
    // on it, it is larger than normal.
    EXPECT_LT(top.transform().localScale.x, 1.0f);
    mouse(centre(top), false);
    EXPECT_TRUE(sounds.move.isPlaying()) << "the release answers softer";
    EXPECT_GT(top.transform().localScale.x, 1.0f);
    // One click from Return on Bottom and one from the pointer on Top, which share the counter.
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuStyleTest, GridRowsWrapAcrossAndStepDownToTheNearestWidget) {
    Button& low = button("Low", {-256, 100});
    Button& mid = button("Mid", {0, 100});
    Button& high = button("High", {256, 100});
    Button& previous = button("Previous", {-256, 20});
    Button& next = button("Next", {256, 20});
    Button& apply = button("Apply", {0, -60});
    MenuStyle::grid({{&low, &mid, &high}, {&previous, &next}, {&apply}});
    struct Case {
        const char* from;
        const Navigation& nav;
        Selectable *up, *down, *left, *right;
    };
    // Up from the top row wraps to the bottom and down from the bottom row to the top. Next has
    // one neighbour, so left and right both lead to it; Apply is alone in its row and gets none.
    // Previous and Next lie equally far from Apply, 256 to either side, and the first of the row
    // wins.
    const Case cases[] = {
        {"Low", low.navigation, &apply, &previous, &high, &mid},
        {"High", high.navigation, &apply, &next, &mid, &low},
        {"Next", next.navigation, &high, &apply, &previous, &previous},
        {"Apply", apply.navigation, &previous, &mid, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.nav.mode, Navigation::Mode::Explicit) << c.from;
        EXPECT_EQ(c.nav.selectOnUp.get(), c.up) << c.from;
        EXPECT_EQ(c.nav.selectOnDown.get(), c.down) << c.from;
        EXPECT_EQ(c.nav.selectOnLeft.get(), c.left) << c.from;
        EXPECT_EQ(c.nav.selectOnRight.get(), c.right) << c.from;
    }
}

TEST_F(MenuStyleTest, SliderRowShowsItsFocusStepsWithTickAndTakesThePointerAlongItsLength) {
    Slider& s = MenuStyle::sliderRow(scene(), canvas.transform, "Slider", "Volume", {0.5f, 0.5f}, {0, 0}, {560, 58});
    s.setValue(0.5f);
    // The caption is a sibling of the slider, so it is reached through the row that holds both.
    Text& caption = *s.transform().parent()->find("Label")->gameObject().get<Text>();
    frames(1);
    EXPECT_EQ(caption.color, MenuStyle::TextColor);
    s.select();
    frames(1);
    EXPECT_EQ(caption.color, MenuStyle::Focus);
    EXPECT_EQ(s.targetGraphic->tint, MenuStyle::Focus) << "the handle too";
    tap(KeyCode::RightArrow);
    // One key press is a step of a tenth: 0.5 becomes 0.6.
    EXPECT_FLOAT_EQ(s.value(), 0.6f);
    EXPECT_TRUE(MenuStyle::sounds(scene()).move.isPlaying());
    // Just above the thin track still reaches it.
    const UiRect r = RectTransform::of(s.gameObject()).screenRect(1280, 720);
    // The edge lies half the height from the centre, so 0.4 of it is still inside the slider's
    // rectangle. Two units from the left end has to give exactly 0, not a small remainder.
    mouse({r.xMin() + 2, r.center().y + r.height * 0.4f}, true);
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    mouse({r.xMin() + 2, r.center().y + r.height * 0.4f}, false);
}

TEST_F(MenuStyleTest, CheckButtonTheButtonTakesThePointerAndTheBoxShowsTheState) {
    int clicks = 0;
    MenuStyle::CheckButton c = MenuStyle::checkButton(scene(), canvas.transform, "Sound", "Sound", {0.5f, 0.5f}, {0, 0});
    // The listener only counts and leaves the toggle alone, which is what lets the test see that
    // the widget does not switch itself.
    c.button.onClick.addListener([&] { ++clicks; });
    frames(1);
    EXPECT_TRUE(c.toggle.graphic->enabled);
    // A click on the box is the button's.
    const Vec2 box = centre(c.toggle);
    mouse(box, true);
    mouse(box, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(c.toggle.isOn()) << "the caller decides what a click does";
    // Keys skip the box, so button and box together take one stop in the navigation.
    EXPECT_EQ(c.toggle.navigation.mode, Navigation::Mode::None);
    c.toggle.setIsOn(false);
    frames(1);
    EXPECT_FALSE(c.toggle.graphic->enabled);
}

TEST_F(MenuStyleTest, ThePointerTakesTheFocusSoOnlyOneButtonIsLit) {
    Button& top = button("Top", {0, 40});
    Button& bottom = button("Bottom", {0, -40});
    Button& mouseOnly = button("Arrow", {300, 40});
    mouseOnly.navigation.mode = Navigation::Mode::None;
    MenuStyle::column({&top, &bottom});
    top.select();
    // Relies on the label being the button's first child.
    auto labelOf = [](Button& b) { return b.gameObject().transform.children()[0]->gameObject().get<Text>()->color; };

    mouse(centre(bottom), false); // moves without a press
    // A second frame after the one in mouse(), so that the change of focus has reached the label
    // colours before they are read.
    frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), &bottom.gameObject());
    EXPECT_EQ(labelOf(top), MenuStyle::TextColor) << "the button left behind is no longer lit";
    EXPECT_NE(labelOf(bottom), MenuStyle::TextColor);

    tap(KeyCode::UpArrow); // the keys move on while the mouse rests on Bottom
    frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), &top.gameObject());
    EXPECT_EQ(labelOf(bottom), MenuStyle::TextColor) << "hovered but not focused: not lit";

    // The button has navigation mode None and is not part of the column, so pointing at it must
    // leave the focus on Top.
    mouse(centre(mouseOnly), false);
    frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), &top.gameObject()) << "a widget the keys never reach takes no focus";
}
