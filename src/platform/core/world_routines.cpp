// The routine scheduler: starting, resuming at the right place in the frame, stopping.
#include <algorithm>
#include <exception>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace platform {

// The returned handle is never null. A refused start comes back with done set, so a routine
// waiting on it goes on instead of hanging. An accepted routine runs its first step inside this
// call, up to its first wait or its end.
RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine, std::string name) {
    auto s = std::make_shared<RoutineState>();
    s->name = std::move(name);
    s->done = true;  // until it is known to run
    if (!routine.valid()) return s;
    if (owner.destroyed_ || !owner.gameObject().inWorld_ || !owner.gameObject().activeInHierarchy()) {
        // The routine's frame is freed with `routine` here, before it ever ran.
        Debug::LogWarning("Routine " + s->name + " of " + LogName(&owner) + " not started: its object is " +
                          (owner.destroyed_ ? "destroyed" : "inactive"));
        return s;
    }
    // Ownership of the coroutine frame passes to the state here; from now on Finish destroys it.
    s->handle = routine.release();
    s->owner = &owner;
    s->done = false;
    // Both lists are filled before the first step, so that a StopRoutinesOf called from within
    // that step finds the routine.
    owner.routines_.push_back(s);
    routines_.push_back(s);
    Resume(s);
    return s;
}

void World::Resume(const RoutineHandle& s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    // The promise lives in the coroutine frame. It is still there after the step because a stop
    // asked for meanwhile only sets stopRequested.
    auto& p = s->handle.promise();
    if (p.exception) {
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            LogFailure(s->owner, "routine " + s->name, e.what());
        } catch (...) {
            LogFailure(s->owner, "routine " + s->name, nullptr);
        }
        Finish(*s);
    } else if (s->handle.done() || s->stopRequested) {
        Finish(*s);
    }
}

void World::Finish(RoutineState& s) {
    if (s.done) return;
    // Set before the frame is destroyed: destructors of the routine's locals run then, and one
    // that stops this routine again must find it done. The entry in routines_ stays, since a pass
    // may be going through that list.
    s.done = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    if (s.owner) {
        auto& list = s.owner->routines_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const RoutineHandle& h) { return h.get() == &s; }),
                   list.end());
    }
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (!handle || handle->done) return;
    // A routine cannot be freed from inside its own step; it ends when that step returns.
    if (handle->running)
        handle->stopRequested = true;
    else
        Finish(*handle);
}

void World::StopRoutinesOf(Behaviour& b) {
    // Finish erases from b.routines_, so the loop needs its own copy.
    auto copy = b.routines_;
    for (auto& r : copy) StopRoutine(r);
}

// Finished routines stay listed until the end of the next pass, so the list's size would count too
// many.
std::size_t World::routineCount() const {
    std::size_t n = 0;
    for (auto& r : routines_)
        if (!r->done) ++n;
    return n;
}

void World::ResumePass(ResumePhase phase) {
    // A routine that waits again during this pass (or starts during it) waits for the next one.
    const long long passStart = g_routineSuspendSeq;
    // The size is read anew each time and the handle copied, because a resumed routine may start
    // others and make the vector reallocate.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineHandle s = routines_[i];
        if (s->done || s->running || !s->handle) continue;
        const WaitState& w = s->handle.promise().wait;
        if (w.seq > passStart) continue;
        bool ready = false;
        switch (phase) {
            case ResumePhase::TimeAndFrames:
                switch (w.kind) {
                    // The tolerance absorbs rounding in the summed frame times: a wait until 2.0
                    // ends at 1.9999995.
                    case WaitKind::Seconds: ready = Time::time + 1e-6 >= w.until; break;
                    case WaitKind::NextFrame: ready = Time::frameCount > w.frame; break;
                    case WaitKind::Until:
                        // A predicate that throws leaves ready false, so it is logged and asked
                        // again next frame.
                        Guard(s->owner, "routine wait", [&] { ready = w.predicate ? w.predicate() : true; });
                        break;
                    case WaitKind::Routine: ready = !w.child || w.child->done; break;
                    case WaitKind::None: ready = true; break;
                    // These two have passes of their own later in the frame.
                    case WaitKind::EndOfFrame:
                    case WaitKind::FixedStep: break;
                }
                break;
            // This pass follows each fixed step, so such a routine may advance several times in
            // one frame or not at all.
            case ResumePhase::FixedStep: ready = w.kind == WaitKind::FixedStep; break;
            case ResumePhase::EndOfFrame: ready = w.kind == WaitKind::EndOfFrame; break;
        }
        if (ready) Resume(s);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineHandle& r) { return r->done; }),
                    routines_.end());
}

}  // namespace platform
