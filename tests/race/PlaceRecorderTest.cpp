/*
 * Follows the places of a race from PlaceRecorder through PositionChart to PositionChartView. The
 * recorder notes a place for each car at the start, at quarter laps and at the finish; the chart
 * turns these samples into coloured lines and pixels; the view puts the pixels into an image's
 * sprite and limits how often that happens. The tests move cars by hand and run a frame so that
 * the recorder sees the change.
 */
#include <vector>
#include "platform/core/Texture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "race/PlaceRecorder.hpp"
#include "race/PositionChart.hpp"
#include "race/PositionChartView.hpp"
#include "race/RaceFixture.hpp"

namespace {
/// A 2-lap arcade race of four bare cars on a 100-long loop, the places noted by a recorder.
class PlaceRecorderTest : public RaceFixture {
protected:
    void SetUp() override {
        setMode(PrefKeys::ModeArcade, 1);
        build();
        frames(2);
        lap->trackLengthReference = 100;
        lap->lapNumber = 2;
        recorder = lap->gameObject().add<PlaceRecorder>();
        recorder->lapCounter = lap;
        // These distances match the grid order, so the start is noted as places 1 to 4. They also
        // fix where each car's progress is measured from, which the later lap fractions rely on.
        drive(1, 1, 50);
        drive(2, 1, 40);
        drive(3, 1, 10);
        drive(4, 1, 5);
        gm->RaceStart();
        frames(3);
    }
    using Places = std::vector<std::pair<float, int>>;
    // Takes the player number counted from 1 and returns its samples as pairs of lap and place,
    // which can be compared with a literal list.
    Places of(int playerNumber) const {
        Places out;
        for (const PlaceRecorder::Sample& s : recorder->places[playerNumber - 1]) out.emplace_back(s.lap, s.place);
        return out;
    }
    PlaceRecorder* recorder = nullptr;
};
} // namespace

TEST_F(PlaceRecorderTest, NotesThePlacesOfTwoCarsSwappingAndTheFinish) {
    EXPECT_EQ(of(1), (Places{{0, 1}}));
    EXPECT_EQ(of(2), (Places{{0, 2}}));
    EXPECT_EQ(of(4), (Places{{0, 4}}));

    drive(2, 1, 95); // car 2 drives past car 1, more than half a lap from its start
    drive(1, 1, 70);
    // Car 2 has moved from 40 to 95, which is 0.55 laps, so this single frame passes two marks,
    // and both get its present place.
    frames(1);
    EXPECT_EQ(of(2), (Places{{0, 2}, {0.25f, 1}, {0.5f, 1}}));
    drive(2, 2, 30);
    frames(1);
    EXPECT_EQ(of(1), (Places{{0, 1}})) << "car 1 has driven a fifth of a lap";
    drive(1, 2, 10); // 0.6 laps: its quarter and its half, as second
    frames(1);
    EXPECT_EQ(of(1), (Places{{0, 1}, {0.25f, 2}, {0.5f, 2}}));

    // Measured from its start at 40, car 2 is only 1.65 laps on (205 less 40), yet its finish must
    // be noted at lap 2.
    drive(2, 3, 5);
    cross(2);
    frames(1);
    EXPECT_EQ(of(2).back(), (std::pair<float, int>{2, 1})) << "the finish is noted at the last lap";
    const std::size_t notes = of(2).size();
    drive(2, 3, 60);
    frames(1);
    EXPECT_EQ(of(2).size(), notes) << "nothing more after the finish";
}

TEST_F(PlaceRecorderTest, ChartDrawsEachCarInItsOwnColourPlayerOneBold) {
    drive(2, 1, 95);
    drive(1, 1, 70);
    frames(1);
    const PositionChart chart = PositionChart::of(*recorder);
    ASSERT_EQ(chart.lines.size(), 4u);
    EXPECT_TRUE(chart.lines[0].bold);
    EXPECT_FALSE(chart.lines[1].bold);
    EXPECT_EQ(chart.laps, 2);
    EXPECT_EQ(chart.cars, 4);
    // Compares each pair of lines once, so no two cars can have colours that are hard to tell
    // apart.
    for (std::size_t a = 0; a < chart.lines.size(); ++a)
        for (std::size_t b = a + 1; b < chart.lines.size(); ++b)
            EXPECT_GT(glm::length(Vec3(chart.lines[a].color) - Vec3(chart.lines[b].color)), 0.15f) << a << " " << b;

    const std::vector<std::uint8_t> rgba = chart.draw();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(chart.width * chart.height * 4));
    auto pixel = [&](Vec2 at) {
        // The picture is stored row by row with four bytes to a pixel; alpha is left out, and the
        // bytes are scaled to 0 to 1 to match the line colours.
        const std::size_t i = (static_cast<std::size_t>(at.y) * chart.width + static_cast<std::size_t>(at.x)) * 4;
        return Vec3{rgba[i], rgba[i + 1], rgba[i + 2]} / 255.0f;
    };
    // Car 2 leads from a quarter lap to a half: its line runs along place 1 there.
    const Vec2 onLine = chart.toPixel({0.375f, 1});
    EXPECT_LT(glm::length(pixel(onLine) - Vec3(chart.lines[1].color)), 0.05f);
    // Car 4 has only its start noted, a dot at place 4.
    EXPECT_LT(glm::length(pixel(chart.toPixel({0, 4})) - Vec3(chart.lines[3].color)), 0.1f);
    // Lap 1.5 lies beyond everything driven so far, and 2.5 falls between two places, so no line
    // can pass here.
    const Vec3 empty = pixel(chart.toPixel({1.5f, 2.5f}));
    EXPECT_LT(glm::length(empty), 0.25f) << "the dark ground between places";
}

TEST_F(PlaceRecorderTest, ViewShowsTheChartAndDrawsItAgainAsPlacesAreNotedEveryFewSeconds) {
    GameObject& canvas = scene().create("Canvas");
    canvas.add<Canvas>()->referenceResolution = {1280, 720};
    GameObject& obj = scene().create("Chart", &canvas.transform);
    RectTransform::of(obj).place({0.5f, 0.5f}, {0, 0}, {420, 236});
    Image& image = *obj.add<Image>();
    PositionChartView& view = *obj.add<PositionChartView>();
    view.image = &image;
    frames(1);
    EXPECT_EQ(view.recorder.get(), recorder) << "found beside the lap counter";
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->width(), 840) << "two pixels per layout unit";
    EXPECT_EQ(image.sprite->height(), 472);
    // The revision rises when the sprite gets new pixels, so an equal number means that nothing
    // was drawn.
    const auto first = image.sprite->revision();
    frames(2);
    EXPECT_EQ(image.sprite->revision(), first) << "nothing new, nothing drawn";
    // Gives the recorder new samples at once, so in the next frames only the two-second limit
    // holds the drawing back.
    drive(2, 1, 95);
    frames(2);
    EXPECT_EQ(image.sprite->revision(), first) << "at most every two seconds";
    runSeconds(2);
    EXPECT_GT(image.sprite->revision(), first);
    PositionChart drawn = PositionChart::of(*recorder);
    drawn.width = 840;
    drawn.height = 472;
    // Labels must grow with the picture, so the expected chart takes the view's pixel density and
    // its label size relative to the chart's own.
    drawn.scale = view.density * view.labelSize / PositionChart::kLabelSize;
    EXPECT_EQ(image.sprite->pixels(), drawn.draw());
}
