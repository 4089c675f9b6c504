#include <cmath>

#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"
#include "ui_fixture.hpp"

namespace uitest {
namespace {

// ---- Scrollbar ---------------------------------------------------------------------------

class ScrollbarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        bar = Rect(canvas.get(), "Bar", {0, -3, 0}, {4, 0.5f, 0})->AddComponent<Scrollbar>();
        bar->gameObject().AddComponent<ui::Image>();
        bar->onValueChanged.AddCall({recorder->gameObject().ref(), "Changed", {}});
    }
    std::size_t fired() const { return recorder->calls.size(); }
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollbarTest, ValueClampsSnapsAndFiresOncePerChange) {
    struct {
        int steps;
        std::vector<float> sets;
        float value;
        std::size_t fires;
    } cases[] = {
        {0, {0.4f}, 0.4f, 1},         {0, {0.4f, 0.4f}, 0.4f, 1},  // the same value again fires nothing
        {0, {2.0f}, 1.0f, 1},                                      // clamped
        {0, {-1.0f}, 0.0f, 0},                                     // clamped to the value it already has
        {5, {0.3f}, 0.25f, 1},                                     // snapped to a quarter
        {5, {0.3f, 0.32f}, 0.25f, 1},                              // both land on the same step
        {3, {0.3f, 0.8f}, 1.0f, 2},
    };
    for (const auto& c : cases) {
        bar->numberOfSteps = 0;
        bar->SetValueWithoutNotify(0);
        recorder->calls.clear();
        bar->numberOfSteps = c.steps;
        for (float v : c.sets) bar->SetValue(v);
        EXPECT_FLOAT_EQ(bar->value(), c.value) << c.steps << " steps, first set " << c.sets[0];
        EXPECT_EQ(fired(), c.fires) << c.steps << " steps, first set " << c.sets[0];
    }
}

TEST_F(ScrollbarTest, SettingThroughTheRegistryFiresLikeCode) {
    const FieldInfo* f = Registry::Get().Find("Scrollbar")->FindField("value");
    ASSERT_NE(f, nullptr);
    f->set(bar, Value::Float(0.66f));
    EXPECT_FLOAT_EQ(f->get(bar).f, 0.66f);
    EXPECT_EQ(fired(), 1u);
}

TEST_F(ScrollbarTest, DraggingTheBarMovesValueAndHandle) {
    GameObject* handle = Rect(&bar->gameObject(), "Handle", {0, 0, 0}, {1, 0.5f, 0});
    bar->handleRect = handle->ref();
    bar->SetSize(0.25f);  // a one-unit handle runs three units: centre from -1.5 to 1.5
    bar->UpdateVisuals();
    EXPECT_NEAR(handle->transform().localPosition().x, -1.5f, 1e-4);
    // Press on the bar (not on the handle): the handle jumps under the pointer.
    Drag(Px(0, -3), Px(1.5f, -3), 5);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4);
    EXPECT_NEAR(handle->transform().localPosition().x, 1.5f, 1e-4);
    EXPECT_GE(fired(), 2u);
}

// ---- Slider --------------------------------------------------------------------------------

TEST_F(UiTest, SliderDragSetsValueWithinRange) {
    auto* slider = Rect(canvas.get(), "Slider", {0, 0, 0}, {4, 1, 0})->AddComponent<Slider>();
    slider->gameObject().AddComponent<ui::Image>();
    slider->SetMaxValue(10);
    slider->SetMinValue(2);
    struct {
        float fromX, toX;
        bool whole;
        float value;
    } cases[] = {
        {0, 1, false, 8},     // three quarters of the way: 2 + 0.75 * 8
        {0, 9, false, 10},    // past the end: the maximum
        {0, -9, false, 2},    // before the start: the minimum
        {0, -0.9f, true, 4},  // 2 + 0.275 * 8 = 4.2, rounded
    };
    for (const auto& c : cases) {
        slider->SetWholeNumbers(c.whole);
        Drag(Px(c.fromX, 0), Px(c.toX, 0), 4);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.toX;
    }
}

TEST_F(UiTest, SliderRangeInAnyFieldOrderKeepsTheAskedValue) {
    auto* slider = Rect(canvas.get(), "Slider", {0, 0, 0}, {4, 1, 0})->AddComponent<Slider>();
    const TypeInfo* t = Registry::Get().Find("Slider");
    t->FindField("value")->set(slider, Value::Float(5));
    t->FindField("maxValue")->set(slider, Value::Float(10));
    EXPECT_FLOAT_EQ(slider->value(), 5);
}

// ---- ScrollRect ----------------------------------------------------------------------------

// A 4 x 2 view at the origin over a 16 x 2 strip whose left edge starts at the view's left edge.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* root = Rect(canvas.get(), "ScrollRect", {0, 0, 0}, {4, 2, 0});
        view = Rect(root, "Viewport", {0, 0, 0}, {4, 2, 0});
        view->AddComponent<RectMask2D>();
        content = Rect(view, "Content", {-2, 0, 0}, {16, 2, 0}, {0, 0.5f, 0});
        content->AddComponent<ui::Image>();
        bar = Rect(canvas.get(), "Scrollbar", {0, -3, 0}, {4, 0.5f, 0})->AddComponent<Scrollbar>();
        bar->onValueChanged.AddCall({recorder->gameObject().ref(), "Changed", {}});
        scroll = root->AddComponent<ScrollRect>();
        scroll->content = content->ref();
        scroll->viewport = view->ref();
        scroll->vertical = false;
        scroll->horizontalScrollbar = bar->ref<Scrollbar>();
        Frames(1);
        recorder->calls.clear();
    }
    float left() const { return content->transform().position().x; }  // the strip's left edge

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    Scrollbar* bar = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ScrollbarValueMovesContentOnce) {
    bar->SetValue(1);
    EXPECT_NEAR(left(), -14, 1e-4);  // the right edge at the view's right edge
    bar->SetValue(0.5f);
    EXPECT_NEAR(left(), -8, 1e-4);
    EXPECT_EQ(recorder->calls.size(), 2u);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);  // not rounded back by the content's echo
}

