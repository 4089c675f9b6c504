/*
 * Builds and edits a tree of game objects: parents own their children and components through
 * shared pointers, while children and components point back with raw pointers. Transforms hold
 * only local values and work out world values by walking up the parent chain. A tree can be
 * assembled outside the running scene and attached later, or each object can be created straight
 * into it. Whenever an object in the scene changes its effective active state, the World is told,
 * but only after the links and flags are up to date. Public calls check their arguments and log a
 * refusal, then hand over to Attach, Reparent or AttachComponent, which check nothing themselves.
 */
#include "platform/core/object.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace platform {

// ---- Transform ------------------------------------------------------------------------------

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

// Each ancestor's matrix goes on the left, so a point is taken through this object's own matrix
// first and the root's last.
Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = localMatrix();
    for (GameObject* p = owner_.parent_; p; p = p->parent_) m = p->transform_.localMatrix() * m;
    return m;
}

// Only the local position is stored, so the world point is brought into the parent's space first.
// The parent link must already be the final one when this is called.
void Transform::SetPosition(Vector3 world) {
    if (auto* p = parent())
        localPosition_ = p->InverseTransformPoint(world);
    else
        localPosition_ = world;
}

// Adds the angles axis by axis up the chain instead of composing rotations; SetEulerAngles
// subtracts the same sum, so the two must change together.
Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    for (GameObject* p = owner_.parent_; p; p = p->parent_) e += p->transform_.localEuler_;
    // fmod keeps the sign of its input, hence the second step: 350 + 20 = 370 becomes 10, and -30
    // becomes 330.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        return a;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

// With ancestors adding up to 30 on an axis, a world angle of 90 is stored as 60. The result is
// not wrapped, so a local angle may be negative or above 360.
void Transform::SetEulerAngles(Vector3 world) {
    Vector3 parentE{};
    for (GameObject* p = owner_.parent_; p; p = p->parent_) parentE += p->transform_.localEuler_;
    localEuler_ = world - parentE;
}

// A product per axis that leaves rotation out: a local scale of 2 under a parent's 3 gives 6.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (GameObject* p = owner_.parent_; p; p = p->parent_) s = Vector3::Scale(s, p->transform_.localScale_);
    return s;
}

// Counts every entry in the list, including a destroyed child that is still in it, so GetChild can
// return one that Find would skip.
std::size_t Transform::childCount() const { return owner_.children_.size(); }

Transform* Transform::GetChild(std::size_t i) const {
    return i < owner_.children_.size() ? &owner_.children_[i]->transform_ : nullptr;
}

// Walks one path segment per round, starting below this object. Inactive children match too, an
// empty path gives this transform, and among siblings of the same name the first live one is taken
// with no second try.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* cur = &owner_;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (!c->destroyed_ && c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(&cur->transform_);
}

// ---- GameObject -----------------------------------------------------------------------------

// A misused call is refused: it logs an error naming the objects and changes nothing.

namespace {
// Wording for an object that beingDestroyed() has already reported. An object that is only queued,
// or whose ancestor is going, reads as "being destroyed".
const char* Fate(const GameObject& o) { return o.destroyed() ? "destroyed" : "being destroyed"; }
}  // namespace

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

// Links the child directly, without Attach and without telling the World. That is why a parent in
// the running scene is refused: the child would sit there with inWorld_ unset and never be
// announced.
std::shared_ptr<GameObject> GameObject::CreateChildDetached(std::string name, GameObject& parent) {
    if (parent.inWorld_ || parent.destroyed_) {
        Debug::LogError("Cannot create \"" + name + "\" under " + LogName(&parent) + ": it is " +
                        (parent.destroyed_ ? "destroyed" : "in the running scene (use Create)"));
        return nullptr;
    }
    auto obj = CreateDetached(std::move(name));
    obj->parent_ = &parent;
    parent.children_.push_back(obj);
    return obj;
}

// The parent may itself be outside the scene; the child then just joins the detached tree and
// nothing is activated.
void GameObject::AttachDetached(const std::shared_ptr<GameObject>& child, GameObject& parent) {
    if (!child) {
        Debug::LogError("Cannot attach a missing object under " + LogName(&parent));
        return;
    }
    const std::string what = "Cannot attach " + LogName(child.get()) + " under " + LogName(&parent) + ": ";
    if (child->destroyed_)
        Debug::LogError(what + LogName(child.get()) + " is destroyed");
    else if (child->inWorld_)
        Debug::LogError(what + LogName(child.get()) + " is already in the running scene (use SetParent)");
    else if (child.get() == &parent)
        Debug::LogError(what + "an object cannot be its own parent");
    else if (child->IsAncestorOf(parent))
        Debug::LogError(what + LogName(&parent) + " is its descendant");
    else if (parent.beingDestroyed())
        Debug::LogError(what + LogName(&parent) + " is " + Fate(parent));
    else
        parent.Attach(child);
}

