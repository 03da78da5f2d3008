/*
 * Keeps an image's texture in step with the recorder's notes. Each frame it totals the notes and
 * compares them with the totals of the last drawing; on a change, and once the wait is over, it
 * builds a chart sized to the image and gives the texture a painter for it.
 */
#include "race/PositionChartView.hpp"
#include "platform/core/Texture.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "race/PlaceRecorder.hpp"
#include "race/PositionChart.hpp"

void PositionChartView::onStart() {
    if (!recorder)
        if (GameObject* line = gameObject().scene().find("StartLine_lapCounter")) recorder = line->get<PlaceRecorder>();
}

void PositionChartView::onFrame() {
    if (!image || !recorder) return;
    // What has been noted, places included: ties between finishers move places, not samples.
    std::size_t samples = 0;
    int places = 0;
    for (const auto& car : recorder->places) {
        samples += car.size();
        for (const PlaceRecorder::Sample& s : car) places += s.place;
    }
    if (samples == 0 || (picture_ && samples == drawnSamples_ && places == drawnPlaces_)) return;
    // The first picture skips the wait. Returning before the totals are stored keeps a held-back
    // change pending for a later frame.
    if (picture_ && Time::now() < drawnAt_ + redrawSeconds) return;
    drawnAt_ = Time::now();
    drawnSamples_ = samples;
    drawnPlaces_ = places;
    PositionChart chart = PositionChart::of(*recorder);
    const UiRect area = RectTransform::of(image->gameObject()).rect();
    // An area under 8 units a side leaves the chart's default size. At the default density, 480 ×
    // 270 units give 960 × 540 pixels and a scale of 2 * 15 / 22, about 1.36, so labels are 30
    // pixels or 15 units high.
    if (area.width >= 8 && area.height >= 8) {
        chart.width = static_cast<int>(area.width * density);
        chart.height = static_cast<int>(area.height * density);
        chart.scale = density * labelSize / PositionChart::kLabelSize;
    }
    // Drawn when the renderer reads the pixels: never headless, where nobody sees it.
    const int width = chart.width, height = chart.height;
    // The painter owns its chart, so notes added later do not alter a pending drawing.
    Texture::Painter paint = [chart = std::move(chart)] { return chart.draw(); };
    if (!picture_ || picture_->width() != width || picture_->height() != height) {
        picture_ = std::make_shared<Texture>(width, height, Texture::Format::Rgba8, std::move(paint));
        picture_->repeat = false;
        image->sprite = picture_;
    } else {
        // Same size: the texture the image already shows is kept.
        picture_->setPainter(std::move(paint));
    }
}
