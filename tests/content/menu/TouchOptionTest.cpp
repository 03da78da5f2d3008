/*
 * Builds the touch option alone on a canvas with an event system and drives it by Return key
 * presses. The test follows one setting through two sources: the stored choice, when there is one,
 * and otherwise whether a touch screen is present. The caption must match after each change,
 * including a change written straight to the store.
 */
#include "content/menu/TouchOption.hpp"
#include "data/PrefKeys.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
class TouchOptionTest : public EngineFixture {
protected:
    TouchOptionTest() {
        Prefs::openInMemory();
        Scene::Batch batch(scene());
        GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
        UiBuilder::eventSystem(scene());
        button = &TouchOption::build(scene(), canvas.transform, {0.5f, 0.5f}, {0, 0});
    }
    std::string caption() { return button->transform().find("Text")->gameObject().get<Text>()->text; }
    // The option must have the focus before the tap, since Return goes to the selected object.
    void submit() {
        scene().find("EventSystem")->get<EventSystem>()->setSelectedGameObject(&button->gameObject());
        input.tap(KeyCode::Return);
        frames(2);
    }
    Button* button;
};

TEST_F(TouchOptionTest, SwitchesTheStoredSettingAndFollowsTheStore) {
    frames(1);
    EXPECT_EQ(caption(), "Touch buttons: Off") << "no touch screen, no choice made";
    input.setTouchDevices(1);
    frames(1);
    EXPECT_EQ(caption(), "Touch buttons: On") << "a touch screen turns them on by default";
    // The default is shown without being stored, so it can still follow the hardware.
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::TouchButtons));

    submit();
    EXPECT_EQ(Prefs::getInt(PrefKeys::TouchButtons, -1), 0);
    EXPECT_EQ(caption(), "Touch buttons: Off");
    submit();
    EXPECT_EQ(Prefs::getInt(PrefKeys::TouchButtons, -1), 1);
    // Written behind the option's back: one frame later the caption must have followed.
    Prefs::setInt(PrefKeys::TouchButtons, 0);
    frames(1);
    EXPECT_EQ(caption(), "Touch buttons: Off");
}
} // namespace
