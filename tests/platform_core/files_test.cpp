/*
 * Checks the file layer on a real file system: replacing and creating files, bounded reads,
 * setting bad files aside, clearing leftover temporaries and locking a folder. Tests work inside
 * their own TempDir and often count its entries afterwards, so a stray temporary file shows up as
 * one entry too many. One test also goes through the web request, image, scene and resource
 * loaders, to show that they refuse the same odd inputs as the plain reader. The scene folder,
 * resource roots, log capture and alarm belong to the whole process, so the tests that use them
 * reset or restore them.
 */
#include "platform/core/files.hpp"

#include <filesystem>
#include <functional>
#include <string>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/assets/image.hpp"
#include "platform/assets/resources.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/log.hpp"
#include "platform/io/web_request.hpp"
#include "platform/scene_io/scene_loader.hpp"
#include "platform_io/temp_dir.hpp"

namespace Files = platform::Files;

namespace {

// Counts direct children only, without descending. The iterator leaves out just "." and "..", so
// hidden names count too, and a leftover dot-named temporary cannot escape the tests that compare
// this number.
std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

}  // namespace

// The first text is longer than the second, so a write over the old bytes without replacing the
// file would leave a tail and fail the exact comparison.
TEST(Files, WriteAtomicReplacesAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto target = dir / "banner.xml";
    ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("old contents, longer than the new")));
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("new"), &error)) << error;
    EXPECT_EQ(Files::ReadText(target), "new");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(Files, FailedWriteReportsAndLeavesNothing) {
    TempDir dir;
    std::string error;
    // The parent folder is missing here, and the write is expected to fail rather than create it.
    EXPECT_FALSE(Files::WriteAtomic(dir / "no-such-folder/x.txt", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
    // A folder in the way of the rename: the write fails and its temporary file goes away.
    ASSERT_TRUE(Files::CreateDirectories(dir / "taken/inner"));
    EXPECT_FALSE(Files::WriteAtomic(dir / "taken", std::string_view("x"), &error));
    // The one entry is the folder "taken" itself; its child "inner" is a level deeper and is not
    // counted.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(Files, WriteNewNeverReplacesWhatIsThere) {
    TempDir dir;
    ASSERT_TRUE(Files::CreateDirectories(dir / "folder"));
    // The link's target does not exist. A check that follows links would call this name free, so
    // the case holds only if the link itself counts as something there.
    std::filesystem::create_symlink(dir / "elsewhere.png", dir / "link.png");
    ASSERT_TRUE(Files::WriteAtomic(dir / "old.png", std::string_view("keep me")));
    const std::uint8_t bytes[] = {1, 2, 3};
    struct Case {
        const char* name;
        Files::WriteNewStatus expect;
    } cases[] = {
        {"new.png", Files::WriteNewStatus::Written},
        {"old.png", Files::WriteNewStatus::Exists},
        {"folder", Files::WriteNewStatus::Exists},
        {"link.png", Files::WriteNewStatus::Exists},  // even a link to nothing
        {"no-such-folder/x.png", Files::WriteNewStatus::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Files::WriteNew(dir / c.name, bytes, &error), c.expect);
        // The message is empty exactly when the file was written, so Exists carries an explanation
        // just as Failed does.
        EXPECT_EQ(error.empty(), c.expect == Files::WriteNewStatus::Written) << error;
    }
    EXPECT_EQ(Files::ReadAll(dir / "new.png"), std::vector<std::uint8_t>({1, 2, 3}));
    EXPECT_EQ(Files::ReadText(dir / "old.png"), "keep me");
    // Writing through the dangling link would have created this target.
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.png"));
    // The four are folder, link.png, old.png and the newly written new.png.
    EXPECT_EQ(entriesIn(dir.path()), 4u);  // no temporary file left behind
}

TEST(Files, ReadExistsAndDelete) {
    TempDir dir;
    const auto file = dir / "a.bin";
    // Zero and 255 are included to show that the bytes come back unchanged, with no stop at a zero
    // byte.
    const std::uint8_t data[] = {0, 1, 2, 255};
    EXPECT_FALSE(Files::ReadAll(file));
    EXPECT_FALSE(Files::ReadAll(dir.path()));  // a folder is not a file
    ASSERT_TRUE(Files::WriteAtomic(file, std::span<const std::uint8_t>(data)));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_FALSE(Files::IsDirectory(file));
    EXPECT_EQ(Files::ReadAll(file), std::vector<std::uint8_t>(std::begin(data), std::end(data)));
    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));  // already gone is fine
}

