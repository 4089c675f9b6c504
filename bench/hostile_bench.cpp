// Frames while pictures and texts from outside arrive: a gallery pick of a hostile progressive
// JPEG, of the slowest JPEG the decoder still takes and of a phone's 108 MP photo on the dress-up
// screen; the more-games panel opened over twenty banners cached at 8192 x 4394 with titles of
// 100 KB. Every frame is timed whole (step and draw) at 60 frames a second of real time; the
// target is that none takes more than 50 ms, whatever arrives.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/engine_setup.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "photo/ucitaj_sliku.hpp"
#include "platform/assets/decode_pool.hpp"
#include "platform/assets/image.hpp"
#include "platform/automation/targets.hpp"
#include "platform/backend/backend.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/jpeg_fixtures.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scene of the real game drawn headless at phone size, its decodes truly in the background (a
// headless run would wait for them at the first look).
struct Game {
    fs::path dir;
    platform::HeadlessBackend backend;
    explicit Game(const char* scene) {
        dir = fs::temp_directory_path() / ("dressup-bench-hostile-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "MoreGamesData");
        EngineSetup s;
        s.host = "recording";  // answers the storage permission the gallery asks for
        s.dataDir = dir;
        s.bannerServer = "file://" + (dir / "no-server/").string();
        InitEngine(s);
        platform::DecodePool::SetWaitAtFirstLook(false);
        platform::Debug::SetConsoleEnabled(false);
        backend.Init(1080, 1920);
        platform::World::Get().LoadSceneNow(scene);
        for (int i = 0; i < 240; ++i) platform::World::Get().Step();  // the opening animations
        backend.Draw();
    }
    ~Game() {
        platform::DecodePool::WaitIdle();
        ShutdownEngine();
        backend.Shutdown();
        UcitajSaServera::igre.clear();
        UcitajSaServera::bAzurirano = false;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool Tap(const char* name) {
        auto* target = platform::ResolveTarget(name);
        const auto at = target ? platform::TargetScreenPoint(*target) : std::nullopt;
        if (!at) return false;
        platform::Input::SetPointer(true, *at);
        platform::World::Get().Step();
        platform::Input::SetPointer(false, *at);
        platform::World::Get().Step();
        return true;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) platform::World::Get().Step();
    }
    // Frames at 60 a second until `done` says so (and a few after), at most `seconds`: the longest
    // frame and the time until done, in milliseconds.
    std::pair<double, double> Frames(const std::function<bool()>& done, double seconds = 20) {
        const auto start = Clock::now();
        auto next = start;
        double longest = 0, until = -1;
        int after = 30;
        while (after > 0 && Clock::now() - start < std::chrono::duration<double>(seconds)) {
            const auto t0 = Clock::now();
            platform::World::Get().Step();
            backend.Draw();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (until < 0 && done()) until = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (until >= 0) --after;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        return {longest, until};
    }
};

// The peak resident memory since the last ResetPeak(), from the kernel's high-water mark.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// 0: a progressive JPEG of 4096 x 4096 with 498 scans (100 KB); 1: the same at the limit of 64
// scans, the slowest a decode may still be; 2: a phone's photo, 12000 x 9000; 3: a wide one of
// 16000 x 7500, which keeps the most pixels to cover a portrait screen (6000 x 2813).
void BM_GalleryPick(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    jpeg_fixtures::Spec spec;
    spec.grey = true;
    spec.width = spec.height = 4096;
    spec.progressive = what < 2;
    if (what == 2) {
        spec.width = 12000;
        spec.height = 9000;
    }
    if (what == 3) {  // wide: only a large scale covers a portrait screen's height
        spec.width = 16000;
        spec.height = 7500;
    }
    auto bytes = jpeg_fixtures::Make(spec);
    if (what == 0) bytes = jpeg_fixtures::WithScans(bytes, 498);
    if (what == 1) bytes = jpeg_fixtures::WithScans(bytes, platform::kMaxJpegScans);
    double longest = 0, until = 0;
    bool shown = false;
    for (auto _ : state) {
        Game game("ScenaPlay");
        const fs::path file = game.dir / "pick.jpg";
        platform::Files::WriteAtomic(file, bytes);
        if (!game.Tap("btnKamera")) {
            state.SkipWithError("no camera button");
            return;
        }
        game.Steps(42);
        game.Tap("btnLoadPhoto");
        game.Steps(18);
        auto* screen = platform::ResolveTarget("menuSlikanje/ucitajSliku");
        auto* gallery = screen ? screen->GetComponent<UcitajSliku>() : nullptr;
        if (!gallery) {
            state.SkipWithError("no gallery screen");
            return;
        }
        auto* sign = platform::ResolveTarget("menuSlikanje/ucitajSliku/Ucitavanje", true);
        const auto before = gallery->Slika->mainTexture;
        gallery->SlikaPutanja_novo(file.string());
        std::tie(longest, until) = game.Frames([&] { return sign && !sign->activeSelf(); });
        shown = gallery->Slika->mainTexture != before;
    }
    static const char* kWhat[] = {"498 progressive scans, 4096 x 4096", "64 scans (the limit), 4096 x 4096",
                                  "a phone's photo, 12000 x 9000", "a wide photo, 16000 x 7500"};
    state.SetLabel(kWhat[what]);
    state.counters["longest_frame_ms"] = longest;
    state.counters["until_done_ms"] = until;
    state.counters["shown"] = shown;
    state.counters["file_KiB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_GalleryPick)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// The more-games panel opened over twenty banners, each cached as a PNG of 8192 x 4394 and titled
// with 100 KB of text: the longest frame from the tap until every banner on the screen shows its
// picture, and the decoded pixels the banners then hold.
void BM_HostileBanners(benchmark::State& state) {
    platform::Image huge;
    huge.width = 8192;
    huge.height = 4394;
    huge.rgba.assign(static_cast<std::size_t>(huge.width) * static_cast<std::size_t>(huge.height) * 4, 180);
    const auto png = platform::EncodePng(huge);
    huge = {};
    std::string title;
    while (title.size() < 100'000) title += "Fairy Party ";
    double longest = 0, until = 0, decodedMb = 0, peakMb = 0;
    int pictured = 0;
    for (auto _ : state) {
        Game game("ScenaMain");
        UcitajSaServera::moreGamesDataPath = (game.dir / "MoreGamesData").string() + "/";
        UcitajSaServera::igre.clear();
        for (int i = 0; i < 20; ++i) {
            const std::string name = "huge" + std::to_string(i) + ".png";
            platform::Files::WriteAtomic(game.dir / "MoreGamesData" / name, png);
            UcitajSaServera::igre.Add(
                IgraPodaci(std::to_string(i) + title, name, "https://example.org/" + std::to_string(i)));
        }
        UcitajSaServera::bAzurirano = true;
        const std::size_t decodedBefore = platform::DecodedPixels::bytesInUse();
        ResetPeak();
        const double residentBefore = PeakResidentMb();
        if (!game.Tap("dugmeMoreGames")) {
            state.SkipWithError("no more-games button");
            return;
        }
        auto* container = platform::ResolveTarget("Canvas/MoreGamesDialog/Meni/MG_Container", true);
        auto count = [&] {
            int n = 0;
            if (!container) return 0;
            for (const auto& banner : container->children()) {
                auto* picture = banner->activeSelf() ? banner->transform().Find("slika") : nullptr;
                auto* r = picture ? picture->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
                n += r && r->sprite && r->sprite->name.rfind("huge", 0) == 0;
            }
            return n;
        };
        std::tie(longest, until) = game.Frames(
            [&] { return platform::DecodePool::busy() == 0 && count() > 0 && container->children().size() >= 20; });
        pictured = count();
        decodedMb = static_cast<double>(platform::DecodedPixels::bytesInUse() - decodedBefore) / (1 << 20);
        peakMb = PeakResidentMb() - residentBefore;
    }
    state.SetLabel("20 banners of 8192 x 4394, titles of 100 KB");
    state.counters["longest_frame_ms"] = longest;
    state.counters["until_done_ms"] = until;
    state.counters["banners_pictured"] = pictured;
    state.counters["decoded_MiB"] = decodedMb;
    state.counters["peak_resident_rise_MiB"] = peakMb;  // from the tap on
}
BENCHMARK(BM_HostileBanners)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
