// The grown-up's question before a windowed game opens an address: only the right total opens
// it, anything else (a wrong total, the cross, the back key, a tap beside the card, a minute of
// nothing) leaves the game where it is; pads and keys reach it as a window's events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>

#include "host/grown_up_gate.hpp"
#include "platform/io/application.hpp"

namespace {

using host::GrownUpGate;

// A gate asking 7 + 5, then 8 + 6, then 9 + 9, recording what it opens.
struct Fixture {
    // Both containers stand before the gate because its callbacks use them: members are built in
    // this order and destroyed in reverse, so they outlive the gate.
    std::vector<std::string> opened;
    // Taken from the front, one pair a question. There are three, so a test may bring up at most
    // two further questions after the first; front() on an empty deque is undefined.
    std::deque<std::pair<int, int>> sums{{7, 5}, {8, 6}, {9, 9}};
    // The callbacks hold this fixture's own address, so a Fixture has to stay where it was built;
    // a copy's gate would still record into the first one.
    GrownUpGate gate{"https://example.org/store/dressup",
                     [this](const std::string& url) {
                         opened.push_back(url);
                         return true;
                     },
                     [this] {
                         auto s = sums.front();
                         sums.pop_front();
                         return s;
                     }};
};

constexpr int E = GrownUpGate::kErase, X = GrownUpGate::kCancel;

TEST(GrownUpGate, OnlyTheRightTotalOpens) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        bool opens, showing;
        int wrong;
    };
    // An entry is judged as its second digit arrives. Against 7 + 5, the keys 1, 3 make 13: one
    // wrong answer, an emptied entry and 8 + 6 next. Then 1, 4 makes 14 and opens, while 1, 2
    // makes 12, which was right before and now counts as the second wrong answer.
    const Case cases[] = {
        {"the total", {1, 2}, true, false, 0},
        {"one digit is not enough", {1}, false, true, 0},
        {"a wrong total asks another sum", {1, 3}, false, true, 1},
        {"then that one's total", {1, 3, 1, 4}, true, false, 1},
        {"the old total no longer serves", {1, 3, 1, 2}, false, true, 2},
        {"a digit taken back", {1, 9, E}, false, true, 1},  // 19 was judged wrong before the erase
        {"erased before the second digit", {3, E, 1, 2}, true, false, 0},
        {"the cross", {1, X, 2}, false, false, 0},
        {"nothing after it closed", {1, 2, 1, 4}, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate for each case, so the sums start again at 7 + 5 and the wrong answers at 0.
        Fixture f;
        for (int k : c.keys) f.gate.Press(k);
        EXPECT_EQ(f.opened.size(), c.opens ? 1u : 0u);
        // A failed EXPECT lets the test run on, so the first entry is read only where an opening
        // is expected.
        if (c.opens) {
            EXPECT_EQ(f.opened[0], "https://example.org/store/dressup");
        }
        EXPECT_EQ(f.gate.showing(), c.showing);
        EXPECT_EQ(f.gate.wrongAnswers(), c.wrong);
    }
}

TEST(GrownUpGate, AMinuteWithoutAKeyClosesIt) {
    Fixture f;
    f.gate.Update(50);
    f.gate.Press(1);  // a key starts the minute again
    // 50 + 50 seconds is past a minute in all, but only 50 since the key; the 11 below make it 61
    // and close the gate.
    f.gate.Update(50);
    EXPECT_TRUE(f.gate.showing());
    f.gate.Update(11);
    EXPECT_FALSE(f.gate.showing());
    // With the 1 typed earlier this would complete 12, the right total, so it shows that a closed
    // gate takes no more keys.
    f.gate.Press(2);
    EXPECT_TRUE(f.opened.empty());
}

TEST(GrownUpGate, ANewAddressTakesTheOldOnesPlaceWithANewSum) {
    Fixture f;
    // Left in the entry, this digit would join the next 1 to make 11 and be judged wrong against
    // 14; the new address has to clear it.
    f.gate.Press(1);
    f.gate.Replace("https://example.org/privacy");
    EXPECT_EQ(f.gate.a() + f.gate.b(), 14);
    EXPECT_TRUE(f.gate.typed().empty());
    f.gate.Press(1);
    f.gate.Press(4);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0], "https://example.org/privacy");
}

