#include "frontend/PageBack.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"

void PageBack::onFrame() {
    const std::uint64_t frame = Time::frameCount();
    const bool shownBefore = ranBefore_ && lastFrame_ + 1 == frame;
    lastFrame_ = frame;
    ranBefore_ = true;
    // Navigation off means the page waits for a key of its own (a rebind): Escape is that
    // wait's to cancel, in the frame the wait ends too.
    const EventSystem* events = EventSystem::current();
    const bool navigating = !events || events->sendNavigationEvents;
    const bool navigatedBefore = navigating_;
    navigating_ = navigating;
    if (!navigating || !navigatedBefore) return;
    if (shownBefore && button && Input::getButtonDown(cancelButton)) button->press();
}
