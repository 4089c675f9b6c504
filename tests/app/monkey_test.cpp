// The monkey: seeded random taps, drags, two-finger touches and back-key presses on every scene,
// every fairy and every screen of the real game, headless. Nothing may crash, log an error or
// keep growing the heap, and afterwards every screen must still open. Under the sanitizer build
// (scripts/test runs the suite there too) any memory or undefined-behaviour fault fails it.
#include <gtest/gtest.h>

#include <malloc.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/game_state.hpp"
#include "platform/assets/resources.hpp"
#include "platform/backend/backend.hpp"
#include "platform/camera/webcam.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/ui/button.hpp"
#include "support/game_harness.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MONKEY_ASAN 1
#endif
#ifdef MONKEY_ASAN
// The sanitizer runtime's count of live heap bytes (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// A small screen keeps the final screen's capture cheap; layout and input work as on a phone.
constexpr int kWidth = 108, kHeight = 192;
constexpr std::uint32_t kSeed = 20261223;
constexpr int kEventsPerScreen = 1000;  // 20 screens: 20,000 events
// Gestures started each frame. Two keeps the run within a couple of minutes under the sanitizers
// on a small machine while every gesture still spans its frames (down, moves, up).
constexpr int kStartsPerFrame = 2;

std::size_t LiveHeapBytes() {
#ifdef MONKEY_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks + mallinfo2().hblkhd;
#endif
}

// One random gesture in progress: the fingers it holds and the positions it passes.
struct Gesture {
    enum class Kind { Tap, Drag, TwoFinger, Back } kind;
    std::array<int, 2> fingers{-1, -1};
    std::vector<std::array<platform::Vector2, 2>> path;  // one entry a frame; the last lifts
    std::size_t step = 0;
};

class Monkey {
public:
    explicit Monkey(GameHarness& h) : h_(h), rng_(kSeed) {}

    // Runs `events` gestures from the current state, kStartsPerFrame started each frame. The
    // first frame of every scene (the one just opened, each one a gesture leads to) also gets a
    // quick click, as a player's tap lands while a scene loads.
    void Run(int events) {
        int started = 0;
        bool sceneLoaded = true;
        while (started < events || !active_.empty()) {
            const bool clicking = sceneLoaded && !held_[0];
            if (clicking) {
                held_[0] = true;  // the click has the pointer this frame
                const platform::Vector2 at = ButtonOrAnywhere();
                platform::Input::QueuePointer(true, at);
                platform::Input::QueuePointer(false, at);
                ++clicksDuringLoads_;
            }
            for (int i = 0; i < kStartsPerFrame && started < events; ++i)
                if (Start()) ++started;
            Advance();
            if (clicking) held_[0] = false;
            h_.Frames(1);
            // A scene loaded at the end of that frame: its newest root went with the old scene.
            sceneLoaded = SceneChanged();
            ++frames_;
            // A back press may have asked to quit; a phone would stop here, the monkey goes on.
            platform::Application::ClearQuit();
        }
        Release();
    }
    long long frames() const { return frames_; }
    long long events() const { return events_; }
    long long clicksDuringLoads() const { return clicksDuringLoads_; }

private:
    bool SceneChanged() {
        const auto& roots = platform::World::Get().roots();
        auto mark = mark_.lock();
        const bool changed = !mark || mark->destroyed();
        mark_ = roots.empty() ? std::weak_ptr<platform::GameObject>() : roots.back();
        return changed;
    }
    // Half the time an interface button of the scene, else anywhere.
    platform::Vector2 ButtonOrAnywhere() {
        std::vector<platform::Vector2> buttons;
        for (const auto& root : platform::World::Get().roots())
            for (auto* b : root->GetComponentsInChildren<platform::Button>(false))
                if (auto p = platform::TargetScreenPoint(b->gameObject())) buttons.push_back(*p);
        if (buttons.empty() || rng_() % 2 == 0) return Point();
        return buttons[rng_() % buttons.size()];
    }
    platform::Vector2 Point() {
        return {std::uniform_real_distribution<float>(0, kWidth)(rng_),
                std::uniform_real_distribution<float>(0, kHeight)(rng_)};
    }
    int FreeFinger() {
        for (int id = 0; id < 10; ++id)
            if (!held_[static_cast<std::size_t>(id)]) return id;
        return -1;
    }
    bool Start() {
        Gesture g;
        const int pick = std::uniform_int_distribution<int>(0, 99)(rng_);
        g.kind = pick < 45   ? Gesture::Kind::Tap
                 : pick < 75 ? Gesture::Kind::Drag
                 : pick < 92 ? Gesture::Kind::TwoFinger
                             : Gesture::Kind::Back;
        if (g.kind == Gesture::Kind::Back) {
            if (backHeld_) return false;
            backHeld_ = true;
            g.path.resize(2);
        } else {
            const int fingers = g.kind == Gesture::Kind::TwoFinger ? 2 : 1;
            for (int f = 0; f < fingers; ++f) {
                const int id = FreeFinger();
                if (id < 0) {
                    for (int k = 0; k < f; ++k) held_[static_cast<std::size_t>(g.fingers[k])] = false;
                    return false;
                }
                held_[static_cast<std::size_t>(id)] = true;
                g.fingers[static_cast<std::size_t>(f)] = id;
            }
            const int moves = g.kind == Gesture::Kind::Tap ? 0 : std::uniform_int_distribution<int>(2, 8)(rng_);
            std::array<platform::Vector2, 2> from{Point(), Point()}, to{Point(), Point()};
            for (int s = 0; s <= moves + 1; ++s) {
                const float t = moves == 0 ? 0.0f : std::min(1.0f, static_cast<float>(s) / static_cast<float>(moves));
                g.path.push_back({from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t});
            }
        }
        active_.push_back(std::move(g));
        ++events_;
        return true;
    }
    // Applies every gesture's next step: down or moved, or lifted at its last one.
    void Advance() {
        for (auto it = active_.begin(); it != active_.end();) {
            Gesture& g = *it;
            const bool last = g.step + 1 == g.path.size();
            if (g.kind == Gesture::Kind::Back) {
                platform::Input::SetKey(platform::KeyCode::Escape, !last);
                if (last) backHeld_ = false;
            } else {
                for (std::size_t f = 0; f < 2; ++f) {
                    if (g.fingers[f] < 0) continue;
                    platform::Input::SetFinger(g.fingers[f], !last, g.path[g.step][f]);
                    if (last) held_[static_cast<std::size_t>(g.fingers[f])] = false;
                }
            }
            ++g.step;
            it = last ? active_.erase(it) : it + 1;
        }
    }
    void Release() {
        for (int id = 0; id < 10; ++id) platform::Input::SetFinger(id, false, {0, 0});
        platform::Input::SetKey(platform::KeyCode::Escape, false);
        held_.fill(false);
        backHeld_ = false;
        h_.Frames(1);
    }

