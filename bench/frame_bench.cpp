// How long the dress-up screen takes to step and to draw headless, and what putting an item on
// costs (load, swap, release of what is no longer worn). A phone frame is 16.7 ms; the headless
// software renderer is slower than a phone's GPU, so the draw figure is an upper bound.
//
// The floor for a frame is the same picture made of plain blits from copies already at screen
// size (the copies the renderer keeps, with their tints and clips, blitted with nothing else
// around them): what any program drawing this picture with SDL's software renderer pays. A frame's allocations are
// counted by replacing operator new.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <png.h>
#include <spng.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <filesystem>
#include <cstdlib>
#include <iterator>
#include <new>
#include <vector>

#include "app/engine_setup.hpp"
#include "play/button_manager.hpp"
#include "platform/assets/png_encode.hpp"
#include "platform/automation/targets.hpp"
#include "platform/backend/backend.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_io/instantiate.hpp"
#include "common/game_state.hpp"
#include "photo/slikanje_skripta.hpp"
#include "wardrobe/menjaj_teksturu.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "floor/frame_floors.hpp"

namespace {
std::atomic<long long> g_news{0};
}  // namespace

// GCC pairs the replaced operators with the benchmark's own static objects and sees a mismatch
// that is not there: both sides are malloc and free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void send(const char* method) {
    auto* manager = platform::GameObject::FindByName("ButtonManager", true);
    if (manager) platform::SendMessage(*manager, method, platform::Value{});
}

void steps(int n) {
    for (int i = 0; i < n; ++i) platform::World::Get().Step();
}

struct PlayScene {
    platform::HeadlessBackend backend;
    explicit PlayScene(int w, int h, bool dressed = false) {
        EngineSetup s;
        s.width = w;
        s.height = h;
        s.host = "none";
        s.camera = "synthetic";
        s.dataDir = "/tmp/dressup-bench";
        InitEngine(s);
        platform::Debug::SetConsoleEnabled(false);
        backend.Init(w, h);
        platform::World::Get().LoadSceneNow("ScenaPlay");
        steps(240);  // opening scroll, curtains
        if (!dressed) return;
        // A full outfit: the second item of every dress-up category.
        for (int c = 1; c <= 7; ++c) {
            send(("ClickButton" + std::to_string(c)).c_str());
            steps(30);
            send("ClickElement2");
            steps(30);
        }
        steps(120);
        for (int i = 0; i < 3; ++i) backend.Draw();  // steady: pictures kept at their drawn size
    }
    ~PlayScene() {
        ShutdownEngine();
        backend.Shutdown();
    }
};

// The dressed fairy copied until there are `count` of them side by side.
void addFairies(int count) {
    auto* fairy = platform::GameObject::FindByName("vilaPlay", true);
    if (!fairy) {
        auto* manager = platform::GameObject::FindByName("ButtonManager", true);
        auto* bm = manager ? manager->GetComponent<ButtonManager>() : nullptr;
        fairy = bm ? bm->vilaPlay.get() : nullptr;
    }
    if (!fairy) return;
    for (int i = 1; i < count; ++i) {
        auto copy = platform::Instantiate(
            *fairy, fairy->transform().parent() ? &fairy->transform().parent()->gameObject() : nullptr);
        auto p = fairy->transform().position();
        p.x += static_cast<float>((i % 5) - 2) * 0.8f;
        p.y += static_cast<float>(i / 5) * 0.2f;
        copy->transform().SetPosition(p);
    }
}

// A tap on a named object: pressed in one frame, released in the next, as a finger does.
bool tap(const char* name) {
    auto* o = platform::ResolveTarget(name);
    const auto at = o ? platform::TargetScreenPoint(*o) : std::nullopt;
    if (!at) return false;
    platform::Input::SetPointer(true, *at);
    steps(1);
    platform::Input::SetPointer(false, *at);
    steps(1);
    return true;
}

