// The more-games list at the size a busy banner server could send: a list of 1,000 banners
// parsed, checked and written to the cache (and read back from it at the next start), and the
// frames while that many pictures trickle in from a slow server on loopback.
//
// The server folds many connections into one process with the game's transfers, so it waits
// with poll(): select() cannot watch descriptors past 1024.
#define CPPHTTPLIB_USE_POLL
#include <httplib.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/engine_setup.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "platform/assets/image.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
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
// written to the cache beside the old one and renamed over it, made the shown list).
// 1: the cached list read at start.
// 2: the cache write of case 0 alone (the same bytes, written, synced and renamed the same way):
// what of case 0 is the disk's.
void BM_BannerList(benchmark::State& state) {
    Catalogue c;
    const std::string text = BannerListXml(static_cast<int>(state.range(1)));
    if (!c.loader->PrimeniWebListu(text) || UcitajSaServera::igre.size() != static_cast<std::size_t>(state.range(1))) {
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
        } else {
            c.loader->PrimeniWebListu(text);
        }
    }
    static const char* kWhat[] = {"parse and cache write", "cache read", "cache write alone"};
    state.SetLabel(kWhat[what]);
    state.counters["list_KiB"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["cache_KiB"] =
        static_cast<double>(fs::file_size(UcitajSaServera::moreGamesDataPath + "banner.xml")) / 1024.0;
}
BENCHMARK(BM_BannerList)->Args({0, 1000})->Args({1, 1000})->Args({2, 1000})->Unit(benchmark::kMillisecond);

// A banner server on loopback that answers slowly: every picture comes in small pieces with a
// pause before each, as over a poor mobile line. It serves many connections at once, as a real
// server would.
class TrickleServer {
public:
    TrickleServer(std::string list, std::string picture, std::size_t piece, std::chrono::milliseconds pause)
        : list_(std::move(list)), picture_(std::move(picture)), piece_(piece), pause_(pause) {
        server_.new_task_queue = [] { return new httplib::ThreadPool(256); };
        server_.set_keep_alive_max_count(1);
        server_.Get("/b/banner.xml", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(list_, "application/xml");
        });
        server_.Get(R"(/b/banner_\d+\.png)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(picture_.size(), "image/png",
                                     [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(pause_);
                                         if (stopping_) return false;
                                         sink.write(picture_.data() + offset, std::min(piece_, length));
                                         return true;
                                     });
        });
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

// The first run of the game against a slow server with a list of 1,000 banners whose pictures the
// device has none of: frames at 60 a second for a few seconds of real time while the list is
// applied and the pictures come in. Each frame's own work is timed (the engine's step: transfers,
// routines, decoding and saving what arrived); drawing is the frame benchmark's.
void BM_BannerDownloads(benchmark::State& state) {
    const int banners = static_cast<int>(state.range(0));
    const auto window = std::chrono::milliseconds(state.range(1));
    std::vector<double> frames;
    std::size_t saved = 0, frameCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Catalogue c;
        const std::string picture = BannerPng();
        TrickleServer server(BannerListXml(banners), picture, 2048, std::chrono::milliseconds(20));
        if (!server.running() || picture.empty()) {
            state.SkipWithError("no loopback server");
            return;
        }
        c.loader->serverPath = server.folder();
        frames.clear();
        state.ResumeTiming();
        const auto start = Clock::now();
        auto next = start;
        while (Clock::now() - start < window) {
            const auto t0 = Clock::now();
            platform::World::Get().Step();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        state.PauseTiming();
        saved = 0;
        for (const auto& e : fs::directory_iterator(UcitajSaServera::moreGamesDataPath))
            saved += e.path().extension() == ".png";
        frameCount = frames.size();
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i] > 5) std::fprintf(stderr, "frame %zu: %.1f ms\n", i, frames[i]);
        platform::WebRequest::AbortAll();
        state.ResumeTiming();
    }
    const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; });
    std::sort(frames.begin(), frames.end());
    state.counters["longest_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["frames"] = static_cast<double>(frameCount);
    state.counters["frames_over_16ms"] = static_cast<double>(over);
    state.counters["pictures_saved"] = static_cast<double>(saved);
    state.counters["picture_KiB"] = static_cast<double>(BannerPng().size()) / 1024.0;
}
BENCHMARK(BM_BannerDownloads)->Args({1000, 4000})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
