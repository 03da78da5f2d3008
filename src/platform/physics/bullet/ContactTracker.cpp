/*
 * Compares the collider pairs touching in this step with those of the step before and tells
 * components what began or ended. collect gathers touches sorted by pair key, compare walks them
 * against previous_ and queues events, and deliver calls the listeners. Trigger pairs report enter
 * and exit, solid pairs just their beginning. previous_ carries the pairs from one update to the
 * next, and forget strikes a leaving collider from it.
 */
#include "platform/physics/bullet/ContactTracker.hpp"
#include <algorithm>
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/BulletMath.hpp"
#include "platform/physics/bullet/ColliderImpl.hpp"
#include "platform/physics/bullet/WorldStep.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
std::uint32_t idOf(const Collider& c) { return c.impl()->id; }

/// Calls `fn` on every enabled component of the collider's object and, when the collider
/// belongs to a body on another object, on those of the body's object.
template <class F>
void forEachListener(Collider& c, F&& fn) {
    auto each = [&](GameObject& g) {
        // Handlers may add components: index afresh each time.
        for (std::size_t i = 0; i < g.components().size(); ++i) {
            Component* comp = g.components()[i].get();
            if (comp->isActiveAndEnabled()) fn(*comp);
        }
    };
    GameObject& own = c.gameObject();
    each(own);
    Rigidbody* body = c.impl()->body;
    if (body && &body->gameObject() != &own) each(body->gameObject());
}
} // namespace

void ContactTracker::update(btDispatcher& dispatcher, const std::vector<TriggerDispatcher::Touching>& triggers,
                            const WorldStep& step) {
    collect(dispatcher, triggers);
    compare(step);
    // Everything is copied out of Bullet before the first handler runs: handlers may change
    // the world.
    for (std::size_t i = 0; i < events_.size(); ++i) deliver(events_[i]);
}

void ContactTracker::collect(btDispatcher& dispatcher, const std::vector<TriggerDispatcher::Touching>& triggers) {
    touches_.clear();
    for (const TriggerDispatcher::Touching& t : triggers) addTouch(t.a, t.b, true, nullptr);
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& o0 = *m->getBody0();
        const btCollisionObject& o1 = *m->getBody1();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The distance is negative when the shapes overlap, so penetration counts, as does a
            // gap of 0.005, while 0.02 does not. One touch is added per point, so a pair may have
            // several.
            if (pt.getDistance() <= kTouchDistance) addTouch(colliderOf(o0, pt.m_index0), colliderOf(o1, pt.m_index1), false, &pt);
        }
    }
    // compare needs equal keys side by side and in rising order. The order field settles ties,
    // since std::sort may reorder equal elements.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
}

void ContactTracker::addTouch(Collider* c0, Collider* c1, bool trigger, const btManifoldPoint* point) {
    if (!c0 || !c1 || c0 == c1) return;
    const bool aIs0 = idOf(*c0) < idOf(*c1);
    Collider* a = aIs0 ? c0 : c1;
    Collider* b = aIs0 ? c1 : c0;
    // The smaller id goes in the high half, so ids 7 and 3 give (3 << 32) | 7 whichever way round
    // Bullet reports them.
    const std::uint64_t key = (std::uint64_t(idOf(*a)) << 32) | idOf(*b);
    touches_.push_back({key, static_cast<std::uint32_t>(touches_.size()), a, b, trigger, aIs0, point});
}

// A merge of two lists sorted by key. With previous keys 2, 5, 9 and touches 5, 7, pair 2 ends, 5
// persists, 7 begins and 9 ends in the closing loop.
void ContactTracker::compare(const WorldStep& step) {
    current_.clear();
    events_.clear();
    contacts_.clear();
    auto ended = [&](const Pair& p) {
        if (p.trigger) events_.push_back({Kind::Exit, p.a, p.b});
    };
    std::size_t before = 0;
    for (std::size_t i = 0; i < touches_.size();) {
        // The first touch decides the pair's kind. Trigger touches are collected first, so a pair
        // seen both ways counts as a trigger.
        const Touch& t = touches_[i];
        std::size_t next = i;
        while (next < touches_.size() && touches_[next].key == t.key) ++next;
        while (before < previous_.size() && previous_[before].key < t.key) ended(previous_[before++]);
        const bool persists = before < previous_.size() && previous_[before].key == t.key;
        if (persists) ++before;
        Pair p{t.key, t.a, t.b, t.trigger};
        current_.push_back(p);
        if (!persists) {
            if (p.trigger) events_.push_back({Kind::Enter, p.a, p.b});
            else addBegin(p, i, step);
        }
        i = next;
    }
    while (before < previous_.size()) ended(previous_[before++]);
    // The new list is already sorted, being built in touch order, and the next step relies on
    // that.
    std::swap(previous_, current_);
}

