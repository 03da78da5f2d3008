#pragma once
// Platform-internal: the Bullet side of a Collider.
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/PhysicsProxy.hpp"
#include "platform/physics/query/TriangleRayTree.hpp"

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

/// World pose of an object, found in one walk up its parents.
struct ObjectPose {
    Vec3 position{0};
    Quat rotation = Math::Identity;
    Vec3 scale{1};
    static ObjectPose of(const Transform& t);
    /// The scale alone, with the very products `of` finds it with.
    static Vec3 scaleOf(const Transform& t);
};

/// Everything a placed collider depends on that game code may change between steps.
struct ColliderState {
    int type = -1;
    Vec3 center{0};
    Vec3 scale{1};
    Vec4 dims{0}; ///< box size / sphere radius / capsule radius, height, direction
    std::size_t vertexCount = 0, indexCount = 0;
    const void* vertexData = nullptr;
    bool trigger = false;
    int layer = 0;
    float friction = 0, bounciness = 0;

    bool sameShape(const ColliderState& o) const {
        return type == o.type && dims == o.dims && scale == o.scale && vertexCount == o.vertexCount &&
               indexCount == o.indexCount && vertexData == o.vertexData;
    }
    bool operator==(const ColliderState&) const = default;
};

struct ColliderImpl {
    enum class Type { Box, Sphere, Capsule, Mesh };
    enum class Placement { Out, Static, BodyTrigger, Child };

    explicit ColliderImpl(Collider& collider) : owner(collider) {}
    ~ColliderImpl();
    ColliderImpl(const ColliderImpl&) = delete;
    ColliderImpl& operator=(const ColliderImpl&) = delete;

    /// The collider's current parameters, read from its fields and its object's scale.
    ColliderState capture(const Vec3& scale) const;
    /// Builds the Bullet shape for a state; the shape stays empty when there is nothing to
    /// collide with (a mesh without triangles).
    void buildShape(const ColliderState& s);
    /// Pose of the shape in the body's unscaled frame with its origin at the body's object.
    btTransform relativeTo(const Rigidbody& body) const;
    /// World pose of the shape of a collider that stands on its own.
    btTransform worldPose(const ObjectPose& object) const;

    // What every step reads comes first, together.
    Collider& owner;
    Rigidbody* body = nullptr;
    Transform* parent = nullptr;    ///< parent when resolved; re-parenting resolves again
    bool resolved = false;          ///< `body` is known
    Placement placement = Placement::Out;
    int layer = 0;
    ColliderState state;            ///< what it was placed with
    Vec3 lastPosition{0};           ///< object pose a static collider was last placed at
    Quat lastRotation = Math::Identity;

    Type type = Type::Box;
    PhysicsWorld* world = nullptr;
    std::uint32_t id = 0;   ///< registration order: pair keys and event order stay reproducible
    std::size_t index = 0;  ///< position in the world's collider list
    ColliderState shapeState;       ///< what `shape` was built from
    bool shapeBuilt = false;

    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<TriangleRayTree> rayTree; ///< meshes answer rays from this
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; ///< own object (static or trigger)
    PhysicsProxy proxy;
    int child = -1;      ///< index in the body's compound
    btTransform rel = btTransform::getIdentity();
};

/// A box whose margin (inside the box in Bullet) never exceeds the box.
std::unique_ptr<btBoxShape> makeBoxShape(const Vec3& halfExtents);
/// The collider a Bullet object (and compound child index) stands for.
Collider* colliderOf(const btCollisionObject& o, int childIndex);
