/*
 * Multiplies each flagged start coordinate by the curve value, so an axis that starts at 0 stays
 * at 0.
 */
#include "party/props/objTranslate.hpp"
#include "platform/scene/Transform.hpp"

void objTranslate::onStart() { startPosition = transform().localPosition; }

void objTranslate::onFrame() {
    const float c = advance();
    Vec3& p = transform().localPosition;
    if (AxisX) p.x = startPosition.x * c;
    if (AxisY) p.y = startPosition.y * c;
    if (AxisZ) p.z = startPosition.z * c;
}
