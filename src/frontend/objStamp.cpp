/*
 * Plays the stamp's landing as a routine spread over frames: enlarge, show, thud, shrink, then
 * raise the flag that other screens poll.
 */
#include "frontend/objStamp.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Image.hpp"

void objStamp::AP_LogoAnimation() {
    // Read before the routine enlarges the widget, since the shrinking ends at this value.
    startScale = transform().localScale;
    startRoutine("AP_I_LogoAnimation", AP_I_LogoAnimation());
}

Routine objStamp::AP_I_LogoAnimation() {
    if (b_WaitBeforMoving) co_await seconds(0.25);
    Vec3& scale = transform().localScale;
    scale = {startScaleMovement.x, startScaleMovement.y, 1};
    // A stamp hidden in the scene shows from the moment it lands.
    if (Image* image = gameObject().get<Image>()) image->enabled = true;
    if (a_Boom && _Source) {
        _Source->clip = a_Boom;
        _Source->play();
    }
    // Only exact equality ends the loop, so it relies on moveTowards reaching startScale itself.
    while (scale != startScale) {
        scale = Math::moveTowards(scale, startScale, Time::frame() * speed);
        co_await nextFrame();
    }
    if (b_WaitBeforMoving) co_await seconds(1.0);
    b_AnimationEnded = true;
}
