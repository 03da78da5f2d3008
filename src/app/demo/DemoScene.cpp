/*
 * Builds a small showcase scene and runs it in a window, optionally measuring frame times. build()
 * fills a scene with a world of lit shapes, a ring road and particles, then one or two cameras,
 * then a title and a sound button. run() creates the engine and window around it and loops over
 * frames; with a frame-times path it also writes a row per frame and prints a summary after the
 * loop. The timing and quality settings are applied before the window opens.
 */
#include "app/demo/DemoScene.hpp"
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>
#include "app/FrameTimesFile.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/backends/FrameStats.hpp"
#include "platform/backends/RendererWindow.hpp"
#include "platform/backends/sdl/AudioSdlDevice.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/RoadRibbon.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/system/Display.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
// Frames 0 to 19 are kept out of the printed statistics so that start-up work does not skew them;
// the frame-times file still receives them.
constexpr int kWarmUpFrames = 20;

// Common base of the runner and the coloured shapes. The shadow radius is the same whatever the
// size of the mesh, and the returned object lets the caller add more components.
GameObject& prop(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, const Vec4& color, const Vec3& at) {
    GameObject& g = scene.create(name);
    g.transform.localPosition = at;
    g.add<MeshRenderer>(std::move(mesh), color);
    BlobShadow& shadow = *g.add<BlobShadow>();
    shadow.radius = 1.2f;
    return g;
}

/// A block lapping the road on a looping clip, leaving flat marks behind it.
void buildRunner(Scene& scene, const std::vector<Vec3>& line) {
    constexpr float kLap = 8; // seconds
    // The line must hold at least one point: front() here and the modulo below both rely on it.
    GameObject& runner = prop(scene, "Runner", MeshShapes::box({1.2f, 0.8f, 2}), {0.9f, 0.2f, 0.6f, 1}, line.front());
    AnimationClip lap;
    lap.name = "Lap";
    lap.wrap = AnimationClip::Wrap::Loop;
    AnimationClip::Track path;
    // Goes one step past the last point so that the clip ends where it began and loops without a
    // jump. With 40 points, key 10 falls at 8 * 10 / 40 = 2 s, and key 40, at 8 s, repeats point
    // 0. Keys are evenly spaced in time, so the block moves faster where points lie farther apart.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        float t = kLap * static_cast<float>(i) / static_cast<float>(line.size());
        const Vec3& p = line[i % line.size()];
        path.x.addKey(t, p.x);
        // Adds half the block's height of 0.8, so that it stands on the road instead of sinking
        // into it.
        path.y.addKey(t, p.y + 0.4f);
        path.z.addKey(t, p.z);
    }
    lap.tracks.push_back(path);
    Animation& anim = *runner.add<Animation>();
    anim.clips = {lap};
    anim.playAutomatically = true;

    GameObject& wheels = scene.create("Marks", &runner.transform);
    // As a child of the runner the emitter moves with it. It sits 0.4 - 0.38 = 0.02 above the
    // path, which keeps the flat marks just over the road surface.
    wheels.transform.localPosition = {0, -0.38f, 0};
    ParticleSystem& marks = *wheels.add<ParticleSystem>();
    marks.trail = true;
    marks.trailSpacing = 0.2f;
    // Without speed of their own the marks stay where they were dropped. The ranges here have
    // equal bounds, so size and lifetime do not vary.
    marks.speed = {0, 0};
    marks.size = {0.5f, 0.5f};
    marks.lifetime = {3, 3};
    marks.horizontal = true;
    marks.round = false;
    marks.startColor = {0.1f, 0.1f, 0.1f, 0.6f};
    // The same colour at zero alpha, so a mark fades out over its 3 s instead of vanishing at
    // once.
    marks.endColor = {0.1f, 0.1f, 0.1f, 0};
}

