#pragma once

class SceneManager;

/// Adds the party game's scenes to the engine's build list after the race game's, in the
/// party game's own order (PartySceneList): the intro, the party menu and the lobby, then
/// the party levels.
void registerPartyScenes(SceneManager& scenes);
