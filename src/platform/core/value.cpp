/*
 * Turns values into text and text into values, and converts a value from one kind to another.
 * FormatValue writes any kind as readable text. ParseValue reads text as a requested kind, using
 * the small number and splitting helpers, the caller's resolver for object references and one
 * process-wide loader for assets. ConvertValue sits on top of both: string input goes through
 * ParseValue, string output through FormatValue, and the remaining pairs are handled directly.
 * Parsing and conversion report failure by returning false with a message in error, so a caller
 * must test the result before using out.
 */
#include "platform/core/value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

namespace platform {

namespace {
// The slot is a local static, built on first use, so a loader can be installed even while other
// files' globals are still being initialised.
AssetLoader& loaderSlot() {
    static AssetLoader l;
    return l;
}

std::string formatFloat(float f) {
    // Handled first so that every NaN prints the same way, whatever its sign.
    if (std::isnan(f)) return "nan";
    // Shortest text that reads back as the same float.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, r.ptr);
    // to_chars keeps the sign of negative zero; dropping it prints both zeros alike.
    if (s == "-0") s = "0";
    return s;
}

// Finite numbers only: nothing authored or scripted means infinity or "not a number", and one
// that slipped into a position or a scale would poison every matrix it reaches.
bool parseFloat(std::string_view t, float& out) {
    // strtof needs terminated text, which a string_view does not promise, hence the copy.
    std::string s(t);
    // On empty text strtof stops at once on the terminator, so the end test below would accept it
    // as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole text must be used: "1.5x" stops at the x and fails. "1e50" overflows to infinity
    // and fails the finite test. out is overwritten even on failure.
    return end && *end == '\0' && std::isfinite(out);
}

// Has no overflow check of its own; the caller passes only 6 or 8 digits, which fit in 32 bits.
// Empty text would give 0 and succeed, and that same length test keeps it out.
bool parseHex(std::string_view t, unsigned long& out) {
    out = 0;
    for (char ch : t) {
        int d = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        out = out * 16 + static_cast<unsigned long>(d);
    }
    return true;
}

bool parseInt(std::string_view t, int& out) {
    if (t.empty()) return false;
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (t.front() == '+') t.remove_prefix(1);
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    // Both tests are needed: "12abc" converts without an error but stops early, while
    // "99999999999" is read to its end but is out of range.
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Splits the numbers of a vector or colour. Commas count as blanks and runs of separators
// collapse, so "1, 2,3" gives three parts and no part is ever empty.
std::vector<std::string> splitSpaces(std::string_view t) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : t) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == ',') {
            if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}
}  // namespace

void SetAssetLoader(AssetLoader loader) { loaderSlot() = std::move(loader); }
const AssetLoader& GetAssetLoader() { return loaderSlot(); }

// The names go into the error messages below. The switch has no default, so compilers that check
// enum switches can point out a kind added without a name.
const char* KindName(Value::Kind k) {
    switch (k) {
        case Value::Kind::None: return "none";
        case Value::Kind::Bool: return "bool";
        case Value::Kind::Int: return "int";
        case Value::Kind::Float: return "float";
        case Value::Kind::String: return "string";
        case Value::Kind::Vector3: return "vector";
        case Value::Kind::Color: return "colour";
        case Value::Kind::Object: return "object";
        case Value::Kind::Component: return "component";
        case Value::Kind::Asset: return "asset";
        case Value::Kind::List: return "list";
        case Value::Kind::Event: return "event";
    }
    return "?";
}

// Meant for reading rather than as the inverse of ParseValue: object paths carry no leading @,
// strings are not quoted, and lists come out in brackets, as in "[1, 2]".
std::string FormatValue(const Value& v) {
    switch (v.kind) {
        case Value::Kind::None: return "none";
        case Value::Kind::Bool: return v.b ? "true" : "false";
        case Value::Kind::Int: return std::to_string(v.i);
        case Value::Kind::Float: return formatFloat(v.f);
        case Value::Kind::String: return v.s;
        case Value::Kind::Vector3: return formatFloat(v.v.x) + " " + formatFloat(v.v.y) + " " + formatFloat(v.v.z);
        case Value::Kind::Color:
            return formatFloat(v.c.r) + " " + formatFloat(v.c.g) + " " + formatFloat(v.c.b) + " " + formatFloat(v.c.a);
        case Value::Kind::Object: {
            GameObject* o = v.obj.get();
            return o ? o->Path() : "none";
        }
        case Value::Kind::Component: {
            Component* c = v.comp.get();
            return c ? c->gameObject().Path() + ":" + c->TypeName() : "none";
        }
        case Value::Kind::Asset: return v.asset ? v.asset->name : "none";
        case Value::Kind::List: {
            std::string s = "[";
            for (std::size_t i = 0; i < v.list.size(); ++i) {
                if (i) s += ", ";
                s += FormatValue(v.list[i]);
            }
            return s + "]";
        }
        // For events the int member holds the number of calls, as the registry's getter for event
        // fields stores it there.
        case Value::Kind::Event: return "event(" + std::to_string(v.i) + " calls)";
    }
    return "?";
}

