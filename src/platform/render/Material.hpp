#pragma once
#include <memory>
#include "platform/core/Math.hpp"
#include "platform/core/Texture.hpp"

/// Surface of a mesh renderer: flat-shaded colour, optionally multiplied by a texture.
/// Each renderer owns its material, so changing one object's colour leaves the others alone.
struct Material {
    Vec4 color{1, 1, 1, 1};           ///< alpha below 1 draws blended, after opaque things
    std::shared_ptr<Texture> texture; ///< optional
    Vec2 textureOffset{0, 0};         ///< added to texture coordinates (scrolling)
    Vec2 textureScale{1, 1};          ///< multiplies texture coordinates (tiling)
    bool unlit = false;               ///< ignore the light (signs, sky props)

    bool transparent() const { return color.a < 0.999f; }
};
