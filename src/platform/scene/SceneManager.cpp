/*
 * Turns load requests into scene swaps that happen when the frame ends. Requests only record an
 * index or a handle; endOfFrame picks at most one target, and loadNow swaps the scene and runs its
 * recipe. The handle given out by loadAsync is shared with the list entry, so the caller sees its
 * progress change.
 */
#include "platform/scene/SceneManager.hpp"
#include <algorithm>
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"

namespace {
// A background load climbs this much per frame, so it takes several frames to reach 0.9.
constexpr float kProgressPerFrame = 0.15f;
}

int SceneManager::add(std::string name, Recipe recipe) {
    build_.push_back({std::move(name), std::move(recipe)});
    return count() - 1;
}

// Names are not checked for duplicates when added; the lowest index wins here.
int SceneManager::indexOf(const std::string& name) const {
    for (int i = 0; i < count(); ++i)
        if (build_[i].name == name) return i;
    return -1;
}

void SceneManager::load(int index) {
    if (index < 0 || index >= count()) {
        Log::line("Scene " + std::to_string(index) + " is not in the build list");
        return;
    }
    // A later request in the same frame replaces this one, while a rejected index leaves an
    // earlier request standing.
    pending_ = index;
}

void SceneManager::load(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        Log::line("Scene '" + name + "' is not in the build list");
        return;
    }
    load(i);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
    auto op = std::make_shared<AsyncLoad>();
    if (index < 0 || index >= count()) {
        Log::line("Scene " + std::to_string(index) + " is not in the build list");
        return op; // never completes: nothing to load
    }
    async_.push_back({index, op});
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) Log::line("Scene '" + name + "' is not in the build list");
    // An unknown name goes on as -1, so the caller gets a handle that stays at progress 0 instead
    // of null.
    return loadAsync(i < 0 ? -1 : i);
}

void SceneManager::loadNow(int index) {
    // at() throws on a bad index before the running scene is touched.
    auto next = std::make_unique<Scene>(build_.at(index).name);
    engine_.replaceScene(std::move(next));
    Scene& s = engine_.scene();
    // Closes after the recipe returns, and only then do the onCreate hooks run.
    Scene::Batch batch(s);
    build_.at(index).recipe(s);
}

void SceneManager::endOfFrame() {
    int target = pending_;
    // Cleared before the load, so a request made while the new scene is built waits for the next
    // call.
    pending_ = -1;
    std::shared_ptr<AsyncLoad> activated;
    for (auto& a : async_) {
        if (a.op->progress < 0.9f) {
            // The entry that reaches 0.9 here can activate on a later call at the earliest, and a
            // direct load makes it wait longer.
            a.op->progress = std::min(0.9f, a.op->progress + kProgressPerFrame);
        } else if (a.op->allowSceneActivation && target < 0 && !activated) {
            target = a.index;
            activated = a.op;
        }
    }
    if (activated) std::erase_if(async_, [&](const AsyncEntry& a) { return a.op == activated; });
    if (target < 0) return;
    // A background load that is still running survives the switch of scenes.
    loadNow(target);
    if (activated) {
        activated->progress = 1.0f;
        activated->isDone = true;
    }
}