TEST(GrownUpGate, RandomSumsHaveTwoDigitTotals) {
    // Without a source of sums the gate makes its own. The null opener is never needed, as 00
    // cannot equal a total between 11 and 18.
    GrownUpGate gate("https://example.org/", nullptr, nullptr);
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(gate.a() + gate.b(), 11);
        EXPECT_LE(gate.a() + gate.b(), 18);
        gate.Press(0);
        gate.Press(0);  // wrong: another sum
    }
    EXPECT_TRUE(gate.showing());
}

TEST(GrownUpGate, SiteOfAnAddress) {
    // What is kept is the host and its port; the scheme, a user name before the @ and whatever
    // follows the host are dropped. A question mark ends the host even where no slash comes first.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/store/dressup", "example.org"},
        {"http://example.org", "example.org"},
        {"https://user@shop.example.org:8080/x?y#z", "shop.example.org:8080"},
        {"https://example.org?q=1", "example.org"},
    };
    for (const auto& [url, site] : cases) EXPECT_EQ(host::SiteOf(url), site) << url;
}

// Drawn on a software renderer, then touched where the keys are drawn.
class GateEvents : public ::testing::Test {
public:
    static constexpr int W = 540, H = 960;
    void SetUp() override {
        // The software renderer draws straight into this surface, so the tests need no window and
        // can read the pixels back.
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        Fresh();
        layout = GrownUpGate::LayOut(W, H);
    }
    void Fresh() {
        // The old gate is closed while the renderer still exists, as its textures belong to it.
        if (f) f->gate.Close();
        f = std::make_unique<Fixture>();
        // Drawn before any event is sent: the handlers below pass only a scale, and it is here
        // that the gate is given the window's size.
        f->gate.Draw(renderer, W, H);
    }
    void TearDown() override {
        f->gate.Close();  // its textures go before the renderer
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Window points at half the drawable's resolution, as on a high-density display.
    void Click(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        // A key centred at pixel 270 is sent as point 135, and the scale of 2 given to HandleEvent
        // brings it back to 270.
        e.button.x = static_cast<int>(x / 2);
        e.button.y = static_cast<int>(y / 2);
        f->gate.HandleEvent(e, 2, 2);
        // The same event is sent again as the release, so press and release fall on the same spot,
        // which is what types a key.
        e.type = SDL_MOUSEBUTTONUP;
        f->gate.HandleEvent(e, 2, 2);
    }
    void ClickKey(int k) {
        // The keys are indexed by their code, so kCancel finds its rectangle just as a digit does.
        const auto& r = layout.keys[k];
        Click(r.x + r.w / 2, r.y + r.h / 2);
    }
    void Touch(int k) {
        const auto& r = layout.keys[k];
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 3;
        // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's
        // points.
        e.tfinger.x = (r.x + r.w / 2) / W;
        e.tfinger.y = (r.y + r.h / 2) / H;
        f->gate.HandleEvent(e, 1, 1);
        e.type = SDL_FINGERUP;
        f->gate.HandleEvent(e, 1, 1);
    }
    void Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        f->gate.HandleEvent(e, 1, 1);
    }
    std::unique_ptr<Fixture> f;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    GrownUpGate::Layout layout;
};

TEST_F(GateEvents, TheCardIsDrawnOverTheWholeWindow) {
    f->gate.Press(1);
    f->gate.Draw(renderer, W, H);
    // SDL may hold drawing commands back in a batch; without the flush the surface could still
    // lack the card when its pixels are read.
    SDL_RenderFlush(renderer);
    const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
    // Rows are stepped by pitch, which may be more than 4 bytes times the width; RGBA32 keeps red
    // in byte 0 and alpha in byte 3 of a pixel.
    auto alphaAt = [&](int x, int y) { return px[y * surface->pitch + x * 4 + 3]; };
    auto redAt = [&](int x, int y) { return px[y * surface->pitch + x * 4]; };
    EXPECT_GT(alphaAt(2, 2), 100);  // the dimming, corner to corner
    const auto& c = layout.card;
    EXPECT_GT(redAt(static_cast<int>(c.x + 4), static_cast<int>(c.y + c.h / 2)), 240);  // the pale card
    for (const auto& k : layout.keys) {  // every key inside the card, none over another
        EXPECT_TRUE(c.Contains(k.x, k.y) && c.Contains(k.x + k.w - 1, k.y + k.h - 1));
        for (const auto& o : layout.keys)
            if (&o != &k) {
                // One pixel in from the corner, so keys that merely share an edge do not count as
                // overlapping.
                EXPECT_FALSE(k.Contains(o.x + 1, o.y + 1));
            }
    }
}

