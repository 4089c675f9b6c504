// The more-games slider: the knob, the container drag and the fraction's setter.
#include <gtest/gtest.h>

#include "panel_fixture.hpp"

namespace {

// Drives the more-games slider with simulated pointer frames and checks the knob, the scrolled
// container and the fraction between them. Press, MoveTo and Up each set the pointer and then run
// one frame, so the slider sees each state once, and a drag has to be played in that order. The
// last test skips the pointer and calls the setter directly.
class Slider : public PanelTest {
protected:
    void SetUp() override {
        Build();
        Open();
        knob = slider->gameObject().ref();
    }
    // The pointer at a world point: down there in one frame.
    void Press(Vector3 world) {
        auto s = Screen(world);
        platform::Input::SetPointer(true, s);
        h.Frames(1);
    }
    void MoveTo(Vector3 world) {
        platform::Input::SetPointer(true, Screen(world));
        h.Frames(1);
    }
    void Up() {
        // The release reuses the last pointer position, so it adds no movement to the drag.
        const Vector3 p = platform::Input::mousePosition();
        platform::Input::SetPointer(false, {p.x, p.y});
        h.Frames(1);
    }
    // The grip lies 1.3 below the knob's origin, so a test that wants the knob at height y moves
    // the pointer to y - 1.3.
    Vector3 KnobGrip() const { return knob->transform().TransformPoint({0, -1.3f, 0}); }
    float ContainerY() const { return Container()->transform().localPosition().y; }

    platform::Ref<GameObject> knob;
};

TEST_F(Slider, KnobStopsAtTheTopOfItsTrack) {
    slider->MaxPosY = 17;
    PodesiMoreGamesWWW::pomRangeY = 64;
    PodesiMoreGamesWWW::scrollLimitY = 44;
    Press(KnobGrip());
    EXPECT_TRUE(slider->isSliderOver);
    EXPECT_FALSE(slider->isContainerOver);
    MoveTo({4, 20, 0});
    EXPECT_FLOAT_EQ(knob->transform().localPosition().y, 17);
    EXPECT_FLOAT_EQ(slider->SliderVal(), 0);
    EXPECT_FLOAT_EQ(ContainerY(), 0);
    Up();
    EXPECT_FALSE(slider->isSliderOver);
}

// The knob halfway shows the list halfway to its end (it used to show half of that, so the knob
// and a drag of the list disagreed).
TEST_F(Slider, KnobHalfwayScrollsHalfTheList) {
    slider->MinPosY = 0;
    slider->MaxPosY = 17;
    PodesiMoreGamesWWW::pomRangeY = 64;
    PodesiMoreGamesWWW::scrollLimitY = 44;
    Press(KnobGrip());
    MoveTo({4, 8.5f - 1.3f, 0});
    EXPECT_NEAR(knob->transform().localPosition().y, 8.5f, 1e-4);
    EXPECT_NEAR(slider->SliderVal(), 0.5f, 1e-5);
    EXPECT_NEAR(ContainerY(), 22, 1e-3);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 4.15f);
}

TEST_F(Slider, EqualLimitsGiveFractionZero) {
    // The track has no length here, so dividing by it would not give a usable fraction; 0 is
    // expected instead.
    slider->MinPosY = slider->MaxPosY = 3;
    Press(KnobGrip());
    MoveTo({4, -5, 0});
    EXPECT_FLOAT_EQ(slider->SliderVal(), 0);
}

