// The grown-up's question before a windowed game opens an address: only the right total opens
// it, anything else (a wrong total, the cross, the back key, a tap beside the card, a minute of
// nothing) leaves the game where it is; three wrong answers in a row lock links for a minute,
// keys faster than anyone types count for nothing, and a child mashing keys and pad for 10,000
// presses gets through no more often than the odds of the question allow.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <random>

#include "host/grown_up_gate.hpp"
#include "platform/core/log.hpp"
#include "platform/io/application.hpp"

namespace {

using host::GrownUpGate;

// A clock the test moves: each press comes half a second after the one before, as a grown-up
// types, unless a case says otherwise.
struct TestClock {
    double now = 1000;
    GrownUpGate::Clock fn() {
        return [this] { return now; };
    }
};

// Gates asking 47 + 365, then 18 + 600, then 99 + 900, recording what they open; they share a
// clock and the memory of wrong answers, as the cards of one run do.
struct Fixture {
    std::vector<std::string> opened;
    std::deque<std::pair<int, int>> sums{{47, 365}, {18, 600}, {99, 900}, {10, 100}, {11, 100}, {12, 100}};
    TestClock clock;
    std::shared_ptr<GrownUpGate::Memory> memory = std::make_shared<GrownUpGate::Memory>();
    std::unique_ptr<GrownUpGate> gate;

    Fixture() { Ask(); }
    // The card asked for (again), as a link pressed in the game asks for it.
    GrownUpGate& Ask(const std::string& url = "https://example.org/store/dressup") {
        gate = std::make_unique<GrownUpGate>(
            url,
            [this](const std::string& u) {
                opened.push_back(u);
                return true;
            },
            [this] {
                auto s = sums.front();
                sums.pop_front();
                sums.push_back(s);
                return s;
            },
            GrownUpGate::Card{}, clock.fn(), memory);
        return *gate;
    }
    void Type(const std::vector<int>& keys, double gap = 0.5) {
        for (int k : keys) {
            clock.now += gap;
            gate->Press(k);
        }
    }
};

constexpr int E = GrownUpGate::kErase, X = GrownUpGate::kCancel;

TEST(GrownUpGate, OnlyTheRightTotalOpensAndAWrongOneClosesTheCard) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        bool opens, showing;
        int wrong;
    };
    const Case cases[] = {
        {"the total", {4, 1, 2}, true, false, 0},
        {"two digits are not enough", {4, 1}, false, true, 0},
        {"a wrong total closes the card", {4, 1, 3}, false, false, 1},
        {"nothing after a wrong total", {4, 1, 3, 4, 1, 2}, false, false, 1},
        {"a digit taken back", {4, 9, E, 1, 2}, true, false, 0},
        {"erase on nothing typed", {E, 4, 1, 2}, true, false, 0},
        {"the cross", {4, X, 1, 2}, false, false, 0},
        {"nothing after it opened", {4, 1, 2, 6, 1, 8}, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.Type(c.keys);
        EXPECT_EQ(f.opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(f.opened[0], "https://example.org/store/dressup");
        }
        EXPECT_EQ(f.gate->showing(), c.showing);
        EXPECT_EQ(f.gate->wrongAnswers(), c.wrong);
    }
}

