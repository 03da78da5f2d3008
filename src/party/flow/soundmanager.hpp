#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Animator;
class AudioSource;

/// The party menu's greeting (the character raises its hand, then says hello) and its
/// one-shot sound effects.
class soundmanager : public Component {
public:
    /// Seconds from the menu's start to the raised hand, and from there to the hello.
    static constexpr double kGreetingDelay = 1, kHelloDelay = 0.5;

    Ref<Animator> playeranimator; ///< the menu character
    Ref<AudioSource> hellosound, surprise, menu, loading, skinchange, goldminus;

    void onStart() override;
    void surpriseplay();
    void skinchangeplay();
    void goldminusplay();

    Routine I_Greeting();
};
