// The window backend's event feeding, on SDL's dummy video driver: the mouse as pointer and
// finger 0, the right button and the wheel as the mouse's own controls, touches, the back keys, quitting, and a
// resize under a running scene (the view keeps the scene's shape until the next one starts).
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/backend.hpp"
#include "platform/backend/window_overlay.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

using namespace platform;

namespace {

// Pushes made-up SDL events into the queue and checks what the game sees of them through Input,
// Application and Screen. An event takes effect in the next Frame, when the World's step has the
// backend read the queue, so tests push, step, then check. Window positions count y from the top
// and the game counts it from the bottom, so most expected values are turned over: window y 30 in
// a height of 400 becomes 370. Input, the quit request, the overlay and the scene builder outlive
// a single test, so they are reset by the fixture or by the test that set them.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        World::Get().Clear();
        Input::Reset();
        Application::ClearQuit();
        // SDL chooses its video driver when video starts, so the hint has to come before Init. The
        // dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(backend.Init(200, 400));
        // Creating the window can queue events of its own. They are dropped so that a test finds
        // just what it pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        backend.Shutdown();
        Input::Reset();
        Application::ClearQuit();
    }
    // SDL_Event is a union: motion and button events keep their position in different members, so
    // the type decides which one is filled. The button is ignored for motion. SDL copies the event
    // on pushing, so a local one will do.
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
    // SDL gives touch positions as fractions of the window, 0 to 1 with y from the top, unlike the
    // mouse's pixels.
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
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 30);  // a click inside one frame: seen whole in it
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 370);
    // The press and the release arrive as two entries of the same frame, one begun and one ended,
    // so a quick click is not lost between frames.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // Down and up hold for a single frame; with no new events both are gone in the next.
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0));

    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30);  // held across frames
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0));
    // No motion event is sent: the release itself carries the pointer to x 20.
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 20);
}

// The right button is the mouse's secondary button, followed as it moves, and no finger (a
// mirrored second finger on the first one's point made the first small move a huge pinch); the
// wheel counts its steps for the frame.
TEST_F(WindowInputTest, RightButtonAndWheelAreTheMouseOwnControls) {
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Mouse(SDL_MOUSEMOTION, 0, 130, 180);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FLOAT_EQ(Input::secondaryPosition().x, 130);
    EXPECT_FLOAT_EQ(Input::secondaryPosition().y, 220);
    EXPECT_EQ(Input::touchCount(), 0);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 130, 180);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    for (int y : {1, 1, -1, 2}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 3);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
}

TEST_F(WindowInputTest, TouchesTakeFreeSlotsInPixels) {
    // The ids are SDL's own and arbitrary; the game sees small slot numbers instead. Here (0.5,
    // 0.25) of 200x400 becomes (100, 300).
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
    // Index and finger id are different things: the remaining touch moves to index 0 but keeps id
    // 1, so a game can follow a finger when another one lifts.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Finger(SDL_FINGERDOWN, 99, 0.3f, 0.3f);  // reuses the freed slot 0
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger takes slot 0 and is listed ahead of the older one in slot 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 60);
}

