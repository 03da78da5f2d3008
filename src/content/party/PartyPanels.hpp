#pragma once
#include <string>

class FinishManager;
class Scene;

/// "Canvas_Party" of a party car level, in the party's bright look: the gold counter
/// (goldmanager, its coin pulsing on "goldplay") with the level's hint, and the win and
/// elimination panels with the gold and the two-player captions, wired to `finish`.
/// The panels offer "Play again" (this level afresh) and "Party menu" ("PartyMenu" when the
/// build list has it, the first scene otherwise).
class PartyPanels {
public:
    static void build(Scene& scene, FinishManager& finish, const std::string& hint);
};
