// The carousel: opening scroll, bands and their arming, settling, page dots, choosing, rate prompt.
#include "menu_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "play/button_manager.hpp"

using platform::Prefs;

namespace {

constexpr const char* kZezav = "Glasovi/Uvod/Zezav";
constexpr const char* kAria = "Glasovi/Uvod/Aria";
constexpr const char* kPhilip = "Glasovi/Uvod/Philip";
constexpr const char* kChar4 = "Glasovi/Uvod/Character4";

TEST_F(MenuTest, OpeningKeepsCharactersStillThenEndsOnZezav) {
    LoadMenu(false);
    h.Frames(30);
    EXPECT_TRUE(gb->startingSlider);
    EXPECT_GT(bar->value(), 0.0f);
    EXPECT_FALSE(gb->charactersCollider->enabled());
    EXPECT_FALSE(h.Find("Characters/Holder/ScrollRect/Holder/Button2")->GetComponent<platform::Animator>()->enabled());
    EXPECT_EQ(Played(kZezav), 0);

    h.Seconds(1.2);
    EXPECT_FALSE(gb->startingSlider);
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_GT(gb->time_, 1.0f);
    EXPECT_TRUE(gb->charactersCollider->enabled());
    EXPECT_TRUE(h.Find("Characters/Holder/ScrollRect/Holder/Button2")->GetComponent<platform::Animator>()->enabled());
    EXPECT_EQ(ActiveDot(), 0);
    EXPECT_EQ(Played(kZezav), 1);

    // Band A is not armed: wandering inside Zezav's band does not replay her.
    bar->SetValue(0.1f);
    bar->SetValue(0.0f);
    EXPECT_EQ(Played(kZezav), 1);
}

TEST_F(MenuTest, EachArrivalFromANeighbourIntroducesOnce) {
    LoadMenu();
    struct Step {
        float value;
        const char* introduced;  // nullptr: nobody
        int dot;                 // -1: unchanged
    };
    const Step steps[] = {
        {0.66f, nullptr, -1},                       // right after the opening band C is not armed
        {0.33f, kAria, 1},    {0.34f, nullptr, 1},  // still inside her band
        {0.10f, kZezav, 0},   {0.33f, kAria, 1},   {0.66f, kPhilip, 2}, {0.50f, nullptr, 2},  // between the bands
        {0.90f, kChar4, 3},   {1.00f, nullptr, 3}, {0.66f, kPhilip, 2},
    };
    int previousDot = ActiveDot();
    for (const auto& s : steps) {
        const auto before = platform::Audio::History().size();
        bar->SetValue(s.value);
        const auto& history = platform::Audio::History();
        if (s.introduced) {
            ASSERT_EQ(history.size(), before + 1) << s.value;
            EXPECT_EQ(history.back().clip, s.introduced) << s.value;
        } else {
            EXPECT_EQ(history.size(), before) << s.value;
        }
        const int dot = s.dot == -1 ? previousDot : s.dot;
        EXPECT_EQ(ActiveDot(), dot) << s.value;
        previousDot = dot;
    }
}

TEST_F(MenuTest, PageDotSetsValueAndShowsOnlyItsDot) {
    LoadMenu();
    gb->BtnK3(bar);  // band C is not armed yet: nobody speaks, the dot still moves
    EXPECT_EQ(bar->value(), 0.66f);
    EXPECT_EQ(ActiveDot(), 2);
    EXPECT_EQ(Played(kPhilip), 0);
    gb->BtnK2(bar);
    EXPECT_EQ(Played(kAria), 1);
    gb->BtnK3(bar);  // now armed by Aria
    EXPECT_EQ(Played(kPhilip), 1);
    EXPECT_EQ(ActiveDot(), 2);
}

// A small finger that lands just beside a dot's picture still moves the carousel there.
TEST_F(MenuTest, PageDotTakesATapJustBesideItsPicture) {
    LoadMenu();
    auto* cam = platform::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float perUnit = static_cast<float>(platform::Screen::height) / (2 * cam->orthographicSize);
    auto p = h.ScreenPoint("Characters/Holder/Kruzici/Dot3");
    ASSERT_TRUE(p);
    h.TapAt(p->x, p->y - 0.72f * perUnit);  // below the picture's edge (0.65 from its middle)
    h.Seconds(0.5);
    EXPECT_EQ(ActiveDot(), 2);
    EXPECT_FLOAT_EQ(bar->value(), 0.66f);
}

TEST_F(MenuTest, ReleaseSettlesOntoTheNearestCharacter) {
    LoadMenu();
    struct Case {
        float release;
        int frames;
        float expect;
        bool stillSettling;
    };
    const Case cases[] = {
        {0.32f, 1, -1, true},       // moving towards 0.33, not yet stopped
        {0.32f, 3, 0.33f, false},   // then stops on it
        {0.335f, 1, 0.33f, false},  // inside the stop zone: at once
        {0.005f, 1, 0.0f, false},
        {0.995f, 1, 1.0f, false},
        {0.64f, 6, 0.66f, false},
        // Between two fairies the nearest one is reached too (it used to be left there).
        {0.2f, 30, 0.33f, false},
        {0.14f, 30, 0.0f, false},
        {0.52f, 30, 0.66f, false},
    };
    for (const auto& c : cases) {
        bar->SetValue(c.release);
        gb->mouseUpCharacter = true;
        h.Frames(c.frames);
        if (c.expect >= 0) {
            EXPECT_FLOAT_EQ(bar->value(), c.expect) << c.release;
        } else {
            EXPECT_GT(bar->value(), c.release) << c.release;
            EXPECT_LT(bar->value(), 0.33f) << c.release;
        }
        EXPECT_EQ(gb->mouseUpCharacter, c.stillSettling) << c.release;
    }
}

// A quick flick, 150 px in two frames, glides on into the neighbour's settling zone on every
// screen shape, both ways, however many pixels a fairy is wide there.
TEST(CarouselFlickTest, QuickFlickSettlesOnTheNeighbourAtEveryScreenShape) {
    const struct { int width, height; } sizes[] = {{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3200}, {1536, 2048}};
    for (const auto& size : sizes) {
        const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
        GameHarness h(size.width, size.height);
        platform::InstallEventSystem();
        platform::EventSystem::Reset();
        ASSERT_TRUE(h.Load("ScenaMain")) << shape;
        auto* bar = h.Find("Characters/Holder/ScrollRect/Scrollbar")->GetComponent<platform::Scrollbar>();
        h.Seconds(1.6);  // the opening scroll ends on Zezav
        ASSERT_EQ(bar->value(), 0.0f) << shape;
        auto flick = [&](float dx) {
            auto p = h.ScreenPoint("Characters/Holder/ScrollRect");
            ASSERT_TRUE(p);
            h.PressAt(p->x, p->y);
            h.PressAt(p->x + dx / 2, p->y);
            h.PressAt(p->x + dx, p->y);
            h.ReleaseAt(p->x + dx, p->y);
            h.Seconds(2);
        };
        flick(-150);
        EXPECT_FLOAT_EQ(bar->value(), 0.33f) << shape << ", towards Aria";
        EXPECT_TRUE(h.Find("Characters/Holder/Kruzici/Dot2/Aktivan")->activeSelf()) << shape;
        flick(150);
        EXPECT_FLOAT_EQ(bar->value(), 0.0f) << shape << ", back to Zezav";
        EXPECT_EQ(h.Scene(), "ScenaMain") << shape << ": a flick chooses nobody";
    }
}

// A small child drags slowly: whatever the screen's shape, a release leaves one fairy in the
// middle, who introduces herself; a drag past a quarter of a fairy goes on to the neighbour,
// a shorter one goes back.
TEST(CarouselSlowDragTest, ASlowDragSettlesOnAFairyAtEveryScreenShape) {
    const struct { int width, height; } sizes[] = {{540, 960}, {720, 1280}, {1080, 2400}, {1536, 2048}, {1440, 3200}};
    struct Drag {
        float from, to;  // x as a share of the screen's width
        double seconds;
        float expect;
        int dot;
    } drags[] = {
        {400.0f / 540, 150.0f / 540, 1.0, 0.33f, 1},  // the slow swipe that stayed between two fairies
        {0.5f, 0.52f, 1.0, 0.33f, 1},                 // a nudge goes back
        {0.8f, 0.2f, 1.5, 0.66f, 2},                  // on to the next
        {0.3f, 0.7f, 2.0, 0.33f, 1},                  // back again, slowly
        {0.85f, 0.1f, 1.0, 0.66f, 2},                 // most of the view: where it got to
    };
    for (const auto& size : sizes) {
        const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
        GameHarness h(size.width, size.height);
        platform::InstallEventSystem();
        platform::EventSystem::Reset();
        platform::Audio::ClearHistory();
        ASSERT_TRUE(h.Load("ScenaMain")) << shape;
        auto* bar = h.Find("Characters/Holder/ScrollRect/Scrollbar")->GetComponent<platform::Scrollbar>();
        h.Seconds(1.6);
        ASSERT_EQ(bar->value(), 0.0f) << shape;
        auto p = h.ScreenPoint("Characters/Holder/ScrollRect");
        ASSERT_TRUE(p);
        for (const auto& d : drags) {
            const std::string what = shape + ", drag " + std::to_string(d.from) + " to " + std::to_string(d.to);
            const float w = static_cast<float>(size.width);
            const int steps = static_cast<int>(d.seconds * 60);
            for (int i = 0; i <= steps; ++i) h.PressAt(w * (d.from + (d.to - d.from) * i / steps), p->y);
            h.ReleaseAt(w * d.to, p->y);
            h.Seconds(2);
            EXPECT_FLOAT_EQ(bar->value(), d.expect) << what;
            EXPECT_TRUE(h.Find("Characters/Holder/Kruzici/Dot" + std::to_string(d.dot + 1) + "/Aktivan")->activeSelf())
                << what;
        }
        // Aria came twice and Philip once, each from a neighbour.
        int aria = 0, philip = 0;
        for (const auto& played : platform::Audio::History()) {
            aria += played.clip == kAria;
            philip += played.clip == kPhilip;
        }
        EXPECT_EQ(aria, 2) << shape;
        EXPECT_EQ(philip, 2) << shape;
        EXPECT_EQ(h.Scene(), "ScenaMain") << shape << ": a drag chooses nobody";
    }
}

TEST_F(MenuTest, FailedSettleStopsSettlingAndSkipsTheTouchStep) {
    LoadMenu();
    h.Find("Characters/Holder/ScrollRect/Scrollbar")->SetActive(false);  // the settle cannot find it
    gb->mouseUpCharacter = true;
    // A tap on the menu button in the same frames would fold the column if touches went on.
    auto p = h.ScreenPoint("btnSettings");
    ASSERT_TRUE(p);
    platform::Input::SetPointer(true, *p);
    h.Frames(1);
    gb->mouseUpCharacter = true;
    platform::Input::SetPointer(false, *p);
    h.Frames(1);
    EXPECT_FALSE(gb->mouseUpCharacter);
    EXPECT_EQ(gb->isButtonsDown, 0);
}

TEST_F(MenuTest, ChoosingSendsLabelsAndStoresTheCharacter) {
    struct Case {
        int index;
        const char* label;
        const char* place;
        int makeUpAfter;  // isMakeUp was 1 before the choice
    };
    const Case cases[] = {
        {0, "ScenaBiranje***Character1", "Lik 1!", 0},
        {1, "ScenaBiranje***Character2", "Ulaz", 1},
        {2, "ScenaBiranje***Character3", "Ulaz", 1},
        {3, "ScenaBiranje***Character3", "Ulaz", 1},
    };
    for (const auto& c : cases) {
        LoadMenu();
        h.host().ClearCalls();
        GameState::isMakeUp = 1;
        GameState::loadingScene = "";
        const char* ops[] = {"Character1Click", "Character2Click", "Character3Click", "Character4Click"};
        platform::SendMessage(gb->gameObject(), ops[c.index], {});
        EXPECT_EQ(Reports(c.label), 1u) << c.index;
        EXPECT_EQ(h.host().Count("Eclipse_Reklame", c.place), 1u) << c.index;
        EXPECT_EQ(h.host().Count("Eclipse_Reklame"), 1u) << c.index;
        EXPECT_EQ(GameState::redBrojLika, c.index);
        EXPECT_EQ(GameState::isMakeUp, c.makeUpAfter) << c.index;
        EXPECT_EQ(GameState::loadingScene, "ScenaPlay");
        h.Seconds(0.95);
        EXPECT_EQ(h.Scene(), "ScenaMain");
        h.Seconds(0.1);
        EXPECT_EQ(h.Scene(), "Loading") << c.index;
    }
    GameState::isMakeUp = 0;
}

TEST_F(MenuTest, LastChoiceBeforeTheLoadWins) {
    LoadMenu();
    gb->Character2Click();
    h.Seconds(0.5);
    gb->Character4Click();
    EXPECT_EQ(h.host().Count("callFlurry", "ScenaBiranje***Character2"), 1u);
    EXPECT_EQ(h.host().Count("callFlurry", "ScenaBiranje***Character3"), 1u);
    h.Seconds(0.55);  // the first sequence's load
    EXPECT_EQ(h.Scene(), "Loading");
    EXPECT_EQ(GameState::redBrojLika, 3);
}

TEST_F(MenuTest, RatePromptOnlyOnTheThirdLaunch) {
    struct Case {
        int launches;
        int sound;
        double shownAfter;  // seconds after the opening; < 0: never
        int storedAfter;
    };
    // The prompt waits for Zezav's introduction less 0.5 s, then 0.2 s more.
    const auto intro = platform::Resources::Load<platform::AudioClip>(kZezav);
    ASSERT_TRUE(intro);
    ASSERT_GT(intro->length, 0.8);
    const Case cases[] = {
        {3, 0, 0.2, 4},
        {3, 1, intro->length - 0.5 + 0.2, 4},
        {2, 1, -1, 2},
        {4, 0, -1, 4},
    };
    for (const auto& c : cases) {
        Prefs::SetInt("brUlaza", c.launches);
        Prefs::SetInt("sound", c.sound);
        LoadMenu(false);
        h.Seconds(1.55);
        ASSERT_FALSE(gb->startingSlider);
        if (c.shownAfter >= 0) {
            h.Seconds(c.shownAfter - 0.1);
            EXPECT_FALSE(Active("Canvas/RateDialog")) << c.launches << " " << c.sound;
            h.Seconds(0.2);
            EXPECT_TRUE(Active("Canvas/RateDialog")) << c.launches << " " << c.sound;
            EXPECT_FALSE(gb->charactersCollider->enabled());
        } else {
            h.Seconds(3);
            EXPECT_FALSE(Active("Canvas/RateDialog")) << c.launches;
        }
        EXPECT_EQ(Prefs::GetInt("brUlaza"), c.storedAfter);
        EXPECT_FALSE(gb->showAdds);
    }
}

}  // namespace
