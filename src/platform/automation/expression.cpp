/*
 * Turns a script expression into an ExprPlace, which holds the value read now and, where writing
 * is possible, a function that writes it back. EvaluateExpression finds the starting place from a
 * static field, a component type or an object path, and applyChain then walks the remaining steps,
 * using fieldStep for the names after a dot. Setters nest: one for part of a vector or list
 * rebuilds the whole and passes it to the setter of the step before. ParseForPlace converts text
 * to the kind of the place before such a write, and ValueMatches compares a value read with
 * expected text.
 */
#include "platform/automation/expression.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "platform/automation/targets.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace platform {

namespace {

// The cast matters because isalnum is undefined for a negative char, which a byte of UTF-8 text
// can be.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Cuts the longest run of identifier characters off the front of rest and returns it. The result
// is empty when rest starts with something else, and it is a view into the caller's text, so that
// text must outlive it.
std::string_view takeIdent(std::string_view& rest) {
    std::size_t n = 0;
    while (n < rest.size() && isIdentChar(rest[n])) ++n;
    std::string_view id = rest.substr(0, n);
    rest.remove_prefix(n);
    return id;
}

// Starting point of the places built here: set stays empty, and a caller that allows writing fills
// it in afterwards. The kind is copied before the value is moved from.
ExprPlace readOnly(Value v) {
    ExprPlace p;
    p.kind = v.kind;
    p.value = std::move(v);
    return p;
}

ExprPlace objectPlace(GameObject& o) { return readOnly(Value::Object(o.ref())); }

ExprPlace componentPlace(Component& c) {
    return readOnly(Value::Comp(Ref<Component>::FromAliased(c.shared_from_this(), &c)));
}

// A transform value or flag of an object; false when the name is none of them.
bool objectProperty(GameObject& o, std::string_view name, ExprPlace& out) {
    // The setters below hold this Ref instead of a pointer and look the object up again when they
    // write, so a write does nothing once the lookup yields null.
    Ref<GameObject> ref = o.ref();
    // Reads the vector now and wraps a plain function as its setter. The functions passed in
    // capture nothing, so the setter can outlive this call without holding on to o.
    auto vec = [&](Vector3 now, void (*write)(GameObject&, Vector3)) {
        out = readOnly(Value::Vec(now));
        out.set = [ref, write](const Value& v) {
            if (auto* g = ref.get()) write(*g, v.v);
        };
    };
    if (name == "position")
        vec(o.transform().position(), [](GameObject& g, Vector3 v) { g.transform().SetPosition(v); });
    else if (name == "localPosition")
        vec(o.transform().localPosition(), [](GameObject& g, Vector3 v) { g.transform().SetLocalPosition(v); });
    else if (name == "localScale")
        vec(o.transform().localScale(), [](GameObject& g, Vector3 v) { g.transform().SetLocalScale(v); });
    else if (name == "rotation")
        vec(o.transform().eulerAngles(), [](GameObject& g, Vector3 v) { g.transform().SetEulerAngles(v); });
    else if (name == "activeSelf") {
        out = readOnly(Value::Bool(o.activeSelf()));
        out.set = [ref](const Value& v) {
            if (auto* g = ref.get()) g->SetActive(v.b);
        };
    } else if (name == "activeInHierarchy") {
        // Gets no setter, so the script's set command refuses it; activeSelf is the flag to write.
        out = readOnly(Value::Bool(o.activeInHierarchy()));
    } else if (name == "name") {
        out = readOnly(Value::String(o.name));
        out.set = [ref](const Value& v) {
            if (auto* g = ref.get()) g->name = v.s;
        };
    } else {
        return false;
    }
    return true;
}

// Takes one .name step from cur. What the name may be depends on the kind of value held: an axis
// of a vector, a property of an object, a registered field of a component, or the name of an
// asset. On failure it returns false with error set.
bool fieldStep(const ExprPlace& cur, std::string_view name, ExprPlace& out, std::string& error) {
    const Value& v = cur.value;
    switch (v.kind) {
        case Value::Kind::Vector3: {
            int axis = name == "x" ? 0 : name == "y" ? 1 : name == "z" ? 2 : -1;
            if (axis < 0) break;
            float parts[3] = {v.v.x, v.v.y, v.v.z};
            out = readOnly(Value::Float(parts[axis]));
            // A single axis can be written if the whole vector can. Writing 5 to .y of (1, 2, 3)
            // hands (1, 5, 3) to the parent setter; the other two numbers are those read when the
            // expression was evaluated, not when it is written.
            if (cur.set)
                out.set = [parent = cur.set, whole = v, axis](const Value& x) {
                    Value w = whole;
                    // An Int value keeps its number in i rather than f, so it is converted here.
                    float f = x.kind == Value::Kind::Int ? static_cast<float>(x.i) : x.f;
                    (axis == 0 ? w.v.x : axis == 1 ? w.v.y : w.v.z) = f;
                    parent(w);
                };
            return true;
        }
        case Value::Kind::Object: {
            GameObject* o = v.obj.get();
            if (!o) {
                error = "empty reference before ." + std::string(name);
                return false;
            }
            if (objectProperty(*o, name, out)) return true;
            error =
                "an object has position, localPosition, localScale, rotation, activeSelf, "
                "activeInHierarchy and name; its components are read as :Type.field";
            return false;
        }
        case Value::Kind::Component: {
            Component* c = v.comp.get();
            if (!c) {
                error = "empty reference before ." + std::string(name);
                return false;
            }
            // Registered fields come first, so a field called name or position hides the object's
            // property of the same name.
            if (const FieldInfo* f = c->type() ? c->type()->FindField(name) : nullptr) {
                out = readOnly(f->get(c));
                // The declared kinds replace those of the value just read, because ParseForPlace
                // converts text by what the field is declared to hold.
                out.kind = f->kind;
                out.elemKind = f->elemKind;
                out.refType = f->refType;
                if (f->set) {
                    // As with objects, the setter keeps a Ref and skips the write when the
                    // component can no longer be reached.
                    Ref<Component> ref = Ref<Component>::FromAliased(c->shared_from_this(), c);
                    out.set = [ref, f](const Value& x) {
                        if (auto* p = ref.get()) f->set(p, x);
                    };
                }
                return true;
            }
            if (name == "gameObject") {
                out = objectPlace(c->gameObject());
                return true;
            }
            // Falls back to the owning object, so .position on a component reads and writes the
            // transform of its object.
            if (objectProperty(c->gameObject(), name, out)) return true;
            error = c->TypeName() + " has no field \"" + std::string(name) + "\"";
            return false;
        }
        case Value::Kind::Asset:
            if (!v.asset) {
                error = "empty asset before ." + std::string(name);
                return false;
            }
            if (name == "name") {
                out = readOnly(Value::String(v.asset->name));
                return true;
            }
            break;
        default: break;
    }
    error = std::string("a ") + KindName(v.kind) + " has no ." + std::string(name);
    return false;
}

// Walks the steps in rest from left to right, replacing cur after each one. An empty rest gives
// cur itself. out is assigned after the last step has succeeded, so a failed chain leaves it
// untouched.
bool applyChain(std::string_view rest, ExprPlace cur, ExprPlace& out, std::string& error) {
    while (!rest.empty()) {
        char c = rest.front();
        if (c == '[') {
            std::size_t close = rest.find(']');
            if (close == std::string_view::npos) {
                error = "missing ]";
                return false;
            }
            std::string idx(rest.substr(1, close - 1));
            rest.remove_prefix(close + 1);
            char* end = nullptr;
            long i = std::strtol(idx.c_str(), &end, 10);
            // The whole text between the brackets must be a number of zero or more: [], [2x] and
            // [-1] are refused here. A number too large for long comes back as the largest long
            // and then fails the size check.
            if (idx.empty() || *end != '\0' || i < 0) {
                error = "not an index: [" + idx + "]";
                return false;
            }
            if (cur.value.kind != Value::Kind::List) {
                error = std::string("[") + idx + "] of a " + KindName(cur.value.kind);
                return false;
            }
            auto n = static_cast<std::size_t>(i);
            if (n >= cur.value.list.size()) {
                error = "index " + idx + " outside a list of " + std::to_string(cur.value.list.size());
                return false;
            }
            ExprPlace next = readOnly(cur.value.list[n]);
            // Prefer the declared element kind, so that an item is parsed as the list's type says;
            // without one, the kind of the item read has to do.
            next.kind = cur.elemKind != Value::Kind::None ? cur.elemKind : next.value.kind;
            next.refType = cur.refType;
            // Items are written by replacing the whole list: 9 into [1] of {1, 2, 3} passes {1, 9,
            // 3} on. With .x after the index, the axis setter builds the vector, this one puts it
            // in the list and the field's setter stores the list.
            if (cur.set)
                next.set = [parent = cur.set, whole = cur.value, n](const Value& x) {
                    Value w = whole;
                    w.list[n] = x;
                    parent(w);
                };
            cur = std::move(next);
        } else if (c == '.' || c == ':') {
            rest.remove_prefix(1);
            std::string_view name = takeIdent(rest);
            if (name.empty()) {
                error = std::string("a name must follow ") + c;
                return false;
            }
            if (c == '.') {
                ExprPlace next;
                if (!fieldStep(cur, name, next, error)) return false;
                cur = std::move(next);
            } else {
                // A colon looks for a component on an object. From a component it first goes to
                // that component's own object, so :Type also reaches its siblings.
                GameObject* o = nullptr;
                if (cur.value.kind == Value::Kind::Object)
                    o = cur.value.obj.get();
                else if (cur.value.kind == Value::Kind::Component && cur.value.comp.get())
                    o = &cur.value.comp.get()->gameObject();
                else {
                    error = std::string(":") + std::string(name) + " of a " + KindName(cur.value.kind);
                    return false;
                }
                if (!o) {
                    error = "empty reference before :" + std::string(name);
                    return false;
                }
                Component* comp = o->GetComponentByTypeName(name);
                if (!comp) {
                    error = "\"" + o->Path() + "\" has no " + std::string(name);
                    return false;
                }
                cur = componentPlace(*comp);
            }
        } else {
            error = "unexpected \"" + std::string(rest) + "\"";
            return false;
        }
    }
    out = std::move(cur);
    return true;
}

// An active object wins over an inactive one with the same path; null when neither is found.
GameObject* findObject(std::string_view target) {
    if (GameObject* o = ResolveTarget(target, false)) return o;
    return ResolveTarget(target, true);
}

}  // namespace

