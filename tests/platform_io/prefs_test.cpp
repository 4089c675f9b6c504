#include "platform/io/prefs.hpp"

#include <filesystem>
#include <functional>
#include <string>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "temp_dir.hpp"

using platform::Prefs;
namespace Files = platform::Files;

namespace {

// The folder is a member, so it exists before SetUp opens it and is removed once the test body and
// TearDown are done.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Debug::ClearCapture();
        Prefs::Open(dir.path());
    }
    // The placeholder makes an absent file show up as a readable mismatch instead of an access to
    // an empty optional.
    std::string fileText() const { return Files::ReadText(dir / "prefs.xml").value_or("<missing>"); }
    // Goes behind the store's back, so a test must call Open afterwards for the text to count. A
    // failed ASSERT leaves only this helper; the calling test carries on.
    void writeFile(std::string_view text) const { ASSERT_TRUE(Files::WriteAtomic(dir / "prefs.xml", text)); }

    TempDir dir;
};

}  // namespace

TEST_F(PrefsTest, TypesDefaultsAndMismatchedTypes) {
    Prefs::SetInt("brUlaza", 3);
    Prefs::SetString("jezik", "local_en");
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 3);
    EXPECT_EQ(Prefs::GetString("jezik"), "local_en");
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
    // A key that exists with another type answers like a missing one: the caller's default comes
    // back, with no conversion.
    EXPECT_EQ(Prefs::GetInt("jezik", 5), 5);
    EXPECT_EQ(Prefs::GetString("brUlaza", "d"), "d");
    EXPECT_TRUE(Prefs::HasKey("brUlaza"));
    EXPECT_FALSE(Prefs::HasKey("missing"));

    // A key can change type.
    Prefs::SetString("brUlaza", "x");
    // The string replaced the integer under the same key, so the old 3 must not be found any more.
    EXPECT_EQ(Prefs::GetInt("brUlaza", -1), -1);
    EXPECT_EQ(Prefs::GetString("brUlaza"), "x");
}

TEST_F(PrefsTest, EveryChangeIsOnDiskInTheTypedMapFormat) {
    Prefs::SetInt("brUlaza", 3);
    Prefs::SetString("jezik", "local_en");
    Prefs::SetInt("zvuk", -12);
    Prefs::DeleteKey("zvuk");
    // Compares the whole text, so indentation, header and final newline are all part of the
    // format. The keys were set in alphabetical order, so this does not tell insertion order from
    // sorted order.
    EXPECT_EQ(fileText(),
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
              "<map>\n"
              "    <int name=\"brUlaza\" value=\"3\" />\n"
              "    <string name=\"jezik\">local_en</string>\n"
              "</map>\n");

    Prefs::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 3);
    EXPECT_EQ(Prefs::GetString("jezik"), "local_en");
    EXPECT_FALSE(Prefs::HasKey("zvuk"));

    // Reopening straight afterwards shows that the removal reached the disk without a separate
    // save step.
    Prefs::DeleteAll();
    Prefs::Open(dir.path());
    EXPECT_FALSE(Prefs::HasKey("brUlaza"));
}

TEST_F(PrefsTest, SpecialCharactersSurviveARestart) {
    // Each value breaks a careless writer or reader: the second would close its element and add an
    // entry named x, the blanks could be trimmed, and XML parsers turn a raw CR LF into a single
    // LF. The empty string must come back as stored, not as the default.
    const std::string values[] = {
        "a & b < c > d \" e ' f",
        "</string><int name=\"x\" value=\"1\" />",
        "   ",
        "two\r\nlines\tand tab",
        "\xc5\xa1ljiva \xc4\x8d",  // UTF-8 letters
        "",
    };
    // The key ends up inside a quoted attribute, so it needs escaping too. The index added below
    // keeps the keys distinct.
    const std::string key = "k\"<&>'ey";
    for (std::size_t i = 0; i < std::size(values); ++i) Prefs::SetString(key + std::to_string(i), values[i]);
    Prefs::Open(dir.path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(Prefs::GetString(key + std::to_string(i), "default"), values[i]) << i;
    }
    EXPECT_FALSE(Prefs::HasKey("x"));
}

