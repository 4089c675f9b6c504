/*
 * Holds the run-time table of types with their fields, operations and static fields, and calls
 * operations on components by name with loosely typed values. Emplace files one TypeInfo under
 * both its name and its C++ type, and lookups on a TypeInfo climb from the type through its bases.
 * ResolveReferenceTypes turns C++ types into registered names, so it can only fill in types
 * registered before it runs. SendMessage picks the receiving component, then Invoke converts the
 * argument to what the operation declares and runs it under World::Guard.
 */
#include "platform/core/registry.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <set>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace platform {

// The search starts at the type itself, so a field hides one of the same name in a base.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the root base first: for C derived from B derived from A the
    // walk meets C, B, A and the chain becomes A, B, C. A name declared at two levels is listed
    // twice, unlike in FindField.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields) out.push_back(&f);
    return out;
}

// Equal texts share one pointer. Ref::Describe stores only the pointer it is given, so a name
// built at run time needs a lasting home such as this set.
const char* InternName(const std::string& text) {
    static std::set<std::string> names;  // nodes stay put: the pointers handed out stay valid
    return names.insert(text).first->c_str();
}

std::string ReadableTypeName(const std::type_info& type) {
    std::string name = type.name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free. If it fails, the raw name is
    // kept.
    if (char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status)) {
        name = readable;
        std::free(readable);
    }
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

Registry& Registry::Get() {
    // Built on first use, so code that runs during static initialisation can already register
    // types.
    static Registry r;
    return r;
}

TypeInfo& Registry::Emplace(const std::string& name, std::type_index cpp) {
    if (auto it = byName_.find(name); it != byName_.end()) return *it->second;  // registered once
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cpp = cpp;
    TypeInfo* raw = info.get();
    // The TypeInfo stays at its heap address when its unique_ptr moves, so the raw pointers in
    // both maps remain valid.
    types_.push_back(std::move(info));
    byName_[name] = raw;
    byType_[cpp] = raw;
    return *raw;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

void Registry::AddStatic(StaticFieldInfo info) {
    // An entry with the same owner and name is replaced in place, which keeps the pair unique for
    // FindStatic.
    for (auto& s : statics_)
        if (s.owner == info.owner && s.name == info.name) {
            s = std::move(info);
            return;
        }
    statics_.push_back(std::move(info));
}

const StaticFieldInfo* Registry::FindStatic(std::string_view owner, std::string_view name) const {
    for (const auto& s : statics_)
        if (s.owner == owner && s.name == name) return &s;
    return nullptr;
}

// Only empty names are filled in, and a type that is still unknown stays empty, so a later call
// can complete it.
void Registry::ResolveReferenceTypes() {
    for (auto& t : types_) {
        for (auto& f : t->fields)
            if (f.refType.empty() && f.refCpp)
                if (const TypeInfo* r = Find(*f.refCpp)) f.refType = r->name;
        for (auto& o : t->ops) {
            if (o.paramRefType.empty() && o.paramRefCpp)
                if (const TypeInfo* r = Find(*o.paramRefCpp)) o.paramRefType = r->name;
            for (auto& p : o.params)
                if (p.refType.empty() && p.refCpp)
                    if (const TypeInfo* r = Find(*p.refCpp)) p.refType = r->name;
        }
    }
}

const TypeInfo* TypeInfoFor(const std::type_info& t) { return Registry::Get().Find(t); }

// A null pointer becomes an object value holding an empty reference.
Value FieldTraits<GameObject*>::to(GameObject* x) { return Value::Object(x ? x->ref() : Ref<GameObject>{}); }

namespace {
ObjectResolver defaultResolver() {
    return [](std::string_view path) -> GameObject* {
        if (auto* o = GameObject::FindIncludingInactive(path)) return o;
        return GameObject::FindByName(path, true);
    };
}
}  // namespace

// True means the operation was handed to World::Guard; it does not tell how the operation ended.
bool Invoke(Component& component, const OpInfo& op, const Value& arg, const ObjectResolver& resolve) {
    Value converted;
    if (!op.params.empty()) {
        // One list item per parameter; a text is split on spaces (quotes keep an item whole).
        std::vector<Value> items;
        if (arg.kind == Value::Kind::List) {
            items = arg.list;
        } else if (arg.kind == Value::Kind::String) {
            for (auto& part : SplitQuoted(arg.s)) items.push_back(Value::String(part));
        }
        // An argument that is neither a list nor a text leaves items empty, so it is refused here
        // too: 0 items against, say, 2 parameters.
        if (items.size() != op.params.size()) {
            Debug::LogError("Cannot call " + component.TypeName() + "." + op.name + ": it takes " +
                            std::to_string(op.params.size()) + " arguments");
            return false;
        }
        std::vector<Value> out;
        // Every item is converted before the operation runs, so one bad argument means no call at
        // all. Positions in the message count from 1.
        for (std::size_t i = 0; i < items.size(); ++i) {
            Value v;
            std::string error;
            if (!ConvertValue(items[i], op.params[i].kind, op.params[i].refType, resolve ? resolve : defaultResolver(),
                              v, error)) {
                Debug::LogError("Cannot call " + component.TypeName() + "." + op.name + ": argument " +
                                std::to_string(i + 1) + ": " + error);
                return false;
            }
            out.push_back(std::move(v));
        }
        converted = Value::List(std::move(out));
    } else if (op.paramKind != Value::Kind::None) {
        std::string error;
        if (arg.isNone()) {
            converted.kind = op.paramKind;  // a call without a value passes the empty value
        } else if (!ConvertValue(arg, op.paramKind, op.paramRefType, resolve ? resolve : defaultResolver(), converted,
                                 error)) {
            Debug::LogError("Cannot call " + component.TypeName() + "." + op.name + ": " + error);
            return false;
        }
    }
    // An operation that declares no parameter in either form gets an empty value, and whatever was
    // sent is ignored.
    World::Guard(&component, op.name.c_str(), [&] { op.invoke(&component, converted); });
    return true;
}

bool SendMessage(GameObject& target, const std::string& method, const Value& arg, const ObjectResolver& resolve) {
    if (target.destroyed()) {
        Debug::LogError("Cannot send " + method + " to " + LogName(&target) + ": it is destroyed");
        return false;
    }
    // Keeps the object alive until this function returns, even if the operation releases its last
    // other owner.
    auto keep = target.shared_from_this();
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        auto c = target.components()[i];
        if (c->destroyed() || !c->type()) continue;
        if (const OpInfo* op = c->type()->FindOp(method)) {
            // Only input messages wait for Start, and only for behaviours that are active and
            // enabled. The refusal ends the search, so later components are not tried.
            if (auto* b = dynamic_cast<const Behaviour*>(c.get());
                b && !b->started() && b->isActiveAndEnabled() && World::Get().dispatchingInput()) {
                Debug::LogError("Cannot send " + method + " to " + LogName(c.get()) + ": its Start has not run");
                return false;
            }
            // The first component with the operation is the sole receiver, even if its call is
            // refused.
            return Invoke(*c, *op, arg, resolve);
        }
    }
    Debug::LogWarning("SendMessage " + method + " on \"" + target.Path() + "\" has no receiver");
    return false;
}

void RegisterCoreTypes() {
    auto& b = Registry::Get().Register<Behaviour>("Behaviour");
    TypeBuilder<Behaviour> t(b);
    // Writes go through SetEnabled rather than straight to the flag.
    t.property<bool>(
        "enabled", [](const Behaviour& x) { return x.enabled(); },
        [](Behaviour& x, const bool& v) { x.SetEnabled(v); });
}

}  // namespace platform
