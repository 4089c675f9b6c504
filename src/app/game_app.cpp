#include "app/game_app.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/engine_setup.hpp"
#include "host/host.hpp"
#include "platform/assets/image.hpp"
#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/automation/script_driver.hpp"
#include "platform/backend/backend.hpp"
#include "platform/backend/sdl_memory.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/renderer.hpp"

namespace {

using namespace platform;

// One whole frame: window events, the world's frame (which draws and captures), the picture.
void RunFrame(Backend& backend) {
    backend.PumpEvents();
    World::Get().Step();
    backend.Present();
}

bool WriteScreenshot(Backend& backend, const std::filesystem::path& file) {
    Image img = backend.ReadPixels();
    if (img.empty()) return false;
    auto png = EncodePng(img);
    if (png.empty()) return false;
    if (file.has_parent_path()) Files::CreateDirectories(file.parent_path());
    std::string error;
    if (!Files::WriteAtomic(file, png, &error)) {
        Debug::LogError("Cannot write screenshot \"" + file.string() + "\": " + error);
        return false;
    }
    return true;
}

DriverHooks MakeHooks(Backend& backend) {
    DriverHooks hooks;
    hooks.step = [&backend] { RunFrame(backend); };
    hooks.screenshot = [&backend](const std::filesystem::path& file) { return WriteScreenshot(backend, file); };
    hooks.hostAnswer = [](const std::string& op, bool answer) {
        if (auto* rec = dynamic_cast<host::RecordingHost*>(&host::Host::Get())) rec->SetAnswer(op, answer);
    };
    hooks.hostFail = [](const std::string& op) {
        if (auto* rec = dynamic_cast<host::RecordingHost*>(&host::Host::Get())) rec->FailNext(op);
    };
    hooks.hostCalls = [] {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        if (auto* rec = dynamic_cast<host::RecordingHost*>(&host::Host::Get()))
            for (const auto& c : rec->calls()) out.emplace_back(c.op, c.args);
        return out;
    };
    return hooks;
}

// The desktop stands in for the phone telling the game its language at start-up: the user's
// locale ("de_DE.UTF-8" -> "local_de") when the game has texts in that language.
std::string DesktopLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || std::strlen(v) < 2) continue;
        std::string code = "local_" + std::string(v, 2);
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (Resources::FindFile("Lokalizacija/" + code, {".xml", ".txt"})) return code;
        return {};
    }
    return {};
}

}  // namespace

int RunGame(const Options& options) {
    UseHugePagesForSdl();  // before SDL allocates anything
    // The game's traces are for whoever asks: the console shows what needs attention.
    Debug::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    if (!options.logFile.empty() && !Debug::SetLogFile(options.logFile)) {
        std::fprintf(stderr, "dressup: cannot write the log file %s\n", options.logFile.c_str());
        return 2;
    }
    if (options.headless) {
        // No display and no sound card needed: SDL's dummy drivers keep the bookkeeping.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    EngineSetup setup;
    setup.headless = options.headless;
    setup.scripted = !options.script.empty();
    setup.width = options.width ? options.width : (options.headless ? 1080 : 540);
    setup.height = options.height ? options.height : (options.headless ? 1920 : 960);
    setup.dataDir = options.dataDir;
    setup.assetsDir = options.assetsDir;
    setup.host = options.host;
    setup.hostLog = options.hostLog;
    setup.seed = options.seed;
    setup.camera = options.camera.empty() ? (options.headless ? "none" : "v4l2") : options.camera;
    setup.bannerServer = options.bannerServer;
    InitEngine(setup);

    std::unique_ptr<Backend> backend;
    if (options.headless)
        backend = std::make_unique<HeadlessBackend>();
    else
        backend = std::make_unique<WindowBackend>();
    // Every way out from here shuts down in order: the world and what the services hold, then
    // sound, then the backend, whose renderer the objects' textures live on.
    struct Stop {
        Backend& backend;
        ~Stop() {
            ShutdownEngine();
            Audio::Shutdown();
            backend.Shutdown();
        }
    } stop{*backend};
    if (!backend->Init(setup.width, setup.height)) {
        std::fprintf(stderr, "dressup: cannot open the %s (%s)\n", options.headless ? "offscreen surface" : "window",
                     SDL_GetError());
        return 1;
    }
    Audio::Init(options.headless);
    World::Get().pollers.push_back([] { Audio::Update(); });
    if (!options.headless) World::Get().drawEveryFrame = true;

    if (!World::Get().LoadSceneNow(options.scene)) {
        std::fprintf(stderr, "dressup: cannot load the scene %s (see the log)\n", options.scene.c_str());
        return 1;
    }

    // The language as the phone would report it: asked for on the command line, else the user's
    // locale in a window. The start-up screen hears it as the host's callback; a run that starts
    // elsewhere finds it stored, as it would be after any earlier start.
    std::string language = options.language;
    if (language.empty() && !options.headless && options.host == "desktop") language = DesktopLanguage();
    if (!language.empty()) {
        if (options.scene == "Splash")
            host::Host::Get().Callback("SplashScript", "Lokalizacija", language);
        else
            Prefs::SetString("jezik", language);
    }

    int status = 0;
    if (!options.script.empty()) {
        DriverHooks hooks = MakeHooks(*backend);
        hooks.shotsDir =
            options.shotsDir.empty() ? std::filesystem::current_path() : std::filesystem::path(options.shotsDir);
        ScriptDriver driver(std::move(hooks));
        status = driver.RunFile(options.script, std::cout);
    } else {
        Application::ClearQuit();
        while (!Application::QuitRequested()) RunFrame(*backend);
    }

    return status;
}
