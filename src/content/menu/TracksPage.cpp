/*
 * Builds the track carousel page, the locked-track page and the loading page. They share one
 * UIButtons on the object of `b.trackSelection`: tracks() adds it, and unlock() and loading()
 * fetch it and append their own picture and name label to its lists, so tracks() has to run first.
 * A second UIButtons on the carousel object does the browsing, while a MainMenu table holds the
 * data of the tracks and the widgets that show them. Click handlers hold Refs and test them before
 * each use.
 */
#include <algorithm>
#include "content/TrackPicture.hpp"
#include "content/menu/LoadingPage.hpp"
#include "content/menu/MenuMark.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/BestTimesSwap.hpp"
#include "frontend/ButtonLook.hpp"
#include "frontend/CarouselKeys.hpp"
#include "frontend/LoadingProgress.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/UIButtons.hpp"
#include "frontend/VKZ_ButtonTasks.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

// UIButtons keeps its page numbers as plain constants, while the pages are numbered by the
// MenuPage enum. Reordering the enum without changing those constants stops the build here instead
// of opening the wrong page.
static_assert(UIButtons::kTrackPage == static_cast<int>(MenuPage::Tracks));
static_assert(UIButtons::kUnlockPage == static_cast<int>(MenuPage::Unlock));
static_assert(UIButtons::kLoadingPage == static_cast<int>(MenuPage::Loading));

namespace {
using MenuStyle::framedPicture;
using MenuStyle::picture;

// Pictures are drawn at these sizes; the background is shown at twice its size, soft
// behind the carousel.
const Vec2 kThumbnail{512, 288};
// Rendered at 640 x 360 and laid out at 1280 x 720, so the blur of the enlargement is wanted and
// the picture costs a quarter of the pixels.
const Vec2 kBackground{640, 360};
constexpr float kBackgroundScale = 2;
const Vec2 kPreview{256, 144};
// The centre picture reaches 512 / 2 = 256 from the middle and a preview starts at 448 - 256 / 2 =
// 320, which leaves 64 units between them.
constexpr float kCarouselY = 90, kPreviewX = 448;
const Vec4 kGreyed{0.5f, 0.5f, 0.52f, 1};

/// The padlock over a greyed picture: drawn over a locked track, which stays in view. With a
/// caption it marks the offered track; without, small in a corner, a neighbour.
GameObject& lockOverlay(Scene& scene, Transform& parent, const std::string& name, Vec2 position, Vec2 extent,
                        bool caption) {
    GameObject& lock = scene.create(name, &parent);
    RectTransform::of(lock).place({0.5f, 0.5f}, position, extent);
    Image& grey = *lock.add<Image>();
    // Half the brightness of the Locked colour at 70 percent opacity, so the track below still
    // shows through.
    grey.color = {MenuStyle::Locked.r * 0.5f, MenuStyle::Locked.g * 0.5f, MenuStyle::Locked.b * 0.5f, 0.7f};
    // Lets the pointer through to the picture underneath, which for a neighbour is a button that
    // must stay clickable.
    grey.raycastTarget = false;
    const float mark = caption ? 96 : 44;
    // Without a caption the mark sits 8 units inside the top right corner. For a 256 x 144 preview
    // that is (128, 72) less 44 / 2 + 8 = 30 on both axes, giving (98, 42). With a caption it
    // moves up 18 to make room for the text.
    const Vec2 at = caption ? Vec2{0, 18} : Vec2{extent.x, extent.y} * 0.5f - Vec2{mark * 0.5f + 8};
    picture(scene, lock.transform, "LockMark", at, Vec2{mark}).sprite = MenuMark::padlock(128);
    if (caption)
        MenuStyle::label(scene, lock.transform, "Text", "Locked", MenuStyle::ButtonSize, {0.5f, 0.5f}, {0, -58},
                         {extent.x, 40})
            .shadowColor = {0, 0, 0, 0.8f};
    return lock;
}

/// A neighbour's thumbnail that browses to it when clicked; keys reach the carousel through
/// the page's buttons instead.
Image& previewButton(Scene& scene, Transform& parent, const std::string& name, float x, bool right,
                     Ref<GameObject>& lock, std::function<void()> onClick) {
    Image& img = picture(scene, parent, name, {x, kCarouselY}, kPreview);
    // The image is the button's only surface, so it has to take the pointer itself.
    img.raycastTarget = true;
    Button& button = *img.gameObject().add<Button>();
    button.navigation.mode = Navigation::Mode::None;
    // Dimmed at rest and at full brightness under the pointer, so that the offered track in the
    // middle stands out.
    button.colors.normalColor = {0.7f, 0.7f, 0.7f, 1};
    button.colors.highlightedColor = {1, 1, 1, 1};
    button.colors.selectedColor = {1, 1, 1, 1};
    button.colors.pressedColor = {0.85f, 0.85f, 0.85f, 1};
    button.onClick.addListener(std::move(onClick));
    // Writes the overlay into the caller's Ref, which is a field of the track table, so the table
    // can reach the lock of this neighbour.
    lock = &lockOverlay(scene, img.gameObject().transform, name + "_Lock", {0, 0}, kPreview, false);
    picture(scene, img.gameObject().transform, "Arrow", {0, 0}, {72, 72}, Vec4{1, 1, 1, 0.9f}).sprite =
        MenuMark::arrow(128, right);
    return img;
}

/// Up and down through the page's buttons, an arrow marker beside the one with the focus or
/// the pointer, and (when `carousel` is given) left and right browsing the tracks.
void buttonColumn(Scene& scene, Transform& page, const std::vector<Button*>& buttons, UIButtons* carousel) {
    // Links the buttons in the order given, so callers list them from top to bottom.
    MenuStyle::column(buttons);
    std::vector<GameObject*> markers;
    const auto sign = MenuMark::arrow(64, true);
    for (Button* b : buttons) {
        const Vec2 at = RectTransform::of(b->gameObject()).anchoredPosition;
        // Centred 30 units left of the button's edge. With a width of 30 the marker leaves a gap
        // of 15.
        Image& marker = picture(scene, page, b->gameObject().name + "_Arrow",
                                {at.x - MenuStyle::ButtonExtent.x * 0.5f - 30, at.y}, {30, 30}, MenuStyle::Focus);
        marker.sprite = sign;
        // Hidden from the start, so no arrow shows beside a button that has neither focus nor
        // pointer.
        marker.gameObject().setActive(false);
        markers.push_back(&marker.gameObject());
    }
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        VKZ_ButtonTasks& tasks = *buttons[k]->gameObject().add<VKZ_ButtonTasks>();
        tasks.slotNumber = static_cast<int>(k);
        // Each button gets the whole set of markers and, in slotNumber, the index of its own. The
        // list must hold at least one button, because markers[0] is read unchecked; the second and
        // third are null when there are fewer buttons, as on the unlock page. A fourth button
        // would get a marker that no field refers to.
        tasks.objArrow_01 = markers[0];
        tasks.objArrow_02 = markers.size() > 1 ? markers[1] : nullptr;
        tasks.objArrow_03 = markers.size() > 2 ? markers[2] : nullptr;
        if (carousel) buttons[k]->gameObject().add<CarouselKeys>()->carousel = carousel;
    }
}

