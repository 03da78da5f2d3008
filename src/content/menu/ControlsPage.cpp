/*
 * Builds the input remapping page and hands its widgets to the SetupInputs component on the page
 * object. build() adds that component first, then makes one column per player; column() returns a
 * bundle of parallel lists (shades, names, buttons, binding texts) that is appended in player
 * order, so entry 0 is player 1. Button handlers reach the component through a captured Ref and
 * test it before use. controls() is the menu's way in, supplying a handler that returns to the
 * options page.
 */
#include "content/menu/ControlsPage.hpp"
#include <array>
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "input/BindingKey.hpp"
#include "input/SetupInputs.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
/// What each row reads as, in action order.
const std::array<const char*, BindingKey::kActionCount> kRowLabels = {
    "Steer left", "Steer right", "Accelerate", "Brake", "Other", "Respawn", "Validate", "Back", "Pause"};

// Column geometry in layout units: two columns side by side under the heading.
constexpr float kColumnX = 300, kColumnTop = -104, kColumnWidth = 570, kColumnHeight = 508;
// Row a is centred kFirstRowY - 44a from the column's top: the first at -87, the ninth at -439.
// With its 42-high shade the ninth ends at -460, and the message line takes -470 to -498 of the
// 508-high panel, so another row or a larger pitch needs a taller column.
constexpr float kInset = 16, kHeaderHeight = 50, kRowHeight = 38, kRowPitch = 44, kFirstRowY = -87;
const Vec2 kRowButton{300, kRowHeight};
const Vec4 kRowShade{1, 1, 1, 0.06f};

/// A menu button whose caption is the child "txt" at row size, as the remapping page reads it.
Button& captionedButton(Scene& scene, Transform& parent, const std::string& name, const std::string& tag,
                        Vec2 anchor, Vec2 position, Vec2 extent, std::function<void()> onClick) {
    Button& b = MenuStyle::button(scene, parent, name, "", anchor, position, std::move(onClick), extent);
    b.gameObject().tag = tag;
    if (Transform* caption = b.transform().find("Text")) {
        // column() looks this caption up again as "txt", so the rename must be done before the
        // button is returned.
        caption->gameObject().name = "txt";
        caption->gameObject().get<Text>()->fontSize = MenuStyle::RowSize;
    }
    return b;
}

/// One player's column; fills that player's entry of the page's widget lists.
_ListOfVisualizationObjects column(Scene& scene, Transform& page, Ref<SetupInputs> setup, int player) {
    const std::string j = "_J" + std::to_string(player);
    const float side = player == 1 ? -1.0f : 1.0f;
    // Placed by its centre, hence the half height: -104 - 254 = -358 from the top of the page.
    Image& panel = MenuStyle::panel(scene, page, "Column" + j, {0.5f, 1},
                                    {side * kColumnX, kColumnTop - kColumnHeight / 2}, {kColumnWidth, kColumnHeight});
    Transform& col = panel.transform();
    MenuStyle::label(scene, col, "Title" + j, "Player " + std::to_string(player), MenuStyle::ButtonSize, {0, 1},
                     {kInset + 110, -10 - kHeaderHeight / 2}, {220, kHeaderHeight}, TextAnchor::MiddleLeft);
    captionedButton(scene, col, "Btn_Choose_Controller" + j, SetupInputs::kNavigationTag, {1, 1},
                    {-kInset - kRowButton.x / 2, -10 - kHeaderHeight / 2}, {kRowButton.x, kHeaderHeight},
                    [setup, player] { if (setup) setup->ControllerType(player - 1); });

    _ListOfVisualizationObjects v;
    for (int a = 0; a < BindingKey::kActionCount; ++a) {
        const float y = kFirstRowY - kRowPitch * static_cast<float>(a);
        const std::string action(BindingKey::kActions[a]);
        Image& shade = MenuStyle::panel(scene, col, "Shadow_" + action + j, {0.5f, 1}, {0, y},
                                        {kColumnWidth - 2 * kInset + 8, kRowHeight + 4});
        shade.color = kRowShade;
        // The 220-wide label is placed by its centre, so adding 110 puts its left edge at 28. It
        // ends at 248, just short of the rebind button, which starts at 570 - 316 = 254.
        Text& name = MenuStyle::label(scene, col, "Name_" + action + j, kRowLabels[a], MenuStyle::RowSize, {0, 1},
                                      {kInset + 12 + 110, y}, {220, kRowHeight}, TextAnchor::MiddleLeft);
        // No click handler is attached here; the row is told apart by its tag and by a name made
        // from player and action.
        Button& rebind = captionedButton(scene, col, SetupInputs::rowButtonName(player, a), SetupInputs::kRemapTag,
                                         {1, 1}, {-kInset - kRowButton.x / 2, y}, kRowButton, nullptr);
        // The four lists grow together, so index a means the same action in each. Code that
        // indexes them by BindingKey, as the focus choice in build() does, depends on this order.
        v.Shadow.emplace_back(&shade.gameObject());
        v.Names.emplace_back(&name);
        v.Buttons.emplace_back(&rebind.gameObject());
        v.InputNames.emplace_back(rebind.transform().find("txt")->gameObject().get<Text>());
    }
    Text& message = MenuStyle::label(scene, col, "Info" + j, "", MenuStyle::HintSize + 2, {0.5f, 0}, {0, 24},
                                     {kColumnWidth - 2 * kInset, 28});
    message.color = MenuStyle::Warning;
    v.Info = &message;
    return v;
}
} // namespace

GameObject& ControlsPage::build(Scene& scene, Transform& parent, std::function<void()> back) {
    GameObject& p = MenuStyle::page(scene, parent, "Page_Controls");
    MenuStyle::heading(scene, p.transform, "Controls");
    // Must exist before the columns are made, since their controller buttons capture it.
    Ref<SetupInputs> setup = p.add<SetupInputs>();
    for (int player = 1; player <= 2; ++player)
        setup->ListOfVisualizationObjects.push_back(column(scene, p.transform, setup, player));

    const float bottom = MenuStyle::Margin + MenuStyle::ButtonExtent.y / 2;
    // Half a button plus half a gap: centres at -apart and +apart leave exactly one ButtonGap
    // between the two buttons.
    const float apart = (MenuStyle::ButtonExtent.x + MenuStyle::ButtonGap) / 2;
    Button& defaults = MenuStyle::button(scene, p.transform, SetupInputs::kDefaultsButton, "Restore defaults", {0.5f, 0},
                                         {-apart, bottom}, [setup] { if (setup) setup->DefaultInputsParameters(); });
    defaults.gameObject().tag = SetupInputs::kNavigationTag;
    Button& backButton = MenuStyle::button(scene, p.transform, "Btn_Back", "Back", {0.5f, 0}, {apart, bottom},
                      [setup, back = std::move(back)] {
                          if (setup) {
                              setup->StopAllRoutines();
                              setup->EnableDisabled_SetupInput(false);
                          }
                          // Calling an empty std::function throws, so a page built without a way
                          // back skips this step.
                          if (back) back();
                      });
    // Back by key goes through the same button, so it runs the same clean-up as a click.
    p.add<PageBack>()->button = &backButton;
    // Player 1's first row: opening the page is for rebinding.
    p.add<PageFocus>()->first = setup->ListOfVisualizationObjects[0].Buttons[BindingKey::Left]->get<Button>();
    return p;
}

GameObject& MenuPages::controls(MenuBuild& b) {
    Ref<Menu_Manager> menu = b.menu;
    return ControlsPage::build(b.scene, b.canvas, [menu] {
        if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Options));
    });
}