void buildWorld(Scene& scene) {
    // These settings are reached through current() and changed in place; they are not held by the
    // scene passed in.
    RenderSettings& look = RenderSettings::current();
    look.skyColor = {0.55f, 0.75f, 0.95f, 1};
    look.fog = true;
    look.fogColor = {0.75f, 0.82f, 0.9f, 1};
    look.fogStart = 40;
    look.fogEnd = 160;

    GameObject& sun = scene.create("Sun");
    sun.transform.setLocalEulerAngles({50, -30, 0});
    sun.add<Light>();

    GameObject& ground = scene.create("Ground");
    MeshRenderer& g = *ground.add<MeshRenderer>(MeshShapes::plane(200, 200, 20), Vec4{0.45f, 0.7f, 0.35f, 1});
    g.material.texture = Texture::checker(64, 2, Vec4{1}, Vec4{0.82f, 0.88f, 0.8f, 1});

    RoadRibbonSettings ring;
    // Ten points, 36 degrees apart, on an ellipse centred on x = 0, z = 3 with half-axes of 13 and
    // 10: i = 0 gives x = 0, z = 13. The first point is not repeated at the end. The height of
    // 0.02 lifts the road just off the ground so that the two surfaces do not coincide.
    for (int i = 0; i < 10; ++i) {
        float a = 2 * Math::PI * static_cast<float>(i) / 10;
        ring.points.push_back({13 * std::sin(a), 0.02f, 3 + 10 * std::cos(a)});
    }
    ring.width = 5;
    ring.roadColor = {0.32f, 0.32f, 0.35f, 1};
    scene.create("Road").add<MeshRenderer>(RoadRibbon::build(ring), Vec4{1});
    // Derived from the same points as the road, so the runner stays on it when the ring is
    // changed.
    buildRunner(scene, RoadRibbon::centreLine(ring.points, 4));

    // The box, cylinder and hexagon are placed at half their own height so that they rest on the
    // ground: 1 for 2, 1.25 for 2.5, 0.2 for 0.4. The sphere, of radius 1 at height 2.5, floats.
    prop(scene, "RedBox", MeshShapes::box({2, 2, 2}), {0.9f, 0.15f, 0.12f, 1}, {-4, 1, 2});
    prop(scene, "BlueCylinder", MeshShapes::cylinder(0.8f, 2.5f), {0.15f, 0.35f, 0.95f, 1}, {0, 1.25f, 4});
    prop(scene, "GreenSphere", MeshShapes::sphere(1, 16, 24), {0.2f, 0.8f, 0.35f, 1}, {4, 2.5f, 2});
    GameObject& hex = prop(scene, "Hexagon", MeshShapes::hexagonPrism(1.5f, 0.4f), {0.6f, 0.2f, 0.8f, 1}, {0, 0.2f, -3});

    // The hexagon spins on a looping clip, as party props do.
    AnimationClip spin;
    spin.name = "Spin";
    spin.wrap = AnimationClip::Wrap::Loop;
    // A half turn takes 2 s. The last key stops at 359.9, so the jump back to 0 when the clip
    // loops is a tenth of a degree.
    spin.key("", AnimationClip::Property::LocalEulerAngles, {{0, {0, 0, 0}}, {2, {0, 180, 0}}, {4, {0, 359.9f, 0}}});
    Animation& anim = *hex.add<Animation>();
    anim.clips = {spin};
    anim.playAutomatically = true;

    GameObject& fountain = scene.create("Fountain");
    fountain.transform.localPosition = {6, 0, -2};
    ParticleSystem& fx = *fountain.add<ParticleSystem>();
    fx.emissionRate = 40;
    fx.lifetime = {1.2f, 1.8f};
    fx.speed = {4, 6};
    fx.gravityModifier = 0.6f;
    fx.startColor = {0.4f, 0.85f, 1, 1};
    fx.endColor = {1, 1, 1, 0};
}

