// Start-up clears what crashed writes of earlier runs left in the folders the game owns, and
// chooses how addresses open.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/engine_setup.hpp"
#include "common/screen_note.hpp"
#include "platform/backend/backend.hpp"
#include "platform/backend/window_overlay.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"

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
        {".prefs.xml.tmp-" + alive + "-0", false},       // its writer is still running
        {"Other/.notes.txt.tmp-" + dead + "-0", false},  // not a folder the game writes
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

// A player's window asks a grown-up before any address opens; headless runs and scripts only
// note the address, so their own steps never wait on a question.
TEST(StartUp, OnlyAPlayersWindowAsksBeforeOpeningAnAddress) {
    const fs::path data = fs::temp_directory_path() / ("dressup-open-" + std::to_string(::getpid()));
    struct Case {
        bool headless, scripted, asks;
    };
    const Case cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.headless ? "headless" : "window") + (c.scripted ? ", script" : ""));
        EngineSetup setup;
        setup.dataDir = data;
        setup.host = "none";
        setup.headless = c.headless;
        setup.scripted = c.scripted;
        InitEngine(setup);
        platform::Debug::ClearCapture();
        EXPECT_TRUE(platform::Application::OpenURL("https://example.org/store/dressup"));
        EXPECT_EQ(platform::CurrentWindowOverlay() != nullptr, c.asks);
        EXPECT_EQ(platform::Debug::CapturedContains("waits for a grown-up"), c.asks);
        EXPECT_TRUE(platform::Debug::CapturedContains("OpenURL https://example.org/store/dressup"));
        platform::ShowWindowOverlay(nullptr);
        ShutdownEngine();
    }
    platform::Application::SetOpenURLHandler(nullptr);
    fs::remove_all(data);
}

// A run that cannot keep what the player changes says so over its first screen, once.
TEST(StartUp, ARunThatKeepsNothingSaysSoOnceOnScreen) {
    const fs::path data = fs::temp_directory_path() / ("dressup-readonly-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        bool otherCopy;  // else the lock file is a folder
        const char* note;
    } cases[] = {
        {"another copy holds the folder", true, "Note: The game is open twice: changes are not kept."},
        {"the lock cannot be taken", false, "Note: Changes are not kept this time."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        ASSERT_TRUE(Files::CreateDirectories(data));
        std::optional<Files::FolderLock> first;
        if (c.otherCopy)
            first.emplace(data);
        else
            ASSERT_TRUE(Files::CreateDirectories(data / Files::FolderLock::kFileName));
        platform::Debug::ClearCapture();
        EngineSetup setup;
        setup.dataDir = data;
        setup.host = "none";
        setup.bannerServer = "file://" + (data / "none/").string();
        InitEngine(setup);
        ASSERT_TRUE(platform::World::Get().LoadSceneNow("Splash"));
        for (int i = 0; i < 3; ++i) platform::World::Get().Step();
        EXPECT_TRUE(platform::Debug::CapturedContains(c.note));
        platform::GameObject* note = platform::GameObject::FindByName("Poruka");
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->GetComponent<Poruka>());
        // Gone after two seconds, and not said again on the next screen.
        platform::Debug::ClearCapture();
        for (int i = 0; i < 60 * 3; ++i) platform::World::Get().Step();
        EXPECT_EQ(platform::World::Get().activeSceneName(), "ScenaMain");
        EXPECT_FALSE(platform::GameObject::FindByName("Poruka"));
        EXPECT_FALSE(platform::Debug::CapturedContains("Note:"));
        ShutdownEngine();
        first.reset();
    }
    fs::remove_all(data);
}

// The window carries the game's name in the player's language (the language file's first text),
// and follows a change of language.
TEST(StartUp, TheWindowIsTitledInThePlayersLanguage) {
    const fs::path data = fs::temp_directory_path() / ("dressup-title-" + std::to_string(::getpid()));
    fs::remove_all(data);
    EngineSetup setup;
    setup.headless = false;
    setup.scripted = true;
    setup.dataDir = data;
    setup.host = "none";
    InitEngine(setup);
    platform::WindowBackend window;
    ASSERT_TRUE(window.Init(90, 160));
    DressWindow(window);
    struct Case {
        const char* language;
        const char* title;
    } cases[] = {
        {"", "Fairy Dress-Up"},
        {"local_de", "Feen-Anziehspiel"},
        {"local_pt", "Vista a fada"},
        {"local_xx", "Fairy Dress-Up"},  // no such file: English
    };
    for (const auto& c : cases) {
        platform::Prefs::SetString("jezik", c.language);
        platform::World::Get().Step();
        EXPECT_STREQ(SDL_GetWindowTitle(window.window()), c.title) << c.language;
    }
    ShutdownEngine();
    window.Shutdown();
    fs::remove_all(data);
}
