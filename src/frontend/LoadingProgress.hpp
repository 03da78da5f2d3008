#pragma once
#include <memory>
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Image;
class Text;
class Texture;

/// The read-out of a loading page: "Loading N%" and a bar filled to the same share of the
/// background load under way, whoever started it (the track page, the championship
/// manager), and the name and picture of the track that loads.
class LoadingProgress : public Component {
public:
    /// The scene manager holds a background load at this progress until it may replace
    /// the scene: shown as 100 %.
    static constexpr float kLoadedAndWaiting = 0.9f;

    Ref<Text> LoadingText;
    Ref<Image> LoadingBar;
    Ref<Text> trackName;
    Ref<Image> trackPicture;

    void onFrame() override;
    /// Names the track that loads; a missing picture keeps the one shown.
    void showTrack(const std::string& name, std::shared_ptr<Texture> picture);
};
