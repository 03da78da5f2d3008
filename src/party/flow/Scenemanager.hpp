#pragma once
#include <memory>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Image;
class Texture;

/// The party menu's sound switch and play button. The switch pauses all audio rather than
/// changing the volume, and keeps its state under "sound" (1 on, 0 off).
class Scenemanager : public Component {
public:
    /// Seconds before the button's picture follows a press.
    static constexpr double kSpriteDelay = 0.1;

    Ref<Image> soundimage; ///< the sound button's picture
    std::shared_ptr<Texture> soundoff, soundon;

    /// Puts the stored state in force: audio paused or not, and the matching picture.
    void onStart() override;
    /// The sound button: flips audio, the stored state and, a moment later, the picture.
    void sound();
    /// Opens the lobby.
    void PlayButton();

private:
    void showSprite(const std::shared_ptr<Texture>& sprite);
};
