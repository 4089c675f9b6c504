#include "platform/ui/event_system.hpp"

#include "platform/core/ref.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"

namespace platform {

namespace {

struct Hit {
    Graphic* graphic = nullptr;
    int layer = 0, order = 0;
    float depth = 0;
    // Later in authoring order draws later, so it wins a tie; the walk meets it later.
};

// Drawn after `b`: the draw order read backwards (layer, order, nearer).
bool Above(const Hit& a, const Hit& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    return a.depth <= b.depth;
}

void Collect(const GameObject& o, const Camera& cam, Vector2 p, Hit& best) {
    if (o.destroyed() || !o.activeSelf()) return;
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || g->destroyed() || !g->enabled() || !g->raycastTarget) continue;
        if (!GraphicRaycaster::Allows(g->canvas())) continue;
        Vector3 w[4];
        if (!g->GetWorldCorners(w)) continue;
        // What the camera does not draw (in front of the near plane, behind it, past the far
        // plane) cannot be touched either: scenes hide controls that way.
        float depth = cam.worldToCameraMatrix().MultiplyPoint((w[0] + w[2]) * 0.5f).z;
        if (depth < cam.nearClipPlane || depth > cam.farClipPlane) continue;
        if (!g->ContainsScreenPoint(p, cam)) continue;
        Hit h{g, g->drawLayer(), g->drawOrder(), depth};
        if (!best.graphic || Above(h, best)) best = h;
    }
    for (const auto& ch : o.children()) Collect(*ch, cam, p, best);
}

enum class DragKind { None, Scroll, Bar, Slider };

struct State {
    Ref<Button> button;         // took the press, may still click
    Ref<Component> dragTarget;  // the scroll view, scrollbar or slider the press may drag
    DragKind kind = DragKind::None;
    bool dragging = false;
    Vector2 pressAt;
};

State& state() {
    static State s;
    return s;
}

// The last press that an interface button took: its frame and the button's object.
long long g_buttonPressFrame = -1;
Ref<GameObject> g_buttonPressObject;

