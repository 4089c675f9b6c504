// Helper programs (the browser opener, clipboard, notification and settings tools) are found
// only in absolute folders of the search path, so a program planted in the working folder never
// runs whatever $PATH holds; and each one is collected once it ends, so a long session leaves no
// <defunct> child behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "host/desktop_actions.hpp"
#include "platform/assets/image.hpp"
#include "platform/core/files.hpp"
#include "platform/io/application.hpp"
#include "platform/io/programs.hpp"
#include "platform_io/temp_dir.hpp"
#include "support/game_harness.hpp"
#include "support/scoped_env.hpp"

namespace fs = std::filesystem;

namespace {

void Script(const fs::path& p, const std::string& body) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
}

TEST(HelperPrograms, AreFoundOnlyInAbsoluteFoldersOfTheSearchPath) {
    TempDir tmp;
    Script(tmp / "bin/tool", "exit 0");
    Script(tmp / "here/tool", "exit 0");
    fs::create_directories(tmp / "dir/tool");  // a folder of that name
    fs::create_directories(tmp / "plain");
    std::ofstream(tmp / "plain/tool") << "not a program";
    const std::string bin = (tmp / "bin").string();
    const fs::path cwd = fs::current_path();
    fs::current_path(tmp / "here");  // where an empty or relative entry would look
    struct Case {
        const char* name;
        std::string program, path;
        fs::path found;
    };
    const Case cases[] = {
        {"an absolute folder", "tool", bin, tmp / "bin/tool"},
        {"an empty entry first", "tool", ":" + bin, tmp / "bin/tool"},
        {"a dot first", "tool", ".:" + bin, tmp / "bin/tool"},
        {"a relative folder first", "tool", "../here:" + bin, tmp / "bin/tool"},
        {"only the working folder", "tool", ":.::", {}},
        {"a folder of that name", "tool", (tmp / "dir").string(), {}},
        {"a file that is not executable", "tool", (tmp / "plain").string(), {}},
        {"a name with a slash", "./tool", bin, {}},
        {"a path for a name", (tmp / "bin/tool").string(), bin, {}},
        {"nothing by that name", "other", bin, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Programs::Find(c.program, c.path), c.found) << c.name;
    fs::current_path(cwd);
}

// With PATH=":/usr/bin:/bin" a planted xdg-open in the working folder used to receive the
// address; the opener is looked for as every helper is.
TEST(HelperPrograms, TheBrowserOpenerIsNeverTakenFromTheWorkingFolder) {
    TempDir tmp;
    const fs::path planted = tmp / "planted-ran", real = tmp / "real-ran";
    Script(tmp / "here/xdg-open", "echo \"$1\" > '" + planted.string() + "'");
    Script(tmp / "bin/xdg-open", "echo \"$1\" > '" + real.string() + "'");
    const fs::path cwd = fs::current_path();
    fs::current_path(tmp / "here");
    struct Case {
        const char* name;
        std::string path;
        bool opens;
    };
    const Case cases[] = {
        {"the working folder first", ":" + (tmp / "bin").string(), true},
        {"a dot first", ".:" + (tmp / "bin").string(), true},
        {"only the working folder", ":.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(planted), fs::remove(real);
        ScopedEnv path("PATH", c.path);
        EXPECT_EQ(platform::Application::LaunchURL("https://example.org/store"), c.opens);
        for (int i = 0; i < 400 && platform::Programs::RunningCount() > 0; ++i) {
            platform::Programs::CollectEnded();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(fs::exists(planted));
        EXPECT_EQ(fs::exists(real), c.opens);
    }
    fs::current_path(cwd);
}

// Every child of this process that has ended and not been collected, by name.
std::multiset<std::string> Zombies() {
    std::multiset<std::string> out;
    const std::string me = std::to_string(::getpid());
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "stat");
        std::string stat;
        if (!in || !std::getline(in, stat)) continue;
        const auto open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == me) out.insert(stat.substr(open + 1, close - open - 1));
    }
    return out;
}

// The game's frames collect every helper that has ended: the browser opener, the clipboard,
// notification and settings tools, many times over as in a long session.
TEST(HelperPrograms, EveryEndedHelperIsCollectedByTheFrames) {
    GameHarness h;
    TempDir tmp;
    for (const char* tool : {"xdg-open", "xclip", "notify-send", "gsettings"}) Script(tmp / "bin" / tool, "exit 0");
    ScopedEnv path("PATH", (tmp / "bin").string());
    platform::Image img;
    img.width = 2, img.height = 2;
    img.rgba.assign(16, 255);
    const fs::path picture = tmp / "Photo01.png";
    ASSERT_TRUE(platform::Files::WriteAtomic(picture, platform::EncodePng(img)));
    host::DesktopSettings s;
    s.home = tmp / "home";
    s.configHome = tmp / "home/.config";
    s.dataDir = tmp / "data";
    fs::create_directories(s.dataDir);
    s.searchPath = (tmp / "bin").string();
    s.setClipboardText = [](const std::string&) { return true; };
    host::DesktopActions actions(std::move(s));

    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(platform::Application::LaunchURL("https://example.org/store"));
        actions.SaveToGallery(picture.string());  // a notification
        actions.SharePhoto(picture.string());     // the clipboard
        actions.Wallpaper(picture.string());      // the settings tool, twice
    }
    // They end in a moment; the frames go on as usual (no new start collects them).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform::Programs::RunningCount() > 0 && std::chrono::steady_clock::now() < until) {
        h.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The wallpaper's settings tool runs to its end on a worker of its own, which collects it.
    ASSERT_TRUE(actions.Settle(std::chrono::seconds(10)));
    h.Frames(1);
    EXPECT_EQ(platform::Programs::RunningCount(), 0u);
    EXPECT_EQ(Zombies(), std::multiset<std::string>{});
    EXPECT_EQ(actions.launcher().running(), 0u);
}

}  // namespace
