#pragma once
// The type registry: every component type (engine and game) registers its name, a factory, its
// fields and its operations; cross-scene static fields register too. Scene files, calls by name,
// the host's callbacks and the script driver all go through it.
//
// A type describes itself once, next to its class:
//
//     static void Describe(TypeBuilder<SettingMenu>& t) {
//         t.field("zvuk", &SettingMenu::zvuk);
//         t.op("MusicControl", &SettingMenu::MusicControl);
//     }
//
// and is registered with one line: Registry::Get().Register<SettingMenu>("SettingMenu");
#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/value.hpp"

namespace platform {

struct FieldInfo {
    std::string name;
    Value::Kind kind = Value::Kind::None;
    Value::Kind elemKind = Value::Kind::None;  // for lists
    std::string refType;                       // component type or asset kind
    const std::type_info* refCpp = nullptr;    // component type, named once all types are registered
    std::function<Value(const Component*)> get;
    std::function<void(Component*, const Value&)> set;
    std::function<Event*(Component*)> event;  // for Event fields
    // For reference fields: names the reference after its field in a new component, so using it
    // empty says which field it is.
    std::function<void(Component*)> describe;
};

struct OpInfo {
    std::string name;
    Value::Kind paramKind = Value::Kind::None;  // None: no parameter
    std::string paramRefType;
    const std::type_info* paramRefCpp = nullptr;
    // Operations of several parameters take one list value, an item per parameter (written as
    // one space-separated argument in scene bindings and scripts: "1 2 4 false").
    struct Param {
        Value::Kind kind;
        std::string refType;
        const std::type_info* refCpp;
    };
    // Filled only for two or more parameters. A single vector parameter also has paramKind List
    // but leaves this empty, so paramKind alone does not tell the two cases apart.
    std::vector<Param> params;
    std::function<void(Component*, const Value&)> invoke;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index cpp = typeid(void);
    // Left empty for an abstract class, which cannot be instantiated.
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    bool IsA(std::string_view typeName) const;
    // Fields of the base types first, then this type's, in registration order.
    std::vector<const FieldInfo*> AllFields() const;
};

struct StaticFieldInfo {
    std::string owner, name;
    Value::Kind kind = Value::Kind::None;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

// ---- conversion between C++ types and Values ------------------------------------------------

template <class T, class = void>
struct FieldTraits;  // specialised below for every supported field type

template <class T>
std::string TypeNameOf();  // the registered name of a component type

// A copy of the text that lives for the whole run (names that references point to).
const char* InternName(const std::string& text);

template <>
struct FieldTraits<bool> {
    static constexpr Value::Kind kind = Value::Kind::Bool;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(bool x) { return Value::Bool(x); }
    // An Int is true when it is not zero, so 2 reads as true. For other kinds b is read as it
    // stands, with no conversion.
    static bool from(const Value& v) { return v.kind == Value::Kind::Int ? v.i != 0 : v.b; }
};
template <>
struct FieldTraits<int> {
    static constexpr Value::Kind kind = Value::Kind::Int;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(int x) { return Value::Int(x); }
    // A Float is cut toward zero, 2.9 to 2 and -2.9 to -2. Kinds other than Float and Bool fall
    // through to the i member without a check.
    static int from(const Value& v) {
        if (v.kind == Value::Kind::Float) return static_cast<int>(v.f);
        if (v.kind == Value::Kind::Bool) return v.b ? 1 : 0;
        return v.i;
    }
};
template <>
struct FieldTraits<float> {
    static constexpr Value::Kind kind = Value::Kind::Float;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(float x) { return Value::Float(x); }
    static float from(const Value& v) { return v.kind == Value::Kind::Int ? static_cast<float>(v.i) : v.f; }
};
template <>
struct FieldTraits<std::string> {
    static constexpr Value::Kind kind = Value::Kind::String;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(const std::string& x) { return Value::String(x); }
    static std::string from(const Value& v) { return v.s; }
};
template <>
struct FieldTraits<Vector3> {
    static constexpr Value::Kind kind = Value::Kind::Vector3;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(Vector3 x) { return Value::Vec(x); }
    static Vector3 from(const Value& v) { return v.v; }
};
template <>
struct FieldTraits<Color> {
    static constexpr Value::Kind kind = Value::Kind::Color;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(Color x) { return Value::Col(x); }
    static Color from(const Value& v) { return v.c; }
};
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr Value::Kind kind = Value::Kind::Object;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(const Ref<GameObject>& x) { return Value::Object(x); }
    static Ref<GameObject> from(const Value& v) { return v.obj; }
};
template <>
struct FieldTraits<GameObject*> {  // parameters of operations
    static constexpr Value::Kind kind = Value::Kind::Object;
    static std::string refType() { return {}; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(GameObject* x);
    static GameObject* from(const Value& v) { return v.obj.get(); }
};
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr Value::Kind kind = Value::Kind::Component;
    static std::string refType() { return TypeNameOf<C>(); }
    static const std::type_info* refCpp() { return &typeid(C); }
    // Locking first keeps the component alive between the test and the making of the new
    // reference. The aliased Ref shares that ownership and changes only the pointer type; an
    // expired reference becomes an empty one.
    static Value to(const Ref<C>& x) {
        auto sp = x.lock();
        return Value::Comp(sp ? Ref<Component>::FromAliased(sp, static_cast<Component*>(sp.get())) : Ref<Component>{});
    }
    // The cast is checked at run time. An expired reference gives an empty Ref, and a live
    // component that is not a C hands a null pointer to the new Ref instead of raising an error.
    static Ref<C> from(const Value& v) {
        auto sp = v.comp.lock();
        if (!sp) return {};
        return Ref<C>::FromAliased(sp, dynamic_cast<C*>(sp.get()));
    }
};
template <class C>
struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {  // parameters
    static constexpr Value::Kind kind = Value::Kind::Component;
    static std::string refType() { return TypeNameOf<C>(); }
    static const std::type_info* refCpp() { return &typeid(C); }
    static Value to(C* x) {
        if (!x) return Value::Comp({});
        // shared_from_this joins the ownership the component already has, so x must be held by a
        // shared_ptr, as the components made by TypeInfo::create are.
        return Value::Comp(Ref<Component>::FromAliased(x->shared_from_this(), static_cast<Component*>(x)));
    }
    // Null both for an empty reference and for a component of another class, so an operation
    // taking a C* has to be ready for null.
    static C* from(const Value& v) { return dynamic_cast<C*>(v.comp.get()); }
};
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr Value::Kind kind = Value::Kind::Asset;
    static std::string refType() { return A::kKind; }
    static const std::type_info* refCpp() { return nullptr; }
    static Value to(const std::shared_ptr<A>& x) { return Value::AssetRef(x); }
    // Shares ownership with the Value. An asset of another class comes out as an empty pointer,
    // not as an error.
    static std::shared_ptr<A> from(const Value& v) { return std::dynamic_pointer_cast<A>(v.asset); }
};
template <class E>
struct FieldTraits<std::vector<E>> {
    using Elem = FieldTraits<E>;
    static constexpr Value::Kind kind = Value::Kind::List;
    static constexpr Value::Kind elemKind = Elem::kind;
    static std::string refType() { return Elem::refType(); }
    static const std::type_info* refCpp() { return Elem::refCpp(); }
    static Value to(const std::vector<E>& xs) {
        std::vector<Value> out;
        out.reserve(xs.size());
        for (const auto& x : xs) out.push_back(Elem::to(x));
        return Value::List(std::move(out));
    }
    // Keeps order and count. The setter assigns the result, so writing a list field replaces the
    // old items and does not append to them.
    static std::vector<E> from(const Value& v) {
        std::vector<E> out;
        for (const auto& x : v.list) out.push_back(Elem::from(x));
        return out;
    }
};

