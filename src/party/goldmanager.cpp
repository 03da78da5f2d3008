/*
 * Fires the "goldplay" trigger on the coin's animator, if one is set.
 */
#include "party/goldmanager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

void goldmanager::goldanim() {
    if (goldanimator) goldanimator->setTrigger("goldplay");
}
