// The world's objects: roots, destruction at the end of the frame, clearing.
#include "platform/core/world.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace platform {

// The world is built on the first call and lives until the program exits.
World& World::Get() {
    static World w;
    return w;
}

// A null what stands for a thrown object that is no std::exception; the line then ends after the
// component's name.
void World::LogFailure(const Component* c, const std::string& call, const char* what) {
    std::string line = "Exception in " + call + " of " + LogName(c);
    if (what) line += std::string(": ") + what;
    Debug::LogError(line);
}

void World::AddRoot(std::shared_ptr<GameObject> root) {
    if (!root)
        Debug::LogError("Cannot add a missing object to the running scene");
    else if (root->destroyed_)
        Debug::LogError("Cannot add " + LogName(root.get()) + " to the running scene: it is destroyed");
    else if (root->inWorld_)
        Debug::LogError("Cannot add " + LogName(root.get()) + " to the running scene: it is already in it");
    else
        AttachRoot(root);
}

// The order matters: Activated returns at once for an object not marked as in the world, so the
// mark comes before it. An inactive root is listed all the same, but nothing in it wakes yet.
void World::AttachRoot(const std::shared_ptr<GameObject>& root) {
    root->DetachFromParent();
    root->MarkInWorld(true);
    roots_.push_back(root);
    if (root->activeSelf()) Activated(*root);
}

// Matches by address; an object that is no root leaves the list as it was.
void World::RemoveFromRoots(const GameObject* object) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; }),
                 roots_.end());
}

void World::AppendToRoots(std::shared_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

// Only queues: the object stays usable until ProcessDestroys at the end of the frame. The flag
// turns a second request into a logged error, and the weak pointer keeps nothing alive.
void World::Destroy(GameObject* object) {
    if (!object) return;  // nothing to destroy, as with a missing reference
    if (object->destroyed_ || object->destroyQueued_) {
        Debug::LogError("Cannot destroy " + LogName(object) + ": it is already " +
                        (object->destroyed_ ? "destroyed" : "being destroyed"));
        return;
    }
    object->destroyQueued_ = true;
    destroyObjects_.push_back(object->weak_from_this());
}

void World::Destroy(Component* component) {
    if (!component) return;
    if (component->destroyed_ || component->destroyQueued_) {
        Debug::LogError("Cannot destroy " + LogName(component) + ": it is already " +
                        (component->destroyed_ ? "destroyed" : "being destroyed"));
        return;
    }
    component->destroyQueued_ = true;
    destroyComponents_.push_back(component->weak_from_this());
}

// pendingStart_ holds raw pointers, so a behaviour has to leave it before it can be freed;
// otherwise RunStarts would follow a dangling one.
void World::Forget(Behaviour& b) {
    StopRoutinesOf(b);
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &b), pendingStart_.end());
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    DestroyTogether({object.shared_from_this()});
}

void World::DestroyTogether(const std::vector<std::shared_ptr<GameObject>>& given) {
    // Each tree once: one that lies inside another listed goes with it.
    std::vector<std::shared_ptr<GameObject>> objects;
    for (const auto& o : given) {
        if (!o || o->destroyed_) continue;
        bool inside = false;
        // Looks through all ancestors, not just the parent. Given {A, B, A} with B somewhere below
        // A, B is skipped here and the second A by the find below, which leaves {A}.
        for (const GameObject* p = o->parent_; p && !inside; p = p->parent_)
            inside = std::any_of(given.begin(), given.end(), [p](const auto& g) { return g.get() == p; });
        if (!inside && std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    }
    // In three passes over all of them, so that what one tree's OnDisable or OnDestroy does to
    // another (a screen switching the fairy's collider back on as the scene ends) finds it
    // still there: every tree switched off, then every OnDestroy, then every object marked.
    for (const auto& o : objects)
        if (!o->destroyed_ && o->inWorld_ && o->activeInHierarchy()) Deactivated(*o);
    struct Walk {
        static void farewell(World& w, GameObject& o) {
            // By index and with a shared copy of the component, since OnDestroy may add components
            // and so move the vector's storage.
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                auto c = o.components_[i];
                if (c->destroyed_) continue;
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    w.Forget(*b);
                    // A behaviour that never had its Awake gets no OnDestroy either.
                    if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
                }
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) farewell(w, *o.children_[i]);
        }
        static void mark(GameObject& o) {
            for (auto& c : o.components_) c->destroyed_ = true;
            for (auto& ch : o.children_) mark(*ch);
            o.destroyed_ = true;
        }
    };
    for (const auto& o : objects)
        if (!o->destroyed_) Walk::farewell(*this, *o);
    for (const auto& o : objects) {
        if (o->destroyed_) continue;
        Walk::mark(*o);
        // The list of objects still shares ownership, so a tree taken from its parent or the roots
        // stays valid for the rest of the loop.
        if (o->parent_)
            o->DetachFromParent();
        else
            RemoveFromRoots(o.get());
        o->MarkInWorld(false);
    }
}

// Components go before objects, so an object that a component's OnDestroy queues is still
// destroyed in this same call.
void World::ProcessDestroys() {
    if (!destroyComponents_.empty()) {
        // Taken out first, because callbacks may queue more components while the loop runs; those
        // wait for the next frame's pass.
        auto list = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& w : list) {
            // Null when the component was freed after it was queued. Otherwise the lock keeps it
            // alive through its callbacks and the erase from its owner's list.
            auto c = w.lock();
            if (!c || c->destroyed_) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                Forget(*b);
                Disable(*b);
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
        std::vector<std::shared_ptr<GameObject>> objects;
        for (auto& w : list)
            if (auto o = w.lock()) objects.push_back(std::move(o));
        DestroyTogether(objects);
    }
}

void World::Clear() {
    if (inFrame_) {
        Debug::LogError("Cannot clear the world during a frame: its objects are in use");
        return;
    }
    // A copy, as DestroyTogether takes each tree out of roots_ while it works.
    auto all = roots_;
    DestroyTogether(all);
    roots_.clear();
    pendingStart_.clear();
    // Forget has already stopped the routines of the destroyed behaviours; what is still not done
    // is finished here before its handle is dropped.
    for (auto& r : routines_)
        if (!r->done) Finish(*r);
    routines_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    hasPendingScene_ = false;
    activeScene_.clear();
    drawRequested_ = false;
    // Left-over time would bring the next run's first fixed step forward: with 0.015 s left and a
    // step of 0.02 s, a first frame of 1/60 s would already reach it, while from 0 it does not.
    fixedAccumulator_ = 0;
}

void World::Reset(double fixedFrameTime) {
    // Comes first, so that the OnDisable and OnDestroy calls it makes still find the old run's
    // hooks and clock.
    Clear();
    pollers.clear();
    inputHandlers.clear();
    draw = nullptr;
    afterEndOfFrame = nullptr;
    drawEveryFrame = false;
    Time::time = 0;
    Time::frameCount = 0;
    Time::deltaTime = 0;
    SetFixedFrameTime(fixedFrameTime);
}

}  // namespace platform
