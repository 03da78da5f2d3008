#include "content/RaceCanvas.hpp"
#include <functional>
#include "frontend/Menu_Manager.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/PauseManager.hpp"
#include "race/RacePage.hpp"
#include "race/RaceResultPlaceholder.hpp"

namespace {
const Vec4 kPanel{0, 0, 0, 0.45f};

Text& label(Scene& scene, Transform& parent, const std::string& name, const std::string& text, float size,
            TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject& obj = scene.create(name, &parent);
    Text& t = *obj.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

GameObject& panel(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, pos, size);
    Image& img = *obj.add<Image>();
    img.color = kPanel;
    img.raycastTarget = false;
    return obj;
}

GameObject& page(Scene& scene, Transform& canvas, int number) {
    GameObject& p = scene.create("Page_" + std::to_string(number), &canvas);
    RectTransform::of(p).stretch();
    p.add<CanvasGroup>();
    p.setActive(false);
    return p;
}

void button(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
            std::function<void()> onClick) {
    GameObject& b = scene.create(name, &parent);
    RectTransform::of(b).place(anchor, {0, 0}, {320, 64});
    b.add<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
    b.add<Button>()->onClick.addListener(std::move(onClick));
    Text& t = label(scene, b.transform, "Label", caption, 30);
    t.color = {0.1f, 0.1f, 0.1f, 1};
    RectTransform::of(t.gameObject()).stretch();
}

/// Shown by the pause key; resuming toggles the pause back and returns to the race.
void pausePage(Scene& scene, GameObject& p, Ref<Menu_Manager> menu) {
    p.add<Image>()->color = {0, 0, 0, 0.5f};
    RectTransform::of(label(scene, p.transform, "Title", "Paused", 64).gameObject()).place({0.5f, 0.75f}, {0, 0}, {800, 90});
    Scene* s = &scene;
    button(scene, p.transform, "btn_Resume", "Resume", {0.5f, 0.5f}, [s, menu] {
        if (GameObject* pm = s->find("PauseManager"))
            if (PauseManager* m = pm->get<PauseManager>()) m->PauseGame();
        if (menu) menu->GoToOtherPageWithHisNumber(RacePage::Race);
    });
    button(scene, p.transform, "btn_Restart", "Restart", {0.5f, 0.35f},
           [s] { Engine::current().scenes().load(s->name()); });
}

/// One player's lap, position and speed read-outs in a corner (side −1 left, +1 right).
struct PlayerHud {
    GameObject *lapCounter, *position, *positionPart2;
    Text *lap, *pos, *kmh;
};

PlayerHud playerHud(Scene& scene, Transform& hud, int player, float side) {
    const float x = side > 0 ? 1.0f : 0.0f, inset = -side * 130;
    const std::string n = std::to_string(player);
    PlayerHud out{};
    out.lapCounter = &panel(scene, hud, "Player" + n + "LapCounter", {x, 1}, {inset, -40}, {220, 52});
    out.lap = &label(scene, out.lapCounter->transform, "Txt_P" + n + "_Lap", "Lap", 32);
    RectTransform::of(out.lap->gameObject()).stretch();

    out.position = &panel(scene, hud, "Player" + n + "Position", {x, 1}, {inset, -100}, {220, 52});
    Text& caption = label(scene, out.position->transform, "Caption", "POS", 24, TextAnchor::MiddleLeft);
    RectTransform::of(caption.gameObject()).stretch(14, 0, 110, 0);
    out.positionPart2 = &scene.create("Player" + n + "PositionPart2", &out.position->transform);
    RectTransform::of(*out.positionPart2).place({0.72f, 0.5f}, {0, 0}, {120, 52});
    out.pos = &label(scene, out.positionPart2->transform, "Txt_P" + n, "", 36);
    RectTransform::of(out.pos->gameObject()).stretch();

    // No panel behind the speed: player 2's stays blank, and so invisible, in a one-player race.
    // A shadow keeps it readable over the white kerbs.
    out.kmh = &label(scene, hud, "Txt_P" + n + "_KMH", "", 34);
    out.kmh->shadowColor = {0, 0, 0, 0.8f};
    RectTransform::of(out.kmh->gameObject()).place({x, 0}, {inset, 40}, {220, 52});
    return out;
}

/// The in-race page: countdown, race time, both players' read-outs and the split-screen line.
void overlayPage(Scene& scene, GameObject& p, RaceCanvas::Built& out) {
    out.countdown = &label(scene, p.transform, "Txt_Countdown", "", 140);
    out.countdown->color = {1, 0.92f, 0.3f, 1};
    RectTransform::of(out.countdown->gameObject()).place({0.5f, 0.62f}, {0, 0}, {700, 200});

    GameObject& time = panel(scene, p.transform, "RaceTime", {0.5f, 1}, {0, -40}, {240, 52});
    out.timer = &label(scene, time.transform, "Txt_Timer", "00:000", 34);
    RectTransform::of(out.timer->gameObject()).stretch();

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
        RectTransform::of(line).place({0.5f, k == 1 ? 0.703f : 0.242f}, {0, 0}, {6, k == 1 ? 268.0f : 348.0f});
        Image& img = *line.add<Image>();
        img.color = {0.95f, 0.95f, 0.95f, 1};
        img.raycastTarget = false;
        line.setActive(false);
        (k == 1 ? out.lineSplitScreen1 : out.lineSplitScreen2) = &line;
    }
}

GameObject* restartButton(GameObject& resultPage) {
    Transform* t = resultPage.transform.find("btn_Restart");
    return t ? &t->gameObject() : nullptr;
}
} // namespace

RaceCanvas::Built RaceCanvas::build(Scene& scene) {
    Built out;
    GameObject& root = scene.create("Canvas_MainMenu");
    Canvas& canvas = *root.add<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    out.menu = root.add<Menu_Manager>();

    auto resultPage = [&](const std::string& title, bool withBoard) {
        return &RaceResultPlaceholder::buildPage(scene, root.transform, title, withBoard);
    };
    for (int n = 0; n < RacePage::Count; ++n) {
        GameObject* p = nullptr;
        switch (n) {
        case RacePage::ArcadeResult: p = resultPage("Race results", true); break;
        case RacePage::TimeTrialEntry: p = resultPage("Time trial", true); break;
        case RacePage::Congratulation: p = resultPage("Congratulations!", false); break;
        case RacePage::ChampionshipResult: p = resultPage("Championship", true); break;
        default: p = &page(scene, root.transform, n);
        }
        if (n == RacePage::Pause) pausePage(scene, *p, out.menu);
        if (n == RacePage::Race) overlayPage(scene, *p, out);
        if (n == RacePage::SetUp)
            RectTransform::of(label(scene, p->transform, "Title", "Get ready", 56).gameObject()).place({0.5f, 0.5f}, {0, 0},
                                                                                                        {800, 90});
    }
    auto pageObject = [&root](int n) -> GameObject& { return root.transform.child(n)->gameObject(); };
    out.arcadeResultPage = &pageObject(RacePage::ArcadeResult);
    out.timeTrialPage = &pageObject(RacePage::TimeTrialEntry);
    out.arcadeFocus = restartButton(pageObject(RacePage::ArcadeResult));
    out.timeTrialFocus = restartButton(pageObject(RacePage::TimeTrialEntry));
    out.championshipFocus = restartButton(pageObject(RacePage::ChampionshipResult));
    out.menu->collectPages();
    return out;
}
