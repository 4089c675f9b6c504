// The frame and the lifecycle calls: Awake, OnEnable, Start, Update, LateUpdate, FixedUpdate,
// OnDisable, in the engine's order.
#include <algorithm>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace platform {

void World::Wake(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        Guard(&b, "Awake", [&b] { b.Awake(); });
    }
    // Awake may have switched the object off or the behaviour itself.
    if (b.enabled_ && !b.enableCalled_ && !b.destroyed_ && b.gameObject().activeInHierarchy()) {
        b.enableCalled_ = true;
        Guard(&b, "OnEnable", [&b] { b.OnEnable(); });
        if (!b.started_) pendingStart_.push_back(&b);
    }
}

void World::Disable(Behaviour& b) {
    if (!b.enableCalled_) return;
    b.enableCalled_ = false;
    Guard(&b, "OnDisable", [&b] { b.OnDisable(); });
}

void World::Activated(GameObject& object) {
    if (!object.inWorld_ || object.destroyed_) return;
    auto keep = object.shared_from_this();
    // By index, and holding each component: a callback may add components or switch the object off.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy()) return;
        auto c = object.components_[i];
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !c->destroyed_) Wake(*b);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        auto ch = object.children_[i];
        if (ch->activeSelf_ && !ch->destroyed_) Activated(*ch);
    }
}

void World::Deactivated(GameObject& object) {
    auto keep = object.shared_from_this();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto c = object.components_[i];
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || c->destroyed_) continue;
        StopRoutinesOf(*b);
        Disable(*b);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        auto ch = object.children_[i];
        if (ch->activeSelf_) Deactivated(*ch);
    }
}

void World::ComponentAdded(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    GameObject& o = c.gameObject();
    if (o.inWorld_ && o.activeInHierarchy()) Wake(*b);
}

void World::BehaviourEnabledChanged(Behaviour& b, bool enabled) {
    GameObject& o = b.gameObject();
    if (!o.inWorld_ || !o.activeInHierarchy() || b.destroyed_) return;
    if (enabled)
        Wake(b);
    else
        Disable(b);
}

void World::RunStarts() {
    // Starts may enable further behaviours; those start in the same frame. Objects are destroyed
    // only at the end of the frame, which takes them off this list, so no entry dangles.
    for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : list) {
            // One switched off again before its Start is queued anew by its next OnEnable.
            if (b->destroyed_ || b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            Guard(b, "Start", [b] { b->Start(); });
        }
    }
}

void World::CollectBehaviours(std::vector<Behaviour*>& out) {
    out.clear();
    struct Walk {
        static void go(GameObject& o, std::vector<Behaviour*>& out) {
            if (!o.activeSelf_ || o.destroyed_) return;
            for (auto& c : o.components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                    if (b->enabled_ && b->started_ && !c->destroyed_) out.push_back(b);
            for (auto& ch : o.children_) go(*ch, out);
        }
    };
    for (auto& r : roots_) Walk::go(*r, out);
}

// Calls fn on every started behaviour that is still enabled and active when its turn comes (an
// earlier call may switch it off). None is destroyed before the end of the frame.
template <class F>
void World::ForEachStarted(const char* call, F&& fn) {
    CollectBehaviours(scratch_);
    for (Behaviour* b : scratch_)
        if (!b->destroyed_ && b->isActiveAndEnabled()) Guard(b, call, [&] { fn(*b); });
}

void World::DispatchInput(const std::function<void()>& fn) {
    struct Scope {
        bool& flag;
        bool was;
        explicit Scope(bool& f) : flag(f), was(f) { flag = true; }
        ~Scope() { flag = was; }
    } scope(dispatchingInput_);
    fn();
}

void World::Step() {
    struct FrameScope {
        bool& flag;
        explicit FrameScope(bool& f) : flag(f) { flag = true; }
        ~FrameScope() { flag = false; }
    } scope(inFrame_);

    double dt = fixedFrame_ > 0 ? fixedFrame_ : std::min(measuredDelta_, 0.1);
    ++Time::frameCount;
    Time::deltaTime = static_cast<float>(dt);
    Time::time += dt;

    // 1. input, transfers, audio bookkeeping
    if (sampleInput) sampleInput();
    for (auto& p : pollers) p();
    // 2. starts, then the input for the interface controls
    RunStarts();
    for (auto& handler : inputHandlers) DispatchInput(handler);
    // 3. updates
    ForEachStarted("Update", [](Behaviour& b) { b.Update(); });
    // 4. routines waiting for time or a frame
    ResumePass(ResumePhase::TimeAndFrames);
    // 5. late updates
    ForEachStarted("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    // 6. fixed steps
    fixedAccumulator_ += dt;
    const double fixedStep = Time::fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        ForEachStarted("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        ResumePass(ResumePhase::FixedStep);
    }
    // 7. drawing
    if (draw && (drawEveryFrame || drawRequested_)) draw();
    drawRequested_ = false;
    // 8. end of frame, then captures
    ResumePass(ResumePhase::EndOfFrame);
    if (afterEndOfFrame) afterEndOfFrame();
    // 9. destruction and the requested scene load
    ProcessDestroys();
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        const std::string next = std::move(pendingScene_);  // a callback of the load may ask again
        SwapScene(next);
    }
}

}  // namespace platform
