#include "race/RaceResultPlaceholder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/LapCounter.hpp"

void RaceResultPlaceholder::onStart() {
    if (!lapCounter)
        if (GameObject* line = gameObject().scene().find("StartLine_lapCounter")) lapCounter = line->get<LapCounter>();
}

void RaceResultPlaceholder::onFrame() {
    if (txt_Board) txt_Board->text = boardText();
}

std::string RaceResultPlaceholder::boardText() const {
    if (!lapCounter) return {};
    std::string out;
    for (const RaceStanding& s : lapCounter->standings()) {
        const std::string place = s.position > 0 ? std::to_string(s.position) : "-";
        const std::string who = s.bot ? "Bot" : "Player " + std::to_string(s.playerNumber);
        const std::string time = s.time ? LapCounter::raceTimeText(*s.time) : "--";
        out += place + ". " + s.name + "  " + who + "  " + time + "\n";
    }
    return out;
}

void RaceResultPlaceholder::Restart() { Engine::current().scenes().load(gameObject().scene().name()); }

namespace {
Text& addLabel(Scene& scene, Transform& parent, const std::string& name, const std::string& text, float size) {
    GameObject& obj = scene.create(name, &parent);
    Text& label = *obj.add<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}
} // namespace

GameObject& RaceResultPlaceholder::buildPage(Scene& scene, Transform& parent, const std::string& title,
                                             bool withBoard) {
    GameObject& page = scene.create("Page_" + title, &parent);
    RectTransform::of(page).stretch();
    page.add<CanvasGroup>();
    page.add<Image>()->color = {0, 0, 0, 0.55f};

    Text& heading = addLabel(scene, page.transform, "Title", title, 48);
    RectTransform::of(heading.gameObject()).place({0.5f, 0.85f}, {0, 0}, {900, 80});

    if (withBoard) {
        auto* board = page.add<RaceResultPlaceholder>();
        Text& lines = addLabel(scene, page.transform, "Board", "", 28);
        lines.alignment = TextAnchor::UpperCenter;
        RectTransform::of(lines.gameObject()).place({0.5f, 0.5f}, {0, 0}, {900, 320});
        board->txt_Board = &lines;

        GameObject& restart = scene.create("btn_Restart", &page.transform);
        RectTransform::of(restart).place({0.5f, 0.15f}, {0, 0}, {320, 70});
        restart.add<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
        Ref<RaceResultPlaceholder> owner = board;
        restart.add<Button>()->onClick.addListener([owner] {
            if (owner) owner->Restart();
        });
        Text& caption = addLabel(scene, restart.transform, "Label", "Race again", 30);
        caption.color = {0.1f, 0.1f, 0.1f, 1};
        RectTransform::of(caption.gameObject()).stretch();
    }
    page.setActive(false);
    return page;
}
