// Frame-by-frame input: pointer and touch transitions, phases, several fingers, queued quick
// clicks (seen whole in one frame) and keys.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/input/input.hpp"

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    struct Seen {
        bool down, up, held;
        std::vector<TouchPhase> phases;
    };
    static Seen Frame() {
        Input::BeginFrame();
        Seen s{Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0), {}};
        for (const Touch& t : Input::touches()) s.phases.push_back(t.phase);
        return s;
    }
};

using P = TouchPhase;

TEST_F(InputTest, TapAcrossFrames) {
    Input::SetPointer(true, {100, 200});
    Seen f1 = Frame();
    EXPECT_TRUE(f1.down && f1.held && !f1.up);
    EXPECT_EQ(f1.phases, (std::vector<P>{P::Began}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));

    Input::SetPointer(false, {100, 200});
    Seen f2 = Frame();
    EXPECT_TRUE(!f2.down && !f2.held && f2.up);
    EXPECT_EQ(f2.phases, (std::vector<P>{P::Ended}));

    Seen f3 = Frame();
    EXPECT_TRUE(!f3.down && !f3.held && !f3.up);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, MovedThenStationaryWithDelta) {
    Input::SetFinger(0, true, {10, 10});
    Frame();
    Input::SetFinger(0, true, {15, 7});
    EXPECT_EQ(Frame().phases, (std::vector<P>{P::Moved}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, -3}));
    Seen still = Frame();
    EXPECT_EQ(still.phases, (std::vector<P>{P::Stationary}));
    EXPECT_FALSE(still.down);
    EXPECT_TRUE(still.held);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
}

TEST_F(InputTest, TwoFingersInIdOrder) {
    Input::SetFinger(3, true, {300, 300});
    Frame();
    Input::SetFinger(1, true, {100, 100});
    Seen f2 = Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(f2.phases, (std::vector<P>{P::Began, P::Stationary}));
    EXPECT_FALSE(f2.held) << "only finger 0 is the pointer";

    Input::SetFinger(1, false, {100, 100});
    Input::SetFinger(3, true, {320, 300});
    EXPECT_EQ(Frame().phases, (std::vector<P>{P::Ended, P::Moved}));
    EXPECT_EQ(Frame().phases, (std::vector<P>{P::Stationary}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Input::SetFinger(10, true, {1, 1});  // out of range: ignored
    Input::SetFinger(-1, true, {1, 1});
    EXPECT_EQ(Frame().phases.size(), 1u);
}

TEST_F(InputTest, QueuedClickIsSeenWholeInOneFrame) {
    // Down, a drag and up all arrive before one frame: the frame sees the press where it went
    // down and the release where it ended; a second click waits for the next frame.
    Input::QueuePointer(false, {5, 5});  // a hover before the press merges into it
    Input::QueuePointer(true, {10, 10});
    Input::QueuePointer(true, {20, 20});
    Input::QueuePointer(false, {30, 30});
    Input::QueuePointer(true, {40, 40});
    Input::QueuePointer(false, {40, 40});

    Seen f1 = Frame();
    EXPECT_TRUE(f1.down && f1.up && !f1.held);
    EXPECT_EQ(f1.phases, (std::vector<P>{P::Began, P::Ended}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{30, 30}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{20, 20}));
    EXPECT_EQ(Input::pointerPressPosition(), (Vector2{10, 10}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{30, 30, 0}));

    Seen f2 = Frame();
    EXPECT_TRUE(f2.down && f2.up);
    EXPECT_EQ(f2.phases, (std::vector<P>{P::Began, P::Ended}));
    Seen f3 = Frame();
    EXPECT_TRUE(!f3.down && !f3.up && f3.phases.empty());
}

TEST_F(InputTest, QueuedChangesThatAreNotOneClickSpanFrames) {
    struct Case {
        const char* what;
        bool heldBefore;
        std::vector<std::pair<bool, float>> queue;  // down, x
        std::vector<std::vector<P>> frames;
        float pressX;  // where the first frame's press is seen
    };
    const Case cases[] = {
        // The release is still to come: the moves after the press wait, so it is seen where it went down.
        {"press, then moves",
         false,
         {{true, 10}, {true, 20}, {true, 30}},
         {{P::Began}, {P::Moved}, {P::Stationary}},
         10},
        // A release and a new press are two frames: the second press is a new touch.
        {"release, then a press", true, {{false, 10}, {true, 20}}, {{P::Ended}, {P::Began}, {P::Stationary}}, 0},
        {"moves while held", true, {{true, 10}, {true, 20}}, {{P::Moved}, {P::Stationary}}, 0},
    };
    for (const auto& c : cases) {
        Input::Reset();
        if (c.heldBefore) {
            Input::SetFinger(0, true, {0, 0});
            Frame();
        }
        for (auto [down, x] : c.queue) Input::QueueFinger(0, down, {x, 0});
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            Seen f = Frame();
            EXPECT_EQ(f.phases, c.frames[i]) << c.what << ", frame " << i;
            EXPECT_FALSE(f.down && f.up) << c.what << ", frame " << i;
            if (i == 0 && f.down) {
                EXPECT_EQ(Input::GetTouch(0).position.x, c.pressX) << c.what;
            }
        }
    }
}

TEST_F(InputTest, KeysDirectAndQueued) {
    Input::SetKey(KeyCode::Escape, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::SetKey(KeyCode::Escape, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // A key struck within one frame is seen going down and up in that frame; a second stroke
    // queued behind it comes in the next.
    for (int i = 0; i < 2; ++i) {
        Input::QueueKey(KeyCode::Return, true);
        Input::QueueKey(KeyCode::Return, false);
    }
    for (int i = 0; i < 2; ++i) {
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return)) << i;
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return)) << i;
        EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << i;
    }
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return) || Input::GetKeyUp(KeyCode::Return) ||
                 Input::GetKey(KeyCode::Return));
}

}  // namespace