TEST_F(Slider, ContainerDrags) {
    PodesiMoreGamesWWW::pomRangeY = 64;
    PodesiMoreGamesWWW::scrollLimitY = 64;
    auto* area = Container()->GetComponent<platform::BoxCollider2D>();
    area->size = {10.5f, 58};
    area->offset = {-0.4f, -22};
    area->SetEnabled(true);

    // Too short to scroll.
    Press({0, 0, 0});
    EXPECT_TRUE(slider->isContainerOver);
    EXPECT_FALSE(slider->isSliderOver);
    EXPECT_FLOAT_EQ(MGSlider::distance, 0);
    MoveTo({0, 0.8f, 0});
    Up();
    EXPECT_NEAR(MGSlider::distance, 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(ContainerY(), 0);

    // Far enough: the container follows and the knob shows the fraction.
    Press({0, -2, 0});
    MoveTo({0, 4, 0});
    Up();
    EXPECT_NEAR(ContainerY(), 6, 1e-3);
    EXPECT_NEAR(slider->SliderVal(), 6.0f / 64, 1e-5);
    EXPECT_NEAR(knob->transform().localPosition().y, slider->MaxPosY * (1 - 6.0f / 64), 1e-3);

    // Pressed far down the list, the drag goes on from there (it used to jump back to 16, so
    // a long list could never be dragged to its end).
    Container()->transform().SetLocalPosition({0, 20, -3});
    Press({0, 0, 0});
    EXPECT_FLOAT_EQ(ContainerY(), 20);
    EXPECT_FLOAT_EQ(slider->contMouseClickPos.y, 20);
    MoveTo({0, 3, 0});
    Up();
    EXPECT_NEAR(ContainerY(), 23, 1e-3);

    // Never past the end, nor above the top.
    Press({0, 0, 0});
    MoveTo({0, 60, 0});
    Up();
    EXPECT_FLOAT_EQ(ContainerY(), 64);
    EXPECT_FLOAT_EQ(slider->SliderVal(), 1);
    Press({0, 40, 0});  // the drag area went up with the list
    MoveTo({0, -50, 0});
    Up();
    EXPECT_FLOAT_EQ(ContainerY(), 0);
}

TEST_F(Slider, UnfilledPanelDragOnlyPutsTheContainerAtZero) {
    auto* area = Container()->GetComponent<platform::BoxCollider2D>();
    area->size = {10.5f, 18};
    area->SetEnabled(true);
    // Starting at 0.5 makes the return to zero visible; from 0 the check would pass even if
    // nothing happened.
    Container()->transform().SetLocalPosition({0, 0.5f, -3});
    const Vector3 knobBefore = knob->transform().localPosition();
    Press({0, 0, 0});
    MoveTo({0, 3, 0});
    Up();
    EXPECT_FLOAT_EQ(ContainerY(), 0);
    EXPECT_EQ(knob->transform().localPosition().y, knobBefore.y);
    EXPECT_FLOAT_EQ(slider->SliderVal(), 0);
}

TEST_F(Slider, AKnobPressNeverStartsAContainerDrag) {
    auto* area = Container()->GetComponent<platform::BoxCollider2D>();
    // Large enough to lie under the knob as well, so the press on the grip has to choose between
    // the two.
    area->size = {40, 40};
    area->SetEnabled(true);
    Press(KnobGrip());
    EXPECT_TRUE(slider->isSliderOver);
    EXPECT_FALSE(slider->isContainerOver);
    Up();
    Press({0, 0, 0});
    EXPECT_TRUE(slider->isContainerOver);
    EXPECT_NE(slider->rez, "1");
    MoveTo(KnobGrip());
    EXPECT_FALSE(slider->isSliderOver);
}

TEST_F(Slider, SetterCarriesItsCorrectionToTheNextCall) {
    slider->MinPosY = -2;
    slider->MaxPosY = 17;
    slider->SetSliderVal(1);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().y, -2);
    EXPECT_FLOAT_EQ(slider->pom, 3);
    slider->SetSliderVal(1);
    // The 3 left in pom lowers the following results: -2 - 3 = -5 here, then 17 - 3 = 14 for
    // fraction 0, after which pom is back to 0.
    EXPECT_FLOAT_EQ(knob->transform().localPosition().y, -5);
    slider->SetSliderVal(0);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().y, 14);
    EXPECT_FLOAT_EQ(slider->pom, 0);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 4.15f);
}

}  // namespace
