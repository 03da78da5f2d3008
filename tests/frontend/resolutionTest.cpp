/*
 * Checks that the component asks for full screen at the display's current size, and only once its
 * object is active; recording hooks stand in for the window.
 */
#include "frontend/resolution.hpp"
#include "platform/system/Display.hpp"
#include "support/EngineFixture.hpp"

namespace {
class resolutionTest : public EngineFixture {
protected:
    // The hooks are shared display state, so they are cleared before and after each test.
    resolutionTest() { Display::reset(); }
    ~resolutionTest() override { Display::reset(); }
};
} // namespace

TEST_F(resolutionTest, GoesFullScreenAtTheDrawnSizeWhenFirstActive) {
    std::vector<std::string> asked;
    Display::Hooks window;
    window.currentResolution = [] { return DisplayResolution{1600, 900, 60}; };
    window.applyResolution = [&](int w, int h, bool full) {
        asked.push_back(std::to_string(w) + "x" + std::to_string(h) + (full ? " full" : " window"));
    };
    Display::installHooks(window);
    GameObject& o = scene().create("FullScreen");
    o.setActive(false);
    o.add<resolution>();
    frames(1);
    EXPECT_TRUE(asked.empty());
    o.setActive(true);
    frames(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"1600x900 full"}));
}
