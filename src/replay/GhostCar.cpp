#include "replay/GhostCar.hpp"
#include <optional>
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/PauseManager.hpp"

namespace {
/// Copies every drawn piece under `from` as a child of `to`, placed as it sits on `root`.
void copyBody(const Transform& root, const Transform& from, GameObject& to) {
    for (Transform* child : from.children()) {
        GameObject& source = child->gameObject();
        if (!source.activeSelf()) continue;
        if (const MeshRenderer* r = source.get<MeshRenderer>(); r && r->mesh) {
            GameObject& piece = to.scene().create(source.name, &to.transform);
            piece.transform.localPosition = root.inverseTransformPoint(child->position());
            piece.transform.localRotation = glm::inverse(root.rotation()) * child->rotation();
            piece.transform.localScale = child->lossyScale() / root.lossyScale();
            MeshRenderer* copy = piece.add<MeshRenderer>(r->mesh, GhostCar::kTint);
            // Mostly the pale tint, a little of the car's colour: it reads on asphalt, grass
            // and kerbs alike and keeps the car's light and dark parts.
            copy->material.color = Vec4(Vec3(r->material.color) * 0.3f + Vec3(GhostCar::kTint) * 0.7f, GhostCar::kAlpha);
            copy->castShadow = false;
        }
        copyBody(root, *child, to);
    }
}
} // namespace

GhostCar& GhostCar::spawn(Scene& scene, std::vector<ReplayFile::Pose> poses, std::uint64_t firstTick,
                          const GameObject& model) {
    GameObject& root = scene.create("Ghost");
    root.tag = "Ghost";
    // Until its first tick it stands where the recorded car stood at this one.
    if (std::optional<ReplayFile::Pose> p = poseAt(poses, firstTick > 0 ? firstTick - 1 : 0))
        root.transform.setPositionAndRotation(p->position, p->rotation);
    copyBody(model.transform, model.transform, root);
    GhostCar* ghost = root.add<GhostCar>();
    ghost->poses = std::move(poses);
    ghost->tick = firstTick;
    return *ghost;
}

std::optional<ReplayFile::Pose> GhostCar::poseAt(const std::vector<ReplayFile::Pose>& poses, std::uint64_t k) {
    const std::uint64_t i = k / ReplayFile::kPoseStride, within = k % ReplayFile::kPoseStride;
    if (i >= poses.size() || (within != 0 && i + 1 >= poses.size())) return std::nullopt;
    if (within == 0) return poses[i];
    const float s = static_cast<float>(within) / ReplayFile::kPoseStride;
    const ReplayFile::Pose &a = poses[i], &b = poses[i + 1];
    return ReplayFile::Pose{a.position + (b.position - a.position) * s, glm::slerp(a.rotation, b.rotation, s)};
}

void GhostCar::onLateFrame() {
    if (!pauseLooked_) {
        pauseLooked_ = true;
        if (GameObject* pm = gameObject().scene().find("PauseManager")) pause_ = pm->get<PauseManager>();
    }
    if (pause_ && pause_->paused()) return;
    const std::optional<ReplayFile::Pose> p = poseAt(poses, tick++);
    // Past the recorded finish the run is over: the ghost goes.
    if (!p) {
        gameObject().setActive(false);
        return;
    }
    transform().setPositionAndRotation(p->position, p->rotation);
}
