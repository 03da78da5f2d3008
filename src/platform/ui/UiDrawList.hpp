#pragma once
#include <memory>
#include <vector>
#include "platform/core/Texture.hpp"
#include "platform/ui/UiRect.hpp"

class Scene;

/// One rectangle of the UI in screen pixels (origin bottom-left, y up).
struct UiQuad {
    UiRect rect;
    /// Texture coordinates at the rectangle's top-left (xMin, yMax) and bottom-right
    /// (xMax, yMin) corners; v = 0 is the texture's top row.
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    /// Straight (not premultiplied) alpha; multiplies the texture sample.
    Vec4 color{1, 1, 1, 1};
    /// None: a plain colour. An Alpha8 texture (the glyph atlas) is coverage: white
    /// with the sampled alpha.
    std::shared_ptr<const Texture> texture;
};

/// Everything the widgets would draw this frame, back to front: the active canvases in
/// ascending sorting order, each tree depth first in child order, an object's graphics
/// before its children. The renderer draws it after the cameras with alpha blending;
/// headless it is built on demand so tests can see what would be drawn.
class UiDrawList {
public:
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiQuad> quads;

    /// The draw list of the current engine's scene.
    static UiDrawList build(int screenWidth, int screenHeight);
    static UiDrawList build(const Scene& scene, int screenWidth, int screenHeight);

    /// Adds a quad unless it is empty or fully transparent.
    void add(UiQuad quad);
};
