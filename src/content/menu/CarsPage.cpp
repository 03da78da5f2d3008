#include <functional>
#include <memory>
#include "content/CarTableFile.hpp"
#include "content/CarTemplates.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "data/InventoryCar.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/CarSelection.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/PreviewTurntable.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
// The previews stand on turntables far from everything else, one per slot, the floor at
// y = 0 and the cars' selection pivots (the bottom of the body) as high above it as the
// body rides above the road.
const Vec3 kStageOrigin{0, 0, -60};
constexpr float kStageSpacing = 10;
constexpr float kPivotHeight = 0.085f;
constexpr float kFloorRadius = 0.45f;
const Vec3 kCameraOffset{0, 0.3f, 0.92f};
const Vec3 kLookAt{0, 0.09f, 0};
constexpr float kPreviewFov = 30;
/// Turned so the first look is at the front three-quarter.
constexpr float kFirstYaw = 210;
const Vec4 kBackdrop{0.15f, 0.17f, 0.22f, 1};
const Vec4 kFloor{0.3f, 0.33f, 0.4f, 1};

// Layout on the 1280 × 720 reference canvas (pixels from the page centre, y up).
const Vec2 kCardSize{560, 360};
constexpr float kCardX = 300, kCardY = 66;
constexpr float kTitleStrip = 48, kNameStrip = 60;
const Vec2 kArrowSize{64, 52};
constexpr float kBandY = -194;
const Vec2 kSideCardSize{520, 120};
const Vec2 kSidePreview{200, 120};
const Vec2 kGridSize{1040, 64};
const Vec2 kChipSize{330, 48};
constexpr float kChipStep = 345;

std::shared_ptr<const InventoryCar> loadInventory() {
    try {
        return CarTemplates::inventory(CarTableFile::load());
    } catch (const AssetError& e) {
        Log::line(std::string("VKZ Creator : the car page has no cars: ") + e.what());
        return std::make_shared<InventoryCar>();
    }
}

/// A plain rectangle of the layout: where a preview camera draws.
GameObject& area(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = scene.create(name, &parent);
    RectTransform::of(o).place(anchor, position, size);
    return o;
}

/// Turntable, floor and light of slot `slot`; returns the spawn pivot.
GameObject& stage(Scene& scene, Transform& previews, int slot) {
    GameObject& root = scene.create("Stage_J" + std::to_string(slot + 1), &previews);
    root.transform.localPosition = kStageOrigin + Vec3{kStageSpacing * static_cast<float>(slot), 0, 0};
    GameObject& floor = scene.create("Floor", &root.transform);
    floor.layer = CarSelection::kStageLayer;
    floor.transform.localPosition = {0, -0.01f, 0};
    floor.add<MeshRenderer>(MeshShapes::cylinder(kFloorRadius, 0.02f, 40), kFloor)->castShadow = false;
    floor.add<BoxCollider>()->size = {2 * kFloorRadius, 0.02f, 2 * kFloorRadius};
    GameObject& pivot = scene.create("Pivot_J" + std::to_string(slot + 1), &root.transform);
    pivot.transform.localPosition = {0, kPivotHeight, 0};
    pivot.transform.setLocalEulerAngles({0, kFirstYaw, 0});
    pivot.add<PreviewTurntable>();
    return pivot;
}

/// A camera on a slot's stage that draws the preview layer into `viewport`.
void previewCamera(Scene& scene, GameObject& pivot, GameObject& viewport) {
    Transform& stageRoot = *pivot.transform.parent();
    GameObject& o = scene.create("Camera_" + viewport.transform.parent()->gameObject().name, &stageRoot);
    o.transform.localPosition = kCameraOffset;
    o.transform.lookAt(stageRoot.transformPoint(kLookAt));
    Camera& cam = *o.add<Camera>();
    cam.fieldOfView = kPreviewFov;
    cam.nearClip = 0.05f;
    cam.farClip = 20;
    cam.depth = 1;
    cam.clearFlags = Camera::ClearFlags::SolidColor;
    cam.clearColor = kBackdrop;
    cam.cullingMask = (1 << CarSelection::kPreviewLayer) | (1 << CarSelection::kStageLayer);
    cam.viewportArea = &viewport;
}