    GameHarness& h_;
    std::mt19937 rng_;
    std::vector<Gesture> active_;
    std::array<bool, 10> held_{};
    bool backHeld_ = false;
    long long frames_ = 0, events_ = 0, clicksDuringLoads_ = 0;
    std::weak_ptr<platform::GameObject> mark_;  // the newest root when the last frame ended
};

class MonkeyRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.Init(kWidth, kHeight));
        ASSERT_TRUE(platform::WebCam::Configure("synthetic:2"));
        platform::Prefs::SetInt("sound", 1);
        platform::Prefs::SetString("jezik", "local_en");
    }
    void TearDown() override {
        backend.Shutdown();
        GameState::redBrojLika = 0;
        GameState::isMakeUp = 0;
    }

    bool Active(const std::string& path) {
        auto* o = h.Find(path);
        return o && o->activeInHierarchy();
    }
    // Each screen from a fresh load of its scene; false (with the step) when one cannot be reached.
    ::testing::AssertionResult Open(const std::string& screen, int fairy) {
        GameState::redBrojLika = fairy;
        GameState::isMakeUp = 0;
        platform::Application::ClearQuit();
        if (screen == "Splash" || screen == "Loading") {
            if (!h.Load(screen)) return ::testing::AssertionFailure() << "cannot load " << screen;
            h.Frames(2);
            return ::testing::AssertionSuccess();
        }
        if (screen == "menu" || screen == "catalogue") {
            if (!h.Load("ScenaMain")) return ::testing::AssertionFailure() << "cannot load ScenaMain";
            h.Seconds(1.5);
            if (screen == "catalogue") {
                if (!h.Tap("dugmeMoreGames")) return ::testing::AssertionFailure() << "no more-games button";
                h.Seconds(0.5);
                if (!Active("Canvas/MoreGamesDialog")) return ::testing::AssertionFailure() << "catalogue not shown";
            }
            return ::testing::AssertionSuccess();
        }
        if (!h.Load("ScenaPlay")) return ::testing::AssertionFailure() << "cannot load ScenaPlay";
        h.Seconds(1.6);
        if (screen == "stage") return ::testing::AssertionSuccess();
        if (screen == "final") {
            if (!h.Tap("btnFinish")) return ::testing::AssertionFailure() << "no finish button";
            h.Seconds(1.3);
            if (!Active("ZadnjiEkran/ram")) return ::testing::AssertionFailure() << "final picture not shown";
            return ::testing::AssertionSuccess();
        }
        if (!h.Tap("btnKamera")) return ::testing::AssertionFailure() << "no photo button";
        h.Seconds(0.7);
        const char* button = screen == "camera" ? "btnTakePhoto" : "btnLoadPhoto";
        const char* shown = screen == "camera" ? "menuSlikanje/slikanje" : "menuSlikanje/ucitajSliku";
        if (!h.Tap(button)) return ::testing::AssertionFailure() << "no " << button;
        h.Seconds(0.3);
        if (!Active(shown)) return ::testing::AssertionFailure() << screen << " not shown";
        return ::testing::AssertionSuccess();
    }
    // Every error line logged since the last look.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : platform::Debug::Captured())
            if (line.level == platform::LogLevel::Error) out.push_back(line.text);
        platform::Debug::ClearCapture();
        return out;
    }

    GameHarness h{kWidth, kHeight};
    platform::HeadlessBackend backend;
};

