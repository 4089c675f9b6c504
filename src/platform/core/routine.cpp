/*
 * Builds the awaiters for the waits: each function only fills a WaitState, which await_suspend
 * later moves into the routine's promise.
 */
#include "platform/core/routine.hpp"

#include "platform/core/time.hpp"

namespace platform {

detail::WaitAwaiter WaitSeconds(double seconds) {
    WaitState w;
    w.kind = WaitKind::Seconds;
    // A negative delay counts as zero: at time 10, WaitSeconds(-2) gives until = 10, and
    // WaitSeconds(1.5) gives 11.5.
    w.until = Time::time + (seconds > 0 ? seconds : 0);
    return detail::WaitAwaiter{std::move(w)};
}

detail::WaitAwaiter NextFrame() {
    WaitState w;
    w.kind = WaitKind::NextFrame;
    w.frame = Time::frameCount;
    return detail::WaitAwaiter{std::move(w)};
}

detail::WaitAwaiter EndOfFrame() {
    WaitState w;
    w.kind = WaitKind::EndOfFrame;
    return detail::WaitAwaiter{std::move(w)};
}

detail::WaitAwaiter FixedStep() {
    WaitState w;
    w.kind = WaitKind::FixedStep;
    return detail::WaitAwaiter{std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitState w;
    w.kind = WaitKind::Until;
    w.predicate = std::move(predicate);
    return detail::WaitAwaiter{std::move(w)};
}

}  // namespace platform
