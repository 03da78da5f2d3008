#pragma once
#include <string_view>
#include <vector>
#include "platform/core/Math.hpp"

class GameObject;

enum class Space { Self, World };

/// Position, rotation and scale of a game object, local to its parent.
/// Local values are plain fields; world values are computed through the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{0};
    Quat localRotation = Math::Identity;
    Vec3 localScale{1};

    GameObject& gameObject() const { return owner_; }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    void setPositionAndRotation(const Vec3& p, const Quat& r) { setPosition(p); setRotation(r); }
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return Math::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(Math::euler(degrees)); }
    Vec3 localEulerAngles() const { return Math::eulerAngles(localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { localRotation = Math::euler(degrees); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Math::Forward; }
    Vec3 right() const { return rotation() * Math::Right; }
    Vec3 up() const { return rotation() * Math::Up; }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    /// Local-to-world matrix including scale.
    Mat4 localToWorld() const;

    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = Math::Up);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void translate(const Vec3& delta, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    /// Re-parents; by default the world pose stays where it was.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_.at(i); }
    /// Descendant by path of names ("Body/Wheel_FL"), or nullptr.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
