#include "platform/core/Object.hpp"

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
std::vector<Slot>& slots() {
    static std::vector<Slot> s;
    return s;
}
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}
} // namespace

Object::Object() {
    auto& s = slots();
    if (!freeSlots().empty()) {
        slot_ = freeSlots().back();
        freeSlots().pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(s.size());
        s.push_back({});
    }
    s[slot_].object = this;
    generation_ = s[slot_].generation;
}

Object::~Object() {
    auto& s = slots()[slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1; // zero means "null handle"
    freeSlots().push_back(slot_);
}

Object* Object::resolve(std::uint32_t slot, std::uint32_t generation) {
    auto& s = slots();
    if (slot >= s.size() || s[slot].generation != generation) return nullptr;
    return s[slot].object;
}

