/*
 * Works out where a blob shadow lies, how large it is and how dark, from a ray cast straight down.
 * Hits on the object itself are stepped over, and the resulting height drives both fade and
 * radius. The early returns hand back the default placement, which is invisible.
 */
#include "platform/render/BlobShadow.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Display.hpp"

namespace {
constexpr int kMaxSkippedHits = 4;
constexpr float kLift = 0.02f; // keeps the disc above the ground it lies on
} // namespace

bool BlobShadow::hasCaster() const {
    for (const MeshRenderer* r : gameObject().getAllInChildren<MeshRenderer>())
        if (r->enabled && r->castShadow && r->mesh) return true;
    return false;
}

BlobShadow::Placement BlobShadow::place() const {
    Placement out;
    if (!Display::blobShadows() || !isActiveAndEnabled() || !hasCaster() || maxDistance <= 0) return out;

    const Transform& self = transform();
    Vec3 origin = self.position() + self.rotation() * offset;
    const Rigidbody* ownBody = gameObject().getInParent<Rigidbody>();
    Vec3 ground{origin.x, groundHeight, origin.z};
    Vec3 normal = Math::Up;
    bool found = false;

    Vec3 from = origin;
    float left = maxDistance;
    for (int i = 0; i < kMaxSkippedHits && left > 0; ++i) {
        RaycastHit hit;
        if (!Physics::raycast(from, -Math::Up, left, layerMask, &hit)) break;
        bool own = (hit.gameObject && hit.gameObject->transform.isChildOf(self)) || (ownBody && hit.rigidbody == ownBody);
        if (!own) {
            ground = hit.point;
            normal = glm::length(hit.normal) > 0.5f ? glm::normalize(hit.normal) : Math::Up;
            found = true;
            break;
        }
        // Restarts 0.01 below the own hit so the same surface is not met again; the remaining
        // length shrinks equally, keeping the total reach at maxDistance.
        float step = hit.distance + 0.01f;
        from += -Math::Up * step;
        left -= step;
    }

    float height = found ? origin.y - ground.y : origin.y - groundHeight;
    if (height < -kLift || height > maxDistance) return out;
    // At height 2 with maxDistance 8 fade is 0.75, so the radius grows by an eighth and alpha is
    // three quarters of opacity.
    float fade = 1 - std::max(height, 0.0f) / maxDistance;
    out.visible = fade > 0;
    out.point = ground + normal * kLift;
    out.normal = normal;
    out.radius = radius * (1 + 0.5f * (1 - fade));
    out.alpha = opacity * fade;
    return out;
}