TEST_F(ScrollRectTest, DragMovesContentAndScrollbarThenInertiaSlows) {
    Frame(true, Px(1.5f, 0));
    for (int i = 1; i <= 10; ++i) Frame(true, Px(1.5f - 0.3f * static_cast<float>(i), 0));
    EXPECT_LT(left(), -4);
    EXPECT_NEAR(bar->value(), (-2 - left()) / 12, 1e-4);
    EXPECT_FALSE(recorder->calls.empty());

    Frame(false, Px(-1.5f, 0));
    float x0 = left();
    Frames(1);
    float firstStep = x0 - left();
    Frames(30);
    float before = left();
    Frames(1);
    float laterStep = before - left();
    EXPECT_GT(firstStep, 0);
    EXPECT_GT(laterStep, 0);
    EXPECT_LT(laterStep, firstStep);
    EXPECT_NEAR(bar->value(), (-2 - left()) / 12, 1e-4);
}

TEST_F(ScrollRectTest, ContentFollowsFromWhereThePointerCrossedTheThreshold) {
    scroll->inertia = false;
    const float threshold = EventSystem::dragThreshold / 20;  // in world units
    for (float move : {1.0f, 3.0f}) {
        bar->SetValue(0);
        Frames(1);
        Frame(true, Px(1.5f, 0));
        Frame(true, Px(1.5f - move, 0));  // past the threshold within one frame
        EXPECT_NEAR(left(), -2 - (move - threshold), 1e-3) << move;
        Frame(true, Px(1.5f - move - 0.5f, 0));
        EXPECT_NEAR(left(), -2 - (move + 0.5f - threshold), 1e-3) << move;
        Frame(false, Px(1.5f - move - 0.5f, 0));
    }
}

TEST_F(ScrollRectTest, ReleaseGlidesOnAtTheSpeedOfTheDragsEnd) {
    // Pointer x steps per frame (world units); after them the release, at the last point or one
    // step further. The glide is what the content travels after the last pointer-driven move:
    // speed / ln(1 / decelerationRate), less half a frame's travel for the frame steps.
    const float decay = std::log(1 / scroll->decelerationRate);
    struct Case {
        const char* what;
        std::vector<float> steps;
        bool releaseMoves;  // the release comes with one more step of the last size
        float speed;        // units per second the glide starts with
    };
    const std::vector<float> quick(6, 0.2f);
    std::vector<float> speedsUp(10, 0.02f);
    speedsUp.insert(speedsUp.end(), quick.begin(), quick.end());
    std::vector<float> stops = quick;
    stops.insert(stops.end(), 3, 0.0f);  // 50 ms at rest before letting go
    const Case cases[] = {
        {"a flick, released a frame after its last move", quick, false, 12},
        {"a flick, released with its last move", quick, true, 12},
        {"a slow drag that ends quickly: its end counts", speedsUp, false, 12},
        {"a drag held still before the release", stops, false, 0},
    };
    for (const auto& c : cases) {
        scroll->StopMovement();
        bar->SetValue(0);
        Frames(1);
        float x = 1.8f;
        Frame(true, Px(x, 0));
        for (float step : c.steps) Frame(true, Px(x -= step, 0));
        const float before = left();
        Frame(false, Px(c.releaseMoves ? x -= c.steps.back() : x, 0));
        const float dragged = c.releaseMoves ? c.steps.back() : 0;
        EXPECT_NEAR(-scroll->velocity().x, c.speed * std::pow(scroll->decelerationRate, 1 / 60.0f),
                    0.02f * c.speed + 1e-3f)
            << c.what;
        Frames(600);
        const float glide = before - left() - dragged;
        const float expected = c.speed > 0 ? c.speed / decay - c.speed / 120 : 0;
        EXPECT_NEAR(glide, expected, 0.02f * expected + 1e-3f) << c.what;
        EXPECT_EQ(scroll->velocity().x, 0) << c.what;
    }
}

TEST_F(ScrollRectTest, PulledPastTheEndReturnsInside) {
    scroll->inertia = false;
    Drag(Px(-1.5f, 0), Px(1.5f, 0), 10);
    EXPECT_GT(left(), -2 + 0.1f);  // stretched, though less than the finger moved
    EXPECT_LT(left(), -2 + 2.5f);
    Frames(60);
    EXPECT_NEAR(left(), -2, 0.01f);
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

TEST_F(ScrollRectTest, DragStartingOnAButtonScrollsInsteadOfClicking) {
    MakeButton(content, "Item", {2, 0, 0});  // at world x = 0
    Drag(Px(0, 0), Px(-1, 0), 6);
    EXPECT_LT(left(), -2.5f);
    for (const auto& c : recorder->calls) EXPECT_NE(c, "Item");
    recorder->calls.clear();
    float at = left();
    Frame(true, Px(at + 2, 0));  // the button has moved with the content; a short tap clicks
    Frame(false, Px(at + 2, 0));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Item"});
}

}  // namespace
}  // namespace uitest
