/*
 * Polls the stored player count and the buttons' visibility every frame, but repositions and
 * relinks the row only when the set of visible buttons has changed.
 */
#include "frontend/ModeButtonRow.hpp"
#include "data/PrefKeys.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"

void ModeButtonRow::onFrame() {
    const bool solo = Prefs::getInt(PrefKeys::HowManyPlayers, 1) != 2;
    // Comes before the visibility scan, so if this button is in the row, the change is laid out in
    // the same frame.
    if (onePlayerOnly && onePlayerOnly->gameObject().activeSelf() != solo) onePlayerOnly->gameObject().setActive(solo);
    if (players) players->text = solo ? "1 player" : "2 players";
    std::vector<bool> visible;
    std::vector<Button*> shown;
    for (const Ref<Button>& m : modes) {
        visible.push_back(m && m->gameObject().activeSelf());
        if (visible.back()) shown.push_back(m.get());
    }
    if (visible == laidOut_) return;
    laidOut_ = visible;
    layOut(shown);
}

void ModeButtonRow::layOut(const std::vector<Button*>& shown) {
    const std::size_t n = shown.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Centres the row on x = 0: with a spacing of 100, three buttons sit at -100, 0 and 100,
        // two at -50 and 50.
        RectTransform::of(shown[i]->gameObject()).anchoredPosition.x =
            (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * spacing;
        // Left and right wrap round the row; adding n before taking 1 away keeps the unsigned
        // index from underflowing at i = 0.
        changeBtnNavigation.VKZ_NewButtonNavigation(shown[i], shown[(i + n - 1) % n], "Left");
        changeBtnNavigation.VKZ_NewButtonNavigation(shown[i], shown[(i + 1) % n], "Right");
        changeBtnNavigation.VKZ_NewButtonNavigation(shown[i], back.get(), "Down");
        changeBtnNavigation.VKZ_NewButtonNavigation(shown[i], back.get(), "Up");
    }
    // front() needs at least one button; with none shown, the back button keeps its link.
    if (n > 0) changeBtnNavigation.VKZ_NewButtonNavigation(back.get(), shown.front(), "Up");
}
