/*
 * Builds small widget trees and checks the flat list of quads that UiDrawList::build makes from
 * them. Position in the list is the draw order, so the tests read it as what lies under what. Each
 * build reads the current state of the scene, which lets a test change a field and build again
 * without running a frame. Sizes are passed in as 1280 × 720, and the expected rectangles depend
 * on that.
 */
#include <gtest/gtest.h>
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
class UiDrawListTest : public EngineFixture {
protected:
    // Colours double as names: the red channel tells the quads apart.
    Image& quad(Transform& parent, float id) { return UiBuilder::image(parent, "q", {id, 1, 1, 1}); }
    // Recovers the draw order as a list of ids by reading back the red value that quad() stored.
    // Ids must differ within a test, and group alpha does not disturb them because it changes the
    // alpha channel alone.
    std::vector<float> order(const UiDrawList& l) {
        std::vector<float> ids;
        for (const UiQuad& q : l.quads) ids.push_back(q.color.r);
        return ids;
    }
};
} // namespace

TEST_F(UiDrawListTest, CanvasesBySortingOrderThenTreesDepthFirst) {
    GameObject& top = UiBuilder::canvas(scene(), "Top", 5);
    GameObject& bottom = UiBuilder::canvas(scene(), "Bottom", -1);
    GameObject& same = UiBuilder::canvas(scene(), "SameAsTop", 5);
    // Ids are given out in creation order, but Bottom has sorting order -1, so its 0.1 comes
    // first. Within Top the child 0.6 follows its parent 0.5 and precedes the sibling 0.7. Top and
    // SameAsTop tie at 5, and the one created first draws first.
    Image& parent = quad(top.transform, 0.5f);
    quad(parent.gameObject().transform, 0.6f);
    quad(top.transform, 0.7f);
    quad(bottom.transform, 0.1f);
    quad(same.transform, 0.9f);
    const UiDrawList l = UiDrawList::build(1280, 720);
    EXPECT_EQ(order(l), (std::vector<float>{0.1f, 0.5f, 0.6f, 0.7f, 0.9f}));
    EXPECT_EQ(l.screenWidth, 1280);
    // The corner comes from (1280 - 100) / 2 = 590 and (720 - 100) / 2 = 310.
    EXPECT_EQ(l.quads[0].rect, (UiRect{590, 310, 100, 100})); // default widget: 100 × 100 centred
}

TEST_F(UiDrawListTest, HiddenThingsDrawNothingAndGroupsMultiplyAlpha) {
    GameObject& canvas = UiBuilder::canvas(scene(), "C");
    GameObject& page = UiBuilder::page(canvas.transform, "Page");
    GameObject& sub = UiBuilder::page(page.transform, "Sub");
    page.get<CanvasGroup>()->alpha = 0.5f;
    sub.get<CanvasGroup>()->alpha = 0.5f;
    // Three alphas multiply here: 0.8 of the image, 0.5 of Sub and 0.5 of Page, giving 0.2.
    quad(sub.transform, 0.2f).color.a = 0.8f;
    Image& off = quad(canvas.transform, 0.3f);
    off.enabled = false;
    quad(canvas.transform, 0.4f).gameObject().setActive(false);
    Image& clear = quad(canvas.transform, 0.5f);
    // A fully transparent image is left out of the list instead of being added as an invisible
    // quad.
    clear.color.a = 0;
    const UiDrawList l = UiDrawList::build(1280, 720);
    ASSERT_EQ(order(l), (std::vector<float>{0.2f}));
    EXPECT_FLOAT_EQ(l.quads[0].color.a, 0.8f * 0.25f);

    // Sub now cuts off the groups above it, so Page's 0.5 drops out and 0.8 * 0.5 = 0.4 remains.
    sub.get<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(UiDrawList::build(1280, 720).quads[0].color.a, 0.8f * 0.5f);
    // Sub has to follow its parents again, or Page's zero alpha would not reach the quad.
    page.get<CanvasGroup>()->alpha = 0;
    sub.get<CanvasGroup>()->ignoreParentGroups = false;
    EXPECT_TRUE(UiDrawList::build(1280, 720).quads.empty());
    canvas.get<Canvas>()->enabled = false;
    // Page is made visible again so that the disabled canvas is the reason the list is empty.
    page.get<CanvasGroup>()->alpha = 1;
    EXPECT_TRUE(UiDrawList::build(1280, 720).quads.empty());
}