// Only the vector traits declare elemKind, so the test has to be if constexpr: with a plain if,
// the branch would fail to compile for int. A vector of int gives Int, and int itself gives None.
template <class T>
constexpr Value::Kind ElemKindOf() {
    if constexpr (FieldTraits<T>::kind == Value::Kind::List)
        return FieldTraits<T>::elemKind;
    else
        return Value::Kind::None;
}

// ---- the registry ----------------------------------------------------------------------------

class Registry {
public:
    static Registry& Get();

    template <class T>
    TypeInfo& Register(const std::string& name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& t) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    void AddStatic(StaticFieldInfo info);
    // Names the component types of reference fields and parameters whose types registered later
    // than the field's owner. Called once every type is registered.
    void ResolveReferenceTypes();
    const StaticFieldInfo* FindStatic(std::string_view owner, std::string_view name) const;
    const std::vector<StaticFieldInfo>& statics() const { return statics_; }

private:
    TypeInfo& Emplace(const std::string& name, std::type_index cpp);
    // Each TypeInfo sits in its own heap block, so its address holds while the vector grows. The
    // base pointers, both maps and the reference returned by Register depend on that.
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    // Stored by value, so adding an entry may move the others. Do not keep a pointer to an element
    // across a call to AddStatic.
    std::vector<StaticFieldInfo> statics_;
};