// Splits on spaces and tabs outside quotes; a comma does not split here. Quotes may start inside
// an item and are dropped, so x"y z" is the single item xy z. There is no escape for a quote, and
// an unclosed one runs to the end of the text.
std::vector<std::string> SplitQuoted(std::string_view text) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuotes = false, have = false;
    for (char ch : text) {
        if (inQuotes) {
            if (ch == '"')
                inQuotes = false;
            else
                cur += ch;
        } else if (ch == '"') {
            inQuotes = true;
            // Remembers that a quote was seen, so that "" yields an empty item instead of
            // vanishing like a run of blanks.
            have = true;
        } else if (ch == ' ' || ch == '\t') {
            if (have || !cur.empty()) out.push_back(std::move(cur));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // item.
            cur.clear();
            have = false;
        } else {
            cur += ch;
        }
    }
    if (have || !cur.empty()) out.push_back(cur);
    return out;
}

namespace {
bool resolveRef(std::string_view text, bool wantComponent, const std::string& refType, const ObjectResolver& resolve,
                Value& out, std::string& error) {
    // An empty reference is valid and needs no resolver. Only the kind is set, which relies on
    // ParseValue having reset out.
    if (text.empty() || text == "none") {
        out.kind = wantComponent ? Value::Kind::Component : Value::Kind::Object;
        return true;
    }
    if (text.front() != '@') {
        error = "a reference starts with @: \"" + std::string(text) + "\"";
        return false;
    }
    text.remove_prefix(1);
    std::string path(text), type;
    // The last colon separates the path from the type: "@Menu/Panel:Button" gives path
    // "Menu/Panel" and type "Button". For a plain object reference the type is cut off and
    // ignored.
    if (auto colon = path.rfind(':'); colon != std::string::npos) {
        type = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    GameObject* o = resolve ? resolve(path) : nullptr;
    if (!o) {
        error = "no object \"" + path + "\"";
        return false;
    }
    if (!wantComponent) {
        out = Value::Object(o->ref());
        return true;
    }
    // A type written in the text wins over the one the field declares; with neither there is
    // nothing to search for and the reference fails.
    std::string want = type.empty() ? refType : type;
    Component* c = want.empty() ? nullptr : o->GetComponentByTypeName(want);
    if (!c) {
        error = "object \"" + path + "\" has no " + (want.empty() ? std::string("component") : want);
        return false;
    }
    out = Value::Comp(Ref<Component>::FromAliased(c->shared_from_this(), c));
    return true;
}
}  // namespace

bool ParseValue(std::string_view text, Value::Kind kind, Value::Kind elemKind, const std::string& refType,
                const ObjectResolver& resolve, Value& out, std::string& error) {
    // Clears whatever the caller's value held before, so no member of an earlier kind survives
    // into the result.
    out = Value{};
    switch (kind) {
        case Value::Kind::Bool:
            if (text == "true" || text == "1" || text == "True")
                out = Value::Bool(true);
            else if (text == "false" || text == "0" || text == "False")
                out = Value::Bool(false);
            else {
                error = "not a bool: \"" + std::string(text) + "\"";
                return false;
            }
            return true;
        case Value::Kind::Int: {
            int i;
            if (!parseInt(text, i)) {
                error = "not an int: \"" + std::string(text) + "\"";
                return false;
            }
            out = Value::Int(i);
            return true;
        }
        case Value::Kind::Float: {
            float f;
            if (!parseFloat(text, f)) {
                error = "not a number: \"" + std::string(text) + "\"";
                return false;
            }
            out = Value::Float(f);
            return true;
        }
        case Value::Kind::String: out = Value::String(std::string(text)); return true;
        case Value::Kind::Vector3: {
            auto parts = splitSpaces(text);
            // Two numbers are enough and z stays 0: "3 4" becomes (3, 4, 0).
            float xs[3] = {0, 0, 0};
            if (parts.size() < 2 || parts.size() > 3) {
                error = "not a vector: \"" + std::string(text) + "\"";
                return false;
            }
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (!parseFloat(parts[i], xs[i])) {
                    error = "not a vector: \"" + std::string(text) + "\"";
                    return false;
                }
            out = Value::Vec({xs[0], xs[1], xs[2]});
            return true;
        }
        case Value::Kind::Color: {
            Color c;
            if (!text.empty() && text.front() == '#') {
                std::string_view hex = text.substr(1);
                unsigned long n = 0;
                if ((hex.size() != 6 && hex.size() != 8) || !parseHex(hex, n)) {
                    error = "not a colour: \"" + std::string(text) + "\"";
                    return false;
                }
                // Six digits carry no alpha, so an opaque one is appended: "#ff8000" becomes
                // ff8000ff, which gives 1, 128/255, 0 and 1. Both forms then unpack alike.
                if (hex.size() == 6) n = (n << 8) | 0xff;
                c = Color(((n >> 24) & 0xff) / 255.0f, ((n >> 16) & 0xff) / 255.0f, ((n >> 8) & 0xff) / 255.0f,
                          (n & 0xff) / 255.0f);
            } else {
                auto parts = splitSpaces(text);
                // With three numbers alpha keeps its default of 1. The numbers are not clamped to
                // the range 0 to 1.
                float xs[4] = {1, 1, 1, 1};
                if (parts.size() < 3 || parts.size() > 4) {
                    error = "not a colour: \"" + std::string(text) + "\"";
                    return false;
                }
                for (std::size_t i = 0; i < parts.size(); ++i)
                    if (!parseFloat(parts[i], xs[i])) {
                        error = "not a colour: \"" + std::string(text) + "\"";
                        return false;
                    }
                c = Color(xs[0], xs[1], xs[2], xs[3]);
            }
            out = Value::Col(c);
            return true;
        }
        case Value::Kind::Object: return resolveRef(text, false, refType, resolve, out, error);
        case Value::Kind::Component: return resolveRef(text, true, refType, resolve, out, error);
        case Value::Kind::Asset: {
            out.kind = Value::Kind::Asset;
            // No asset is a valid value, and it is accepted before the loader is looked up, so it
            // works with none installed.
            if (text.empty() || text == "none") return true;
            const auto& loader = GetAssetLoader();
            if (!loader) {
                error = "no resource tree";
                return false;
            }
            out.asset = loader(refType, std::string(text));
            if (!out.asset) {
                error = "no " + refType + " at \"" + std::string(text) + "\"";
                return false;
            }
            return true;
        }
        case Value::Kind::List: {
            std::vector<Value> items;
            // refType describes the items here. An item that contains blanks must be quoted, so
            // two vectors are written "1 2 3" "4 5 6", or without quotes as 1,2,3 4,5,6. The first
            // bad item fails the whole list with its own message.
            for (const auto& part : SplitQuoted(text)) {
                Value v;
                if (!ParseValue(part, elemKind, Value::Kind::None, refType, resolve, v, error)) return false;
                items.push_back(std::move(v));
            }
            out = Value::List(std::move(items));
            return true;
        }
        default: error = std::string("cannot write a value of kind ") + KindName(kind); return false;
    }
}

bool ConvertValue(const Value& in, Value::Kind kind, const std::string& refType, const ObjectResolver& resolve,
                  Value& out, std::string& error) {
    // Only the kind is compared, not refType: a component of another type passes here, and the
    // dynamic_cast in FieldTraits later turns it into an empty reference.
    if (in.kind == kind) {
        out = in;
        return true;
    }
    // Comes before the other pairs, so text follows the same syntax as ParseValue: "1" to bool is
    // true, while "2" is refused although the int 2 converts to true.
    if (in.kind == Value::Kind::String) return ParseValue(in.s, kind, Value::Kind::None, refType, resolve, out, error);
    if (kind == Value::Kind::Float && in.kind == Value::Kind::Int) {
        out = Value::Float(static_cast<float>(in.i));
        return true;
    }
    // The range test is a negated less-than so that NaN, which fails every such comparison, is
    // refused too. 2.9 becomes 2 and -2.9 becomes -2.
    if (kind == Value::Kind::Int && in.kind == Value::Kind::Float) {
        // Toward zero, as a cast; a float no int holds is refused rather than cast (undefined).
        if (!(std::fabs(in.f) < 2147483648.0f)) {
            error = "no int holds " + formatFloat(in.f);
            return false;
        }
        out = Value::Int(static_cast<int>(in.f));
        return true;
    }
    if (kind == Value::Kind::Bool && in.kind == Value::Kind::Int) {
        out = Value::Bool(in.i != 0);
        return true;
    }
    if (kind == Value::Kind::String) {
        out = Value::String(FormatValue(in));
        return true;
    }
    if (kind == Value::Kind::Component && in.kind == Value::Kind::Object) {
        GameObject* o = in.obj.get();
        // An empty object reference fails here just as a missing component does, whereas the
        // opposite conversion below turns an empty component into an empty object and succeeds.
        Component* c = o ? o->GetComponentByTypeName(refType) : nullptr;
        if (!c) {
            error = "object has no " + refType;
            return false;
        }
        out = Value::Comp(Ref<Component>::FromAliased(c->shared_from_this(), c));
        return true;
    }
    if (kind == Value::Kind::Object && in.kind == Value::Kind::Component) {
        Component* c = in.comp.get();
        out = Value::Object(c ? c->gameObject().ref() : Ref<GameObject>{});
        return true;
    }
    // Pairs not handled above end here, bool to int among them.
    error = std::string("cannot convert ") + KindName(in.kind) + " to " + KindName(kind);
    return false;
}

}  // namespace platform
