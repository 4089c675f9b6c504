// Crash safety: the game is killed (SIGKILL) at random moments while it writes its preferences,
// a picture of the final screen (<data>/Lunaris) and the banner cache (<data>/MoreGamesData),
// hundreds of times. Every file must then be one whole version, the temporaries of the killed
// saves must not pile up (the next start removes them), and the next start must find the state
// the last whole save left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <pugixml.hpp>

#include "app/engine_setup.hpp"
#include "platform/assets/image.hpp"
#include "platform/backend/backend.hpp"
#include "platform/backend/screen_capture.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/core/xml_file.hpp"
#include "platform/io/prefs.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kCycles = 200;
constexpr int kShotWidth = 64, kShotHeight = 48;
constexpr const char* kStateKey = "stanje";
constexpr const char* kPicture = "Lunaris/Slika_1.png";
constexpr const char* kBanners = "MoreGamesData/banner.xml";

// Version n of the saved state: its number and a body long enough that writing it takes a while,
// derived from n so that a file mixing two versions is told apart from a whole one.
std::string Payload(long long n) {
    std::string s = std::to_string(n) + ":";
    for (int i = 0; s.size() < 48 * 1024; ++i) s += static_cast<char>('a' + (n + i) % 26);
    return s;
}
std::string BannerList(long long n) {
    std::ostringstream out;
    out << "<velmora broj=\"" << n << "\">\n";
    for (long long i = 0; i < 200 + n % 50; ++i)
        out << "  <Igra><Slika>igra" << i << ".png</Slika><Naziv>Igra " << i << "</Naziv><Adresa>https://example.org/"
            << n << "/" << i << "</Adresa></Igra>\n";
    out << "</velmora>\n";
    return out.str();
}
long long NumberOf(const std::string& payload) { return std::stoll(payload.substr(0, payload.find(':'))); }

// The child: starts the game's engine on the data folder (removing stale temporaries, reading
// the preferences), reports the state it found, then saves new versions until it is killed.
[[noreturn]] void Writer(const fs::path& data, int reportFd) {
    EngineSetup s;
    s.headless = true;
    s.width = kShotWidth;
    s.height = kShotHeight;
    s.dataDir = data;
    s.host = "recording";
    s.bannerServer = "file://" + (data / "no-banner-server/").string();
    InitEngine(s);
    platform::Debug::SetConsoleEnabled(false);
    platform::HeadlessBackend backend;
    if (!backend.Init(kShotWidth, kShotHeight)) ::_exit(3);
    const std::string found = platform::Prefs::GetString(kStateKey, "0:");
    const std::string report = std::to_string(NumberOf(found)) + (platform::Prefs::ReadOnly() ? " ro\n" : "\n");
    if (::write(reportFd, report.data(), report.size()) < 0) ::_exit(4);
    ::close(reportFd);
    fs::create_directories(data / "Lunaris");
    fs::create_directories(data / "MoreGamesData");
    for (long long n = NumberOf(found) + 1;; ++n) {
        platform::Prefs::SetString(kStateKey, Payload(n));
        platform::ScreenCapture::CaptureScreenshot(data / kPicture);
        platform::World::Get().Step();
        platform::Files::WriteAtomic(data / kBanners, BannerList(n));
    }
}

// Names in the folder other than the game's own files.
std::vector<std::string> Leftovers(const fs::path& folder, std::initializer_list<const char*> own) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        bool mine = e.is_directory();
        for (const char* o : own) mine = mine || name == o;
        if (!mine) out.push_back(name);
    }
    return out;
}

TEST(CrashSafety, KilledWhileSavingLeavesWholeFilesAndTheNextStartHasTheState) {
    const fs::path data = fs::temp_directory_path() / ("dressup-crash-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::mt19937 rng(7331);
    long long onDisk = 0;  // the state version the last whole preferences file holds
    int killedMidWrite = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Writer(data, fds[1]);
        }
        ::close(fds[1]);
        char buf[64] = {};
        const ssize_t got = ::read(fds[0], buf, sizeof buf - 1);
        ::close(fds[0]);
        ASSERT_GT(got, 0) << "the game did not start";
        // The start found exactly what the last whole save held, and may write.
        EXPECT_EQ(std::string(buf), std::to_string(onDisk) + "\n");
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        // Preferences: one whole version, never set aside as corrupt.
        if (fs::exists(data / "prefs.xml")) {
            pugi::xml_document doc;
            ASSERT_TRUE(platform::ReadXmlFile(data / "prefs.xml", doc)) << "prefs.xml is not whole";
            const std::string value =
                doc.child("map").find_child_by_attribute("string", "name", kStateKey).text().get();
            ASSERT_FALSE(value.empty()) << "prefs.xml lost the state";
            const long long n = NumberOf(value);
            EXPECT_EQ(value, Payload(n)) << "prefs.xml mixes versions";
            EXPECT_GE(n, onDisk);
            onDisk = n;
        }
        // The picture: a whole PNG of the screen.
        if (fs::exists(data / kPicture)) {
            std::string why;
            const auto img = platform::LoadImageFile(data / kPicture, &why);
            ASSERT_TRUE(img) << "the picture is not whole: " << why;
            EXPECT_EQ(img->width, kShotWidth);
            EXPECT_EQ(img->height, kShotHeight);
        }
        // The banner cache: a whole list, its item count matching its number.
        if (fs::exists(data / kBanners)) {
            pugi::xml_document doc;
            ASSERT_TRUE(platform::ReadXmlFile(data / kBanners, doc)) << "banner.xml is not whole";
            const long long n = doc.child("velmora").attribute("broj").as_llong(-1);
            std::size_t items = 0;
            for (auto it : doc.child("velmora").children("Igra")) (void)it, ++items;
            EXPECT_EQ(items, static_cast<std::size_t>(200 + n % 50)) << "banner.xml mixes versions";
        }
        // A killed save leaves at most its one temporary a folder; the next start removes it.
        const auto top = Leftovers(data, {"prefs.xml", ".lock"});
        const auto pictures = Leftovers(data / "Lunaris", {"Slika_1.png"});
        const auto banners = Leftovers(data / "MoreGamesData", {"banner.xml"});
        EXPECT_LE(top.size() + pictures.size() + banners.size(), 1u) << "temporaries pile up";
        killedMidWrite += static_cast<int>(top.size() + pictures.size() + banners.size());
        if (HasFailure()) break;
    }
    // One more start cleans up and has the state.
    {
        EngineSetup s;
        s.dataDir = data;
        s.host = "recording";
        s.bannerServer = "file://" + (data / "no-banner-server/").string();
        InitEngine(s);
        EXPECT_EQ(NumberOf(platform::Prefs::GetString(kStateKey, "0:")), onDisk);
        EXPECT_TRUE(Leftovers(data, {"prefs.xml", ".lock"}).empty());
        EXPECT_TRUE(Leftovers(data / "Lunaris", {"Slika_1.png"}).empty());
        EXPECT_TRUE(Leftovers(data / "MoreGamesData", {"banner.xml"}).empty());
        ShutdownEngine();
    }
    EXPECT_GT(onDisk, 0) << "no save ever completed: the kills came too early to test anything";
    std::printf("crash safety: %d kills, %d of them in the middle of a save, state version %lld\n", kCycles,
                killedMidWrite, onDisk);
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