// Works only for buttons that carry a ButtonLook with its label set; neither pointer is tested.
Text& captionOf(Button& b) { return *b.gameObject().get<ButtonLook>()->label; }

/// The track table: the installed tracks in menu order, each with its pictures drawn now.
MainMenu& trackTable(MenuBuild& b) {
    // Sorts pointers, so `b.tracks` keeps its own order and no track data is copied. The stable
    // sort leaves tracks with the same menuOrder in the order they were installed.
    std::vector<const TrackData*> order;
    for (const TrackData& t : b.tracks) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const TrackData* l, const TrackData* r) { return l->menuOrder < r->menuOrder; });
    MainMenu& table = *b.scene.create("ScrollMenu_Manager").add<MainMenu>();
    for (const TrackData* t : order) {
        // The table's lists run in parallel: entry i of each belongs to the same track. Whatever
        // is added for one track must be added for every track, or the later entries shift against
        // each other.
        table.TableName.push_back(t->displayName);
        table.SceneName.push_back(t->name);
        table.UnlockOrLock.push_back(t->openAtStart);
        const TrackPicture pictures(*t);
        // Both sizes are rendered while the menu is being built, so each further track lengthens
        // that build by two pictures.
        table.TableSpriteList.push_back(pictures.render(static_cast<int>(kThumbnail.x), static_cast<int>(kThumbnail.y)));
        table.TableBackgroundSpriteList.push_back(
            pictures.render(static_cast<int>(kBackground.x), static_cast<int>(kBackground.y)));
        table.TableVector2SpriteList.push_back(Vec2{kBackgroundScale});
        _LeadName lead;
        // Names and scores are paired by index as well, with the scores in milliseconds.
        for (const TrackData::LeaderboardSeed& s : t->leaderboard) {
            lead.Names.push_back(s.name);
            lead.Score.push_back(s.milliseconds);
        }
        table.LeadName.push_back(std::move(lead));
    }
    return table;
}