TEST_F(GateEvents, ThePadAnswersClicksTouchesAndKeys) {
    struct Case {
        const char* name;
        std::function<void(GateEvents&)> act;
        bool opens, showing;
    };
    // The sum is 7 + 5 in each case. Backspace after the 4 comes before a second digit, so nothing
    // is judged and 1, 2 still opens. The corner of the question lies on the card but on no key,
    // so that tap neither types nor closes.
    const Case cases[] = {
        {"clicks on 1 and 2", [](GateEvents& t) { t.ClickKey(1), t.ClickKey(2); }, true, false},
        {"touches on 1 and 2", [](GateEvents& t) { t.Touch(1), t.Touch(2); }, true, false},
        {"keys 1 and keypad 2", [](GateEvents& t) { t.Key(SDLK_1), t.Key(SDLK_KP_2); }, true, false},
        {"backspace takes a digit back",
         [](GateEvents& t) { t.Key(SDLK_4), t.Key(SDLK_BACKSPACE), t.Key(SDLK_1), t.Key(SDLK_2); }, true, false},
        {"the cross", [](GateEvents& t) { t.ClickKey(GrownUpGate::kCancel); }, false, false},
        {"the back key", [](GateEvents& t) { t.Key(SDLK_ESCAPE); }, false, false},
        {"a tap beside the card", [](GateEvents& t) { t.Click(4, 4); }, false, false},
        {"a tap on the card between keys",
         [](GateEvents& t) { t.Click(t.layout.question.x + 2, t.layout.question.y + 2); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.act(*this);
        EXPECT_EQ(f->opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(f->gate.showing(), c.showing);
    }
}

// A press on one key released on another types nothing.
TEST_F(GateEvents, ReleaseOnAnotherKeyTypesNothing) {
    const auto& one = layout.keys[1];
    const auto& two = layout.keys[2];
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(one.x + 4);
    e.button.y = static_cast<int>(one.y + 4);
    f->gate.HandleEvent(e, 1, 1);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = static_cast<int>(two.x + 4);
    e.button.y = static_cast<int>(two.y + 4);
    f->gate.HandleEvent(e, 1, 1);
    // Acting on the press alone would leave a 1 here, and acting on the release alone a 2.
    EXPECT_TRUE(f->gate.typed().empty());
    EXPECT_TRUE(f->gate.showing());
}

// A window's game: every address waits behind one question, which takes the latest address.
TEST(GrownUpHandler, AddressesWaitForTheQuestion) {
    // The handler and the overlay are shared by the whole process, so both are put back at the end
    // for the tests that follow.
    platform::Application::SetOpenURLHandler(host::GrownUpOpenURLHandler());
    platform::Application::ClearOpenedURLs();
    EXPECT_TRUE(platform::Application::OpenURL("https://example.org/a"));
    auto gate = std::dynamic_pointer_cast<GrownUpGate>(platform::CurrentWindowOverlay());
    // The cast gives null for an overlay of another kind, so the test stops here before using it.
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->url(), "https://example.org/a");
    EXPECT_TRUE(platform::Application::OpenURL("https://example.org/b"));
    // The same gate object takes the second address; no second question is put over the first.
    EXPECT_EQ(platform::CurrentWindowOverlay(), gate);
    EXPECT_EQ(gate->url(), "https://example.org/b");
    EXPECT_FALSE(platform::Application::OpenURL("file:///etc/passwd"));  // refused before any question
    EXPECT_EQ(gate->url(), "https://example.org/b");
    gate->Press(GrownUpGate::kCancel);
    EXPECT_EQ(platform::CurrentWindowOverlay(), nullptr);
    platform::ShowWindowOverlay(nullptr);
    platform::Application::SetOpenURLHandler(nullptr);
}

}  // namespace