// An object's own components are tried before its children, and a destroyed object is skipped with
// everything below it. The component returned has a non-null type(), which receiverOf in the
// script driver relies on. Null when there is no match.
Component* FindComponentInScene(std::string_view typeName) {
    struct Walk {
        static Component* go(const GameObject& o, std::string_view t) {
            if (o.destroyed()) return nullptr;
            for (const auto& c : o.components())
                if (!c->destroyed() && c->type() && c->type()->IsA(t)) return c.get();
            for (const auto& ch : o.children())
                if (Component* f = go(*ch, t)) return f;
            return nullptr;
        }
    };
    for (const auto& r : World::Get().roots())
        if (Component* c = Walk::go(*r, typeName)) return c;
    return nullptr;
}

ObjectResolver ScriptResolver() {
    return [](std::string_view path) { return findObject(path); };
}

// Tries Class::field, then @Type, then an object path. out is set on success and error on failure;
// exceptions derived from std::exception are turned into errors too.
bool EvaluateExpression(std::string_view expr, ExprPlace& out, std::string& error) {
    try {
        // Class::field
        if (auto dc = expr.find("::"); dc != std::string_view::npos && dc > 0) {
            std::string_view owner = expr.substr(0, dc);
            bool ident = true;
            // The part before :: must be a plain identifier to name a class. For Panel/A::b the
            // slash fails this test, and the text is treated as an object path below.
            for (char ch : owner) ident = ident && isIdentChar(ch);
            if (ident) {
                std::string_view rest = expr.substr(dc + 2);
                std::string_view name = takeIdent(rest);
                const StaticFieldInfo* s = Registry::Get().FindStatic(owner, name);
                if (!s) {
                    error = "no static field " + std::string(owner) + "::" + std::string(name);
                    return false;
                }
                ExprPlace p = readOnly(s->get());
                p.kind = s->kind;
                // The setter captures the registry's own entry by pointer, so that entry has to
                // stay in place for as long as the ExprPlace is used.
                if (s->set) p.set = [s](const Value& v) { s->set(v); };
                return applyChain(rest, std::move(p), out, error);
            }
        }
        // @Type.field
        if (!expr.empty() && expr.front() == '@') {
            std::string_view rest = expr.substr(1);
            std::string_view type = takeIdent(rest);
            if (type.empty()) {
                error = "a type name must follow @";
                return false;
            }
            // Checked apart from the search below, so that a misspelt type and a type with no
            // component in the scene give different errors.
            if (!Registry::Get().Find(type)) {
                error = "no type " + std::string(type);
                return false;
            }
            Component* c = FindComponentInScene(type);
            if (!c) {
                error = "no " + std::string(type) + " in the scene";
                return false;
            }
            return applyChain(rest, componentPlace(*c), out, error);
        }
        // TARGET then a chain: an object path may itself hold dots, so try each split in turn.
        std::string firstError;
        // The shortest path that names an object and whose chain also works wins. For
        // Menu/v1.2:Button.label the first try is Menu/v1; if there is no such object, the next is
        // Menu/v1.2 with the chain :Button.label.
        for (std::size_t i = 0; i < expr.size(); ++i) {
            if (expr[i] != '.' && expr[i] != ':') continue;
            // A double colon is no step, so both characters are passed over and stay part of the
            // path.
            if (expr[i] == ':' && i + 1 < expr.size() && expr[i + 1] == ':') {
                ++i;
                continue;
            }
            GameObject* o = findObject(expr.substr(0, i));
            if (!o) continue;
            std::string err;
            if (applyChain(expr.substr(i), objectPlace(*o), out, err)) return true;
            // Keep the error of the first object found; later and longer splits must not replace
            // it.
            if (firstError.empty()) firstError = err;
        }
        if (!firstError.empty()) {
            error = firstError;
        } else {
            std::size_t cut = expr.find_first_of(".:");
            error = "no object \"" + std::string(expr.substr(0, cut)) + "\"";
        }
        return false;
    } catch (const std::exception& e) {
        // Getters run while the expression is read, and one that throws should fail this
        // expression, not end the script run.
        error = std::string("reading it threw: ") + e.what();
        return false;
    }
}

