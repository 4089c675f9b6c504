// The desktop host's own saving, sharing and wallpaper, against a made-up home folder and a
// search path of fake programs that write down how they were started.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "app/engine_setup.hpp"
#include "host/desktop_actions.hpp"
#include "host/host.hpp"
#include "host/notes.hpp"
#include "platform/assets/image.hpp"
#include "platform/core/log.hpp"
#include "platform/core/files.hpp"
#include "platform_io/temp_dir.hpp"

namespace fs = std::filesystem;
using host::DesktopActions;
using host::DesktopSettings;

namespace {

// Reads in binary so picture bytes compare exactly. A file that does not exist gives an empty
// string and no error, so Starts returns an empty list for a program that was never started.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Makes the parent folders first, since ofstream does not, and replaces a file already there. The
// stream is a temporary that closes at the end of its statement, so a script written here is
// complete before its mode is changed or it is started.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Counts hidden names too, so a leftover temporary file shows up in the total. It does not look
// into subfolders, and it throws when the folder is missing.
std::size_t EntriesIn(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

class DesktopActionsTest : public ::testing::Test {
protected:
    // Builds a private home, program folder and data folder with one small real PNG. The program
    // folder starts empty: a test that wants an external tool must call FakeTool before the action
    // that uses it.
    void SetUp() override {
        ASSERT_FALSE(tmp.path().empty());
        fs::create_directories(home());
        fs::create_directories(bin());
        fs::create_directories(tmp / "data");
        platform::Image img;
        img.width = 3, img.height = 2;
        // Four bytes a pixel: 3 * 2 * 4 = 24 bytes, each 200.
        img.rgba.assign(3 * 2 * 4, 200);
        picture = tmp / "data" / "Photo01.png";
        const auto png = platform::EncodePng(img);
        ASSERT_TRUE(platform::Files::WriteAtomic(picture, png));
        pictureBytes = Read(picture);
        platform::Debug::SetConsoleLevel(platform::LogLevel::Error);
        // CapturedContains then sees only what this test logged.
        platform::Debug::ClearCapture();
    }

    fs::path home() const { return tmp / "home"; }
    fs::path bin() const { return tmp / "bin"; }
    fs::path record(const std::string& tool) const { return tmp / (tool + ".log"); }

    // A program on the search path that notes each start: its arguments, one a line, then
    // "--", in one write (two starts may run at once); it also keeps its standard input.
    void FakeTool(const std::string& name) {
        const fs::path p = bin() / name;
        // Started with "--type" and "image/png", the script builds "--type\nimage/png\n" in r and
        // appends that plus "--\n" to the log. The log grows with each start, while the .stdin
        // file is overwritten and holds the input of the last start to write it.
        Write(p, "#!/bin/sh\nr=''\nfor a in \"$@\"; do r=\"$r$a\n\"; done\nprintf '%s--\\n' \"$r\" >> '" +
                     record(name).string() + "'\ncat > '" + (tmp / (name + ".stdin")).string() + "'\n");
        // A file written through a stream is not executable, so without this the script could not
        // be started.
        fs::permissions(p, fs::perms::owner_all);
    }
    // The starts of a program, each as its argument lines, in sorted order.
    std::vector<std::string> Starts(const std::string& tool) const {
        std::vector<std::string> out;
        const std::string all = Read(record(tool));
        // Cuts at "--" followed by a line end, so an argument such as "--type" does not end a
        // record. Stepping 3 past the match skips the marker, and text after the last marker is
        // dropped.
        for (std::size_t at = 0, end; (end = all.find("--\n", at)) != std::string::npos; at = end + 3)
            out.push_back(all.substr(at, end - at));
        // Gives starts that overlap a fixed order to compare with. "picture-uri\n" sorts before
        // "picture-uri-dark\n" because a line end is lower than a dash.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Each call gives a fresh object over the same folders, so what carries over from one to the
    // next is on disk. The clipboard callback captures the fixture, which outlives the objects
    // made in a test body.
    DesktopActions Make(bool wayland = false) {
        DesktopSettings s;
        s.home = home();
        s.configHome = home() / ".config";
        s.dataDir = tmp / "data";
        // Only the test's own folder is searched, so tools installed on the machine do not change
        // the result.
        s.searchPath = bin().string();
        s.wayland = wayland;
        s.gameName = "Fairy Dress-Up";
        s.shareLink = "https://example.org/get/dressup";
        s.setClipboardText = [this](const std::string& t) {
            clipboard = t;
            return true;
        };
        return DesktopActions(std::move(s));
    }

    // The expected folder when no user-dirs.dirs names another one: Pictures, then the game's
    // name.
    fs::path Gallery() const { return home() / "Pictures" / "Fairy Dress-Up"; }

    TempDir tmp;
    fs::path picture;
    std::string pictureBytes;
    std::string clipboard;
};

TEST_F(DesktopActionsTest, SavingTwiceKeepsBothAndNeverOverwrites) {
    auto actions = Make();
    const fs::path first = actions.SaveToGallery(picture.string());
    const fs::path second = actions.SaveToGallery(picture.string());
    EXPECT_EQ(first, Gallery() / "Photo01.png");
    EXPECT_EQ(second, Gallery() / "Photo01 (2).png");
    EXPECT_EQ(Read(first), pictureBytes);
    EXPECT_EQ(Read(second), pictureBytes);
    // A file the user put there under the next name stays as it was.
    Write(Gallery() / "Photo01 (3).png", "mine");
    // Names (2) and (3) are taken by now, the latter by a file the game did not write, so the next
    // free number is 4.
    EXPECT_EQ(actions.SaveToGallery(picture.string()), Gallery() / "Photo01 (4).png");
    EXPECT_EQ(Read(Gallery() / "Photo01 (3).png"), "mine");
    // Nothing half-written or hidden is left beside them.
    EXPECT_EQ(EntriesIn(Gallery()), 4u);
}

TEST_F(DesktopActionsTest, PicturesFolderFollowsTheUserDirsFile) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no user-dirs.dirs
        fs::path expect;   // below the home folder unless absolute
    } cases[] = {
        {"no file", nullptr, "Pictures"},
        {"below home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
        {"among others, after a comment",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/My Pics\"\n",
         "My Pics"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/family/pictures\"\n", "/srv/family/pictures"},
        {"switched off (the home folder itself)", "XDG_PICTURES_DIR=\"$HOME/\"\n", "Pictures"},
        {"relative values are not folders", "XDG_PICTURES_DIR=\"Pictures2\"\n", "Pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without the file the row before it wrote.
        fs::remove_all(home() / ".config");
        if (c.file) Write(home() / ".config" / "user-dirs.dirs", c.file);
        // "Bilder" is expected below the home folder, while "/srv/family/pictures" stands as it
        // is. The test only asks for the folder and saves nothing there.
        const fs::path base = c.expect.is_absolute() ? c.expect : home() / c.expect;
        EXPECT_EQ(Make().GalleryFolder(), base / "Fairy Dress-Up");
    }
}

TEST_F(DesktopActionsTest, FailedSaveLosesNothingAlreadySaved) {
    auto actions = Make();
    const fs::path kept = actions.SaveToGallery(picture.string());

    // A full disk: writes beyond a few bytes fail (the limit's signal is ignored so write
    // reports the error instead).
    auto* old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // A PNG's signature and header chunk alone take 33 bytes, so 16 is too few for any picture.
    // Only the soft limit is lowered, which lets the process raise it again afterwards.
    tiny.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(actions.SaveToGallery(picture.string()), host::HostError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Put back after the limit is lifted: with the default action in force, a write past the tiny
    // limit would end the whole test process.
    std::signal(SIGXFSZ, old);
    EXPECT_TRUE(platform::Debug::CapturedContains("SaveToGallery: cannot write"));
    // Only the first save is left, so the failed one removed whatever it had begun.
    EXPECT_EQ(EntriesIn(Gallery()), 1u);
    EXPECT_EQ(Read(kept), pictureBytes);

    // A pictures folder that cannot be made (a file stands in its way).
    fs::remove_all(home() / "Pictures");
    // A plain file named Pictures means the game's folder cannot be created below it.
    Write(home() / "Pictures", "not a folder");
    platform::Debug::ClearCapture();
    EXPECT_THROW(actions.SaveToGallery(picture.string()), host::HostError);
    EXPECT_TRUE(platform::Debug::CapturedContains("SaveToGallery: cannot make"));
    EXPECT_EQ(Read(home() / "Pictures"), "not a folder");
}

TEST_F(DesktopActionsTest, RefusesWhatIsNotThePicture) {
    // The name ends in .png but the content is text, so a check of the extension alone would let
    // it through.
    Write(tmp / "data" / "notes.png", "plain text");
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"empty", ""},
        {"relative", "data/Photo01.png"},
        {"missing", (tmp / "data" / "Photo09.png").string()},
        {"a folder", (tmp / "data").string()},
        {"not a PNG", (tmp / "data" / "notes.png").string()},
    };
    auto actions = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(actions.SaveToGallery(c.path), host::HostError);
        EXPECT_THROW(actions.SharePhoto(c.path), host::HostError);
        EXPECT_THROW(actions.Wallpaper(c.path), host::HostError);
    }
    // The refusal comes before the gallery folder is made, so a bad path leaves no empty folder
    // behind.
    EXPECT_FALSE(fs::exists(home() / "Pictures"));
    // With no clipboard program on the search path, an accepted SharePhoto would have put the path
    // here as text.
    EXPECT_TRUE(clipboard.empty());
}

TEST_F(DesktopActionsTest, WithTheOptionalProgramsEachIsStartedWithItsArguments) {
    for (const char* t : {"notify-send", "xclip", "wl-copy", "gsettings"}) FakeTool(t);
    {
        auto actions = Make();
        const fs::path saved = actions.SaveToGallery(picture.string());
        actions.SharePhoto(picture.string());
        const fs::path wall = actions.Wallpaper(picture.string());
        // The programs run on their own, so their logs and saved input can be compared only once
        // they have ended.
        ASSERT_TRUE(actions.Settle(std::chrono::seconds(10)));

        EXPECT_EQ(wall.parent_path(), tmp / "data");
        EXPECT_EQ(Read(wall), pictureBytes);
        EXPECT_EQ(Starts("xclip"), std::vector<std::string>{"-selection\nclipboard\n-t\nimage/png\n"});
        EXPECT_EQ(Read(tmp / "xclip.stdin"), pictureBytes);
        // Both clipboard programs are present, yet outside Wayland only xclip is started.
        EXPECT_FALSE(fs::exists(record("wl-copy")));
        // The address is passed inside single quotes, as gsettings reads a string value. This is
        // why FileUri must encode a quote within the path.
        const std::string value = "'" + host::FileUri(wall) + "'";
        EXPECT_EQ(Starts("gsettings"),
                  (std::vector<std::string>{"get\norg.gnome.desktop.background\npicture-uri\n",
                                            "set\norg.gnome.desktop.background\npicture-uri\n" + value + "\n",
                                            "set\norg.gnome.desktop.background\npicture-uri-dark\n" + value + "\n"}));
        // Other notifications may be among these starts, so the test counts the one for the save
        // and does not compare the whole list.
        const auto notes = Starts("notify-send");
        EXPECT_EQ(std::count(notes.begin(), notes.end(),
                             "--app-name=Fairy Dress-Up\n--icon=" + saved.string() + "\nPicture saved\nSaved as " +
                                 saved.string() + "\n"),
                  1);
        // xclip took the picture, so the window's clipboard was not used as well.
        EXPECT_TRUE(clipboard.empty());
    }
    // A Wayland session takes wl-copy first.
    auto actions = Make(true);
    actions.SharePhoto(picture.string());
    ASSERT_TRUE(actions.launcher().WaitAll(std::chrono::seconds(10)));
    EXPECT_EQ(Starts("wl-copy"), std::vector<std::string>{"--type\nimage/png\n"});
    EXPECT_EQ(Read(tmp / "wl-copy.stdin"), pictureBytes);
}

// The wallpaper counts as set only when the desktop's settings read back the new picture:
// without a running desktop session gsettings may end well and change nothing.
TEST_F(DesktopActionsTest, WallpaperIsSetOnlyWhenTheDesktopTakesIt) {
    struct Case {
        const char* name;
        const char* gsettings;  // the body of a fake gsettings; $store keeps its values
        bool taken;
    } cases[] = {
        {"a desktop that keeps the keys",
         "if [ \"$1\" = set ]; then printf '%s' \"$4\" > \"$store.$3\"; else cat \"$store.$3\"; echo; fi", true},
        {"no session: the change is lost",
         "if [ \"$1\" = set ]; then echo 'failed to commit changes to dconf' >&2; else echo \"'file:///old.png'\"; fi",
         false},
        {"no such schema", "echo 'No such schema' >&2; exit 1", false},
    };
    // The first script stores $4 under the key and prints it back, so the value read matches. The
    // second ends with success but still answers with the old address, and the third fails
    // outright. Only the first may count as set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = bin() / "gsettings";
        Write(p, "#!/bin/sh\nstore='" + (tmp / "keys").string() + "'\n" + c.gsettings + "\n");
        fs::permissions(p, fs::perms::owner_all);
        // Notes outlive the DesktopActions that left them, so those of earlier rows and tests are
        // taken out first.
        while (host::TakeNote()) {}
        platform::Debug::ClearCapture();
        auto actions = Make();
        const fs::path wall = actions.Wallpaper(picture.string());
        ASSERT_TRUE(actions.Settle(std::chrono::seconds(10)));
        EXPECT_EQ(platform::Debug::CapturedContains("Wallpaper: set to " + wall.string()), c.taken);
        EXPECT_EQ(platform::Debug::CapturedContains("Wallpaper: not set"), !c.taken);
        // Read after Settle, because the verdict depends on what the started gsettings answers.
        EXPECT_EQ(host::TakeNote(), c.taken ? host::Note::WallpaperSet : host::Note::WallpaperFailed);
        EXPECT_EQ(Read(wall), pictureBytes);  // the picture is there either way
    }
}

