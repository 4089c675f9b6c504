// The dress-up frame in a window on the OpenGL renderer, as the CPU pays for it (the process's
// CPU time, the driver's threads included): with the pictures kept at their drawn sizes, without,
// and the floor, the same copies from pictures already at those sizes. Needs a display (a
// virtual one does: the figures then say what OpenGL drawn by the CPU costs); skipped without.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/engine_setup.hpp"
#include "floor/frame_floors.hpp"
#include "platform/backend/backend.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/renderer.hpp"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct GlWindow {
    platform::WindowBackend backend;
    bool ok = false;
    explicit GlWindow(bool keepScaled) {
        if (!std::getenv("DISPLAY")) return;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        EngineSetup s;
        s.width = 1080;
        s.height = 1920;
        s.host = "none";
        s.dataDir = "/tmp/dressup-bench";
        InitEngine(s);
        platform::Debug::SetConsoleEnabled(false);
        if (!backend.Init(1080, 1920)) return;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(backend.renderer()->sdl(), &info);
        if (!info.name || std::string(info.name) != "opengl") return;
        backend.renderer()->SetScaledCache(keepScaled);
        platform::World::Get().LoadSceneNow("ScenaPlay");
        for (int i = 0; i < 240; ++i) platform::World::Get().Step();
        ok = true;
    }
    ~GlWindow() {
        ShutdownEngine();
        backend.Shutdown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
};

void BM_WindowFrameGL(benchmark::State& state) {
    GlWindow w(state.range(0) == 1);
    if (!w.ok) {
        state.SkipWithError("no OpenGL window here");
        return;
    }
    SDL_Renderer* sdl = w.backend.renderer()->sdl();
    for (int i = 0; i < 3; ++i) w.backend.Draw(), SDL_RenderPresent(sdl);
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        w.backend.Draw();
        SDL_RenderPresent(sdl);
        state.SetIterationTime(cpuSeconds() - t0);
    }
    state.SetLabel(state.range(0) == 1 ? "pictures kept at their drawn sizes" : "pictures scaled by OpenGL");
}
BENCHMARK(BM_WindowFrameGL)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FloorWindowFrameGL(benchmark::State& state) {
    GlWindow w(true);
    if (!w.ok) {
        state.SkipWithError("no OpenGL window here");
        return;
    }
    platform::Renderer* r = w.backend.renderer();
    SDL_Renderer* sdl = r->sdl();
    for (int i = 0; i < 3; ++i) w.backend.Draw(), SDL_RenderPresent(sdl);
    std::vector<platform::Renderer::Copy> copies;
    r->RecordCopies(&copies);
    w.backend.Draw();
    r->RecordCopies(nullptr);
    SDL_RenderPresent(sdl);
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        floors::Replay(sdl, copies);
        SDL_RenderPresent(sdl);
        state.SetIterationTime(cpuSeconds() - t0);
    }
    state.counters["blits"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_FloorWindowFrameGL)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
