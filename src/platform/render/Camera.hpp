#pragma once
#include "platform/core/Geometry.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// A perspective view of the scene drawn into a part of the screen. Enabled cameras
/// are drawn in increasing `depth`; later ones paint over earlier ones.
class Camera : public Component {
public:
    enum class ClearFlags {
        Sky,        ///< clear to the scene's sky colour (RenderSettings) and depth
        SolidColor, ///< clear to `clearColor` and depth
        DepthOnly,  ///< keep the colour drawn by earlier cameras
        Nothing,
    };

    float fieldOfView = 60;   ///< vertical, degrees
    float nearClip = 0.3f;    ///< world units
    float farClip = 1000;     ///< world units
    float depth = 0;          ///< drawing order among cameras
    Vec4 clearColor{0.19f, 0.30f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::Sky;
    /// Normalised viewport (x, y, width, height), origin bottom left; clipped to the screen,
    /// so x 0.5 width 1 draws into the right half.
    Vec4 rect{0, 0, 1, 1};
    /// Bit n set: objects on layer n are drawn.
    int cullingMask = ~0;
    /// A widget whose screen rectangle is the viewport in place of `rect`; the camera then
    /// draws only while that widget is shown. A view inside a page (a live preview in a
    /// card) thus follows the page's layout at every screen size and goes with the page.
    Ref<GameObject> viewportArea;

    /// Enabled, and its viewport widget, when it has one, is active in the hierarchy.
    bool draws() const;
    /// The viewport in pixels after clipping `rect` (or the widget's rectangle) to the
    /// screen (y from the bottom).
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    PixelRect pixelRect() const;
    /// Width over height of the clipped viewport (1 when it is empty).
    float aspect(int screenWidth, int screenHeight) const;

    /// World to camera space (camera looks along +Z, scale ignored).
    Mat4 viewMatrix() const;
    /// Camera space to clip space, left-handed, for the given aspect.
    Mat4 projectionMatrix(float aspect) const;

    /// Pixel x, pixel y (from the bottom of the screen) and distance in front of the camera.
    Vec3 worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// (0, 0) bottom left to (1, 1) top right of this camera's viewport; z as above.
    Vec3 worldToViewportPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    /// Ray from the near plane through a viewport point (z is ignored).
    Ray viewportPointToRay(const Vec3& viewport, int screenWidth, int screenHeight) const;
    Ray viewportPointToRay(const Vec3& viewport) const;
    /// Ray through a pixel (y from the bottom).
    Ray screenPointToRay(const Vec3& screen, int screenWidth, int screenHeight) const;
    Ray screenPointToRay(const Vec3& screen) const;

    /// The first enabled camera tagged "MainCamera" in the active scene, or nullptr.
    static Camera* main();
};
