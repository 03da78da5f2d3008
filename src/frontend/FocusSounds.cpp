/*
 * Plays one sound on a move, another on submit; unset sources stay silent.
 */
#include "frontend/FocusSounds.hpp"
#include "platform/audio/AudioSource.hpp"

void FocusSounds::onMove(const UiEventData&) {
    if (AudioSource* s = moveSound.get()) s->play();
}

void FocusSounds::onSubmit(const UiEventData&) {
    if (AudioSource* s = submitSound.get()) s->play();
}
