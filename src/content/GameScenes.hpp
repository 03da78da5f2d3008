#pragma once
#include <string>

class SceneManager;

/// The build list of the windowed game: index 0 the first scene, index 1 the stand-in
/// for the menu, then one scene per installed track, named after the track.
/// Tracks that cannot be read are logged and left out.
void registerGameScenes(SceneManager& scenes);

namespace GameScenes {
inline constexpr const char* FirstScene = "FirstScene";
/// Until the menu exists, build index 1 starts the first track with the stored settings.
inline constexpr const char* MainMenu = "MainMenu";
} // namespace GameScenes
