/*
 * Builds the menu's championship page: three cards with scroll arrows and a Back button, and a
 * confirmation laid over them. The widgets are entered in a v2_Championship component on the page,
 * which takes the choices and the scrolling, while the listeners attached here close the
 * confirmation or change the page. Start in the confirmation leads on to the press-any-key page,
 * which is also made here and is given the same component. That step looks up the loading and
 * championship pages on the canvas, so both must be built before it.
 */
#include <functional>
#include <string>
#include <vector>
#include "content/menu/MenuMark.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PressAnyKeyPage.hpp"
#include "frontend/FocusSounds.hpp"
#include "frontend/LoadingProgress.hpp"
#include "frontend/MenuTransition.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/v2_Championship.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
using namespace MenuStyle;

const Vec2 kCard{320, 400};
// A pitch of 360 leaves 40 px between cards 320 px wide.
constexpr float kCardPitch = 360, kCardY = 20;
/// The slot's picture before the championship's icon size scales it (0.5: 160 px).
const Vec2 kIcon{320, 320};
// At half scale the icon covers 0 to 160 px above the card's centre: below the card's top edge at
// 200 and clear of the name, whose label starts at -40.
constexpr float kIconY = 80;
const Vec4 kSubtle{0.8f, 0.82f, 0.86f, 1};
const Vec4 kCardColor{0.1f, 0.11f, 0.14f, 1};

/// Slot k: the highlight behind the card, the card with the icon (the focusable widget),
/// name and track count, and the padlock that greys the whole card.
void slotCard(Scene& scene, Transform& page, v2_Championship& screen, int k) {
    const std::string n = std::to_string(k + 1);
    // Slots 0, 1 and 2 land at x = -360, 0 and 360, so slot 1 is the middle card. The object names
    // count from 1.
    const Vec2 at{(static_cast<float>(k) - 1) * kCardPitch, kCardY};
    // Made before the card so that the card is drawn over it. It is 16 px larger each way, which
    // leaves an 8 px rim on every side.
    Image& selector = picture(scene, page, "Selector_0" + n, at, kCard + Vec2{16}, Focus);
    selector.gameObject().setActive(false);
    screen.objSelector[k] = &selector.gameObject();

    Image& cardPanel = panel(scene, page, "Card_0" + n, {0.5f, 0.5f}, at, kCard);
    cardPanel.color = kCardColor; // opaque, so that the highlight behind it shows as a frame
    Transform& card = cardPanel.gameObject().transform;
    // The click tests this reference, so a press after the screen is gone does nothing.
    Ref<v2_Championship> choose = &screen;
    Button& slot = pictureButton(scene, card, "Slot_0" + n, nullptr, {0.5f, 0.5f}, {0, kIconY}, kIcon,
                                 [choose, k] { if (choose) choose->SelectANewChampionship(k); }, false);
    // The choice answers with its own sound, accepted or refused.
    slot.gameObject().get<FocusSounds>()->submitSound = {};
    screen.slot_01[k] = &slot.gameObject();

    Text& name = label(scene, card, "Name", "", ButtonSize, {0.5f, 0.5f}, {0, -62}, {kCard.x - 24, 44});
    screen._Text[k] = &name;
    Text& tracks = label(scene, card, "Tracks", "", RowSize, {0.5f, 0.5f}, {0, -108}, {kCard.x - 24, 36});
    tracks.color = kSubtle;
    // This list and the padlock list are appended to, not indexed, so the slots must be built in
    // rising order of k for their entries to match the slot numbers.
    screen.listTextTrackNumberInTheChamp.emplace_back(&tracks);

    // The last child of the card, stretched over it, so that its grey covers the icon, the name
    // and the track count.
    GameObject& padlock = scene.create("Padlock", &card);
    RectTransform::of(padlock).stretch();
    Image& grey = *padlock.add<Image>();
    grey.color = {Locked.r * 0.35f, Locked.g * 0.35f, Locked.b * 0.35f, 0.72f};
    // Lets the pointer through to the slot button, so a locked card can still be clicked and the
    // screen decides how to answer.
    grey.raycastTarget = false;
    picture(scene, padlock.transform, "LockMark", {0, kIconY}, Vec2{96}, Vec4{1}).sprite = MenuMark::padlock(128);
    label(scene, padlock.transform, "Text", "Locked", HintSize, {0.5f, 0}, {0, 26}, {kCard.x, 30}).color = kSubtle;
    padlock.setActive(false);
    screen.listPadlock.emplace_back(&padlock);
}

/// A scroll arrow beside the row of cards.
Button& arrow(Scene& scene, Transform& page, bool right, std::function<void()> scroll) {
    // The arrow covers 544 to 616 px from the centre, clear of the outer card's edge at 360 + 160
    // = 520.
    return pictureButton(scene, page, right ? "Btn_NextChampionship" : "Btn_LastChampionship",
                         MenuMark::arrow(128, right), {0.5f, 0.5f}, {(right ? 1 : -1) * 580.0f, kCardY}, {72, 72},
                         std::move(scroll));
}

/// The confirmation over the darkened page: the championship, its tracks, Start and Back.
struct Confirmation {
    // References to objects held by the scene; the page uses them to attach the listeners once its
    // own widgets exist.
    GameObject& group;
    Button& validate;
    Button& back;
};