TEST_F(PrefsTest, OtherTypesInTheFileAreKept) {
    // SetUp opened the folder while it was still empty, so the Open below is what brings these
    // entries in.
    writeFile(
        "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
        "<map>\n"
        "    <boolean name=\"flag\" value=\"true\" />\n"
        "    <long name=\"when\" value=\"1700000000000\" />\n"
        "    <float name=\"ratio\" value=\"0.5\" />\n"
        "    <int name=\"sound\" value=\"1\" />\n"
        "</map>\n");
    Prefs::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt("sound"), 1);
    EXPECT_EQ(Prefs::GetInt("flag", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("when"));
    // Changing one known entry rewrites the file, which is the moment when entries of other types
    // could be dropped.
    Prefs::SetInt("sound", 0);
    const std::string text = fileText();
    EXPECT_NE(text.find("<boolean name=\"flag\" value=\"true\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<long name=\"when\" value=\"1700000000000\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<float name=\"ratio\" value=\"0.5\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<int name=\"sound\" value=\"0\" />"), std::string::npos) << text;
}

TEST_F(PrefsTest, CorruptFileIsSetAsideAndTheGameGoesOn) {
    // An unrelated file in the same folder, compared at the end to show that recovery touches only
    // prefs.xml.
    ASSERT_TRUE(Files::WriteAtomic(dir / "Photo01.png", std::string_view("picture")));
    const std::string bad[] = {
        "<map><int name=\"a\" value=\"1\"",               // cut off
        "\x89PNG not xml at all",                         // garbage
        "<other><int name=\"a\" value=\"1\" /></other>",  // wrong root
        "<map><int name=\"a\" value=\"many\" /></map>",   // unreadable value
    };
    // Each bad file keeps a name of its own: the first the plain one, the later ones numbered.
    const std::string aside[] = {"prefs.xml.corrupt", "prefs.xml.corrupt.1", "prefs.xml.corrupt.2",
                                 "prefs.xml.corrupt.3"};
    // The order matters: files set aside earlier stay in the folder, so the second case has to
    // find the plain name taken and move on to .1.
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        const std::string& text = bad[i];
        SCOPED_TRACE(text);
        writeFile(text);
        // Without this, messages from an earlier case could satisfy the checks of this one.
        platform::Debug::ClearCapture();
        Prefs::Open(dir.path());
        // In the cut-off case the entry's name and value are complete before the text ends, yet
        // nothing from a rejected file may be kept.
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_TRUE(platform::Debug::CapturedContains("prefs.xml"));
        EXPECT_TRUE(platform::Debug::CapturedContains(aside[i]));
        EXPECT_FALSE(Prefs::ReadOnly());
        // Setting the file aside must leave the store writable, so a new value has to survive a
        // reopen.
        Prefs::SetInt("brUlaza", 1);
        Prefs::Open(dir.path());
        EXPECT_EQ(Prefs::GetInt("brUlaza"), 1);
    }
    // Checked after the loop, so that a later case overwriting an earlier copy would be noticed.
    for (std::size_t i = 0; i < std::size(bad); ++i) EXPECT_EQ(Files::ReadText(dir / aside[i]), bad[i]) << aside[i];
    EXPECT_EQ(Files::ReadText(dir / "Photo01.png"), "picture");
}

namespace {

// prefs.xml with one entry of a type the game does not know, nested depth deep.
std::string WithDeepEntry(int depth) {
    std::string s =
        "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
        "    <int name=\"brUlaza\" value=\"41\" />\n    <set name=\"deep\">";
    // Each level costs seven characters, so a depth of 20,000 gives about 140,000 bytes and
    // 200,000 gives about 1,400,000.
    for (int i = 0; i < depth; ++i) s += "<a>";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s + "</set>\n</map>\n";
}

}  // namespace

