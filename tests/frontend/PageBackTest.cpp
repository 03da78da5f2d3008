#include "frontend/Menu_Manager.hpp"
#include "frontend/PageBack.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// Three pages whose Back buttons lead to the page made after them (page 2 has none), so
/// the page opened runs its frame after the page that opened it.
class PageBackTest : public EngineFixture {
protected:
    PageBackTest() {
        GameObject& canvas = UiBuilder::canvas(scene(), "Canvas_MainMenu");
        menu = canvas.add<Menu_Manager>();
        for (int p = 0; p < 3; ++p) {
            GameObject& page = UiBuilder::page(canvas.transform, "Page" + std::to_string(p));
            page.setActive(p == 0);
            if (p == 2) continue;
            Button& back = UiBuilder::button(page.transform, "Btn_Back", "Back");
            back.onClick.addListener([this, p] { menu->GoToOtherPageWithHisNumber(p + 1); });
            page.add<PageBack>()->button = &back;
        }
        UiBuilder::eventSystem(scene());
        menu->collectPages();
        frames(1);
    }
    Menu_Manager* menu = nullptr;
};
} // namespace

TEST_F(PageBackTest, CancelGoesBackOnePageWhateverHoldsTheFocus) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    for (const Case& c : {Case{"Escape", KeyCode::Escape}, Case{"pad B", KeyCode::Joystick1Button17}}) {
        menu->GoToOtherPageWithHisNumber(0);
        frames(2);
        input.tap(c.key);
        frames(1);
        // The page it opens does not take the same press as its own.
        EXPECT_EQ(menu->CurrentPage, 1) << c.name;
        frames(3);
        EXPECT_EQ(menu->CurrentPage, 1) << c.name;
        input.tap(c.key);
        frames(1);
        EXPECT_EQ(menu->CurrentPage, 2) << c.name;
    }
}

TEST_F(PageBackTest, AHeldCancelDoesNotRepeat) {
    frames(1);
    input.press(KeyCode::Escape);
    frames(10);
    EXPECT_EQ(menu->CurrentPage, 1);
}