TEST_F(WindowInputTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Key(k, true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << k;
        // Released before the next key is tried, since both keys map to the same code and the
        // second needs a fresh press.
        Key(k, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << k;
    }
}

TEST_F(WindowInputTest, ClosingQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The event just records a request to quit, so the test process carries on and can ask for it.
    Frame();
    EXPECT_TRUE(Application::QuitRequested());
}

// The scene keeps the shape it started with: the screen is shown in the largest rectangle of
// that shape, with bars, and the pointer is mapped into it, until the next scene starts.
TEST_F(WindowInputTest, ResizedWindowKeepsTheSceneShapeUntilTheNextSceneStarts) {
    auto cam = GameObject::Create("Main Camera");
    // A red scene stands out from the black bars, so a pixel's colour tells whether it lies in the
    // view.
    cam->AddComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
    SDL_Window* w = backend.window();
    ASSERT_NE(w, nullptr);
    auto red = [](const Image& img, int x, int y) {
        // Pixels are stored row by row, 4 bytes each. The cast comes first so that the product is
        // worked out in size_t and not in int.
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
        return p[0] == 255 && p[1] == 0 && p[2] == 0;
    };
    auto black = [](const Image& img, int x, int y) {
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    struct Case {
        const char* what;
        int w, h;
        WindowBackend::ViewRect view;
        int inX, inY;    // a window point inside the view
        Vector2 screen;  // where the game sees it
        int outX, outY;  // a window point on a bar (-1: there is none)
    };
    // The scale is the smaller of the two window-to-scene ratios. For 400x400 it is min(2, 1) = 1,
    // leaving 200 spare pixels and a bar of 100 on each side. Window point (150, 100) is then 50
    // into the view and 400 - 100 = 300 from the bottom. At 400x800 the scale is 2, so (200, 200)
    // is halved to (100, 100) before y is turned over.
    const Case cases[] = {
        {"wider: bars at the sides", 400, 400, {100, 0, 200, 400}, 150, 100, {50, 300}, 50, 100},
        {"taller: bars above and below", 200, 800, {0, 200, 200, 400}, 100, 300, {100, 300}, 100, 100},
        {"twice the size: scaled, no bars", 400, 800, {0, 0, 400, 800}, 200, 200, {100, 300}, -1, -1},
    };
    for (const auto& c : cases) {
        SDL_SetWindowSize(w, c.w, c.h);
        // The resize is noticed while the frame runs, so the view is checked after it.
        Frame();
        EXPECT_EQ(Screen::width, 200) << c.what;
        EXPECT_EQ(Screen::height, 400) << c.what;
        WindowBackend::ViewRect v = backend.view();
        EXPECT_EQ(std::vector<int>({v.x, v.y, v.w, v.h}), std::vector<int>({c.view.x, c.view.y, c.view.w, c.view.h}))
            << c.what;

        // This is the scene's own picture, still 200x400 and red to its corners. The window's
        // pixels, read below, have the window's size and include the bars.
        Image shot = backend.ReadPixels();
        ASSERT_EQ(shot.width, 200) << c.what;
        ASSERT_EQ(shot.height, 400) << c.what;
        EXPECT_TRUE(red(shot, 0, 0) && red(shot, 199, 399)) << c.what;
        Image window = backend.ReadWindowPixels();
        ASSERT_EQ(window.width, c.w) << c.what;
        ASSERT_EQ(window.height, c.h) << c.what;
        EXPECT_TRUE(red(window, c.inX, c.inY)) << c.what;
        if (c.outX >= 0) {
            EXPECT_TRUE(black(window, c.outX, c.outY)) << c.what;
        }

        Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.inX, c.inY);
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0)) << c.what;
        EXPECT_NEAR(Input::mousePosition().x, c.screen.x, 0.01f) << c.what;
        EXPECT_NEAR(Input::mousePosition().y, c.screen.y, 0.01f) << c.what;
        Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.inX, c.inY);
        Frame();
        // Without bars there is no outside point to press.
        if (c.outX < 0) continue;
        // A press that begins on a bar never reaches the game, and neither does its release, so no
        // half click or stray touch is left behind.
        Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.outX, c.outY);
        Frame();
        EXPECT_FALSE(Input::GetMouseButtonDown(0)) << c.what << ": a press on a bar";
        Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.outX, c.outY);
        Frame();
        EXPECT_FALSE(Input::GetMouseButtonUp(0)) << c.what;
        EXPECT_EQ(Input::touchCount(), 0) << c.what;
    }

    // Pressed inside, released over a bar: the release still comes, at the view's edge.
    SDL_SetWindowSize(w, 400, 400);
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 100);
    Frame();
    // Window x 20 is left of the view, which starts at 100, so the position is held at 0. Dropping
    // this release would leave the button stuck down for the game.
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 0);

    // The next scene is laid out for the window as it is now.
    World::Get().SetSceneBuilder(
        [](const std::string&, std::vector<std::shared_ptr<GameObject>>&, std::string&) { return true; });
    ASSERT_TRUE(World::Get().LoadSceneNow("Next"));
    EXPECT_EQ(Screen::width, 400);
    EXPECT_EQ(Screen::height, 400);
    WindowBackend::ViewRect v = backend.view();
    EXPECT_EQ(std::vector<int>({v.x, v.y, v.w, v.h}), std::vector<int>({0, 0, 400, 400}));
    // The same x was on a bar before the load; now the view fills the window and it is an ordinary
    // point.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 20);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 300);
    // The World outlives the test and would otherwise keep this builder.
    World::Get().SetSceneBuilder(nullptr);
}