template <class T>
T* Live(const Ref<Component>& r) {
    auto* t = dynamic_cast<T*>(r.get());
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

Button* ButtonAbove(Graphic* g) {
    for (GameObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
        if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

void EndPress() {
    State& s = state();
    if (Button* b = s.button.get()) b->SetPressed(false);
    if (auto* sr = Live<ScrollRect>(s.dragTarget); sr && s.dragging) sr->OnEndDrag();
    s = State{};
}

void Press(Vector2 p) {
    EndPress();
    State& s = state();
    s.pressAt = p;
    Graphic* g = EventSystem::HitGraphic(p);
    if (!g) return;
    // The nearest control above the graphic takes the press; a button inside a scroll view
    // leaves the drag to the scroll view.
    for (GameObject* o = &g->gameObject(); o; o = o->parent()) {
        if (!s.button && s.kind == DragKind::None)
            if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) s.button = b->ref<Button>();
        if (s.kind != DragKind::None) break;
        if (auto* bar = o->GetComponent<Scrollbar>(); bar && bar->isActiveAndEnabled()) {
            s.kind = DragKind::Bar;
            s.dragTarget = bar->ref<Component>();
        } else if (auto* sl = o->GetComponent<Slider>(); sl && sl->isActiveAndEnabled()) {
            s.kind = DragKind::Slider;
            s.dragTarget = sl->ref<Component>();
        } else if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) {
            s.kind = DragKind::Scroll;
            s.dragTarget = sr->ref<Component>();
        }
    }
    if (Button* b = s.button.get()) {
        b->SetPressed(true);
        g_buttonPressFrame = Time::frameCount;
        g_buttonPressObject = b->gameObject().ref();
    }
    switch (s.kind) {
        case DragKind::Scroll:
            Live<ScrollRect>(s.dragTarget)->StopMovement();  // a touch catches a gliding view
            break;
        case DragKind::Bar:
            s.dragging = true;
            Live<Scrollbar>(s.dragTarget)->OnPointerDown(p);
            break;
        case DragKind::Slider:
            s.dragging = true;
            Live<Slider>(s.dragTarget)->OnPointerDown(p);
            break;
        case DragKind::None: break;
    }
}

void Move(Vector2 p) {
    State& s = state();
    if (s.kind == DragKind::Scroll && !s.dragging && (p - s.pressAt).magnitude() >= EventSystem::dragThreshold) {
        if (auto* sr = Live<ScrollRect>(s.dragTarget)) {
            s.dragging = true;
            // The drag starts where the pointer crossed the threshold: the content follows from
            // there without a jump, and a quick flick loses no more than the threshold.
            const Vector2 moved = p - s.pressAt;
            const float length = moved.magnitude();
            sr->OnBeginDrag(length > 0 ? s.pressAt + moved * (EventSystem::dragThreshold / length) : p);
            // The press has become a scroll: the button under it will not click.
            if (Button* b = s.button.get()) b->SetPressed(false);
            s.button.reset();
        }
    }
    if (s.dragging) {
        switch (s.kind) {
            case DragKind::Scroll:
                if (auto* sr = Live<ScrollRect>(s.dragTarget)) sr->OnDrag(p);
                break;
            case DragKind::Bar:
                if (auto* bar = Live<Scrollbar>(s.dragTarget)) bar->OnDrag(p);
                break;
            case DragKind::Slider:
                if (auto* sl = Live<Slider>(s.dragTarget)) sl->OnDrag(p);
                break;
            case DragKind::None: break;
        }
    }
    // Darkened only while the pointer stays over the button that took the press.
    if (Button* b = s.button.get()) b->SetPressed(ButtonAbove(EventSystem::HitGraphic(p)) == b);
}

void Release(Vector2 p) {
    State& s = state();
    Move(p);
    Ref<Button> pressed = s.button;
    bool over = pressed && ButtonAbove(EventSystem::HitGraphic(p)) == pressed.get();
    EndPress();
    if (over)
        if (Button* b = pressed.get()) b->Click();
}

}  // namespace

Graphic* EventSystem::HitGraphic(Vector2 screenPoint) {
    const Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Hit best;
    for (const auto& root : World::Get().roots()) Collect(*root, *cam, screenPoint, best);
    return best.graphic;
}

GameObject* EventSystem::HitTest(Vector2 screenPoint) {
    Graphic* g = HitGraphic(screenPoint);
    return g ? &g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUi() {
    Vector3 m = Input::mousePosition();
    return HitGraphic({m.x, m.y}) != nullptr;
}

GameObject* EventSystem::ButtonPressedThisFrame() {
    return g_buttonPressFrame == Time::frameCount ? g_buttonPressObject.get() : nullptr;
}

void EventSystem::Reset() {
    EndPress();
    g_buttonPressFrame = -1;
    g_buttonPressObject.reset();
}

void EventSystem::Process() {
    Vector3 m = Input::mousePosition();
    Vector2 p{m.x, m.y};
    // A click within one frame is a press where it went down, then its release where it ended.
    if (Input::GetMouseButtonDown(0)) Press(Input::pointerPressPosition());
    if (Input::GetMouseButtonUp(0))
        Release(p);
    else if (Input::GetMouseButton(0) && (state().button || state().kind != DragKind::None))
        Move(p);
}

void InstallEventSystem() {
    // Known by its function, so a second call adds nothing, yet a start-up that clears the
    // handlers can install it again. It runs after the frame's starts, so a scene loaded at the
    // end of the last frame has started before a click reaches its controls.
    using Fn = void (*)();
    auto& handlers = World::Get().inputHandlers;
    for (const auto& p : handlers)
        if (const Fn* f = p.target<Fn>(); f && *f == &EventSystem::Process) return;
    EventSystem::Reset();
    handlers.push_back(Fn{&EventSystem::Process});
}

}  // namespace platform
