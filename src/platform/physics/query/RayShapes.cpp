#include "platform/physics/query/RayShapes.hpp"
#include <cmath>

namespace {
/// Smallest t >= 0 where |o + t d - c| = r, if below `best`.
bool hitSphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& best) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc <= 0 || b > 0) return false; // inside, or outside and moving away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t >= best) return false;
    best = t;
    return true;
}
} // namespace

namespace RayShapes {

bool box(const Vec3& o, const Vec3& d, const Vec3& h, float maxT, float& t, Vec3& normal) {
    float t0 = 0, t1 = maxT;
    int enterAxis = -1;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0) {
            if (o[k] < -h[k] || o[k] > h[k]) return false;
            continue;
        }
        float a = (-h[k] - o[k]) / d[k], b = (h[k] - o[k]) / d[k];
        if (a > b) std::swap(a, b);
        if (a > t0) {
            t0 = a;
            enterAxis = k;
        }
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    if (enterAxis < 0 || t0 >= maxT) return false; // starts inside, or beyond reach
    t = t0;
    normal = Vec3{0};
    normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    return true;
}

bool sphere(const Vec3& o, const Vec3& d, float radius, float maxT, float& t, Vec3& normal) {
    float best = maxT;
    if (!hitSphere(o, d, Vec3{0}, radius, best)) return false;
    t = best;
    normal = Math::normalized(o + d * t);
    return true;
}

bool capsule(const Vec3& o, const Vec3& d, int axis, float radius, float halfHeight, float maxT, float& t,
             Vec3& normal) {
    Vec3 a{0};
    a[axis] = 1;
    float best = maxT;
    bool found = false;
    // The side: the cylinder around the straight part, seen across the axis.
    const Vec3 op = o - a * glm::dot(o, a), dp = d - a * glm::dot(d, a);
    const float A = glm::dot(dp, dp), B = glm::dot(op, dp), C = glm::dot(op, op) - radius * radius;
    if (A > 1e-12f) {
        const float disc = B * B - A * C;
        if (disc >= 0) {
            const float tc = (-B - std::sqrt(disc)) / A;
            if (tc >= 0 && tc < best && std::fabs(glm::dot(o + d * tc, a)) <= halfHeight) {
                best = tc;
                normal = Math::normalized(op + dp * tc);
                found = true;
            }
        }
    }
    // The caps: a point of a cap sphere inside the straight part lies behind the side's hit.
    for (float end : {-halfHeight, halfHeight}) {
        const Vec3 c = a * end;
        if (hitSphere(o, d, c, radius, best)) {
            normal = Math::normalized(o + d * best - c);
            found = true;
        }
    }
    if (!found) return false;
    t = best;
    return true;
}

} // namespace RayShapes
