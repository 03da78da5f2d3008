/*
 * Builds box, prism, sphere and plane meshes out of quads and triangles. The shape code supplies
 * corners and a rough outward direction, and the oriented helpers choose the winding from these,
 * so corners may run round the outline either way. Walls, caps and sphere patches have vertices of
 * their own, which lets texture coordinates differ where they meet. Each shape calls changed once
 * its geometry is complete, so its bounds are ready for use.
 */
#include "platform/render/MeshShapes.hpp"

namespace {
/// Adds a quad of four new vertices, wound so that its front faces `outward`.
void orientedQuad(Mesh& m, const Vec3 (&p)[4], const Vec2 (&uv)[4], const Vec3& outward) {
    unsigned i[4];
    for (int k = 0; k < 4; ++k) i[k] = m.vertex(p[k], uv[k]);
    // The cross product of two edges is the front normal for this winding. When it points against
    // outward, swapping the second and fourth corners turns the face round; the vertices and their
    // texture coordinates stay as added.
    if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), outward) >= 0)
        m.quad(i[0], i[1], i[2], i[3]);
    else
        m.quad(i[0], i[3], i[2], i[1]);
}

// Works on vertices already in the mesh. Only the sign of the dot product counts, so outward need
// not have unit length or be the exact normal.
void orientedTriangle(Mesh& m, unsigned a, unsigned b, unsigned c, const Vec3& outward) {
    const auto& v = m.vertices;
    if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) >= 0)
        m.triangle(a, b, c);
    else
        m.triangle(a, c, b);
}

/// Point on a horizontal circle; angle 0 on +Z, growing toward +X (yaw).
Vec3 around(float radius, float radians, float y) { return {radius * std::sin(radians), y, radius * std::cos(radians)}; }

/// A flat polygon cap of `ring` points (already on the mesh) around a new centre vertex.
void cap(Mesh& m, const std::vector<Vec3>& ring, float radius, const Vec3& up) {
    unsigned centre = m.vertex(Vec3{0, ring.front().y, 0}, {0.5f, 0.5f});
    std::vector<unsigned> idx;
    // The ring is added again because the wall's vertices carry other texture coordinates. The cap
    // maps to a circle filling the texture: x = -radius gives u 0 and x = radius gives u 1.
    for (const Vec3& p : ring) idx.push_back(m.vertex(p, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)}));
    // The modulo closes the fan: with six corners the last triangle joins corners 5 and 0.
    for (std::size_t k = 0; k < idx.size(); ++k) orientedTriangle(m, centre, idx[k], idx[(k + 1) % idx.size()], up);
}

/// Side wall and both caps of an upright prism with `sides` corners.
std::shared_ptr<Mesh> prism(float radius, float height, int sides) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    std::vector<Vec3> top, bottom;
    for (int k = 0; k < sides; ++k) {
        float a0 = 2 * Math::PI * static_cast<float>(k) / static_cast<float>(sides);
        float a1 = 2 * Math::PI * static_cast<float>(k + 1) / static_cast<float>(sides);
        // On the last side u1 reaches 1 while the angle comes back to its start, so the texture
        // does not run backwards across the seam.
        float u0 = static_cast<float>(k) / static_cast<float>(sides), u1 = static_cast<float>(k + 1) / static_cast<float>(sides);
        // The direction at the middle angle is square to the flat wall, so it serves as its
        // outward side.
        Vec3 mid = around(radius, (a0 + a1) * 0.5f, 0);
        orientedQuad(*m, {around(radius, a0, -h), around(radius, a0, h), around(radius, a1, h), around(radius, a1, -h)},
                     {Vec2{u0, 0}, Vec2{u0, 1}, Vec2{u1, 1}, Vec2{u1, 0}}, mid);
        top.push_back(around(radius, a0, h));
        bottom.push_back(around(radius, a0, -h));
    }
    cap(*m, top, radius, Math::Up);
    cap(*m, bottom, radius, -Math::Up);
    m->changed();
    return m;
}
} // namespace

std::shared_ptr<Mesh> MeshShapes::box(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    // Each face: outward axis and an "up" axis lying in the face.
    const Vec3 faces[6][2] = {{{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                              {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}};
    for (const auto& f : faces) {
        Vec3 n = f[0], v = f[1], u = glm::cross(n, v);
        // n, u and v are unit axes, so multiplying by h picks one half extent each. For size (2,
        // 4, 6) and the +X face, c is (1, 0, 0), du (0, 0, 3) and dv (0, 2, 0).
        Vec3 c = n * h, du = u * h, dv = v * h;
        orientedQuad(*m, {c - du - dv, c - du + dv, c + du + dv, c + du - dv}, {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}, n);
    }
    m->changed();
    return m;
}

std::shared_ptr<Mesh> MeshShapes::cylinder(float radius, float height, int segments) {
    return prism(radius, height, std::max(segments, 3));
}

std::shared_ptr<Mesh> MeshShapes::hexagonPrism(float radius, float height) { return prism(radius, height, 6); }

std::shared_ptr<Mesh> MeshShapes::sphere(float radius, int rings, int segments) {
    // Two rings are the least that work, as a single row would collapse to a point at both its top
    // and its bottom edge.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    auto point = [&](int ring, int seg) {
        float polar = Math::PI * static_cast<float>(ring) / static_cast<float>(rings);
        float yaw = 2 * Math::PI * static_cast<float>(seg) / static_cast<float>(segments);
        return around(radius * std::sin(polar), yaw, radius * std::cos(polar));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            float u0 = static_cast<float>(s) / static_cast<float>(segments), u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            float v0 = 1 - static_cast<float>(r) / static_cast<float>(rings), v1 = 1 - static_cast<float>(r + 1) / static_cast<float>(rings);
            // The sphere is centred on the origin, so the mean of the corners points outward.
            Vec3 outward = (a + b + c + d) * 0.25f;
            if (r == 0 || r == rings - 1) { // the pole rows are fans: skip the collapsed edge
                // In the top row a and b meet at the pole, leaving triangle a, c, d; in the bottom
                // row c and d meet, leaving c, a, b. The pole vertex takes the middle u of its
                // segment, since the pole has no single u.
                bool top = r == 0;
                unsigned i0 = m->vertex(top ? a : c, {(u0 + u1) * 0.5f, top ? v0 : v1});
                unsigned i1 = m->vertex(top ? c : a, top ? Vec2{u1, v1} : Vec2{u0, v0});
                unsigned i2 = m->vertex(top ? d : b, top ? Vec2{u0, v1} : Vec2{u1, v0});
                orientedTriangle(*m, i0, i1, i2, outward);
            } else {
                orientedQuad(*m, {a, b, c, d}, {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}}, outward);
            }
        }
    m->changed();
    return m;
}

std::shared_ptr<Mesh> MeshShapes::plane(float width, float depth, float uvTiles) {
    auto m = std::make_shared<Mesh>();
    float hx = width * 0.5f, hz = depth * 0.5f;
    // Coordinates above 1 rely on the texture repeating: uvTiles 4 on a width of 10 makes each
    // tile 2.5 units wide.
    orientedQuad(*m, {Vec3{-hx, 0, -hz}, Vec3{-hx, 0, hz}, Vec3{hx, 0, hz}, Vec3{hx, 0, -hz}},
                 {Vec2{0, 0}, Vec2{0, uvTiles}, Vec2{uvTiles, uvTiles}, Vec2{uvTiles, 0}}, Math::Up);
    m->changed();
    return m;
}
