#pragma once
// Script expressions: what `expect` reads and `set` writes, all through the type registry.
//   TARGET:Type.field   @Type.field   Class::field
//   TARGET.position .localPosition .localScale .rotation .activeSelf .activeInHierarchy .name
// followed by [i] (a list item), .field (into a referenced component or object), :Type (a
// component of a referenced object), .x .y .z (of a vector).
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/object.hpp"
#include "platform/core/value.hpp"

namespace platform {

struct ExprPlace {
    Value value;  // read when the expression was evaluated
    Value::Kind kind = Value::Kind::None;
    Value::Kind elemKind = Value::Kind::None;
    std::string refType;
    std::function<void(const Value&)> set;  // empty when the place cannot be written
};

bool EvaluateExpression(std::string_view expr, ExprPlace& out, std::string& error);
// Parses text as a value for that place, as a scene file would.
bool ParseForPlace(const std::string& text, const ExprPlace& place, Value& out, std::string& error);
// Numbers and vectors within tolerance, booleans as true/false, everything else by its text.
bool ValueMatches(const Value& got, const std::string& expected, double tolerance);

// First component of that type (or a type derived from it) in the running scene, depth-first,
// inactive objects included.
Component* FindComponentInScene(std::string_view typeName);
// `@TARGET` in arguments: an active object first, then an inactive one.
ObjectResolver ScriptResolver();

}  // namespace platform
