#pragma once
#include <optional>
#include <string>
#include "content/TrackRecipe.hpp"
#include "data/TrackData.hpp"

class SceneManager;

/// The build list of the windowed game: index 0 the first scene, index 1 the menu, then
/// one scene per installed track, named after the track. Tracks that cannot be read are
/// logged and left out. The party game's scenes follow (registerPartyScenes). `raceTrack`, a track the command line named, takes the place of
/// the installed track of its name, or comes last, and is raced with `raceOptions`.
void registerGameScenes(SceneManager& scenes, std::optional<TrackData> raceTrack = std::nullopt,
                        TrackRecipe::Options raceOptions = {});

namespace GameScenes {
inline constexpr const char* FirstScene = "FirstScene";
inline constexpr const char* MainMenu = "MainMenu";
/// The race set-up a race scene reads, where the store has none: Arcade, one player,
/// Medium. A stored value outside what the race knows counts as none (an unknown mode
/// would start no race at all).
void storeRaceDefaults();
} // namespace GameScenes
