#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioSource;
class EventSystem;
class GameObject;
class Text;
class championshipM;
struct _Championship;
struct championshipInventory;

/// The championship selection screen: three slots showing a window onto the championships,
/// scroll arrows on either side, a padlock on the locked ones and a confirmation group
/// before the first track loads. Works on the one championship manager.
class v2_Championship : public Component {
public:
    static constexpr int kSlots = 3;

    /// Not read by any logic.
    Ref<Text> t_TestSlot;
    Ref<GameObject> g_TestSlot;
    /// Found on "championshipManager" when empty.
    Ref<championshipM> champManager;
    /// The definitions; the manager's when empty.
    std::shared_ptr<const championshipInventory> _championshipInventory;
    /// The slots, left to right: each shows its championship's icon, is the widget that takes
    /// the focus and is hidden when the window runs past the end of the list.
    std::vector<Ref<GameObject>> slot_01 = std::vector<Ref<GameObject>>(kSlots);
    /// Not read by any logic.
    std::vector<Ref<GameObject>> Lock_01 = std::vector<Ref<GameObject>>(kSlots);
    /// Championship name per slot.
    std::vector<Ref<Text>> _Text = std::vector<Ref<Text>>(kSlots);
    /// Index of the championship shown in slot 0.
    int currentstartValue = 0;
    /// The scroll arrows, towards lower and higher indices.
    Ref<GameObject> lastChampionship, nextChampionship;
    int CheckModification = 0;
    Ref<EventSystem> eventSystem;
    /// Focus targets when the left (01) or right (02) arrow hides.
    Ref<GameObject> newSelectedGameObject_01, newSelectedGameObject_02;
    /// Last championship index chosen on this screen.
    int currentSelectedChampionship = 0;
    /// Per-slot highlight; it follows the focus among the slots.
    std::vector<Ref<GameObject>> objSelector = std::vector<Ref<GameObject>>(kSlots);
    /// "N Tracks" per slot.
    std::vector<Ref<Text>> listTextTrackNumberInTheChamp;
    std::vector<Ref<GameObject>> listPadlock;
    std::string onlyOneTrack = "Track";
    std::string moreThanOneTrack = "Tracks";
    /// Slot (0 to 2) chosen last, for returning the focus.
    int lastSelectedChampionship = 0;
    Ref<GameObject> btn_Validate;
    Ref<GameObject> Grp_YesNo_Start;
    /// Accepted and refused choice.
    Ref<AudioSource> audioClick, audioWrong;
    /// In the confirmation group (optional): the chosen championship's name, and its
    /// tracks in order with the bots' difficulty on each, one per line.
    Ref<Text> txt_ConfirmName, txt_ConfirmTracks;

    void onStart() override;
    void onFrame() override;

    /// First fill: the window that shows the championship chosen last, focus on its slot.
    void InitChampionshipWhenScenStart(int startValue);
    /// Refills the slots for a window starting at `startValue`; the arrows hide at the ends.
    void InitChampionship(int startValue);
    void NextChamp();
    void LastChamp();
    /// Chooses the championship in slot `slotValue`: refused when locked, otherwise the
    /// confirmation group opens with the focus on validate.
    void SelectANewChampionship(int slotValue);
    /// Loads the manager's current track of the chosen championship.
    void VKZ_LoadFirstChampionshipTrack();
    void VKZ_RememberChampionship(int value);
    /// Gives the focus back to slot `lastSelectedChampionship`.
    void VKZ_SelectLastChampionship();

    int championshipCount() const;

private:
    void findManager();
    const _Championship* championship(int index) const;
    bool isUnlocked(int index) const;
    void fillSlot(int slot, int index);
    void showArrows(int startValue, bool moveFocus);
    /// Focuses `target`, or the nearest shown slot when it is hidden (an empty slot past the
    /// end of a short list is never a place to stand).
    void focus(GameObject* target);
    void showSelector(int slot);
    void showConfirmation(const _Championship& ch);
};
