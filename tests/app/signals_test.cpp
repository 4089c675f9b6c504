// SIGTERM and Ctrl+C end every kind of run (headless or in a window, with a script or without)
// within a second, in the same order as a quit: the script says where it stopped, the log ends
// with the reason, the preferences are whole. The game is started as a program and signalled.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare environ. Start reads it to hand this process's
// variables on to the game.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file that does not exist reads as an empty string, so the preferences can be polled before the
// game has written them.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A started game and the folder with its files. Nothing here stops the process, so whoever calls
// Start has to wait for it.
struct Game {
    pid_t pid = -1;
    fs::path dir;
};

// The folder is emptied first, so every run starts without preferences and its launch count must
// come out as 1. The arguments are taken by value because the common ones are put in front.
Game Start(const fs::path& dir, std::vector<std::string> args) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    args.insert(args.begin(), {DRESSUP_GAME_BINARY, "--data-dir", (dir / "data").string(), "--log",
                               (dir / "log.txt").string(), "--banner-server", "file://" + (dir / "none/").string()});
    // These pointers lead into the strings of args, which must not change from here until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // SDL's dummy drivers let the window cases run without a display or sound card. Inherited SDL_
    // variables are dropped below so that none can override them.
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, since a growing vector moves its strings.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    Game run;
    run.dir = dir;
    // An ASSERT cannot be used in a function that returns a value, so the caller checks the pid as
    // well.
    EXPECT_EQ(::posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

TEST(Signals, EveryKindOfRunEndsInOrderWithinASecond) {
    const fs::path base = fs::temp_directory_path() / ("dressup-signals-" + std::to_string(::getpid()));
    // Headless, the clock runs far ahead of the wall clock: a script of many long waits lasts.
    const fs::path script = base / "long.txt";
    fs::create_directories(base);
    {
        std::ofstream out(script);
        // This preference is the sign that the script has begun; the test waits for it before it
        // sends the signal.
        out << "pref set-int scripted 1\n";
        // The waits add up to 1,200,000, so the signal arrives while one of them is running.
        for (int i = 0; i < 2000; ++i) out << "wait 600\n";
    }
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool scripted;
    };
    const Case cases[] = {
        {"headless", {"--headless"}, false},
        {"headless with a script", {"--headless", "--script", script.string()}, true},
        {"window", {}, false},
        {"window with a script", {"--script", script.string()}, true},
    };
    double slowest = 0;
    for (const auto& c : cases)
        for (const int signal : {SIGTERM, SIGINT}) {
            const std::string name = std::string(signal == SIGTERM ? "SIGTERM" : "SIGINT");
            SCOPED_TRACE(std::string(c.name) + ", " + name);
            Game run = Start(base / "run", c.args);
            ASSERT_GT(run.pid, 0);
            // Running: the first scene has counted the launch (and the script has begun).
            const fs::path prefs = run.dir / "data" / "prefs.xml";
            const auto startBy = Clock::now() + std::chrono::seconds(30);
            // The file is read afresh on each call, and once more after the deadline by the
            // assertion.
            auto ready = [&] {
                const std::string p = ReadAll(prefs);
                return p.find("brUlaza") != std::string::npos &&
                       (!c.scripted || p.find("scripted") != std::string::npos);
            };
            while (!ready() && Clock::now() < startBy) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(ready()) << ReadAll(run.dir / "err.txt");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into its frames

            ASSERT_EQ(::kill(run.pid, signal), 0);
            const auto signalled = Clock::now();
            int status = 0;
            pid_t ended = 0;
            // With WNOHANG, waitpid returns 0 while the game runs and its pid once it has ended.
            // Polling every 2 ms keeps the measured time close to the real one.
            while ((ended = ::waitpid(run.pid, &status, WNOHANG)) == 0 &&
                   Clock::now() < signalled + std::chrono::seconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
            // A game that hangs is killed and reaped before the next run empties the same folder.
            if (ended == 0) {
                ::kill(run.pid, SIGKILL);
                ::waitpid(run.pid, &status, 0);
                ADD_FAILURE() << "still running 10 s after the signal";
                continue;
            }
            EXPECT_LT(seconds, 1.0);
            slowest = std::max(slowest, seconds);
            // The game has to catch the signal and exit by itself; the default action would end it
            // by the signal and fail here.
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            // A script that did not run to its end has not passed.
            EXPECT_EQ(WEXITSTATUS(status), c.scripted ? 1 : 0);
            const std::string log = ReadAll(run.dir / "log.txt");
            EXPECT_NE(log.find("Stopped by " + name), std::string::npos) << log.substr(log.size() - 300);
            if (c.scripted) {
                const std::string out = ReadAll(run.dir / "out.txt");
                // The report must name the command that was cut short, and count the script as
                // failed.
                EXPECT_NE(out.find("wait 600 -- stopped by " + name), std::string::npos) << out;
                EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << out;
            }
            const std::string p = ReadAll(prefs);
            EXPECT_NE(p.find("<int name=\"brUlaza\" value=\"1\" />"), std::string::npos) << p;
            // The closing tag is the end of the file, so finding it shows that the save was not
            // cut off.
            EXPECT_NE(p.find("</map>"), std::string::npos) << p;
            EXPECT_TRUE(fs::is_empty(run.dir / "data") || !fs::exists(run.dir / "data" / "prefs.xml.tmp"));
        }
    std::printf("signals: the slowest of 8 runs ended %.0f ms after its signal\n", slowest * 1000);
    std::error_code ec;
    fs::remove_all(base, ec);
}

}  // namespace
