/*
 * Swaps the start panel for the logo panel on a press and loads the party menu after kLogoSeconds.
 */
#include "party/flow/introscript.hpp"
#include "party/flow/PartySceneList.hpp"
#include "platform/scene/GameObject.hpp"

void introscript::startbutton() {
    if (startpan) startpan->setActive(false);
    if (zeltopan) zeltopan->setActive(true);
    invoke("Bekle", kLogoSeconds, [this] { Bekle(); });
}

void introscript::Bekle() { PartySceneList::load(PartySceneList::Menu); }
