/*
 * Shows the championships through a window of three slots, where slot k holds championship
 * currentstartValue + k. onStart finds the manager and places the window; the arrows move its
 * start by one and refill the slots. Choosing a slot checks the lock, hands the index to the
 * manager and opens the confirmation, from which the manager loads the track. Focus and highlight
 * are separate: focus goes through the event system, while onFrame lets the highlight follow it.
 */
#include "frontend/v2_Championship.hpp"
#include "data/championshipInventory.hpp"
#include "frontend/UIButtons.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/championshipM.hpp"

namespace {
// Gives null for a slot number outside the list as well as for an empty entry, so callers can use
// lists shorter than kSlots.
template <class T>
T* at(const std::vector<Ref<T>>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[k].get() : nullptr;
}

void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}
} // namespace

void v2_Championship::findManager() {
    if (GameObject* obj = gameObject().scene().find("championshipManager"))
        if (championshipM* m = obj->get<championshipM>()) champManager = m;
    // An inventory that is already set wins; the manager's is only taken to fill a gap.
    if (!_championshipInventory && champManager) _championshipInventory = champManager->champInventory;
}

void v2_Championship::onStart() {
    if (!champManager) findManager();
    InitChampionshipWhenScenStart(champManager ? champManager->currentSelectedChampionship : 0);
}

void v2_Championship::onFrame() {
    // The highlight stays on the slot chosen last while the focus is elsewhere (the arrows,
    // the confirmation group).
    GameObject* focused = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    // The test on focused is needed because at returns null for an empty entry, and two nulls
    // would compare equal.
    for (int k = 0; k < kSlots; ++k)
        if (focused && focused == at(slot_01, k)) showSelector(k);
}

int v2_Championship::championshipCount() const {
    return _championshipInventory ? static_cast<int>(_championshipInventory->listOfChampionship.size()) : 0;
}

const _Championship* v2_Championship::championship(int index) const {
    if (index < 0 || index >= championshipCount()) return nullptr;
    return &_championshipInventory->listOfChampionship[index];
}

bool v2_Championship::isUnlocked(int index) const {
    // No manager, or no stored state for this index, counts as locked.
    if (!champManager || index < 0 || index >= static_cast<int>(champManager->listChampionshipState.size())) return false;
    return champManager->listChampionshipState[index];
}

void v2_Championship::InitChampionshipWhenScenStart(int startValue) {
    const int c = startValue;
    // Championships 0 to 2 use the window at 0, and a later one lands in the last slot: c = 4
    // gives a start of 2 and slot 4 - 2 = 2.
    currentstartValue = c < kSlots ? 0 : c - (kSlots - 1);
    for (int k = 0; k < kSlots; ++k) fillSlot(k, currentstartValue + k);
    // The arrows say at once whether there is more to either side; the focus stays with the
    // championship played last.
    showArrows(currentstartValue, false);
    const int slot = c - currentstartValue;
    focus(at(slot_01, slot));
    showSelector(slot);
}

void v2_Championship::showArrows(int s, bool moveFocus) {
    if (GameObject* next = nextChampionship.get()) {
        // With five championships a window at 1 has more to show (1 + 3 < 5), while one at 2
        // already ends with the last.
        const bool more = s + kSlots < championshipCount();
        next->setActive(more);
        // The arrow just hidden may have held the focus, so it moves to a widget chosen for this
        // end.
        if (!more && moveFocus) focus(newSelectedGameObject_02.get());
    }
    if (GameObject* last = lastChampionship.get()) {
        last->setActive(s != 0);
        if (s == 0 && moveFocus) focus(newSelectedGameObject_01.get());
    }
}

void v2_Championship::InitChampionship(int startValue) {
    showArrows(startValue, true);
    findManager();
    for (int k = 0; k < kSlots; ++k) fillSlot(k, startValue + k);
    // The focus moved onto a slot before the slots were refilled: check it is still a shown one.
    if (eventSystem) focus(eventSystem->currentSelectedGameObject());
}

