/*
 * Builds the page where a player enters a name for a time trial result and then sees the record on
 * the board. One card carries two groups: Entry, with the letter wheel and its buttons, and Saved,
 * with the board and the ways onward, which starts hidden. The wheel's click handlers act on a
 * LeaderboardSystem, which is also given the texts to fill. TimeTrialEntryPage receives both
 * groups, the focus and back components and the buttons for use after saving. The handlers made
 * here reach both components through Ref handles, tested before use.
 */
#include "content/NameEntryPage.hpp"
#include <string>
#include <vector>
#include "content/menu/MenuMark.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/LetterWheelKeys.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/TimeTrialEntryPage.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
using namespace MenuStyle;

// Keep this odd: half of it, rounded down, is the selected index, so 9 gives 4, with four letters
// on either side.
constexpr int kWindow = 9; // letters in view; the middle one is selected
constexpr float kCell = 58, kCellGap = 8, kWheelY = 8;
const Vec2 kCard{860, 620};
const Vec4 kDarkText{0.08f, 0.08f, 0.1f, 1};

/// A box of the wheel's window: the selected one yellow with dark text, the others dark.
/// Clicking a box turns the wheel until its letter is the selected one.
Text& wheelCell(Scene& scene, Transform& parent, int i, int selected, Ref<LeaderboardSystem> wheel) {
    // Cells are 66 apart, measured from the selected one: with selected 4, cell 0 sits at -264 and
    // cell 6 at 132.
    const float x = (static_cast<float>(i - selected)) * (kCell + kCellGap);
    const bool isSelected = i == selected;
    GameObject& cell = scene.create("Letter_" + std::to_string(i), &parent);
    RectTransform::of(cell).place({0.5f, 0.5f}, {x, kWheelY}, Vec2{kCell, kCell + (isSelected ? 14.0f : 0.0f)});
    Image& back = *cell.add<Image>();
    back.color = isSelected ? Focus : ButtonIdle;
    Button& click = *cell.add<Button>();
    // Keeps the cells out of directional navigation; they are there for clicks.
    click.navigation.mode = Navigation::Mode::None;
    click.transition = Selectable::Transition::None;
    const int steps = i - selected;
    click.onClick.addListener([wheel, steps] {
        // A cell two places to the right has steps 2 and turns the wheel forward twice; the
        // selected cell has 0 and does nothing. The handle is tested again before each turn.
        for (int s = 0; wheel && s < std::abs(steps); ++s) steps > 0 ? wheel->Display_Next_Letter() : wheel->Display_Last_Letter();
    });
    Text& letter = label(scene, cell.transform, "Text", "", isSelected ? HeadingSize : ButtonSize, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::of(letter.gameObject()).stretch();
    if (isSelected) letter.color = kDarkText;
    return letter;
}

/// The arrow at one end of the wheel: a click turns it one step that way.
void wheelArrow(Scene& scene, Transform& parent, bool right, Ref<LeaderboardSystem> wheel) {
    // One cell beyond the end of the window plus 6 more: 5 * 66 + 6 = 336 from the centre,
    // negative for the left arrow.
    const float x = (right ? 1.0f : -1.0f) * ((kWindow / 2 + 1) * (kCell + kCellGap) + 6);
    signButton(scene, parent, right ? "Btn_NextLetter" : "Btn_LastLetter", MenuMark::arrow(128, right), {0.5f, 0.5f},
               {x, kWheelY}, {kCell, kCell}, [wheel, right] {
                   if (!wheel) return;
                   right ? wheel->Display_Next_Letter() : wheel->Display_Last_Letter();
               });
}
} // namespace