// Both buttons are made without an action here, because what they do depends on the page around
// them.
Confirmation confirmation(Scene& scene, Transform& page, v2_Championship& screen) {
    GameObject& group = scene.create("Grp_YesNo_Start", &page);
    RectTransform::of(group).stretch();
    // Takes the pointer, so the cards behind it cannot be clicked while it asks.
    group.add<Image>()->color = {0, 0, 0, 0.6f};
    const Vec2 size{640, 440};
    Transform& box = panel(scene, group.transform, "Panel", {0.5f, 0.5f}, {0, 0}, size).gameObject().transform;
    box.gameObject().get<Image>()->color = {0.06f, 0.07f, 0.09f, 1};
    screen.txt_ConfirmName = &label(scene, box, "Txt_Name", "", HeadingSize, {0.5f, 1}, {0, -Margin - 26}, {size.x, 52});
    // The 100 is half the label's height, so its top edge lies Margin + 70 below the panel's top,
    // 18 px under the end of the name label at Margin + 52.
    Text& tracks = label(scene, box, "Txt_Tracks", "", RowSize, {0.5f, 1}, {0, -Margin - 70 - 100}, {size.x - 80, 200});
    tracks.color = kSubtle;
    screen.txt_ConfirmTracks = &tracks;
    // Half the distance between the button centres, which leaves exactly ButtonGap between them: a
    // width of 200 and a gap of 20 give 110, so the buttons cover -210 to -10 and 10 to 210.
    const float half = (ButtonExtent.x * 0.8f + ButtonGap) / 2;
    const Vec2 buttonSize{ButtonExtent.x * 0.8f, ButtonExtent.y};
    Button& validate = button(scene, box, "Btn_Validate", "Start", {0.5f, 0}, {-half, Margin + 30}, {}, buttonSize);
    Button& back = button(scene, box, "Btn_No", "Back", {0.5f, 0}, {half, Margin + 30}, {}, buttonSize);
    row({&validate, &back});
    group.setActive(false);
    screen.btn_Validate = &validate.gameObject();
    screen.Grp_YesNo_Start = &group;
    return {group, validate, back};
}

} // namespace

GameObject& MenuPages::championship(MenuBuild& b) {
    Scene& scene = b.scene;
    GameObject& p = page(scene, b.canvas, "Page_Championship");
    heading(scene, p.transform, "Choose a championship");
    v2_Championship& screen = *p.add<v2_Championship>();
    // Looked up by name, so the event system has to be in the scene before this page is built;
    // otherwise the field stays unset.
    if (GameObject* events = scene.find("EventSystem")) screen.eventSystem = events->get<EventSystem>();

    for (int k = 0; k < v2_Championship::kSlots; ++k) slotCard(scene, p.transform, screen, k);
    Ref<v2_Championship> scroll = &screen;
    Button& last = arrow(scene, p.transform, false, [scroll] { if (scroll) scroll->LastChamp(); });
    Button& next = arrow(scene, p.transform, true, [scroll] { if (scroll) scroll->NextChamp(); });
    screen.lastChampionship = &last.gameObject();
    screen.nextChampionship = &next.gameObject();
    screen.newSelectedGameObject_01 = screen.slot_01.front();
    screen.newSelectedGameObject_02 = screen.slot_01.back();
    const Sounds sounds = MenuStyle::sounds(scene);
    screen.audioClick = &sounds.submit;
    screen.audioWrong = &sounds.refused;

    // Back closes the confirmation when it is open, and otherwise returns to the cars.
    Ref<Menu_Manager> menu = b.menu;
    // Made without an action, since its listener needs the confirmation, which is created further
    // down.
    Button& back = button(scene, p.transform, "Btn_Back", "Back", {0.5f, 0}, {0, 80}, {});
    label(scene, p.transform, "Hint", "Left / Right: choose  \xC2\xB7  Return: start  \xC2\xB7  Esc: back", HintSize,
          {0.5f, 0}, {0, Margin + 6}, {1000, 30});
    // The upper row holds the arrows and the three slots, the lower one Back alone. Slots 0 to 2
    // are named outright, so the loop above must have filled them.
    grid({{&last, screen.slot_01[0]->get<Button>(), screen.slot_01[1]->get<Button>(), screen.slot_01[2]->get<Button>(),
           &next},
          {&back}});

    // Created after the cards, the arrows and Back, so that its dark sheet lies over them.
    const Confirmation ask = confirmation(scene, p.transform, screen);
    Ref<GameObject> group = &ask.group;
    // Shared by the confirmation's Back and the page's Back, so both ways of closing leave the
    // same state.
    const std::function<void()> closeConfirmation = [group, scroll] {
        if (group) group->setActive(false);
        if (scroll) scroll->VKZ_SelectLastChampionship();
    };
    ask.back.onClick.addListener(closeConfirmation);
    // The confirmation is hidden before the page changes, so it is not still open when the player
    // returns here.
    ask.validate.onClick.addListener([group, menu] {
        if (group) group->setActive(false);
        if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::PressAnyKey));
    });
    // Which way to go is decided at the moment of the press, from whether the confirmation is
    // showing.
    back.onClick.addListener([group, closeConfirmation, menu] {
        if (group && group->activeSelf())
            closeConfirmation();
        else if (menu)
            menu->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Cars));
    });
    // Going back by key uses this same button, and so closes an open confirmation before it leaves
    // the page.
    p.add<PageBack>()->button = &back;
    p.add<PageFocus>()->first = screen.slot_01[0]->get<Button>();
    return p;
}

// Both pages are found by name and used without a test, so they must already stand on the canvas.
GameObject& MenuPages::pressAnyKey(MenuBuild& b) {
    Transform* loadingPage = b.canvas.find("Page_Loading");
    Transform* selection = b.canvas.find("Page_Championship");
    MenuTransition& transition =
        PressAnyKeyPage::build(b.scene, b.canvas, b.menu, *loadingPage->gameObject().get<LoadingProgress>(), true);
    transition.objChampionship = selection->gameObject().get<v2_Championship>();
    return transition.gameObject();
}
