/*
 * Builds a canvas of its own with a stretched cover, a centred panel on it and two lines of text,
 * and hands the cover and both texts to the PadLostPause component it returns. The component sits
 * on the canvas root while only the cover below it starts switched off, so hiding the message
 * leaves the component's own object active.
 */
#include "content/PadLostOverlay.hpp"
#include "content/menu/MenuStyle.hpp"
#include "input/PadLostPause.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
/// Above the race pages and the touch buttons, below the store's notice strip.
constexpr int kSortingOrder = 800;
const Vec2 kPanel{1040, 200};
} // namespace

PadLostPause& PadLostOverlay::add(Scene& scene) {
    GameObject& root = scene.create("PadLostPause");
    auto* canvas = root.add<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->referenceResolution = {1280, 720};
    auto& pause = *root.add<PadLostPause>();

    GameObject& cover = scene.create("PadLost_Cover", &root.transform);
    RectTransform::of(cover).stretch();
    Image& dim = *cover.add<Image>();
    dim.color = MenuStyle::Panel;
    dim.raycastTarget = true; // no touch button of the race under it

    Image& box = MenuStyle::panel(scene, cover.transform, "PadLost_Panel", {0.5f, 0.5f}, {0, 0}, kPanel);
    box.color = MenuStyle::Backdrop;
    GameObject& edge = scene.create("Accent", &box.gameObject().transform);
    RectTransform::of(edge).place({0.5f, 1.0f}, {0, -4}, {kPanel.x, 8});
    // Centred 4 below the panel's top edge and 8 high, the strip lies flush inside that edge.
    edge.add<Image>()->color = MenuStyle::Warning;

    Transform& inside = box.gameObject().transform;
    // This line spans 12 to 68 above the panel's centre and the message 6 to 54 below it, so the
    // two never overlap.
    Text& who = MenuStyle::label(scene, inside, "Txt_Players", "", MenuStyle::HeadingSize, {0.5f, 0.5f}, {0, 40},
                                 {kPanel.x - 48, 56});
    who.color = MenuStyle::Focus;
    Text& message = MenuStyle::label(scene, inside, "Txt_Message", PadLostPause::kMessage, MenuStyle::ButtonSize,
                                     {0.5f, 0.5f}, {0, -30}, {kPanel.x - 48, 48});

    pause.panel = &cover;
    pause.label = &message;
    pause.players = &who;
    cover.setActive(false);
    return pause;
}
