/*
 * Stores its marker's position in the character on entry and celebrates only the first time.
 */
#include "party/course/SavePos.hpp"
#include "party/course/CharacterControls.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void SavePos::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !checkPoint) return;
    auto* character = other.gameObject().getInParent<CharacterControls>();
    if (!character) return;
    // This runs on every valid entry, even once reached, so going back through an earlier
    // checkpoint makes that one current again.
    character->checkPoint = checkPoint->transform.position();
    if (!reached) {
        if (flag) flag->tweenColor(reachedColor, 0.3f);
        if (sound) sound->playOneShot(AudioClip::named("coin"));
    }
    reached = true;
}
