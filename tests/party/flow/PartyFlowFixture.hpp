#pragma once
#include <string>
#include "party/flow/PartySceneList.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"

/// An engine whose build list holds every party scene by name, empty but for what a test
/// puts into `Start`, the scene it begins in.
class PartyFlowFixture : public EngineFixture {
protected:
    PartyFlowFixture() {
        Prefs::openInMemory();
        engine.scenes().add("Start", [](Scene&) {});
        for (const char* name : PartySceneList::names) engine.scenes().add(name, [](Scene&) {});
        engine.scenes().loadNow(0);
    }
    // The audio pause is the process's: the next test starts with sound.
    ~PartyFlowFixture() override { Audio::setPaused(false); }
    GameObject& object(const std::string& name) { return scene().create(name); }
};