void drawLoop(benchmark::State& state, PlayScene& scene) {
    platform::Renderer* r = scene.backend.renderer();
    scene.backend.Draw();
    const long long before = g_news.load();
    long long frames = 0;
    for (auto _ : state) {
        scene.backend.Draw();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_news.load() - before) / static_cast<double>(std::max(frames, 1LL));
    state.counters["slow_draws"] = static_cast<double>(r->lastSlowCount());
    state.counters["draws"] = static_cast<double>(r->lastDrawnCount());
    state.counters["kept_MB"] = static_cast<double>(r->scaledCacheBytes()) / (1 << 20);
}

void floorLoop(benchmark::State& state, PlayScene& scene) {
    platform::Renderer* r = scene.backend.renderer();
    std::vector<platform::Renderer::Copy> copies;
    r->RecordCopies(&copies);
    scene.backend.Draw();
    r->RecordCopies(nullptr);
    SDL_Renderer* sdl = r->sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const auto& c : copies) {
            SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            const SDL_Rect from{c.sx, c.sy, c.sw, c.sh}, to{c.dx, c.dy, c.dw, c.dh}, clip{c.cx, c.cy, c.cw, c.ch};
            SDL_RenderSetClipRect(sdl, c.cw > 0 ? &clip : nullptr);
            SDL_RenderCopy(sdl, c.texture, &from, &to);
        }
        SDL_RenderFlush(sdl);
    }
    state.counters["blits"] = static_cast<double>(copies.size());
}

void BM_StepFrame(benchmark::State& state) {
    PlayScene scene(1080, 1920);
    for (auto _ : state) platform::World::Get().Step();
}
BENCHMARK(BM_StepFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& state) {
    PlayScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    drawLoop(state, scene);
}
BENCHMARK(BM_DrawFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The full outfit at phone size, and the floor it is measured against.
void BM_DrawDressed(benchmark::State& state) {
    PlayScene scene(1080, 1920, true);
    drawLoop(state, scene);
}
BENCHMARK(BM_DrawDressed)->Unit(benchmark::kMillisecond);

void BM_FloorDressed(benchmark::State& state) {
    PlayScene scene(1080, 1920, true);
    floorLoop(state, scene);
}
BENCHMARK(BM_FloorDressed)->Unit(benchmark::kMillisecond);

// The camera screen with the live picture, a frame at a time as a window draws it: the camera
// sends 30 pictures a second, so every second frame has a new one to show. Only the draw is
// timed (the step makes the synthetic camera's picture, which a real camera delivers).
SlikanjeSkripta* openCamera() {
    GameState::hasCameraPremission = true;  // as the phone answers once it was granted
    if (!tap("btnKamera")) return nullptr;
    steps(40);
    if (!tap("btnTakePhoto")) return nullptr;
    steps(40);
    // Frames one by one, so the pictures are kept at their drawn sizes.
    for (int i = 0; i < 3; ++i) {
        steps(1);
        if (auto* b = platform::Backend::Current()) b->Draw();
    }
    auto* o = platform::ResolveTarget("menuSlikanje/slikanje");
    auto* s = o ? o->GetComponent<SlikanjeSkripta>() : nullptr;
    return s && s->KameraAktivna && s->TeksturaKamera ? s : nullptr;
}

void BM_CameraFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    PlayScene scene(1080, 1920);
    auto* camera = openCamera();
    if (!camera) {
        state.SkipWithError("the camera screen did not open");
        return;
    }
    platform::Renderer* r = scene.backend.renderer();
    for (auto _ : state) {
        steps(1);
        const auto t0 = Clock::now();
        scene.backend.Draw();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["slow_draws"] = static_cast<double>(r->lastSlowCount());
    state.counters["draws"] = static_cast<double>(r->lastDrawnCount());
    if (const char* shot = std::getenv("BENCH_CAMERA_SHOT"))
        platform::Files::WriteAtomic(shot, platform::EncodePng(scene.backend.ReadPixels()));
}
BENCHMARK(BM_CameraFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Its floor: the frame's copies, and on every second frame the camera's picture turned and scaled
// to what shows of its box.
void BM_FloorCameraFrame(benchmark::State& state) {
    PlayScene scene(1080, 1920);
    auto* camera = openCamera();
    if (!camera) {
        state.SkipWithError("the camera screen did not open");
        return;
    }
    platform::Renderer* r = scene.backend.renderer();
    std::vector<platform::Renderer::Copy> copies;
    r->RecordCopies(&copies);
    scene.backend.Draw();
    r->RecordCopies(nullptr);
    // The backdrop: the copy that covers the most of the screen, drawn from a texture of our own.
    auto backdrop = std::max_element(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        return static_cast<long long>(a.dw) * a.dh < static_cast<long long>(b.dw) * b.dh;
    });
    if (backdrop == copies.end()) return;
    SDL_Renderer* sdl = r->sdl();
    SDL_Texture* into =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, backdrop->sw, backdrop->sh);
    backdrop->texture = into;
    backdrop->blend = false;
    // Its box on the screen: the quad's size in pixels, turned a quarter.
    const auto* cam = platform::Camera::main();
    const float perUnit = static_cast<float>(platform::Screen::height) / (2 * cam->orthographicSize);
    const auto scale = camera->SlikaPrava->transform().lossyScale();
    const int boxW = static_cast<int>(std::fabs(scale.y) * perUnit),
              boxH = static_cast<int>(std::fabs(scale.x) * perUnit);
    const platform::StretchWindow shown{(boxW - backdrop->dw) / 2, (boxH - backdrop->dh) / 2, backdrop->dw,
                                        backdrop->dh};
    const platform::Image picture = camera->TeksturaKamera->image();
    floors::LiveCamera floor;
    long long frame = 0;
    for (auto _ : state)
        floor.Frame(sdl, copies, frame++ % 2 == 0, picture.rgba.data(), picture.width, picture.height, into, boxW, boxH,
                    shown);
    state.counters["blits"] = static_cast<double>(copies.size());
    SDL_DestroyTexture(into);
}
BENCHMARK(BM_FloorCameraFrame)->Unit(benchmark::kMillisecond);

