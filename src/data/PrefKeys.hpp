#pragma once
#include <string>

/// Names of the preference-store keys. Keys built from parts are made by the functions
/// below so every writer and reader spells them the same way; the binding keys are
/// built by BindingKey (input/).
namespace PrefKeys {
inline constexpr const char* Which_GameMode = "Which_GameMode";
inline constexpr const char* HowManyPlayers = "HowManyPlayers";
inline constexpr const char* DifficultyChoise = "DifficultyChoise";
inline constexpr const char* LastTableLoaded = "LastTableLoaded";
inline constexpr const char* CurrentScore = "CurrentScore";
inline constexpr const char* LastTimeTrialPlayer = "LastTimeTrialPlayer";
inline constexpr const char* chamionnshipState = "chamionnshipState";
inline constexpr const char* WeAreOnTrack = "WeAreOnTrack";
inline constexpr const char* GlobalVolume = "GlobalVolume";
inline constexpr const char* sound = "sound";
inline constexpr const char* HowManyGold = "HowManyGold";
/// Options of the desktop game: on-screen touch buttons (int 0/1), the window's size and
/// full-screen switch (ints), the graphics quality level (int).
inline constexpr const char* TouchButtons = "TouchButtons";
inline constexpr const char* ScreenWidth = "ScreenWidth";
inline constexpr const char* ScreenHeight = "ScreenHeight";
inline constexpr const char* FullScreen = "FullScreen";
inline constexpr const char* QualityLevel = "QualityLevel";

inline constexpr const char* ModeArcade = "Arcade";
inline constexpr const char* ModeTimeTrial = "TimeTrial";
inline constexpr const char* ModeChampionship = "Championship";
inline constexpr const char* ModeOnline = "OnlineMultiPlayer";

/// "Player_" + slot + "_CarLastSelection" (slot is 0-based).
inline std::string carLastSelection(int slot) { return "Player_" + std::to_string(slot) + "_CarLastSelection"; }
/// "Player_" + slot + "_Car": display name of the chosen car.
inline std::string carName(int slot) { return "Player_" + std::to_string(slot) + "_Car"; }
/// Track keys: scene name + "_Lock" and scene name + "_Lead".
inline std::string trackLock(const std::string& sceneName) { return sceneName + "_Lock"; }
inline std::string trackLead(const std::string& sceneName) { return sceneName + "_Lead"; }
} // namespace PrefKeys
