// Frame-by-frame input: pointer and touch transitions, phases, several fingers, queued quick
// clicks and keys.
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

TEST_F(InputTest, QueuedQuickClickSpansTwoFrames) {
    // Down, a drag and up all arrive before one frame: the press is seen on its own, then the
    // release at the last position.
    Input::QueuePointer(false, {5, 5});  // a hover before the press merges into it
    Input::QueuePointer(true, {10, 10});
    Input::QueuePointer(true, {20, 20});
    Input::QueuePointer(false, {30, 30});
    Input::QueuePointer(true, {40, 40});  // a second click
    Input::QueuePointer(false, {40, 40});

    Seen f1 = Frame();
    EXPECT_TRUE(f1.down);
    EXPECT_EQ(f1.phases, (std::vector<P>{P::Began}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 10, 0}));

    Seen f2 = Frame();
    EXPECT_TRUE(f2.up);
    EXPECT_EQ(f2.phases, (std::vector<P>{P::Ended}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 30}));

    EXPECT_TRUE(Frame().down);
    EXPECT_TRUE(Frame().up);
    Seen f5 = Frame();
    EXPECT_TRUE(!f5.down && !f5.up && f5.phases.empty());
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

    Input::QueueKey(KeyCode::Return, true);
    Input::QueueKey(KeyCode::Return, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return) || Input::GetKey(KeyCode::Return));
}

}  // namespace