void buildCameras(Scene& scene, int viewports) {
    struct Pose {
        const char* name;
        Vec3 at;
        Vec4 rect;
    };
    // A rect holds left, bottom, right and top as fractions of the window, so {0.5, 0, 1, 1} is
    // the right half.
    const Pose poses[] = {{"Camera_P1", {-10, 9, -17}, {0, 0, 0.5f, 1}}, {"Camera_P2", {12, 7, -15}, {0.5f, 0, 1, 1}}};
    // The clamp keeps the index inside the two poses: a count of 5 still builds two cameras.
    for (int i = 0; i < std::clamp(viewports, 1, 2); ++i) {
        GameObject& g = scene.create(poses[i].name);
        g.transform.localPosition = poses[i].at;
        g.transform.lookAt({0, 0, 3});
        Camera& cam = *g.add<Camera>();
        cam.rect = viewports == 1 ? Vec4{0, 0, 1, 1} : poses[i].rect;
        cam.depth = static_cast<float>(i);
        // With two cameras, the tag goes to the first alone, so a lookup by tag has one answer.
        if (i == 0) g.tag = "MainCamera";
    }
}

void buildHud(Scene& scene) {
    UiBuilder::eventSystem(scene);
    GameObject& canvas = UiBuilder::canvas(scene, "Canvas_Demo");

    Image& band = UiBuilder::image(canvas.transform, "TitleBand", {0.05f, 0.05f, 0.1f, 0.75f});
    band.rectTransform().place({0.5f, 1}, {0, -40}, {420, 60});
    Text& title = UiBuilder::text(band.transform(), "Title", "Toyracer demo", 40);
    title.color = {1, 0.85f, 0.1f, 1};
    title.rectTransform().stretch();

    GameObject& speaker = scene.create("Speaker");
    AudioSource& source = *speaker.add<AudioSource>();
    source.playOnAwake = false;
    Button& play = UiBuilder::button(canvas.transform, "PlaySound", "Play sound");
    play.gameObject().get<RectTransform>()->place({0.5f, 0}, {0, 60}, {220, 56});
    // The listener outlives this function, so it captures a Ref and tests it: a click after the
    // speaker is gone does nothing.
    Ref<AudioSource> src(source);
    play.onClick.addListener([src] {
        if (src) src->playOneShot(AudioClip::click());
    });
}
} // namespace

void DemoScene::build(Scene& scene, int viewports) {
    // Declared first so that it spans the three builders and ends when build() returns.
    Scene::Batch batch(scene);
    buildWorld(scene);
    buildCameras(scene, viewports);
    buildHud(scene);
}

int DemoScene::run(const Options& o) {
    Engine engine(std::make_unique<RealClock>());
    engine.system<InputSystem>(); // first: every other service sees this frame's keys
    const bool timed = !o.frameTimesPath.empty();
    FrameTimesFile file;
    if (timed && !file.open(o.frameTimesPath, std::cerr)) return 2;
    // With vsync on, the intervals would show the wait for the display rather than the speed of
    // drawing.
    if (timed) Display::setVSyncCount(0);
    // A negative level leaves the current one in force.
    if (o.qualityLevel >= 0) Display::setQualityLevel(o.qualityLevel);
    std::unique_ptr<RendererWindow> rw = RendererWindow::open();
    if (!rw) return 1;
    AudioSdlDevice::attachTo(engine.system<Audio>()); // stays silent where there is no sound card
    build(engine.scene(), o.viewports);

    FrameStats times;
    for (int i = 0; !engine.quitRequested() && (o.frames <= 0 || i < o.frames); ++i) {
        rw->beginFrame();
        engine.frame();
        const RendererWindow::FrameTime t = rw->pace();
        if (!timed) continue;
        file.add(engine.scene().name(), t);
        if (i >= kWarmUpFrames) times.add(t.intervalMs, t.workMs);
    }
    // A run of 20 frames or fewer has nothing past the warm-up and prints no summary.
    if (timed && times.count() > 0) {
        const ScreenSize s = rw->window().size();
        std::printf("demo %dx%d, %d viewport(s), MSAA %d, %s: %s\n", s.width, s.height, o.viewports, Display::msaaSamples(),
                    rw->pacingText().c_str(), times.text().c_str());
    }
    if (!o.screenshotPath.empty() && !Screenshot::save(o.screenshotPath)) return 2;
    if (timed && !file.close(std::cerr)) return 1;
    return 0;
}
