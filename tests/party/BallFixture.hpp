#pragma once
#include <cmath>
#include <string>
#include <vector>
#include "party/killball.hpp"
#include "party/topdestroy.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "support/EngineFixture.hpp"

/// Ball-level pieces on an engine whose frames are physics steps.
class BallFixture : public EngineFixture {
protected:
    BallFixture() { engine.setClock(std::make_unique<FixedClock>(Time::kStep)); }

    /// A ball as the levels use it: a body that bursts on cars and goes in respawn zones.
    static Template ballTemplate(const std::string& name = "Ball") {
        return {name, [name](Scene& s) -> GameObject& {
                    GameObject& g = s.create(name);
                    g.add<SphereCollider>()->radius = 0.1f;
                    g.add<Rigidbody>();
                    g.add<topdestroy>()->particlepos = effectTemplate();
                    g.add<killball>();
                    return g;
                }};
    }
    /// A burst effect; `made` (when given) counts the clones.
    static Template effectTemplate(int* made = nullptr) {
        return {"Burst", [made](Scene& s) -> GameObject& {
                    if (made) ++*made;
                    return s.create("Burst");
                }};
    }
    /// Seconds of simulated time (the fixture's own runSeconds counts 60 frames a second).
    void stepFor(double s) { frames(static_cast<int>(std::lround(s / Time::kStep))); }
    /// A spawn or launch animation long enough to be seen playing.
    static Animation& effectAnimation(GameObject& on) {
        auto* anim = on.add<Animation>();
        anim->clips.push_back(AnimationClip{});
        anim->clips.back().length = 10;
        return *anim;
    }
    /// Objects of that name still in the scene, oldest first.
    std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> out;
        for (auto& o : scene().objects())
            if (o && !o->isDestroyed() && o->name == name) out.push_back(o.get());
        return out;
    }
    int count(const std::string& name) { return static_cast<int>(named(name).size()); }
    GameObject& block(const std::string& tag, const Vec3& at, const Vec3& size, bool trigger = false) {
        GameObject& g = scene().create(tag);
        g.tag = tag;
        g.transform.localPosition = at;
        auto* box = g.add<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }
};
