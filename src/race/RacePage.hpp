#pragma once

/// The pages of a race scene's page manager, by number: their order under "Canvas_MainMenu".
/// The numbers between the named ones are empty pages.
namespace RacePage {
inline constexpr int Pause = 0;
/// Reached from the pause page when the race scene has a controls page.
inline constexpr int Controls = 1;
/// Championship: shown while the next track loads.
inline constexpr int Loading = 2;
/// Championship: after the standings, any key loads the next track (or the first again).
inline constexpr int PressAnyKey = 3;
/// The in-race overlay: countdown, race time and the players' read-outs.
inline constexpr int Race = 5;
inline constexpr int ArcadeResult = 6;
/// Shown while the race manager sets the race up.
inline constexpr int SetUp = 7;
/// Where a time-trial player enters a name for the leaderboard.
inline constexpr int TimeTrialEntry = 9;
inline constexpr int Congratulation = 10;
inline constexpr int ChampionshipResult = 12;
inline constexpr int Count = 13;
} // namespace RacePage
