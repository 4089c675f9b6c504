// The window backend's event feeding, on SDL's dummy video driver: the mouse as pointer and
// finger 0, the right button's mirrored second finger, touches, the back keys, quitting, resizing.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/backend.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/render/screen.hpp"

using namespace platform;

namespace {

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        World::Get().Clear();
        Input::Reset();
        Application::ClearQuit();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(backend.Init(200, 400));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        backend.Shutdown();
        Input::Reset();
        Application::ClearQuit();
    }
    static void Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void Frame() { World::Get().Step(); }

    WindowBackend backend;
};

TEST_F(WindowInputTest, LeftButtonIsThePointerWithBottomLeftOrigin) {
    EXPECT_EQ(Screen::width, 200);
    EXPECT_EQ(Screen::height, 400);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 30);  // a click inside one frame still counts
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 370);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowInputTest, RightButtonMirrorsASecondFingerAroundWhereItWentDown) {
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200);
    Frame();
    Mouse(SDL_MOUSEMOTION, 0, 130, 180);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 0);
    EXPECT_FLOAT_EQ(a.position.x, 130);
    EXPECT_FLOAT_EQ(a.position.y, 220);
    EXPECT_EQ(b.fingerId, 1);
    EXPECT_FLOAT_EQ(b.position.x, 70);
    EXPECT_FLOAT_EQ(b.position.y, 180);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 130, 180);
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, TouchesTakeFreeSlotsInPixels) {
    Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 300);
    EXPECT_NEAR(Input::GetTouch(1).position.y, 40, 0.01f);
    Finger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Finger(SDL_FINGERDOWN, 99, 0.3f, 0.3f);  // reuses the freed slot 0
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 60);
}

TEST_F(WindowInputTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Key(k, true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << k;
        Key(k, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << k;
    }
}

TEST_F(WindowInputTest, ClosingQuitsAndResizingSetsTheScreen) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(Application::QuitRequested());

    SDL_Window* w = backend.window();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 300, 500);
    Frame();
    EXPECT_EQ(Screen::width, 300);
    EXPECT_EQ(Screen::height, 500);
}

TEST_F(WindowInputTest, DroppedFilesReachTheHandlerOnePathEach) {
    std::vector<std::string> paths;
    Backend::SetFileDropHandler([&](const std::string& p) { paths.push_back(p); });
    for (const char* p : {"/home/a/My Pictures/b c.png", "/tmp/x.jpg"}) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        e.drop.file = SDL_strdup(p);
        SDL_PushEvent(&e);
    }
    Frame();
    Backend::SetFileDropHandler(nullptr);
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/a/My Pictures/b c.png", "/tmp/x.jpg"}));
}

}  // namespace
