#pragma once
#include <memory>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Image;
class Texture;

/// A two-state picture switch for the image on its object: the off picture (by default
/// the one the image had at start) and an optional on picture.
class SelectASprite : public Component {
public:
    std::shared_ptr<Texture> SpriteOFF;
    std::shared_ptr<Texture> SpriteON; ///< optional
    Ref<Image> sr;                     ///< the image on this object, found at start

    void onStart() override;
    void F_Sprite_OFF();
    /// Without an on picture the image keeps what it shows.
    void F_Sprite_ON();
};
