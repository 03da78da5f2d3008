/*
 * Registers the game's scenes and fills in the race settings they read. registerGameScenes first
 * settles the list of tracks, then loads the championships against that list, and only then adds
 * scenes, in the order that gives their build index. The scenes share one championship inventory
 * through the recipes that capture it. storeRaceDefaults is a separate step that works on the
 * preference store alone.
 */
#include "content/GameScenes.hpp"
#include <algorithm>
#include "ads/ReklamScript.hpp"
#include "content/ChampionshipSetup.hpp"
#include "content/StoreNoticeOverlay.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "content/party/PartyScenes.hpp"
#include "content/menu/MenuRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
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

void registerGameScenes(SceneManager& scenes, std::optional<TrackData> raceTrack, TrackRecipe::Options raceOptions) {
    std::vector<TrackData> tracks;
    for (const auto& file : TrackFile::files()) {
        // The try sits inside the loop, so an unreadable file costs only its own track.
        try {
            tracks.push_back(TrackFile::load(file));
        } catch (const AssetError& e) {
            Log::line(std::string("VKZ Creator : track left out: ") + e.what());
        }
    }
    // The name is copied now because raceTrack is moved from below, while the scene loop still
    // needs it to pick the options.
    const std::optional<std::string> raced = raceTrack ? std::optional(raceTrack->name) : std::nullopt;
    if (raceTrack) {
        auto same = std::find_if(tracks.begin(), tracks.end(), [&](const TrackData& t) { return t.name == raceTrack->name; });
        if (same != tracks.end())
            *same = std::move(*raceTrack);
        else
            tracks.push_back(std::move(*raceTrack));
    }

    // Loaded after raceTrack has joined the list, so a championship may name that track too.
    const std::shared_ptr<const championshipInventory> championships = ChampionshipSetup::installed(tracks);
    scenes.add(GameScenes::FirstScene, [championships](Scene& scene) {
        titleScreen(scene, "Toyracer");
        scene.create("InitPage").add<InitPage>();
        scene.create("ReklamScript").add<ReklamScript>();
        StoreNoticeOverlay::add(scene);
        ChampionshipSetup::addManager(scene, championships);
    });
    // tracks is captured by copy, and this has to come before the loop below, which moves each
    // track out of the list.
    scenes.add(GameScenes::MainMenu, [tracks, championships](Scene& scene) {
        ChampionshipSetup::addManager(scene, championships);
        MenuRecipe::build(scene, tracks);
    });
    for (TrackData& t : tracks) {
        const std::string name = t.name;
        // Without a race track, raced is empty and equals no name, so every track scene gets
        // default options.
        const TrackRecipe::Options options = name == raced ? raceOptions : TrackRecipe::Options{};
        scenes.add(name, ChampionshipSetup::withManager(TrackRecipe::recipe(std::move(t), options), championships));
    }
    registerPartyScenes(scenes);
}

void GameScenes::storeRaceDefaults() {
    const std::string mode = Prefs::getString(PrefKeys::Which_GameMode);
    if (mode != PrefKeys::ModeArcade && mode != PrefKeys::ModeTimeTrial && mode != PrefKeys::ModeChampionship)
        Prefs::setString(PrefKeys::Which_GameMode, PrefKeys::ModeArcade);
    const int players = Prefs::getInt(PrefKeys::HowManyPlayers);
    if (players != 1 && players != 2) Prefs::setInt(PrefKeys::HowManyPlayers, 1);
    // The fallback of -1 lies outside 0 to 2, so a missing value is replaced by 1, whereas a
    // stored 0 is kept as a valid choice.
    const int difficulty = Prefs::getInt(PrefKeys::DifficultyChoise, -1);
    if (difficulty < 0 || difficulty > 2) Prefs::setInt(PrefKeys::DifficultyChoise, 1);
}