// The parent link and the inWorld_ marks come before the activity test, which reads both. The
// World gets one call, for the top of the attached subtree.
void GameObject::Attach(const std::shared_ptr<GameObject>& child) {
    child->DetachFromParent();
    child->parent_ = this;
    children_.push_back(child);
    child->MarkInWorld(inWorld_);
    if (child->inWorld_ && child->activeInHierarchy()) World::Get().Activated(*child);
}

// The object is already linked into the scene when the caller receives it, so components added
// afterwards arrive on a live object.
std::shared_ptr<GameObject> GameObject::Create(std::string name, GameObject* parent) {
    if (parent && parent->beingDestroyed()) {
        Debug::LogError("Cannot create \"" + name + "\" under " + LogName(parent) + ": it is " + Fate(*parent));
        return nullptr;
    }
    auto obj = CreateDetached(std::move(name));
    if (parent)
        parent->Attach(obj);
    else
        World::Get().AttachRoot(obj);
    return obj;
}

GameObject::~GameObject() {
    // A child or component that someone else still holds outlives this object: it must not
    // point back at it. The others go with it and may still look at it on their way.
    for (auto& ch : children_)
        if (ch.use_count() > 1) ch->parent_ = nullptr;
    for (auto& c : components_)
        if (c.use_count() > 1) c->owner_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Looks at the ancestors as well, because destroying an object takes its subtree along; a child
// can be doomed with neither of its own flags set.
bool GameObject::beingDestroyed() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->destroyed_ || o->destroyQueued_) return true;
    return false;
}

// Strict: an object is not its own ancestor, so callers test for that case separately.
bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const GameObject* p = other.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Keeps the flag equal across a whole subtree, which SetParent relies on when it compares just the
// two objects.
void GameObject::MarkInWorld(bool inWorld) {
    inWorld_ = inWorld;
    for (auto& c : children_) c->MarkInWorld(inWorld);
}

void GameObject::SetActive(bool active) {
    if (destroyed_) {
        Debug::LogError(std::string("Cannot ") + (active ? "activate " : "deactivate ") + LogName(this) +
                        ": it is destroyed");
        return;
    }
    if (active == activeSelf_) return;
    // Taken before the flag changes. Under an inactive parent, activating a child stores the flag,
    // but both readings are false and the World hears nothing.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (!inWorld_ || was == now) return;
    if (now)
        World::Get().Activated(*this);
    else
        World::Get().Deactivated(*this);
}

void GameObject::DetachFromParent() {
    if (!parent_) return;
    auto self = shared_from_this();  // the parent's list may hold the last reference
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
    parent_ = nullptr;
}

// Moving to the parent it already has is a silent no-op, not an error. A null parent makes the
// object a root if it is in the scene, or the top of a detached tree if not.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    const std::string what =
        "Cannot parent " + LogName(this) + (newParent ? " under " + LogName(newParent) : " at the top") + ": ";
    if (destroyed_)
        Debug::LogError(what + LogName(this) + " is destroyed");
    else if (newParent == this)
        Debug::LogError(what + "an object cannot be its own parent");
    else if (newParent && IsAncestorOf(*newParent))
        Debug::LogError(what + LogName(newParent) + " is its descendant");
    else if (newParent && newParent->beingDestroyed())
        Debug::LogError(what + LogName(newParent) + " is " + Fate(*newParent));
    else if (newParent && newParent->inWorld_ != inWorld_)
        Debug::LogError(what + "only one of them is in the running scene (use AttachDetached)");
    else if (newParent != parent_)
        Reparent(newParent, worldPositionStays);
}

