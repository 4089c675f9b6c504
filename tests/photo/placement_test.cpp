// Placing the fairy over an accepted photo: the drag measured from the down points whatever the
// path, the spread's scale and its limits, the turn, a lifted second finger, a first finger off
// the fairy, two fingers down on one point, the mouse's wheel and right-button turn, and the
// placement menu's way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "photo/zadnji_meni_skripta.hpp"
#include "photo_fixture.hpp"
#include "support/expect_near.hpp"

namespace {

constexpr float kTolerance = 2e-3f;

using platform::Vector3;

class Placement : public PhotoScene {
protected:
    void SetUp() override {
        PhotoScene::SetUp();
        Open();
        // A photo taken and accepted: the backdrop and the placement menu.
        OpenCamera();
        h.Frames(10);
        ASSERT_TRUE(h.Tap("btnTake"));
        ASSERT_TRUE(h.Tap("btnDone"));
        ASSERT_TRUE(Active("ZadnjiMeni"));
        move = h.Find("ZadnjiMeni")->GetComponent<PomerajLika>();
        ASSERT_NE(move, nullptr);
        start = Zezav().transform().position();
    }
    void TearDown() override {
        platform::Input::Reset();
        PhotoScene::TearDown();
    }
    // A point on the fairy where her talk collider and her root's both are.
    Vector3 OnHer() const { return start + Vector3{0, 1, 0}; }
    void LiftAll(Vector3 p0, Vector3 p1) {
        Finger(1, false, p1, false);
        Finger(0, false, p0);
        h.Frames(1);
    }
    float Turn() {
        float z = std::fmod(Zezav().transform().eulerAngles().z, 360.0f);
        return z < 0 ? z + 360 : z;
    }

    PomerajLika* move = nullptr;
    Vector3 start;
};

TEST_F(Placement, OneFingerDragsByItsOffsetFromTheDownPointWhateverThePath) {
    const std::vector<std::vector<Vector3>> paths = {
        {{1, -2, 0}},
        {{5, 5, 0}, {-6, 3, 0}, {0.5f, -1, 0}, {1, -2, 0}},
        {{30, 0, 0}, {-30, -40, 0}, {1, -2, 0}},  // far off the fairy and the screen meanwhile
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.size());
        Zezav().transform().SetPosition(start);
        const Vector3 down = OnHer();
        Finger(0, true, down);
        EXPECT_EQ(move->rez, "Scena1") << "the root's collider, not the talk collider, takes the finger";
        EXPECT_TRUE(move->JedanDole);
        for (const auto& step : path) Finger(0, true, down + step);
        ExpectNear(Zezav().transform().position(), start + Vector3{1, -2, 0}, "after the drag", kTolerance);
        Finger(0, false, down + path.back());
        h.Frames(1);
        EXPECT_FALSE(move->JedanDole);
        EXPECT_EQ(move->rez, "");
    }
    EXPECT_EQ(h.host().Count("callFlurry", "Scenaplay***Character1"), 0u) << "no talk while placing";
}

TEST_F(Placement, TwoFingersScaleByTheirSpreadWithinLimits) {
    struct Case {
        float spread;
        float scale;
    } cases[] = {{6, 3}, {50, 20}, {0.4f, 0.5f}, {2, 1}, {3, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spread);
        Zezav().transform().SetPosition(start);
        Zezav().transform().SetLocalScale({1, 1, 1});
        Zezav().transform().SetEulerAngles({0, 0, 0});
        const Vector3 p0 = OnHer(), p1 = p0 + Vector3{2, 0, 0};
        Finger(0, true, p0);
        Finger(1, true, p1);
        EXPECT_TRUE(move->DvaDole);
        EXPECT_FALSE(move->JedanDole);
        EXPECT_NEAR(move->PocetnoRastojanje, 2, 1e-3);
        // The second finger wanders first; only where it ends counts.
        Finger(1, true, p0 + Vector3{0, 7, 0});
        Finger(1, true, p0 + Vector3{c.spread, 0, 0});
        ExpectNear(Zezav().transform().localScale(), {c.scale, c.scale, 1}, "scale", kTolerance);
        EXPECT_NEAR(Turn(), 0, 1e-2);
        ExpectNear(Zezav().transform().position(), start, "the first finger stayed", kTolerance);
        LiftAll(p0, p0 + Vector3{c.spread, 0, 0});
    }
}

