/*
 * Averages the frame time and shows it on a label, setting the frame rate target again each frame
 * so that a changed frameRate takes effect. makeLabel only builds and returns a label; the caller
 * has to store it in the component.
 */
#include "party/course/FPSDisplay.hpp"
#include <cstdio>
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Display.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
constexpr float kHeightShare = 0.02f;
constexpr float kReferenceHeight = 720;
constexpr float kSmoothing = 0.1f;
} // namespace

Text& FPSDisplay::makeLabel(Transform& canvas) {
    GameObject& obj = canvas.gameObject().scene().create("FPS", &canvas);
    RectTransform& rt = RectTransform::of(obj);
    // The anchors span the top 2 % of the canvas, and the zero sizeDelta keeps the label exactly
    // that size.
    rt.anchorMin = {0, 1 - kHeightShare};
    rt.anchorMax = {1, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
    Text& text = *obj.add<Text>();
    text.fontSize = kHeightShare * kReferenceHeight;
    text.alignment = TextAnchor::UpperLeft;
    text.color = {0, 0, 0.5f, 1};
    text.raycastTarget = false;
    return text;
}

std::string FPSDisplay::format(float dt) {
    char buf[64];
    // A frame time of zero prints 0 fps instead of dividing by zero.
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
    return buf;
}

void FPSDisplay::onCreate() {
    Display::setVSyncCount(0);
    Display::setTargetFrameRate(frameRate);
}

void FPSDisplay::onFrame() {
    Display::setTargetFrameRate(frameRate);
    // Moves a tenth of the way to the newest value. Starting from zero, it reaches about 65 % of a
    // steady frame time after ten frames.
    deltaTime += (Time::frame() - deltaTime) * kSmoothing;
    if (label) label->text = format(deltaTime);
}
