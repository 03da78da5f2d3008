#include "party/katindiscript.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

void katindiscript::oynatfall() {
    if (fallsound) fallsound->play();
}

void katindiscript::onTriggerEnter(Collider& other) {
    GameObject& obj = other.gameObject();
    if (obj.tag != "Car") return;
    caraiscript = obj.getInParent<CarAI>();
    if (caraiscript && !caraiscript->enabled && floordus) floordus->setActive(false);
    // A car brings four colliders tagged "Car" (body, two capsules, its volume): counting
    // them would take the floor away from under the cars still on it after the third car.
    CarController* car = obj.getInParent<CarController>();
    if (!car || std::find(counted_.begin(), counted_.end(), car) != counted_.end()) return;
    counted_.emplace_back(car);
    setactiveint += 1;
    if (setactiveint == 10 && levelyoket) levelyoket->setActive(false);
}
