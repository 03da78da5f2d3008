/*
 * Gives each object a registry slot, reusing freed ones first, and raises the slot's generation on
 * destruction so that older handles stop resolving.
 */
#include "platform/core/Object.hpp"

Object::Object() {
    if (!freeSlots_.empty()) {
        slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot_].object = this;
    generation_ = slots_[slot_].generation;
}

Object::~Object() {
    Slot& s = slots_[slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1; // zero means "null handle"
    freeSlots_.push_back(slot_);
}