/// A panel whose first child is a label: the layout the car names are written into.
Text& namePanel(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                float textSize) {
    Image& strip = MenuStyle::panel(scene, parent, name, anchor, position, size);
    return MenuStyle::label(scene, strip.gameObject().transform, "Name", "", textSize, {0.5f, 0.5f}, {0, 0},
                            {size.x - 2 * (kArrowSize.x + 16), size.y});
}

/// A card of the page: its title on top, the live preview of `pivot` in the middle, the car's
/// name below (between the browse arrows when `browse` is given).
struct Card {
    GameObject& root;
    Text& title;
    Text& name;
    GameObject* arrows;
};

Card card(MenuBuild& b, Transform& parent, const std::string& name, const std::string& title, float x, GameObject& pivot,
          const std::string& nameStrip, std::function<void(bool next)> browse = {}) {
    Scene& scene = b.scene;
    GameObject& root = area(scene, parent, name, {0.5f, 0.5f}, {x, kCardY}, kCardSize);
    Image& top = MenuStyle::panel(scene, root.transform, "Title", {0.5f, 1}, {0, -kTitleStrip / 2}, {kCardSize.x, kTitleStrip});
    Text& heading = MenuStyle::label(scene, top.gameObject().transform, "Text", title, 32, {0.5f, 0.5f}, {0, 0},
                                     {kCardSize.x, kTitleStrip});
    GameObject& viewport = area(scene, root.transform, "Preview", {0.5f, 0.5f}, {0, (kNameStrip - kTitleStrip) / 2},
                                {kCardSize.x, kCardSize.y - kTitleStrip - kNameStrip});
    previewCamera(scene, pivot, viewport);
    Text& label = namePanel(scene, root.transform, nameStrip, {0.5f, 0}, {0, kNameStrip / 2}, {kCardSize.x, kNameStrip},
                            MenuStyle::ButtonSize);
    GameObject* arrows = nullptr;
    if (browse) {
        arrows = &area(scene, root.transform, "Arrows", {0.5f, 0}, {0, kNameStrip / 2}, {kCardSize.x, kNameStrip});
        for (bool next : {false, true}) {
            const float side = next ? -1.0f : 1.0f;
            Button& arrow = MenuStyle::button(scene, arrows->transform, next ? "Arrow_Right" : "Arrow_Left", next ? ">" : "<",
                                              {next ? 1.0f : 0.0f, 0.5f}, {side * (kArrowSize.x / 2 + 6), 0},
                                              [browse, next] { browse(next); }, kArrowSize);
            // For the mouse: the keys and sticks browse on their own, and focus stays on the page's actions.
            arrow.navigation.mode = Navigation::Mode::None;
        }
    }
    return {root, heading, label, arrows};
}

/// The compact card of a further computer car (the layout of up to four cars).
Card sideCard(MenuBuild& b, Transform& parent, const std::string& name, float x, GameObject& pivot) {
    Scene& scene = b.scene;
    GameObject& root = area(scene, parent, name, {0.5f, 0.5f}, {x, kBandY}, kSideCardSize);
    GameObject& viewport = area(scene, root.transform, "Preview", {0, 0.5f}, {kSidePreview.x / 2, 0}, kSidePreview);
    previewCamera(scene, pivot, viewport);
    const Vec2 info{kSideCardSize.x - kSidePreview.x, kSideCardSize.y};
    Transform& panel = MenuStyle::panel(scene, root.transform, "Info", {1, 0.5f}, {-info.x / 2, 0}, info).gameObject().transform;
    Text& title = MenuStyle::label(scene, panel, "Title", "CPU", MenuStyle::HintSize, {0.5f, 1}, {0, -22}, {info.x, 30});
    Text& label = MenuStyle::label(scene, panel, "Name", "", MenuStyle::RowSize, {0.5f, 0.5f}, {0, -10}, {info.x - 16, 40});
    return {root, title, label, nullptr};
}

