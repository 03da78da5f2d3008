/*
 * Watches one car for being stuck and shows a timed hint once. onFrame runs in two phases that
 * share timer_: first it counts how long the car has stood still under drive input, then how long
 * the panel has been up. The words are put together from the stored bindings at the moment the
 * hint is due.
 */
#include "race/RespawnHint.hpp"
#include <algorithm>
#include "frontend/BindingName.hpp"
#include "input/BindingKey.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "vehicle/CarController.hpp"

namespace {
std::string bound(int player, std::string_view device) {
    return Prefs::getString(BindingKey::make(player, device, BindingKey::RespawnAction));
}

bool padConnected() {
    // An empty name in the list does not count as a connected pad.
    const std::vector<std::string>& pads = Input::getJoystickNames();
    return std::any_of(pads.begin(), pads.end(), [](const std::string& name) { return !name.empty(); });
}
} // namespace

std::string RespawnHint::keys(int player) {
    std::string out;
    if (const std::string key = bound(player, BindingKey::kDesktop); !key.empty())
        out = BindingName::of(key, BindingKey::RespawnAction);
    // The pad part begins with " or " only when a keyboard key precedes it.
    if (const std::string button = bound(player, BindingKey::kPad); !button.empty() && padConnected())
        out += (out.empty() ? "pad " : " or pad ") + BindingName::of(button, BindingKey::RespawnAction);
    return out;
}

std::string RespawnHint::line(const std::vector<int>& players) {
    std::string named;
    for (int player : players) {
        const std::string k = keys(player);
        if (k.empty()) continue;
        if (!named.empty()) named += ", ";
        // The number of players asked for decides the suffix, so with two players a lone bound key
        // still says whose it is.
        named += players.size() > 1 ? k + " (player " + std::to_string(player) + ")" : k;
    }
    return named.empty() ? "" : "Stuck? Press " + named + " to return to the track";
}

void RespawnHint::onStart() { show(false); }

void RespawnHint::show(bool on) {
    showing_ = on;
    // Reset on each switch, because the same timer serves both phases.
    timer_ = 0;
    if (panel && panel->activeSelf() != on) panel->setActive(on);
}

void RespawnHint::onFrame() {
    const CarController* c = car.get();
    // A pause leaves the timer as it is, so both counts carry on afterwards.
    if (!c || c->b_Pause) return;
    if (showing_) {
        // Gone once the player has used it, or has finished.
        timer_ += Time::frame();
        if (timer_ >= showFor || c->b_CarIsRespawning || c->raceIsFinished) show(false);
        return;
    }
    const Rigidbody* rb = c->rb.get();
    // Not on the grid (a player may hold the throttle through the countdown), not after the
    // finish, not while the car is being put back.
    const bool stuck = !given_ && rb && !c->b_CountdownActivate && !c->raceIsFinished && !c->b_CarIsRespawning &&
                       c->b_CarAccelerate && Math::magnitude(rb->velocity()) < stillSpeed;
    // Any frame that is not stuck starts the count again: the stuckAfter seconds must be unbroken.
    if (!stuck) {
        timer_ = 0;
        return;
    }
    timer_ += Time::frame();
    if (timer_ < stuckAfter) return;
    // Set before the words are looked up, so a player with no key bound uses up the one hint too
    // and the lookup is not repeated each frame.
    given_ = true;
    const std::string words = line({c->playerNumber});
    if (words.empty()) return; // no key to name
    if (text) text->text = words;
    show(true);
}
