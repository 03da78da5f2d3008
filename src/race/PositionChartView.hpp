#pragma once
#include <memory>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Image;
class PlaceRecorder;
class Texture;

/// Shows the race's position chart in an image while the image is shown (on a result
/// page), drawn again when the recorder has noted more as the last cars finish: at most
/// every `redrawSeconds`, since drawing the chart costs more than a race frame. The drawing
/// itself waits until the renderer reads the picture.
class PositionChartView : public Component {
public:
    Ref<Image> image;
    /// Found on "StartLine_lapCounter" at start when empty.
    Ref<PlaceRecorder> recorder;
    /// Picture pixels per layout unit of the image, for a sharp picture.
    float density = 2;
    /// Size of the labels in layout units.
    float labelSize = 15;
    /// Shortest game time between two drawings.
    float redrawSeconds = 2;

    void onStart() override;
    void onFrame() override;

private:
    std::shared_ptr<Texture> picture_;
    std::size_t drawnSamples_ = 0;
    int drawnPlaces_ = 0;
    double drawnAt_ = 0;
};