void ContactTracker::addBegin(const Pair& p, std::size_t firstTouch, const WorldStep& step) {
    Event e{Kind::Begin, p.a, p.b};
    e.relativeVelocity = step.contactVelocity(*p.b) - step.contactVelocity(*p.a);
    // An index rather than a pointer, because contacts_ may reallocate as later pairs add points.
    e.firstContact = contacts_.size();
    for (std::size_t k = firstTouch; k < touches_.size() && touches_[k].key == p.key; ++k) {
        // point is set here: trigger touches sort first within a key, so a pair whose first touch
        // is solid has no trigger touches.
        const btManifoldPoint& pt = *touches_[k].point;
        // Bullet's normal points from body 1 toward body 0; `a` wants it from b toward a.
        btVector3 n = touches_[k].aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
        Vec3 mid = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        contacts_.push_back({mid, toVec(n), pt.getDistance()});
    }
    e.contactCount = contacts_.size() - e.firstContact;
    events_.push_back(e);
}

void ContactTracker::deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // An earlier handler may have destroyed a collider; its event is then dropped.
    if (!a || !b) return;
    switch (e.kind) {
    case Kind::Enter:
        forEachListener(*a, [&](Component& c) { c.onTriggerEnter(*b); });
        forEachListener(*b, [&](Component& c) { c.onTriggerEnter(*a); });
        break;
    case Kind::Exit:
        forEachListener(*a, [&](Component& c) { c.onTriggerExit(*b); });
        forEachListener(*b, [&](Component& c) { c.onTriggerExit(*a); });
        break;
    case Kind::Begin:
        deliverBegin(*a, *b, e, 1);
        deliverBegin(*b, *a, e, -1);
        break;
    }
}

// Velocity and normals are stored as `a` sees them, and a sign of -1 turns them for `b`: (0, -3,
// 0) becomes (0, 3, 0). scratch_ is refilled for each side, so its contents last until the next
// call.
void ContactTracker::deliverBegin(Collider& self, Collider& other, const Event& e, float sign) {
    scratch_.collider = &other;
    scratch_.gameObject = &other.gameObject();
    scratch_.rigidbody = other.impl()->body;
    scratch_.relativeVelocity = e.relativeVelocity * sign;
    scratch_.contacts.clear();
    for (std::size_t k = 0; k < e.contactCount; ++k) {
        // Flipping a copy keeps the stored contact intact for the other side's call.
        ContactPoint cp = contacts_[e.firstContact + k];
        cp.normal *= sign;
        scratch_.contacts.push_back(cp);
    }
    forEachListener(self, [&](Component& c) { c.onCollisionBegin(scratch_); });
}

void ContactTracker::forget(Collider& c, bool notify) {
    std::vector<Pair> ended;
    // The pairs leave previous_ before any handler runs, so the next compare cannot report the
    // same exit again. Erasing keeps the remaining pairs in sorted order.
    std::erase_if(previous_, [&](const Pair& p) {
        bool involved = p.a == &c || p.b == &c;
        if (involved && p.trigger) ended.push_back(p);
        return involved;
    });
    if (!notify) return;
    for (const Pair& p : ended) {
        // Held as a Ref and asked again before the second round, since the first handlers may
        // destroy the other collider.
        Ref<Collider> other(p.a == &c ? p.b : p.a);
        if (Collider* o = other.get()) forEachListener(*o, [&](Component& comp) { comp.onTriggerExit(c); });
        // A collider whose whole object is going away tells only the other side.
        if (Collider* o = other.get(); o && !c.gameObject().isDestroyed())
            forEachListener(c, [&](Component& comp) { comp.onTriggerExit(*o); });
    }
}
