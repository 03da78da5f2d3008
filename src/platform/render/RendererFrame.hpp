#pragma once
#include <vector>
#include "platform/core/Geometry.hpp"
#include "platform/render/Camera.hpp"

class MeshRenderer;
class UiDrawList;

/// A mesh renderer to draw in one view, with its world matrix.
struct RendererDrawItem {
    const MeshRenderer* renderer = nullptr;
    Mat4 model{1};
    float distance = 0; ///< from the camera, for back-to-front blending
};

/// A square quad (one particle), facing the camera or lying flat facing up.
struct RendererSprite {
    Vec3 center{0};
    float size = 1;
    Vec4 color{1};
    bool round = true;
    bool horizontal = false;
};

/// A blob shadow disc lying on the ground.
struct RendererShadow {
    Vec3 center{0};
    Vec3 normal{0, 1, 0};
    float radius = 1;
    float alpha = 0.5f;
};

/// Everything one camera draws, in the order a backend draws it: clear, opaque meshes,
/// shadows, blended meshes far to near, sprites.
struct RendererView {
    PixelRect viewport;
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 eye{0};
    Vec3 right{1, 0, 0}; ///< camera axes in world space, for camera-facing quads
    Vec3 up{0, 1, 0};
    Camera::ClearFlags clear = Camera::ClearFlags::Sky;
    Vec4 clearColor{0, 0, 0, 1};
    std::vector<RendererDrawItem> opaque;
    std::vector<RendererDrawItem> blended;
    std::vector<RendererShadow> shadows;
    std::vector<RendererSprite> sprites;
};

/// One frame for a backend: the views in camera depth order, then the UI on top.
struct RendererFrame {
    ScreenSize screen;
    Vec3 lightDirection{0.3f, -0.8f, 0.5f}; ///< the way light travels (unit length)
    Vec3 lightColor{1};                     ///< colour × intensity
    Vec3 ambient{0.4f};
    bool fog = false;
    Vec4 fogColor{1};
    float fogStart = 0;
    float fogEnd = 1;
    std::vector<RendererView> views;
    /// The views that clear to a colour cover every pixel, so nothing else needs clearing.
    bool viewsCoverScreen = false;
    const UiDrawList* ui = nullptr;
};
