// The game in a browser: the page's frame callback drives the frames (no loop of our own, the
// browser must get its thread back after each one). The data folder is kept in the browser's
// storage (IndexedDB): read in before anything starts, written back a moment after changes and
// when the page is hidden.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "app/engine_setup.hpp"
#include "platform/audio/audio.hpp"
#include "platform/backend/backend.hpp"
#include "platform/assets/arrival.hpp"
#include "platform/assets/image.hpp"
#include "host/host.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/core/log.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"

extern "C" void dressup_keep_dyncall();  // web/library_dressup.js

namespace {

using namespace platform;

constexpr const char* kDataDir = "/data";

std::unique_ptr<WindowBackend> g_backend;
int g_touchPeak = 0;  // most fingers down at once since the page last asked

void Frame() {
    g_backend->PumpEvents();
    World::Get().Step();
    g_touchPeak = std::max(g_touchPeak, Input::touchCount());
    g_backend->Present();
    // The JavaScript inside EM_JS and EM_ASM is not C++: it stays as written.
    // clang-format off
    EM_ASM({ if (Module.dressupFrameDrawn) Module.dressupFrameDrawn(); });
}

// Saves go to the in-memory file system first; this copies them into IndexedDB. Runs at most one
// copy at a time and follows up when changes came during one.
EM_JS(void, dressup_persist_setup, (), {
    let busy = false, again = false;
    Module.dressupPersist = function() {
        if (busy) { again = true; return; }
        busy = true;
        FS.syncfs(false, function(err) {
            busy = false;
            if (err) console.warn("saving to browser storage failed", err);
            if (again) { again = false; Module.dressupPersist(); }
        });
    };
    setInterval(Module.dressupPersist, 2000);
    document.addEventListener("visibilitychange", function() { if (document.hidden) Module.dressupPersist(); });
    window.addEventListener("pagehide", Module.dressupPersist);
});

// The parts of the game's files the page is still fetching (index.html streams them in behind the
// start-up screen), as one comma-separated line; from now on the page reports each arrival.
EM_JS(char*, dressup_pending_parts, (), {
    const line = (Module.dressupPendingParts ? Module.dressupPendingParts() : []).join(",");
    Module.dressupStarted = true;
    const n = lengthBytesUTF8(line) + 1;
    const p = _malloc(n);
    if (p) stringToUTF8(line, p, n);
    return p;
});

// While a screen waits for a part the page shows its progress bar over the canvas and fetches
// that part next ("" when the screen goes on).
EM_JS(void, dressup_show_waiting, (const char* part), {
    if (Module.dressupWaiting) Module.dressupWaiting(UTF8ToString(part));
});

void ExpectPendingParts() {
    std::vector<std::string> parts;
    if (char* line = dressup_pending_parts()) {
        std::string all = line;
        std::free(line);
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find(',', start);
            if (end == std::string::npos) end = all.size();
            if (end > start) parts.push_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    Arrival::Expect(std::move(parts));
    Arrival::SetWaitingHook([](const std::string& part) { dressup_show_waiting(part.c_str()); });
}

}  // namespace

// The page's loader: a part of the game's files is in the file system now; the share of all
// streamed bytes fetched so far.
extern "C" EMSCRIPTEN_KEEPALIVE void dressup_part_arrived(const char* part) { Arrival::Arrived(part); }
extern "C" EMSCRIPTEN_KEEPALIVE void dressup_stream_progress(double fetched) { Arrival::SetProgress(fetched); }
// The page was hidden (another tab, the phone locked) or shows again: no frames come while it is
// hidden, so the sound pauses now rather than at the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void dressup_set_hidden(int hidden) {
    Visibility::SetHidden(hidden != 0);
    Audio::Update();
}
// Whether the sound is paused for a hidden page (the page's tests).
extern "C" EMSCRIPTEN_KEEPALIVE int dressup_hidden() { return Visibility::Hidden() ? 1 : 0; }
// Where a named object is on the canvas, in CSS pixels from its top left ("x y"), for the page's
// tests to touch it as a finger would; empty when it is not on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dressup_target_point(const char* name) {
    static std::string out;
    out.clear();
    const GameObject* o = GameObject::Find(name);
    const Camera* cam = Camera::main();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    if (!o || !o->activeInHierarchy() || !cam || Screen::width <= 0 || Screen::height <= 0) return "";
    // The middle of its touch area: its collider's centre, else where it stands.
    const auto* box = o->GetComponent<BoxCollider>();
    const Vector3 world = box ? o->transform().TransformPoint(box->center) : o->transform().position();
    const Vector3 p = cam->WorldToScreenPoint(world);
    const double x = p.x * cssW / Screen::width, y = (Screen::height - p.y) * cssH / Screen::height;
    out = std::to_string(x) + " " + std::to_string(y);
    return out.c_str();
}
// A host operation as a button calls it; 1 when it failed, was logged and play went on.
extern "C" EMSCRIPTEN_KEEPALIVE int dressup_host_call(const char* op, const char* arg) {
    try {
        host::Host::Get().Call(op, {arg});
        return 0;
    } catch (const std::exception& e) {
        Debug::LogError(std::string(op) + " failed: " + e.what());
        return 1;
    }
}
extern "C" EMSCRIPTEN_KEEPALIVE int dressup_host_offers(const char* op) { return host::Host::Get().Offers(op) ? 1 : 0; }
// Whether a screen is waiting for a part (the page's tests).
extern "C" EMSCRIPTEN_KEEPALIVE int dressup_waiting() { return Arrival::Waiting() ? 1 : 0; }