NameEntryPage::Built NameEntryPage::build(Scene& scene, Transform& canvas, std::function<void()> raceAgain,
                                          std::function<void()> toMenu) {
    Built out;
    GameObject& p = page(scene, canvas, "Page_TimeTrial");
    out.page = &p;
    RectTransform::of(panel(scene, p.transform, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject()).stretch();
    // Created without a parent, so it is not part of the page's object tree.
    LeaderboardSystem& lb = *scene.create("LeaderboardSystem").add<LeaderboardSystem>();
    out.leaderboard = &lb;
    Ref<LeaderboardSystem> wheel = &lb;
    TimeTrialEntryPage& steps = *p.add<TimeTrialEntryPage>();
    steps.leaderboard = &lb;
    Ref<TimeTrialEntryPage> save = &steps;

    Image& cardPanel = panel(scene, p.transform, "Panel", {0.5f, 0.5f}, {0, 0}, kCard);
    cardPanel.color.a = 0.8f; // the line and kerbs below must not show through the time
    Transform& card = cardPanel.gameObject().transform;
    // Positions on the card count from its centre with y upward, so the top edge is at 310 and the
    // title at 260.
    const float top = kCard.y / 2;
    label(scene, card, "Title", "Time trial", HeadingSize, {0.5f, 0.5f}, {0, top - 50}, {kCard.x - 40, 56});
    label(scene, card, "Caption", "Your time", HintSize, {0.5f, 0.5f}, {0, top - 100}, {400, 28});
    Text& time = label(scene, card, "Txt_Leaderboard_Score", "00:00:000", TitleSize, {0.5f, 0.5f}, {0, top - 150},
                       {600, 76});
    time.color = Focus;
    lb.txt_Leaderboard_Score = &time;

    GameObject& entry = scene.create("Entry", &card);
    RectTransform::of(entry).stretch();
    steps.entry = &entry;
    Image& nameBox = panel(scene, entry.transform, "NameBox", {0.5f, 0.5f}, {0, 96}, {380, 70});
    nameBox.color = {0, 0, 0, 0.6f};
    Text& name = label(scene, nameBox.transform(), "Txt_PlayerName", "-", HeadingSize, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::of(name.gameObject()).stretch();
    lb.txt_PlayerName = &name;
    label(scene, entry.transform, "NameCaption", "Name (up to 5)", HintSize, {0.5f, 0.5f}, {-300, 96}, {180, 28},
          TextAnchor::MiddleRight);

    // The same index, 4, goes to the wheel as OffsetLetter and to wheelCell for the highlight;
    // both have to agree on which box is the selected one.
    constexpr int selected = kWindow / 2;
    lb.OffsetLetter = selected;
    lb.blankMark = "_"; // a space, visible
    // Pushed from left to right, so an index in txt_Center is the cell's place in the window.
    for (int i = 0; i < kWindow; ++i) lb.txt_Center.push_back(&wheelCell(scene, entry.transform, i, selected, wheel));
    wheelArrow(scene, entry.transform, false, wheel);
    wheelArrow(scene, entry.transform, true, wheel);

    const float pitch = ButtonExtent.y + ButtonGap;
    const float firstY = kWheelY - 88;
    Button& add = button(scene, entry.transform, "Btn_AddLetter", "Add letter", {0.5f, 0.5f}, {0, firstY},
                         [wheel] { if (wheel) wheel->AddLetter(); });
    Button& remove = button(scene, entry.transform, "Btn_RemoveLetter", "Remove letter", {0.5f, 0.5f},
                            {0, firstY - pitch}, [wheel] { if (wheel) wheel->SupprLetter(); });
    Button& validate = button(scene, entry.transform, "Btn_Validate", "Save time", {0.5f, 0.5f}, {0, firstY - 2 * pitch},
                              [save] { if (save) save->Save(); });
    column({&add, &remove, &validate});
    // All three buttons of the column get the keys for the same wheel, so turning it is not tied
    // to one of them.
    for (Button* b : {&add, &remove, &validate}) b->gameObject().add<LetterWheelKeys>()->wheel = &lb;
    label(scene, entry.transform, "Hint", "Left / Right: choose a letter  \xC2\xB7  Escape or B: remove a letter",
          HintSize, {0.5f, 0}, {0, Margin + 4}, {kCard.x - 40, 28});

    GameObject& saved = scene.create("Saved", &card);
    RectTransform::of(saved).stretch();
    saved.setActive(false);
    steps.saved = &saved;
    steps.txt_Saved = &label(scene, saved.transform, "Txt_Saved", "", ButtonSize, {0.5f, 0.5f}, {0, 96}, {kCard.x - 40, 44});
    // Where the new record stands on the track's board, as the menu lists it.
    const float rows = static_cast<float>(steps.rowsShown) * Font::defaultFont()->lineHeight(RowSize);
    // Placing the centre at 62 - rows / 2 - 6 pins the top edge at 62 for any row count, since the
    // panel is rows + 12 high; a longer list grows downward.
    Transform& board = panel(scene, saved.transform, "Board", {0.5f, 0.5f}, {0, 62 - rows / 2 - 6}, {560, rows + 12})
                           .gameObject()
                           .transform;
    // From here on this local name hides the column function called above for the entry buttons.
    auto column = [&](const char* columnName, float x, float width, TextAnchor align) -> Text& {
        Text& t = label(scene, board, columnName, "", RowSize, {0.5f, 0.5f}, {x, 0}, {width, rows}, align);
        // Position, name and score are separate texts that line up row by row, so a wrapped line
        // would push the rest of its column out of step.
        t.wrap = false;
        return t;
    };
    lb.txt_OnLeaderboard_Position = &column("Position", -205, 70, TextAnchor::UpperRight);
    lb.txt_OnLeaderboard_Name = &column("Name", -40, 200, TextAnchor::UpperLeft);
    lb.txt_OnLeaderboard_Score = &column("Score", 160, 180, TextAnchor::UpperRight);
    // The board ends at 62 - rows - 12, and the buttons' top edge comes 24 below that. Offsetting
    // each by half a button plus half a gap leaves exactly ButtonGap between them.
    const float half = (ButtonExtent.x + ButtonGap) / 2, buttonsY = 62 - rows - 12 - 24 - ButtonExtent.y / 2;
    Button& again = button(scene, saved.transform, "Btn_Restart", "Race again", {0.5f, 0.5f}, {-half, buttonsY},
                           std::move(raceAgain));
    Button& menu = button(scene, saved.transform, "Btn_Menu", "Main menu", {0.5f, 0.5f}, {half, buttonsY}, std::move(toMenu));
    row({&again, &menu});
    steps.firstAfterSave = &again;
    steps.backAfterSave = &menu;

    PageFocus& focus = *p.add<PageFocus>();
    focus.first = &add;
    steps.pageFocus = &focus;
    PageBack& back = *p.add<PageBack>();
    // While the name is being entered, back stands for Remove letter. steps gets this component as
    // well as backAfterSave, the menu button, for the time after saving.
    back.button = &remove;
    steps.pageBack = &back;
    out.firstFocus = &add.gameObject();
    return out;
}
