#pragma once
// The pointer's way into the interface controls. Once per frame, after the frame's starts,
// the primary pointer's press goes to the topmost interface graphic under it (the one drawn
// last) among those whose canvas has an enabled GraphicRaycaster and which lie inside their
// masks; from there it finds the control that handles it. A release over the button that took
// the press is a click; drags move sliders, scrollbars and scroll views. A press and its release
// in one frame are handled in that order, both by the control the press found.
#include "platform/core/math.hpp"

namespace platform {

class GameObject;
class Graphic;

class EventSystem {
public:
    static void Process();

    // The topmost touchable graphic at a screen point, or null.
    static Graphic* HitGraphic(Vector2 screenPoint);
    // Its object, or null.
    static GameObject* HitTest(Vector2 screenPoint);
    static bool IsPointerOverUi();
    // In the frame of a press that an interface button took (also when its release came in the
    // same frame), that button's object; otherwise null. The controllers' own picks leave such a
    // press to the button.
    static GameObject* ButtonPressedThisFrame();

    // Forgets the press under way (tests, start-up).
    static void Reset();

    // How far, in pixels, a press on a button inside a scroll view may move before it becomes a
    // scroll and the click is off.
    static inline float dragThreshold = 10;
};

// Adds EventSystem::Process to the world's input handlers unless it is there already.
void InstallEventSystem();

}  // namespace platform
