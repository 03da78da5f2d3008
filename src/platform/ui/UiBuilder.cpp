/*
 * Assembles widget trees by creating child objects, adding components and setting their anchors.
 * The small builders serve the larger ones: button, slider and toggle call image and text, then
 * adjust what comes back. Sliders and toggles sit on the root object and receive pointers to the
 * child parts they work on, so those children must exist first.
 */
#include "platform/ui/UiBuilder.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/widgets/Toggle.hpp"

namespace {
GameObject& child(Transform& parent, std::string name) { return parent.gameObject().scene().create(std::move(name), &parent); }

const Vec4 kLabelColor{0.2f, 0.2f, 0.2f, 1};
} // namespace

GameObject& UiBuilder::canvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& g = scene.create(std::move(name));
    g.add<Canvas>()->sortingOrder = sortingOrder;
    return g;
}

GameObject& UiBuilder::eventSystem(Scene& scene) {
    GameObject& g = scene.create("EventSystem");
    g.add<EventSystem>();
    return g;
}

GameObject& UiBuilder::page(Transform& parent, std::string name) {
    GameObject& g = child(parent, std::move(name));
    // With zero margins the page follows its parent's size.
    RectTransform::of(g).stretch();
    g.add<CanvasGroup>();
    return g;
}

Image& UiBuilder::image(Transform& parent, std::string name, Vec4 color) {
    Image* img = child(parent, std::move(name)).add<Image>();
    img->color = color;
    return *img;
}

Text& UiBuilder::text(Transform& parent, std::string name, std::string content, float fontSize, TextAnchor alignment) {
    GameObject& g = child(parent, std::move(name));
    RectTransform::of(g).sizeDelta = {160, 30};
    Text* t = g.add<Text>();
    t->text = std::move(content);
    t->fontSize = fontSize;
    t->alignment = alignment;
    return *t;
}

Button& UiBuilder::button(Transform& parent, std::string name, std::string label) {
    // The background's own object serves as the button's root, so the Image and the Button share
    // one object and one rectangle.
    Image& bg = image(parent, std::move(name));
    GameObject& g = bg.gameObject();
    RectTransform::of(g).sizeDelta = {160, 30};
    Button* b = g.add<Button>();
    Text& t = text(g.transform, "Text", std::move(label), 14);
    // The label is anchored to the whole button, so resizing the root is enough to resize both.
    t.rectTransform().stretch();
    t.color = kLabelColor;
    t.raycastTarget = false; // the background takes the pointer for the whole button
    return *b;
}

Slider& UiBuilder::slider(Transform& parent, std::string name, float minValue, float maxValue, float value) {
    GameObject& g = child(parent, std::move(name));
    RectTransform::of(g).sizeDelta = {160, 20};
    Image& bg = image(g.transform, "Background", {0.8f, 0.8f, 0.8f, 1});
    // Anchors at a quarter and three quarters of the height, with no extra size, leave a centred
    // track 10 units high in the 20 unit slider.
    bg.rectTransform().anchorMin = {0, 0.25f};
    bg.rectTransform().anchorMax = {1, 0.75f};
    bg.rectTransform().sizeDelta = {0, 0};
    GameObject& fillArea = child(g.transform, "Fill Area");
    // Margins of 5 and 15 leave a fill area 140 units wide out of 160, and 10 high out of 20.
    RectTransform::of(fillArea).stretch(5, 5, 15, 5);
    Image& fill = image(fillArea.transform, "Fill", {0.35f, 0.6f, 1, 1});
    fill.rectTransform().stretch();
    GameObject& handleArea = child(g.transform, "Handle Slide Area");
    // The inset of 10 on each side is half the handle's width, so a handle whose centre is at
    // either end of this area still lies within the slider.
    RectTransform::of(handleArea).stretch(10, 0, 10, 0);
    Image& handle = image(handleArea.transform, "Handle");
    // Both x anchors coincide, so the width is the fixed 20 set below, while the y anchors make
    // the height follow the area.
    handle.rectTransform().anchorMin = {0, 0};
    handle.rectTransform().anchorMax = {0, 1};
    handle.rectTransform().sizeDelta = {20, 0};
    Slider* s = g.add<Slider>();
    s->targetGraphic = &handle;
    s->fillRect = &fill.rectTransform();
    s->handleRect = &handle.rectTransform();
    s->minValue = minValue;
    s->maxValue = maxValue;
    // Comes after the range and the rectangles are assigned, so the value goes into a fully wired
    // slider.
    s->setValueWithoutNotify(value);
    return *s;
}

Toggle& UiBuilder::toggle(Transform& parent, std::string name, std::string label, bool isOn) {
    GameObject& g = child(parent, std::move(name));
    RectTransform::of(g).sizeDelta = {160, 20};
    Image& box = image(g.transform, "Background");
    // The offset is half the box size from the top-left corner, so with a centred pivot the 20 by
    // 20 box sits flush with that corner and fills the row's height.
    box.rectTransform().place({0, 1}, {10, -10}, {20, 20});
    Image& check = image(box.gameObject().transform, "Checkmark", kLabelColor);
    // Margins of 4 leave a mark of 12 by 12 inside the box.
    check.rectTransform().stretch(4, 4, 4, 4);
    Text& t = text(g.transform, "Label", std::move(label), 14, TextAnchor::MiddleLeft);
    // The left margin clears the 20 unit box and leaves a gap of 3; the label is 160 - 23 - 5 =
    // 132 wide at the default size.
    t.rectTransform().stretch(23, 1, 5, 2);
    t.color = kLabelColor;
    Toggle* tg = g.add<Toggle>();
    tg->targetGraphic = &box;
    tg->graphic = &check;
    tg->setIsOnWithoutNotify(isOn);
    return *tg;
}
