/*
 * Builds a hidden strip near the top of the screen and hands its panel and text to the StoreNotice
 * component, which holds them from then on.
 */
#include "content/StoreNoticeOverlay.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/StoreNotice.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
/// Above the pages and the pause page, below the advertising overlay.
constexpr int kSortingOrder = 900;
} // namespace

void StoreNoticeOverlay::add(Scene& scene) {
    if (scene.find("StoreNotice")) return; // one strip, whichever scene a run starts in
    GameObject& root = scene.create("StoreNotice");
    auto* canvas = root.add<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->referenceResolution = {1280, 720};
    // Sits on the root and not on the strip, so switching the strip off leaves this component's
    // own object active.
    auto* notice = root.add<StoreNotice>();

    GameObject& strip = scene.create("StoreNotice_Panel", &root.transform);
    RectTransform::of(strip).place({0.5f, 1.0f}, {0, -MenuStyle::Margin - 45}, {1100, 90});
    Image& back = *strip.add<Image>();
    back.color = MenuStyle::Panel;
    // The strip lies over whatever page is open; its background and text give up the pointer so
    // that they don't catch clicks meant for the page.
    back.raycastTarget = false;
    GameObject& edge = scene.create("Accent", &strip.transform);
    RectTransform::of(edge).place({0.0f, 0.5f}, {4, 0}, {8, 90});
    edge.add<Image>()->color = MenuStyle::Warning;

    GameObject& line = scene.create("Text", &strip.transform);
    RectTransform::of(line).place({0.5f, 0.5f}, {8, 0}, {1040, 80});
    Text& text = *line.add<Text>();
    text.fontSize = MenuStyle::HintSize;
    text.color = MenuStyle::TextColor;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;

    notice->panel = &strip;
    notice->label = &text;
    // Hidden last, once the notice holds both pointers.
    strip.setActive(false);
}