// Each card is asked for anew; the answers are to 412, 618, 999, 110, 111, 112 in turn.
TEST(GrownUpGate, ThreeWrongAnswersInARowLockLinksForAMinute) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> answers;  // one card each
        bool lockedAfter;
    };
    const Case cases[] = {
        {"three wrong", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, true},
        {"two wrong", {{1, 1, 1}, {1, 1, 1}}, false},
        {"a right answer between", {{1, 1, 1}, {1, 1, 1}, {9, 9, 9}, {1, 1, 1}}, false},
        {"a closed card between does not count as right", {{1, 1, 1}, {X}, {1, 1, 1}, {1, 1, 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            if (i > 0) f.Ask();
            f.Type(c.answers[i]);
            EXPECT_FALSE(f.gate->showing());
        }
        GrownUpGate& next = f.Ask();
        EXPECT_EQ(next.locked(), c.lockedAfter);
        if (!c.lockedAfter) continue;
        EXPECT_NEAR(next.lockedSeconds(), 60, 1);
        // Locked: the right answer opens nothing and the card stays to say why.
        const int total = next.a() + next.b();
        f.Type({total / 100, total / 10 % 10, total % 10});
        EXPECT_TRUE(next.showing());
        EXPECT_TRUE(f.opened.size() == (c.answers.size() > 3 ? 0u : 0u));
        // A minute after the third wrong answer the card asks its question again.
        f.clock.now += 60;
        next.Update(0.1);
        EXPECT_FALSE(next.locked());
        const int again = next.a() + next.b();
        f.Type({again / 100, again / 10 % 10, again % 10});
        EXPECT_EQ(f.opened.size(), 1u);
    }
}

TEST(GrownUpGate, KeysFasterThanAPersonTypesAreNotCounted) {
    struct Case {
        const char* name;
        double gap;  // seconds between keys
        bool opens;
    };
    const Case cases[] = {
        {"a person typing", 0.25, true},
        {"a quick typist", 0.11, true},
        {"mashing", 0.05, false},
        {"a palm on the keys", 0.005, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.clock.now += 1;
        f.Type({4, 1, 2}, c.gap);
        EXPECT_EQ(f.opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(f.gate->ignoredKeys(), c.opens ? 0 : 2);  // the first key of a burst counts
        EXPECT_TRUE(f.gate->wrongAnswers() == 0);
    }
    // A key in a burst does not count, and the gap runs from it: mashing never adds digits.
    Fixture f;
    f.Type({4}, 0.5);
    for (int i = 0; i < 50; ++i) f.Type({i % 10}, 0.05);
    EXPECT_EQ(f.gate->typed(), "4");
    f.Type({1, 2}, 0.5);
    EXPECT_EQ(f.opened.size(), 1u);
}

TEST(GrownUpGate, AMinuteWithoutACountedKeyClosesIt) {
    Fixture f;
    f.gate->Update(50);
    f.Type({4});  // a key starts the minute again
    f.gate->Update(50);
    EXPECT_TRUE(f.gate->showing());
    f.gate->Update(11);
    EXPECT_FALSE(f.gate->showing());
    f.Type({1, 2});
    EXPECT_TRUE(f.opened.empty());
}

TEST(GrownUpGate, ANewAddressTakesTheOldOnesPlaceWithANewSum) {
    Fixture f;
    f.Type({4});
    f.gate->Replace("https://example.org/privacy");
    EXPECT_EQ(f.gate->a() + f.gate->b(), 618);
    EXPECT_TRUE(f.gate->typed().empty());
    f.Type({6, 1, 8});
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0], "https://example.org/privacy");
}

// The question always has the same shape (two digits plus three), and every digit of the
// total is spread evenly: the first over 1..9, the others over 0..9.
TEST(GrownUpGate, NoDigitOfTheAnswerFollowsFromTheQuestion) {
    constexpr int kDraws = 90000;
    std::array<std::array<int, 10>, 3> seen{};
    for (int i = 0; i < kDraws; ++i) {
        const auto [a, b] = GrownUpGate::DrawSum();
        ASSERT_GE(a, 10);
        ASSERT_LE(a, 99);
        ASSERT_GE(b, 100);
        ASSERT_LE(b, 999);
        const int t = a + b;
        ASSERT_GE(t, GrownUpGate::kLowestTotal);
        ASSERT_LE(t, GrownUpGate::kHighestTotal);
        ++seen[0][t / 100], ++seen[1][t / 10 % 10], ++seen[2][t % 10];
    }
    // Each digit's share is what every total drawn alike gives it (the hundreds' 1 and the tens' 0
    // have ten totals fewer, 110 being the lowest), within six standard deviations of the draws.
    std::array<std::array<int, 10>, 3> totals{};
    const int count = GrownUpGate::kHighestTotal - GrownUpGate::kLowestTotal + 1;
    for (int t = GrownUpGate::kLowestTotal; t <= GrownUpGate::kHighestTotal; ++t)
        ++totals[0][t / 100], ++totals[1][t / 10 % 10], ++totals[2][t % 10];
    for (int place = 0; place < 3; ++place)
        for (int d = place == 0 ? 1 : 0; d < 10; ++d) {
            const double share = static_cast<double>(seen[place][d]) / kDraws;
            const double even = static_cast<double>(totals[place][d]) / count;
            EXPECT_NEAR(share, even, 6 * std::sqrt(even * (1 - even) / kDraws)) << "place " << place << " digit " << d;
            EXPECT_GT(even, 0.08) << "place " << place << " digit " << d;  // no digit is a giveaway
        }
    EXPECT_EQ(seen[0][0], 0);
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
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        Fresh();
        layout = GrownUpGate::LayOut(W, H);
    }
    void Fresh() {
        if (f) f->gate->Close();
        f = std::make_unique<Fixture>();
        f->gate->Draw(renderer, W, H);
    }
    void TearDown() override {
        f->gate->Close();  // its textures go before the renderer
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Later() { f->clock.now += 0.5; }
    // Window points at half the drawable's resolution, as on a high-density display.
    void Click(float x, float y) {
        Later();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x / 2);
        e.button.y = static_cast<int>(y / 2);
        f->gate->HandleEvent(e, 2, 2);
        e.type = SDL_MOUSEBUTTONUP;
        f->gate->HandleEvent(e, 2, 2);
    }
    void ClickKey(int k) {
        const auto& r = layout.keys[k];
        Click(r.x + r.w / 2, r.y + r.h / 2);
    }
    void Touch(int k) {
        Later();
        const auto& r = layout.keys[k];
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 3;
        e.tfinger.x = (r.x + r.w / 2) / W;
        e.tfinger.y = (r.y + r.h / 2) / H;
        f->gate->HandleEvent(e, 1, 1);
        e.type = SDL_FINGERUP;
        f->gate->HandleEvent(e, 1, 1);
    }
    void Key(SDL_Keycode k) {
        Later();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        f->gate->HandleEvent(e, 1, 1);
    }
    std::uint8_t* Pixel(float x, float y) {
        SDL_RenderFlush(renderer);
        return static_cast<std::uint8_t*>(surface->pixels) + static_cast<int>(y) * surface->pitch +
               static_cast<int>(x) * 4;
    }
    std::unique_ptr<Fixture> f;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    GrownUpGate::Layout layout;
};

