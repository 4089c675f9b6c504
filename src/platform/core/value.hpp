#pragma once
// A field or argument value as the type registry, the scene files and the script driver see it.
#include <functional>
#include <memory>
#include <string>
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

    static Value Bool(bool x) {
        Value r;
        r.kind = Kind::Bool;
        r.b = x;
        return r;
    }
    static Value Int(int x) {
        Value r;
        r.kind = Kind::Int;
        r.i = x;
        return r;
    }
    static Value Float(float x) {
        Value r;
        r.kind = Kind::Float;
        r.f = x;
        return r;
    }
    static Value String(std::string x) {
        Value r;
        r.kind = Kind::String;
        r.s = std::move(x);
        return r;
    }
    static Value Vec(Vector3 x) {
        Value r;
        r.kind = Kind::Vector3;
        r.v = x;
        return r;
    }
    static Value Col(Color x) {
        Value r;
        r.kind = Kind::Color;
        r.c = x;
        return r;
    }
    static Value Object(Ref<GameObject> x) {
        Value r;
        r.kind = Kind::Object;
        r.obj = std::move(x);
        return r;
    }
    static Value Comp(Ref<platform::Component> x) {
        Value r;
        r.kind = Kind::Component;
        r.comp = std::move(x);
        return r;
    }
    static Value AssetRef(std::shared_ptr<platform::Asset> x) {
        Value r;
        r.kind = Kind::Asset;
        r.asset = std::move(x);
        return r;
    }
    static Value List(std::vector<Value> x) {
        Value r;
        r.kind = Kind::List;
        r.list = std::move(x);
        return r;
    }
    bool isNone() const { return kind == Kind::None; }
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