// The photo menu over the dress-up screen (its dim and its panel), and its floor: the frame's
// copies plus the dim as a blended copy of a screen-sized texture of its colour.
void BM_PhotoMenuFrame(benchmark::State& state) {
    PlayScene scene(1080, 1920);
    if (!tap("btnKamera")) {
        state.SkipWithError("no photo menu");
        return;
    }
    steps(40);
    for (int i = 0; i < 3; ++i) steps(1), scene.backend.Draw();
    drawLoop(state, scene);
}
BENCHMARK(BM_PhotoMenuFrame)->Unit(benchmark::kMillisecond);

void BM_FloorPhotoMenuFrame(benchmark::State& state) {
    PlayScene scene(1080, 1920);
    if (!tap("btnKamera")) {
        state.SkipWithError("no photo menu");
        return;
    }
    steps(40);
    for (int i = 0; i < 3; ++i) steps(1), scene.backend.Draw();
    platform::Renderer* r = scene.backend.renderer();
    std::vector<platform::Renderer::Copy> copies;
    r->RecordCopies(&copies);
    scene.backend.Draw();
    r->RecordCopies(nullptr);
    SDL_Renderer* sdl = r->sdl();
    SDL_Texture* dim = floors::MakeDim(sdl, 1080, 1920, {0, 0, 0, 128});
    for (auto _ : state) {
        floors::Replay(sdl, copies);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_RenderCopy(sdl, dim, nullptr, nullptr);
        SDL_RenderFlush(sdl);
    }
    SDL_DestroyTexture(dim);
}
BENCHMARK(BM_FloorPhotoMenuFrame)->Unit(benchmark::kMillisecond);

