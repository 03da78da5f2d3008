/*
 * Checks which web address the privacy policy link uses: the one from the build, or one named in a
 * JSON settings file. The address is shared by the whole process, so each case first sets it back
 * to the build's, then writes the file, loads it and looks at both the address and the log.
 */
#include "party/flow/PrivacyPolicy.hpp"
#include <gtest/gtest.h>
#include <fstream>
#include "platform/core/Log.hpp"

namespace {
class PrivacyPolicyTest : public ::testing::Test {
protected:
    PrivacyPolicyTest() { Log::setEcho(false); }
    ~PrivacyPolicyTest() override {
        PrivacyPolicy::setAddress(PrivacyPolicy::buildAddress());
        std::filesystem::remove(file);
        Log::setEcho(true);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    void write(const std::string& json) { std::ofstream(file) << json; }
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("privacy-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
};
} // namespace

TEST_F(PrivacyPolicyTest, TheBuildAddressIsAWebPage) {
    EXPECT_EQ(PrivacyPolicy::address(), PrivacyPolicy::buildAddress());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(PrivacyPolicy::address().rfind("https://", 0), 0u);
}

TEST_F(PrivacyPolicyTest, TheDataDirectoryNamesAnotherWebPageAndNothingElse) {
    // A missing key is normal and stays silent. A scheme other than http or https, characters such
    // as $( and spaces, a value that is not a string, a root that is not an object and broken JSON
    // each keep the build's address and log a message.
    const struct {
        const char* json;
        std::string address; ///< empty: the build's stays
        bool logged;
    } cases[] = {
        {R"({"privacyPolicyUrl": "https://maker.example/privacy"})", "https://maker.example/privacy", false},
        {R"({"privacyPolicyUrl": "http://maker.example/p?lang=en"})", "http://maker.example/p?lang=en", false},
        {R"({"other": 1})", "", false},
        {R"({"privacyPolicyUrl": "file:///etc/passwd"})", "", true},
        {R"j({"privacyPolicyUrl": "https://x.example/$(rm -rf ~)"})j", "", true},
        {R"({"privacyPolicyUrl": 3})", "", true},
        {"[1, 2]", "", true},
        {"not json", "", true},
    };
    for (const auto& c : cases) {
        // Without this, an address accepted in an earlier case would still be in force when a
        // later case expects the build's.
        PrivacyPolicy::setAddress(PrivacyPolicy::buildAddress());
        write(c.json);
        auto log = Log::capture();
        PrivacyPolicy::loadSettings(file);
        EXPECT_EQ(PrivacyPolicy::address(), c.address.empty() ? PrivacyPolicy::buildAddress() : c.address) << c.json;
        EXPECT_EQ(!log.lines().empty(), c.logged) << c.json;
    }
    std::filesystem::remove(file);
    PrivacyPolicy::loadSettings(file); // no file: nothing changes
    EXPECT_EQ(PrivacyPolicy::address(), PrivacyPolicy::buildAddress());
}