/// The starting grid's names of slots 1 to 3 (each chip's first child is its name).
void gridStrip(MenuBuild& b, Transform& layout, int slots) {
    Scene& scene = b.scene;
    Image& grid = MenuStyle::panel(scene, layout, "Grid", {0.5f, 0.5f}, {0, kBandY}, kGridSize);
    MenuStyle::label(scene, grid.gameObject().transform, "Caption", "On the grid", MenuStyle::HintSize, {0.5f, 1},
                     {0, 16}, {kGridSize.x, 28});
    for (int s = 1; s < std::min(slots, 4); ++s) {
        const float x = kChipStep * static_cast<float>(s - 2);
        Image& chip = MenuStyle::panel(scene, grid.gameObject().transform, "Chip_J" + std::to_string(s + 1), {0.5f, 0.5f},
                                       {x, 0}, kChipSize);
        chip.color = MenuStyle::ButtonIdle;
        Transform& t = chip.gameObject().transform;
        MenuStyle::label(scene, t, "Name", "", MenuStyle::RowSize, {0.5f, 0.5f}, {18, 0}, {kChipSize.x - 60, kChipSize.y});
        Text& place = MenuStyle::label(scene, t, "Place", std::to_string(s + 1), MenuStyle::RowSize, {0, 0.5f}, {24, 0},
                                       {36, kChipSize.y});
        place.color = MenuStyle::Focus;
    }
}

/// Escape and pad B on a focused button lead back to the previous page.
/// The scene objects of the previews: a lit stage per slot whose pivot holds the slot's car,
/// drawn by the preview cameras only.
std::vector<GameObject*> previewStages(Scene& scene, CarSelection& selection) {
    GameObject& previews = scene.create("CarPreviews");
    GameObject& light = scene.create("Preview Light", &previews.transform);
    light.transform.setRotation(Math::euler(40, 160, 0));
    light.add<Light>();
    if (GameObject* main = scene.find("Main Camera"))
        if (auto* cam = main->get<Camera>())
            cam->cullingMask &= ~((1 << CarSelection::kPreviewLayer) | (1 << CarSelection::kStageLayer));
    std::vector<GameObject*> pivots;
    for (std::size_t s = 0; s < selection.ListOfCars.size(); ++s) {
        pivots.push_back(&stage(scene, previews.transform, static_cast<int>(s)));
        selection.ListOfCars[s].pivotToSpawnCar = pivots.back();
    }
    return pivots;
}

/// The cards of the slots, entered in both holders: players 1 and 2 with their arrows, the
/// further computer cars of the four-car layout (hidden), and the default layout with the
/// grid's names and the computer car's preview where player 2's card stands.
void slotCards(MenuBuild& b, GameObject& page, CarSelection& selection, const std::vector<GameObject*>& pivots) {
    const int slots = static_cast<int>(pivots.size());
    auto browser = [ref = Ref<CarSelection>(&selection)](int slot) {
        return [ref, slot](bool next) {
            if (!ref) return;
            if (next)
                ref->NextCar(slot);
            else
                ref->lastCar(slot);
        };
    };
    auto nameOf = [&selection](int slot) -> Ref<Text>& {
        return selection.ListOfCars[static_cast<std::size_t>(slot)].txt_CarName;
    };
    objRef_MainMenu* refs = b.objectsReference.get();
    TrackSelection* tracks = b.trackSelection.get();
    if (slots >= 1) {
        Card j1 = card(b, page.transform, "CarSelection_J1", "P1", -kCardX, *pivots[0], "Name_J1", browser(0));
        nameOf(0) = &j1.name;
        if (refs) refs->carSelection_J1 = &j1.root;
    }
    if (slots >= 2) {
        Card j2 = card(b, page.transform, "CarSelection_J2", "P2", kCardX, *pivots[1], "Name_J2", browser(1));
        nameOf(1) = &j2.name;
        if (refs) refs->carSelection_J2 = &j2.root;
        if (tracks) {
            tracks->J2 = &j2.root;
            tracks->TextPlayer2 = &j2.title;
            tracks->Buttons_Choose_Car = j2.arrows;
        }
    }
    for (int s = 2; s < std::min(slots, 4); ++s) {
        Card side = sideCard(b, page.transform, "CarSelection_J" + std::to_string(s + 1), (s == 2 ? -1.0f : 1.0f) * 270,
                             *pivots[static_cast<std::size_t>(s)]);
        nameOf(s) = &side.name;
        side.root.setActive(false);
        if (refs) (s == 2 ? refs->carSelection_J3 : refs->carSelection_J4) = &side.root;
        if (tracks) (s == 2 ? tracks->J3 : tracks->J4) = &side.root;
    }

    GameObject& more = b.scene.create("CarSelection_J4Plus", &page.transform);
    RectTransform::of(more).stretch();
    if (slots >= 2) {
        Card cpu = card(b, more.transform, "CpuCard", "CPU", kCardX, *pivots[1], "Name_J2");
        if (refs) refs->J4Plus_J2_Camera3D = &cpu.root;
    }
    gridStrip(b, more.transform, slots);
    if (refs) refs->carSelection_J4Plus = &more;
}

