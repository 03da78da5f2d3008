/*
 * Checks a party scene number against the name table, so 0 to 6 pass, and loads the scene by that
 * name.
 */
#include "party/flow/PartySceneList.hpp"
#include <string>
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"

void PartySceneList::load(int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Log::line("VKZ Creator : no party scene " + std::to_string(index));
        return;
    }
    Engine::current().scenes().load(names[static_cast<std::size_t>(index)]);
}
