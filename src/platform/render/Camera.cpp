/*
 * Converts between world points, viewport coordinates and pixels for a perspective camera, and
 * looks up the main camera. The clipped pixel rectangle is the base: aspect comes from it, and
 * projection and viewport rays take that aspect, so drawing and picking agree only if they are
 * given the same screen size. The overloads without a size ask Renderer for the current one and
 * forward.
 */
#include "platform/render/Camera.hpp"
#include <cmath>
#include "platform/render/Renderer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
int toPixel(float normalised, int size) { return static_cast<int>(std::lround(normalised * static_cast<float>(size))); }
} // namespace

bool Camera::draws() const { return enabled && (!viewportArea || viewportArea->activeInHierarchy()); }

PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
    Vec4 r01 = rect;
    // Requiring a positive screen size also protects the divisions below; without one, rect is
    // used even when a widget is set.
    if (const GameObject* area = viewportArea.get(); area && screenWidth > 0 && screenHeight > 0) {
        const UiRect r = RectTransform::frameOf(*area, screenWidth, screenHeight).screenRect();
        const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
        r01 = {r.x / w, r.y / h, r.width / w, r.height / h};
    }
    // The edges are clamped, not the size: x -0.25 with width 1 gives edges 0 and 0.75, so the
    // view is cut rather than moved.
    float x0 = Math::clamp01(r01.x), x1 = Math::clamp01(r01.x + r01.z);
    float y0 = Math::clamp01(r01.y), y1 = Math::clamp01(r01.y + r01.w);
    PixelRect r;
    r.x = toPixel(x0, screenWidth);
    r.y = toPixel(y0, screenHeight);
    // Taking the difference of two rounded edges makes neighbouring viewports meet exactly: on 101
    // pixels two halves split at 51 and are 51 and 50 wide.
    r.width = std::max(0, toPixel(x1, screenWidth) - r.x);
    r.height = std::max(0, toPixel(y1, screenHeight) - r.y);
    return r;
}

PixelRect Camera::pixelRect() const {
    ScreenSize s = Renderer::screenSize();
    return pixelRect(s.width, s.height);
}

float Camera::aspect(int screenWidth, int screenHeight) const {
    PixelRect r = pixelRect(screenWidth, screenHeight);
    return r.empty() ? 1.0f : static_cast<float>(r.width) / static_cast<float>(r.height);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    // This form maps depth to -1 at the near plane and 1 at the far plane, the range the drawing
    // side has to expect.
    return glm::perspectiveLH_NO(fieldOfView * Math::Deg2Rad, aspectRatio, nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world, int screenWidth, int screenHeight) const {
    Vec4 view = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix(aspect(screenWidth, screenHeight)) * view;
    // w equals the depth in view space, so a point level with the camera would divide by zero.
    // Behind the camera w is negative and x and y come out mirrored; check that z is positive
    // before using them.
    float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    ScreenSize s = Renderer::screenSize();
    return worldToViewportPoint(world, s.width, s.height);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
    PixelRect r = pixelRect(screenWidth, screenHeight);
    Vec3 v = worldToViewportPoint(world, screenWidth, screenHeight);
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.width), static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    ScreenSize s = Renderer::screenSize();
    return worldToScreenPoint(world, s.width, s.height);
}

Ray Camera::viewportPointToRay(const Vec3& viewport, int screenWidth, int screenHeight) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    // Undoes the projection on a plane one unit ahead: the viewport centre gives (0, 0, 1), the
    // right edge x = tanHalf * aspect.
    Vec3 viewDir{(viewport.x * 2 - 1) * tanHalf * aspect(screenWidth, screenHeight), (viewport.y * 2 - 1) * tanHalf, 1};
    Quat rot = transform().rotation();
    Ray ray;
    // viewDir must not be normalised yet: its z of 1 is what puts the origin exactly on the near
    // plane.
    ray.origin = transform().position() + rot * (viewDir * nearClip);
    ray.direction = glm::normalize(rot * viewDir);
    return ray;
}

Ray Camera::viewportPointToRay(const Vec3& viewport) const {
    ScreenSize s = Renderer::screenSize();
    return viewportPointToRay(viewport, s.width, s.height);
}

Ray Camera::screenPointToRay(const Vec3& screen, int screenWidth, int screenHeight) const {
    PixelRect r = pixelRect(screenWidth, screenHeight);
    float w = static_cast<float>(std::max(r.width, 1)), h = static_cast<float>(std::max(r.height, 1));
    return viewportPointToRay({(screen.x - static_cast<float>(r.x)) / w, (screen.y - static_cast<float>(r.y)) / h, 0}, screenWidth,
                              screenHeight);
}

Ray Camera::screenPointToRay(const Vec3& screen) const {
    ScreenSize s = Renderer::screenSize();
    return screenPointToRay(screen, s.width, s.height);
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    for (Camera* c : Engine::current().scene().findAll<Camera>())
        if (c->enabled && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}
