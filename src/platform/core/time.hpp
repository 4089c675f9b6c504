#pragma once
// The frame clock. Headless: exactly 1/60 s per frame. In a window: measured, at most 0.1 s.
namespace platform {

struct Time {
    static inline float deltaTime = 0;
    static inline double time = 0;  // seconds since start, at the beginning of this frame
    static inline long long frameCount = 0;
    static inline float fixedDeltaTime = 0.02f;
};

}  // namespace platform
