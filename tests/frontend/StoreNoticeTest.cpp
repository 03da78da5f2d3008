/*
 * Checks the on-screen notice that tells the player when the preference store cannot be opened.
 * The overlay is added while all is well and its panel stays hidden; a failed Prefs::open then
 * makes it appear by the next frame, for a limited time and just once.
 */
#include <filesystem>
#include <unistd.h>
#include "content/StoreNoticeOverlay.hpp"
#include "frontend/StoreNotice.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace fs = std::filesystem;

class StoreNoticeTest : public EngineFixture {
protected:
    ~StoreNoticeTest() override {
        // The store is closed before its directory is deleted. The process id in the directory
        // name keeps test runs at the same time apart.
        Prefs::close();
        fs::remove_all(dir);
    }
    fs::path dir = fs::path(testing::TempDir()) / ("toyracer_notice_" + std::to_string(getpid()));
};

TEST_F(StoreNoticeTest, AStoreThatCannotBeUsedIsToldOnceOnScreenForAWhile) {
    StoreNoticeOverlay::add(scene());
    GameObject* root = scene().find("StoreNotice");
    ASSERT_NE(root, nullptr);
    const StoreNotice& notice = *root->get<StoreNotice>();
    GameObject* panel = notice.panel.get();
    ASSERT_NE(panel, nullptr);
    frames(2);
    EXPECT_FALSE(panel->activeSelf()) << "nothing to tell";

    fs::create_directories(dir / "prefs.sqlite"); // a directory where the store should be
    EXPECT_FALSE(Prefs::open(dir / "prefs.sqlite"));
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    const Text* text = notice.label.get();
    EXPECT_NE(text->text.find("cannot be read"), std::string::npos) << text->text;
    EXPECT_TRUE(root->persistent) << "a problem later in the session shows in any scene";

    // Together the two waits bracket the display time: still shown after 7.5 seconds, gone after
    // 8.5.
    runSeconds(7.5);
    EXPECT_TRUE(panel->activeSelf());
    runSeconds(1);
    EXPECT_FALSE(panel->activeSelf());
    runSeconds(10);
    EXPECT_FALSE(panel->activeSelf()) << "told once";
}