void GameObject::Reparent(GameObject* newParent, bool worldPositionStays) {
    // Keeps the object alive between leaving the old list and entering the new one.
    auto self = shared_from_this();
    // The world values and the active state all depend on the old parent chain, so they are read
    // before it is cut.
    Vector3 worldPos = transform_.position();
    Vector3 worldEuler = transform_.eulerAngles();
    Vector3 worldScale = transform_.lossyScale();
    bool was = activeInHierarchy();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    // A scene root has no parent list to leave, so DetachFromParent did nothing for it and the
    // World's root list must drop it here.
    if (wasRoot && inWorld_) World::Get().RemoveFromRoots(this);
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(self);
    else if (inWorld_)
        World::Get().AppendToRoots(self);
    // Runs after parent_ is set, since the setters convert through the new chain. Without this
    // step the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetEulerAngles(worldEuler);
        Vector3 ps = newParent ? newParent->transform_.lossyScale() : Vector3{1, 1, 1};
        // A world scale of 6 under a parent scale of 3 gives a local 2. A parent scale of 0 cannot
        // be divided out, so the world value is kept as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Moving an active object under an inactive parent changes its effective state without
    // touching its own flag, so the World has to be told here too.
    bool now = activeInHierarchy();
    if (inWorld_ && was != now) {
        if (now)
            World::Get().Activated(*this);
        else
            World::Get().Deactivated(*this);
    }
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

// The C++ type only supplies a name for the log when there is no registered type.
bool GameObject::CanAddComponent(const TypeInfo* type, const std::type_info& cpp) const {
    if (!destroyed_) return true;
    Debug::LogError("Cannot add " + (type ? type->name : std::string(cpp.name())) + " to " + LogName(this) +
                    ": it is destroyed");
    return false;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    c->owner_ = this;
    // Its references learn the fields they are held in, so using one empty names that field.
    if (const TypeInfo* type = c->type_)
        for (const FieldInfo* f : type->AllFields())
            if (f->describe) f->describe(c.get());
    // The pointer is empty once moved into the list, so the reference is taken first. The
    // component is listed and has its owner before the World hears of it.
    Component& ref = *c;
    components_.push_back(std::move(c));
    World::Get().ComponentAdded(ref);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!CanAddComponent(&type, typeid(void))) return nullptr;
    auto c = type.create();
    if (!c) return nullptr;
    Component* raw = c.get();
    // Set before AttachComponent, which reads type_ to find the fields to describe.
    raw->type_ = &type;
    AttachComponent(std::move(c));
    return raw;
}

// Climbs each component's base types, so asking for a base name finds a derived component. The
// earliest added match wins.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        for (const TypeInfo* t = c->type(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

namespace {
// Tries each root with the first segment's name in turn, so with two roots "A" the path "A/B"
// still succeeds if only the second has a "B". Below a root the first matching sibling is final.
// An empty path finds nothing.
GameObject* findPath(std::string_view path, bool includeInactive) {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : World::Get().roots()) {
        if (root->destroyed() || root->name != first) continue;
        if (!includeInactive && !root->activeSelf()) continue;
        if (slash == std::string_view::npos) return root.get();
        GameObject* cur = root.get();
        std::string_view rest = path.substr(slash + 1);
        bool ok = true;
        while (!rest.empty()) {
            auto s2 = rest.find('/');
            std::string_view part = rest.substr(0, s2);
            GameObject* next = nullptr;
            for (const auto& c : cur->children())
                if (!c->destroyed() && c->name == part && (includeInactive || c->activeSelf())) {
                    next = c.get();
                    break;
                }
            if (!next) {
                ok = false;
                break;
            }
            cur = next;
            if (s2 == std::string_view::npos) break;
            rest.remove_prefix(s2 + 1);
        }
        if (ok) return cur;
    }
    return nullptr;
}

// Depth first, the object before its children. Unless inactive objects are included, an inactive
// one hides its whole subtree, so checking activeSelf() at each level is enough.
GameObject* findName(GameObject& o, std::string_view name, bool includeInactive) {
    if (o.destroyed() || (!includeInactive && !o.activeSelf())) return nullptr;
    if (o.name == name) return &o;
    for (const auto& c : o.children())
        if (auto* f = findName(*c, name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) { return findPath(path, false); }
GameObject* GameObject::FindIncludingInactive(std::string_view path) { return findPath(path, true); }

GameObject* GameObject::FindByName(std::string_view name, bool includeInactive) {
    for (const auto& root : World::Get().roots())
        if (auto* f = findName(*root, name, includeInactive)) return f;
    return nullptr;
}

std::string LogName(const GameObject* o) { return o ? "\"" + o->Path() + "\"" : std::string("no object"); }

// ---- Component / Behaviour ---------------------------------------------------------------------

std::string Component::TypeName() const { return type_ ? type_->name : std::string(typeid(*this).name()); }

// A component that outlived its object has no owner any more and is named by its type alone.
std::string LogName(const Component* c) {
    if (!c) return "no component";
    if (!c->owner_) return c->TypeName();
    return c->TypeName() + " on " + LogName(c->owner_);
}

// The new value is stored before the World is called, and setting the same value again raises no
// call.
void Behaviour::SetEnabled(bool e) {
    if (destroyed()) {
        Debug::LogError(std::string("Cannot ") + (e ? "enable " : "disable ") + LogName(this) + ": it is destroyed");
        return;
    }
    if (e == enabled_) return;
    enabled_ = e;
    World::Get().BehaviourEnabledChanged(*this, e);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine, std::string name) {
    return World::Get().StartRoutine(*this, std::move(routine), std::move(name));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { World::Get().StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { World::Get().StopRoutinesOf(*this); }

// The list can still hold finished routines, so its size would be too high.
std::size_t Behaviour::runningRoutineCount() const {
    std::size_t n = 0;
    for (auto& r : routines_)
        if (!r->done) ++n;
    return n;
}

// The namespace is spelled out because the member of the same name hides the free function.
void Behaviour::SendMessage(const std::string& method) { platform::SendMessage(gameObject(), method, Value{}); }

}  // namespace platform
