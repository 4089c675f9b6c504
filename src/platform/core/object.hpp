#pragma once
// Scene objects, their transforms and their components. The public calls check their use: a call
// on a destroyed object, a parent that would make a cycle or that is being destroyed, is refused
// with an error naming the objects and changes nothing.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace platform {

class GameObject;
class Component;
struct TypeInfo;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Matrix4 localMatrix() const { return Matrix4::TRS(localPosition_, localEuler_, localScale_); }
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    Vector3 position() const { return localToWorldMatrix().translation(); }
    void SetPosition(Vector3 world);
    // World rotation as Euler degrees (sum along the chain; exact for the rotations about the
    // view axis that this game uses, and for any chain without mixed-axis rotations).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

    Transform* parent() const;
    GameObject& gameObject() const { return owner_; }
    std::size_t childCount() const;
    Transform* GetChild(std::size_t i) const;
    // Relative path below this transform ("B/C"); finds inactive children too.
    Transform* Find(std::string_view path) const;

private:
    GameObject& owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object; without a parent it becomes a root of the running scene. Null when the
    // parent is destroyed or being destroyed.
    static std::shared_ptr<GameObject> Create(std::string name, GameObject* parent = nullptr);
    // Creates an object outside the world (scene building, templates); AddRoot attaches it.
    static std::shared_ptr<GameObject> CreateDetached(std::string name);
    // Adds a child while a tree is built outside the world; no lifecycle runs (no components yet).
    // Null when the parent is in the world (use Create) or destroyed.
    static std::shared_ptr<GameObject> CreateChildDetached(std::string name, GameObject& parent);
    // Puts a finished detached tree under a parent. When the parent is in the world the tree
    // joins it and, if active in hierarchy, runs Awake/OnEnable.
    static void AttachDetached(const std::shared_ptr<GameObject>& child, GameObject& parent);
    ~GameObject();

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // Both objects must be in the running scene, or both outside it (AttachDetached and
    // World::AddRoot move trees between the two).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Path from its root, "A/B/C".
    std::string Path() const;
    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

    // Null when the object is destroyed.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    // Path lookup from a root of the running scene (or a surviving object). Only objects
    // active in hierarchy are found.
    static GameObject* Find(std::string_view path);
    // Same, but inactive objects are found too.
    static GameObject* FindIncludingInactive(std::string_view path);
    // First active object with that name, depth-first over the roots.
    static GameObject* FindByName(std::string_view name, bool includeInactive = false);

    bool destroyed() const { return destroyed_; }
    // Destroyed, or due to be at the end of the frame (itself or an ancestor).
    bool beingDestroyed() const;
    bool inWorld() const { return inWorld_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Transform;
    friend class World;
    friend class Component;
    explicit GameObject(std::string n) : name(std::move(n)), transform_(*this) {}
    // The unchecked halves of the public calls above.
    bool CanAddComponent(const TypeInfo* type, const std::type_info& cpp) const;
    void AttachComponent(std::shared_ptr<Component> c);
    void Reparent(GameObject* newParent, bool worldPositionStays);
    void Attach(const std::shared_ptr<GameObject>& child);
    void DetachFromParent();
    void MarkInWorld(bool inWorld);  // this object and every descendant
    bool IsAncestorOf(const GameObject& other) const;

    Transform transform_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;  // World::Destroy was called; destroyed at the end of the frame
    bool dontDestroyOnLoad_ = false;
    bool inWorld_ = false;  // attached to the running world (a root or below one)
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const TypeInfo* type() const { return type_; }
    std::string TypeName() const;
    template <class T>
    Ref<T> ref() {
        return Ref<T>::FromAliased(shared_from_this(), static_cast<T*>(this));
    }
    bool destroyed() const { return destroyed_; }

    // Components that are not behaviours are always "enabled".
    virtual bool isBehaviour() const { return false; }

private:
    friend class GameObject;
    friend class World;
    friend std::string LogName(const Component* c);
    GameObject* owner_ = nullptr;  // cleared when the object goes while the component lives on
    const TypeInfo* type_ = nullptr;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

class Behaviour : public Component {
public:
    bool isBehaviour() const override { return true; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

    // Lifecycle, called by the world.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Starts a routine; it runs at once up to its first wait. A behaviour whose object is
    // inactive or destroyed starts none (the handle is done at once).
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    std::size_t runningRoutineCount() const;

    // Sends a message to this component's object (calls an operation by name).
    void SendMessage(const std::string& method);

    // Its Start has run.
    bool started() const { return started_; }

private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable has run and OnDisable has not
    std::vector<RoutineHandle> routines_;
};

// Names for log lines: "\"A/B\"" for an object, "Type on \"A/B\"" for a component.
std::string LogName(const GameObject* o);
std::string LogName(const Component* c);

// ---- templates ---------------------------------------------------------------------------

const TypeInfo* TypeInfoFor(const std::type_info& t);

template <class T>
T* GameObject::AddComponent() {
    if (!CanAddComponent(TypeInfoFor(typeid(T)), typeid(T))) return nullptr;
    auto c = std::make_shared<T>();
    T* raw = c.get();
    static_cast<Component*>(raw)->type_ = TypeInfoFor(typeid(T));
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void go(const GameObject& o, bool inc, std::vector<T*>& out) {
            if (!inc && !o.activeSelf()) return;
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
            for (const auto& ch : o.children()) go(*ch, inc, out);
        }
    };
    if (!includeInactive && !activeInHierarchy()) return out;
    Walk::go(*this, includeInactive, out);
    return out;
}

}  // namespace platform
