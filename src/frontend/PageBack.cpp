#include "frontend/PageBack.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/widgets/Button.hpp"

void PageBack::onFrame() {
    const std::uint64_t frame = Time::frameCount();
    const bool shownBefore = ranBefore_ && lastFrame_ + 1 == frame;
    lastFrame_ = frame;
    ranBefore_ = true;
    if (shownBefore && button && Input::getButtonDown(cancelButton)) button->press();
}
