/*
 * Lays out the party lobby: two podiums with toy cars, a swing set behind each, two cameras,
 * confetti, and a canvas whose panels take turns by being switched active or inactive. One
 * menucontrol ties it together: the recipe stores the built objects in its fields, and the buttons
 * call its methods through a handle they test first. Choosing a player count writes a shared
 * number, swaps the panels and calls p1 or p2; Play later reads that number to pick playfunc1 or
 * playfunc2. The 3D objects are built first, then the control, then the canvas, because later
 * steps store or capture what earlier ones made.
 */
#include <memory>
#include <string>
#include "content/menu/MenuStyle.hpp"
#include "content/party/PartyPictures.hpp"
#include "content/party/PartyRecipes.hpp"
#include "content/party/PartyStyle.hpp"
#include "frontend/PageBack.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/PreviewTurntable.hpp"
#include "party/flow/PartySceneList.hpp"
#include "party/flow/RandomSceneManager.hpp"
#include "party/flow/menucontrol.hpp"
#include "party/props/SimpleRotation.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
/// Room left at the bottom of the screen for the ad banner.
constexpr float kBannerRoom = 110;

/// A podium with a player's toy car turning on it.
void podium(Scene& scene, const std::string& name, Vec3 at, const Vec4& color) {
    GameObject& base = scene.create(name);
    base.transform.setPosition(at);
    GameObject& disc = scene.create("Disc", &base.transform);
    // Half the disc's height of 0.2, so the disc stands on the ground and its top is at 0.2,
    // exactly where the turntable starts. Changing the height means changing both offsets.
    disc.transform.localPosition = {0, 0.1f, 0};
    disc.add<MeshRenderer>(MeshShapes::cylinder(0.9f, 0.2f), Vec4{1, 1, 1, 1});
    // The turntable is a sibling of the disc, not its child, so the car parented to it turns
    // without the disc.
    GameObject& turntable = scene.create("Turntable", &base.transform);
    turntable.transform.localPosition = {0, 0.2f, 0};
    turntable.add<PreviewTurntable>();
    PartyStyle::toyCar(scene, &turntable.transform, "ToyCar", color);
}

/// A swing set behind a podium: a frame with a pinwheel that spins, and a seat with a rider
/// that swings once the player presses play (`right` picks the way it sets off).
SimpleRotation& swingSet(Scene& scene, const std::string& name, Vec3 at, const Vec4& color, bool right) {
    GameObject& root = scene.create(name);
    root.transform.setPosition(at);
    // Makes one coloured mesh below `parent`; `p` is relative to that parent, so a piece under the
    // seat is measured from the bar and a piece under the root from the ground.
    auto piece = [&](Transform& parent, const char* n, std::shared_ptr<Mesh> mesh, Vec3 p, const Vec4& c) -> GameObject& {
        GameObject& g = scene.create(n, &parent);
        g.transform.localPosition = p;
        g.add<MeshRenderer>(std::move(mesh), c);
        return g;
    };
    // The height of the bar and the length of the ropes. The seat board ends up at 1.9 - 1.2 = 0.7
    // above the ground; a rope longer than the bar is high would put it underground.
    constexpr float top = 1.9f, rope = 1.2f;
    // Boxes are placed by their centre, so a post of height 1.9 goes at 0.95 to reach from the
    // ground to the bar.
    for (float x : {-0.9f, 0.9f}) piece(root.transform, "Post", MeshShapes::box({0.12f, top, 0.12f}), {x, top / 2, 0}, PartyStyle::Violet);
    piece(root.transform, "Bar", MeshShapes::box({1.95f, 0.12f, 0.12f}), {0, top, 0}, PartyStyle::Violet);
    // An object without a mesh, placed at the height of the bar. Ropes, board and rider hang below
    // it, so turning this one object swings them together about the bar.
    GameObject& seat = scene.create("Seat", &root.transform);
    seat.transform.localPosition = {0, top, 0};
    for (float x : {-0.3f, 0.3f}) piece(seat.transform, "Rope", MeshShapes::box({0.03f, rope, 0.03f}), {x, -rope / 2, 0}, {1, 1, 1, 1});
    piece(seat.transform, "Board", MeshShapes::box({0.7f, 0.08f, 0.3f}), {0, -rope, 0}, PartyStyle::Orange);
    // The rider rests on the board: half the board's thickness (0.04) plus the sphere's radius
    // (0.2) gives the 0.24 above the board's centre.
    piece(seat.transform, "Rider", MeshShapes::sphere(0.2f), {0, -rope + 0.24f, 0}, color);
    GameObject& pinwheel = piece(root.transform, "Pinwheel", MeshShapes::box({0.5f, 0.08f, 0.5f}), {0, top + 0.2f, 0},
                                 PartyStyle::Gold);
    // The component sits on the pinwheel but also gets the seat as a second target, so one script
    // drives both movements. The caller needs the reference to hand it to the lobby control.
    SimpleRotation& spin = *pinwheel.add<SimpleRotation>();
    spin.speed = 90;
    spin.populatetransform = &seat;
    spin.right = right;
    return spin;
}

