#include "party/goldmanager.hpp"
#include "platform/Animator.hpp"
#include "platform/Image.hpp"
#include "platform/Text.hpp"

void goldmanager::goldanim() {
    if (goldanimator) goldanimator->setTrigger("goldplay");
}