// What was done is said on screen too: each outcome leaves its note.
TEST_F(DesktopActionsTest, EachOutcomeLeavesItsNote) {
    while (host::TakeNote()) {}
    auto actions = Make();
    actions.SaveToGallery(picture.string());
    EXPECT_EQ(host::TakeNote(), host::Note::Saved);
    actions.SharePhoto(picture.string());  // no clipboard program: the path as text
    EXPECT_EQ(host::TakeNote(), host::Note::Copied);
    actions.Share("");
    EXPECT_EQ(host::TakeNote(), host::Note::LinkCopied);
    actions.Wallpaper(picture.string());  // no gsettings
    EXPECT_EQ(host::TakeNote(), host::Note::WallpaperReady);
    // Four actions left four notes and nothing more.
    EXPECT_EQ(host::TakeNote(), std::nullopt);
}

TEST_F(DesktopActionsTest, WithoutTheOptionalProgramsTheWindowClipboardAndTheLogStandIn) {
    auto actions = Make();
    EXPECT_EQ(actions.SaveToGallery(picture.string()), Gallery() / "Photo01.png");
    actions.SharePhoto(picture.string());
    EXPECT_EQ(clipboard, picture.string());
    actions.Share("");
    // An empty text stands for the game's own link, the shareLink set in Make. The text shared
    // next replaces it on the clipboard and has no link added.
    EXPECT_EQ(clipboard, "https://example.org/get/dressup");
    actions.Share("Look at my fairy!");
    EXPECT_EQ(clipboard, "Look at my fairy!");
    const fs::path wall = actions.Wallpaper(picture.string());
    EXPECT_EQ(Read(wall), pictureBytes);
    EXPECT_TRUE(platform::Debug::CapturedContains("Wallpaper: this desktop offers no way to set the wallpaper"));
    // With no program found, nothing was started that could still be running.
    EXPECT_EQ(actions.launcher().running(), 0u);
}