struct Screen {
    const char* name;
    int fairy;
};

std::vector<Screen> EveryScreen() {
    std::vector<Screen> out = {{"Splash", 0}, {"Loading", 0}, {"menu", 0}, {"catalogue", 0}};
    for (int fairy = 0; fairy < 4; ++fairy)
        for (const char* s : {"stage", "camera", "gallery", "final"}) out.push_back({s, fairy});
    return out;
}

TEST_F(MonkeyRun, TwentyThousandRandomGesturesBreakNothing) {
    Monkey monkey(h);
    const auto start = std::chrono::steady_clock::now();
    std::size_t heapAfterFirstRound = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& s : EveryScreen()) {
            const std::string where = std::string(s.name) + " (fairy " + std::to_string(s.fairy) + ")";
            ASSERT_TRUE(Open(s.name, s.fairy)) << where;
            monkey.Run(kEventsPerScreen / 2);
            for (const auto& e : Errors()) ADD_FAILURE() << where << " logged an error: " << e;
        }
        // What one round of every screen leaves behind is the baseline; a second round may not
        // add to it beyond noise (a leak per gesture or per scene load would).
        ASSERT_TRUE(h.Load("ScenaMain"));
        h.Frames(2);
        platform::Resources::UnloadUnusedAssets();
        if (round == 0) heapAfterFirstRound = LiveHeapBytes();
    }
    const std::size_t heapAtEnd = LiveHeapBytes();
    EXPECT_LT(heapAtEnd, heapAfterFirstRound + (64u << 20))
        << "live heap grew from " << heapAfterFirstRound << " to " << heapAtEnd << " bytes";
    EXPECT_GE(monkey.events(), 20000);
    // Each of the 40 screens opened, and the scenes the gestures led to.
    EXPECT_GT(monkey.clicksDuringLoads(), 40);

    // Afterwards the game still reaches every screen.
    for (const auto& s : EveryScreen())
        EXPECT_TRUE(Open(s.name, s.fairy)) << s.name << " (fairy " << s.fairy << ") after the monkey";
    for (const auto& e : Errors()) ADD_FAILURE() << "logged an error: " << e;

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "monkey: %lld events in %lld frames (%lld clicks in a scene's first frame), %.1f s, live heap %zu "
        "-> %zu bytes\n",
        monkey.events(), monkey.frames(), monkey.clicksDuringLoads(), seconds, heapAfterFirstRound, heapAtEnd);
}

// A click that arrives with a scene's first frame, on each of its interface buttons: it reaches
// controllers that have started (the play scene's category buttons found the controller's tables
// still empty, "vector<bool>::_M_range_check").
TEST_F(MonkeyRun, AClickOnEveryButtonInASceneFirstFrameFindsItReady) {
    struct Case {
        const char* scene;
        int fairy;
        int makeUp;
    };
    const Case cases[] = {{"ScenaMain", 0, 0}, {"ScenaPlay", 0, 0}, {"ScenaPlay", 0, 1}, {"ScenaPlay", 2, 0}};
    for (const auto& c : cases) {
        const std::string where =
            std::string(c.scene) + " (fairy " + std::to_string(c.fairy) + (c.makeUp ? ", make-up)" : ")");
        SCOPED_TRACE(where);
        auto open = [&] {
            GameState::redBrojLika = c.fairy;
            GameState::isMakeUp = c.makeUp;
            return h.Load(c.scene);
        };
        ASSERT_TRUE(open());
        std::vector<std::pair<std::string, platform::Vector2>> buttons;
        for (const auto& root : platform::World::Get().roots())
            for (auto* b : root->GetComponentsInChildren<platform::Button>(false))
                if (auto p = platform::TargetScreenPoint(b->gameObject()))
                    buttons.emplace_back(b->gameObject().Path(), *p);
        Errors();
        for (const auto& [path, at] : buttons) {
            ASSERT_TRUE(open());
            h.ClickAt(at.x, at.y);
            h.Frames(2);
            for (const auto& e : Errors()) ADD_FAILURE() << where << ", a click on " << path << ": " << e;
        }
    }
}

}  // namespace
