/*
 * Checks how web addresses are opened and where the data folder lies, both governed by settings
 * that belong to the process and not to an object. The fixture puts a recording handler in place
 * of the launcher, while the launch test removes the handler so that a script found through PATH
 * runs instead. Handler, opened list and chosen folder outlive a test, so they are put back at its
 * end.
 */
#include "platform/io/application.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "temp_dir.hpp"
#include "support/scoped_env.hpp"

namespace App = platform::Application;

namespace {

class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ClearOpenedURLs();
        platform::Debug::ClearCapture();
        App::SetOpenURLHandler([this](const std::string& url) {
            seen.push_back(url);
            return answer;
        });
    }
    void TearDown() override {
        // The handler holds this fixture's address, so it must go before the fixture does.
        App::SetOpenURLHandler(nullptr);
        App::ClearOpenedURLs();
    }
    std::vector<std::string> seen;
    bool answer = true;
};

}  // namespace

TEST_F(OpenURLTest, RefusesAnythingButWebAddresses) {
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.org/",
        "",
        "http://",
        "httpx://example.org",
        "mailto:a@example.org",
        "-h",
        "https://example.org/\nsecond line",
        "intent://x#Intent;end",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // Without this, a line logged for an earlier address would satisfy the check for the next
        // one.
        platform::Debug::ClearCapture();
        EXPECT_FALSE(App::OpenURL(url));
        EXPECT_TRUE(platform::Debug::CapturedContains("refused"));
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(App::OpenedURLs().empty());
}

TEST_F(OpenURLTest, PassesTheAddressUnchangedAndRecordsIt) {
    const std::string url = "https://example.org/a b?x=1;echo $HOME&y='2'";
    EXPECT_TRUE(App::OpenURL(url));
    EXPECT_TRUE(App::OpenURL("HTTP://EXAMPLE.ORG/"));
    EXPECT_EQ(seen, (std::vector<std::string>{url, "HTTP://EXAMPLE.ORG/"}));
    EXPECT_EQ(App::OpenedURLs(), seen);

    // The handler still sees this address, but its refusal makes OpenURL fail and keeps the list
    // at two.
    answer = false;
    EXPECT_FALSE(App::OpenURL("https://example.org/fails"));
    EXPECT_EQ(App::OpenedURLs().size(), 2u);
}

// The real launcher, with a stand-in xdg-open that writes down its arguments.
TEST(OpenURLLaunch, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    TempDir dir;
    const auto script = dir / "xdg-open";
    const auto out = dir / "args";
    {
        // The script writes to a temporary name and then renames it, so the polling loop below
        // can't read a half-written file.
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '" << out.string()
          << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The folder comes first so that this xdg-open is found before an installed one; the rest lets
    // the script find mv.
    ScopedEnv path("PATH", dir.path().string() + ":/usr/bin:/bin");
    App::SetOpenURLHandler(nullptr);

    const std::string url = "https://example.org/x y;$(touch pwned)";
    ASSERT_TRUE(App::OpenURL(url));
    std::optional<std::string> args;
    // The script may still be running when OpenURL returns, so wait up to 500 times 10 ms, five
    // seconds.
    for (int i = 0; i < 500 && !args; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        args = platform::Files::ReadText(out);
    }
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, "1\n" + url + "\n");
    EXPECT_FALSE(platform::Files::Exists(dir / "pwned"));
    EXPECT_FALSE(platform::Files::Exists("pwned"));
    App::ClearOpenedURLs();
}

TEST(DataFolder, ChosenFolderOrTheXdgDefaultIsCreated) {
    TempDir dir;
    ScopedEnv home("HOME", dir.path().string());
    struct Case {
        std::filesystem::path chosen;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    // The chosen folder wins over XDG_DATA_HOME, and a relative value there counts as none, which
    // leaves the folder under HOME.
    const Case cases[] = {
        {dir / "given/data", (dir / "xdg").string(), dir / "given/data"},
        {{}, (dir / "xdg").string(), dir / "xdg/dressup"},
        {{}, std::string("relative/ignored"), dir / ".local/share/dressup"},
        {{}, std::nullopt, dir / ".local/share/dressup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        App::SetDataDir(c.chosen);
        EXPECT_EQ(App::persistentDataPath(), c.expected);
        EXPECT_EQ(App::dataPath(), c.expected);
        EXPECT_TRUE(platform::Files::IsDirectory(c.expected));
    }
    App::SetDataDir({});
}
