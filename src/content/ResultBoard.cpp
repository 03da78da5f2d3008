#include "content/ResultBoard.hpp"
#include <algorithm>
#include <vector>
#include "content/ChampionshipIcon.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/UpdateSpriteScale.hpp"
#include "frontend/objStamp.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/TimeResult.hpp"
#include "race/championshipM.hpp"

namespace {
using namespace MenuStyle;

// The board on the left, the stamp, preview and medal on the right, the chart area under
// the board, the buttons along the bottom (reference pixels from the page's centre).
constexpr float kBoardX = -190, kBoardTop = 262, kBoardWidth = 680;
constexpr float kChartHeight = 150;
constexpr float kRightX = 360, kRightWidth = 340;
constexpr int kVisibleRows = 6;
constexpr float kHeaderHeight = 40;
/// Below the headings, down to the rows' frame.
constexpr float kRowsTop = Margin + kHeaderHeight + 4;

/// The board's height: its rows, up to kVisibleRows of them.
float boardHeight(int cars) {
    return kRowsTop + Margin + TimeResult::kRowHeight * static_cast<float>(std::clamp(cars, 1, kVisibleRows));
}

/// The four columns of a row, left to right: position, driver, time, points.
struct Column {
    float anchorX, x, width;
    TextAnchor align;
};
const Column kColumns[4] = {
    {0, 36, 56, TextAnchor::MiddleCenter},
    {0, 210, 260, TextAnchor::MiddleLeft},
    {1, -210, 170, TextAnchor::MiddleRight},
    {1, -62, 104, TextAnchor::MiddleRight},
};

Text& cell(Scene& scene, Transform& row, const char* name, int column, const std::string& text, float size) {
    const Column& c = kColumns[column];
    return label(scene, row, name, text, size, {c.anchorX, 0.5f}, {c.x, 0}, {c.width, TimeResult::kRowHeight}, c.align);
}

/// One row of the board: a faint band with its four labels as children 0 to 3.
Template rowTemplate() {
    return {"Row", [](Scene& scene) -> GameObject& {
                GameObject& row = scene.create("Row");
                RectTransform& rt = RectTransform::of(row);
                rt.anchorMin = {0, 1};
                rt.anchorMax = {1, 1};
                rt.sizeDelta = {0, TimeResult::kRowHeight - 4};
                Image& band = *row.add<Image>();
                band.color = {1, 1, 1, 0.07f};
                band.raycastTarget = false;
                const char* names[] = {"Position", "Name", "Time", "Points"};
                for (int k = 0; k < 4; ++k) cell(scene, row.transform, names[k], k, "", RowSize);
                row.transform.child(0)->gameObject().get<Text>()->color = Focus;
                return row;
            }};
}

objStamp& stamp(Scene& scene, Transform& page, const std::string& name, const std::string& text) {
    Image& img = panel(scene, page, name, {0.5f, 0.5f}, {kRightX, 205}, {300, 80});
    img.color = Warning; // opaque: a later stamp covers the one before
    Text& t = label(scene, img.gameObject().transform, "Text", text, 44, {0.5f, 0.5f}, {0, 0}, {300, 80});
    t.shadowColor = {0, 0, 0, 0.5f};
    objStamp& s = *img.gameObject().add<objStamp>();
    // Lands at two and a half times its size and settles within half a second.
    s.startScaleMovement = {2.5f, 2.5f};
    s.speed = 5;
    AudioSource& boom = *scene.create("Sound", &img.gameObject().transform).add<AudioSource>();
    boom.playOnAwake = false;
    boom.ignoreListenerPause = true;
    s._Source = &boom;
    s.a_Boom = AudioClip::stamp();
    img.gameObject().setActive(false);
    return s;
}

/// The next track's picture, name and place in the championship; hidden until the
/// standings fill it.
UpdateSpriteScale& preview(Scene& scene, Transform& page) {
    Image& back = panel(scene, page, "NextTrackPreview", {0.5f, 0.5f}, {kRightX, 15}, {kRightWidth, 250});
    Transform& t = back.gameObject().transform;
    auto& u = *back.gameObject().add<UpdateSpriteScale>();
    Image& picture = panel(scene, t, "TrackSprite", {0.5f, 1}, {0, -16 - 81}, {288, 162});
    picture.color = {1, 1, 1, 1};
    picture.preserveAspect = true;
    u.trackSprite = &picture;
    u.trackName = &label(scene, t, "TrackName", "", RowSize, {0.5f, 0}, {0, 50}, {kRightWidth - 20, 34});
    u.trackPositionInList = &label(scene, t, "TrackPosition", "", HintSize, {0.5f, 0}, {0, 20}, {kRightWidth - 20, 26});
    u.trackPositionInList->color = Focus;
    back.gameObject().setActive(false);
    return u;
}

GameObject& medal(Scene& scene, Transform& page) {
    Image& back = panel(scene, page, "grp_Medal", {0.5f, 0.5f}, {kRightX, -160}, {kRightWidth, 84});
    Image& icon = panel(scene, back.gameObject().transform, "Medal", {0, 0.5f}, {48, 0}, {76, 76});
    icon.color = {1, 1, 1, 1};
    icon.sprite = ChampionshipIcon::draw({0.95f, 0.75f, 0.15f, 1}, false);
    Text& text = label(scene, back.gameObject().transform, "Text", "Next championship unlocked!", 24, {0, 0.5f},
                       {96 + 115, 0}, {230, 76}, TextAnchor::MiddleLeft);
    text.color = Focus;
    back.gameObject().setActive(false);
    return back.gameObject();
}

/// The panel with the column headings and the rows' parent.
void boardPanel(Scene& scene, Transform& page, TimeResult& board, bool championship, int cars) {
    const float height = boardHeight(cars);
    Transform& p = panel(scene, page, "BoardPanel", {0.5f, 0.5f}, {kBoardX, kBoardTop - height / 2}, {kBoardWidth, height})
                       .gameObject()
                       .transform;
    GameObject& header = scene.create("Header", &p);
    RectTransform::of(header).place({0.5f, 1}, {0, -Margin - kHeaderHeight / 2}, {kBoardWidth - 2 * Margin, kHeaderHeight});
    const char* headings[] = {"Pos", "Driver", "Time", "Points"};
    for (int k = 0; k < (championship ? 4 : 3); ++k) {
        Text& h = cell(scene, header.transform, headings[k], k, headings[k], HintSize);
        h.color = {0.8f, 0.8f, 0.82f, 1};
        if (k == 2) board.objTxt_Time = &h.gameObject();
    }
    // The rows hang from the top of this frame; a field too big for it is shrunk to fit.
    GameObject& rows = scene.create("Rows", &p);
    RectTransform& rt = RectTransform::of(rows);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, -kRowsTop};
    rt.sizeDelta = {-2 * Margin, -kRowsTop - Margin};
    const float fit = std::min(1.0f, static_cast<float>(kVisibleRows) / static_cast<float>(std::max(1, cars)));
    rows.transform.localScale = {fit, fit, 1};
    GameObject& content = scene.create("Content", &rows.transform);
    RectTransform& c = RectTransform::of(content);
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 1};
    c.sizeDelta = {0, 0};
    board.objScoreContent = &content;
    board.objContent = &content;
    board.objScore = rowTemplate();
}
} // namespace

