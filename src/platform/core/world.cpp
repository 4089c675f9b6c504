// The world's objects: roots, destruction at the end of the frame, clearing.
#include "platform/core/world.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace platform {

World& World::Get() {
    static World w;
    return w;
}

// A null what means the thrown object was no std::exception, so the line ends after the
// component's name.
void World::LogFailure(const Component* c, const std::string& call, const char* what) {
    std::string line = "Exception in " + call + " of " + LogName(c);
    if (what) line += std::string(": ") + what;
    Debug::LogError(line);
}

// A refused root is only logged; the root list and the object stay as they were.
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

void World::AttachRoot(const std::shared_ptr<GameObject>& root) {
    root->DetachFromParent();
    // The mark must be set before Activated, which returns at once for an object outside the
    // world. The root is also listed by then, so Awake and OnEnable can already find it in
    // roots().
    root->MarkInWorld(true);
    roots_.push_back(root);
    if (root->activeSelf()) Activated(*root);
}

// This drops the list's owning reference, so a caller that goes on using the object must hold its
// own. An object that is no root changes nothing.
void World::RemoveFromRoots(const GameObject* object) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; }),
                 roots_.end());
}

void World::AppendToRoots(std::shared_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

void World::Destroy(GameObject* object) {
    if (!object) return;  // nothing to destroy, as with a missing reference
    if (object->destroyed_ || object->destroyQueued_) {
        Debug::LogError("Cannot destroy " + LogName(object) + ": it is already " +
                        (object->destroyed_ ? "destroyed" : "being destroyed"));
        return;
    }
    object->destroyQueued_ = true;
    // Only a weak reference is queued: an object freed before the end of the frame is skipped when
    // the lock fails.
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

// pendingStart_ holds raw pointers, so a behaviour has to leave it before it can be freed.
void World::Forget(Behaviour& b) {
    StopRoutinesOf(b);
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &b), pendingStart_.end());
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // The parent or the root list may hold the last reference, and both let go of it below while
    // the object is still in use.
    auto keep = object.shared_from_this();
    // OnDisable runs through the whole active subtree before the first OnDestroy. It has to come
    // before the walk, since Deactivated skips components already marked destroyed.
    if (object.inWorld_ && object.activeInHierarchy()) Deactivated(object);
    struct Walk {
        static void go(World& w, GameObject& o) {
            for (auto& c : o.components_) {
                if (c->destroyed_) continue;
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    w.Forget(*b);
                    // A behaviour whose Awake never ran, for example on an object that was never
                    // active, gets no OnDestroy either.
                    if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
                }
                c->destroyed_ = true;
            }
            for (auto& ch : o.children_) go(w, *ch);
            o.destroyed_ = true;
        }
    };
    Walk::go(*this, object);
    if (object.parent_)
        object.DetachFromParent();
    else
        RemoveFromRoots(&object);
    object.MarkInWorld(false);
}

void World::ProcessDestroys() {
    if (!destroyComponents_.empty()) {
        // The queue is emptied first, so a component that a callback destroys during this loop
        // waits for the next frame. An object destroyed from here is still handled below, because
        // its queue is taken later.
        auto list = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& w : list) {
            auto c = w.lock();
            if (!c || c->destroyed_) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                Forget(*b);
                Disable(*b);
                if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
            }
            c->destroyed_ = true;
            auto& comps = c->owner_->components_;
            // The local c keeps the component alive until this iteration ends, although its owner
            // lets go of it here.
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
    if (inFrame_) {
        Debug::LogError("Cannot clear the world during a frame: its objects are in use");
        return;
    }
    // DestroyNow erases from roots_, so the loop runs over a copy.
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
    // Time left over from earlier fixed steps must not count towards the first step of whatever is
    // loaded next.
    fixedAccumulator_ = 0;
}

}  // namespace platform
