#pragma once
#include "platform/scene/Component.hpp"

/// Brings the menu's music in softly: on the first frame of the scene, its ManageAudio
/// (added before this) fades the source up from silence to the volume it was given.
class MenuMusic : public Component {
public:
    void onStart() override;
};