ResultBoard::Built ResultBoard::build(Scene& scene, Transform& canvas, const std::string& pageName, bool championship,
                                      int cars, const Actions& actions) {
    GameObject& p = page(scene, canvas, pageName);
    // Darkens the race behind the board, so that it reads over grass, road and kerbs.
    RectTransform::of(panel(scene, p.transform, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject()).stretch();
    GameObject& holder = scene.create(championship ? "Result_Championship" : "Result_Arcade", &p.transform);
    TimeResult& board = *holder.add<TimeResult>();
    board.useCarName = true;
    board.txt_ScreenTitle = &heading(scene, p.transform, championship ? "Race Result" : "Race Results");
    boardPanel(scene, p.transform, board, championship, cars);

    // An empty frame for a chart of the race, drawn by whoever fills it.
    const float chartTop = kBoardTop - boardHeight(cars) - ButtonGap;
    RectTransform::of(scene.create("ChartArea", &p.transform))
        .place({0.5f, 0.5f}, {kBoardX, chartTop - kChartHeight / 2}, {kBoardWidth, kChartHeight});

    board.objStamp_01 = &stamp(scene, p.transform, "Stamp_Finish", "FINISH");
    const float half = (ButtonExtent.x + ButtonGap) / 2;
    Button& toMenu = button(scene, p.transform, "Btn_Menu", "Main menu", {0.5f, 0},
                            {championship ? -half : half, 80}, actions.toMenu);
    board.btn_MainMenu = &toMenu;
    Button* first = nullptr;
    if (championship) {
        board.objStamp_02 = &stamp(scene, p.transform, "Stamp_Standings", "STANDINGS");
        board.objStamp_03 = &stamp(scene, p.transform, "Stamp_Final", "FINAL");
        board.updateSpriteScale = &preview(scene, p.transform);
        board.grp_Medal = &medal(scene, p.transform);
        TimeResult* b = &board;
        auto right = [&](const char* name, const char* caption, std::function<void()> click) -> Button& {
            return button(scene, p.transform, name, caption, {0.5f, 0}, {half, 80}, std::move(click));
        };
        Button& restart = right("Btn_RestartChampionship", "Restart",
                                actions.restart ? actions.restart : [b] { b->VKZ_RestartChampionship(); });
        Button& nextTrack = right("Btn_NextTrack", "Next track",
                                  actions.nextTrack ? actions.nextTrack : [b] { b->VKZ_LoadNextChampionshipTrack(); });
        Button& nextPage = right("Btn_NextPage", "Standings", [b] { b->VKZ_NextTrackOrRestartChampionship(); });
        // Each right-hand button pairs with Main menu; the standings rewire Main menu's right.
        for (Button* shown : {&restart, &nextTrack, &nextPage}) row({&toMenu, shown});
        board.btn_RestartChampionship = &restart;
        board.btn_NextTrack = &nextTrack;
        board.btn_NextPage = &nextPage;
        board.objRestartChampionship = &restart.gameObject();
        board.objNextTrack = &nextTrack.gameObject();
        board.objNextPage = &nextPage.gameObject();
        restart.gameObject().setActive(false);
        nextTrack.gameObject().setActive(false);
        first = &nextPage;
    } else {
        Button& again = button(scene, p.transform, "Btn_Restart", "Race again", {0.5f, 0}, {-half, 80}, actions.raceAgain);
        row({&again, &toMenu});
        board.btn_NextPage = &again;
        first = &again;
    }
    p.add<PageFocus>()->first = first;
    p.add<PageBack>()->button = &toMenu;
    return {&p, &board, first};
}