TEST_F(GateEvents, TheCardIsDrawnOverTheWholeWindow) {
    f->gate->Draw(renderer, W, H);
    EXPECT_GT(Pixel(2, 2)[3], 100);  // the dimming, corner to corner
    const auto& c = layout.card;
    EXPECT_GT(Pixel(c.x + 4, c.y + c.h / 2)[0], 240);  // the pale card
    std::vector<GrownUpGate::Rect> parts{layout.picture, layout.title, layout.leadsTo, layout.site, layout.question};
    parts.insert(parts.end(), std::begin(layout.keys), std::end(layout.keys));
    for (const auto& k : parts) {  // every part inside the card, none over another
        EXPECT_TRUE(c.Contains(k.x, k.y) && c.Contains(k.x + k.w - 1, k.y + k.h - 1));
        for (const auto& o : parts)
            if (&o != &k) {
                EXPECT_FALSE(k.Contains(o.x + 1, o.y + 1));
            }
    }
    for (const int size : {W, H})  // a tall window and a wide one
        for (const auto& k : GrownUpGate::LayOut(size, W + H - size).keys)
            EXPECT_LE(k.y + k.h, static_cast<float>(W + H - size));
}

// The card says what it is and where the link leads: its words and its picture are drawn, and
// a locked card shows why in place of the address and the digits.
TEST_F(GateEvents, TheCardSaysItIsForGrownUpsAndWhereTheLinkLeads) {
    platform::Image picture;
    picture.width = picture.height = 64;
    picture.rgba.assign(64 * 64 * 4, 0);
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) picture.rgba[i + 2] = picture.rgba[i + 3] = 255;
    GrownUpGate gate("https://example.org/store/dressup", nullptr, nullptr,
                     {"Za odrasle", "Ovaj link otvara veb stranicu:", "Previše pogrešnih odgovora.", picture},
                     [] { return 0.0; });
    gate.Draw(renderer, W, H);
    const auto& p = layout.picture;
    const std::uint8_t* mid = Pixel(p.x + p.w / 2, p.y + p.h / 2);
    EXPECT_TRUE(mid[2] > 200 && mid[0] < 60) << "the picture, blue";
    auto inked = [&](const GrownUpGate::Rect& r) {  // dark letters on the pale card
        int n = 0;
        for (float y = r.y; y < r.y + r.h; y += 1)
            for (float x = r.x; x < r.x + r.w; x += 2) n += Pixel(x, y)[1] < 150;
        return n;
    };
    for (const auto& [name, part] : {std::pair{"title", layout.title},
                                     {"leads to", layout.leadsTo},
                                     {"site", layout.site},
                                     {"question", layout.question}})
        EXPECT_GT(inked(part), 20) << name;
    EXPECT_GT(gate.smallestTextScale(), 0.7);
    gate.Close();

    // Locked: the digits are gone, only the cross stays.
    auto memory = std::make_shared<GrownUpGate::Memory>();
    memory->lockedUntil = 30;
    GrownUpGate locked(
        "https://example.org/", nullptr, nullptr, {}, [] { return 0.0; }, memory);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    locked.Draw(renderer, W, H);
    const auto& five = layout.keys[5];
    EXPECT_GT(Pixel(five.x + 3, five.y + five.h / 2)[0], 240);  // the card's pale face, no key
    const auto& cross = layout.keys[GrownUpGate::kCancel];
    EXPECT_LT(Pixel(cross.x + 3, cross.y + cross.h / 2)[1], 150);  // the red cross key
    EXPECT_GT(inked(layout.site), 20);                             // why, where the address was
    locked.Close();
}

