#include "platform/physics/bullet/BodyImpl.hpp"

BodyImpl::BodyImpl() {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &empty, btVector3(0.1f, 0.1f, 0.1f));
    rb = std::make_unique<btRigidBody>(info);
    // Bodies never sleep: the game has few of them, and sleeping would hide teleports,
    // forces and trigger contacts behind wake-up rules.
    rb->forceActivationState(DISABLE_DEACTIVATION);
    // Gravity is set per body (useGravity), never overwritten by the world.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setUserPointer(&proxy);
    proxy.kind = PhysicsProxy::Kind::Body;
    triggerObject.setUserPointer(&triggerProxy);
    triggerProxy.kind = PhysicsProxy::Kind::Trigger;
}

BodyImpl::~BodyImpl() = default;

btVector3 BodyImpl::inertia(float mass) const {
    const int n = compound.getNumChildShapes();
    if (n == 0) return btVector3(1, 1, 1) * (0.1f * mass); // a solid ball of radius 0.5
    auto volume = [&](int i) {
        btVector3 lo, hi;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 d = hi - lo;
        return std::max(d.x() * d.y() * d.z(), btScalar(1e-9));
    };
    btScalar total = 0;
    for (int i = 0; i < n; ++i) total += volume(i);
    btVector3 sum(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        btScalar m = mass * volume(i) / total;
        btVector3 local;
        compound.getChildShape(i)->calculateLocalInertia(m, local);
        const btTransform& t = compound.getChildTransform(i);
        const btMatrix3x3& r = t.getBasis();
        const btVector3& d = t.getOrigin();
        for (int k = 0; k < 3; ++k) {
            btScalar rotated = r[k][0] * r[k][0] * local[0] + r[k][1] * r[k][1] * local[1] + r[k][2] * r[k][2] * local[2];
            sum[k] += rotated + m * (d.length2() - d[k] * d[k]);
        }
    }
    return sum;
}
