#include "app/engine_setup.hpp"

#include "app/registration.hpp"
#include "host/host.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/io/web_request.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/text_renderer.hpp"
#include "platform/scene_io/scene_loader.hpp"
#include "platform/ui/event_system.hpp"

void InitEngine(const EngineSetup& setup) {
    using namespace platform;
    RegisterAllTypes();
    World& world = World::Get();
    world.Clear();
    world.pollers.clear();
    world.draw = nullptr;
    world.afterEndOfFrame = nullptr;
    world.drawEveryFrame = false;
    Time::time = 0;
    Time::frameCount = 0;
    Time::deltaTime = 0;
    world.SetFixedFrameTime(setup.headless ? 1.0 / 60.0 : 0.0);
    Screen::SetSize(setup.width, setup.height);

    std::filesystem::path assets = setup.assetsDir.empty() ? std::filesystem::path(DRESSUP_ASSETS_DIR) : setup.assetsDir;
    Resources::SetRoots({assets, DRESSUP_CONTENT_DIR});
    Resources::ClearCache();
    Resources::Install();
    SceneLoader::SetSceneFolder(std::filesystem::path(DRESSUP_CONTENT_DIR) / "scenes");
    SceneLoader::Install();
    if (!DrawLayers::LoadFile((std::filesystem::path(DRESSUP_CONTENT_DIR) / "settings" / "layers.xml").string()))
        Debug::LogWarning("Draw layers not found; everything draws on one layer");

    if (!setup.dataDir.empty()) Application::SetDataDir(setup.dataDir);
    // Headless runs (tests, scripts, the tour) note the addresses they would open instead of
    // starting a browser on whatever desktop they happen to run on.
    Application::ClearOpenedURLs();
    if (setup.headless)
        Application::SetOpenURLHandler([](const std::string& url) {
            Debug::Log("OpenURL " + url);
            return true;
        });
    else
        Application::SetOpenURLHandler(nullptr);
    Prefs::Open(Application::persistentDataPath());

    if (setup.host == "none")
        host::Host::Set(std::make_unique<host::NoHost>());
    else if (setup.host == "recording")
        host::Host::Set(std::make_unique<host::RecordingHost>());
    else
        host::Host::Set(std::make_unique<host::DesktopHost>(setup.hostLog));

    Random::ClearQueue();
    if (setup.seed) Random::Seed(*setup.seed);

    Input::Reset();
    world.sampleInput = [] { Input::BeginFrame(); };
    world.pollers.push_back([] { WebRequest::PollAll(); });
    world.pollers.push_back([] { host::Host::Get().DeliverCallbacks(); });
    EventSystem::Reset();
    InstallEventSystem();
}

void ShutdownEngine() {
    using namespace platform;
    // The objects first: their destructors still reach the camera and collider lists, the mixer
    // and the renderer's textures. Then the assets (clips free their chunks while the mixer is
    // open) and the text renderer's textures and fonts, before the font library closes.
    World::Get().Clear();
    EventSystem::Reset();
    WebRequest::AbortAll();
    Resources::ClearCache();
    TextRenderer::Shutdown();
}
