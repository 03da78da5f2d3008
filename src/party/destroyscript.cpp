/*
 * Takes a tile away in two stages. A touch, or the timer of a stand_hexagone tile, ends in
 * trigger(), which needs baslabool set and kilitbool clear; bekleanim then hides the tile 0.6 s
 * later and switches the obstacle on.
 */
#include "party/destroyscript.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void destroyscript::onStart() {
    if (stand_hexagone) {
        Log::line("buraçalışıyo");
        startRoutine("armAfterDelay", armAfterDelay());
    } else {
        baslabool = true;
    }
}

Routine destroyscript::armAfterDelay() {
    co_await seconds(4);
    // Has to come before the call below, because trigger() refuses while baslabool is false.
    baslabool = true;
    bekledestroysound();
}

bool destroyscript::trigger() {
    if (kilitbool || !baslabool) return false;
    if (thisanim) thisanim->play();
    invoke("bekleanim", 0.6, [this] { bekleanim(); });
    kilitbool = true;
    return true;
}

void destroyscript::bekledestroy() { trigger(); }

void destroyscript::bekledestroysound() {
    if (trigger()) Log::line("hexçalıştı");
}

bool destroyscript::takeGold() {
    // gone_ is set in bekleanim, not in trigger(), so the coin can still be taken during the 0.6 s
    // animation.
    if (goldTaken_ || gone_) return false;
    goldTaken_ = true;
    return true;
}

void destroyscript::bekleanim() {
    gone_ = true;
    if (thismesh) thismesh->enabled = false;
    if (thiscollider) thiscollider->enabled = false;
    if (obstacle) obstacle->setActive(true);
}
