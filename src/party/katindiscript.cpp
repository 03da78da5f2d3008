#include "party/katindiscript.hpp"
#include "ai/CarAI.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Collider.hpp"
#include "platform/GameObject.hpp"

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