/// A one-clip animation: `clip` of `path` below its object, played on request.
Animation& animation(GameObject& on, const std::string& name, AnimationClip clip) {
    // The name is set here, so callers can pass a clip they never named. The clip comes in by
    // value, which leaves a caller's own clip untouched by the move below.
    clip.name = name;
    Animation& a = *on.add<Animation>();
    a.clips.push_back(std::move(clip));
    return a;
}

/// A pop from nothing to full size, for a panel that comes in.
AnimationClip popIn() {
    AnimationClip c;
    // The scale starts at 0.6, overshoots to 1.06 at 0.12 and settles at 1 at 0.2. The last key
    // has to be 1, or the panel would keep a wrong size after the clip.
    c.key("", AnimationClip::Property::LocalScale, {{0, Vec3{0.6f}}, {0.12f, Vec3{1.06f}}, {0.2f, Vec3{1}}});
    return c;
}

// Builds a wide emitter above the podiums whose pieces drift down slowly, turning from gold to a
// slightly see-through pink. It is returned switched on; the caller decides whether it starts
// hidden.
ParticleSystem& confetti(Scene& scene) {
    GameObject& g = scene.create("CanvasParticle");
    g.transform.setPosition({0, 3.4f, 0.8f});
    ParticleSystem& p = *g.add<ParticleSystem>();
    p.emissionRate = 60;
    p.speed = {0.6f, 1.4f};
    p.spreadAngle = 50;
    p.shapeRadius = 3.5f;
    p.size = {0.1f, 0.18f};
    p.lifetime = {2.5f, 3.5f};
    p.gravityModifier = 0.12f;
    p.round = false;
    p.startColor = PartyStyle::Gold;
    // Pink is taken apart into its channels because the end colour needs an alpha of its own, 0.7.
    p.endColor = {PartyStyle::Pink.r, PartyStyle::Pink.g, PartyStyle::Pink.b, 0.7f};
    return p;
}

/// Shows or hides an object by reference.
void show(const Ref<GameObject>& g, bool on) {
    // An empty handle is skipped, so button callbacks can pass on whatever they hold without
    // testing it themselves.
    if (g) g->setActive(on);
}
} // namespace

