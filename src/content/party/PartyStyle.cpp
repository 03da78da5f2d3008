/*
 * Dresses the plain menu widgets and fills the 3D backdrop for the party screens. button(),
 * panel() and title() let MenuStyle make the widget, then change its sprite, colours or shadow;
 * hint() puts a label on a panel(). The shapes come from rounded(), whose cache outlives the
 * scenes, so widgets of equal size and radius share one white texture and differ only in tint.
 * playground(), camera() and toyCar() create objects in the given scene, and playground() also
 * changes the current render settings.
 */
#include "content/party/PartyStyle.hpp"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>
#include "content/menu/MenuStyle.hpp"
#include "platform/core/Texture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace PartyStyle {

std::shared_ptr<Texture> rounded(Vec2 extent, float radius) {
    static std::map<std::pair<int, int>, std::shared_ptr<Texture>> made;
    const int w = std::max(1, static_cast<int>(extent.x)), h = std::max(1, static_cast<int>(extent.y));
    // The key holds whole numbers, with height and radius packed into one: 1000 × 36 with radius
    // 18 is {1000, 36018}. The reference lets the new texture be stored in the same map entry
    // below.
    std::shared_ptr<Texture>& t = made[{w, h * 1000 + static_cast<int>(radius)}];
    if (t) return t;
    // A radius above half the shorter side is cut to that half, so a 36 high strip asked for 28
    // gets 18 and fully round ends.
    const float r = std::min({radius, w / 2.0f, h / 2.0f});
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the rectangle shrunk by r, anti-aliased over one pixel.
            const float dx = std::max(std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - r), 0.0f);
            const float dy = std::max(std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - r), 0.0f);
            // Negative inside the shape; half a pixel either way is the soft edge. For 1000 × 36
            // and r = 18, the corner pixel has dx = dy = 17.5, so d is about 6.7 and it stays
            // clear, while a pixel in the middle of the top row has d = -0.5 and is opaque.
            const float d = std::sqrt(dx * dx + dy * dy) - r;
            alpha[static_cast<std::size_t>(y) * w + x] =
                static_cast<std::uint8_t>(std::lround(255 * std::clamp(0.5f - d, 0.0f, 1.0f)));
        }
    t = std::make_shared<Texture>(w, h, Texture::Format::Alpha8, std::move(alpha));
    t->repeat = false;
    return t;
}

GameObject& canvas(Scene& scene, const std::string& name) {
    GameObject& c = scene.create(name);
    c.add<Canvas>()->referenceResolution = {1280, 720};
    RectTransform::of(c).stretch();
    UiBuilder::eventSystem(scene);
    return c;
}

Button& button(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
               Vec2 position, std::function<void()> onClick, const Vec4& idle) {
    Button& b = MenuStyle::button(scene, parent, name, caption, anchor, position, std::move(onClick));
    // Half the height as radius makes the ends half circles. This relies on MenuStyle::button
    // having put an Image on the same object.
    b.gameObject().get<Image>()->sprite = rounded(MenuStyle::ButtonExtent, MenuStyle::ButtonExtent.y / 2);
    b.colors.normalColor = idle;
    // A fifth of the way to white: Violet's {0.5, 0.22, 0.9} becomes {0.6, 0.376, 0.92}.
    b.colors.highlightedColor = glm::mix(idle, Vec4{1, 1, 1, 1}, 0.2f);
    return b;
}

Image& panel(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 extent,
             const Vec4& color) {
    Image& p = MenuStyle::panel(scene, parent, name, anchor, position, extent);
    p.sprite = rounded(extent, 28);
    p.color = color;
    return p;
}

Text& title(Scene& scene, Transform& parent, const std::string& name, const std::string& text, float size,
            Vec2 anchor, Vec2 position, Vec2 extent) {
    Text& t = MenuStyle::label(scene, parent, name, text, size, anchor, position, extent);
    t.shadowColor = {0.1f, 0.02f, 0.25f, 0.85f};
    t.shadowOffset = {3, -3};
    return t;
}

void hint(Scene& scene, Transform& parent, const std::string& text, float raise) {
    const Vec2 at{0, MenuStyle::Margin + 20 + raise};
    Image& strip = panel(scene, parent, "HintStrip", {0.5f, 0}, at, {1000, 36}, {0.08f, 0.04f, 0.18f, 0.6f});
    strip.sprite = rounded({1000, 36}, 18);
    // A child of the strip, so raising the strip carries the text along.
    MenuStyle::label(scene, strip.transform(), "Hint", text, MenuStyle::HintSize, {0.5f, 0.5f}, {0, 0}, {980, 30});
}

