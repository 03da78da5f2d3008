#pragma once
#include <cstdint>
#include <vector>
#include "platform/core/Math.hpp"

class PlaceRecorder;

/// The position chart of a race drawn on the CPU: laps along x, places down y (1 at the
/// top), one line per car in its colour over light lap ticks and place lines.
class PositionChart {
public:
    /// Label size at scale 1 (picture pixels).
    static constexpr float kLabelSize = 22;

    struct Line {
        Vec4 color{1};
        /// (lap, place) in race order.
        std::vector<Vec2> points;
        /// Drawn wider: a human player's car.
        bool bold = false;
    };

    int width = 960;
    int height = 540;
    /// Picture pixels per unit of the margins, line widths and labels: 1 suits a 960 × 540
    /// picture; a chart shown small is drawn with labels that stay readable.
    float scale = 1;
    int laps = 1;
    int cars = 1;
    std::vector<Line> lines;

    /// The lines of what `recorder` noted, the human players' bold. Cars that share a colour
    /// get distinct ones.
    static PositionChart of(const PlaceRecorder& recorder);
    /// RGBA, rows from the top, width × height × 4 bytes, opaque.
    std::vector<std::uint8_t> draw() const;
    /// Where a (lap, place) lands in the picture, in pixels from the top left.
    Vec2 toPixel(Vec2 lapAndPlace) const;
};
