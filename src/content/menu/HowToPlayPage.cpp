/*
 * Builds the help page: the goal of the race, a table of the main actions with each player's
 * keyboard and pad bindings, and two hint lines. The table is laid out by columnX() and rowY()
 * from the page centre, with two heading rows above the action rows. Binding cells are created
 * empty and registered with HowToPlayTable, each with the player, device and action it stands for,
 * so the page itself holds no key names.
 */
#include <string>
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PageLinks.hpp"
#include "frontend/HowToPlayTable.hpp"
#include "frontend/PageFocus.hpp"
#include "input/BindingKey.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
// The action travels with its label because the table's order is its own: a row's position says
// nothing about its BindingKey index.
struct Row {
    const char* label;
    int action;
};
constexpr Row kRows[] = {
    {"Accelerate", BindingKey::Acceleration}, {"Brake", BindingKey::Break},   {"Steer left", BindingKey::Left},
    {"Steer right", BindingKey::Right},       {"Respawn", BindingKey::RespawnAction}, {"Pause", BindingKey::PauseAction},
};
constexpr float kActionWidth = 250, kColumnWidth = 220, kRowHeight = 40;
// 250 + 4 * 220 = 1130, so the table runs from -565 to 565 and the binding columns are centred at
// -205, 15, 235 and 455.
constexpr float kTableWidth = kActionWidth + 4 * kColumnWidth;
constexpr float kLeft = -kTableWidth / 2;
constexpr float kTop = 170; ///< top of the table, from the page centre

/// Centre x of binding column `c` (0, 1 player 1 keyboard and pad; 2, 3 player 2).
float columnX(int c) { return kLeft + kActionWidth + kColumnWidth * (static_cast<float>(c) + 0.5f); }
// Row 0 is centred at 150 and each further row lies 40 lower; the last of the eight is at -130.
float rowY(int r) { return kTop - kRowHeight * (static_cast<float>(r) + 0.5f); }
} // namespace

GameObject& MenuPages::howToPlay(MenuBuild& b) {
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_HowToPlay");
    Transform& t = p.transform;
    MenuStyle::heading(b.scene, t, "How to play");
    const Vec2 centre{0.5f, 0.5f};
    MenuStyle::label(b.scene, t, "Goal", "Race round the track and be first across the line after the last lap.",
                     MenuStyle::RowSize, centre, {0, 222}, {1200, 36});

    const int rows = static_cast<int>(std::size(kRows)) + 2; // two heading rows
    // Made before the cells, because later objects are drawn over earlier ones. Eight rows of 40
    // give a centre of 170 - 160 = 10.
    MenuStyle::panel(b.scene, t, "Table", centre, {0, kTop - kRowHeight * rows / 2.0f},
                     {kTableWidth + 2 * MenuStyle::Margin, kRowHeight * rows + MenuStyle::Margin});
    // Returns the label's address so that a caller can go on to colour it or register it with the
    // table.
    auto cell = [&](const std::string& name, const std::string& text, float x, float y, float width, TextAnchor align) {
        return &MenuStyle::label(b.scene, t, name, text, MenuStyle::RowSize, centre, {x, y}, {width, kRowHeight}, align);
    };
    for (int player = 1; player <= 2; ++player) {
        // Midway between the player's two columns: -95 for player 1 (columns 0 and 1), 345 for
        // player 2 (columns 2 and 3).
        const float x = (columnX(2 * player - 2) + columnX(2 * player - 1)) / 2;
        cell("Player" + std::to_string(player), "Player " + std::to_string(player), x, rowY(0), 2 * kColumnWidth,
             TextAnchor::MiddleCenter)->color = MenuStyle::Focus;
    }
    HowToPlayTable& table = *p.add<HowToPlayTable>();
    for (int c = 0; c < 4; ++c) cell("Device", c % 2 ? "Pad" : "Keyboard", columnX(c), rowY(1), kColumnWidth, TextAnchor::MiddleCenter);
    for (int r = 0; r < static_cast<int>(std::size(kRows)); ++r) {
        const float y = rowY(r + 2);
        // Every other row a shade darker, so the eye keeps to its row across the table.
        if (r % 2 == 0) MenuStyle::panel(b.scene, t, "Stripe", centre, {0, y}, {kTableWidth, kRowHeight});
        // The extra 12 moves the text in from the left edge of the stripe.
        cell("Action", kRows[r].label, kLeft + kActionWidth / 2 + 12, y, kActionWidth, TextAnchor::MiddleLeft);
        for (int c = 0; c < 4; ++c) {
            Text* text = cell("Binding", "", columnX(c), y, kColumnWidth, TextAnchor::MiddleCenter);
            // Column c encodes player and device: 0 and 1 belong to player 1, 2 and 3 to player 2,
            // and odd columns are the pad. Column 2 thus gives player 2, keyboard.
            table.cells.push_back({text, c < 2 ? 1 : 2, c % 2 == 1, kRows[r].action});
        }
    }

    MenuStyle::label(b.scene, t, "Respawn",
                     "Stuck or on your roof? Respawn puts you back on the road. Change any key under Options > Controls.",
                     MenuStyle::HintSize, centre, {0, -188}, {1200, 30});
    MenuStyle::label(b.scene, t, "Menus",
                     "In menus: arrow keys or stick to move, Return or A to choose, Escape or B to go back.",
                     MenuStyle::HintSize, centre, {0, -218}, {1200, 30});
    p.add<PageFocus>()->first = &PageLinks::back(b, p, MenuPage::Hub);
    return p;
}
