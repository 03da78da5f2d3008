/*
 * With navigation events off this is false, even when the submit button went down.
 */
#include "input/MenuSubmit.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/events/EventSystem.hpp"

bool MenuSubmit::submittedThisFrame(const EventSystem& events) {
    return events.sendNavigationEvents && Input::getButtonDown(events.submitButton);
}
