#pragma once
// Platform-internal: turns the touching pairs of a step (solid pairs from Bullet's manifolds,
// trigger pairs from the trigger dispatcher) into trigger and collision events, delivered
// after the step (never inside Bullet's callbacks).
#include <cstdint>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/bullet/TriggerDispatcher.hpp"

class btDispatcher;
class btManifoldPoint;
class WorldStep;

class ContactTracker {
public:
    /// Bullet keeps points that are slightly apart; closer than this counts as touching.
    static constexpr float kTouchDistance = 0.01f;

    /// Reads this step's touching collider pairs and delivers what started and ended.
    void update(btDispatcher& dispatcher, const std::vector<TriggerDispatcher::Touching>& triggers, const WorldStep& step);
    /// A collider leaves for good (its memory goes soon): its pairs end now. With `notify`,
    /// trigger pairs hear their leave at once.
    void forget(Collider& c, bool notify);

private:
    struct Touch {
        std::uint64_t key;
        std::uint32_t order;
        Collider* a; ///< the collider with the smaller id
        Collider* b;
        bool trigger;
        bool aIsBody0;
        const btManifoldPoint* point; ///< none for a trigger pair
    };
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
    };
    enum class Kind { Enter, Exit, Begin };
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
        Vec3 relativeVelocity{0}; ///< b's velocity minus a's
        std::size_t firstContact = 0, contactCount = 0;
    };

    void collect(btDispatcher& dispatcher, const std::vector<TriggerDispatcher::Touching>& triggers);
    void addTouch(Collider* c0, Collider* c1, bool trigger, const btManifoldPoint* point);
    void compare(const WorldStep& step);
    void addBegin(const Pair& p, std::size_t firstTouch, const WorldStep& step);
    void deliver(const Event& e);
    void deliverBegin(Collider& self, Collider& other, const Event& e, float sign);

    std::vector<Touch> touches_;
    std::vector<Pair> current_, previous_;
    std::vector<Event> events_;
    std::vector<ContactPoint> contacts_; ///< seen from each event's `a`
    Collision scratch_;
};
