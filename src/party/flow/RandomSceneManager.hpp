#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// Opens a random party level, and shows the multiplayer play button.
class RandomSceneManager : public Component {
public:
    /// Draws are made from [kFirstDraw, kEndDraw): one per car level.
    static constexpr int kFirstDraw = 1, kEndDraw = 4;

    Ref<GameObject> Playmulti;  ///< the multiplayer play button
    Ref<GameObject> kapaarcade; ///< covers over it
    Ref<GameObject> kapachamp;

    /// Loads one of the three car levels, drawn at random.
    void loadrandomscene();
    void multimodon();

    /// The party scene a draw opens: draws 1, 2, 3 are the car levels in their order, so a
    /// random level is never the party menu or the lobby that share those numbers in the
    /// party scene list.
    static int sceneForDraw(int draw);
};
