#include "platform/core/world.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace platform {

World& World::Get() {
    static World w;
    return w;
}

namespace {
std::string describe(Component* c) {
    if (!c) return "?";
    std::string where = c->TypeName();
    if (!c->destroyed()) where += " on \"" + c->gameObject().Path() + "\"";
    return where;
}

void markInWorld(GameObject& o, bool v, void (*setter)(GameObject&, bool)) {
    setter(o, v);
    for (const auto& c : o.children()) markInWorld(*c, v, setter);
}
}  // namespace

void World::LogFailure(Component* c, const char* call, const char* what) {
    std::string line = std::string("Exception in ") + call + " of " + describe(c);
    if (what) line += std::string(": ") + what;
    Debug::LogError(line);
}

// ---- objects ----------------------------------------------------------------------------------

void World::AddRoot(std::shared_ptr<GameObject> root) {
    if (!root) return;
    if (root->parent_) root->DetachFromParent();
    markInWorld(*root, true, [](GameObject& o, bool v) { o.inWorld_ = v; });
    roots_.push_back(root);
    if (root->activeSelf()) Activated(*root);
}

void World::RemoveFromRoots(const GameObject* object) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; }),
                 roots_.end());
}

void World::AppendToRoots(std::shared_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    destroyObjects_.push_back(object->weak_from_this());
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    destroyComponents_.push_back(component->weak_from_this());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only roots survive a load; a child is moved to the top first, as engines do.
    if (object->parent_) object->SetParent(nullptr, true);
    object->dontDestroyOnLoad_ = true;
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    auto keep = object.shared_from_this();
    if (object.inWorld_ && object.activeInHierarchy()) Deactivated(object);
    struct Walk {
        static void go(World& w, GameObject& o) {
            for (auto& c : o.components_) {
                if (c->destroyed_) continue;
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    w.StopRoutinesOf(*b);
                    auto& ps = w.pendingStart_;
                    ps.erase(std::remove(ps.begin(), ps.end(), b), ps.end());
                    if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
                }
                c->destroyed_ = true;
            }
            for (auto& ch : o.children_) go(w, *ch);
            o.destroyed_ = true;
        }
    };
    Walk::go(*this, object);
    if (object.parent_) {
        object.DetachFromParent();
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), keep), roots_.end());
    }
    markInWorld(object, false, [](GameObject& o, bool v) { o.inWorld_ = v; });
}

void World::ProcessDestroys() {
    if (!destroyComponents_.empty()) {
        auto list = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& w : list) {
            auto c = w.lock();
            if (!c || c->destroyed_) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                StopRoutinesOf(*b);
                pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), b), pendingStart_.end());
                if (b->enableCalled_) {
                    b->enableCalled_ = false;
                    Guard(b, "OnDisable", [b] { b->OnDisable(); });
                }
                if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
            }
            c->destroyed_ = true;
            auto& comps = c->owner_->components_;
            comps.erase(std::remove(comps.begin(), comps.end(), c), comps.end());
        }
    }
    if (!destroyObjects_.empty()) {
        auto list = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& w : list)
            if (auto o = w.lock()) DestroyNow(*o);
    }
}

void World::Clear() {
    auto all = roots_;
    for (auto& r : all) DestroyNow(*r);
    roots_.clear();
    pendingStart_.clear();
    for (auto& r : routines_)
        if (!r->done) Finish(*r);
    routines_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    hasPendingScene_ = false;
    activeScene_.clear();
    drawRequested_ = false;
    fixedAccumulator_ = 0;
}

// ---- lifecycle -----------------------------------------------------------------------------

void World::Activated(GameObject& object) {
    if (!object.inWorld_ || object.destroyed_) return;
    auto keep = object.shared_from_this();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy()) return;  // a callback switched it off again
        auto c = object.components_[i];
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || c->destroyed_) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            Guard(b, "Awake", [b] { b->Awake(); });
        }
        if (b->enabled_ && !b->enableCalled_ && object.activeInHierarchy()) {
            b->enableCalled_ = true;
            Guard(b, "OnEnable", [b] { b->OnEnable(); });
            if (!b->started_) pendingStart_.push_back(b);
        }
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
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            Guard(b, "OnDisable", [b] { b->OnDisable(); });
        }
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
    if (!o.inWorld_ || !o.activeInHierarchy()) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        Guard(b, "Awake", [b] { b->Awake(); });
    }
    if (b->enabled_ && !b->enableCalled_ && o.activeInHierarchy()) {
        b->enableCalled_ = true;
        Guard(b, "OnEnable", [b] { b->OnEnable(); });
        if (!b->started_) pendingStart_.push_back(b);
    }
}

void World::BehaviourEnabledChanged(Behaviour& b, bool enabled) {
    GameObject& o = b.gameObject();
    if (!o.inWorld_ || !o.activeInHierarchy() || b.destroyed_) return;
    if (enabled && !b.enableCalled_) {
        if (!b.awoken_) {
            b.awoken_ = true;
            Guard(&b, "Awake", [&b] { b.Awake(); });
        }
        b.enableCalled_ = true;
        Guard(&b, "OnEnable", [&b] { b.OnEnable(); });
        if (!b.started_) pendingStart_.push_back(&b);
    } else if (!enabled && b.enableCalled_) {
        b.enableCalled_ = false;
        Guard(&b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

void World::RunStarts() {
    // Starts may enable further behaviours; those start in the same frame.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : list) {
            // Pending entries of destroyed objects are dropped before they could dangle:
            // destruction happens only at the end of a frame and clears this list's owners'
            // flags, so check the flags first.
            if (b->destroyed_ || b->started_ || !b->isActiveAndEnabled()) {
                if (!b->destroyed_ && !b->started_) pendingStart_.push_back(b);
                continue;
            }
            b->started_ = true;
            Guard(b, "Start", [b] { b->Start(); });
        }
        // Behaviours still waiting (disabled again) are re-queued when they are next enabled.
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                           [](Behaviour* b) { return !b->isActiveAndEnabled(); }),
                            pendingStart_.end());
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

// ---- routines --------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine, std::string name) {
    auto s = std::make_shared<RoutineState>();
    s->name = std::move(name);
    if (!routine.valid()) {
        s->done = true;
        return s;
    }
    s->handle = routine.release();
    s->owner = &owner;
    s->order = ++routineOrder_;
    if (owner.destroyed_ || !owner.gameObject().inWorld_ || !owner.gameObject().activeInHierarchy()) {
        Debug::LogWarning("Routine " + s->name + " of " + describe(&owner) +
                          " not started: its object is inactive");
        s->handle.destroy();
        s->handle = {};
        s->done = true;
        return s;
    }
    owner.routines_.push_back(s);
    routines_.push_back(s);
    Resume(s);
    return s;
}

