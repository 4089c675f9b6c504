// Start-up clears what crashed writes of earlier runs left in the folders the game owns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/engine_setup.hpp"
#include "platform/core/files.hpp"

namespace fs = std::filesystem;
namespace Files = platform::Files;

TEST(StartUp, LeftoversOfCrashedSavesAreRemoved) {
    const fs::path data = fs::temp_directory_path() / ("dressup-start-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
    struct Case {
        fs::path file;
        bool removed;
    };
    const Case cases[] = {
        {".prefs.xml.tmp-" + dead + "-0", true},
        {"MoreGamesData/.banner.xml.tmp-" + dead + "-2", true},
        {"Lunaris/.Photo03.png.tmp-" + dead + "-5", true},
        {".prefs.xml.tmp-" + alive + "-0", false},               // its writer is still running
        {"Other/.notes.txt.tmp-" + dead + "-0", false},          // not a folder the game writes
        {"Lunaris/Photo03.png", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Files::CreateDirectories((data / c.file).parent_path()));
        ASSERT_TRUE(Files::WriteAtomic(data / c.file, std::string_view("x")));
    }
    EngineSetup setup;
    setup.dataDir = data;
    setup.host = "none";
    InitEngine(setup);
    for (const auto& c : cases) EXPECT_EQ(Files::Exists(data / c.file), !c.removed) << c.file;
    ShutdownEngine();
    fs::remove_all(data);
}