void PartyRecipes::lobby(Scene& scene) {
    // A named local, so the batch stays open until the recipe returns; an unnamed temporary would
    // end on this very line.
    Scene::Batch batch(scene);
    PartyStyle::playground(scene);
    // The podiums sit a quarter of the screen in from each side: with two players, each
    // half of the screen has its player's car in the middle.
    const Vec3 car1{-2.3f, 0, 0}, car2{2.3f, 0, 0};
    podium(scene, "Podium_P1", car1, PartyStyle::Red);
    podium(scene, "Podium_P2", car2, PartyStyle::Blue);
    // Added to a car's position, this puts its swing set 2.2 further from the cameras, which stand
    // at negative z. The swing therefore shows behind the podium.
    const Vec3 behind{0, 0, 2.2f};
    // The two swings get opposite values for `right`, so they set off as mirror images of each
    // other.
    SimpleRotation& swing1 = swingSet(scene, "Swing_P1", car1 + behind, PartyStyle::Red, true);
    SimpleRotation& swing2 = swingSet(scene, "Swing_P2", car2 + behind, PartyStyle::Blue, false);
    const Vec3 view{0, 2.3f, -4.6f};
    Camera& cam1 = PartyStyle::camera(scene, "cam1", view, {0, 0.3f, 0});
    // Placed relative to the second car, at {3.0, 1.5, -3.1} and aimed at {2.3, 0.35, 0}, so
    // moving that podium takes this view along.
    Camera& cam2 = PartyStyle::camera(scene, "cam2", car2 + Vec3{0.7f, 1.5f, -3.1f}, car2 + Vec3{0, 0.35f, 0});
    // The right half of the screen: x starts at 0.5, the width is 0.5, the height is full. cam1
    // gets no such rect in this recipe, so the views can overlap there and the depth ranks them.
    cam2.rect = {0.5f, 0, 0.5f, 1};
    cam2.depth = 1;
    // The lobby opens in one view. The Back button of the second panel hides this camera again.
    cam2.gameObject().setActive(false);
    // Two players: the first view closes in on player 1's car, which stays where it is on
    // the screen (the camera moves along the line to it).
    AnimationClip closeIn;
    // The first key equals the camera's starting position, so the move begins without a jump. The
    // end lies 40% of the way to {-2.3, 0.4, 0}, which is {-0.92, 1.54, -2.76}. The rotation isn't
    // keyed, and that keeps the car at its place on the screen.
    closeIn.key("", AnimationClip::Property::LocalPosition,
                {{0, view}, {0.8f, glm::mix(view, car1 + Vec3{0, 0.4f, 0}, 0.4f)}});
    Ref<Animation> cam1anim = &animation(cam1.gameObject(), "cam1anim", closeIn);
    ParticleSystem& particles = confetti(scene);
    particles.gameObject().setActive(false);

    GameObject& control = scene.create("MenuControl");
    menucontrol& lobby = *control.add<menucontrol>();
    // The scene picker lives on the same object as the control, so the two exist and go together.
    lobby.randomscenescript = control.add<RandomSceneManager>();
    lobby.cam1anim = cam1anim;
    lobby.simplerotscript1 = &swing1;
    lobby.simplerotscript2 = &swing2;
    lobby.cam1 = &cam1.gameObject();
    lobby.cam2 = &cam2.gameObject();
    // The control receives the particle system's object rather than the component, so it can
    // switch the confetti as a whole.
    lobby.canvasparticle = &particles.gameObject();
    AudioSource& tick = *control.add<AudioSource>();
    tick.clip = AudioClip::tick();
    // Without this the tick could sound as soon as the lobby opens, before a player joins.
    tick.playOnAwake = false;
    lobby.populatesound = &tick;
    // Button callbacks run long after this function has returned, so they capture this handle by
    // value and test it instead of using the local reference.
    Ref<menucontrol> l = &lobby;

    Transform& canvas = PartyStyle::canvas(scene, "Canvas_Lobby").transform;
    PartyStyle::title(scene, canvas, "Title", "Party lobby", 64, {0.5f, 1}, {0, -70}, {900, 90});
    // The distance between the centres of two button rows: one button height plus the gap.
    const float step = MenuStyle::ButtonExtent.y + MenuStyle::ButtonGap;
    const Vec2 mid{0.5f, 0.5f};

    // The first panel: how many play, and the data buttons.
    Image& menuBox = PartyStyle::panel(scene, canvas, "MenuPanel", mid, {0, 10}, {700, 380});
    menuBox.color.a = 0.94f;
    Transform& m = menuBox.transform();
    MenuStyle::label(scene, m, "Heading", "How many players?", MenuStyle::HeadingSize, {0.5f, 1}, {0, -50}, {640, 56});
    // How far a button sits from the middle when two share a row. Its inner edge is then half a
    // gap from the centre line, leaving exactly one ButtonGap between the pair. The erase question
    // below uses it too.
    const float half = MenuStyle::ButtonExtent.x / 2 + MenuStyle::ButtonGap / 2;
    // Row 0 is at y 50 and further rows go down: row 2 lies at 50 - 2 * step. Only the x differs
    // between buttons of one row.
    auto at = [&](float x, int row) { return Vec2{x, 50 - step * static_cast<float>(row)}; };

    // The second panel: the chosen players' caption, their play button, the back button.
    GameObject& skin = scene.create("SkinPanel", &canvas);
    Image& caption = PartyStyle::panel(scene, skin.transform, "TxtPlayer", {0.5f, 1}, {40, -160}, {420, 70});
    // The caption starts blank; the player count buttons fill it in before the panel is seen.
    Text& captionText = MenuStyle::label(scene, caption.transform(), "Text", "", MenuStyle::HeadingSize, mid,
                                         {0, 0}, {400, 60});
    lobby.txtplayer = &caption.gameObject();
    Image& badge = PartyStyle::panel(scene, skin.transform, "ImagePlayer", {0.5f, 1}, {-220, -160}, {70, 70},
                                     PartyStyle::Gold);
    GameObject& icon = scene.create("Icon", &badge.transform());
    RectTransform::of(icon).stretch(10, 10, 10, 10);
    Image& iconImage = *icon.add<Image>();
    iconImage.sprite = PartyPictures::player();
    iconImage.color = {0.25f, 0.1f, 0.45f, 1};
    // The icon is decoration, so it leaves pointer hits to what lies around it.
    iconImage.raycastTarget = false;
    lobby.imageplayer = &badge.gameObject();
    lobby.carselectionanim = &animation(caption.gameObject(), "carselectionanim", popIn());

    // The second half of the second panel. It is a separate object from SkinPanel, so the control
    // can switch the caption and the buttons independently; choosing a count shows both.
    GameObject& level = scene.create("LevelPanel", &canvas);
    // Shared by the count buttons, which write it, and the Play button, which reads it when
    // clicked. A captured copy would stay at 1 for ever, and a captured reference would dangle
    // once the recipe returns.
    auto players = std::make_shared<int>(1);
    GameObject& play1 = scene.create("PanelBut1", &level.transform);
    Button& play = PartyStyle::button(scene, play1.transform, "Btn_Play", "Play", {0.5f, 0}, {0, kBannerRoom + 110},
                                      [l, players] {
                                          if (!l) return;
                                          // Read at click time, so the latest choice counts. With
                                          // 2 stored, playfunc2 runs; any other value takes the
                                          // one-player path.
                                          if (*players == 2) l->playfunc2();
                                          else l->playfunc1();
                                      },
                                      PartyStyle::Pink);
    // Holds just the second player's card. The Play button sits in PanelBut1 and serves both
    // counts, so a two-player lobby needs both objects active.
    GameObject& play2 = scene.create("PanelBut2", &level.transform);
    Image& joins = PartyStyle::panel(scene, play2.transform, "Joins", {1, 0}, {-MenuStyle::Margin - 170, kBannerRoom + 75},
                                     {340, 100}, PartyStyle::Blue);
    MenuStyle::label(scene, joins.transform(), "Text", "Player 2\nthe blue car", MenuStyle::RowSize, mid, {0, 0},
                     {320, 90});
    // Mirrors the blue card on the other side of the screen. The 170 is half the card's width of
    // 340, so its outer edge keeps exactly the margin from the screen edge.
    GameObject& p1Card = scene.create("Player1Card", &play1.transform);
    Image& p1Box = PartyStyle::panel(scene, p1Card.transform, "Card", {0, 0}, {MenuStyle::Margin + 170, kBannerRoom + 75},
                                     {340, 100}, PartyStyle::Red);
    MenuStyle::label(scene, p1Box.transform(), "Text", "Player 1\nthe red car", MenuStyle::RowSize, mid,
                     {0, 0}, {320, 90});
    lobby.panelbut1 = &play1;
    lobby.panelbut2 = &play2;
    lobby.levelpanel = &level;
    lobby.skinpanel = &skin;
    lobby.menupanel = &menuBox.gameObject();
    Ref<GameObject> menuPanel = &menuBox.gameObject(), skinPanel = &skin, levelPanel = &level;
    // Centred 150 above the bottom edge, 70 below Play, which keeps it clear of the banner room.
    Button& back = PartyStyle::button(scene, level.transform, "Btn_Back", "Back", {0.5f, 0}, {0, kBannerRoom + 40},
                                      [l] {
                                          if (!l) return;
                                          // Going back to the first panel is left to these two
                                          // calls; the callback switches no panels itself. The
                                          // stored count isn't reset either, since the next choice
                                          // overwrites it.
                                          l->backbutton();
                                          l->backfromlevelmenu();
                                          show(l->cam2, false); // the choice starts over in one view
                                      },
                                      PartyStyle::Teal);
    lobby.backbut = &back.gameObject();
    lobby.carselectionbackanim = &animation(menuBox.gameObject(), "carselectionbackanim", popIn());
    MenuStyle::column({&play, &back});
    // Focus and back handling are added to the panel they serve, here with Play focused first and
    // the back action tied to Btn_Back.
    level.add<PageFocus>()->first = &play;
    level.add<PageBack>()->button = &back;

    // Makes the click callback for a given count. The returned lambda copies what it needs, count
    // included, so it stays valid after both this lambda and the recipe are gone.
    auto choose = [l, players, menuPanel, skinPanel, levelPanel, text = Ref<Text>(&captionText)](int count) {
        return [=] {
            // Leaves before any panel is switched, so a missing control can't strand the player on
            // a second panel whose buttons do nothing.
            if (!l) return;
            *players = count;
            show(menuPanel, false);
            show(skinPanel, true);
            show(levelPanel, true);
            if (text) text->text = count == 2 ? "Two players" : "One player";
            // Called last, so p1 or p2 finds the panels shown, the caption set and the count
            // stored.
            if (count == 2) l->p2();
            else l->p1();
        };
    };
    Button& one = PartyStyle::button(scene, m, "Btn_P1", "1 Player", mid, at(-half, 0), choose(1), PartyStyle::Pink);
    Button& two = PartyStyle::button(scene, m, "Btn_P2", "2 Players", mid, at(half, 0), choose(2), PartyStyle::Pink);
    Button& privacy = PartyStyle::button(scene, m, "Btn_Privacy", "Privacy policy", mid, at(-half, 1), [l] {
        if (l) l->privacy_button();
    });

    // Erasing asks first.
    Image& confirmBox = PartyStyle::panel(scene, canvas, "ConfirmPanel", mid, {0, 0}, {700, 300}, PartyStyle::Panel);
    Transform& c = confirmBox.transform();
    MenuStyle::label(scene, c, "Heading", "Erase all data?", MenuStyle::HeadingSize, {0.5f, 1}, {0, -50}, {640, 56});
    MenuStyle::label(scene, c, "Text", "Settings, records, unlocks and gold all go.", MenuStyle::RowSize, {0.5f, 1},
                     {0, -105}, {640, 40});
    Ref<GameObject> confirmPanel = &confirmBox.gameObject();
    // Closes the question and brings the first panel back without touching any data.
    Button& keep = PartyStyle::button(scene, c, "Btn_Keep", "Keep", mid, {-half, -60}, [confirmPanel, menuPanel] {
        show(confirmPanel, false);
        show(menuPanel, true);
    }, PartyStyle::Teal);
    // The panels switch back even when the control is gone; only the erasing depends on it.
    Button& erase = PartyStyle::button(scene, c, "Btn_Erase", "Erase", mid, {half, -60}, [l, confirmPanel, menuPanel] {
        if (l) l->deletedata();
        show(confirmPanel, false);
        show(menuPanel, true);
    }, PartyStyle::Red);
    MenuStyle::row({&keep, &erase});
    // Both the first focus and the back action point at Keep, so confirming or backing out by
    // reflex erases nothing.
    confirmBox.gameObject().add<PageFocus>()->first = &keep;
    confirmBox.gameObject().add<PageBack>()->button = &keep;
    confirmBox.gameObject().setActive(false);

    // Made after the question because its callback needs that panel's handle. The button itself
    // erases nothing; it just swaps the first panel for the question.
    Button& eraseAll = PartyStyle::button(scene, m, "Btn_EraseAll", "Erase all data", mid, at(half, 1),
                                          [confirmPanel, menuPanel] {
                                              show(menuPanel, false);
                                              show(confirmPanel, true);
                                          });
    Button& leave = PartyStyle::button(scene, m, "Btn_Back", "Back", mid, at(0, 2),
                                       [] { PartySceneList::load(PartySceneList::Menu); }, PartyStyle::Teal);
    // Follows the rows on screen: two pairs, then Back alone in the middle of the third row. A
    // button moved to another row has to move here as well.
    MenuStyle::grid({{&one, &two}, {&privacy, &eraseAll}, {&leave}});
    menuBox.gameObject().add<PageFocus>()->first = &one;
    menuBox.gameObject().add<PageBack>()->button = &leave;

    // The counter of joining players, then the loading panel.
    Image& populate = PartyStyle::panel(scene, canvas, "PopulatePanel", {0.5f, 1}, {0, -300}, {460, 170});
    MenuStyle::label(scene, populate.transform(), "Heading", "Players joining", MenuStyle::HeadingSize, {0.5f, 1},
                     {0, -42}, {440, 56});
    Text& counter = PartyStyle::title(scene, populate.transform(), "Counter", "", 72, mid, {0, -22}, {440, 90});
    counter.color = PartyStyle::Gold;
    // The counter has no text yet; the control gets the label to write the count into and the
    // panel to show it on.
    lobby.populatetext = &counter;
    lobby.populatepanel = &populate.gameObject();
    populate.gameObject().setActive(false);

    GameObject& loading = scene.create("LoadingPanel", &canvas);
    Image& cover = PartyStyle::panel(scene, loading.transform, "Cover", mid, {0, 0}, {1280, 720}, PartyStyle::Violet);
    // Turns the styled panel into a plain, fully opaque rectangle, so the lobby doesn't show
    // through while the next scene loads.
    cover.sprite = nullptr;
    cover.color.a = 1;
    PartyStyle::title(scene, loading.transform, "Text", "Off to a random level\xE2\x80\xA6", 56, mid, {0, 0},
                      {1100, 90});
    lobby.loadingpanel = &loading;
    loading.setActive(false);

    // Switched off at the very end, when their contents are built and wired. That leaves the title
    // and the first panel as the parts of the canvas that start visible.
    skin.setActive(false);
    level.setActive(false);
}
