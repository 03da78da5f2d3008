/*
 * Maps a stored mode name to its RaceMode by exact, case-sensitive comparison with the PrefKeys
 * names, tried in turn.
 */
#include "race/RaceMode.hpp"
#include "data/PrefKeys.hpp"

RaceMode raceModeNamed(const std::string& name) {
    if (name == PrefKeys::ModeArcade) return RaceMode::Arcade;
    if (name == PrefKeys::ModeTimeTrial) return RaceMode::TimeTrial;
    if (name == PrefKeys::ModeChampionship) return RaceMode::Championship;
    if (name == PrefKeys::ModeOnline) return RaceMode::Online;
    return RaceMode::Unknown;
}
