/*
 * Builds the race result pages for arcade and championship with small and large fields, and checks
 * where their empty chart area lands on screen. The six pages share one 1280x720 reference canvas,
 * and each is measured at three window sizes by plain rectangle tests.
 */
#include "content/ResultBoard.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/TimeResult.hpp"
#include "support/EngineFixture.hpp"

namespace {
// The comparisons are strict, so rectangles that merely share an edge do not overlap: x ranges 0
// to 10 and 10 to 20 fail on 10 < 10.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
bool inside(const UiRect& r, int w, int h) { return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= w && r.yMax() <= h; }
class ResultBoardTest : public EngineFixture {};
} // namespace

// The chart area is left empty for a chart of the race; it must sit clear of the rows and
// the buttons and on screen, on every page, field size and window shape.
TEST_F(ResultBoardTest, TheResultPagesLeaveAnEmptyChartAreaClearOfTheBoardAndButtons) {
    GameObject& root = scene().create("Canvas_MainMenu");
    root.add<Canvas>()->referenceResolution = {1280, 720};
    root.get<Canvas>()->matchWidthOrHeight = 0.5f;
    // Numbers the pages Page_0 to Page_5, because they all stay in the same scene and need
    // distinct names.
    int n = 0;
    for (bool championship : {false, true})
        for (int cars : {1, 4, 64}) {
            const ResultBoard::Built b =
                ResultBoard::build(scene(), root.transform, "Page_" + std::to_string(n++), championship, cars, {});
            b.page->setActive(true);
            ASSERT_TRUE(b.board && b.focus);
            EXPECT_EQ(b.board->gameObject().name, championship ? "Result_Championship" : "Result_Arcade");
            GameObject& chart = b.page->transform.find("ChartArea")->gameObject();
            EXPECT_EQ(chart.transform.childCount(), 0);
            EXPECT_FALSE(chart.get<Image>() || chart.get<Text>());
            for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
                SCOPED_TRACE(std::to_string(cars) + " cars, " + std::to_string(w) + "x" + std::to_string(h));
                const UiRect area = RectTransform::of(chart).screenRect(w, h);
                EXPECT_TRUE(inside(area, w, h));
                EXPECT_FALSE(overlap(area, RectTransform::of(b.page->transform.find("BoardPanel")->gameObject()).screenRect(w, h)));
                for (Button* button : scene().findAll<Button>(true)) {
                    // The search covers the whole scene, which still holds the pages of earlier
                    // rounds, so buttons that are not under this page are skipped.
                    if (!button->transform().isChildOf(b.page->transform)) continue;
                    EXPECT_FALSE(overlap(area, RectTransform::of(button->gameObject()).screenRect(w, h)))
                        << button->gameObject().name;
                }
            }
            // Hidden before the next round, so that this page is not active beside the next one.
            b.page->setActive(false);
        }
}