TEST_F(DesktopActionsTest, WallpaperFilesAreTakenInTurnSoTheAddressChanges) {
    auto actions = Make();
    const fs::path a = actions.Wallpaper(picture.string());
    // File times may be coarse: make the first one plainly older.
    fs::last_write_time(a, fs::last_write_time(a) - std::chrono::hours(1));
    const fs::path b = actions.Wallpaper(picture.string());
    EXPECT_NE(a, b);
    // Now b is the older file although it was written last. Plain alternation would give a here,
    // so getting b shows that the file times decide.
    fs::last_write_time(a, fs::last_write_time(b) + std::chrono::hours(1));
    EXPECT_EQ(actions.Wallpaper(picture.string()), b);
}

TEST_F(DesktopActionsTest, FileAddressesCarryNoQuoteOrSpace) {
    // The space becomes %20 and the quote %27, while the slashes stay. The result can then sit
    // inside the single quotes of a gsettings value.
    EXPECT_EQ(host::FileUri("/home/ana/My Pics/it's.png"), "file:///home/ana/My%20Pics/it%27s.png");
}

TEST_F(DesktopActionsTest, HeadlessRunsOnlyRecord) {
    // Even with the real environment pointing at a home folder, a headless desktop host touches
    // nothing in it.
    const char* oldHome = std::getenv("HOME");
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    const std::string keep = oldHome ? oldHome : "";
    ::setenv("HOME", home().c_str(), 1);
    EngineSetup s;
    s.headless = true;
    s.dataDir = tmp / "data";
    s.host = "desktop";
    InitEngine(s);
    // Makes sure the desktop host is the one in place. With another host the empty folders below
    // would prove nothing.
    ASSERT_NE(dynamic_cast<host::DesktopHost*>(&host::Host::Get()), nullptr);
    host::Host::Get().Call("SaveToGallery", {picture.string()});
    host::Host::Get().Call("Wallpaper", {picture.string()});
    // Shut down while HOME still points at the test's folder, so anything written on the way out
    // would be seen there too.
    ShutdownEngine();
    if (oldHome) ::setenv("HOME", keep.c_str(), 1);
    EXPECT_EQ(EntriesIn(home()), 0u);
    // The data folder already holds the source picture, so the test looks for the wallpaper names
    // and does not count entries.
    EXPECT_FALSE(fs::exists(tmp / "data" / "wallpaper-1.png"));
    EXPECT_FALSE(fs::exists(tmp / "data" / "wallpaper-2.png"));
}

}  // namespace
