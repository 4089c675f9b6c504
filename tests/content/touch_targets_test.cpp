// Every control a child can touch is big enough for a small finger on a six-inch phone: its
// touch area (a collider, or the interface graphics that lead to its button, which may be larger
// than its picture) is at least 9 mm across each way, a page dot at least 7 mm. Measured on every
// screen and dialog of both scenes, as each opens, at two phone shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/game_state.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/game_harness.hpp"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr double kDiagonalInches = 6;
constexpr double kControlMm = 9;
constexpr double kDotMm = 7;

// Colliders that are no control: the dim overlays and bands that swallow touches, the fairies
// (far larger than any finger), the more-games list's own drag area.
bool NoControl(const GameObject& o) {
    const std::string& n = o.name;
    if (n == "Zatamni" || n == "MG_Container") return true;
    for (const char* fairy : {"Scena", "Character"})
        if (n.rfind(fairy, 0) == 0 && n.size() == std::string(fairy).size() + 1) return true;
    return false;
}

bool IsDot(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->name == "Kruzici") return true;
    return false;
}

struct Span {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(Vector3 s) {
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    float Smaller() const { return std::min(x1 - x0, y1 - y0); }
};

Span ColliderSpan(const platform::BoxCollider& box, const platform::Camera& cam) {
    Span s;
    const auto& t = box.gameObject().transform();
    for (float dx : {-0.5f, 0.5f})
        for (float dy : {-0.5f, 0.5f})
            s.Add(cam.WorldToScreenPoint(t.TransformPoint(box.center + Vector3{box.size.x * dx, box.size.y * dy, 0})));
    return s;
}

// The interface graphics that lead a press to this button: its own and its children's, where
// no nearer button takes them.
Span ButtonSpan(const platform::Button& button, const platform::Camera& cam) {
    Span s;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (&o != &button.gameObject() && o.GetComponent<platform::Button>()) return;
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<platform::Graphic*>(c.get());
            if (!g || !g->raycastTarget) continue;
            Vector3 w[4];
            if (!g->GetWorldCorners(w)) continue;
            for (const Vector3& p : w) s.Add(cam.WorldToScreenPoint(p));
        }
        for (const auto& ch : o.children()) walk(*ch);
    };
    walk(button.gameObject());
    return s;
}

std::string PathOf(const GameObject& o) {
    std::string p = o.name;
    for (const GameObject* a = o.parent(); a; a = a->parent()) p = a->name + "/" + p;
    return p;
}

struct Shape {
    int width, height;
};

void MeasureScene(const std::string& scene, Shape shape) {
    const double mmPerPixel = kDiagonalInches * 25.4 / std::hypot(shape.width, shape.height);
    GameHarness h(shape.width, shape.height);
    platform::InstallEventSystem();
    platform::EventSystem::Reset();
    GameState::redBrojLika = 0;
    GameState::isMakeUp = 0;
    ASSERT_TRUE(h.Load(scene));
    h.Seconds(2.5);  // opening scrolls, glides, anchoring

    struct Control {
        platform::Ref<GameObject> object;
        bool button;
    };
    std::vector<Control> controls;
    std::vector<GameObject*> roots;
    for (const auto& r : platform::World::Get().roots()) roots.push_back(r.get());
    for (GameObject* r : roots) {
        for (auto* b : r->GetComponentsInChildren<platform::BoxCollider>(true))
            if (b->enabled() && !NoControl(b->gameObject())) controls.push_back({b->gameObject().ref(), false});
        for (auto* b : r->GetComponentsInChildren<platform::Button>(true))
            controls.push_back({b->gameObject().ref(), true});
    }
    ASSERT_GT(controls.size(), 20u);
    for (const Control& c : controls) {
        GameObject* o = c.object.get();
        if (!o) continue;
        // Open what holds it, as its screen or dialog opens, and measure it there.
        std::vector<GameObject*> opened;
        for (GameObject* a = o; a; a = a->parent())
            if (!a->activeSelf()) opened.push_back(a);
        for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->SetActive(true);
        if (!opened.empty()) h.Frames(2);
        auto* cam = platform::Camera::main();
        ASSERT_NE(cam, nullptr);
        Span s;
        if (c.button) {
            s = ButtonSpan(*o->GetComponent<platform::Button>(), *cam);
        } else {
            s = ColliderSpan(*o->GetComponent<platform::BoxCollider>(), *cam);
        }
        const double mm = s.Smaller() * mmPerPixel;
        const double need = IsDot(*o) ? kDotMm : kControlMm;
        EXPECT_GE(mm, need - 1e-6) << PathOf(*o) << (c.button ? " (button)" : " (collider)");
        for (GameObject* a : opened) a->SetActive(false);
        if (!opened.empty()) h.Frames(1);
    }
}

const Shape kShapes[] = {{1170, 2532}, {1080, 2400}};  // 390x844 at three pixels a point; 1080x2400

TEST(TouchTargets, EveryControlOfTheMainMenuIsBigEnoughForASmallFinger) {
    for (Shape s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        MeasureScene("ScenaMain", s);
    }
}

TEST(TouchTargets, EveryControlOfTheDressUpSceneIsBigEnoughForASmallFinger) {
    for (Shape s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        MeasureScene("ScenaPlay", s);
    }
}

}  // namespace
