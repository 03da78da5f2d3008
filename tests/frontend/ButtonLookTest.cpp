/*
 * Checks that a button's label and icon change colour together with the focus. The event system
 * holds the selection, and the look component picks it up on the next frame, so the test steps one
 * frame after each change.
 */
#include "frontend/ButtonLook.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
class ButtonLookTest : public EngineFixture {};
} // namespace

TEST_F(ButtonLookTest, LabelAndIconTurnDarkWhileTheButtonHasTheFocus) {
    GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
    EventSystem& events = *UiBuilder::eventSystem(scene()).get<EventSystem>();
    Button& b = UiBuilder::button(canvas.transform, "Btn", "Go");
    ButtonLook& look = *b.gameObject().add<ButtonLook>();
    // The component is given its button, label and icon by hand before its first frame.
    look.button = &b;
    look.label = b.transform().find("Text")->gameObject().get<Text>();
    look.icon = &UiBuilder::image(b.transform(), "Icon");
    frames(1);
    EXPECT_EQ(look.label->color, look.normalText);
    EXPECT_EQ(look.icon->color, look.normalText);
    // Focus is set directly, with no key or pointer involved.
    events.setSelectedGameObject(&b.gameObject());
    frames(1);
    EXPECT_EQ(look.label->color, look.focusedText);
    EXPECT_EQ(look.icon->color, look.focusedText);
}
