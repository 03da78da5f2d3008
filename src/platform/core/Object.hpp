#pragma once
#include <cstdint>
#include <vector>


/// Base of everything a weak `Ref` can point at (game objects and components).
/// Each live object owns a slot in one registry; the slot's generation changes when the
/// object dies, so stale handles are detected instead of dereferenced.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

    /// The live object in a slot with the given generation, or nullptr. Inline: every weak
    /// reference read goes through here.
    static Object* resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
        return slots_[slot].object;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Constant-initialised, so usable by objects made during static initialisation and alive
    // until every other static has gone.
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> freeSlots_;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

/// Weak handle: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { set(target); }
    Ref(T& target) { set(&target); }
    template <class U>
    Ref(const Ref<U>& other) { set(other.get()); }

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::resolve(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = 0; generation_ = 0; }

private:
    void set(T* target) {
        if (!target) { reset(); return; }
        const Object* o = target;
        slot_ = o->handleSlot();
        generation_ = o->handleGeneration();
    }
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