// The dress-up screen's opening as a child sees it, every frame drawn: the scene loads, the
// curtain covers it and rises. Whatever the first frames leave undecoded (what the closed curtain
// hides) lands on a later one: longest_frame_ms is the worst of them, at_frame where it fell.
void BM_PlayOpening(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double longest = 0, first = 0;
    int at = 0;
    for (auto _ : state) {
        EngineSetup s;
        s.width = 1080;
        s.height = 1920;
        s.host = "none";
        s.dataDir = "/tmp/dressup-bench";
        InitEngine(s);
        platform::Debug::SetConsoleEnabled(false);
        platform::HeadlessBackend backend;
        backend.Init(1080, 1920);
        const auto t0 = Clock::now();
        platform::World::Get().LoadSceneNow("ScenaPlay");
        longest = 0;
        for (int i = 0; i < 120; ++i) {
            const auto f0 = Clock::now();
            platform::World::Get().Step();
            backend.Draw();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
            if (i == 0) first = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (i > 0 && ms > longest) longest = ms, at = i;
        }
        ShutdownEngine();
        backend.Shutdown();
    }
    state.counters["first_frame_ms"] = first;  // the scene's load included
    state.counters["longest_frame_ms"] = longest;
    state.counters["at_frame"] = at;
}
BENCHMARK(BM_PlayOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cost per fairy: the same frame with that many dressed fairies, and its floor.
void BM_DrawFairies(benchmark::State& state) {
    PlayScene scene(1080, 1920, true);
    addFairies(static_cast<int>(state.range(0)));
    steps(2);
    for (int i = 0; i < 3; ++i) scene.backend.Draw();
    drawLoop(state, scene);
}
BENCHMARK(BM_DrawFairies)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_FloorFairies(benchmark::State& state) {
    PlayScene scene(1080, 1920, true);
    addFairies(static_cast<int>(state.range(0)));
    steps(2);
    for (int i = 0; i < 3; ++i) scene.backend.Draw();
    floorLoop(state, scene);
}
BENCHMARK(BM_FloorFairies)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// Putting a dress on, measured from the release of its item button to the end of the frame that
// draws her wearing it, less a frame with nothing new: what the change adds to a frame wherever
// its work lands (decoding, upload, scaling at first draw). The frames after it, until the
// picture is kept at its drawn size, are counted apart (after_ms). Cold: the dresses' menu was
// opened afresh, so the item is decoded; warm: every dress was chosen once while the menu stayed
// open, so it is still held.
void BM_ItemChange(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool warm = state.range(0) == 1;
    PlayScene scene(1080, 1920);
    auto* manager = platform::GameObject::FindByName("ButtonManager", true);
    std::optional<platform::Vector2> at[6];
    for (int k = 0; k < 6; ++k) {
        auto* button = platform::ResolveTarget("Canvas/Panel/Elementi/Button" + std::to_string(k + 1));
        if (button) at[k] = platform::TargetScreenPoint(*button);
        if (!manager || !at[k]) {
            state.SkipWithError("no item button on screen");
            return;
        }
    }
    double lastStep = 0;
    auto frame = [&] {
        const auto t0 = Clock::now();
        platform::World::Get().Step();
        lastStep = std::chrono::duration<double>(Clock::now() - t0).count();
        scene.backend.Draw();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto choose = [&](int k) {  // press in one frame, release in the next; the release's frame
        platform::Input::SetPointer(true, *at[k]);
        frame();
        platform::Input::SetPointer(false, *at[k]);
        return frame();
    };
    auto reopen = [&] {  // skirts, then dresses again: the dresses' menu opened afresh
        platform::SendMessage(*manager, "ClickButton3", platform::Value{});
        for (int i = 0; i < 3; ++i) frame();
        platform::SendMessage(*manager, "ClickButton1", platform::Value{});
        for (int i = 0; i < 3; ++i) frame();
    };
    reopen();
    if (warm)
        for (int k = 0; k < 6; ++k) choose(k);
    for (int i = 0; i < 4; ++i) frame();
    double change = 0, after = 0, plain = 0, inStep = 0;
    int item = 0;
    for (auto _ : state) {
        if (!warm) reopen();
        // Never the dress she wears: that press would take it off.
        const double c = choose(item++ % 6);
        const double cs = lastStep;
        const double a = frame() + frame();
        for (int i = 0; i < 2; ++i) frame();
        const double p = frame();
        inStep += cs - lastStep;
        change += c;
        after += a - 2 * p;
        plain += p;
        state.SetIterationTime(c - p);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["change_frame_ms"] = change / n * 1e3;
    state.counters["plain_frame_ms"] = plain / n * 1e3;
    state.counters["after_ms"] = after / n * 1e3;
    state.counters["in_step_ms"] = inStep / n * 1e3;  // of the change: the rest is in its draw
}
// A fixed count: the change is a small part of each frame, so the usual time-based count would
// run for minutes.
BENCHMARK(BM_ItemChange)->Arg(0)->Arg(1)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor of a cold item change: what any program must do to show a dress it has not shown
// before at the size the game draws it, on a frame already drawn: read and decode its file (the
// engine's reader), scale it to that size, put it in a texture and blit it.
void BM_FloorItemChange(benchmark::State& state) {
    PlayScene scene(1080, 1920);
    send("ClickButton1");  // a dress on, as the cold change puts one on
    steps(30);
    send("ClickElement2");
    steps(30);
    // The dress as the game draws it: its picture's size on the screen.
    platform::SpriteRenderer* dress = nullptr;
    for (const auto& root : platform::World::Get().roots())
        for (auto* m : root->GetComponentsInChildren<MenjajTeksturu>(true))
            if (!m->deloviHolder.empty() && m->deloviHolder[0] && m->deloviHolder[0]->sprite &&
                m->gameObject().activeInHierarchy())
                dress = m->deloviHolder[0].get();
    if (!dress) {
        state.SkipWithError("no dress on the fairy");
        return;
    }
    platform::DrawList list;
    dress->CollectDraw(list);
    if (list.quads().empty()) {
        state.SkipWithError("the dress draws nothing");
        return;
    }
    const auto* cam = platform::Camera::main();
    const auto& q = list.quads()[0];
    const auto a = cam->WorldToScreenPoint(q.corners[0]), b = cam->WorldToScreenPoint(q.corners[2]);
    const int w = static_cast<int>(std::fabs(b.x - a.x)), h = static_cast<int>(std::fabs(b.y - a.y));
    SDL_Renderer* sdl = scene.backend.renderer()->sdl();
    int item = 0;
    for (auto _ : state) {
        const auto path = std::filesystem::path(DRESSUP_ASSETS_DIR) /
                          ("Odeca/Character1/Haljine/" + std::to_string(item++ % 6 + 1) + ".png");
        auto picture = platform::LoadImageFile(path);
        if (!picture) {
            state.SkipWithError("no dress picture");
            return;
        }
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* out = nullptr;
        int pitch = 0;
        SDL_LockTexture(t, nullptr, &out, &pitch);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(picture->rgba.data(), picture->width, picture->height, 32,
                                                              picture->width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out, w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
        SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const SDL_Rect at{100, 100, w, h};
        SDL_RenderCopy(sdl, t, nullptr, &at);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(t);
    }
    state.counters["drawn_w"] = w;
    state.counters["drawn_h"] = h;
}
BENCHMARK(BM_FloorItemChange)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// libspng's encoder for the same picture: RGBA8, its zlib at `level`, the row filter chosen
// among those `filters` allows. Empty on failure.
std::vector<std::uint8_t> EncodeSpng(const platform::Image& image, int level, int filters) {
    std::vector<std::uint8_t> out;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) return out;
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, filters);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    if (spng_encode_image(ctx, image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t len = 0;
        int error = 0;
        if (auto* png = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &len, &error))) {
            out.assign(png, png + len);
            std::free(png);
        }
    }
    spng_ctx_free(ctx);
    return out;
}

// Encoders for a capture of the dressed screen at phone size, side by side; bytes = file size.
// 0-8: the engine's encoders at the settings worth weighing (8: zlib a row at a time, from the
// screen in place in the game); 9-11: libspng.
void BM_EncodeCapture(benchmark::State& state) {
    using platform::PngEncoding;
    static const PngEncoding kHow[] = {
        {PngEncoding::Encoder::Libpng, 6, true},  // libpng's defaults: level 6, every filter
        {PngEncoding::Encoder::Libpng, 1, true},   {PngEncoding::Encoder::Libpng, 1, false},  // level 1, "up"
        {PngEncoding::Encoder::Libpng, 3, false},  {PngEncoding::Encoder::Deflate, 1, false},
        {PngEncoding::Encoder::Deflate, 3, false}, {PngEncoding::Encoder::Deflate, 6, false},
        {PngEncoding::Encoder::Deflate, 9, false}, {PngEncoding::Encoder::Rows, 1, false},  // what captures use
    };
    struct Spng {
        int level, filters;
    };
    static const Spng kSpng[] = {{6, SPNG_FILTER_CHOICE_ALL}, {1, SPNG_FILTER_CHOICE_UP}, {3, SPNG_FILTER_CHOICE_UP}};
    static const char* kNames[] = {"libpng6-all", "libpng1-all", "libpng1-up",  "libpng3-up",
                                   "deflate1-up", "deflate3-up", "deflate6-up", "deflate9-up",
                                   "rows1-up",    "spng6-all",   "spng1-up",    "spng3-up"};
    const auto i = static_cast<std::size_t>(state.range(0));
    platform::Image screen;
    {
        PlayScene scene(1080, 1920, true);
        screen = scene.backend.ReadPixels();
    }
    auto encode = [&] {
        if (i < std::size(kHow)) return platform::EncodePngWith(screen, kHow[i]);
        const Spng& how = kSpng[i - std::size(kHow)];
        return EncodeSpng(screen, how.level, how.filters);
    };
    std::size_t bytes = 0;
    for (auto _ : state) bytes = encode().size();
    // Every encoder's file reads back as the same picture.
    const auto png = encode();
    const auto back = platform::DecodeImage(png);
    if (!back || back->rgba != screen.rgba) state.SkipWithError("the file does not read back as the picture");
    state.SetLabel(kNames[i]);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeCapture)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Reading a picture of the game three ways: libpng (its simplified reader, to RGBA), libspng (to
// RGBA8) and the path the engine takes (libdeflate inflating, one unfiltering pass). Pictures: 0 a
// dress of the wardrobe (430x653), 1 a background (1200x2000).
void BM_DecodePng(benchmark::State& state) {
    static const char* kPictures[] = {"Odeca/Character1/Haljine/1.png", "Pozadine/1.png"};
    static const char* kDecoders[] = {"libpng", "libspng", "engine (libdeflate)"};
    const auto decoder = state.range(0);
    const auto path = std::filesystem::path(DRESSUP_ASSETS_DIR) / kPictures[state.range(1)];
    const auto bytes = platform::Files::ReadAll(path, 64u << 20);
    if (!bytes) {
        state.SkipWithError("no picture");
        return;
    }
    auto decode = [&]() -> std::vector<std::uint8_t> {
        std::vector<std::uint8_t> px;
        if (decoder == 2) {
            auto image = platform::DecodeImage(*bytes);
            if (image) px = std::move(image->rgba);
        } else if (decoder == 1) {
            spng_ctx* ctx = spng_ctx_new(0);
            std::size_t size = 0;
            if (ctx && spng_set_png_buffer(ctx, bytes->data(), bytes->size()) == 0 &&
                spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
                px.resize(size);
                if (spng_decode_image(ctx, px.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) px.clear();
            }
            spng_ctx_free(ctx);
        } else {
            png_image img{};
            img.version = PNG_IMAGE_VERSION;
            if (png_image_begin_read_from_memory(&img, bytes->data(), bytes->size())) {
                img.format = PNG_FORMAT_RGBA;
                px.resize(PNG_IMAGE_SIZE(img));
                if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) px.clear();
            }
        }
        return px;
    };
    // All three give the same pixels.
    const auto px = decode();
    const auto engine = platform::DecodeImage(*bytes);
    if (px.empty() || !engine || px != engine->rgba) {
        state.SkipWithError("the decoders disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(decode());
    state.SetLabel(std::string(kDecoders[decoder]) + ", " + kPictures[state.range(1)]);
}
BENCHMARK(BM_DecodePng)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