void v2_Championship::fillSlot(int k, int index) {
    const _Championship* ch = championship(index);
    GameObject* slot = at(slot_01, k);
    Text* name = at(_Text, k);
    Text* tracks = at(listTextTrackNumberInTheChamp, k);
    GameObject* padlock = at(listPadlock, k);
    // Past the end of the list the slot is emptied and hidden with its padlock and highlight, so
    // nothing of the previous window stays visible.
    if (!ch) {
        if (name) name->text.clear();
        if (tracks) tracks->text.clear();
        setActive(slot, false);
        setActive(padlock, false);
        setActive(at(objSelector, k), false);
        return;
    }
    if (slot) {
        slot->setActive(true);
        // The icon size is applied as the slot's x and y scale, so it multiplies the widget's own
        // size.
        slot->transform.localScale = Vec3{ch->championshipIconSize.x, ch->championshipIconSize.y, 1};
        if (Image* icon = slot->get<Image>()) icon->sprite = ch->championshipIconOn;
    }
    if (name) name->text = ch->championshipName;
    const int count = static_cast<int>(ch->TracksName.size());
    // The singular covers counts below 2: "0 Track", "1 Track", "2 Tracks".
    if (tracks) tracks->text = std::to_string(count) + " " + (count < 2 ? onlyOneTrack : moreThanOneTrack);
    setActive(padlock, !isUnlocked(index));
}

void v2_Championship::NextChamp() {
    // At the end of the list the start stays put, but the slots are still refilled.
    if (currentstartValue + kSlots < championshipCount()) ++currentstartValue;
    InitChampionship(currentstartValue);
}

void v2_Championship::LastChamp() {
    if (currentstartValue > 0) --currentstartValue;
    InitChampionship(currentstartValue);
}

void v2_Championship::SelectANewChampionship(int slotValue) {
    const int i = currentstartValue + slotValue;
    // An empty slot past the end of a short list offers nothing to choose.
    if (!championship(i)) return;
    // Set before the lock check, so a refused choice changes this field but not the manager's
    // selection.
    currentSelectedChampionship = i;
    Log::line(std::to_string(i));
    if (!isUnlocked(i)) {
        Log::line("Championship can't be played");
        if (audioWrong) audioWrong->play();
        return;
    }
    // isUnlocked returns true only with a manager present, so champManager needs no test here.
    champManager->currentSelectedChampionship = i;
    lastSelectedChampionship = slotValue;
    showConfirmation(*championship(i));
    setActive(Grp_YesNo_Start.get(), true);
    if (eventSystem) eventSystem->setSelectedGameObject(btn_Validate.get());
    if (audioClick) audioClick->play();
    Log::line("Championship can be played");
}

void v2_Championship::showConfirmation(const _Championship& ch) {
    if (txt_ConfirmName) txt_ConfirmName->text = ch.championshipName;
    if (!txt_ConfirmTracks) return;
    std::string lines;
    for (std::size_t t = 0; t < ch.TracksName.size(); ++t) {
        // A track without a difficulty entry gets -1 and is listed by name alone. For t = 1 and d
        // = 1 the line is "2. ", the track's name, a middle dot and "Medium".
        const int d = t < ch.AI_Difficulty.size() ? ch.AI_Difficulty[t] : -1;
        lines += std::to_string(t + 1) + ". " + ch.TracksName[t];
        if (d >= 0 && d < 3) lines += std::string(" \xC2\xB7 ") + UIButtons::kDifficultyNames[d];
        if (t + 1 < ch.TracksName.size()) lines += "\n";
    }
    txt_ConfirmTracks->text = lines;
}

void v2_Championship::VKZ_LoadFirstChampionshipTrack() {
    if (champManager) champManager->AsynchronousLoad();
}

void v2_Championship::VKZ_RememberChampionship(int value) { lastSelectedChampionship = value; }

// A remembered slot outside the list yields null, which focus ignores.
void v2_Championship::VKZ_SelectLastChampionship() { focus(at(slot_01, lastSelectedChampionship)); }

// The search runs from the last slot down and stops at the first shown one: with slots 0 and 1
// shown and slot 2 asked for, slot 1 gets the focus.
void v2_Championship::focus(GameObject* target) {
    if (!eventSystem || !target) return;
    // Empty slots are the last ones, so the nearest shown slot is the last shown one.
    for (int k = kSlots - 1; k >= 0 && !target->activeSelf(); --k)
        if (GameObject* slot = at(slot_01, k); slot && slot->activeSelf()) target = slot;
    // If no slot is shown the target is still hidden, and the focus stays where it was.
    if (target->activeSelf()) eventSystem->setSelectedGameObject(target);
}

void v2_Championship::showSelector(int slot) {
    // One pass sets every highlight, so the old one goes off as the new one comes on; a hidden
    // slot leaves all of them off.
    for (int k = 0; k < kSlots; ++k) setActive(at(objSelector, k), k == slot && at(slot_01, k) && at(slot_01, k)->activeSelf());
}
