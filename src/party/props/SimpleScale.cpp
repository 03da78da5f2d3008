/*
 * Moves tmpTime towards 1 while the pop runs and scales the widget from the two curves.
 */
#include "party/props/SimpleScale.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

void SimpleScale::onFrame() {
    if (!startAnimation) return;
    tmpTime = Math::approach(tmpTime, 1, Time::frame() * static_cast<float>(speed));
    if (rectTransform) rectTransform->transform().localScale = {curveX.evaluate(tmpTime), curveY.evaluate(tmpTime), 1};
    // Cleared after the scale is set, so the curves' values at 1 are applied.
    if (tmpTime >= 1) startAnimation = false;
}
