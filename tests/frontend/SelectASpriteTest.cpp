/*
 * Checks the switch that swaps an image between an ON and an OFF picture. The helper onImage sets
 * the starting picture and both choices before it runs a frame, because the switch takes the
 * picture shown at its start as the OFF picture when none is given.
 */
#include "frontend/SelectASprite.hpp"
#include "platform/core/Texture.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "support/EngineFixture.hpp"

namespace {
class SelectASpriteTest : public EngineFixture {
protected:
    std::shared_ptr<Texture> picture(Vec4 colour) { return Texture::checker(4, 2, colour, colour); }
    /// An image showing `start`, with the switch started.
    SelectASprite& onImage(std::shared_ptr<Texture> start, std::shared_ptr<Texture> off, std::shared_ptr<Texture> on) {
        image = &UiBuilder::image(UiBuilder::canvas(scene(), "Canvas").transform, "Icon");
        image->sprite = std::move(start);
        SelectASprite* s = image->gameObject().add<SelectASprite>();
        s->SpriteOFF = std::move(off);
        s->SpriteON = std::move(on);
        frames(1);
        return *s;
    }
    Image* image = nullptr;
    // The pictures are compared by pointer, so each is a texture of its own; the colours play no
    // part.
    const std::shared_ptr<Texture> first = picture({1, 0, 0, 1}), lit = picture({0, 1, 0, 1}), dim = picture({0, 0, 1, 1});
};
} // namespace

TEST_F(SelectASpriteTest, OffRestoresThePictureOfTheStartUnlessTheSceneGaveOne) {
    SelectASprite& s = onImage(first, nullptr, lit);
    s.F_Sprite_ON();
    EXPECT_EQ(image->sprite, lit);
    s.F_Sprite_OFF();
    EXPECT_EQ(image->sprite, first);

    // This builds a second canvas and points image at the new icon, so the check below reads the
    // new one.
    SelectASprite& given = onImage(first, dim, lit);
    given.F_Sprite_OFF();
    EXPECT_EQ(image->sprite, dim);
}

TEST_F(SelectASpriteTest, OnWithoutAnOnPictureKeepsWhatIsShown) {
    SelectASprite& s = onImage(first, dim, nullptr);
    s.F_Sprite_OFF();
    s.F_Sprite_ON();
    EXPECT_EQ(image->sprite, dim);
}
