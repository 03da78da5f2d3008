#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Image;
class Text;

/// The preview of a championship track on the standings page: its picture, its name and
/// "Track t/n". Reads the single championship manager; its object is shown once it has a
/// track to show.
class UpdateSpriteScale : public Component {
public:
    Ref<Image> trackSprite;
    Ref<Text> trackName;
    Ref<Text> trackPositionInList;

    /// The first track of the current championship (what a restart would load).
    void VKZ_UpdateTrackSprite();
    /// Track currentTrackInTheList of the current championship (the next one to drive).
    void VKZ_UpdateNextTrackSprite();

private:
    /// Nothing changes when the championship has no picture for track `t`.
    void show(int t);
};
