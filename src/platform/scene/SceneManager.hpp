#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;
class Scene;

/// Progress of a background scene load.
struct AsyncLoad {
    float progress = 0;             ///< 0…0.9 while loading, held at 0.9 until activation, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// The build list (index → name → recipe) and the loads requested this frame.
class SceneManager {
public:
    using Recipe = std::function<void(Scene&)>;
    explicit SceneManager(Engine& e) : engine_(e) {}

    void clearBuildList() { build_.clear(); }
    /// Adds a scene to the build list; returns its index.
    int add(std::string name, Recipe recipe);
    int count() const { return static_cast<int>(build_.size()); }
    int indexOf(const std::string& name) const;
    const std::string& nameAt(int index) const { return build_.at(index).name; }

    /// Loads at the end of the frame. Unknown scenes are logged and ignored.
    void load(int index);
    void load(const std::string& name);
    /// Background load: progress climbs over several frames.
    std::shared_ptr<AsyncLoad> loadAsync(int index);
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);

    /// Builds a scene of the list right now, replacing the active one (start-up, tests).
    void loadNow(int index);

    /// Called by the engine at the end of each frame.
    void endOfFrame();
    bool loadPending() const { return pending_ >= 0 || !async_.empty(); }
    /// The background load asked for last that has not replaced the scene yet, or null: a
    /// loading page shows its progress whoever started it.
    std::shared_ptr<const AsyncLoad> backgroundLoad() const { return async_.empty() ? nullptr : async_.back().op; }

private:
    struct Entry {
        std::string name;
        Recipe recipe;
    };
    struct AsyncEntry {
        int index;
        std::shared_ptr<AsyncLoad> op;
    };
    Engine& engine_;
    std::vector<Entry> build_;
    int pending_ = -1;
    std::vector<AsyncEntry> async_;
};
