#include "platform/physics/query/TriangleGrid.hpp"
#include <algorithm>
#include <cmath>

namespace {
/// Bounds of the cells never exceed this many, however the triangles are spread.
constexpr std::size_t kMaxCells = 1u << 20;
/// Columns are kept at least this wide, and no wider than this.
constexpr float kMinCell = 0.25f, kMaxCell = 16;
/// What rounding may add to where a point falls, around the cell walls and the rays.
constexpr float kPad = 1e-3f;
} // namespace

namespace {
/// Cell k of n holds [k, k + 1) of `f`; the end cells take what lies beyond (and NaN the first).
int clampedCell(float f, int n) {
    if (!(f >= 1)) return 0;
    return f >= float(n - 1) ? n - 1 : static_cast<int>(f);
}
} // namespace

int TriangleGrid::cellX(float x) const { return clampedCell((x - lo_.x) * inverse_, nx_); }

int TriangleGrid::cellZ(float z) const { return clampedCell((z - lo_.y) * inverse_, nz_); }

bool TriangleGrid::overlaps(const Vec2 (&p)[3], float margin, int x, int z) const {
    // Separating axes of the triangle's shadow on the ground against the cell grown by the
    // margin; the cell's own axes are settled by the caller's bounds.
    const Vec2 lo = lo_ + Vec2{float(x), float(z)} * cell_ - Vec2{margin}, hi = lo + Vec2{cell_ + 2 * margin};
    const Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    for (int k = 0; k < 3; ++k) {
        const Vec2 edge = p[(k + 1) % 3] - p[k];
        const Vec2 axis{-edge.y, edge.x};
        if (axis == Vec2{0}) continue;
        float a = glm::dot(p[0], axis), b = a;
        for (const Vec2& q : p) {
            a = std::min(a, glm::dot(q, axis));
            b = std::max(b, glm::dot(q, axis));
        }
        const float c = glm::dot(centre, axis), r = half.x * std::abs(axis.x) + half.y * std::abs(axis.y);
        if (c + r < a || c - r > b) return false;
    }
    return true;
}

void TriangleGrid::build(const std::vector<const std::vector<float>*>& vertices,
                         const std::vector<const std::vector<int>*>& indices, const std::vector<int>& layers) {
    struct Source {
        Vec3 a, b, c;
        std::uint32_t mesh;
    };
    std::vector<Source> source;
    for (std::size_t m = 0; m < indices.size(); ++m) {
        const std::vector<float>& v = *vertices[m];
        auto vertex = [&](int i) { return Vec3{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
        const std::vector<int>& ix = *indices[m];
        for (std::size_t i = 0; i + 2 < ix.size(); i += 3)
            source.push_back({vertex(ix[i]), vertex(ix[i + 1]), vertex(ix[i + 2]), static_cast<std::uint32_t>(m)});
    }
    start_.clear();
    entries_.clear();
    nx_ = nz_ = 0;
    if (source.empty()) return;

    // Cells about as wide as the typical triangle is narrow, so that a column holds few.
    Vec2 lo{1e30f}, hi{-1e30f};
    std::vector<float> widths;
    widths.reserve(source.size());
    for (const Source& s : source) {
        const Vec3 tlo = glm::min(s.a, glm::min(s.b, s.c)), thi = glm::max(s.a, glm::max(s.b, s.c));
        lo = glm::min(lo, Vec2{tlo.x, tlo.z});
        hi = glm::max(hi, Vec2{thi.x, thi.z});
        widths.push_back(std::max(thi.x - tlo.x, thi.z - tlo.z));
    }
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    cell_ = std::clamp(widths[widths.size() / 2] * 0.5f, kMinCell, kMaxCell);
    const Vec2 size = hi - lo + Vec2{2 * kPad};
    while (std::ceil(size.x / cell_) * std::ceil(size.y / cell_) > float(kMaxCells)) cell_ *= 2;
    inverse_ = 1 / cell_;
    lo_ = lo - Vec2{kPad};
    hi_ = hi + Vec2{kPad};
    nx_ = std::max(1, static_cast<int>(std::ceil(size.x * inverse_)));
    nz_ = std::max(1, static_cast<int>(std::ceil(size.y * inverse_)));

    // Twice over the triangles: count each cell's entries, then fill them in.
    start_.assign(static_cast<std::size_t>(nx_) * nz_ + 1, 0);
    heights_.assign(static_cast<std::size_t>(nx_) * nz_, Vec2{1e30f, -1e30f});
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
            entries_.resize(start_.back());
        }
        for (const Source& s : source) {
            const Vec2 p[3] = {{s.a.x, s.a.z}, {s.b.x, s.b.z}, {s.c.x, s.c.z}};
            const Vec2 tlo = glm::min(p[0], glm::min(p[1], p[2])), thi = glm::max(p[0], glm::max(p[1], p[2]));
            const float ylo = std::min({s.a.y, s.b.y, s.c.y}), yhi = std::max({s.a.y, s.b.y, s.c.y});
            // The ray test lets a hit fall a little outside the triangle (its edge slack).
            const float margin = kPad + 2 * RayTriangle::kEdgeSlack * std::max({thi.x - tlo.x, thi.y - tlo.y, yhi - ylo});
            const int x0 = cellX(tlo.x - margin), x1 = cellX(thi.x + margin);
            const int z0 = cellZ(tlo.y - margin), z1 = cellZ(thi.y + margin);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    if (!overlaps(p, margin, x, z)) continue;
                    const std::size_t cell = static_cast<std::size_t>(z) * nx_ + x;
                    if (pass == 0) {
                        ++start_[cell + 1];
                        heights_[cell] = {std::min(heights_[cell].x, ylo - margin), std::max(heights_[cell].y, yhi + margin)};
                    } else {
                        entries_[start_[cell]++] = {RayTriangle::of(s.a, s.b, s.c), s.mesh, 1u << (layers[s.mesh] & 31)};
                    }
                }
        }
    }
    // The fill moved each start to its cell's end, which is the next cell's start.
    for (std::size_t k = start_.size() - 1; k > 0; --k) start_[k] = start_[k - 1];
    start_[0] = 0;
}

