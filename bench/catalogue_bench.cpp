// The more-games list at the size a busy banner server could send: a list of 1,000 banners
// parsed, checked and written to the cache (and read back from it at the next start), and the
// frames while that many pictures trickle in from a slow server on loopback.
//
// The server folds many connections into one process with the game's transfers, so it waits
// with poll(): select() cannot watch descriptors past 1024.
#define CPPHTTPLIB_USE_POLL
#include <httplib.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/engine_setup.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "platform/assets/image.hpp"
#include "platform/automation/targets.hpp"
#include "platform/backend/backend.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/web_request.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A list as the server writes it (one line, like the catalogue tests' lists), every fifth item
// with an element the game does not read, which the cache keeps.
std::string BannerListXml(int count) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?><velmora>";
    char buf[320];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf,
                      "<Igra><Slika>banner_%04d.png</Slika><Naziv>Fairy Game %04d</Naziv>"
                      "<Adresa>https://example.org/store/fairy-game-%04d</Adresa>%s</Igra>",
                      i, i, i, i % 5 == 0 ? "<Novo>yes</Novo>" : "");
        s += buf;
    }
    return s + "</velmora>";
}

// A headless engine with its data folder under /tmp, and the banner loader on an object.
struct Catalogue {
    fs::path dir;
    UcitajSaServera* loader = nullptr;
    Catalogue() {
        dir = fs::temp_directory_path() / ("dressup-bench-catalogue-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        EngineSetup s;
        s.headless = true;
        s.host = "none";
        s.dataDir = dir;
        InitEngine(s);
        platform::Debug::SetConsoleEnabled(false);
        UcitajSaServera::igre.clear();
        UcitajSaServera::bAzurirano = false;
        UcitajSaServera::serverOverride.clear();
        loader = platform::GameObject::Create("UcitajSaServera")->AddComponent<UcitajSaServera>();
        UcitajSaServera::moreGamesDataPath = (dir / "MoreGamesData").string() + "/";
        fs::create_directories(UcitajSaServera::moreGamesDataPath);
    }
    ~Catalogue() {
        platform::WebRequest::AbortAll();
        ShutdownEngine();
        UcitajSaServera::igre.clear();
        UcitajSaServera::bAzurirano = false;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// 0: the server's list applied (parsed with the list's limits, every item checked, the document
// written to the cache beside the old one and renamed over it, made the shown list). In the game
// the write (its half: case 2) runs on the cache writer's thread; here all of it is timed.
// 1: the cached list read at start.
// 2: the cache write of case 0 alone (the same bytes, written, synced and renamed the same way):
// what of case 0 is the disk's.
// 3: the floor: the same text parsed by pugixml with its defaults and nothing checked, and the
// cache's bytes written as in case 2.
void BM_BannerList(benchmark::State& state) {
    Catalogue c;
    const std::string text = BannerListXml(static_cast<int>(state.range(1)));
    auto apply = [&] {
        if (!c.loader->ProcitajWebListu(text)) return false;
        c.loader->ZameniXML();
        return true;
    };
    if (!apply() || UcitajSaServera::igre.size() != static_cast<std::size_t>(state.range(1))) {
        state.SkipWithError("the list was refused");
        return;
    }
    const auto what = state.range(0);
    const std::string cachePath = UcitajSaServera::moreGamesDataPath + "banner.xml";
    const std::string cached = platform::Files::ReadText(cachePath).value_or("");
    for (auto _ : state) {
        platform::Debug::ClearCapture();
        if (what == 1) {
            UcitajSaServera::igre.clear();
            c.loader->PreuzmiLokalnuListu();
        } else if (what == 2) {
            platform::Files::WriteAtomic(cachePath, cached);
        } else if (what == 3) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
            platform::Files::WriteAtomic(cachePath, cached);
        } else {
            apply();
        }
    }
    static const char* kWhat[] = {"parse and cache write", "cache read", "cache write alone",
                                  "floor: bare parse and write"};
    state.SetLabel(kWhat[what]);
    state.counters["list_KiB"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["cache_KiB"] = static_cast<double>(fs::file_size(cachePath)) / 1024.0;
}
BENCHMARK(BM_BannerList)->ArgsProduct({{0, 1, 2, 3}, {1000}})->Unit(benchmark::kMillisecond);

// A banner server on loopback that answers slowly, as over a poor mobile line: the list and
// every picture come in small pieces with a pause before each. It serves many connections at
// once, as a real server would.
class TrickleServer {
public:
    TrickleServer(std::string list, std::string picture, std::size_t piece, std::chrono::milliseconds pause)
        : list_(std::move(list)), picture_(std::move(picture)), piece_(piece), pause_(pause) {
        server_.new_task_queue = [] { return new httplib::ThreadPool(256); };
        server_.set_keep_alive_max_count(1);
        server_.Get("/b/banner.xml", [this](const httplib::Request&, httplib::Response& res) {
            Trickle(res, list_, "application/xml");
        });
        server_.Get(R"(/b/banner_\d+\.png)",
                    [this](const httplib::Request&, httplib::Response& res) { Trickle(res, picture_, "image/png"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~TrickleServer() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool running() const { return port_ > 0 && server_.is_running(); }
    std::string folder() const { return "http://127.0.0.1:" + std::to_string(port_) + "/b/"; }

private:
    void Trickle(httplib::Response& res, const std::string& body, const char* type) {
        res.set_content_provider(body.size(), type,
                                 [this, &body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     std::this_thread::sleep_for(pause_);
                                     if (stopping_) return false;
                                     sink.write(body.data() + offset, std::min(piece_, length));
                                     return true;
                                 });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string list_, picture_;
    std::size_t piece_;
    std::chrono::milliseconds pause_;
    std::atomic<bool> stopping_{false};
};

// One of the demonstration banners (440x220, about 40 KiB), as a banner server sends them.
std::string BannerPng() {
    const auto bytes =
        platform::Files::ReadAll(fs::path(DRESSUP_ASSETS_DIR) / "demo/banners/garden_friends.png", 1 << 24);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The main menu at phone size, drawn headless, with the banner loader the start-up screen leaves
// behind (on an object that survives scene changes), pointed at the server.
struct Menu {
    fs::path dir;
    platform::HeadlessBackend backend;
    // `cached`: the list and every picture are on the device already (a later run).
    Menu(const std::string& server, int lanes, const std::string& cachedList, const std::string& cachedPicture) {
        dir = fs::temp_directory_path() / ("dressup-bench-menu-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        if (!cachedList.empty()) {
            const fs::path cache = dir / "MoreGamesData";
            fs::create_directories(cache);
            platform::Files::WriteAtomic(cache / "banner.xml", cachedList);
            for (std::size_t i = 0;; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "banner_%04zu.png", i);
                if (cachedList.find(name) == std::string::npos) break;
                platform::Files::WriteAtomic(cache / name, cachedPicture);
            }
        }
        EngineSetup s;
        s.host = "none";
        s.dataDir = dir;
        s.bannerServer = server;
        InitEngine(s);
        platform::Debug::SetConsoleEnabled(false);
        UcitajSaServera::igre.clear();
        UcitajSaServera::bAzurirano = false;
        backend.Init(1080, 1920);
        platform::World::Get().LoadSceneNow("ScenaMain");
        for (int i = 0; i < 120; ++i) Frame();  // the menu's opening animations
        if (lanes == 0) return;                 // the menu alone, the floor
        auto* loader = platform::GameObject::Create("UcitajSaServera")->AddComponent<UcitajSaServera>();
        loader->parallelDownloads = lanes;
    }
    ~Menu() {
        platform::WebRequest::AbortAll();
        ShutdownEngine();
        backend.Shutdown();
        UcitajSaServera::igre.clear();
        UcitajSaServera::bAzurirano = false;
        UcitajSaServera::serverOverride.clear();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // One frame as the game runs it headless: the world's step, then the picture. Milliseconds.
    double Frame(double* stepMs = nullptr) {
        const auto t0 = Clock::now();
        platform::World::Get().Step();
        const auto t1 = Clock::now();
        backend.Draw();
        if (stepMs) *stepMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
};

// The game against a slow server with a list of 1,000 banners, at 60 frames a second of real time
// in the main menu: the list arrives, is applied, and the pictures the device lacks come in
// `lanes` at a time. The first run has none of them; a later run (`cached`) has the list and every
// picture already. When `panelAt` (ms) is set, the child opens the more-games panel then, while
// the pictures still come. Every frame is timed whole (step and draw); frames_over_16ms counts
// those a phone would drop.
void BM_BannerDownloads(benchmark::State& state) {
    const int banners = static_cast<int>(state.range(0));
    const int lanes = static_cast<int>(state.range(1));
    const auto panelAt = std::chrono::milliseconds(state.range(2));
    const bool cached = state.range(3) == 1;
    const auto window = std::chrono::milliseconds(6000);
    const std::string picture = BannerPng();
    std::vector<double> frames;
    double longestStep = 0, panelFrame = 0, panelStep = 0;
    std::size_t saved = 0, listed = 0, built = 0, most = 0;
    for (auto _ : state) {
        const std::string list = BannerListXml(banners);
        TrickleServer server(list, picture, 2048, std::chrono::milliseconds(20));
        if (!server.running() || picture.empty()) {
            state.SkipWithError("no loopback server");
            return;
        }
        Menu menu(server.folder(), lanes, cached ? list : "", picture);
        auto* button = platform::ResolveTarget("dugmeMoreGames");
        const auto at = button ? platform::TargetScreenPoint(*button) : std::nullopt;
        if (panelAt.count() > 0 && !at) {
            state.SkipWithError("no more-games button");
            return;
        }
        frames.clear();
        const auto start = Clock::now();
        auto next = start;
        int tap = panelAt.count() > 0 ? 0 : 2;           // 0: not yet, 1: pressed, 2: released
        int panelFrames = panelAt.count() > 0 ? 45 : 0;  // the panel's frames still to time
        while (Clock::now() - start < window || (tap == 2 && panelFrames > 0)) {
            const bool open = tap == 2 && panelAt.count() > 0;
            if (tap < 2 && Clock::now() - start >= panelAt) {
                platform::Input::SetPointer(tap == 0, *at);
                ++tap;
            }
            double step = 0;
            const double ms = menu.Frame(&step);
            frames.push_back(ms);
            longestStep = std::max(longestStep, step);
            most = std::max(most, platform::WebRequest::ActiveCount());
            // The panel's own frames: the release's and 44 after it, however long they take (it
            // opens, and fills 0.1 s later).
            if (open && panelFrames > 0) {
                --panelFrames;
                panelFrame = std::max(panelFrame, ms);
                panelStep = std::max(panelStep, step);
            }
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        saved = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(menu.dir / "MoreGamesData", ec))
            saved += e.path().extension() == ".png";
        listed = UcitajSaServera::igre.size();
        auto* container = platform::ResolveTarget("Canvas/MoreGamesDialog/Meni/MG_Container", true);
        built = container ? container->children().size() : 0;
    }
    const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; });
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["longest_frame_ms"] = sorted.empty() ? 0 : sorted.back();
    state.counters["longest_step_ms"] = longestStep;
    state.counters["median_frame_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["panel_frame_ms"] = panelFrame;
    state.counters["panel_step_ms"] = panelStep;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frames_over_16ms"] = static_cast<double>(over);
    state.counters["banners_listed"] = static_cast<double>(listed);
    state.counters["banners_built"] = static_cast<double>(built);
    state.counters["pictures_saved"] = static_cast<double>(saved);
    state.counters["most_transfers"] = static_cast<double>(most);
    if (lanes == 0)
        state.SetLabel("the menu without the catalogue");
    else
        state.SetLabel(std::string(cached ? "later run" : "first run") + ", " + std::to_string(lanes) + " at a time" +
                       (panelAt.count() > 0 ? ", panel opened" : ""));
}
// One run of a few seconds each, whatever repetitions the command line asks for: the figure is
// the worst frame of the run, not an average.
BENCHMARK(BM_BannerDownloads)
    ->Args({1000, 0, 0, 0})
    ->Args({1000, 4, 0, 0})
    ->Args({1000, 1000, 0, 0})
    ->Args({1000, 4, 2500, 1})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
