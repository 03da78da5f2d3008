/*
 * Builds the interface laid over a party level: a HUD with the gold counter and an optional hint,
 * a win panel and a lose panel. The helpers create the pieces and return references, which build()
 * stores in the FinishManager and in the goldmanager it adds to the counter. From then on those
 * two have what they need to switch groups and write numbers. The result buttons work without them
 * and load a scene by name.
 */
#include "content/party/PartyPanels.hpp"
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "content/menu/MenuStyle.hpp"
#include "frontend/PageFocus.hpp"
#include "party/FinishManager.hpp"
#include "party/goldmanager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Texture.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
const Vec4 kGold{1.0f, 0.8f, 0.15f, 1};
const Vec4 kWinCard{0.12f, 0.62f, 0.48f, 0.94f};
const Vec4 kLoseCard{0.86f, 0.22f, 0.38f, 0.94f};
const Vec4 kHudCard{0.2f, 0.36f, 0.86f, 0.85f};
const Vec4 kShadow{0, 0, 0, 0.55f};
constexpr float kCoinSize = 48;

/// A white rounded rectangle of `width` × `height` with corner `radius` (a circle when the
/// radius is half the side), shaded by the image's colour.
std::shared_ptr<Texture> rounded(int width, int height, float radius) {
    // One factor is widened before the multiplication, so the pixel count is computed as a
    // std::size_t and not as an int.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // How far the pixel's centre lies beyond the rectangle inset by `radius`, per axis,
            // and 0 within it. Both are above 0 only in the corners, which is what rounds them.
            const float dx = std::max({radius - px, px - (width - radius), 0.0f});
            const float dy = std::max({radius - py, py - (height - radius), 0.0f});
            // A signed distance to the outline, negative inside. The alpha falls from full to none
            // across one pixel: for a 64 by 64 circle, the corner pixel is 12.5 outside and gets
            // 0, while a pixel in the middle is far inside and gets 255.
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;
            alpha[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(std::lround(255 * std::clamp(0.5f - outside, 0.0f, 1.0f)));
        }
    return std::make_shared<Texture>(width, height, Texture::Format::Alpha8, std::move(alpha));
}

Image& card(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 extent,
            const Vec4& color) {
    Image& img = MenuStyle::panel(scene, parent, name, anchor, position, extent);
    // Drawn at half the card's extent, a quarter of the pixels: a 640 by 380 card uses a 320 by
    // 190 picture. Stretched back, the corner radius of 14 appears as about 28.
    img.sprite = rounded(static_cast<int>(extent.x / 2), static_cast<int>(extent.y / 2), 14);
    img.color = color;
    return img;
}

// Returns the text it was given, so it can wrap the call that creates a label.
Text& shadowed(Text& t) {
    t.shadowColor = kShadow;
    return t;
}

/// The coin picture, pulsing once each time "goldplay" is set.
Animator& coin(Scene& scene, Transform& parent, Vec2 position, Image*& image) {
    // Gives back two things: the animator as the result and the picture through `image`, which is
    // overwritten whatever it held.
    GameObject& obj = scene.create("GoldImage", &parent);
    RectTransform::of(obj).place({0, 0.5f}, position, {kCoinSize, kCoinSize});
    image = obj.add<Image>();
    image->sprite = rounded(64, 64, 32);
    image->color = kGold;
    image->raycastTarget = false;
    Animator& animator = *obj.add<Animator>();
    AnimationClip pulse;
    pulse.name = "Collect";
    // Swells to 1.45 at 0.08 and is back at 1 by 0.25, so the coin returns to Idle at its normal
    // size.
    pulse.key("", AnimationClip::Property::LocalScale, {{0, Vec3{1}}, {0.08f, Vec3{1.45f}}, {0.25f, Vec3{1}}});
    animator.states = {{"Idle", {}, 1}, {"Collect", pulse, 1}};
    animator.transitions = {{"", "Collect", "goldplay", "", true}, {"Collect", "Idle", "", "", true}};
    return animator;
}

/// The coin and the number of a panel's gold line, centred.
Text& goldLine(Scene& scene, Transform& parent, Vec2 position) {
    GameObject& line = scene.create("GoldLine", &parent);
    RectTransform::of(line).place({0.5f, 0.5f}, position, {260, 60});
    // Needed only to satisfy coin(); a result panel's coin stands still, so its picture and
    // animator are not kept.
    Image* picture = nullptr;
    coin(scene, line.transform, {40, 0}, picture);
    return shadowed(MenuStyle::label(scene, line.transform, "GoldText", "0", MenuStyle::HeadingSize, {0, 0.5f},
                                     {170, 0}, {160, 60}, TextAnchor::MiddleLeft));
}

void loadByName(const std::string& name) {
    SceneManager& scenes = Engine::current().scenes();
    const int at = scenes.indexOf(name);
    // A name missing from the build list gives a negative index, and the first scene is loaded
    // instead of passing that index on.
    scenes.loadAsync(at >= 0 ? at : 0);
}

