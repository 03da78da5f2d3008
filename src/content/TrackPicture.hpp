#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "data/TrackData.hpp"
#include "platform/core/Math.hpp"

class Texture;

/// A top view of a track drawn on the CPU from the meshes its race scene is built of: the
/// ground colour, the road in its surfaces' colours with kerbs, shoulders and walls, bridge
/// decks over the road beneath, and the chequered start line, fitted and centred. The menu
/// shows these as the track's thumbnail and background, so a new track file brings its own.
class TrackPicture {
public:
    /// How the world lands in a picture: world x to the right, world z up.
    struct Fit {
        Vec2 centre{0};          ///< world (x, z) at the middle of the picture
        float pixelsPerUnit = 1;
        int width = 0, height = 0;
        /// Pixel (column, row counted from the top) of a world point.
        Vec2 toPixel(const Vec3& world) const;
    };

    explicit TrackPicture(const TrackData& track);

    /// The road's footprint fitted into width × height with a margin, centred.
    Fit fit(int width, int height) const;
    /// Drawn with 2 × 2 samples per pixel so that the edges come out smooth.
    std::shared_ptr<Texture> render(int width, int height) const;

private:
    struct Triangle {
        Vec2 a, b, c;       ///< world (x, z)
        std::uint32_t rgba; ///< packed bytes, red first
    };
    /// Lowest first, so that what lies above (a bridge deck, a wall top) is drawn last.
    std::vector<Triangle> triangles_;
    Vec2 lo_{0}, hi_{0};
    std::uint32_t ground_;
};
