#pragma once
// A field or argument value as the type registry, the scene files and the script driver see it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace platform {

class GameObject;
class Component;

struct Value {
    enum class Kind { None, Bool, Int, Float, String, Vector3, Color, Object, Component, Asset, List, Event };
    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Vector3 v;
    Color c;
    Ref<GameObject> obj;
    Ref<Component> comp;
    std::shared_ptr<Asset> asset;
    std::vector<Value> list;

    static Value Bool(bool x) { return Of(Kind::Bool, &Value::b, x); }
    static Value Int(int x) { return Of(Kind::Int, &Value::i, x); }
    static Value Float(float x) { return Of(Kind::Float, &Value::f, x); }
    static Value String(std::string x) { return Of(Kind::String, &Value::s, std::move(x)); }
    static Value Vec(Vector3 x) { return Of(Kind::Vector3, &Value::v, x); }
    static Value Col(Color x) { return Of(Kind::Color, &Value::c, x); }
    static Value Object(Ref<GameObject> x) { return Of(Kind::Object, &Value::obj, std::move(x)); }
    static Value Comp(Ref<platform::Component> x) { return Of(Kind::Component, &Value::comp, std::move(x)); }
    static Value AssetRef(std::shared_ptr<platform::Asset> x) { return Of(Kind::Asset, &Value::asset, std::move(x)); }
    static Value List(std::vector<Value> x) { return Of(Kind::List, &Value::list, std::move(x)); }
    bool isNone() const { return kind == Kind::None; }

private:
    // A value of one kind with its one slot filled.
    template <class M, class X>
    static Value Of(Kind k, M Value::*slot, X&& x) {
        Value r;
        r.kind = k;
        r.*slot = std::forward<X>(x);
        return r;
    }
};

const char* KindName(Value::Kind k);

// Text form used by the script driver and dumps: true/false, numbers, "x y z", strings as they
// are, objects by path, "none" for an empty reference or asset.
std::string FormatValue(const Value& v);

// Finds an object by path (or bare name) while references are resolved.
using ObjectResolver = std::function<GameObject*(std::string_view path)>;
// Loads an asset of a kind ("Sprite", "Texture", "AudioClip", "TextAsset", "Font", "AnimationClip").
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& kind, const std::string& path)>;

// Parses text as a value of a kind. Object references are "@path"; component references
// "@path" or "@path:Type"; assets are resource paths; lists are space separated, with double
// quotes around items that contain spaces. "none" (or empty text for references) is empty.
bool ParseValue(std::string_view text, Value::Kind kind, Value::Kind elemKind, const std::string& refType,
                const ObjectResolver& resolve, Value& out, std::string& error);
// Converts a value to a kind (strings are parsed; ints and floats convert; an object converts
// to its first component of the reference type).
bool ConvertValue(const Value& in, Value::Kind kind, const std::string& refType, const ObjectResolver& resolve,
                  Value& out, std::string& error);

// Splits on spaces, keeping double-quoted items together (quotes removed).
std::vector<std::string> SplitQuoted(std::string_view text);

void SetAssetLoader(AssetLoader loader);
const AssetLoader& GetAssetLoader();

}  // namespace platform
