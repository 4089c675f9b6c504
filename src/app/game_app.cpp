#include "app/game_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <tuple>

#include "app/engine_setup.hpp"
#include "catalogue/mg_slider.hpp"
#include "catalogue/podesi_more_games_www.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "common/game_state.hpp"
#include "host/host.hpp"
#include "localisation/lokalizuj.hpp"
#include "platform/assets/image.hpp"
#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/automation/script_driver.hpp"
#include "platform/backend/backend.hpp"
#include "platform/backend/sdl_memory.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/memory.hpp"
#include "platform/core/world.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/renderer.hpp"
#include "shell/loading_script.hpp"
#include "shell/splash.hpp"

namespace {

using namespace platform;

// One whole frame: window events, the world's frame (which draws and captures), the picture.
void RunFrame(Backend& backend) {
    backend.PumpEvents();
    World::Get().Step();
    backend.Present();
}

bool WriteScreenshot(Backend& backend, const std::filesystem::path& file) {
    const auto png = backend.ScreenPng();  // from the screen's pixels in place, not a copy of them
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

// The world's per-frame sound and drawing, the first scene and the language the phone reports:
// what a start of the game sets up once the engine and the backend stand. False when the first
// scene cannot be loaded.
bool StartWorld(const Options& options, Backend& backend) {
    World::Get().pollers.push_back([] { Audio::Update(); });
    DressWindow(backend);
    if (!options.headless) World::Get().drawEveryFrame = true;

    if (!World::Get().LoadSceneNow(options.scene)) {
        std::fprintf(stderr, "dressup: cannot load the scene %s (see the log)\n", options.scene.c_str());
        return false;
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
    return true;
}

// Fields that live as long as the process, held as they were when it started, so that a script's
// next round starts the game as a new process would: what one screen leaves for the next, the
// banner list fetched this session, the scenes the loading screens open next, the panels' scroll
// marks. A static added to the game's layers belongs in the list in RunGame too.
template <typename... T>
class StaticsAtStart {
public:
    explicit StaticsAtStart(T&... fields) : fields_(fields...), start_(fields...) {}
    void Restore() { fields_ = start_; }

private:
    std::tuple<T&...> fields_;
    std::tuple<T...> start_;
};

// The data folder of a round: the one given for a single run, a fresh folder inside it for each of
// several rounds.
std::filesystem::path RoundDataDir(const Options& options, int round) {
    if (options.rounds <= 1) return options.dataDir;
    const auto dir = std::filesystem::path(options.dataDir) / ("round-" + std::to_string(round));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a folder that cannot be made fails the round's writes
    return dir;
}

}  // namespace

int RunGame(const Options& options) {
    UseHugePagesForSdl();  // before SDL allocates anything
    // SIGTERM and Ctrl+C end every run, windowed or not, scripted or not, as a quit does: the
    // game's own handler, since SDL's only queues an event that a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Application::CatchTerminationSignals();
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

    StaticsAtStart session(GameState::redBrojLika, GameState::isMakeUp, GameState::komadOdece, GameState::buttonsDole,
                           GameState::settingsDole, GameState::dressUpPos, GameState::dressUpZoom, GameState::makeUpPos,
                           GameState::makeUpZoom, GameState::hasCameraPremission, GameState::HasReadWritePremission,
                           GameState::loadingScene, GameState::linkRateUs, GameState::linkMoreGames,
                           GameState::linkSite, GameState::linkPP, GameState::linkYT, UcitajSaServera::igre,
                           UcitajSaServera::bAzurirano, UcitajSaServera::moreGamesDataPath, LoadingScript::NextLevel,
                           Splash::NextLevel, MGSlider::distance, PodesiMoreGamesWWW::pomRangeY);

    EngineSetup setup;
    setup.headless = options.headless;
    setup.scripted = !options.script.empty();
    setup.width = options.width ? options.width : (options.headless ? 1080 : 540);
    setup.height = options.height ? options.height : (options.headless ? 1920 : 960);
    setup.dataDir = RoundDataDir(options, 1);
    setup.assetsDir = options.assetsDir;
    setup.host = options.host;
    setup.hostLog = options.hostLog;
    setup.seed = options.seed;
    setup.camera = options.camera.empty() ? (options.headless ? "none" : "v4l2") : options.camera;
    setup.bannerServer = !options.bannerServer.empty()
                             ? options.bannerServer
                             : BannerServerSetting(std::getenv(kBannerServerVariable), ConfigFilePath());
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
    if (!StartWorld(options, *backend)) return 1;

    int status = 0;
    if (!options.script.empty()) {
        for (int round = 1; round <= options.rounds && !Application::TerminationSignal(); ++round) {
            // A round after the first: the engine set up again on a data folder of its own, the
            // renderer, the sound device and whatever the process kept left as they are.
            if (round > 1) {
                session.Restore();
                setup.dataDir = RoundDataDir(options, round);
                InitEngine(setup);
                backend->Rejoin();
                if (!StartWorld(options, *backend)) return 1;
            }
            DriverHooks hooks = MakeHooks(*backend);
            hooks.shotsDir =
                options.shotsDir.empty() ? std::filesystem::current_path() : std::filesystem::path(options.shotsDir);
            ScriptDriver driver(std::move(hooks));
            status = std::max(status, driver.RunFile(options.script, std::cout));
            if (options.rounds > 1) {
                std::cout << "round " << round << " of " << options.rounds << ": peak resident "
                          << Memory::PeakResident() / 1024 << " kB, resident at its end " << Memory::Resident() / 1024
                          << " kB" << std::endl;
                Memory::ResetPeak();
            }
        }
    } else {
        Application::ClearQuit();
        while (!Application::QuitRequested()) RunFrame(*backend);
    }
    if (const int signal = Application::TerminationSignal())
        Debug::LogWarning("Stopped by " + Application::SignalName(signal));

    return status;
}
