#pragma once
#include <memory>

class Texture;

/// Icons of the party screens, drawn white on clear for images to tint.
namespace PartyPictures {
/// A loudspeaker with sound waves (on) or with a cross (off).
std::shared_ptr<Texture> speaker(bool on);
/// A chequered flag strip, `columns` × `rows` squares of 8 pixels, white and near black.
std::shared_ptr<Texture> chequered(int columns, int rows);
/// A player: a head over shoulders.
std::shared_ptr<Texture> player();
/// A coin with a rim.
std::shared_ptr<Texture> coin();
} // namespace PartyPictures
