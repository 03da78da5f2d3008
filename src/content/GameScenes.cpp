#include "content/GameScenes.hpp"
#include "platform/core/AssetNode.hpp"
#include "content/menu/MenuRecipe.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/InitPage.hpp"

namespace {
/// A plain screen: a camera clearing to a colour and one centred title.
void titleScreen(Scene& scene, const std::string& title) {
    auto* cam = scene.create("Main Camera").add<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->clearColor = {0.1f, 0.12f, 0.18f, 1};
    GameObject& canvas = scene.create("Canvas");
    canvas.add<Canvas>()->referenceResolution = {1280, 720};
    GameObject& label = scene.create("Title", &canvas.transform);
    RectTransform::of(label).place({0.5f, 0.5f}, {0, 0}, {1000, 120});
    Text& text = *label.add<Text>();
    text.text = title;
    text.fontSize = 72;
    text.alignment = TextAnchor::MiddleCenter;
}
} // namespace

void registerGameScenes(SceneManager& scenes) {
    std::vector<TrackData> tracks;
    for (const auto& file : TrackFile::files()) {
        try {
            tracks.push_back(TrackFile::load(file));
        } catch (const AssetError& e) {
            Log::line(std::string("VKZ Creator : track left out: ") + e.what());
        }
    }

    scenes.add(GameScenes::FirstScene, [](Scene& scene) {
        titleScreen(scene, "Toyracer");
        scene.create("InitPage").add<InitPage>();
    });
    scenes.add(GameScenes::MainMenu, [tracks](Scene& scene) { MenuRecipe::build(scene, tracks); });
    for (TrackData& t : tracks) {
        const std::string name = t.name;
        scenes.add(name, TrackRecipe::recipe(std::move(t)));
    }
}
