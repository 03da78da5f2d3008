/*
 * Checks generated meshes by measuring them instead of comparing stored vertex lists. The helpers
 * read each triangle as three consecutive indices and derive normals, areas and volume from it,
 * while expectWellFormed checks the index range those lookups rely on. The shape tests compare
 * with closed formulas. The road tests lay a ribbon around a circle, where width and area follow
 * from the radius.
 */
#include <gtest/gtest.h>
#include <functional>
#include "platform/render/MeshShapes.hpp"
#include "platform/render/RoadRibbon.hpp"

namespace {
// The cross product is left unnormalised: its direction shows the winding, and its length is twice
// the triangle's area, which areaWhere uses.
Vec3 faceNormal(const Mesh& m, std::size_t t) {
    const Vec3& a = m.vertices[m.indices[t * 3]];
    const Vec3& b = m.vertices[m.indices[t * 3 + 1]];
    const Vec3& c = m.vertices[m.indices[t * 3 + 2]];
    return glm::cross(b - a, c - a);
}

Vec3 centroid(const Mesh& m, std::size_t t) {
    return (m.vertices[m.indices[t * 3]] + m.vertices[m.indices[t * 3 + 1]] + m.vertices[m.indices[t * 3 + 2]]) / 3.0f;
}

/// Volume enclosed by a closed mesh; positive when every face points outward.
float signedVolume(const Mesh& m) {
    // Sums the signed tetrahedra between each triangle and the origin. Parts outside a closed mesh
    // cancel out, so the origin need not lie inside.
    float v = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        v += glm::dot(m.vertices[m.indices[t * 3]], glm::cross(m.vertices[m.indices[t * 3 + 1]], m.vertices[m.indices[t * 3 + 2]]));
    return v / 6;
}

void expectWellFormed(const Mesh& m) {
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.uvs.size(), m.vertices.size());
    EXPECT_EQ(m.colors.size(), m.vertices.size());
    for (unsigned i : m.indices) ASSERT_LT(i, m.vertices.size());
    EXPECT_GT(m.revision(), 0u); // ready to upload
}
} // namespace

TEST(RenderMesh, ConvexShapesAreClosedAndWindOutward) {
    constexpr float pi = Math::PI;
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // The 24-sided cylinder is 24 triangles of r²·sin(15°)/2 times height 2, about 1.553. The
        // sphere is compared with the ideal ball, which its flat facets fall short of, hence the 5
        // % tolerance.
        float volume;
        float tolerance; // relative
    } cases[] = {
        {"box", MeshShapes::box({1, 2, 3}), 6, 1e-5f},
        {"cylinder", MeshShapes::cylinder(0.5f, 2, 24), 12 * 0.25f * std::sin(2 * pi / 24) * 2, 1e-4f},
        {"hexagon prism", MeshShapes::hexagonPrism(1, 0.2f), 1.5f * std::sqrt(3.0f) * 0.2f, 1e-4f},
        {"sphere", MeshShapes::sphere(0.5f, 12, 24), 4.0f / 3 * pi * 0.125f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        expectWellFormed(m);
        // Seen from a point inside a convex shape, every face lies on its outward side, so the dot
        // product with an outward normal is positive. A concave shape could fail this check with
        // correct winding.
        Vec3 middle = (m.boundsMin() + m.boundsMax()) * 0.5f;
        for (std::size_t t = 0; t < m.triangleCount(); ++t) {
            Vec3 n = faceNormal(m, t);
            ASSERT_GT(glm::length(n), 1e-7f) << "degenerate triangle " << t;
            ASSERT_GT(glm::dot(n, centroid(m, t) - middle), 0) << "triangle " << t << " faces inward";
        }
        EXPECT_NEAR(signedVolume(m), c.volume, c.volume * c.tolerance);
    }
}

TEST(RenderMesh, ShapesAreCentredWithTheDocumentedExtents) {
    auto box = MeshShapes::box({2, 4, 6});
    EXPECT_EQ(box->boundsMin(), Vec3(-1, -2, -3));
    EXPECT_EQ(box->boundsMax(), Vec3(1, 2, 3));
    EXPECT_NEAR(box->boundingRadius(), std::sqrt(14.0f), 1e-5);

    // First corner on +Z: tiles are pointy along Z and flat-sided along X.
    auto hex = MeshShapes::hexagonPrism(2, 0.5f);
    EXPECT_NEAR(hex->boundsMax().z, 2, 1e-5);
    // The flat sides lie 2·cos(30°) = sqrt(3) from the centre.
    EXPECT_NEAR(hex->boundsMax().x, std::sqrt(3.0f), 1e-5);
    EXPECT_NEAR(hex->boundsMin().y, -0.25f, 1e-6);

    auto plane = MeshShapes::plane(10, 20, 4);
    expectWellFormed(*plane);
    EXPECT_EQ(plane->boundsMin(), Vec3(-5, 0, -10));
    for (std::size_t t = 0; t < plane->triangleCount(); ++t) EXPECT_GT(faceNormal(*plane, t).y, 0);
    float maxUv = 0;
    for (Vec2 uv : plane->uvs) maxUv = std::max({maxUv, uv.x, uv.y});
    EXPECT_FLOAT_EQ(maxUv, 4);
}

