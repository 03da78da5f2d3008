/*
 * Checks how anchors, pivot, offsets and scale turn into screen rectangles, with y counted up from
 * the bottom. Each widget is resolved against its parent, up to a canvas that may scale the result
 * to a reference resolution. Rectangles are computed on request from the current fields, so a test
 * sets fields and asks at once, with no frame between. The size is either passed in or, for
 * rect(), taken from UiSystem.
 */
#include <gtest/gtest.h>
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/EngineFixture.hpp"

namespace {
class UiLayoutTest : public EngineFixture {
protected:
    // Built by its initializer after the EngineFixture base, so the scene already exists.
    GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
    RectTransform& widget(Transform& parent) { return RectTransform::of(scene().create("w", &parent)); }
};

// Compares within a thousandth of a pixel, since the values come from float arithmetic; the text
// names the failing case.
void expectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}
} // namespace

TEST_F(UiLayoutTest, AnchorsTable) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UiRect screen; // on 1000 × 500, y up from the bottom
    };
    // The size is the anchor span plus sizeDelta: stretched with -40 gives 1000 - 40 = 960 wide,
    // and the central pivot leaves 20 on either side. The position is the anchor point plus
    // anchoredPosition minus pivot times size: the top-right case gives 1000 - 5 - 100 = 895 and
    // 500 - 5 - 50 = 445.
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225, 100, 50}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {460, 205, 100, 50}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {5, 5, 100, 50}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {895, 445, 100, 50}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 500}},
        {"stretched with 20 px margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 960, 460}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 420, 1000, 80}},
        {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {500, 0, 500, 500}},
    };
    RectTransform& rt = widget(canvas.transform);
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        expectRect(rt.screenRect(1000, 500), c.screen, c.name);
        // rect() is relative to the pivot.
        const UiRect local = RectTransform::frameOf(rt.gameObject(), 1000, 500).rect;
        EXPECT_NEAR(local.x, -c.pivot.x * c.screen.width, 1e-3f) << c.name;
    }
}

TEST_F(UiLayoutTest, NestingScaleAndCanvasScaling) {
    RectTransform& panel = widget(canvas.transform);
    panel.place({0, 0}, {0, 0}, {200, 100});
    panel.pivot = {0, 0};
    RectTransform& inner = widget(panel.transform());
    // The four insets leave 200 - 20 = 180 by 100 - 20 = 80.
    inner.stretch(10, 10, 10, 10);
    expectRect(inner.screenRect(1000, 500), {10, 10, 180, 80}, "nested stretch");

    // The transform's scale grows the panel and its children about the panel's pivot.
    panel.transform().localScale = {2, 2, 1};
    expectRect(inner.screenRect(1000, 500), {20, 20, 360, 160}, "scaled parent");
    // Put back to one, so that the same doubled rectangle below comes from the canvas alone.
    panel.transform().localScale = {1, 1, 1};

    // A 500 × 250 reference on a 1000 × 500 screen doubles everything.
    Canvas* c = canvas.get<Canvas>();
    c->referenceResolution = {500, 250};
    expectRect(inner.screenRect(1000, 500), {20, 20, 360, 160}, "reference resolution");
    // The ratios are 1000 / 500 = 2 and 1000 / 250 = 4. Halfway between them the blend is the
    // square root of 2 * 4, about 2.83, not the mean of 3.
    EXPECT_NEAR(c->scaleFor(1000, 1000), 2.0f, 1e-5f);  // width ratio
    c->matchWidthOrHeight = 1;
    EXPECT_NEAR(c->scaleFor(1000, 1000), 4.0f, 1e-5f);  // height ratio
    c->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(c->scaleFor(1000, 1000), std::sqrt(8.0f), 1e-4f); // geometric blend
}

TEST_F(UiLayoutTest, RectFollowsScreenSizeAndSetSizeKeepsAnchors) {
    RectTransform& rt = widget(canvas.transform);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    EXPECT_EQ(rt.rect().size(), (Vec2{640, 720})); // 1280 × 720 until told
    UiSystem::setScreenSize(800, 600);
    EXPECT_EQ(rt.rect().size(), (Vec2{400, 600}));
    // The anchors span 400 × 600 here, so reaching 300 × 100 with the anchors kept takes a
    // sizeDelta of (-100, -500). The screen size passed in must match the one rect() uses.
    rt.setSize({300, 100}, 800, 600);
    EXPECT_EQ(rt.anchorMax, (Vec2{0.5f, 1}));
    EXPECT_EQ(rt.rect().size(), (Vec2{300, 100}));
}
