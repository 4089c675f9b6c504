#pragma once
// The input model: touches, the primary pointer (mouse button 0, which is also finger 0) and
// the few keys the game uses. The window backend and the script driver feed raw state; once per
// frame BeginFrame turns it into what game code reads during that frame. A press and its release
// that arrive within one frame (a quick click) are both seen in that frame: the button reads as
// gone down and up, and the finger's touch appears twice, Began then Ended.
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left corner
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Space, Return, F12 };

class Input {
public:
    static constexpr int kMaxFingers = 10;

    // --- read by the game, valid for the current frame ---
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    // In finger-id order; a finger that went down and up within the frame has two entries.
    static const std::vector<Touch>& touches();

    // Button 0 is the primary pointer (finger 0), button 1 a mouse's secondary (right) button,
    // which is no finger. Down and Up are both true in a frame that saw a whole click;
    // GetMouseButton is the state at the end of the frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 mousePosition();  // pixels from the bottom-left, z = 0; where the frame left it
    // Where the pointer went down in this frame (a click may have moved before its release);
    // mousePosition's point in a frame without a press.
    static Vector2 pointerPressPosition();
    // Where the secondary button is (or was last).
    static Vector2 secondaryPosition();
    // Wheel steps turned in this frame; positive turned away from the player (up).
    static float mouseScrollDelta();

    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetKey(KeyCode k);

    // --- fed by the backends: the raw state that the next frame sees ---
    static void SetPointer(bool down, Vector2 position);         // same as SetFinger(0, ...)
    static void SetFinger(int id, bool down, Vector2 position);  // ids 0..9; others are ignored
    static void SetKey(KeyCode k, bool down);

    // Changes that must each be seen by the game even when several arrive within one frame
    // (a quick click in a window): every frame takes, per contact or key, the queued changes up
    // to and including the first release, so a press and its release are seen together; a
    // press whose release has not come yet ends the frame's share. The rest waits for later
    // frames, so a second click is seen in the next one.
    static void QueuePointer(bool down, Vector2 position);
    static void QueueFinger(int id, bool down, Vector2 position);
    static void QueueKey(KeyCode k, bool down);
    static void QueueSecondary(bool down, Vector2 position);
    static void SetSecondary(bool down, Vector2 position);
    // Adds wheel steps for the next frame.
    static void QueueScroll(float steps);

    // Once at the start of every frame: queued changes, then this frame's transitions and phases.
    static void BeginFrame();
    // All up, nothing queued, no touches.
    static void Reset();
};

}  // namespace platform
