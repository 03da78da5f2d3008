#pragma once

class Scene;

/// The recipes of the party game's own screens.
namespace PartyRecipes {
/// "PartyIntro": the start button, then the maker's logo, then the party menu.
void intro(Scene& scene);
/// "PartyMenu": play, a random level, the obstacle course, the sound switch, the stored
/// gold, the greeting character and the way back to the race game.
void menu(Scene& scene);
/// "PartyLobby": one or two players, the joining counter, the privacy policy, erasing the
/// stored data, and the ad banner.
void lobby(Scene& scene);
} // namespace PartyRecipes