// Looks the type up at the moment of the call, so a type that is not registered yet gives an empty
// name. FieldInfo therefore keeps refCpp as well, from which the name can be found later.
template <class T>
std::string TypeNameOf() {
    const TypeInfo* t = Registry::Get().Find(typeid(T));
    return t ? t->name : std::string();
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info() { return info_; }

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        // B must already be registered. Otherwise Find gives null, and this assignment also
        // replaces the Behaviour default that Register has set.
        info_.base = Registry::Get().Find(typeid(B));
        return *this;
    }

    // A plain data member.
    template <class C, class F>
    TypeBuilder& field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        if constexpr (std::is_same_v<F, Event>) {
            f.kind = Value::Kind::Event;
            f.event = [member](Component* c) { return &(static_cast<T*>(c)->*member); };
            f.get = [member](const Component* c) {
                Value v;
                v.kind = Value::Kind::Event;
                v.i = static_cast<int>((static_cast<const T*>(c)->*member).size());
                return v;
            };
        } else {
            using Tr = FieldTraits<F>;
            f.kind = Tr::kind;
            f.elemKind = ElemKindOf<F>();
            f.refType = Tr::refType();
            f.refCpp = Tr::refCpp();
            f.get = [member](const Component* c) { return Tr::to(static_cast<const T*>(c)->*member); };
            if constexpr (requires(F r) { r.Describe(""); }) {
                const char* label = InternName(info_.name + "." + name);
                f.set = [member, label](Component* c, const Value& v) {
                    F& slot = static_cast<T*>(c)->*member;
                    slot = Tr::from(v);
                    slot.Describe(label);
                };
                f.describe = [member, label](Component* c) { (static_cast<T*>(c)->*member).Describe(label); };
            } else {
                f.set = [member](Component* c, const Value& v) { static_cast<T*>(c)->*member = Tr::from(v); };
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through functions (for values with side effects).
    template <class F>
    TypeBuilder& property(const std::string& name, std::function<F(const T&)> get,
                          std::function<void(T&, const F&)> set) {
        using Tr = FieldTraits<F>;
        // When get and set are lambdas, F has to be written out, as in property<float>(...),
        // because F cannot be deduced from a lambda.
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        f.elemKind = ElemKindOf<F>();
        f.refType = Tr::refType();
        f.refCpp = Tr::refCpp();
        f.get = [get](const Component* c) { return Tr::to(get(*static_cast<const T*>(c))); };
        // Without a setter f.set stays empty, which makes the field read-only.
        if (set) f.set = [set](Component* c, const Value& v) { set(*static_cast<T*>(c), Tr::from(v)); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An operation with no parameter or one; a routine that it returns is started on the component.
    template <class C, class R, class... A>
    TypeBuilder& op(const std::string& name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        OpInfo o;
        o.name = name;
        // The number of parameters picks the form: two or more expect a list, one converts the
        // Value itself, none ignores it. decay_t turns a parameter such as const std::string& into
        // std::string, the type that has a FieldTraits.
        if constexpr (sizeof...(A) >= 2) {
            o.paramKind = Value::Kind::List;
            // Expands to one Param per parameter in declaration order: for (int, bool), params[0]
            // is Int and params[1] is Bool.
            o.params = {OpInfo::Param{FieldTraits<std::decay_t<A>>::kind, FieldTraits<std::decay_t<A>>::refType(),
                                      FieldTraits<std::decay_t<A>>::refCpp()}...};
            o.invoke = [fn](Component* c, const Value& v) {
                callWithList<R, std::decay_t<A>...>(c, fn, v, std::index_sequence_for<A...>{});
            };
        } else if constexpr (sizeof...(A) == 1) {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            using Tr = FieldTraits<P>;
            o.paramKind = Tr::kind;
            o.paramRefType = Tr::refType();
            o.paramRefCpp = Tr::refCpp();
            // The converted argument is a temporary that ends with this call. A routine lives on
            // past its first wait, so it has to take such a parameter by value; a reference would
            // dangle after the wait.
            o.invoke = [fn](Component* c, const Value& v) {
                if constexpr (std::is_void_v<R>)
                    (static_cast<T*>(c)->*fn)(Tr::from(v));
                else
                    finish<R>(c, (static_cast<T*>(c)->*fn)(Tr::from(v)));
            };
        } else {
            o.invoke = [fn](Component* c, const Value&) {
                if constexpr (std::is_void_v<R>)
                    (static_cast<T*>(c)->*fn)();
                else
                    finish<R>(c, (static_cast<T*>(c)->*fn)());
            };
        }
        info_.ops.push_back(std::move(o));
        return *this;
    }

    // A cross-scene static field of this class.
    template <class F>
    TypeBuilder& staticField(const std::string& name, F* variable) {
        using Tr = FieldTraits<F>;
        StaticFieldInfo s;
        s.owner = info_.name;
        s.name = name;
        s.kind = Tr::kind;
        // Both closures hold the address and not a copy, so they see the current value, and the
        // variable must live as long as the registry entry is used.
        s.get = [variable] { return Tr::to(*variable); };
        s.set = [variable](const Value& v) { *variable = Tr::from(v); };
        Registry::Get().AddStatic(std::move(s));
        return *this;
    }

private:
    template <class R, class... P, class Fn, std::size_t... I>
    static void callWithList(Component* c, Fn fn, const Value& v, std::index_sequence<I...>) {
        if (v.list.size() != sizeof...(P)) throw std::invalid_argument("wrong number of arguments");
        if constexpr (std::is_void_v<R>)
            (static_cast<T*>(c)->*fn)(FieldTraits<P>::from(v.list[I])...);
        else
            finish<R>(c, (static_cast<T*>(c)->*fn)(FieldTraits<P>::from(v.list[I])...));
    }
    // Uses only a Routine result and drops other return values. A routine is created suspended, so
    // on a component that is not a Behaviour it is destroyed without running a single statement.
    template <class R, class X>
    static void finish(Component* c, X&& result) {
        if constexpr (std::is_same_v<std::decay_t<X>, Routine>) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartCoroutine(std::forward<X>(result));
        } else {
            (void)c;
            (void)result;
        }
    }
    TypeInfo& info_;
};

template <class T>
TypeInfo& Registry::Register(const std::string& name) {
    // Only the name is compared, not T. Returning here keeps Describe from running again, which
    // would append the same fields and operations twice.
    if (auto* existing = const_cast<TypeInfo*>(Find(name))) return *existing;  // described once
    TypeInfo& info = Emplace(name, typeid(T));
    if constexpr (!std::is_abstract_v<T>)
        info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    // Gives Behaviour subclasses their base without a call in Describe. Behaviour itself is left
    // out, since it would become its own base and a walk up the chain would not end. This comes
    // before Describe so that t.base<B>() can replace the default.
    if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>) {
        if (!info.base) info.base = Find(typeid(Behaviour));
    }
    TypeBuilder<T> b(info);
    // A Describe inherited from a base class that takes the base's TypeBuilder does not match
    // here, so the type gets no records of its own. Its inherited fields are then reached through
    // base.
    if constexpr (requires { T::Describe(b); }) T::Describe(b);
    return info;
}

// Calls an operation by name on the first component of the object that has it, converting the
// argument to the operation's parameter type. Returns false (and logs) when no component has it.
bool SendMessage(GameObject& target, const std::string& method, const Value& arg, const ObjectResolver& resolve = {});
// The same on a given component.
bool Invoke(Component& component, const OpInfo& op, const Value& arg, const ObjectResolver& resolve = {});

// Registers the engine's own base types (Behaviour). Engine folders register theirs in
// RegisterEngineTypes (platform/engine_types.hpp).
void RegisterCoreTypes();

}  // namespace platform