namespace {
void block(Scene& scene, Transform& parent, std::shared_ptr<Mesh> mesh, Vec3 at, Vec3 euler, const Vec4& color) {
    GameObject& g = scene.create("Toy", &parent);
    g.transform.setPosition(at);
    g.transform.setLocalEulerAngles(euler);
    g.add<MeshRenderer>(std::move(mesh), color);
}
} // namespace

void playground(Scene& scene) {
    RenderSettings::current().skyColor = Sky;
    GameObject& sun = scene.create("Directional Light");
    sun.transform.setRotation(Math::euler(55, -30, 0));
    Light& light = *sun.add<Light>();
    light.ambient = {0.55f, 0.55f, 0.62f};

    GameObject& root = scene.create("Playground");
    GameObject& lawn = scene.create("Lawn", &root.transform);
    MeshRenderer& grass = *lawn.add<MeshRenderer>(MeshShapes::plane(80, 80, 20), Vec4{1, 1, 1, 1});
    grass.material.texture = Texture::checker(64, 2, {0.42f, 0.8f, 0.3f, 1}, {0.36f, 0.72f, 0.26f, 1});
    grass.castShadow = false;
    // Toy blocks and balls scattered around the middle, where the screens' own props stand.
    const auto cube = MeshShapes::box({1, 1, 1});
    const auto ball = MeshShapes::sphere(0.6f);
    const auto drum = MeshShapes::cylinder(0.5f, 0.8f);
    // Heights are half the shape's own, so it rests on the lawn at y = 0; the gold cube at 1.5
    // stands on the red one.
    block(scene, root.transform, cube, {-6, 0.5f, 6}, {0, 20, 0}, Red);
    block(scene, root.transform, cube, {-5.2f, 1.5f, 6.2f}, {0, 50, 0}, Gold);
    block(scene, root.transform, ball, {5.5f, 0.6f, 7}, {0, 0, 0}, Pink);
    block(scene, root.transform, drum, {7, 0.4f, 4}, {0, 0, 0}, Teal);
    block(scene, root.transform, cube, {-8, 0.5f, 2}, {0, -15, 0}, Blue);
    block(scene, root.transform, ball, {-3.5f, 0.6f, 9}, {0, 0, 0}, Orange);
    block(scene, root.transform, drum, {3, 0.4f, 10}, {0, 0, 0}, Violet);
    block(scene, root.transform, cube, {9, 0.5f, 9}, {0, 35, 0}, Orange);
}

Camera& camera(Scene& scene, const std::string& name, Vec3 position, Vec3 target) {
    GameObject& g = scene.create(name);
    g.transform.setPosition(position);
    // Needs the position set first, since the aim is taken from where the camera stands.
    g.transform.lookAt(target);
    Camera& cam = *g.add<Camera>();
    cam.clearFlags = Camera::ClearFlags::Sky;
    return cam;
}

GameObject& toyCar(Scene& scene, Transform* parent, const std::string& name, const Vec4& color) {
    GameObject& car = scene.create(name, parent);
    auto part = [&](const char* n, std::shared_ptr<Mesh> mesh, Vec3 at, Vec3 euler, const Vec4& c) {
        GameObject& g = scene.create(n, &car.transform);
        // Relative to the car, so moving or turning the returned object carries its parts along.
        g.transform.localPosition = at;
        g.transform.setLocalEulerAngles(euler);
        g.add<MeshRenderer>(std::move(mesh), c);
    };
    part("Body", MeshShapes::box({0.6f, 0.22f, 1.05f}), {0, 0.24f, 0}, {}, color);
    part("Cabin", MeshShapes::box({0.5f, 0.2f, 0.5f}), {0, 0.45f, -0.08f}, {}, {0.92f, 0.95f, 1, 1});
    const auto wheel = MeshShapes::cylinder(0.15f, 0.12f);
    const Vec4 tyre{0.12f, 0.12f, 0.14f, 1};
    // A wheel's axis is upright as made; 90 degrees about z lays it along x as the axle. Its
    // centre at 0.15, equal to its radius, puts the tread at y = 0.
    for (float x : {-0.33f, 0.33f})
        for (float z : {-0.34f, 0.34f}) part("Wheel", wheel, {x, 0.15f, z}, {0, 0, 90}, tyre);
    return car;
}

} // namespace PartyStyle
