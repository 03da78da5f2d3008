#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Animation;
class Collider;
class GameObject;
class MeshRenderer;

/// A hexagon tile (trigger tagged "hexagone") that vanishes once a car touches it.
class destroyscript : public Component {
public:
    bool stand_hexagone = false; ///< vanishes by itself 4 s after start
    Ref<MeshRenderer> thismesh;
    Ref<Collider> thiscollider;
    Ref<GameObject> obstacle; ///< switched on when the tile vanishes
    Ref<Animation> thisanim;
    bool baslabool = false; ///< armed
    bool kilitbool = false; ///< already triggered

    /// A bot touched the tile.
    void bekledestroy();
    /// A player touched the tile.
    void bekledestroysound();
    /// Hides the tile.
    void bekleanim();
    /// The tile's one gold coin: true the first time a player asks while the tile is
    /// still there, false ever after.
    bool takeGold();

    void onStart() override;

private:
    /// Plays the vanish animation and hides the tile 0.6 s later; true when it did.
    bool trigger();
    bool goldTaken_ = false;
    bool gone_ = false;
    Routine armAfterDelay();
};
