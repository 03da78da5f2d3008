/*
 * Rebuilds the x and y scale from the size taken at start, so the pulses never compound.
 */
#include "party/props/objGrow.hpp"
#include "platform/scene/Transform.hpp"

void objGrow::onStart() { startScale = transform().localScale; }

void objGrow::onFrame() {
    const float c = advance();
    transform().localScale = {startScale.x * c, startScale.y * c, 1};
}
