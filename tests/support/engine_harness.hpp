#pragma once
// A headless engine for engine tests that need a running world but nothing of the game: every
// engine type registered, an empty world on the fixed 1/60 s clock, a screen of the given size,
// fresh input, and preferences and data in a temporary folder removed afterwards.
#include <filesystem>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/screen.hpp"
#include "platform_io/temp_dir.hpp"

class EngineHarness {
public:
    explicit EngineHarness(int width = 100, int height = 200) {
        static const bool registered = [] {
            platform::RegisterCoreTypes();
            platform::RegisterEngineTypes();
            return true;
        }();
        (void)registered;
        platform::World& world = platform::World::Get();
        world.Reset(1.0 / 60.0);
        platform::Screen::SetSize(width, height);
        platform::Application::SetDataDir(dir_.path());
        platform::Prefs::Open(platform::Application::persistentDataPath());
        platform::Input::Reset();
        world.sampleInput = [] { platform::Input::BeginFrame(); };
        platform::Debug::SetConsoleLevel(platform::LogLevel::Warning);
        platform::Debug::ClearCapture();
    }
    // The objects go before their data folder does.
    ~EngineHarness() { platform::World::Get().Clear(); }
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    const std::filesystem::path& dataDir() const { return dir_.path(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::World::Get().Step();
    }

private:
    TempDir dir_;
};
