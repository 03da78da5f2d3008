#pragma once
#include <array>

/// The party game's scene list. Its numbers are the party game's own; the engine's build
/// list holds the race game's scenes first, so party scenes load by name.
namespace PartySceneList {
inline constexpr int Intro = 0, Menu = 1, Lobby = 2;
/// The three car levels follow the lobby, then the obstacle course.
inline constexpr int FirstCarLevel = 3, CarLevelCount = 3;
inline constexpr std::array<const char*, 7> names{"PartyIntro", "PartyMenu",  "PartyLobby",    "HexagonFloor",
                                                  "BallZone",   "LuckyDoors", "ObstacleCourse"};
inline constexpr int ObstacleCourse = 6;
/// Loads party scene `index` at the end of the frame; an index outside the list is logged
/// and ignored, as is a scene the engine does not have.
void load(int index);
} // namespace PartySceneList
