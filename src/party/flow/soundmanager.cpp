/*
 * Plays the greeting as a timed routine from onStart, with the hello 1.5 s after the start, and
 * plays the other sounds on request; sounds that are not set are skipped.
 */
#include "party/flow/soundmanager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"

namespace {
void play(const Ref<AudioSource>& s) {
    if (s) s->play();
}
} // namespace

void soundmanager::onStart() { startRoutine("I_Greeting", I_Greeting()); }

Routine soundmanager::I_Greeting() {
    co_await seconds(kGreetingDelay);
    if (playeranimator) playeranimator->setTrigger("handraising");
    co_await seconds(kHelloDelay);
    play(hellosound);
}

void soundmanager::surpriseplay() {
    play(surprise);
    // A surprise also sounds the skin change, on top of its own sound.
    play(skinchange);
}

void soundmanager::skinchangeplay() { play(skinchange); }

void soundmanager::goldminusplay() { play(goldminus); }
