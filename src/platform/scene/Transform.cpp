/*
 * Keeps a tree of poses in which only local values are stored. World values are worked out afresh
 * on each call by recursing through the parents, so a change to an ancestor shows at once and the
 * cost grows with depth. World setters go the other way and convert into the parent's space before
 * storing.
 */
#include "platform/scene/Transform.hpp"
#include "platform/scene/Scene.hpp"
#include <algorithm>
#include "platform/scene/GameObject.hpp"

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& world) {
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up
    // in the stored rotation.
    localRotation = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// A per-axis product that leaves rotation out, so under a rotated parent with uneven scale it can
// differ from what localToWorld does.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    // Scale, then rotation, then offset: unrotated, with x offset 1 and x scale 2, point x = 3
    // becomes 7.
    Vec3 inParent = localPosition + localRotation * (localScale * p);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Undoes the outermost ancestor first, then this transform's steps in reverse. An axis scaled
    // to 0 cannot be undone and yields 0.
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 s = localScale;
    Vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0, s.z != 0 ? unrotated.z / s.z : 0};
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
    return parent_ ? parent_->localToWorld() * local : local;
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(Math::lookRotation(dir, up));
}

void Transform::rotate(const Vec3& e, Space space) {
    Quat q = Math::euler(e);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self) localRotation = glm::normalize(localRotation * q);
    else setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = Math::angleAxis(degrees, axis);
    if (space == Space::Self) localRotation = glm::normalize(localRotation * q);
    else setRotation(q * rotation());
}

void Transform::translate(const Vec3& d, Space space) {
    // Self follows the object's rotation but not its scale, so the distance is in world units.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::setParent(Transform* p, bool stays) {
    // Refusing a descendant as parent prevents a cycle, which would leave the walks up the tree
    // without an end.
    if (p == parent_ || p == this || (p && p->isChildOf(*this))) return;
    // The world pose must be read while the old parent is still linked.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    owner_.scene().structureChanged();
    owner_.refreshActivity();
    if (stays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = p ? p->lossyScale() : Vec3{1};
        // World scale 2 under a parent of scale 4 gives local 0.5; where the parent's scale is 0,
        // the world value is kept as local.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
}

Transform* Transform::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed branch does not end the search, so a later sibling of the same name is tried
        // too.
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}
