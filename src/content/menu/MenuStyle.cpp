#include "content/menu/MenuStyle.hpp"
#include "frontend/ButtonLook.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace MenuStyle {

GameObject& page(Scene& scene, Transform& canvas, const std::string& name) {
    GameObject& p = scene.create(name, &canvas);
    RectTransform::of(p).stretch();
    p.add<CanvasGroup>();
    p.setActive(false);
    return p;
}

Text& label(Scene& scene, Transform& parent, const std::string& name, const std::string& text, float size,
            Vec2 anchor, Vec2 position, Vec2 extent, TextAnchor align) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    Text& t = *obj.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = TextColor;
    t.raycastTarget = false;
    return t;
}

Text& heading(Scene& scene, Transform& page, const std::string& text) {
    return label(scene, page, "Heading", text, HeadingSize, {0.5f, 1}, {0, -Margin - 40}, {1100, 70});
}

Image& panel(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 extent) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    Image& img = *obj.add<Image>();
    img.color = Panel;
    img.raycastTarget = false;
    return img;
}

Button& button(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
               Vec2 position, std::function<void()> onClick, Vec2 extent) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    obj.add<Image>()->color = {1, 1, 1, 1};
    Button& b = *obj.add<Button>();
    // The image is white; the tints are the button's colours in each state.
    b.colors.normalColor = ButtonIdle;
    b.colors.highlightedColor = Focus;
    b.colors.selectedColor = Focus;
    b.colors.pressedColor = FocusPressed;
    b.colors.disabledColor = {Locked.r, Locked.g, Locked.b, 0.6f};
    if (onClick) b.onClick.addListener(std::move(onClick));
    Text& t = label(scene, obj.transform, "Text", caption, ButtonSize, {0.5f, 0.5f}, {0, 0}, extent);
    RectTransform::of(t.gameObject()).stretch();
    ButtonLook& look = *obj.add<ButtonLook>();
    look.button = &b;
    look.label = &t;
    return b;
}

namespace {
void link(const std::vector<Button*>& buttons, bool vertical) {
    const std::size_t n = buttons.size();
    for (std::size_t i = 0; i < n; ++i) {
        Navigation& nav = buttons[i]->navigation;
        nav.mode = Navigation::Mode::Explicit;
        Button* previous = buttons[(i + n - 1) % n];
        Button* next = buttons[(i + 1) % n];
        if (vertical) {
            nav.selectOnUp = previous;
            nav.selectOnDown = next;
        } else {
            nav.selectOnLeft = previous;
            nav.selectOnRight = next;
        }
    }
}
} // namespace

void column(const std::vector<Button*>& buttons) { link(buttons, true); }
void row(const std::vector<Button*>& buttons) { link(buttons, false); }

} // namespace MenuStyle