/// In a time trial, Best times in the difficulty's place: the list of the track offered.
void bestTimesButton(MenuBuild& b, GameObject& p, UIButtons& selection, Button& difficulty, Text& difficultyName,
                     Button& above, Button& below, UIButtons& carousel) {
    // The new button takes the exact position of the difficulty button, and BestTimesSwap gets
    // both so that one can stand in for the other. Call this after buttonColumn, which puts the
    // arrow markers on the difficulty button that are copied here.
    Ref<UIButtons> lists = &selection;
    Ref<Menu_Manager> menu = b.menu;
    const Vec2 at = RectTransform::of(difficulty.gameObject()).anchoredPosition;
    Button& best = MenuStyle::button(b.scene, p.transform, "Btn_BestTimes", "Best times", {0.5f, 0.5f}, at, [lists, menu] {
        // The lists are updated before the leaderboard page opens, so that it comes up with the
        // track on offer.
        if (lists) lists->UIButtonUpdateLeaderboardSystem();
        if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Leaderboard));
    });
    best.gameObject().add<CarouselKeys>()->carousel = &carousel;
    // The arrow marker of the place it takes.
    if (const VKZ_ButtonTasks* marks = difficulty.gameObject().get<VKZ_ButtonTasks>()) {
        VKZ_ButtonTasks& own = *best.gameObject().add<VKZ_ButtonTasks>();
        own.objArrow_01 = marks->objArrow_01;
        own.objArrow_02 = marks->objArrow_02;
        own.objArrow_03 = marks->objArrow_03;
        // With the same slot number and arrows, either button lights the same marker.
        own.slotNumber = marks->slotNumber;
    }
    // Starts hidden, because the difficulty button holds the place until the swap.
    best.gameObject().setActive(false);
    BestTimesSwap& swap = *p.add<BestTimesSwap>();
    swap.bestTimes = &best;
    swap.difficulty = &difficulty;
    swap.withDifficulty = {&difficultyName.gameObject()};
    // The column was linked without the best-times button, so the swap needs to know the
    // neighbours above and below it.
    swap.above = &above;
    swap.below = &below;
}

// Valid only once tracks() has added the component; the pointer is not tested.
UIButtons& selectionButtons(MenuBuild& b) { return *b.trackSelection->gameObject().get<UIButtons>(); }
} // namespace

// The order of steps matters here: the table comes first because the widgets are stored in it, and
// the background is created before the other widgets so that they draw over it.
GameObject& MenuPages::tracks(MenuBuild& b) {
    MainMenu& table = trackTable(b);
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Tracks");

    // Behind everything, the current track large and dimmed.
    Image& background = picture(b.scene, p.transform, "S_CurrentBackground", {0, 0}, kBackground * kBackgroundScale,
                                Vec4{0.3f, 0.3f, 0.3f, 1});
    MenuStyle::heading(b.scene, p.transform, "Choose a track").shadowColor = {0, 0, 0, 0.8f};

    GameObject& carouselObject = b.scene.create("Carousel", &p.transform);
    // Filling the whole page keeps the carousel's centre on the page's centre, so positions in
    // either mean the same place.
    RectTransform::of(carouselObject).stretch();
    UIButtons& carousel = *carouselObject.add<UIButtons>();
    Ref<UIButtons> browse = &carousel;
    table.S_LastScene = &previewButton(b.scene, carouselObject.transform, "S_LastScene", -kPreviewX, false,
                                       table.S_LastLock, [browse] { if (browse) browse->LastScene(); });
    table.S_NextScene = &previewButton(b.scene, carouselObject.transform, "S_NextScene", kPreviewX, true,
                                       table.S_NextLock, [browse] { if (browse) browse->NextScene(); });
    table.S_CurrentScene = &framedPicture(b.scene, carouselObject.transform, "S_CurrentScene", {0, kCarouselY}, kThumbnail);
    table.ButtonLock = &lockOverlay(b.scene, carouselObject.transform, "ButtonLock", {0, kCarouselY}, kThumbnail, true);
    Text& name = MenuStyle::label(b.scene, p.transform, "TextTableName", "", MenuStyle::HeadingSize, {0.5f, 0.5f},
                                  {0, -88}, {900, 50});
    name.shadowColor = {0, 0, 0, 0.8f};
    table.TextTableName = &name;
    table.S_CurrentBackground = &background;
    // The carousel gets the same background and name label as the table, not copies of its own.
    carousel.S_CurrentBackground = &background;
    carousel.TextTableName = &name;

    // Separate from the carousel's UIButtons: this one handles play, difficulty, best times and
    // unlocking, and it is the one that selectionButtons() returns for the later pages.
    UIButtons& selection = *b.trackSelection->gameObject().add<UIButtons>();
    selection.menuManager = b.menu;
    Ref<UIButtons> play = &selection;
    Ref<TrackSelection> back = b.trackSelection;
    Ref<Menu_Manager> menu = b.menu;
    Button& playButton = MenuStyle::button(b.scene, p.transform, "Btn_Play", "Play", {0.5f, 0.5f}, {0, -150}, [play] {
        if (!play) return;
        // Reached without a choice of mode or players, the race is one player's arcade race.
        if (!Prefs::hasKey(PrefKeys::Which_GameMode)) Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
        if (!Prefs::hasKey(PrefKeys::HowManyPlayers)) Prefs::setInt(PrefKeys::HowManyPlayers, 1);
        // Comes after the defaults, so both keys exist by the time the race is loaded. A mode or
        // player count that was already stored is left alone.
        play->LoadASceneWhenPlayIsPressed_MainMenu();
    });
    selection.TextPlay = &captionOf(playButton);
    Button& difficulty = MenuStyle::button(b.scene, p.transform, "Btn_Difficulty", "Difficulty", {0.5f, 0.5f}, {0, -224},
                                           [play] { if (play) play->chooseDifficulty(); });
    // The x offset adds half the button's width, a gap of 24 and half the label's width of 220, so
    // the left-aligned text begins 24 units right of the button.
    Text& difficultyName = MenuStyle::label(b.scene, p.transform, "TextDifficulty", "", MenuStyle::ButtonSize, {0.5f, 0.5f},
                                            {MenuStyle::ButtonExtent.x * 0.5f + 24 + 110, -224}, {220, 58},
                                            TextAnchor::MiddleLeft);
    difficultyName.shadowColor = {0, 0, 0, 0.8f};
    selection.TextDifficulty = &difficultyName;
    Button& backButton = MenuStyle::button(b.scene, p.transform, "Btn_Back", "Back", {0.5f, 0.5f}, {0, -298}, [back, menu] {
        // The selection is told that it is being left before the car page is shown.
        if (back) back->BackFromTrackSelection();
        if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Cars));
    });
    buttonColumn(b.scene, p.transform, {&playButton, &difficulty, &backButton}, &carousel);
    // Has to follow buttonColumn, whose markers it copies from the difficulty button.
    bestTimesButton(b, p, selection, difficulty, difficultyName, playButton, backButton, carousel);
    p.add<PageFocus>()->first = &playButton;
    p.add<PageBack>()->button = &backButton;
    return p;
}