// Something over the game that keeps what it is given.
class RecordingOverlay : public WindowOverlay {
public:
    // The test closes the overlay by clearing this; the backend learns of it through showing().
    bool open = true;
    std::vector<Uint32> events;
    int updates = 0, draws = 0, drawnW = 0, drawnH = 0;
    bool showing() const override { return open; }
    // Keeps the event's type and ignores the position, so the test can compare the order of
    // arrival.
    void HandleEvent(const SDL_Event& e, float, float) override { events.push_back(e.type); }
    void Update(double) override { ++updates; }
    void Draw(SDL_Renderer*, int w, int h) override {
        ++draws;
        drawnW = w;
        drawnH = h;
    }
};

TEST_F(WindowInputTest, AnOverlayTakesTheInputWhileItShows) {
    // A press the game saw go down before the overlay came still comes up for the game.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The test keeps its own reference, so it can still read the records after the overlay has
    // been let go.
    auto overlay = std::make_shared<RecordingOverlay>();
    ShowWindowOverlay(overlay);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 30);
    // The release goes to both sides: the game, which saw the press, is told that it ended, and
    // the overlay gets it as its first event.
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));

    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60);
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Five events in the order they were pushed. The last four are the overlay's alone, as the two
    // checks above show for the game.
    EXPECT_EQ(overlay->events,
              (std::vector<Uint32>{SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_KEYDOWN, SDL_KEYUP}));
    EXPECT_GT(overlay->draws, 0);
    EXPECT_GT(overlay->updates, 0);
    EXPECT_EQ(overlay->drawnW, 200);
    EXPECT_EQ(overlay->drawnH, 400);

    // Closed, it is let go and the game has its input back.
    overlay->open = false;
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Nothing removed the overlay by hand; reporting that it no longer shows is enough for it to
    // be dropped.
    EXPECT_EQ(CurrentWindowOverlay(), nullptr);
    // Still five, so the press after closing went to the game and not to the overlay as well.
    EXPECT_EQ(overlay->events.size(), 5u);
}

TEST_F(WindowInputTest, ClosingTheWindowQuitsUnderAnOverlay) {
    ShowWindowOverlay(std::make_shared<RecordingOverlay>());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_TRUE(Application::QuitRequested());
    // This overlay never closes itself and the fixture does not remove it, so it is taken down
    // here before it can swallow the next test's input.
    ShowWindowOverlay(nullptr);
}

TEST_F(WindowInputTest, DroppedFilesReachTheHandlerOnePathEach) {
    std::vector<std::string> paths;
    // The handler refers to the local list, so it must be removed before the test returns.
    Backend::SetFileDropHandler([&](const std::string& p) { paths.push_back(p); });
    for (const char* p : {"/home/a/My Pictures/b c.png", "/tmp/x.jpg"}) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        // SDL2 passes the path as a string from its own allocator, which the receiver frees with
        // SDL_free, so a literal must not be put here. The first path contains spaces and still
        // has to arrive in one piece.
        e.drop.file = SDL_strdup(p);
        SDL_PushEvent(&e);
    }
    Frame();
    Backend::SetFileDropHandler(nullptr);
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/a/My Pictures/b c.png", "/tmp/x.jpg"}));
}

}  // namespace
