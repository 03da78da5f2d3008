#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioSource;
class GameObject;

/// The party game's intro screen: a start button, then the maker's logo for a moment,
/// then the party menu.
class introscript : public Component {
public:
    /// Seconds the logo panel stays before the party menu loads.
    static constexpr double kLogoSeconds = 2;

    Ref<GameObject> startpan; ///< the start panel
    Ref<GameObject> zeltopan; ///< the maker's logo panel
    Ref<AudioSource> playsound;

    /// The start button: the logo panel replaces the start panel; the menu follows.
    void startbutton();
    /// Loads the party menu.
    void Bekle();
};
