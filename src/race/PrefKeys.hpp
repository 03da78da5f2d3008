#pragma once
#include <string>

/// Names of the preference-store keys the race reads and writes. Keys built from parts
/// (slot, player, device, action) are made by the functions below so every writer and
/// reader spells them the same way.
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

/// Its presence stands for the whole set of default bindings.
inline constexpr const char* FirstBinding = "PP_1_Desktop_Left";

inline constexpr const char* ModeArcade = "Arcade";
inline constexpr const char* ModeTimeTrial = "TimeTrial";
inline constexpr const char* ModeChampionship = "Championship";
inline constexpr const char* ModeOnline = "OnlineMultiPlayer";

/// "Player_" + slot + "_CarLastSelection" (slot is 0-based).
inline std::string carLastSelection(int slot) { return "Player_" + std::to_string(slot) + "_CarLastSelection"; }
/// "Player_" + slot + "_Car": display name of the chosen car.
inline std::string carName(int slot) { return "Player_" + std::to_string(slot) + "_Car"; }
/// "PP_" + player + "_" + device + "_" + action; device is "Desktop" or "Pad".
inline std::string binding(int player, const std::string& device, const std::string& action) {
    return "PP_" + std::to_string(player) + "_" + device + "_" + action;
}
/// Track keys: scene name + "_Lock" and scene name + "_Lead".
inline std::string trackLock(const std::string& sceneName) { return sceneName + "_Lock"; }
inline std::string trackLead(const std::string& sceneName) { return sceneName + "_Lead"; }
} // namespace PrefKeys
