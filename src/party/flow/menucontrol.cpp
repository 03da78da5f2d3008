/*
 * Runs the lobby, from choosing a player count to loading a random level. p1 and p2 set up the
 * views, and playfunc1 and playfunc2 store the count and start the effects. These two and
 * populate() all go through startWaiting() into beklepopulate(), which counts up, shows the
 * loading panel and asks randomscenescript for a level. The banner is shown in onStart and hidden
 * in onDestroy.
 */
#include "party/flow/menucontrol.hpp"
#include <algorithm>
#include <string>
#include "ads/ReklamScript.hpp"
#include "data/PrefKeys.hpp"
#include "party/flow/PrivacyPolicy.hpp"
#include "party/flow/RandomSceneManager.hpp"
#include "party/props/SimpleRotation.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
// These helpers skip references that are not set, so a scene may leave out panels, animations or
// swings.
void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
void play(const Ref<Animation>& a) {
    if (a) a->play();
}
void swing(const Ref<SimpleRotation>& r) {
    // Only sets the flag; SimpleRotation does the swinging in its own onFrame.
    if (r) r->populatebool = true;
}
} // namespace

void menucontrol::onStart() { ReklamScript::BannerGoster(); }

void menucontrol::onFrame() {
    // Runs again on each frame while the flag is set, which also keeps the back button hidden.
    if (populatebool) populate();
}

void menucontrol::onDestroy() { bannerkapat(); }

void menucontrol::p1() {
    show(panelbut1, true);
    show(txtplayer, true);
    show(imageplayer, true);
    show(panelbut2, false);
    show(cam1, true);
    show(cam2, false);
    play(carselectionanim);
}

void menucontrol::p2() {
    show(panelbut1, true);
    show(txtplayer, true);
    show(imageplayer, true);
    show(panelbut2, true);
    show(cam1, true);
    show(cam2, true);
    play(carselectionanim);
}

void menucontrol::backbutton() { play(carselectionbackanim); }

void menucontrol::playfunc1() {
    // Stored before the wait starts, so the count is in place by the time the level loads.
    Prefs::setInt(PrefKeys::HowManyPlayers, 1);
    show(panelbut1, false);
    swing(simplerotscript1);
    show(canvasparticle, true);
    show(populatepanel, true);
    show(backbut, false);
    startWaiting();
}

void menucontrol::playfunc2() {
    Prefs::setInt(PrefKeys::HowManyPlayers, 2);
    show(panelbut1, false);
    show(panelbut2, false);
    show(txtplayer, false);
    show(imageplayer, false);
    play(cam1anim);
    swing(simplerotscript1);
    swing(simplerotscript2);
    show(canvasparticle, true);
    show(populatepanel, true);
    show(backbut, false);
    startWaiting();
}

void menucontrol::populate() {
    show(populatepanel, true);
    show(backbut, false);
    startWaiting();
}

void menucontrol::backfromlevelmenu() {
    show(menupanel, true);
    show(skinpanel, false);
    show(levelpanel, false);
}

void menucontrol::waitsoundon() { Audio::setPaused(false); }

void menucontrol::waitsoundoff() { Audio::setPaused(true); }

void menucontrol::privacy_button() { PrivacyPolicy::open(); }

void menucontrol::resetfunc() { Prefs::deleteAll(); }

void menucontrol::deletedata() { Prefs::deleteAll(); }

void menucontrol::bannerkapat() { ReklamScript::BannerGizle(); }

void menucontrol::startWaiting() {
    // Called every frame while populatebool is set: a second start would run a second
    // counter, tick twice and load twice.
    if (isRoutineRunning("beklepopulate")) return;
    startRoutine("beklepopulate", beklepopulate());
}

void menucontrol::showCount(int i, int last) {
    if (populatetext) populatetext->text = std::to_string(i) + "/" + std::to_string(last);
}

Routine menucontrol::beklepopulate() {
    // The count starts at 0, so a populatetop of 12 shows 0/11 to 11/11. With 0 or less the loop
    // is skipped and the loading panel follows after 1 s.
    const int last = populatetop - 1;
    for (int i = 0; i < populatetop; ++i) {
        showCount(i, last);
        // min and max put the bounds in order, so swapped values still give a valid range. With
        // the defaults, twelve waits take about 3.6 to 14.4 s, and the level load comes 2 s after
        // that.
        co_await seconds(Random::range(std::min(waitmin, waitmax), std::max(waitmin, waitmax)));
        showCount(i, last);
        if (populatesound) populatesound->play();
    }
    co_await seconds(1);
    show(loadingpanel, true);
    co_await seconds(1);
    if (randomscenescript) randomscenescript->loadrandomscene();
}
