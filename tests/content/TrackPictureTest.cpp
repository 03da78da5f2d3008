#include <gtest/gtest.h>
#include <cmath>
#include "content/TrackFile.hpp"
#include "content/TrackGeometry.hpp"
#include "content/TrackPicture.hpp"
#include "platform/core/Texture.hpp"
#include "platform/render/RoadRibbon.hpp"

namespace {
constexpr int kWidth = 320, kHeight = 180;

Vec3 pixel(const Texture& t, Vec2 at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const std::uint8_t* p = t.pixels().data() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
    return Vec3{p[0], p[1], p[2]} / 255.0f;
}

bool near(const Vec3& a, const Vec4& b) { return glm::length(a - Vec3{b}) < 0.03f; }
} // namespace

TEST(TrackPicture, EveryInstalledTrackShowsItsRoadWhereTheRoadIsOnItsOwnGround) {
    const std::vector<TrackData> tracks = TrackFile::loadAll();
    ASSERT_FALSE(tracks.empty());
    for (const TrackData& t : tracks) {
        SCOPED_TRACE(t.name);
        const TrackPicture picture(t);
        const auto tex = picture.render(kWidth, kHeight);
        ASSERT_EQ(tex->width(), kWidth);
        ASSERT_EQ(tex->height(), kHeight);
        const TrackPicture::Fit fit = picture.fit(kWidth, kHeight);

        // The margin around the road is grass.
        for (Vec2 corner : {Vec2{1, 1}, Vec2{kWidth - 2, 1}, Vec2{1, kHeight - 2}, Vec2{kWidth - 2, kHeight - 2}})
            EXPECT_TRUE(near(pixel(*tex, corner), t.groundColor));

        // The middle of the road halfway along every segment shows that segment's surface,
        // unless another stretch passes over it (see the bridge below).
        const int per = TrackGeometry::kSamplesPerSegment;
        const std::vector<Vec3> line = RoadRibbon::centreLine(t.waypoints, per);
        const std::vector<int> surface = t.segmentSurfaces();
        for (std::size_t k = 0; k < t.waypoints.size(); ++k) {
            const Vec3& w = line[k * per + per / 2];
            const bool covered = std::any_of(line.begin(), line.end(), [&](const Vec3& o) {
                return o.y > w.y + 1 && glm::length(Vec2{o.x - w.x, o.z - w.z}) < t.halfFootprint() + 0.6f;
            });
            if (covered) continue;
            const Vec2 at = fit.toPixel(w);
            ASSERT_GT(at.x, 0);
            ASSERT_LT(at.x, kWidth);
            ASSERT_GT(at.y, 0);
            ASSERT_LT(at.y, kHeight);
            const Vec3 seen = pixel(*tex, at);
            EXPECT_TRUE(near(seen, t.surfaces[surface[k]].color)) << "at (" << w.x << ", " << w.z << ") the picture shows " << seen.r << " " << seen.g << " "
                              << seen.b;
        }
    }
}

TEST(TrackPicture, BridgeDeckLiesOverTheRoadBeneath) {
    // Crossover's concrete straight crosses the asphalt one on a bridge at the origin.
    const TrackData t = *TrackFile::resolve("Crossover");
    const TrackPicture picture(t);
    const auto tex = picture.render(kWidth, kHeight);
    const Vec3 seen = pixel(*tex, picture.fit(kWidth, kHeight).toPixel(Vec3{0}));
    EXPECT_TRUE(near(seen, t.surfaces[1].color)) << seen.r << " " << seen.g << " " << seen.b;
    ASSERT_EQ(t.surfaces[1].grip._Tag, "Concrete");
}

TEST(TrackPicture, RoadIsFittedAndCentred) {
    for (const TrackData& t : TrackFile::loadAll()) {
        SCOPED_TRACE(t.name);
        const TrackPicture picture(t);
        const TrackPicture::Fit fit = picture.fit(kWidth, kHeight);
        Vec2 lo{1e9f}, hi{-1e9f};
        for (const Vec3& w : t.waypoints) {
            lo = glm::min(lo, fit.toPixel(w));
            hi = glm::max(hi, fit.toPixel(w));
        }
        // The route fills most of the limiting side and sits in the middle.
        EXPECT_GT(std::max((hi.x - lo.x) / kWidth, (hi.y - lo.y) / kHeight), 0.7f);
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, kWidth * 0.5f, kWidth * 0.06f);
        EXPECT_NEAR((lo.y + hi.y) * 0.5f, kHeight * 0.5f, kHeight * 0.06f);
    }
}

TEST(TrackPicture, StartLineIsChequeredAcrossTheRoad) {
    const TrackData t = *TrackFile::resolve("Pinewood");
    const TrackPicture picture(t);
    const int w = 1280, h = 720; // large enough that the 0.3 deep line covers whole pixels
    const auto tex = picture.render(w, h);
    const TrackPicture::Fit fit = picture.fit(w, h);
    // Pinewood's line crosses its first straight, which runs along +z from waypoint 0.
    const Vec3 line = t.waypoints[0] + Vec3{0, 0, t.startLineDistance};
    int dark = 0, light = 0;
    for (float across = -1.0f; across <= 1.0f; across += 0.05f) {
        const Vec3 seen = pixel(*tex, fit.toPixel(line + Vec3{across, 0, 0}));
        dark += seen.r < 0.15f;
        light += seen.r > 0.85f;
    }
    EXPECT_GT(dark, 5);
    EXPECT_GT(light, 5);
    // Off the line the road is plain asphalt.
    EXPECT_TRUE(near(pixel(*tex, fit.toPixel(line + Vec3{0, 0, 1.2f})), t.surfaces[0].color));
}
