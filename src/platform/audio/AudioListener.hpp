#pragma once
#include "platform/scene/Component.hpp"

/// The ears of the scene, usually on the active camera. The mixer uses the first one
/// that is active and enabled to place positional sources.
class AudioListener : public Component {
public:
    ~AudioListener() override;
    void onCreate() override;
};
