// How long the dress-up screen takes to step and to draw headless, and what putting an item on
// costs (load, swap, release of what is no longer worn). A phone frame is 16.7 ms; the headless
// software renderer is slower than a phone's GPU, so the draw figure is an upper bound.
#include <benchmark/benchmark.h>

#include "app/engine_setup.hpp"
#include "play/button_manager.hpp"
#include "platform/backend/backend.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/renderer.hpp"

namespace {

struct PlayScene {
    platform::HeadlessBackend backend;
    explicit PlayScene(int w, int h) {
        EngineSetup s;
        s.width = w;
        s.height = h;
        s.host = "none";
        s.dataDir = "/tmp/dressup-bench";
        InitEngine(s);
        platform::Debug::SetConsoleEnabled(false);
        backend.Init(w, h);
        platform::World::Get().LoadSceneNow("ScenaPlay");
        for (int i = 0; i < 240; ++i) platform::World::Get().Step();  // opening scroll, curtains
    }
    ~PlayScene() {
        ShutdownEngine();
        backend.Shutdown();
    }
};

void BM_StepFrame(benchmark::State& state) {
    PlayScene scene(1080, 1920);
    for (auto _ : state) platform::World::Get().Step();
}
BENCHMARK(BM_StepFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& state) {
    PlayScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) scene.backend.Draw();
}
BENCHMARK(BM_DrawFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_PutOnItem(benchmark::State& state) {
    PlayScene scene(540, 960);
    auto* manager = platform::GameObject::FindByName("ButtonManager", true);
    int item = 0;
    for (auto _ : state) {
        platform::SendMessage(*manager, "ClickElement" + std::to_string(1 + item++ % 6), platform::Value{});
    }
}
BENCHMARK(BM_PutOnItem)->Unit(benchmark::kMicrosecond);

}  // namespace