TEST_F(Placement, TurnFollowsTheAngleBetweenTheFingers) {
    struct Case {
        float startTurn, downAngle, endAngle, expected;
    } cases[] = {{10, 90, 135, 55}, {350, 0, 30, 20}, {0, 170, -170, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Zezav().transform().SetPosition(start);
        Zezav().transform().SetLocalScale({1.2f, 1.2f, 1});
        Zezav().transform().SetEulerAngles({0, 0, c.startTurn});
        auto at = [](float deg) {
            const float r = deg * 3.1415927f / 180;
            return Vector3{3 * std::cos(r), 3 * std::sin(r), 0};
        };
        const Vector3 p0 = OnHer();
        Finger(0, true, p0);
        Finger(1, true, p0 + at(c.downAngle));
        Finger(1, true, p0 + at(c.endAngle));
        EXPECT_NEAR(Turn(), c.expected, 0.05);
        ExpectNear(Zezav().transform().localScale(), {1.2f, 1.2f, 1}, "same spread, same scale", kTolerance);
        LiftAll(p0, p0 + at(c.endAngle));
    }
}

TEST_F(Placement, LiftingTheSecondFingerFreezesHerUntilAllAreUp) {
    const Vector3 p0 = OnHer(), p1 = p0 + Vector3{2, 0, 0};
    Finger(0, true, p0);
    Finger(1, true, p1);
    Finger(1, true, p0 + Vector3{4, 0, 0});
    const Vector3 pos = Zezav().transform().position(), scale = Zezav().transform().localScale();
    Finger(1, false, p0 + Vector3{4, 0, 0});
    Finger(0, true, p0 + Vector3{3, -3, 0});
    Finger(0, true, p0 + Vector3{-2, 1, 0});
    ExpectNear(Zezav().transform().position(), pos, "not dragged by the remaining finger", kTolerance);
    ExpectNear(Zezav().transform().localScale(), scale, "scale kept", kTolerance);
    EXPECT_TRUE(move->DvaDole);
    Finger(0, false, p0 + Vector3{-2, 1, 0});
    h.Frames(1);
    EXPECT_FALSE(move->DvaDole);

    // A new drag needs a new first touch on her: one beside her moves nothing.
    const Vector3 beside = pos + Vector3{-14, 0, 0};
    Finger(0, true, beside);
    EXPECT_NE(move->rez, "Scena1");
    Finger(0, true, beside + Vector3{1, 1, 0});
    ExpectNear(Zezav().transform().position(), pos, "a finger off her drags nothing", kTolerance);
    Finger(0, false, beside + Vector3{1, 1, 0});
}

TEST_F(Placement, FirstFingerOffHerStartsNothingEvenWithTheSecondOnHer) {
    const Vector3 off = start + Vector3{-7.5f, 0, 0}, on = OnHer();
    Finger(0, true, off);
    Finger(1, true, on);
    Finger(1, true, on + Vector3{3, 3, 0});
    Finger(0, true, off + Vector3{1, 0, 0});
    EXPECT_FALSE(move->JedanDole);
    EXPECT_FALSE(move->DvaDole);
    ExpectNear(Zezav().transform().position(), start, "position", kTolerance);
    ExpectNear(Zezav().transform().localScale(), {1.2f, 1.2f, 1}, "scale", kTolerance);
    EXPECT_NEAR(Turn(), 0, 1e-3);
}

TEST_F(Placement, FingersDownOnOnePointTakeTheirMeasureOnceApart) {
    // The right mouse button puts both fingers down on one point, mirrored about it as it moves.
    const Vector3 anchor = OnHer();
    Finger(0, true, anchor, false);
    Finger(1, true, anchor);
    EXPECT_TRUE(move->DvaDole);
    auto mouse = [&](Vector3 offset) {
        Finger(0, true, anchor + offset, false);
        Finger(1, true, anchor - offset);
    };
    struct Step {
        Vector3 offset;
        float scale;
    } steps[] = {
        {{0.3f, 0, 0}, 1.2f},   // 0.6 apart: too close to measure, the scale stays
        {{0.8f, 0, 0}, 1.2f},   // 1.6 apart: the measure is taken here
        {{1.6f, 0, 0}, 2.4f},   // twice as far apart
        {{0.01f, 0, 0}, 0.5f},  // nearly together again: the lower limit
    };
    for (const auto& s : steps) {
        mouse(s.offset);
        const float x = Zezav().transform().localScale().x;
        EXPECT_FALSE(std::isnan(x));
        EXPECT_NEAR(x, s.scale, 2e-3) << s.offset.x;
    }
    // The drag went on all the while: she follows the first finger.
    ExpectNear(Zezav().transform().position(), start + Vector3{0.01f, 0, 0}, "dragged", kTolerance);
}

// With a mouse: each wheel step scales her by a tenth, within the limits, and never jumps; a
// right-button drag round her turns her about her centre, which stays put.
TEST_F(Placement, MouseWheelScalesAndRightDragTurnsHerAboutHerCentre) {
    auto scale = [&] { return Zezav().transform().localScale().x; };
    auto* box = Zezav().GetComponent<platform::BoxCollider>();
    auto centreNow = [&] { return Zezav().transform().TransformPoint(box->center); };
    const float before = scale();
    const Vector3 centreBefore = centreNow();
    struct Wheel {
        float steps;
        float factor;  // of the scale before the first step
    } wheels[] = {{1, 1.1f}, {2, 1.1f * 1.1f * 1.1f}, {-3, 1}, {-40, 0.5f / before}, {80, 20 / before}};
    for (const auto& w : wheels) {
        platform::Input::QueueScroll(w.steps);
        h.Frames(1);
        EXPECT_NEAR(scale(), std::clamp(before * w.factor, 0.5f, 20.0f), 1e-3) << w.steps;
        const Vector3 c = centreNow();
        ExpectNear({c.x, c.y, 0}, {centreBefore.x, centreBefore.y, 0}, "she grows about her centre", 0.01f);
    }
    platform::Input::QueueScroll(-200);
    h.Frames(1);
    platform::Input::QueueScroll(std::log(1.2f / 0.5f) / std::log(1.1f));
    h.Frames(1);
    EXPECT_NEAR(scale(), 1.2f, 1e-3);

    const Vector3 centre = centreNow();
    auto right = [&](bool down, Vector3 world) {
        platform::Input::SetSecondary(down, ScreenOf(world));
        h.Frames(1);
    };
    right(true, centre + Vector3{3, 0, 0});
    right(true, centre + Vector3{2, 2, 0});     // 45 degrees
    right(true, centre + Vector3{0, 3.5f, 0});  // 90 degrees, farther out: the distance does not scale
    EXPECT_NEAR(Turn(), 90, 0.05f);
    EXPECT_NEAR(scale(), 1.2f, 1e-3);
    const Vector3 now = Zezav().transform().TransformPoint(box->center);
    ExpectNear({now.x, now.y, 0}, {centre.x, centre.y, 0}, "her centre stays", 0.01f);
    right(false, centre + Vector3{0, 3.5f, 0});
    EXPECT_NEAR(Turn(), 90, 0.05f);
    EXPECT_FALSE(move->JedanDole || move->DvaDole) << "the mouse's controls are no fingers";
}

TEST_F(Placement, BackButtonAndTheFinalScreenClosingReturnToDressingUp) {
    auto* menu = h.Find("ZadnjiMeni")->GetComponent<ZadnjiMeniSkripta>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(TalkCollider().enabled());
    struct Case {
        const char* name;
        bool viaFinalScreen;
    } cases[] = {{"back button", false}, {"final screen closed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Active("ZadnjiMeni")) {  // the second round: accept another photo
            OpenCamera();
            h.Frames(10);
            ASSERT_TRUE(h.Tap("btnTake"));
            ASSERT_TRUE(h.Tap("btnDone"));
        }
        Zezav().transform().SetPosition({-3, 2, 0});
        Zezav().transform().SetEulerAngles({0, 0, 40});
        h.Frames(1);
        if (c.viaFinalScreen) {
            ASSERT_TRUE(h.Tap("ZadnjiMeni/Dugmad/btnFinish"));
            EXPECT_TRUE(Active("ZadnjiEkran"));
            EXPECT_FALSE(Active("ZadnjiMeni/Dugmad")) << "its buttons stay out of the final picture";
            // Left the way a child leaves it: the back key.
            h.Seconds(1);
            h.Escape();
            h.Frames(1);
            EXPECT_FALSE(Active("ZadnjiEkran"));
        } else {
            ASSERT_TRUE(h.Tap("btnNazadMeni"));
        }
        EXPECT_FALSE(Active("ZadnjiMeni"));
        EXPECT_FALSE(Active("SlikaGame"));
        EXPECT_TRUE(TalkCollider().enabled());
        ExpectNear(Zezav().transform().position(), GameState::dressUpPos, "place", kTolerance);
        ExpectNear(Zezav().transform().localScale(), GameState::dressUpZoom, "zoom", kTolerance);
        EXPECT_NEAR(Turn(), 0, 1e-3);
        ExpectNear(h.Find("MainScena/Buttons")->transform().localPosition(), {0, -25, -3}, "button bar back",
                   kTolerance);
        EXPECT_TRUE(Active("Canvas/Panel/Scroll View"));
        EXPECT_TRUE(Active("Canvas/Panel/Elementi"));
    }
}

}  // namespace

namespace {

// Quitting (the engine's shutdown clears the world first) or leaving the scene while the
// placement menu is open: its switch-off gives the fairy her talk collider back while she is
// still there, and the run's last lines stay clean ("Cannot enable BoxCollider on
// Scena1/Character1: it is destroyed" used to end it).
TEST_F(Placement, QuittingOrLeavingWithTheMenuOpenReachesNothingDestroyed) {
    int round = 0;
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "another scene");
        if (round++ > 0) {  // the placement menu again, on a fresh load
            Open();
            OpenCamera();
            h.Frames(10);
            ASSERT_TRUE(h.Tap("btnTake"));
            ASSERT_TRUE(h.Tap("btnDone"));
            ASSERT_TRUE(Active("ZadnjiMeni"));
        }
        EXPECT_FALSE(TalkCollider().enabled());
        platform::Debug::ClearCapture();
        if (quit)
            platform::World::Get().Clear();
        else
            ASSERT_TRUE(h.Load("ScenaMain"));
        for (const auto& line : platform::Debug::Captured())
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    }
}

}  // namespace
