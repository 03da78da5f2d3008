// The car table: refused naming the field, or every car built and dropped onto a floor.
#include <string>
#include "FuzzTarget.hpp"
#include "content/CarTableFile.hpp"
#include "content/CarTemplates.hpp"
#include "data/InventoryCar.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::setEcho(false);
    CarTable table;
    try {
        table = CarTableFile::parse(fuzzText(data, size), "fuzz.json");
    } catch (const AssetError&) {
        // A refusal is a valid outcome. Any other exception leaves the function and fails the run.
        return 0;
    }
    const auto inventory = CarTemplates::inventory(table);
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    Scene& scene = engine.scene();
    GameObject& floor = scene.create("Floor");
    floor.add<BoxCollider>()->size = {200, 1, 200};
    // The floor is 1 thick, so its centre at -0.5 puts the top at height 0.
    floor.transform.setPosition({0, -0.5f, 0});
    float x = 0;
    // Cars stand 3 apart from x = 3 on, half a unit above the floor. An empty template is skipped
    // and uses up no place in the row.
    for (const auto& slot : inventory->inventoryItem)
        for (const Template& car : slot.Cars)
            if (car) scene.instantiate(car, {x += 3, 0.5f, 0}, Quat{1, 0, 0, 0});
    // At 1/60 s per frame this is one second of simulated time.
    engine.runFrames(60);
    return 0;
}
