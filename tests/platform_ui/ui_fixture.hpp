/*
 * Builds a small live world for each UI test and drives it with simulated pointer input. SetUp
 * leaves a camera, a canvas and a recorder object in the global World. Helpers then hang
 * rectangles and buttons under the canvas, set or queue pointer states and step the World. A click
 * on a made button comes back as its name in the recorder's list, which a test can compare. A
 * derived SetUp must call this one before it uses the canvas or recorder.
 */
#pragma once
// A world with a main camera at (0,0,-10), size 5, on a 100x200 screen: 20 pixels per world unit,
// the world origin at pixel (50, 100).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace uitest {

using namespace platform;

// Receives the bound calls of the controls under test.
class Recorder : public Behaviour {
public:
    std::vector<std::string> calls;
    void Hit(std::string name) { calls.push_back(std::move(name)); }
    void Changed() { calls.push_back("changed"); }
    // Calls bound to a control name their target by string, so an operation has to be listed here
    // under the same spelling.
    static void Describe(TypeBuilder<Recorder>& t) {
        t.op("Hit", &Recorder::Hit);
        t.op("Changed", &Recorder::Changed);
    }
};

// World to pixel, valid only for the camera and screen set in SetUp: world (1, -2) gives pixel
// (70, 60).
inline Vector2 Px(float wx, float wy) { return {(wx + 2.5f) * 20, (wy + 5) * 20}; }

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        RegisterCameraTypes();
        RegisterUiTypes();
        Registry::Get().Register<Recorder>("Recorder");
        World::Get().Clear();
        World::Get().pollers.clear();
        World::Get().inputHandlers.clear();
        World::Get().sampleInput = [] { Input::BeginFrame(); };
        InstallEventSystem();
        InstallEventSystem();  // twice on purpose: it must still run once per frame
        Input::Reset();
        Screen::SetSize(100, 200);
        auto cam = GameObject::Create("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
        recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
        canvas = GameObject::Create("Canvas");
        canvasComp = canvas->AddComponent<Canvas>();
        raycaster = canvas->AddComponent<GraphicRaycaster>();
    }
    // World and Input are global, so leftovers would reach the next test in the process.
    void TearDown() override {
        World::Get().Clear();
        World::Get().pollers.clear();
        World::Get().inputHandlers.clear();
        World::Get().sampleInput = nullptr;
        Input::Reset();
    }

    static GameObject* Rect(GameObject* parent, const std::string& name, Vector3 pos, Vector3 size,
                            Vector3 pivot = {0.5f, 0.5f, 0}) {
        auto o = GameObject::Create(name, parent);
        o->transform().SetLocalPosition(pos);
        auto* r = o->AddComponent<RectTransform>();
        r->size = size;
        r->pivot = pivot;
        // The local shared pointer ends here; the raw result relies on the object tree keeping the
        // object alive.
        return o.get();
    }
    Button* MakeButton(GameObject* parent, const std::string& name, Vector3 pos, Vector3 size = {1, 1, 0}) {
        GameObject* o = Rect(parent, name, pos, size);
        o->AddComponent<ui::Image>();
        auto* b = o->AddComponent<Button>();
        // Needs the recorder from SetUp. The button's own name is the argument, so clicks on
        // several buttons stay distinguishable.
        b->onClick.AddCall({recorder->gameObject().ref(), "Hit", Value::String(name)});
        return b;
    }

    static void Frame(bool down, Vector2 p) {
        Input::SetPointer(down, p);
        World::Get().Step();
    }
    // Down and up within one frame, as a quick click in a window arrives.
    static void Click(Vector2 p) {
        Input::QueuePointer(true, p);
        Input::QueuePointer(false, p);
        World::Get().Step();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step();
    }
    // Down at `from`, `steps` frames of moving to `to`, up there.
    static void Drag(Vector2 from, Vector2 to, int steps) {
        Frame(true, from);
        // The cast avoids integer division, which would hold the pointer at the start until the
        // last step. From x 0 to 40 in 4 steps it visits 10, 20, 30, 40; the whole drag takes
        // steps + 2 frames.
        for (int i = 1; i <= steps; ++i) Frame(true, from + (to - from) * (static_cast<float>(i) / steps));
        Frame(false, to);
    }

    Recorder* recorder = nullptr;
    std::shared_ptr<GameObject> canvas;
    Canvas* canvasComp = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

}  // namespace uitest
