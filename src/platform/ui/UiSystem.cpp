/*
 * Lets the current event system, if there is one, process input at the start of a frame, and holds
 * the screen size that layout reads.
 */
#include "platform/ui/UiSystem.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/events/EventSystem.hpp"

void UiSystem::beginFrame(double) {
    if (EventSystem* es = EventSystem::current()) es->process();
}

ScreenSize UiSystem::screenSize() {
    if (!Engine::exists()) return {};
    const UiSystem* ui = Engine::current().findSystem<UiSystem>();
    return ui ? ui->size_ : ScreenSize{};
}

void UiSystem::setScreenSize(int width, int height) {
    // Zero or negative sizes are ignored, so the last usable size stays in force.
    if (!Engine::exists() || width <= 0 || height <= 0) return;
    Engine::current().system<UiSystem>().size_ = {width, height};
}