bool ParseForPlace(const std::string& text, const ExprPlace& place, Value& out, std::string& error) {
    if (place.kind == Value::Kind::Event || place.kind == Value::Kind::None) {
        error = std::string("a ") + KindName(place.kind) + " cannot be written";
        return false;
    }
    return ParseValue(text, place.kind, place.elemKind, place.refType, ScriptResolver(), out, error);
}

// Compares by the kind of the value read, so the expected text is parsed to fit it. Text that does
// not parse as that kind is a mismatch, not an error.
bool ValueMatches(const Value& got, const std::string& expected, double tolerance) {
    auto number = [](const std::string& t, double& d) {
        if (t.empty()) return false;
        char* end = nullptr;
        d = std::strtod(t.c_str(), &end);
        return *end == '\0';
    };
    auto near = [tolerance](double a, double b) {
        // NaN differs from itself in an ordinary comparison; here an expected nan matches a NaN
        // value and nothing else.
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return std::fabs(a - b) <= tolerance;
    };
    std::string error;
    Value want;
    switch (got.kind) {
        case Value::Kind::Bool: return expected == (got.b ? "true" : "false");
        case Value::Kind::Int:
        case Value::Kind::Float: {
            double d;
            if (!number(expected, d)) return false;
            return near(got.kind == Value::Kind::Int ? got.i : got.f, d);
        }
        case Value::Kind::Vector3:
            // No resolver is passed, since a vector holds no references to look up.
            if (!ParseValue(expected, Value::Kind::Vector3, Value::Kind::None, {}, {}, want, error)) return false;
            return near(got.v.x, want.v.x) && near(got.v.y, want.v.y) && near(got.v.z, want.v.z);
        case Value::Kind::Color:
            if (!ParseValue(expected, Value::Kind::Color, Value::Kind::None, {}, {}, want, error)) return false;
            return near(got.c.r, want.c.r) && near(got.c.g, want.c.g) && near(got.c.b, want.c.b) &&
                   near(got.c.a, want.c.a);
        case Value::Kind::String: return got.s == expected;
        // References, lists and other kinds have to equal the text FormatValue gives, character
        // for character.
        default: return FormatValue(got) == expected;
    }
}

}  // namespace platform