/// A hidden result panel: a dimmed screen, a card with its title, the buttons below.
GameObject& resultPanel(Scene& scene, Transform& canvas, const std::string& name, const Vec4& color) {
    GameObject& page = MenuStyle::page(scene, canvas, name);
    // Far larger than the 1280 by 720 reference, so the dimming still reaches the edges on
    // unusually wide or tall screens.
    MenuStyle::panel(scene, page.transform, "Dim", {0.5f, 0.5f}, {0, 0}, {4000, 4000}).color = {0, 0, 0, 0.35f};
    card(scene, page.transform, "Card", {0.5f, 0.5f}, {0, 40}, {640, 380}, color);
    // Copied into the callback as a string, so replaying doesn't depend on the scene object still
    // being there when the button is clicked.
    const std::string level = scene.name();
    // The two buttons sit half a button plus 8 to either side of the middle, leaving 16 between
    // them. The card's lower edge is at 40 - 190 = -150, so their centres at -200 lie below it.
    Button& again = MenuStyle::button(scene, page.transform, "PlayAgain", "Play again", {0.5f, 0.5f},
                                      {-MenuStyle::ButtonExtent.x / 2 - 8, -200}, [level] { loadByName(level); });
    Button& menu = MenuStyle::button(scene, page.transform, "PartyMenu", "Party menu", {0.5f, 0.5f},
                                     {MenuStyle::ButtonExtent.x / 2 + 8, -200}, [] { loadByName("PartyMenu"); });
    MenuStyle::row({&again, &menu});
    page.add<PageFocus>()->first = &again;
    return page;
}

/// A group of `page` holding a title and, when asked, the gold line.
GameObject& titled(Scene& scene, Transform& page, const std::string& name, const std::string& title, Text** gold) {
    GameObject& group = scene.create(name, &page);
    // Stretched over the page, so positions measured from its middle match those of the card and
    // the groups can replace one another in place.
    RectTransform::of(group).stretch();
    shadowed(MenuStyle::label(scene, group.transform, "Title", title, MenuStyle::TitleSize, {0.5f, 0.5f}, {0, 130},
                              {620, 90}));
    // A null `gold` means a title alone. Otherwise the caller's pointer receives the number's
    // label, still reading "0".
    if (gold) *gold = &goldLine(scene, group.transform, {0, 10});
    return group;
}
} // namespace

void PartyPanels::build(Scene& scene, FinishManager& finish, const std::string& hint) {
    GameObject& root = scene.create("Canvas_Party");
    Canvas& canvas = *root.add<Canvas>();
    canvas.referenceResolution = {1280, 720};
    // Halfway between matching the width and matching the height, so neither alone decides the
    // scale when the screen isn't 16:9.
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 5;

    GameObject& hud = scene.create("PartyHud", &root.transform);
    RectTransform::of(hud).stretch();
    GameObject& counter = scene.create("GoldCounter", &hud.transform);
    RectTransform::of(counter).place({1, 1}, {-150, -56}, {220, 64});
    card(scene, counter.transform, "Back", {0.5f, 0.5f}, {0, 0}, {220, 64}, kHudCard);
    auto* gold = counter.add<goldmanager>();
    Image* picture = nullptr;
    gold->goldanimator = &coin(scene, counter.transform, {36, 0}, picture);
    // Has to follow the coin() call in a statement of its own, because that call is what fills in
    // `picture`.
    gold->goldimage = picture;
    gold->goldtext = &shadowed(MenuStyle::label(scene, counter.transform, "GoldText", "0", MenuStyle::HeadingSize,
                                                {0, 0.5f}, {140, 0}, {120, 56}, TextAnchor::MiddleLeft));
    // Without a hint neither the text nor its card is created, so no empty bar is left at the top.
    if (!hint.empty()) {
        card(scene, hud.transform, "HintBack", {0.5f, 1}, {0, -56}, {620, 48}, kHudCard);
        shadowed(MenuStyle::label(scene, hud.transform, "Hint", hint, MenuStyle::HintSize, {0.5f, 1}, {0, -56},
                                  {600, 44}));
    }
    // The whole HUD goes over as one object, so hiding it takes the counter and the hint along.
    finish.butonset = &hud;

    GameObject& win = resultPanel(scene, root.transform, "FinishPanel", kWinCard);
    Text* winGold = nullptr;
    finish.goldwinset = &titled(scene, win.transform, "GoldWinSet", "YOU WIN!", &winGold);
    finish.finishgoldtext = winGold;
    GameObject& p1 = titled(scene, win.transform, "Player1Won", "PLAYER 1 WINS!", nullptr);
    GameObject& p2 = titled(scene, win.transform, "Player2Won", "PLAYER 2 WINS!", nullptr);
    // The three win titles share one spot, so at most one may be active. GoldWinSet stays on as
    // the starting choice, and showing a player's title means switching it off.
    p1.setActive(false);
    p2.setActive(false);
    finish.player1won = &p1;
    finish.player2won = &p2;
    finish.finishpanel = &win;

    GameObject& lose = resultPanel(scene, root.transform, "EliminatedPanel", kLoseCard);
    Text* loseGold = nullptr;
    // Losing has a single group, so nothing needs hiding here. `loseGold` is filled by this call
    // and must be read after it.
    finish.goldloseset = &titled(scene, lose.transform, "GoldLoseSet", "ELIMINATED", &loseGold);
    finish.losergoldtext = loseGold;
    finish.eliminepanel = &lose;
}
