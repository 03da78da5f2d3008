#pragma once
#include <functional>
#include <utility>
#include <vector>

/// A notification of an ad, with listeners kept per listening object: adding again under
/// the same key replaces that listener, so a listener is attached at most once.
template <class... Args>
class AdsEvent {
public:
    using Listener = std::function<void(Args...)>;

    void add(const void* key, Listener fn) {
        remove(key);
        listeners_.emplace_back(key, std::move(fn));
    }
    void remove(const void* key) {
        std::erase_if(listeners_, [key](const auto& l) { return l.first == key; });
    }
    void clear() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }

    /// Calls every listener. Runs on a copy, so a listener may change the list or
    /// destroy the ad that owns the event; the caller must not touch the ad afterwards.
    void invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<const void*, Listener>> listeners_;
};
