/*
 * Applies the current display size again with the full-screen flag set.
 */
#include "frontend/resolution.hpp"
#include "platform/system/Display.hpp"

void resolution::onStart() {
    const DisplayResolution now = Display::currentResolution();
    Display::setResolution(now.width, now.height, true);
}
