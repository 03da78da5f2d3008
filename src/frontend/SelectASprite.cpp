/*
 * Both switches write to the image held in `sr`, which onStart looks up; without one they do
 * nothing.
 */
#include "frontend/SelectASprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Image.hpp"

void SelectASprite::onStart() {
    sr = gameObject().get<Image>();
    // An off picture set beforehand is kept.
    if (!SpriteOFF && sr) SpriteOFF = sr->sprite;
}

void SelectASprite::F_Sprite_OFF() {
    if (Image* image = sr.get()) image->sprite = SpriteOFF;
}

void SelectASprite::F_Sprite_ON() {
    if (Image* image = sr.get(); image && SpriteON) image->sprite = SpriteON;
}
