/*
 * Turns a press on the knob or on the banner container into a scroll. Update decides on the press
 * which of the two owns the gesture, holds that in two flags until release, and runs the matching
 * drag step each frame. With a list to scroll, the knob's height sets the fraction in sliderVal_
 * and the container follows, or the container's position sets it and the knob follows. The scroll
 * range comes from PodesiMoreGamesWWW.
 */
#include "catalogue/mg_slider.hpp"

#include <algorithm>
#include <cmath>

#include "catalogue/podesi_more_games_www.hpp"
#include "common/screen_kit.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

using platform::Input;
using platform::Vector3;

namespace {

constexpr const char* kContainer = "MG_Container";
constexpr const char* kKnob = "1";
constexpr float kKnobX = 4.15f;
constexpr float kDepth = -3;
constexpr float kGrab = 1.3f;          // the knob sits this far above the finger
constexpr float kScrollThreshold = 1;  // smaller container drags do not scroll

Vector3 PointerWorld() {
    const Vector3 p = Input::mousePosition();
    return screen::MainCamera().ScreenToWorldPoint({p.x, p.y, 0});
}

}  // namespace

void MGSlider::SetSliderVal(float value) {
    sliderVal_ = value;
    // The height falls as the fraction grows: on the default track from 17 down to 0, with pom at
    // 0, a value of 0.25 gives 17 - 17 * 0.25 = 12.75.
    const float h = MaxPosY - (MaxPosY - MinPosY) * value - pom;
    pom = h < 0 ? 3.0f : 0.0f;
    try {
        const Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, h, p.z});
    } catch (const std::exception&) {
        platform::Debug::Log("Uhvacen exception");
    }
}

void MGSlider::Start() {
    if (!MeniMoreGames) throw platform::NullReference("MGSlider: no panel root");
    platform::Transform* c = MeniMoreGames->transform().Find(kContainer);
    mg_holder = c ? c->gameObject().ref() : platform::Ref<platform::GameObject>();
}

void MGSlider::Update() {
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 p = PointerWorld();
        if (!isContainerOver) {
            rez = screen::PickName(Input::mousePosition());
            if (rez == kKnob) {
                platform::Debug::Log("Slider");
                isSliderOver = true;
            }
        }
        if (!isSliderOver && mg_holder) {
            auto* area = mg_holder->GetComponent<platform::BoxCollider2D>();
            if (area && area->enabled() && area->OverlapPoint({p.x, p.y})) {
                isContainerOver = true;
                contMouseClick = PointerWorld();
                // The drag goes on from where the list stands, however far down that is.
                contMouseClickPos = mg_holder->transform().localPosition();
            }
        }
    }
    if (isSliderOver) KnobDrag();
    // The press frame already runs this with no offset yet, which sets distance back to 0 for the
    // new gesture.
    if (isContainerOver) ContainerDrag();
    // Cleared after the drag steps, so the pointer's position in the release frame still counts.
    if (Input::GetMouseButtonUp(0)) {
        isSliderOver = false;
        isContainerOver = false;
    }
}

void MGSlider::KnobDrag() {
    const float limit = PodesiMoreGamesWWW::scrollLimitY;
    // A filled list that fits the window has nothing to scroll: the knob stays at the top.
    if (PodesiMoreGamesWWW::pomRangeY > 0 && limit <= 0) return;
    float h = PointerWorld().y + kGrab;
    h = std::min(h, MaxPosY);
    h = std::max(h, MinPosY);
    transform().SetLocalPosition({kKnobX, h, kDepth});
    // The inverse of SetSliderVal's mapping: a height of 12.75 on the default track gives 4.25 /
    // 17 = 0.25. A track of no length counts as the top instead of dividing by zero.
    sliderVal_ = MaxPosY == MinPosY ? 0.0f : (MaxPosY - h) / (MaxPosY - MinPosY);
    // The knob at the bottom shows the last banner at the bottom of the window, as a drag of
    // the list to its end does.
    if (limit > 0 && mg_holder) mg_holder->transform().SetLocalPosition({0, limit * sliderVal_, kDepth});
}

void MGSlider::ContainerDrag() {
    if (!mg_holder) return;
    auto& t = mg_holder->transform();
    const float d = PointerWorld().y - contMouseClick.y;
    // Recorded even below the scroll threshold, since the panel takes 0.1 or more as no tap: a
    // drag of 0.5 neither scrolls nor opens a banner.
    distance = std::fabs(d);
    const float limit = PodesiMoreGamesWWW::scrollLimitY;
    // The limit is raised to at least 0 because std::clamp needs a lower bound that does not
    // exceed the upper.
    const float target = std::clamp(contMouseClickPos.y + d, 0.0f, std::max(limit, 0.0f));
    if (distance > kScrollThreshold) t.SetLocalPosition({0, target, kDepth});
    if (limit > 0) {
        SetSliderVal(std::clamp(t.localPosition().y / limit, 0.0f, 1.0f));
        t.SetLocalPosition({0, limit * sliderVal_, kDepth});
    }
}

void MGSlider::Describe(platform::TypeBuilder<MGSlider>& t) {
    t.field("MinPosY", &MGSlider::MinPosY);
    t.field("MaxPosY", &MGSlider::MaxPosY);
    t.field("isSliderOver", &MGSlider::isSliderOver);
    t.field("isContainerOver", &MGSlider::isContainerOver);
    t.field("MeniMoreGames", &MGSlider::MeniMoreGames);
    t.field("mg_holder", &MGSlider::mg_holder);
    t.field("contMouseClick", &MGSlider::contMouseClick);
    t.field("contMouseClickPos", &MGSlider::contMouseClickPos);
    t.field("rez", &MGSlider::rez);
    t.field("pom", &MGSlider::pom);
    // A property rather than a field, so a value set by name also moves the knob.
    t.property<float>(
        "SliderVal", [](const MGSlider& s) { return s.SliderVal(); },
        [](MGSlider& s, const float& v) { s.SetSliderVal(v); });
    t.staticField("distance", &MGSlider::distance);
}