/// Back and Next in the bottom corners, with the hint between them. Left and right belong
/// to the cars, so up and down move between the two; Escape and pad B go back.
Button& pageActions(MenuBuild& b, GameObject& page) {
    Scene& scene = b.scene;
    auto goTo = [menu = b.menu](MenuPage to) {
        return std::function<void()>([menu, to] {
            if (menu) menu->GoToOtherPageWithHisNumber(static_cast<int>(to));
        });
    };
    const std::function<void()> back = goTo(MenuPage::Mode);
    const float y = MenuStyle::Margin + MenuStyle::ButtonExtent.y / 2;
    const float x = MenuStyle::Margin + MenuStyle::ButtonExtent.x / 2;
    Button& backButton = MenuStyle::button(scene, page.transform, "Btn_Back", "Back", {0, 0}, {x, y}, back);
    // A championship brings its own tracks: its cars lead to the championships instead.
    const std::function<void()> toTracks = goTo(MenuPage::Tracks), toChampionships = goTo(MenuPage::Championship);
    Button& next = MenuStyle::button(scene, page.transform, "Btn_Next", "Next", {1, 0}, {-x, y}, [toTracks, toChampionships] {
        (Prefs::getString(PrefKeys::Which_GameMode) == PrefKeys::ModeChampionship ? toChampionships : toTracks)();
    });
    MenuStyle::column({&next, &backButton});
    page.add<PageBack>()->button = &backButton;
    MenuStyle::label(scene, page.transform, "Hint", "Left / Right or the stick: change car  \xC2\xB7  Enter: next  \xC2\xB7  Esc: back",
                     MenuStyle::HintSize, {0.5f, 0}, {0, y}, {600, 40});
    return next;
}
} // namespace

GameObject& MenuPages::cars(MenuBuild& b) {
    Scene& scene = b.scene;
    GameObject& p = MenuStyle::page(scene, b.canvas, "Page_Cars");
    MenuStyle::heading(scene, p.transform, "Choose your car");

    auto* selection = scene.create("CarSelection").add<CarSelection>();
    selection->parentMenu = &p;
    selection->menuManager = b.menu;
    selection->trackPageNumber = static_cast<int>(MenuPage::Tracks);
    selection->inventoryItemCar = loadInventory();
    selection->objectsReference = b.objectsReference;
    selection->trackSelection = b.trackSelection;
    selection->b_DisplayCarName = true;
    selection->ListOfCars.resize(selection->inventoryItemCar->inventoryItem.size());
    if (TrackSelection* tracks = b.trackSelection.get()) tracks->carSelection = selection;

    slotCards(b, p, *selection, previewStages(scene, *selection));
    p.add<PageFocus>()->first = &pageActions(b, p);
    return p;
}
