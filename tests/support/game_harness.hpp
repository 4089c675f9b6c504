#pragma once
// A headless game for tests: a fresh world, a temporary data folder, a recording host, the
// fixed 1/60 s clock, and helpers to load scenes, run frames and touch objects (a tap: down in one
// frame and up in the next; a click: both within one frame).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/engine_setup.hpp"
#include "host/host.hpp"
#include "platform/automation/targets.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

class GameHarness {
public:
    explicit GameHarness(int width = 1080, int height = 1920) {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("dressup-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        EngineSetup& s = setup_;
        s.headless = true;
        s.width = width;
        s.height = height;
        s.dataDir = dir_;
        s.host = "recording";
        // Tests never reach out: the banner server is a folder that does not exist.
        s.bannerServer = "file://" + (dir_ / "no-banner-server/").string();
        InitEngine(s);
        platform::Debug::SetConsoleLevel(platform::LogLevel::Warning);
        platform::Debug::ClearCapture();
    }
    // The game quits and starts again on the same data folder, as a player's next start would.
    void Restart() {
        ShutdownEngine();
        InitEngine(setup_);
    }
    ~GameHarness() {
        ShutdownEngine();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    GameHarness(const GameHarness&) = delete;
    EngineSetup setup_;
    GameHarness& operator=(const GameHarness&) = delete;

    const std::filesystem::path& dataDir() const { return dir_; }
    host::RecordingHost& host() { return dynamic_cast<host::RecordingHost&>(host::Host::Get()); }
    void UseNoHost() { host::Host::Set(std::make_unique<host::NoHost>()); }

    // Loads a scene at once (its Awake/OnEnable run; Start runs in the next frame).
    bool Load(const std::string& scene) { return platform::World::Get().LoadSceneNow(scene); }
    std::string Scene() const { return platform::World::Get().activeSceneName(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::World::Get().Step();
    }
    // Runs frames until that much game time has passed.
    void Seconds(double s) {
        double end = platform::Time::time + s - 1e-9;
        while (platform::Time::time < end) platform::World::Get().Step();
    }

    platform::GameObject* Find(const std::string& path) const { return platform::ResolveTarget(path, true); }

    // Pointer down in one frame, up in the next.
    void TapAt(float x, float y) {
        platform::Input::SetPointer(true, {x, y});
        Frames(1);
        platform::Input::SetPointer(false, {x, y});
        Frames(1);
    }
    // Pointer down and up within one frame, as a quick click in a window arrives.
    void ClickAt(float x, float y) {
        platform::Input::QueuePointer(true, {x, y});
        platform::Input::QueuePointer(false, {x, y});
        Frames(1);
    }
    void PressAt(float x, float y) {
        platform::Input::SetPointer(true, {x, y});
        Frames(1);
    }
    void ReleaseAt(float x, float y) {
        platform::Input::SetPointer(false, {x, y});
        Frames(1);
    }
    // Taps the object's screen point; fails the test when it is not on screen.
    bool Tap(const std::string& target) {
        auto p = ScreenPoint(target);
        if (!p) return false;
        TapAt(p->x, p->y);
        return true;
    }
    // Clicks the object's screen point; fails the test when it is not on screen.
    bool Click(const std::string& target) {
        auto p = ScreenPoint(target);
        if (!p) return false;
        ClickAt(p->x, p->y);
        return true;
    }
    std::optional<platform::Vector2> ScreenPoint(const std::string& target) const {
        platform::GameObject* o = platform::ResolveTarget(target, false);
        if (!o) {
            ADD_FAILURE() << "no active object " << target;
            return std::nullopt;
        }
        auto p = platform::TargetScreenPoint(*o);
        if (!p) ADD_FAILURE() << target << " is not on screen";
        return p;
    }
    void Escape() {
        platform::Input::SetKey(platform::KeyCode::Escape, true);
        Frames(1);
        platform::Input::SetKey(platform::KeyCode::Escape, false);
        Frames(1);
    }
    static bool Logged(const std::string& text) { return platform::Debug::CapturedContains(text); }

private:
    std::filesystem::path dir_;
};