void World::Resume(const RoutineHandle& s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    auto& p = s->handle.promise();
    if (p.exception) {
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            Debug::LogError("Exception in routine " + s->name + " of " + describe(s->owner) + ": " + e.what());
        } catch (...) {
            Debug::LogError("Exception in routine " + s->name + " of " + describe(s->owner));
        }
        Finish(*s);
    } else if (s->handle.done() || s->stopRequested) {
        Finish(*s);
    }
}

void World::Finish(RoutineState& s) {
    if (s.done) return;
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
    if (handle->running)
        handle->stopRequested = true;
    else
        Finish(*handle);
}

void World::StopRoutinesOf(Behaviour& b) {
    auto copy = b.routines_;
    for (auto& r : copy) StopRoutine(r);
}

std::size_t World::routineCount() const {
    std::size_t n = 0;
    for (auto& r : routines_)
        if (!r->done) ++n;
    return n;
}

void World::ResumePass(int phase) {
    const long long passStart = g_routineSuspendSeq;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineHandle s = routines_[i];
        if (s->done || s->running || !s->handle) continue;
        const WaitState& w = s->handle.promise().wait;
        if (w.seq > passStart) continue;
        bool ready = false;
        switch (phase) {
            case 0:
                switch (w.kind) {
                    case WaitKind::Seconds: ready = Time::time + 1e-6 >= w.until; break;
                    case WaitKind::NextFrame: ready = Time::frameCount > w.frame; break;
                    case WaitKind::Until: {
                        bool r = false;
                        Guard(s->owner, "routine wait", [&] { r = w.predicate ? w.predicate() : true; });
                        ready = r;
                        break;
                    }
                    case WaitKind::Routine: ready = !w.child || w.child->done; break;
                    case WaitKind::None: ready = true; break;
                    default: break;
                }
                break;
            case 1: ready = w.kind == WaitKind::FixedStep; break;
            case 2: ready = w.kind == WaitKind::EndOfFrame; break;
        }
        if (ready) Resume(s);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineHandle& r) { return r->done; }),
                    routines_.end());
}

// ---- scenes ----------------------------------------------------------------------------------

bool World::LoadSceneNow(const std::string& name) {
    if (!sceneBuilder_) {
        Debug::LogError("No scene loader: cannot load \"" + name + "\"");
        return false;
    }
    std::vector<std::shared_ptr<GameObject>> built;
    std::string error;
    if (!sceneBuilder_(name, built, error)) {
        Debug::LogError("Scene \"" + name + "\" could not be loaded: " + error);
        return false;
    }
    auto old = roots_;
    for (auto& r : old)
        if (!r->dontDestroyOnLoad_) DestroyNow(*r);
    activeScene_ = name;
    if (sceneStarting) sceneStarting();
    for (auto& r : built) AddRoot(r);
    return true;
}

void World::DoSceneLoad(const std::string& name) { LoadSceneNow(name); }

// ---- the frame -------------------------------------------------------------------------------

void World::Step() {
    double dt = fixedFrame_ > 0 ? fixedFrame_ : std::min(measuredDelta_, 0.1);
    ++Time::frameCount;
    Time::deltaTime = static_cast<float>(dt);
    Time::unscaledDeltaTime = Time::deltaTime;
    Time::time += dt;

    // 1. input, transfers, audio bookkeeping
    if (sampleInput) sampleInput();
    for (auto& p : pollers) p();
    // 2. starts
    RunStarts();
    // 3. updates
    CollectBehaviours(scratch_);
    for (Behaviour* b : scratch_)
        if (!b->destroyed_ && b->isActiveAndEnabled()) Guard(b, "Update", [b] { b->Update(); });
    // 4. routines waiting for time or a frame
    ResumePass(0);
    // 5. late updates
    CollectBehaviours(scratch_);
    for (Behaviour* b : scratch_)
        if (!b->destroyed_ && b->isActiveAndEnabled()) Guard(b, "LateUpdate", [b] { b->LateUpdate(); });
    // 6. fixed steps
    fixedAccumulator_ += dt;
    const double fixedStep = Time::fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        CollectBehaviours(scratch_);
        for (Behaviour* b : scratch_)
            if (!b->destroyed_ && b->isActiveAndEnabled()) Guard(b, "FixedUpdate", [b] { b->FixedUpdate(); });
        ResumePass(1);
    }
    // 7. drawing
    if (draw && (drawEveryFrame || drawRequested_)) draw();
    drawRequested_ = false;
    // 8. end of frame, then captures
    ResumePass(2);
    if (afterEndOfFrame) afterEndOfFrame();
    // 9. destruction and the requested scene load
    ProcessDestroys();
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        DoSceneLoad(pendingScene_);
    }
}

}  // namespace platform
