#include "party/katindiscript.hpp"
#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"

void katindiscript::oynatfall() {
    if (fallsound) fallsound->play();
}

void katindiscript::onTriggerEnter(Collider& other) {
    GameObject& obj = other.gameObject();
    if (obj.tag != "Car") return;
    caraiscript = obj.getInParent<CarAI>();
    if (caraiscript && !caraiscript->enabled && floordus) floordus->setActive(false);
    setactiveint += 1;
    if (setactiveint == 10 && levelyoket) levelyoket->setActive(false);
}