namespace {
RoadRibbonSettings circleTrack(float radius, int points) {
    RoadRibbonSettings s;
    // The first point is not repeated at the end; closing the loop is left to the ribbon.
    for (int i = 0; i < points; ++i) {
        float a = 2 * Math::PI * static_cast<float>(i) / static_cast<float>(points);
        s.points.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
    }
    s.width = 10;
    s.kerbWidth = 1;
    s.kerbHeight = 0.1f;
    s.kerbStripe = 3;
    s.samplesPerSegment = 12;
    return s;
}

// Judges a triangle's colour by its first vertex, so it relies on all three corners sharing one
// colour.
float areaWhere(const Mesh& m, const std::function<bool(const Vec4&)>& pick) {
    float area = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        if (pick(m.colors[m.indices[t * 3]])) area += glm::length(faceNormal(m, t)) * 0.5f;
    return area;
}
} // namespace

TEST(RenderMesh, RoadRibbonCoversTheWholeLoopAtItsWidth) {
    RoadRibbonSettings ribbon = circleTrack(100, 12);
    ribbon.roadColor = {0.3f, 0.3f, 0.3f, 1};
    auto road = RoadRibbon::build(ribbon);
    expectWellFormed(*road);
    for (std::size_t t = 0; t < road->triangleCount(); ++t) ASSERT_GT(faceNormal(*road, t).y, 0) << "triangle " << t;

    // A gap at the seam or a wrong width would show in the area of the annulus.
    float surface = areaWhere(*road, [&](const Vec4& c) { return c == ribbon.roadColor; });
    // The ring between radii 95 and 105 covers π(105² − 95²) = 2π·100·10, about 6283. One percent
    // is allowed for the straight pieces it is built from.
    EXPECT_NEAR(surface, 2 * Math::PI * 100 * 10, 2 * Math::PI * 100 * 10 * 0.01f);

    for (std::size_t i = 0; i < road->vertices.size(); ++i) {
        const Vec3& v = road->vertices[i];
        float r = std::hypot(v.x, v.z);
        if (road->colors[i] == ribbon.roadColor) {
            EXPECT_NEAR(std::fabs(r - 100), 5, 0.6f);
            EXPECT_FLOAT_EQ(v.y, 0);
        } else {
            // Kerbs span 5 to 6 from the centre line, with the same 0.6 slack as the road edges.
            EXPECT_GE(std::fabs(r - 100), 4.4f);
            EXPECT_LE(std::fabs(r - 100), 6.6f);
            EXPECT_LE(v.y, ribbon.kerbHeight + 1e-6f);
        }
    }
}

TEST(RenderMesh, RoadKerbsAlternateColourBands) {
    RoadRibbonSettings ribbon = circleTrack(50, 8);
    auto road = RoadRibbon::build(ribbon);
    float a = areaWhere(*road, [&](const Vec4& c) { return c == ribbon.kerbColorA; });
    float b = areaWhere(*road, [&](const Vec4& c) { return c == ribbon.kerbColorB; });
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NEAR(a / b, 1, 0.25f);
    // Kerbs rise from the road edge to their outer edge.
    float top = -1;
    for (std::size_t i = 0; i < road->vertices.size(); ++i)
        if (road->colors[i] != ribbon.roadColor) top = std::max(top, road->vertices[i].y);
    EXPECT_FLOAT_EQ(top, ribbon.kerbHeight);

    ribbon.kerbWidth = 0;
    auto bare = RoadRibbon::build(ribbon);
    for (const Vec4& c : bare->colors) EXPECT_EQ(c, ribbon.roadColor);
}

TEST(RenderMesh, RoadCentreLinePassesThroughItsPoints) {
    std::vector<Vec3> pts = {{0, 0, 0}, {40, 2, 0}, {40, 0, 30}, {0, 1, 30}};
    std::vector<Vec3> line = RoadRibbon::centreLine(pts, 5);
    // Four points times 5 samples gives 20 because the line also runs from the last point back to
    // the first. Sample k·5 falls on point k.
    ASSERT_EQ(line.size(), 20u);
    for (std::size_t k = 0; k < pts.size(); ++k) EXPECT_LT(glm::length(line[k * 5] - pts[k]), 1e-4f);

    // Two points are too few for a loop. Default settings still yield a mesh object, only without
    // indices.
    EXPECT_TRUE(RoadRibbon::centreLine({{0, 0, 0}, {1, 0, 0}}, 5).empty());
    EXPECT_TRUE(RoadRibbon::build(RoadRibbonSettings{})->indices.empty());
}
