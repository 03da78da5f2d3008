/*
 * Makes a menu button and puts a TouchButtonsOption on it, which holds the caption text and does
 * the switching on a click.
 */
#include "content/menu/TouchOption.hpp"
#include "content/menu/MenuStyle.hpp"
#include "input/TouchButtonsOption.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"

Button& TouchOption::build(Scene& scene, Transform& parent, Vec2 anchor, Vec2 position, Vec2 extent) {
    // Blank caption and no handler yet: the handler needs the component, which can only be added
    // once the button exists.
    Button& b = MenuStyle::button(scene, parent, "Btn_TouchButtons", "", anchor, position, nullptr, extent);
    TouchButtonsOption& option = *b.gameObject().add<TouchButtonsOption>();
    option.caption = b.transform().find("Text")->gameObject().get<Text>();
    Ref<TouchButtonsOption> ref = &option;
    b.onClick.addListener([ref] { if (ref) ref->Switch(); });
    return b;
}
