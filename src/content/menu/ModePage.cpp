/*
 * Builds the game mode page: three mode buttons, each heading a card with a short description, and
 * a back button. A click stores the mode through MainMenuManageChooses, calls that object's
 * handler for the mode and then goes to the cars page. The mode table fixes the creation order,
 * which the later code relies on to pick buttons out by index and hand them to the components that
 * need them.
 */
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PageLinks.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "frontend/ModeButtonRow.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/TrackSelection.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
struct Mode {
    const char* name;    ///< the button's object name
    const char* caption;
    const char* stored;  ///< the game mode it stores
    const char* about;   ///< one line for a new player, under the button
};
// Order matters: the buttons are taken back out below as row[0], row[1] and row[2], so a reordered
// table would wire the wrong ones.
constexpr Mode kModes[] = {
    {"Btn_Arcade", "Arcade", PrefKeys::ModeArcade, "One race against the bots."},
    {"Btn_TimeTrial", "Time trial", PrefKeys::ModeTimeTrial, "You alone against the clock, for the track's best times."},
    {"Btn_Championship", "Championship", PrefKeys::ModeChampionship, "A series of races; points decide the champion."},
};
constexpr float kCardHeight = 76;
} // namespace

GameObject& MenuPages::mode(MenuBuild& b) {
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Mode");
    MenuStyle::heading(b.scene, p.transform, "Game mode");
    Text& players = MenuStyle::label(b.scene, p.transform, "Players", "", MenuStyle::RowSize, {0.5f, 1},
                                     {0, -MenuStyle::Margin - 100}, {600, 40});
    players.color = MenuStyle::Focus;
    Ref<MainMenuManageChooses> chooses = b.chooses;
    std::function<void()> toCars = PageLinks::to(b.menu, MenuPage::Cars);
    std::vector<Button*> row;
    for (const Mode& m : kModes) {
        const std::string stored = m.stored;
        // The click handler holds its own copies, since it runs after this function has returned.
        // It tests chooses at click time, and without it the click still opens the cars page.
        Button& button = MenuStyle::button(b.scene, p.transform, m.name, m.caption, {0.5f, 0.5f}, {0, 40},
                                           [chooses, stored, toCars] {
            if (chooses) {
                chooses->Choose_GameMode(stored);
                if (stored == PrefKeys::ModeChampionship)
                    chooses->VKZ_PressButtonChampionship();
                else
                    chooses->VKZ_PressButtonArcadeTrial();
            }
            // Every mode chooses its cars first; a championship then its series, not a track.
            toCars();
        });
        // The button heads a card: its line for a new player on a panel right below it.
        Image& card = MenuStyle::panel(b.scene, button.transform(), "Card", {0.5f, 0}, {0, -kCardHeight / 2},
                                       {MenuStyle::ButtonExtent.x, kCardHeight});
        // The zero extent does not matter, as the stretch below sizes the text: a 300 × 76 card
        // less the insets leaves 276 × 60 pixels.
        Text& about = MenuStyle::label(b.scene, card.transform(), "About", m.about, MenuStyle::HintSize, {0.5f, 0.5f},
                                       {0, 0}, {0, 0});
        RectTransform::of(about.gameObject()).stretch(12, 8, 12, 8);
        row.push_back(&button);
    }
    Button* arcade = row[0];
    Button* timeTrial = row[1];
    Button* championship = row[2];
    Button& back = PageLinks::back(b, p, MenuPage::Hub);
    // The row links Arcade to its neighbours left and right; the column then adds up and down
    // between Arcade and Back without touching those.
    MenuStyle::row(row);
    MenuStyle::column({arcade, &back});

    ModeButtonRow& layout = *p.add<ModeButtonRow>();
    for (Button* button : row) layout.modes.emplace_back(button);
    layout.onePlayerOnly = timeTrial;
    layout.back = &back;
    layout.players = &players;
    if (chooses) {
        chooses->btn_BackSelectMode = &back;
        chooses->btn_ValidateArcadeTrial = arcade;
        chooses->btn_ValidateChampionship = championship;
    }
    if (b.trackSelection) b.trackSelection->button_Trial = &timeTrial->gameObject();
    p.add<PageFocus>()->first = arcade;
    return p;
}