// A FIFO, a folder or a device where a file should be: every reader refuses it at once instead of
// waiting for a writer (or reading /dev/zero forever).
TEST(Files, EveryReaderRefusesWhatIsNotARegularFile) {
    alarm(60);  // a reader that blocks ends the test program instead of hanging the suite
    struct Input {
        const char* what;
        // Returns nothing because gtest's ASSERT macros can only be used in functions returning
        // void.
        std::function<void(const std::filesystem::path&)> make;
    };
    const Input inputs[] = {
        {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const std::filesystem::path& p) { ASSERT_TRUE(Files::CreateDirectories(p)); }},
        {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    struct Reader {
        const char* what;
        // True when it refused; the file is always <folder>/X.xml.
        std::function<bool(const std::filesystem::path& folder)> refuses;
    };
    // Each entry reports true only for a refusal. Where the reader gives a status or message, that
    // is checked too, so failing for an unrelated reason, such as a missing file, does not pass.
    const Reader readers[] = {
        {"Files::ReadAll",
         [](const std::filesystem::path& d) {
             Files::ReadResult r;
             return !Files::ReadAll(d / "X.xml", Files::kDefaultMaxReadBytes, &r) &&
                    r.status == Files::ReadStatus::NotAFile;
         }},
        {"file URL",
         [](const std::filesystem::path& d) {
             auto r = platform::WebRequest::Get("file://" + (d / "X.xml").string());
             // A single poll has to be enough: the request must already be done on the next line,
             // with no loop waiting for it.
             platform::WebRequest::PollAll();
             return r->isDone() && r->error().find("not a regular file") != std::string::npos;
         }},
        {"picture",
         [](const std::filesystem::path& d) {
             std::string error;
             return !platform::LoadImageFile(d / "X.xml", &error) &&
                    error.find("not a regular file") != std::string::npos;
         }},
        {"scene file",
         [](const std::filesystem::path& d) {
             // The scene folder is a process-wide setting, so it is put back before returning,
             // whatever Build answered.
             const auto saved = platform::SceneLoader::sceneFolder();
             platform::SceneLoader::SetSceneFolder(d);
             std::vector<std::shared_ptr<platform::GameObject>> roots;
             std::string error;
             const bool built = platform::SceneLoader::Build("X", roots, error);
             platform::SceneLoader::SetSceneFolder(saved);
             return !built && error.find("X.xml") != std::string::npos;
         }},
        {"text resource",
         [](const std::filesystem::path& d) {
             const auto saved = platform::Resources::roots();
             platform::Resources::SetRoots({d});
             // Every round asks for the same name "X", so the cache is emptied to make the load
             // look in this round's folder.
             platform::Resources::ClearCache();
             const bool refused = !platform::Resources::Load<platform::TextAsset>("X");
             platform::Resources::SetRoots(saved);
             return refused;
         }},
    };
    for (const auto& input : inputs) {
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(reader.what) + " of a " + input.what);
            // A new folder for each of the 15 pairs (3 inputs by 5 readers), since X.xml has to be
            // free before make creates it.
            TempDir dir;
            input.make(dir / "X.xml");
            EXPECT_TRUE(reader.refuses(dir.path()));
        }
    }
    // Cancels the pending alarm, which would otherwise end the program during some later test.
    alarm(0);
}

// The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99. A missing file is
// told apart from one that is too large.
TEST(Files, ReadsAreHeldToTheirLimit) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir / "a.bin", std::string(100, 'x')));
    Files::ReadResult r;
    EXPECT_TRUE(Files::ReadAll(dir / "a.bin", 100, &r));
    EXPECT_EQ(r.status, Files::ReadStatus::Ok);
    EXPECT_FALSE(Files::ReadAll(dir / "a.bin", 99, &r));
    EXPECT_EQ(r.status, Files::ReadStatus::TooLarge);
    EXPECT_NE(r.error.find("limit of 99 bytes"), std::string::npos) << r.error;
    EXPECT_FALSE(Files::ReadAll(dir / "none.bin", 99, &r));
    EXPECT_EQ(r.status, Files::ReadStatus::Missing);
}