// For the page and its tests: the running scene, and how many fingers were down at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dressup_scene() { return World::Get().activeSceneName().c_str(); }
extern "C" EMSCRIPTEN_KEEPALIVE int dressup_take_touch_peak() { return std::exchange(g_touchPeak, 0); }

// Distinct colours (4 bits a channel) in the frame as the game draws it now: more than a few
// means something is on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE int dressup_drawn_colours() {
    if (!g_backend) return 0;
    const Image img = g_backend->ReadPixels();
    std::vector<bool> seen(4096);
    int n = 0;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        const int key = (img.rgba[i] >> 4) << 8 | (img.rgba[i + 1] >> 4) << 4 | (img.rgba[i + 2] >> 4);
        if (!seen[key]) {
            seen[key] = true;
            ++n;
        }
    }
    return n;
}

// The page's address may name another banner server (?banners=http://...), for a test or a
// preview; only http and https are taken.
EM_JS(char*, dressup_banner_server, (), {
    const v = new URLSearchParams(location.search).get("banners");
    const low = v ? v.toLowerCase() : "";
    if (!low.startsWith("http://") && !low.startsWith("https://")) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    if (p) stringToUTF8(v, p, n);
    return p;
});

extern "C" EMSCRIPTEN_KEEPALIVE void dressup_start() {
    Debug::SetConsoleLevel(LogLevel::Warning);
    EngineSetup setup;
    setup.headless = false;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    setup.width = cssW >= 16 ? static_cast<int>(cssW) : 540;
    setup.height = cssH >= 16 ? static_cast<int>(cssH) : 960;
    setup.dataDir = kDataDir;
    setup.assetsDir = "/game/assets";
    setup.contentDir = "/game/content";
    setup.host = "desktop";
    setup.camera = "v4l2";  // the device cameras: the browser's here
    if (char* server = dressup_banner_server()) {
        setup.bannerServer = server;
        std::free(server);
    }
    InitEngine(setup);
    ExpectPendingParts();

    g_backend = std::make_unique<WindowBackend>();
    if (!g_backend->Init(setup.width, setup.height)) {
        std::fprintf(stderr, "dressup: cannot open the canvas (%s)\n", SDL_GetError());
        return;
    }
    Audio::Init(false);
    World::Get().pollers.push_back([] { Audio::Update(); });
    DressWindow(*g_backend);  // the page's title in the player's language
    World::Get().drawEveryFrame = true;
    if (!World::Get().LoadSceneNow("Splash")) {
        std::fprintf(stderr, "dressup: cannot load the first scene (see the log)\n");
        return;
    }
    dressup_persist_setup();
    emscripten_set_main_loop(Frame, 0, 0);
}

int main() {
    dressup_keep_dyncall();
    // The saved data first; the game starts once it is in.
    EM_ASM({
        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
        FS.syncfs(true, function(err) {
            if (err) console.warn("browser storage not readable, starting fresh", err);
            Module.ccall("dressup_start", null, [], []);
        });
    });
    return 0;
}
// clang-format on