std::optional<TriangleGrid::Columns> TriangleGrid::columnsOf(const Vec3& origin, const Vec3& dir, float maxT) const {
    const Vec3 end = origin + dir * maxT;
    const float x0 = std::min(origin.x, end.x) - kPad, x1 = std::max(origin.x, end.x) + kPad;
    const float z0 = std::min(origin.z, end.z) - kPad, z1 = std::max(origin.z, end.z) + kPad;
    // Written to be false for NaN too: such a ray meets nothing.
    if (nx_ == 0 || !(x1 >= lo_.x && x0 <= hi_.x && z1 >= lo_.y && z0 <= hi_.y)) return Columns{1, 0, 1, 0};
    const Columns c{cellX(x0), cellX(x1), cellZ(z0), cellZ(z1)};
    if ((c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kMaxColumns) return std::nullopt;
    return c;
}

bool TriangleGrid::raycast(const Columns& c, const Vec3& origin, const Vec3& dir, float maxT, std::uint32_t layerMask,
                           float& t, Vec3& normal, std::uint32_t& mesh) const {
    const Entry* hit = nullptr;
    float best = maxT;
    auto testCell = [&](std::size_t cell) {
        for (std::uint32_t i = start_[cell]; i < start_[cell + 1]; ++i) {
            const Entry& e = entries_[i];
            if ((e.layerBit & layerMask) && RayTriangle::hit(e.triangle, origin, dir, best, best)) hit = &e;
        }
    };
    // A ray within one column (a wheel's, a probe's straight down) needs no finer look.
    const bool oneColumn = c.x0 == c.x1 && c.z0 == c.z1;
    if (oneColumn) testCell(static_cast<std::size_t>(c.z0) * nx_ + c.x0);
    const Vec2 inverse{dir.x != 0 ? 1 / dir.x : 1e30f, dir.z != 0 ? 1 / dir.z : 1e30f};
    for (int z = c.z0; z <= c.z1 && !oneColumn; ++z) {
        // The stretch of the ray over this row of cells, and the cells of the row it crosses.
        const float zlo = lo_.y + float(z) * cell_ - kPad, zhi = zlo + cell_ + 2 * kPad;
        const float az = (zlo - origin.z) * inverse.y, bz = (zhi - origin.z) * inverse.y;
        const float ta = std::max(0.0f, std::min(az, bz)), tb = std::min(best, std::max(az, bz));
        if (ta > tb) continue;
        const float xa = origin.x + dir.x * ta, xb = origin.x + dir.x * tb;
        const int first = std::max(c.x0, cellX(std::min(xa, xb) - kPad)), last = std::min(c.x1, cellX(std::max(xa, xb) + kPad));
        for (int x = first; x <= last; ++x) {
            const std::size_t cell = static_cast<std::size_t>(z) * nx_ + x;
            if (start_[cell] == start_[cell + 1]) continue;
            // Where the ray runs through the column, and how high it is there.
            const float xlo = lo_.x + float(x) * cell_ - kPad, xhi = xlo + cell_ + 2 * kPad;
            const float ax = (xlo - origin.x) * inverse.x, bx = (xhi - origin.x) * inverse.x;
            const float t0 = std::max(ta, std::min(ax, bx)), t1 = std::min({tb, best, std::max(ax, bx)});
            if (t0 > t1) continue;
            const float y0 = origin.y + dir.y * t0, y1 = origin.y + dir.y * t1;
            if (std::max(y0, y1) + kPad >= heights_[cell].x && std::min(y0, y1) - kPad <= heights_[cell].y) testCell(cell);
        }
    }
    if (!hit) return false;
    t = best;
    normal = RayTriangle::normalFacing(hit->triangle, dir);
    mesh = hit->mesh;
    return true;
}