TEST_F(PrefsTest, AbsurdFilesAreRefusedAndSetAside) {
    struct Case {
        const char* what;
        std::string file;
        std::string says;
    };
    // The two depths reach different limits: the first file is below 1048576 bytes and fails on
    // nesting, the second is already too large.
    const Case cases[] = {
        {"nested 20,000 deep", WithDeepEntry(20000), "deeper than the limit of 16"},
        {"nested 200,000 deep", WithDeepEntry(200000), "larger than the limit of 1048576 bytes"},
        {"a document type", "<!DOCTYPE map [<!ENTITY e \"x\">]><map><string name=\"s\">&e;</string></map>", "DOCTYPE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.file);
        platform::Debug::ClearCapture();
        Prefs::Open(dir.path());
        // The count of 41 stands before the deep entry, so this fails if a partly parsed file is
        // kept.
        EXPECT_FALSE(Prefs::HasKey("brUlaza"));
        EXPECT_TRUE(platform::Debug::CapturedContains(c.says));
        EXPECT_TRUE(platform::Debug::CapturedContains((dir / "prefs.xml").string()));
        EXPECT_EQ(Files::ReadText(dir / "prefs.xml.corrupt"), c.file);
        Prefs::SetInt("brUlaza", 1);
        // The new file holds one short entry, about a hundred bytes, so nothing of the refused
        // text was carried over.
        EXPECT_LT(fileText().size(), 200u);
        // Frees the plain name; otherwise the next case would be set aside under a numbered one.
        ASSERT_TRUE(Files::Delete(dir / "prefs.xml.corrupt"));
    }
}

// The set holds a closing tag inside CDATA and a '>' inside quotes, so a plain search for either
// would end the entry too early.
TEST_F(PrefsTest, UnknownEntriesAreWrittenBackExactlyAsRead) {
    // Odd spacing, a comment, CDATA and quotes with '>' inside: all of it must come back as it
    // was, however many times the file is rewritten.
    const std::string set =
        "<set name=\"tags\">\n\t\t<string>a &amp; b</string>\n  <!-- <kept> -->\n"
        "<string><![CDATA[</set> <x>]]></string><string  q='>'/>\n    </set>";
    const std::string flag = "<boolean name=\"flag\" value=\"true\"/>";
    // The flag is indented by two spaces here but expected with four below: the entry's own text
    // is kept, the indentation before it is not.
    writeFile("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    " + set + "\n  " + flag +
              "\n    <int name=\"sound\" value=\"1\" />\n</map>\n");
    Prefs::Open(dir.path());
    std::string first;
    for (int i = 0; i < 5; ++i) {
        // Going to 0 and back to 1 in the first round makes the value really change before the
        // baseline is taken.
        Prefs::SetInt("sound", i);
        Prefs::SetInt("sound", 1);
        if (i == 0) first = fileText();
        EXPECT_EQ(fileText(), first);  // no growth, no churn
    }
    EXPECT_NE(first.find("    " + set + "\n"), std::string::npos) << first;
    EXPECT_NE(first.find("    " + flag + "\n"), std::string::npos) << first;
    Prefs::Open(dir.path());
    EXPECT_TRUE(Prefs::HasKey("tags"));
    EXPECT_EQ(Prefs::GetInt("sound"), 1);
}

namespace {

// Runs body in a child process (as an unprivileged user when asked and this runs as root, since
// root reads any file) and returns its exit status: 0 when every check in it held.
int InChild(bool unprivileged, const std::function<int()>& body) {
    // The child leaves through _exit, so it runs neither the test framework's shutdown nor the
    // TempDir destructor, which would delete the parent's folder.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first, since a process that has given up root may no longer do
        // so. Status 100 marks a failure here, apart from the body's own results.
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status, so 200 stands for that.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

int CountLogLines(std::string_view needle) {
    int n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (const auto& line : platform::Debug::Captured()) n += line.text.find(needle) != std::string::npos;
    return n;
}

const std::string kStored =
    "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <int name=\"brUlaza\" value=\"41\" "
    "/>\n</map>\n";

}  // namespace

// A file that is there but cannot be read now is not corrupt: it stays as it is, the run goes on
// with defaults, and nothing is written over it.
TEST_F(PrefsTest, UnreadableFileIsLeftAloneAndNotWrittenOver) {
    namespace fs = std::filesystem;
    const fs::path file = dir / "prefs.xml";
    // make sets up the path in the parent before the fork, and unchanged inspects it there after
    // the child has ended.
    struct Case {
        const char* what;
        bool unprivileged;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const auto sameText = [&] { return fs::is_regular_file(file) && Files::ReadText(file) == kStored; };
    // Each case fails differently: denied access, a path that opens but gives an error on reading,
    // a FIFO whose plain open would wait for a writer, and a folder in the file's place.
    const Case cases[] = {
        {"no permission", true,
         [&] {
             writeFile(kStored);
             // For root, owner-only access is enough to shut out the child, which changes user;
             // otherwise the child is the owner, so all permissions go.
             fs::permissions(file, ::geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
             fs::permissions(dir.path(), fs::perms::all);  // the unprivileged child may enter (and could write)
         },
         sameText},
        {"input error", false, [&] { fs::create_symlink("/proc/self/mem", file); },
         [&] { return fs::is_symlink(file) && fs::read_symlink(file) == "/proc/self/mem"; }},
        {"FIFO", false, [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, [&] { return fs::is_fifo(file); }},
        {"folder", false, [&] { ASSERT_TRUE(Files::CreateDirectories(file / "inner")); },
         [&] { return fs::is_directory(file / "inner"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const int failed = InChild(c.unprivileged, [&] {
            platform::Debug::ClearCapture();
            Prefs::Open(dir.path());
            // One bit per check, so the exit status tells which ones failed: 5 means the first and
            // the third.
            int bad = 0;
            if (Prefs::GetInt("brUlaza", -1) != -1) bad |= 1;
            if (!Prefs::ReadOnly()) bad |= 2;
            Prefs::SetInt("brUlaza", 1);  // the start-up's own write
            Prefs::SetString("jezik", "local_de");
            if (Prefs::GetInt("brUlaza") != 1 || Prefs::GetString("jezik") != "local_de") bad |= 4;  // kept for the run
            if (CountLogLines("prefs.xml") != 1) bad |= 8;  // said once, naming the file
            return bad;
        });
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(c.unchanged());
        // symlink_status does not follow links, so even a dangling link under this name would
        // count.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.xml.corrupt")));
        fs::permissions(dir.path(), fs::perms::owner_all);
        if (std::string(c.what) == "no permission") {
            // Readable again: the stored count is still there.
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            Prefs::Open(dir.path());
            EXPECT_EQ(Prefs::GetInt("brUlaza"), 41);
        }
        // Clears whatever the case made, folder tree included, since the next one creates the same
        // path. For the symlink only the link goes.
        fs::remove_all(file);
    }
}

// Two copies of the game on one data folder: the second reads the settings but writes nothing,
// so nothing the first one stores is lost; a copy that crashes frees the folder.
TEST_F(PrefsTest, SecondCopyOnTheFolderWritesNothing) {
    writeFile(kStored);
    TempDir elsewhere;
    Prefs::Open(elsewhere.path());  // this process lets go of dir

    // ready carries the child's state to the parent; quit is never written to and only keeps the
    // child waiting.
    int ready[2], quit[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(quit), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        Prefs::Open(dir.path());
        char c = Prefs::ReadOnly() ? 'r' : 'w';
        [[maybe_unused]] auto w = ::write(ready[1], &c, 1);
        [[maybe_unused]] auto r = ::read(quit[0], &c, 1);  // holds the folder until told
        ::_exit(0);
    }
    char first = 0;
    // Blocks until the child has finished its Open, so the parent is certain to come second.
    ASSERT_EQ(::read(ready[0], &first, 1), 1);
    EXPECT_EQ(first, 'w');

    platform::Debug::ClearCapture();
    Prefs::Open(dir.path());
    EXPECT_TRUE(Prefs::ReadOnly());
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 41);
    EXPECT_TRUE(platform::Debug::CapturedContains("another copy of the game (process " + std::to_string(other) + ")"));
    EXPECT_TRUE(platform::Debug::CapturedContains((dir / "prefs.xml").string()));
    Prefs::SetInt("brUlaza", 42);
    // The new value holds for this run in memory, while the file below still has 41.
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 42);
    EXPECT_EQ(fileText(), kStored);

    ::kill(other, SIGKILL);  // a crash, not a clean exit
    ::waitpid(other, nullptr, 0);
    for (int fd : {ready[0], ready[1], quit[0], quit[1]}) ::close(fd);
    // The child has been killed and reaped by this point, so the folder must open for writing
    // again.
    Prefs::Open(dir.path());
    EXPECT_FALSE(Prefs::ReadOnly());
    Prefs::SetInt("brUlaza", 42);
    Prefs::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 42);
}

// Whatever stands where the lock file belongs, a lock that cannot be taken guards nothing: the
// run reads the settings and writes nothing, as when another copy holds the folder.
TEST_F(PrefsTest, ALockThatCannotBeTakenMakesTheRunReadOnly) {
    namespace fs = std::filesystem;
    const fs::path lock = dir / Files::FolderLock::kFileName;
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(lock / "inside"); }},
        {"a link", [&] { fs::create_symlink(dir / "elsewhere", lock); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir elsewhere;
        Prefs::Open(elsewhere.path());  // this process lets go of dir
        writeFile(kStored);
        fs::remove_all(lock);
        c.make();
        platform::Debug::ClearCapture();
        Prefs::Open(dir.path());
        EXPECT_TRUE(Prefs::ReadOnly());
        EXPECT_FALSE(Prefs::HeldByAnotherCopy());
        EXPECT_TRUE(platform::Debug::CapturedContains("cannot lock the data folder"));
        EXPECT_EQ(Prefs::GetInt("brUlaza"), 41);
        Prefs::SetInt("brUlaza", 42);
        EXPECT_EQ(fileText(), kStored);
        EXPECT_FALSE(fs::exists(dir / "elsewhere"));
        Prefs::Open(elsewhere.path());
        fs::remove_all(lock);
    }
    // With the lock file a plain file again, the folder is written as before.
    Prefs::Open(dir.path());
    EXPECT_FALSE(Prefs::ReadOnly());
}