namespace {

// The id of a process that has just ended, so no live process has it.
pid_t DeadPid() {
    const pid_t pid = ::fork();
    // The child leaves with _exit so that it neither runs the test program's exit handlers nor
    // flushes its copied output buffers. The parent then waits for it, because an ended child
    // keeps its id until it is reaped.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

// A name qualifies only as a dot, a base name, ".tmp-", the id of a process that is gone, a dash
// and a number. The cases that must stay each break one part of that.
TEST(Files, LeftoverTemporariesOfGoneProcessesAreRemoved) {
    TempDir dir;
    const std::string dead = std::to_string(DeadPid());
    const std::string mine = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {".prefs.xml.tmp-" + dead + "-0", true},
        {".banner.xml.tmp-" + dead + "-17", true},
        {".prefs.xml.tmp-" + mine + "-3", false},    // this process may be writing it
        {".prefs.xml.tmp-" + parent + "-3", false},  // a live process
        {"prefs.xml.tmp-" + dead + "-0", false},     // not hidden: not ours
        {".prefs.xml.tmp-" + dead, false},
        {".prefs.xml.tmp-" + dead + "-x", false},
        {".prefs.xml.tmp-0-1", false},
        {".tmp-" + dead + "-1", false},
        {"prefs.xml", false},
        {"Photo01.png", false},
    };
    for (const auto& c : cases) ASSERT_TRUE(Files::WriteAtomic(dir / c.name, std::string_view("x")));
    // A folder and a link of the pattern are never touched.
    ASSERT_TRUE(Files::CreateDirectories(dir / (".x.tmp-" + dead + "-1")));
    // The link points at prefs.xml, a regular file written above, so a check that followed links
    // would take it for a removable leftover.
    std::filesystem::create_symlink(dir / "prefs.xml", dir / (".y.tmp-" + dead + "-1"));

    // Emptied first, so that the log line looked for below can only come from this removal.
    platform::Debug::ClearCapture();
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.path()), 2);
    for (const auto& c : cases) EXPECT_EQ(Files::Exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(Files::IsDirectory(dir / (".x.tmp-" + dead + "-1")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / (".y.tmp-" + dead + "-1")));
    EXPECT_TRUE(platform::Debug::CapturedContains(".prefs.xml.tmp-" + dead + "-0"));
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "no-such-folder"), 0);
}

// The first copy takes the plain suffix and later ones add .1, .2 and so on. The file is written
// anew each round because the move takes it away.
TEST(Files, MoveAsideNeverReplacesAnEarlierCopy) {
    TempDir dir;
    const auto file = dir / "prefs.xml";
    const std::string expected[] = {"prefs.xml.corrupt", "prefs.xml.corrupt.1", "prefs.xml.corrupt.2"};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_TRUE(Files::WriteAtomic(file, "bad " + std::to_string(i)));
        const auto aside = Files::MoveAside(file, ".corrupt");
        ASSERT_TRUE(aside);
        EXPECT_EQ(aside->filename(), expected[i]);
        EXPECT_FALSE(Files::Exists(file));
    }
    // Read back only after all the moves, so a later move that overwrote an earlier copy would
    // show as the wrong number.
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(Files::ReadText(dir / expected[i]), "bad " + std::to_string(i));
    std::string error;
    EXPECT_FALSE(Files::MoveAside(dir / "missing.xml", ".corrupt", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Files, FolderLockHasOneHolderAtATime) {
    TempDir dir;
    {
        Files::FolderLock first(dir.path());
        ASSERT_EQ(first.status(), Files::FolderLock::Status::Held) << first.detail();
        // The same process asks again while first is alive and still gets Busy, so the lock also
        // excludes holders within one process. The detail names the holder's process id, here our
        // own.
        Files::FolderLock second(dir.path());
        EXPECT_EQ(second.status(), Files::FolderLock::Status::Busy);
        EXPECT_EQ(second.detail(), "process " + std::to_string(::getpid()));
    }
    // Taken after the block has ended, so it succeeds only if destroying the first holder released
    // the folder.
    Files::FolderLock again(dir.path());
    EXPECT_EQ(again.status(), Files::FolderLock::Status::Held);
    // A folder that cannot be locked at all is Failed, not Busy, so callers can tell it from one
    // in use.
    Files::FolderLock nowhere(dir / "no-such-folder");
    EXPECT_EQ(nowhere.status(), Files::FolderLock::Status::Failed);
}
