/*
 * Builds the canvas of a race scene by walking the page numbers in order and making one page for
 * each, then has the page manager collect them. Pages, HUD texts and focus targets that the race
 * needs later leave through Built. Buttons hold callbacks that look up the pause manager or test
 * the page manager when clicked, so they need neither to be ready while the canvas is built. Page
 * order matters twice: a page's number is its place among the pages, and some pages take objects
 * made by earlier ones. The charts are added last, once the result pages can be reached by number.
 */
#include "content/RaceCanvas.hpp"
#include <string>
#include <vector>
#include "content/NameEntryPage.hpp"
#include "content/ResultBoard.hpp"
#include "content/menu/LoadingPage.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PressAnyKeyPage.hpp"
#include "content/menu/VolumeControls.hpp"
#include "frontend/MenuTransition.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/PauseManager.hpp"
#include "race/PlayerCues.hpp"
#include "race/PositionChartView.hpp"
#include "race/RacePage.hpp"
#include "race/RaceResultPlaceholder.hpp"
#include "race/RespawnHint.hpp"
#include "race/RespawnHintLine.hpp"
#include "race/WrongWayWarning.hpp"

namespace {
using namespace MenuStyle;

/// A click that runs `action` on the scene's pause manager, found when clicked.
std::function<void()> onPauseManager(Scene& scene, void (PauseManager::*action)()) {
    // The pause manager may be created after the canvas, and a click without one does nothing. The
    // scene is held by plain pointer, so the callback must not outlive it.
    Scene* s = &scene;
    return [s, action] {
        if (GameObject* obj = s->find("PauseManager"))
            if (PauseManager* pm = obj->get<PauseManager>()) (pm->*action)();
    };
}

std::function<void()> showPage(Ref<Menu_Manager> menu, int page) {
    // The reference is tested at each click, and an empty one makes the click do nothing.
    return [menu, page] {
        if (menu) menu->GoToOtherPageWithHisNumber(page);
    };
}

// Takes the size from the parent, which is why the labels and panels passed here are made with a
// size of {0, 0}.
void fill(GameObject& obj) { RectTransform::of(obj).stretch(); }

/// Darkens the race behind a page, so that its text reads over grass, road and kerbs.
void dim(Scene& scene, GameObject& page) { fill(panel(scene, page.transform, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject()); }

/// A panel in the middle of the page with one large line of text.
void banner(Scene& scene, GameObject& page, const std::string& text) {
    Image& back = panel(scene, page.transform, "Banner", {0.5f, 0.5f}, {0, 60}, {760, 120});
    fill(label(scene, back.gameObject().transform, "Title", text, TitleSize, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject());
}

/// The pause page: Resume (focused, and Esc / pad B), Restart, Controls when there is a
/// controls page, and the main menu, on a panel over the darkened race; below, the respawn keys.
void pausePage(Scene& scene, GameObject& p, Ref<Menu_Manager> menu, bool withControls) {
    // Comes before the card because later siblings are drawn over earlier ones.
    dim(scene, p);
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> click;
    };
    // The order of the first two matters: entry 0 becomes the page's focus and back button, and
    // the sound rows are inserted after entry 1.
    std::vector<Entry> entries = {{"Btn_Resume", "Resume", onPauseManager(scene, &PauseManager::Resume)},
                                  {"Btn_Restart", "Restart", onPauseManager(scene, &PauseManager::Restart)}};
    if (withControls) entries.push_back({"Btn_Controls", "Controls", showPage(menu, RacePage::Controls)});
    entries.push_back({"Btn_Menu", "Main menu", onPauseManager(scene, &PauseManager::BackToMenu)});

    constexpr float kTitle = 80, kHint = 28, kRespawnHint = 2 * kHint; // two players' keys take two lines
    constexpr int kVolumeRows = 2; // the volume slider and the sound switch, after Restart
    const Vec2 row{ButtonExtent.x + 80, ButtonExtent.y}; // room for the slider's label
    const float pitch = ButtonExtent.y + ButtonGap;
    // A column of n rows has n - 1 gaps, hence the one gap taken off. With the Controls button
    // there are 4 entries and 2 sound rows, so 6 pitches less one gap; without it, 5 pitches less
    // one gap.
    const float columnHeight = static_cast<float>(entries.size() + kVolumeRows) * pitch - ButtonGap;
    // From the top: margin, title, gap, column, gap, respawn keys, hint, margin. A new line on the
    // card has to be added to this sum, or the column runs into the hints.
    const float height = 2 * Margin + kTitle + ButtonGap + columnHeight + ButtonGap + kRespawnHint + kHint;
    Transform& card = panel(scene, p.transform, "Panel", {0.5f, 0.5f}, {0, 0}, {row.x + 120, height})
                          .gameObject()
                          .transform;
    label(scene, card, "Title", "Paused", TitleSize, {0.5f, 1}, {0, -Margin - kTitle / 2}, {row.x + 100, kTitle});
    std::vector<Selectable*> column;
    // Rows are placed by their centres, measured down from the card's top edge, so the first one
    // lies half a button below the gap under the title.
    float y = -Margin - kTitle - ButtonGap - ButtonExtent.y / 2;
    Button* first = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        // The click is moved out of the entry, so the entry must not be used for another button
        // afterwards.
        Button& b = button(scene, card, e.name, e.caption, {0.5f, 1}, {0, y}, std::move(e.click), row);
        if (!first) first = &b;
        column.push_back(&b);
        y -= pitch;
        // Here y has already stepped past Restart. If Resume is at y0, Restart is at y0 - pitch,
        // the slider and switch at y0 - 2 and - 3 pitches, and the next button at y0 - 4 pitches.
        // Skipping kVolumeRows pitches keeps the following buttons clear, and pushing both widgets
        // now keeps `column` in the order seen on screen.
        if (i == 1) {
            const VolumeControls sound = VolumeControls::build(scene, card, {0.5f, 1}, {0, y}, {0, y - pitch}, row);
            column.push_back(&sound.volume);
            column.push_back(&sound.mute);
            y -= kVolumeRows * pitch;
        }
    }
    // The pause key answers on pause widgets, so P resumes with any of them focused.
    for (Selectable* s : column) s->gameObject().tag = "btn_Pause";
    // Each widget is a row of its own, so the grid links them as a single column, the sound
    // widgets included.
    std::vector<std::vector<Selectable*>> rows;
    for (Selectable* s : column) rows.push_back({s});
    grid(rows);
    // Hints stack up from the bottom margin: this one takes the first 28 units above it, and the
    // respawn keys the next 56.
    label(scene, card, "Hint", "Esc or P: resume", HintSize, {0.5f, 0}, {0, Margin + kHint / 2}, {row.x + 100, kHint});
    Text& respawnKeys = label(scene, card, "RespawnHint", "", HintSize, {0.5f, 0}, {0, Margin + kHint + kRespawnHint / 2},
                              {row.x + 100, kRespawnHint});
    respawnKeys.gameObject().add<RespawnHintLine>()->text = &respawnKeys;
    // Focus and back both go to Resume, so confirming at once and going back have the same effect:
    // the race goes on.
    p.add<PageFocus>()->first = first;
    p.add<PageBack>()->button = first;
}

/// The time-trial page (the race board on a panel, Race again focused first) and, without
/// `withBoard`, the congratulation banner; always Main menu (also Esc / pad B).
GameObject& resultPage(Scene& scene, Transform& canvas, const std::string& name, const std::string& title,
                       bool withBoard) {
    GameObject& p = page(scene, canvas, name);
    dim(scene, p);
    std::vector<Button*> row;
    const float half = (ButtonExtent.x + ButtonGap) / 2;
    if (withBoard) {
        heading(scene, p.transform, title);
        Transform& board = panel(scene, p.transform, "BoardPanel", {0.5f, 0.5f}, {0, 10}, {900, 400}).gameObject().transform;
        Text& lines = label(scene, board, "Board", "", RowSize, {0.5f, 0.5f}, {0, 0}, {0, 0}, TextAnchor::UpperCenter);
        RectTransform::of(lines.gameObject()).stretch(Margin, Margin, Margin, Margin);
        p.add<RaceResultPlaceholder>()->txt_Board = &lines;
        row.push_back(&button(scene, p.transform, "Btn_Restart", "Race again", {0.5f, 0}, {-half, 80},
                              onPauseManager(scene, &PauseManager::Restart)));
    } else {
        banner(scene, p, title);
    }
    // Without the board this is the only button, so it stands in the middle.
    Button& toMenu = button(scene, p.transform, "Btn_Menu", "Main menu", {0.5f, 0}, {withBoard ? half : 0, 80},
                            onPauseManager(scene, &PauseManager::BackToMenu));
    row.push_back(&toMenu);
    MenuStyle::row(row);
    // The row always holds at least Main menu, so front() is valid; on the banner page Main menu
    // is both the first focus and the back button.
    p.add<PageFocus>()->first = row.front();
    p.add<PageBack>()->button = &toMenu;
    return p;
}

/// One player's lap, position and speed read-outs in a corner (side −1 left, +1 right).
struct PlayerHud {
    GameObject *lapCounter, *position, *positionPart2;
    Text *lap, *pos, *kmh;
};

PlayerHud playerHud(Scene& scene, Transform& hud, int player, float side) {
    // The inset points inwards from the chosen edge. For side +1 the anchor is the right edge and
    // the inset -130, so a 220 wide panel covers 20 to 240 units from that edge; side -1 mirrors
    // this on the left.
    const float x = side > 0 ? 1.0f : 0.0f, inset = -side * 130;
    const std::string n = std::to_string(player);
    PlayerHud out{};
    out.lapCounter = &panel(scene, hud, "Player" + n + "LapCounter", {x, 1}, {inset, -40}, {220, 52}).gameObject();
    out.lap = &label(scene, out.lapCounter->transform, "Txt_P" + n + "_Lap", "Lap", 32, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill(out.lap->gameObject());

    out.position = &panel(scene, hud, "Player" + n + "Position", {x, 1}, {inset, -100}, {220, 52}).gameObject();
    Text& caption = label(scene, out.position->transform, "Caption", "POS", 24, {0.5f, 0.5f}, {0, 0}, {0, 0},
                          TextAnchor::MiddleLeft);
    RectTransform::of(caption.gameObject()).stretch(14, 0, 110, 0);
    // The number has an object of its own inside the panel, handed out separately from the panel.
    // Its centre is at 0.72 of the 220 wide panel, about 158, so its 120 units reach from about 98
    // to 218, just inside the right edge.
    out.positionPart2 = &scene.create("Player" + n + "PositionPart2", &out.position->transform);
    RectTransform::of(*out.positionPart2).place({0.72f, 0.5f}, {0, 0}, {120, 52});
    out.pos = &label(scene, out.positionPart2->transform, "Txt_P" + n, "", 36, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill(out.pos->gameObject());

    // No panel behind the speed: player 2's stays blank, and so invisible, in a one-player race.
    // A shadow keeps it readable over the white kerbs.
    out.kmh = &label(scene, hud, "Txt_P" + n + "_KMH", "", 34, {x, 0}, {inset, 40}, {220, 52});
    out.kmh->shadowColor = {0, 0, 0, 0.8f};
    return out;
}

/// The in-race page: countdown, race time, both players' read-outs and the split-screen line.
void overlayPage(Scene& scene, GameObject& p, RaceCanvas::Built& out) {
    out.countdown = &label(scene, p.transform, "Txt_Countdown", "", 140, {0.5f, 0.62f}, {0, 0}, {700, 200});
    out.countdown->color = Focus;
    out.countdown->shadowColor = {0, 0, 0, 0.8f};
    out.countdown->shadowOffset = {4, -4};

    GameObject& time = panel(scene, p.transform, "RaceTime", {0.5f, 1}, {0, -40}, {240, 52}).gameObject();
    out.timer = &label(scene, time.transform, "Txt_Timer", "00:000", 34, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill(out.timer->gameObject());

    // Player 1's read-outs stand on the right and player 2's on the left. Both sets are built even
    // for a one-player race, so none of the pointers below is null.
    PlayerHud p1 = playerHud(scene, p.transform, 1, +1);
    PlayerHud p2 = playerHud(scene, p.transform, 2, -1);
    out.player1LapCounter = p1.lapCounter;
    out.player1Position = p1.position;
    out.player1PositionPart2 = p1.positionPart2;
    out.lapP1 = p1.lap;
    out.positionP1 = p1.pos;
    out.kmhP1 = p1.kmh;
    out.player2LapCounter = p2.lapCounter;
    out.player2Position = p2.position;
    out.player2PositionPart2 = p2.positionPart2;
    out.lapP2 = p2.lap;
    out.positionP2 = p2.pos;
    out.kmhP2 = p2.kmh;

    // The line between the halves, in two pieces: the upper one stops below the race time.
    for (int k = 1; k <= 2; ++k) {
        GameObject& line = scene.create("LineSplitScreen_Part_0" + std::to_string(k), &p.transform);
        // On the 720 high reference canvas the upper piece is centred at about 506 and runs from
        // 372 to 640, 14 below the race time panel, which ends at 654. The lower piece runs from 0
        // to 348, leaving a gap of 24 around the middle. Moving or enlarging the time panel means
        // changing the upper piece too.
        RectTransform::of(line).place({0.5f, k == 1 ? 0.703f : 0.242f}, {0, 0}, {6, k == 1 ? 268.0f : 348.0f});
        Image& img = *line.add<Image>();
        img.color = {0.95f, 0.95f, 0.95f, 1};
        img.raycastTarget = false;
        // Hidden from the start, as a race with one view has nothing to divide; the pointers in
        // Built let the race manager show them.
        line.setActive(false);
        (k == 1 ? out.lineSplitScreen1 : out.lineSplitScreen2) = &line;
    }
}

/// A player's wrong-way sign (kerb red, centre-upper) and respawn hint (below it, two lines
/// at most) in an area that covers that player's view once the race is set up.
void playerCues(Scene& scene, GameObject& page, int player) {
    GameObject& area = scene.create("Player" + std::to_string(player) + "Cues", &page.transform);
    fill(area);
    auto* cues = area.add<PlayerCues>();
    cues->player = player;

    // Sized for a split screen: half of the 1280 wide canvas is 640, which holds both this sign of
    // 380 and the hint of 500. At full height the sign covers about 505 to 589 and the hint 396 to
    // 468, so both can show at once.
    Image& sign = panel(scene, area.transform, "WrongWay", {0.5f, 0.76f}, {0, 0}, {380, 84});
    sign.color = {Warning.r, Warning.g, Warning.b, 0.92f};
    Text& words = label(scene, sign.gameObject().transform, "Txt_WrongWay", "Wrong way", 52, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill(words.gameObject());
    words.shadowColor = {0, 0, 0, 0.6f};
    // Both cue components sit on the area and point at panels below it, so switching a panel off
    // does not deactivate the component that controls it.
    cues->wrongWay = area.add<WrongWayWarning>();
    cues->wrongWay->sign = &sign.gameObject();

    Image& hint = panel(scene, area.transform, "RespawnHint", {0.5f, 0.6f}, {0, 0}, {500, 72});
    Text& line = label(scene, hint.gameObject().transform, "Txt_RespawnHint", "", RowSize, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::of(line.gameObject()).stretch(Margin, 4, Margin, 4);
    cues->respawnHint = area.add<RespawnHint>();
    cues->respawnHint->panel = &hint.gameObject();
    cues->respawnHint->text = &line;
}

// Searches depth first and returns the first match: a child's whole subtree is searched before the
// next sibling. The starting object itself is not tested, and the result is null when no name
// matches.
GameObject* descendant(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (GameObject* deeper = descendant(*c, name)) return deeper;
    }
    return nullptr;
}

/// The position chart in the place a result page keeps for it (an object "ChartArea").
void chartInto(Scene& scene, GameObject& page) {
    // A page without such an area is left as it is. ResultBoard::build makes one on each page it
    // builds, so both result pages get a chart.
    GameObject* area = descendant(page.transform, "ChartArea");
    if (!area) return;
    GameObject& obj = scene.create("PositionChart", &area->transform);
    fill(obj);
    Image& img = *obj.add<Image>();
    // The area is wide and low, so the picture is fitted inside it rather than stretched to its
    // shape.
    img.preserveAspect = true;
    img.raycastTarget = false;
    obj.add<PositionChartView>()->image = &img;
}

} // namespace

// The defaults give a board for four cars, no cues and no controls page.
RaceCanvas::Built RaceCanvas::build(Scene& scene) { return build(scene, Options{}); }

RaceCanvas::Built RaceCanvas::build(Scene& scene, const Options& options) {
    Built out;
    GameObject& root = scene.create("Canvas_MainMenu");
    Canvas& canvas = *root.add<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    out.menu = root.add<Menu_Manager>();
    // The callbacks get copies of this reference. They must not refer to `out`, which is a local
    // and is returned by value.
    Ref<Menu_Manager> menu = out.menu;
    Transform& pages = root.transform;
    auto toPause = showPage(menu, RacePage::Pause);
    // Shared by both result boards. The arcade board uses raceAgain and toMenu; the championship
    // board uses toMenu and the two actions set in its own case below.
    ResultBoard::Actions board;
    board.raceAgain = onPauseManager(scene, &PauseManager::Restart);
    board.toMenu = onPauseManager(scene, &PauseManager::BackToMenu);
    // Built in page order: the key page opens the loading page, the standings the key page.
    static_assert(RacePage::Loading < RacePage::PressAnyKey && RacePage::PressAnyKey < RacePage::ChampionshipResult);
    // Null until the Loading case has run. The PressAnyKey case dereferences it, which is why the
    // order is asserted above.
    LoadingProgress* loading = nullptr;

    // Each pass must add exactly one page under the canvas, because pages are later addressed by
    // their position. A case that added none, or two, would shift the number of each page after
    // it.
    for (int n = 0; n < RacePage::Count; ++n) {
        switch (n) {
        case RacePage::Pause: pausePage(scene, page(scene, pages, "Page_Pause"), menu, bool(options.controlsPage)); break;
        case RacePage::Race: {
            GameObject& race = page(scene, pages, "Page_Race");
            overlayPage(scene, race, out);
            if (options.playerCues)
                for (int player : {1, 2}) playerCues(scene, race, player);
            break;
        }
        case RacePage::Loading: loading = &LoadingPage::build(scene, pages); break;
        case RacePage::PressAnyKey: out.transition = &PressAnyKeyPage::build(scene, pages, menu, *loading, false); break;
        case RacePage::SetUp: banner(scene, page(scene, pages, "Page_SetUp"), "Get ready"); break;
        case RacePage::ArcadeResult:
            // The number of cars sets the height of the board, and with it the place of the chart
            // area below.
            out.arcadeFocus = &ResultBoard::build(scene, pages, "Page_ArcadeResult", false, options.cars, board).focus->gameObject();
            break;
        case RacePage::TimeTrialEntry: {
            const NameEntryPage::Built entry = NameEntryPage::build(scene, pages, onPauseManager(scene, &PauseManager::Restart),
                                                                    onPauseManager(scene, &PauseManager::BackToMenu));
            out.leaderboard = entry.leaderboard;
            out.timeTrialFocus = entry.firstFocus;
            break;
        }
        case RacePage::Congratulation: resultPage(scene, pages, "Page_Congratulation", "Congratulations!", false); break;
        case RacePage::ChampionshipResult: {
            // The standings' next track and restart wait for a key on their own page first.
            Ref<MenuTransition> transition = out.transition;
            // Setting these replaces the board's fallbacks, which would call its TimeResult
            // directly and so skip the key page. The transition is captured by value and tested on
            // each click.
            board.nextTrack = [transition] { if (transition) transition->F_OpenWithButton(0); };
            board.restart = [transition] { if (transition) transition->F_OpenWithButton(1); };
            out.championshipFocus =
                &ResultBoard::build(scene, pages, "Page_Championship", true, options.cars, board).focus->gameObject();
            break;
        }
        case RacePage::Controls:
            // Without a recipe the case falls through to the default, which adds an empty page so
            // that the number stays taken. With one, the page gets `toPause` as its way back, so
            // leaving it returns to the pause page and not to the race.
            if (options.controlsPage) {
                options.controlsPage(scene, pages, toPause);
                break;
            }
            [[fallthrough]];
        default: page(scene, pages, "Page_" + std::to_string(n));
        }
    }
    // Must follow the loop: the list read by the lookup below is filled here, and a page added
    // later would not be in it.
    out.menu->collectPages();
    // Captures `out` by reference, which is fine only because the lambda is not kept beyond this
    // function.
    auto pageObject = [&out](int n) -> GameObject& { return out.menu->List_GroupCanvas.at(n)->gameObject(); };
    for (int n : {RacePage::ArcadeResult, RacePage::ChampionshipResult}) chartInto(scene, pageObject(n));
    out.arcadeResultPage = &pageObject(RacePage::ArcadeResult);
    out.timeTrialPage = &pageObject(RacePage::TimeTrialEntry);
    return out;
}
