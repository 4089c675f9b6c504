#include "app/engine_setup.hpp"

#include "app/game_folders.hpp"
#include "app/registration.hpp"

#include <optional>

#include "audio/audio_prefs.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "host/desktop_actions.hpp"
#include "host/grown_up_gate.hpp"
#include "host/host.hpp"
#include "localisation/lokalizuj.hpp"
#include "platform/assets/decode_pool.hpp"
#include "platform/assets/image.hpp"
#include "platform/assets/resources.hpp"
#include "platform/backend/backend.hpp"
#include "platform/camera/webcam.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/core/files.hpp"
#include "platform/io/prefs.hpp"
#include "platform/io/programs.hpp"
#include "platform/io/web_request.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/text_renderer.hpp"
#include "platform/scene_io/scene_loader.hpp"
#include "platform/ui/event_system.hpp"
#include "common/deployment.hpp"
#include "common/game_state.hpp"
#include "common/screen_note.hpp"
#include "host/notes.hpp"

namespace {
constexpr const char* kWindowIcon = "UI/ikona";
constexpr int kTitlePosition = 0;  // the game's name in the language files

// Where the grown-up check's three texts start among a language file's texts.
constexpr int kGrownUpTexts = 29;

// The data folder itself and the subfolders the game writes into: the banner cache and the
// pictures of the final screen.
constexpr const char* kOwnedDataFolders[] = {"", "MoreGamesData", "Lunaris"};
}  // namespace

host::GrownUpGate::Card GrownUpCard() {
    host::GrownUpGate::Card card;
    std::shared_ptr<platform::TextAsset> texts;
    lokalizacija::Lokalizuj(texts, {{[&](const std::string& s) { card.forGrownUps = s; }, kGrownUpTexts},
                                    {[&](const std::string& s) { card.leadsTo = s; }, kGrownUpTexts + 1},
                                    {[&](const std::string& s) { card.locked = s; }, kGrownUpTexts + 2}});
    if (const auto file = platform::Resources::FindFile("UI/grown_up", {".png"})) {
        std::string error;
        if (auto picture = platform::LoadImageFile(*file, &error))
            card.picture = std::move(*picture);
        else
            platform::Debug::LogWarning("The grown-up check's picture was not read: " + error);
    }
    return card;
}

void InitEngine(const EngineSetup& setup) {
    using namespace platform;
    RegisterAllTypes();
    World& world = World::Get();
    world.Reset(setup.headless ? 1.0 / 60.0 : 0.0);
    // A headless frame takes no wall time: it sees a background decode done at its first look,
    // as a run on a fast machine would, so every run shows the same frames.
    DecodePool::SetWaitAtFirstLook(setup.headless);
    Screen::SetSize(setup.width, setup.height);

    const GameFolders& found = ThisGameFolders();
    const std::filesystem::path assets = setup.assetsDir.empty() ? found.assets : setup.assetsDir;
    const std::filesystem::path content = setup.contentDir.empty() ? found.content : setup.contentDir;
    Debug::Log("Assets from " + assets.string() + ", content from " + content.string());
    Resources::SetRoots({assets, content});
    Resources::ClearCache();
    Resources::Install();
    SceneLoader::SetSceneFolder(content / "scenes");
    SceneLoader::Install();
    if (!DrawLayers::LoadFile((content / "settings" / "layers.xml").string()))
        Debug::LogWarning("Draw layers not found; everything draws on one layer");

    if (!setup.dataDir.empty()) Application::SetDataDir(setup.dataDir);
    // Headless runs and scripts (tests, the tour) note the addresses they would open instead of
    // starting a browser on whatever desktop they happen to run on. A player's window asks a
    // grown-up first: children play this game.
    Application::ClearOpenedURLs();
    if (setup.headless || setup.scripted)
        Application::SetOpenURLHandler([](const std::string& url) {
            Debug::Log("OpenURL " + url);
            return true;
        });
    else
        Application::SetOpenURLHandler(host::GrownUpOpenURLHandler(GrownUpCard));
    // A crash in the middle of a save leaves its temporary file behind; nothing else would
    // ever remove it.
    for (const char* folder : kOwnedDataFolders)
        Files::RemoveStaleTemporaries(Application::persistentDataPath() / folder);
    Prefs::Open(Application::persistentDataPath());
    audio_prefs::RestoreVolume();

    if (setup.host == "none")
        host::Host::Set(std::make_unique<host::NoHost>());
    else if (setup.host == "recording")
        host::Host::Set(std::make_unique<host::RecordingHost>());
    else {
        auto desktop = std::make_unique<host::DesktopHost>(setup.hostLog, !setup.headless);
        desktop->SetLinks({[] { return GameState::linkRateUs; }, [] { return GameState::linkMoreGames; },
                           [] { return GameState::linkSite; }});
        // Only a windowed run acts on the user's desktop; headless runs (tests, the tour) record.
        if (!setup.headless)
            desktop->SetActions(std::make_unique<host::DesktopActions>(
                host::DesktopSettings::FromEnvironment(Application::persistentDataPath(), deployment::kShareLink)));
        host::Host::Set(std::move(desktop));
    }

    UcitajSaServera::serverOverride = setup.bannerServer;
    std::string cameraError;
    if (!WebCam::Configure(setup.camera, &cameraError)) {
        Debug::LogError(cameraError);
        WebCam::Configure("none");
    }

    Random::ClearQueue();
    if (setup.seed) Random::Seed(*setup.seed);

    Input::Reset();
    world.sampleInput = [] { Input::BeginFrame(); };
    world.pollers.push_back([] { WebRequest::PollAll(); });
    world.pollers.push_back([] { WebCam::PollAll(); });
    world.pollers.push_back([] { Programs::CollectEnded(); });  // no finished helper stays a zombie
    world.pollers.push_back([] {
        host::Host::Get().Poll();
        host::Host::Get().DeliverCallbacks();
    });
    host::ClearNotes();
    world.pollers.push_back([] { screen::ShowPostedNotes(); });
    // Said once, over the first screen: what the player changes in this run is not kept.
    if (Prefs::ReadOnly()) host::PostNote(Prefs::HeldByAnotherCopy() ? host::Note::AlreadyOpen : host::Note::NotKept);
    EventSystem::Reset();
    InstallEventSystem();
}

// A window's title follows the language (the game's own name in it, from its language file) and
// it carries the game's icon, as the desktop entry does.
void DressWindow(platform::Backend& backend) {
    using namespace platform;
    auto* window = dynamic_cast<WindowBackend*>(&backend);
    if (!window) return;
    if (const auto file = Resources::FindFile(kWindowIcon, {".png"}))
        if (const auto bytes = Files::ReadAll(*file))
            if (const auto icon = DecodeImage(*bytes)) window->SetIcon(*icon);
    World::Get().pollers.push_back([window, titledFor = std::optional<std::string>()]() mutable {
        const std::string language = Prefs::GetString(lokalizacija::kLanguageKey, "");
        if (titledFor == language) return;
        titledFor = language;
        // The file's own text: presentation forms in reading order, as a title bar wants them.
        if (const auto title = lokalizacija::TextAt(kTitlePosition)) window->SetTitle(title->text);
    });
}

void ShutdownEngine() {
    using namespace platform;
    // The objects first: their destructors still reach the camera and collider lists, the mixer
    // and the renderer's textures. Then the assets (clips free their chunks while the mixer is
    // open) and the text renderer's textures and fonts, before the font library closes.
    World::Get().Clear();
    EventSystem::Reset();
    WebCam::Shutdown();
    WebRequest::AbortAll();
    Resources::ClearCache();
    TextRenderer::Shutdown();
}
