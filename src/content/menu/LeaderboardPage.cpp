/*
 * Builds the best-times page around a LeaderboardSystem, which receives the text widgets to fill.
 * Each list column is one tall multi-line label under a "Rows" object, and scrolling moves that
 * object past a window 11 rows high. There is no clipping: opaque covers made after the rows hide
 * whatever lies outside the window, and headings and buttons are made later still so that they
 * stay on top. ScrollRows gets the same window top and row count that the layout uses.
 */
#include <string>
#include "content/menu/MenuMark.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PageLinks.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/ScrollRows.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
using namespace MenuStyle;

constexpr int kVisibleRows = 11;
constexpr float kListWidth = 640, kHeader = 40, kPad = 14, kListTop = 186;
const Vec4 kHeaderColor{0.75f, 0.76f, 0.8f, 1};

/// One column of the list: every row of it in one label, as the leaderboard fills them.
Text& column(Scene& scene, Transform& list, const std::string& name, float x, float width, TextAnchor align) {
    Text& t = label(scene, list, name, "", RowSize, {0, 1}, {x + width / 2, 0}, {width, 0}, align);
    // Anchored to both ends of the list's left edge with no extra height, so the label is as tall
    // as the list and hangs from its top.
    RectTransform& rt = RectTransform::of(t.gameObject());
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {width, 0};
    // A wrapped line would push the rows below it out of step with the other two columns.
    t.wrap = false;
    return t;
}

/// An opaque rectangle in `color` from `top` down to `bottom` (page units from the centre).
void cover(Scene& scene, Transform& page, const std::string& name, float top, float bottom, float width, Vec4 color) {
    // Expects top above bottom. CoverTop, from 186 to 146, becomes a 40-high box centred at 166.
    Image& img = panel(scene, page, name, {0.5f, 0.5f}, {0, (top + bottom) / 2}, {width, top - bottom});
    img.color = color;
}

/// An arrow beside the list that scrolls it by a window's worth.
void scrollButton(Scene& scene, Transform& page, bool down, float y, Ref<ScrollRows> rows) {
    const int by = down ? kVisibleRows : -kVisibleRows;
    signButton(scene, page, down ? "Btn_ScrollDown" : "Btn_ScrollUp", MenuMark::arrowVertical(128, down), {0.5f, 0.5f},
               {kListWidth / 2 + 40, y}, {48, 48}, [rows, by] {
                   if (rows) rows->scrollBy(by);
               });
}
} // namespace

GameObject& MenuPages::leaderboard(MenuBuild& b) {
    // The unqualified helpers come from MenuStyle, through the using-directive in the unnamed
    // namespace above.
    GameObject& p = page(b.scene, b.canvas, "Page_Leaderboard");
    LeaderboardSystem& lb = *b.scene.create("LeaderboardSystem").add<LeaderboardSystem>();

    // The line height of the very size the columns use, so the window holds exactly 11 lines. If
    // it were 30, the window would run from 146 down to -184 and the panel would end at -198.
    const float step = Font::defaultFont()->lineHeight(RowSize);
    const float listHeight = step * kVisibleRows;
    const float windowTop = kListTop - kHeader, windowBottom = windowTop - listHeight;
    const float panelTop = kListTop, panelBottom = windowBottom - kPad;
    panel(b.scene, p.transform, "Panel", {0.5f, 0.5f}, {0, (panelTop + panelBottom) / 2},
          {kListWidth, panelTop - panelBottom});

    // The rows, moved up as the list scrolls, then the covers that hide the rows outside
    // the window: the panel's own shade within the panel, the page's backdrop beyond it.
    GameObject& content = b.scene.create("Rows", &p.transform);
    // Tall enough for every row the leaderboard lists.
    RectTransform::of(content).place({0.5f, 0.5f}, {0, windowTop}, {kListWidth, step * (lb.MaxScoreDisplay + 1)}).pivot = {0.5f, 1};
    lb.txt_OnLeaderboard_Position = &column(b.scene, content.transform, "Position", 20, 70, TextAnchor::UpperRight);
    lb.txt_OnLeaderboard_Name = &column(b.scene, content.transform, "Name", 130, 240, TextAnchor::UpperLeft);
    lb.txt_OnLeaderboard_Score = &column(b.scene, content.transform, "Score", 400, 200, TextAnchor::UpperRight);
    // What is left of the backdrop behind the translucent panel: a Panel.a of 0.4 would keep 0.6
    // of it. The panel's own colour is not added, so the match relies on a black panel. Alpha is
    // then set to 1, or the rows would show through.
    const Vec4 shade = Backdrop * (1 - Panel.a);
    cover(b.scene, p.transform, "CoverTop", panelTop, windowTop, kListWidth, {shade.r, shade.g, shade.b, 1});
    cover(b.scene, p.transform, "CoverBottom", windowBottom, panelBottom, kListWidth, {shade.r, shade.g, shade.b, 1});
    // The 2000 reaches far beyond the page, so rows scrolled well away stay hidden. The list's
    // width is enough, as the columns lie within it.
    cover(b.scene, p.transform, "CoverAbove", 2000, panelTop, kListWidth, Backdrop);
    cover(b.scene, p.transform, "CoverBelow", panelBottom, -2000, kListWidth, Backdrop);

    heading(b.scene, p.transform, "Best times");
    Text& track = label(b.scene, p.transform, "LCD_Name", "", ButtonSize, {0.5f, 0.5f}, {0, kListTop + 34}, {900, 40});
    track.color = Focus;
    lb.txt_OnLeaderboard_LCD_Name = &track;
    const float headerY = kListTop - kHeader / 2;
    // The offsets 55, 250 and 500 are the centres of the list columns (20 + 70 / 2, 130 + 240 / 2,
    // 400 + 200 / 2); move a heading together with its column.
    label(b.scene, p.transform, "Head_Position", "#", HintSize, {0.5f, 0.5f}, {-kListWidth / 2 + 55, headerY}, {70, 30},
          TextAnchor::MiddleRight).color = kHeaderColor;
    label(b.scene, p.transform, "Head_Name", "Name", HintSize, {0.5f, 0.5f}, {-kListWidth / 2 + 250, headerY}, {240, 30},
          TextAnchor::MiddleLeft).color = kHeaderColor;
    label(b.scene, p.transform, "Head_Score", "Time", HintSize, {0.5f, 0.5f}, {-kListWidth / 2 + 500, headerY}, {200, 30},
          TextAnchor::MiddleRight).color = kHeaderColor;

    Button& back = PageLinks::back(b, p, MenuPage::Tracks, {0.5f, 0.5f}, {0, panelBottom - 24 - ButtonExtent.y / 2});
    ScrollRows& rows = *back.gameObject().add<ScrollRows>();
    rows.content = &content;
    rows.column = lb.txt_OnLeaderboard_Name;
    rows.visibleRows = kVisibleRows;
    // The height at which the rows were placed above; the two must agree for the unscrolled list
    // to start at the window's top.
    rows.top = windowTop;
    // Half of the 48-unit button, so the arrows sit flush with the window's top and bottom edges.
    scrollButton(b.scene, p.transform, false, windowTop - 24, &rows);
    scrollButton(b.scene, p.transform, true, windowBottom + 24, &rows);
    label(b.scene, p.transform, "Hint", "Up / Down: scroll  \xC2\xB7  green time: its replay is verified  \xC2\xB7  Escape or B: back", HintSize, {0.5f, 0},
          {0, Margin + 10}, {1000, 28});
    p.add<PageFocus>()->first = &back;
    return p;
}
