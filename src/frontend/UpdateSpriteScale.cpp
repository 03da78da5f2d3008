/*
 * Fills the preview of one track from the manager's current championship. The two public entries
 * only pick an index; show checks it and then writes the widgets.
 */
#include "frontend/UpdateSpriteScale.hpp"
#include <string>
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/championshipM.hpp"

void UpdateSpriteScale::VKZ_UpdateTrackSprite() { show(0); }

void UpdateSpriteScale::VKZ_UpdateNextTrackSprite() {
    if (const championshipM* m = championshipM::instance.get()) show(m->currentTrackInTheList);
}

void UpdateSpriteScale::show(int t) {
    const championshipM* m = championshipM::instance.get();
    const _Championship* c = m ? m->current() : nullptr;
    // All checks come before the first write, so a missing championship, an index out of range or
    // an empty picture leaves the old preview whole.
    if (!c || t < 0 || t >= static_cast<int>(c->scenesSprite.size()) || !c->scenesSprite[static_cast<std::size_t>(t)])
        return;
    const std::size_t i = static_cast<std::size_t>(t);
    if (trackSprite) trackSprite->sprite = c->scenesSprite[i];
    if (trackName && i < c->TracksName.size()) trackName->text = c->TracksName[i];
    // t counts from 0 but is shown from 1: t = 1 with four names reads "Track 2/4".
    if (trackPositionInList)
        trackPositionInList->text = "Track " + std::to_string(t + 1) + "/" + std::to_string(c->TracksName.size());
    // The preview stays hidden until it has a track to show.
    gameObject().setActive(true);
}
