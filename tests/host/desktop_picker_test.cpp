// The desktop's picture picker with stand-in choosers (small scripts on a private search path):
// which chooser it starts and with what arguments, the chosen path handed on exactly, a cancel
// handing on nothing, a chooser still open not holding up the frame, no chooser at all, drops.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/desktop_picker.hpp"
#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace {

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dressup-picker-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        platform::Debug::ClearCapture();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A chooser that notes its arguments, one a line, waits, prints `out` and exits with `status`.
    void Chooser(const std::string& name, const std::string& out, int status, double delay = 0) {
        const fs::path script = dir / "bin" / name;
        std::ofstream f(script);
        f << "#!/bin/sh\n"
          << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "args").string() << "'\n";
        if (delay > 0) f << "sleep " << delay << "\n";
        if (!out.empty()) f << "printf '%s\\n' '" << out << "'\n";
        f << "exit " << status << "\n";
        f.close();
        fs::permissions(script, fs::perms::owner_all);
    }
    std::vector<std::string> Args() const {
        std::ifstream f(dir / "args");
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);) out.push_back(line);
        return out;
    }
    std::string SearchPath() const { return "relative/bin::" + (dir / "bin").string(); }

    // Polls like the frame loop until the chooser has closed (or a few seconds went by).
    void PollUntilClosed(host::DesktopPicker& p) {
        for (int i = 0; i < 500 && p.choosing(); ++i) {
            p.Poll();
            if (p.choosing()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(p.choosing());
    }

    fs::path dir;
    std::vector<std::string> picked;
    host::DesktopPicker::Deliver deliver = [this](const std::string& p) { picked.push_back(p); };
};

TEST_F(PickerTest, ChosenPathIsHandedOnExactlyAndACancelHandsOnNothing) {
    struct Case {
        const char* chooser;
        const char* out;
        int status;
        std::vector<std::string> picked;
    } cases[] = {
        {"zenity", "/home/a/My Pictures/it's $HOME; `x`.jpg", 0, {"/home/a/My Pictures/it's $HOME; `x`.jpg"}},
        {"zenity", "", 1, {}},  // cancelled
        {"kdialog", "/tmp/b.png", 0, {"/tmp/b.png"}},
        {"kdialog", "", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chooser) + " " + c.out);
        fs::remove_all(dir / "bin");
        fs::create_directories(dir / "bin");
        // The quote in the first path cannot sit inside the script's single quotes as is.
        std::string out = c.out;
        for (std::size_t i = out.find('\''); i != std::string::npos; i = out.find('\'', i + 4))
            out.replace(i, 1, "'\\''");
        Chooser(c.chooser, out, c.status);
        picked.clear();
        host::DesktopPicker p(deliver, SearchPath());
        ASSERT_EQ(fs::path(p.program()).filename(), c.chooser);
        p.Open();
        ASSERT_TRUE(p.choosing());
        PollUntilClosed(p);
        EXPECT_EQ(picked, c.picked);
        const auto args = p.Arguments();
        EXPECT_EQ(Args(), std::vector<std::string>(args.begin() + 1, args.end())) << "one argument each, as given";
    }
}

TEST_F(PickerTest, ZenityIsPreferredAndBothOfferOnlyPngAndJpeg) {
    Chooser("kdialog", "/k.png", 0);
    Chooser("zenity", "/z.png", 0);
    host::DesktopPicker p(deliver, SearchPath());
    EXPECT_EQ(p.program(), (dir / "bin" / "zenity").string());
    std::string joined;
    for (const auto& a : p.Arguments()) joined += a + "\n";
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.JPG"})
        EXPECT_NE(joined.find(pattern), std::string::npos);
    EXPECT_EQ(joined.find("*.gif"), std::string::npos);

    fs::remove(dir / "bin" / "zenity");
    host::DesktopPicker k(deliver, SearchPath());
    EXPECT_EQ(fs::path(k.program()).filename(), "kdialog");
    joined.clear();
    for (const auto& a : k.Arguments()) joined += a + "\n";
    EXPECT_NE(joined.find("--getopenfilename"), std::string::npos);
    EXPECT_NE(joined.find("*.jpeg"), std::string::npos);
}

TEST_F(PickerTest, AChooserStillOpenHoldsNothingUpAndASecondOpenWaitsForIt) {
    Chooser("zenity", "/slow.png", 0, 0.4);
    host::DesktopPicker p(deliver, SearchPath());
    p.Open();
    p.Poll();
    EXPECT_TRUE(p.choosing()) << "the frame goes on while the player is still choosing";
    EXPECT_TRUE(picked.empty());
    p.Open();
    EXPECT_TRUE(platform::Debug::CapturedContains("open already"));
    PollUntilClosed(p);
    EXPECT_EQ(picked, std::vector<std::string>{"/slow.png"});
}

TEST_F(PickerTest, WithoutAChooserOnlyDropsPick) {
    // Choosers in the current folder or a relative one are never run.
    host::DesktopPicker p(deliver, "relative/bin:");
    EXPECT_EQ(p.program(), "");
    p.Open();
    EXPECT_FALSE(p.choosing());
    EXPECT_TRUE(platform::Debug::CapturedContains("drop a picture on the window"));
    p.Dropped("/home/a/dropped photo.JPG");
    EXPECT_EQ(picked, std::vector<std::string>{"/home/a/dropped photo.JPG"});
}

}  // namespace