TEST_F(GateEvents, ThePadAnswersClicksTouchesAndKeys) {
    struct Case {
        const char* name;
        std::function<void(GateEvents&)> act;
        bool opens, showing;
    };
    const Case cases[] = {
        {"clicks on 4, 1 and 2", [](GateEvents& t) { t.ClickKey(4), t.ClickKey(1), t.ClickKey(2); }, true, false},
        {"touches on 4, 1 and 2", [](GateEvents& t) { t.Touch(4), t.Touch(1), t.Touch(2); }, true, false},
        {"keys 4, 1 and keypad 2", [](GateEvents& t) { t.Key(SDLK_4), t.Key(SDLK_1), t.Key(SDLK_KP_2); }, true, false},
        {"backspace takes a digit back",
         [](GateEvents& t) { t.Key(SDLK_4), t.Key(SDLK_5), t.Key(SDLK_BACKSPACE), t.Key(SDLK_1), t.Key(SDLK_2); }, true,
         false},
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
        EXPECT_EQ(f->gate->showing(), c.showing);
    }
}

// Keys pumped together after a long frame count by the times they were pressed, which the
// window's events carry.
TEST_F(GateEvents, KeysCountByWhenTheyCameNotWhenTheyAreHandled) {
    struct Case {
        const char* name;
        Uint32 gapMs;
        bool opens;
    };
    const Case cases[] = {{"typed 300 ms apart", 300, true}, {"mashed 20 ms apart", 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Uint32 stamp = 5000;
        for (const SDL_Keycode k : {SDLK_4, SDLK_1, SDLK_2}) {  // all handled at one clock time
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k;
            e.common.timestamp = stamp += c.gapMs;
            f->gate->HandleEvent(e, 1, 1);
        }
        EXPECT_EQ(f->opened.size(), c.opens ? 1u : 0u);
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
    f->gate->HandleEvent(e, 1, 1);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = static_cast<int>(two.x + 4);
    e.button.y = static_cast<int>(two.y + 4);
    f->gate->HandleEvent(e, 1, 1);
    EXPECT_TRUE(f->gate->typed().empty());
    EXPECT_TRUE(f->gate->showing());
}

// A child at the keyboard and the pad: 10,000 presses of random keys (digits, erase, the back
// key, keys the card ignores) and random taps anywhere on the window, at a child's pace (bursts
// of mashing and slower single presses), the link pressed again at once whenever the card
// closes. Each answer the card judges is right by chance once in 890 (the totals 110..999), and
// the lock lets through at most three answers in a minute and a bit; so over the run's time the
// child may expect answers / 890 passes. The card of old let such a child through in 5 to 162
// keys.
TEST_F(GateEvents, TenThousandRandomKeysAndTapsGetThroughOnlyByTheOddsOfTheQuestion) {
    std::mt19937 rng(20270104);
    platform::Debug::SetConsoleLevel(platform::LogLevel::Warning);  // some thousand cards come and go
    // The cards are laid out for the whole window but drawn into a pixel: only the layout the
    // pad's taps meet matters here, not the pixels.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* small = SDL_CreateSoftwareRenderer(dot);
    TestClock clock;
    auto memory = std::make_shared<GrownUpGate::Memory>();
    int opened = 0, judged = 0, asked = 0;
    std::unique_ptr<GrownUpGate> gate;
    auto ask = [&] {
        if (gate) judged += gate->wrongAnswers();
        gate = std::make_unique<GrownUpGate>(
            "https://example.org/store/dressup",
            [&](const std::string&) {
                ++opened;
                ++judged;
                return true;
            },
            nullptr, GrownUpGate::Card{}, clock.fn(), memory);
        gate->Draw(small, W, H);
        ++asked;
    };
    const SDL_Keycode keys[] = {SDLK_0, SDLK_1, SDLK_2,     SDLK_3,      SDLK_4,      SDLK_5,     SDLK_6,
                                SDLK_7, SDLK_8, SDLK_9,     SDLK_KP_0,   SDLK_KP_5,   SDLK_KP_9,  SDLK_BACKSPACE,
                                SDLK_a, SDLK_j, SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_DELETE};
    std::uniform_real_distribution<float> x(0, W), y(0, H);
    const double start = clock.now;
    ask();
    for (int i = 0; i < 10000; ++i) {
        // Mostly bursts of mashing, now and then a slow, deliberate press.
        clock.now += std::uniform_int_distribution<int>(0, 2)(rng) == 0
                         ? std::uniform_real_distribution<double>(0.1, 1.5)(rng)
                         : std::uniform_real_distribution<double>(0.01, 0.1)(rng);
        gate->Update(0.02);
        SDL_Event e{};
        e.common.timestamp = static_cast<Uint32>(clock.now * 1000);
        if (rng() % 2 == 0) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = keys[rng() % std::size(keys)];
            gate->HandleEvent(e, 1, 1);
        } else {
            // Half the taps on the pad's keys, half anywhere.
            float px = x(rng), py = y(rng);
            if (rng() % 2 == 0) {
                const auto& k = layout.keys[rng() % GrownUpGate::kKeys];
                px = k.x + k.w / 2, py = k.y + k.h / 2;
            }
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(px);
            e.button.y = static_cast<int>(py);
            gate->HandleEvent(e, 1, 1);
            e.type = SDL_MOUSEBUTTONUP;
            gate->HandleEvent(e, 1, 1);
        }
        if (!gate->showing()) ask();
    }
    judged += gate->wrongAnswers();
    gate->Close();
    SDL_DestroyRenderer(small);
    SDL_FreeSurface(dot);
    const double minutes = (clock.now - start) / 60;
    const double expected = judged / 890.0;
    std::printf(
        "grown-up check: %d presses over %.0f min, card asked %d times, %d answers judged, %d passed "
        "(the odds allow %.2f)\n",
        10000, minutes, asked, judged, opened, expected);
    // The lock: three answers, then a minute of none.
    EXPECT_LE(judged, 3 * static_cast<int>(std::ceil(minutes)) + 3);
    // Passes as the odds allow: their expected number and three standard deviations of it.
    EXPECT_LE(opened, static_cast<int>(expected + 3 * std::sqrt(expected) + 1));
}

// A window's game: every address waits behind one question, which takes the latest address.
TEST(GrownUpHandler, AddressesWaitForTheQuestion) {
    bool carded = false;
    platform::Application::SetOpenURLHandler(host::GrownUpOpenURLHandler([&] {
        carded = true;
        return GrownUpGate::Card{"Für Erwachsene", "Dieser Link öffnet eine Webseite:", "", {}};
    }));
    platform::Application::ClearOpenedURLs();
    EXPECT_TRUE(platform::Application::OpenURL("https://example.org/a"));
    auto gate = std::dynamic_pointer_cast<GrownUpGate>(platform::CurrentWindowOverlay());
    ASSERT_TRUE(gate);
    EXPECT_TRUE(carded);
    EXPECT_EQ(gate->card().forGrownUps, "Für Erwachsene");
    EXPECT_EQ(gate->url(), "https://example.org/a");
    EXPECT_TRUE(platform::Application::OpenURL("https://example.org/b"));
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
