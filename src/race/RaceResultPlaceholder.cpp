#include "race/RaceResultPlaceholder.hpp"
#include <algorithm>
#include <vector>
#include "ai/CarAI.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

void RaceResultPlaceholder::onStart() {
    if (!lapCounter)
        if (GameObject* line = gameObject().scene().find("StartLine_lapCounter")) lapCounter = line->get<LapCounter>();
}

void RaceResultPlaceholder::onFrame() {
    if (txt_Board) txt_Board->text = boardText();
}

std::string RaceResultPlaceholder::boardText() const {
    if (!lapCounter) return {};
    const LapCounter& lc = *lapCounter;
    std::vector<int> listed;
    for (int i = 0; i < static_cast<int>(lc.carController.size()); ++i)
        if (lc.carController[i]) listed.push_back(i);
    // Unranked cars (position 0) go last, in slot order.
    auto key = [&](int i) { return lc.carPosition[i] > 0 ? lc.carPosition[i] : 1 << 20; };
    std::stable_sort(listed.begin(), listed.end(), [&](int a, int b) { return key(a) < key(b); });

    std::string out;
    for (int i : listed) {
        const CarController& car = *lc.carController[i];
        const std::string place = lc.carPosition[i] > 0 ? std::to_string(lc.carPosition[i]) : "-";
        const CarAI* ai = car.gameObject().get<CarAI>();
        const std::string who = ai && ai->enabled ? "Bot" : "Player " + std::to_string(car.playerNumber);
        const std::string time = lc.raceFinished[i] ? LapCounter::raceTimeText(lc.carTime[i]) : "--";
        out += place + ". " + car.gameObject().name + "  " + who + "  " + time + "\n";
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