// Needs the selection made by tracks(). The picture and name are left blank here and joined to the
// selection's lists, through which the chosen track can be shown on this page too.
GameObject& MenuPages::unlock(MenuBuild& b) {
    UIButtons& selection = selectionButtons(b);
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Unlock");
    MenuStyle::heading(b.scene, p.transform, "Locked track");
    Image& thumbnail = framedPicture(b.scene, p.transform, "TrackPicture", {0, 110}, MenuStyle::PagePicture);
    thumbnail.color = kGreyed;
    // Same place as the thumbnail and created after it, so the padlock lies on the picture.
    picture(b.scene, p.transform, "LockMark", {0, 110}, {96, 96}).sprite = MenuMark::padlock(128);
    selection.TrackPictures.emplace_back(&thumbnail);
    selection.TrackNameLabels.emplace_back(
        &MenuStyle::label(b.scene, p.transform, "TrackName", "", MenuStyle::HeadingSize, {0.5f, 0.5f}, {0, -46}, {900, 50}));
    MenuStyle::label(b.scene, p.transform, "Offer", "Watch a short video to open this track for good.", MenuStyle::RowSize,
                     {0.5f, 0.5f}, {0, -92}, {1000, 36});
    selection.TextUnlockMessage =
        &MenuStyle::label(b.scene, p.transform, "TextUnlockMessage", "", MenuStyle::RowSize, {0.5f, 0.5f}, {0, -130}, {1100, 36});

    Ref<UIButtons> unlock = &selection;
    Ref<Menu_Manager> menu = b.menu;
    Button& watch = MenuStyle::button(b.scene, p.transform, "Btn_WatchVideo", "Watch video", {0.5f, 0.5f}, {0, -200},
                                      [unlock] { if (unlock) unlock->ShowRewardedAd(); });
    Button& backButton = MenuStyle::button(b.scene, p.transform, "Btn_Back", "Back", {0.5f, 0.5f}, {0, -274}, [menu] {
        if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(MenuPage::Tracks));
    });
    // No carousel is passed, so left and right do not change the track while its offer is open.
    buttonColumn(b.scene, p.transform, {&watch, &backButton}, nullptr);
    p.add<PageFocus>()->first = &watch;
    p.add<PageBack>()->button = &backButton;
    return p;
}

// The page itself comes from LoadingPage. Its name label and picture join the same lists as those
// of the unlock page, so one update of the selection can serve both.
GameObject& MenuPages::loading(MenuBuild& b) {
    UIButtons& selection = selectionButtons(b);
    LoadingProgress& progress = LoadingPage::build(b.scene, b.canvas);
    selection.TrackNameLabels.emplace_back(progress.trackName);
    selection.TrackPictures.emplace_back(progress.trackPicture);
    return progress.gameObject();
}