TEST_F(UiDrawListTest, TextGlyphsUseTheAtlasAndMarkupColours) {
    GameObject& canvas = UiBuilder::canvas(scene(), "C");
    // The tag's last two hex digits are the alpha: 80 is 128, so the glyph b gets 128 / 255. The
    // tag replaces the blue base colour for b, while a keeps it.
    Text& t = UiBuilder::text(canvas.transform, "Label", "a<color=#FF000080>b</color>", 20);
    t.color = {0, 0, 1, 1};
    const UiDrawList l = UiDrawList::build(1280, 720);
    ASSERT_EQ(l.quads.size(), 2u);
    EXPECT_EQ(l.quads[0].texture, t.font->atlas());
    EXPECT_EQ(l.quads[0].color, (Vec4{0, 0, 1, 1}));
    EXPECT_NEAR(l.quads[1].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(l.quads[1].color.r, 1);
    EXPECT_NEAR(t.preferredSize().x, t.font->measure("ab", 20).x, 1e-3f); // markup takes no room
    const UiRect box = t.rectTransform().screenRect(1280, 720);
    for (const UiQuad& q : l.quads) {
        EXPECT_GE(q.rect.xMin(), box.xMin());
        EXPECT_LE(q.rect.yMax(), box.yMax());
        EXPECT_LT(q.uvTopLeft.y, q.uvBottomRight.y); // atlas rows run top-down
    }
}

TEST_F(UiDrawListTest, FilledImageCropsRectAndTextureTogether) {
    GameObject& canvas = UiBuilder::canvas(scene(), "C");
    Image& bar = quad(canvas.transform, 0.5f);
    bar.rectTransform().place({0, 0}, {0, 0}, {200, 40});
    // With the pivot in the corner the bar spans x 0 to 200 and y 0 to 40, so the expected
    // rectangles need no offset.
    bar.rectTransform().pivot = {0, 0};
    bar.sprite = Texture::checker(8, 2, {1, 1, 1, 1}, {0, 0, 0, 1});
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.25f;
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        UiRect rect;
        Vec2 uvTL, uvBR;
    };
    // A quarter fill keeps 200 * 0.25 = 50 pixels across or 40 * 0.25 = 10 up. Rectangles count y
    // from the bottom but texture v runs from the top, so the bottom quarter of the bar shows v
    // from 0.75 to 1. If rectangle and texture were not cropped alike, the picture would be
    // squeezed.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Start, {0, 0, 50, 40}, {0, 0}, {0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::End, {150, 0, 50, 40}, {0.75f, 0}, {1, 1}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Start, {0, 0, 200, 10}, {0, 0.75f}, {1, 1}},
        {Image::FillMethod::Vertical, Image::FillOrigin::End, {0, 30, 200, 10}, {0, 0}, {1, 0.25f}},
    };
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        const UiDrawList l = UiDrawList::build(1280, 720);
        ASSERT_EQ(l.quads.size(), 1u);
        EXPECT_EQ(l.quads[0].rect, c.rect);
        EXPECT_EQ(l.quads[0].uvTopLeft, c.uvTL);
        EXPECT_EQ(l.quads[0].uvBottomRight, c.uvBR);
        EXPECT_EQ(l.quads[0].texture, bar.sprite);
    }
}

TEST_F(UiDrawListTest, ATextShadowGoesUnderEachGlyphMovedByItsOffset) {
    GameObject& canvas = UiBuilder::canvas(scene(), "C");
    Text& t = UiBuilder::text(canvas.transform, "Speed", "KMH", 30);
    t.color = {1, 1, 1, 1};
    // Counted before a shadow is set, which also shows that a text has none by default.
    const std::size_t glyphs = UiDrawList::build(1280, 720).quads.size();
    ASSERT_EQ(glyphs, 3u);
    t.shadowColor = {0, 0, 0, 0.5f};
    t.shadowOffset = {3, -4};
    const UiDrawList l = UiDrawList::build(1280, 720);
    ASSERT_EQ(l.quads.size(), 2 * glyphs);
    // The shadows of the whole text come first, then its glyphs, so glyph i pairs with the quad
    // one block later. A shadow therefore cannot cover a neighbouring letter.
    for (std::size_t i = 0; i < glyphs; ++i) {
        const UiQuad& shadow = l.quads[i];
        const UiQuad& glyph = l.quads[glyphs + i];
        EXPECT_EQ(shadow.color, (Vec4{0, 0, 0, 0.5f}));
        EXPECT_EQ(glyph.color, (Vec4{1, 1, 1, 1}));
        EXPECT_FLOAT_EQ(shadow.rect.x - glyph.rect.x, 3);
        EXPECT_FLOAT_EQ(shadow.rect.y - glyph.rect.y, -4) << "y runs up: the shadow sits below";
    }
}
