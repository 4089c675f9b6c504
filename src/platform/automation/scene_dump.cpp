/*
 * Writes the running scene as JSON text. SceneToJson emits the scene name and frame, then object
 * walks down from the roots and appends objects to one flat list, where the path alone tells the
 * hierarchy. Strings pass through JsonString, which keeps the output valid even when names hold
 * broken UTF-8.
 */
#include "platform/automation/scene_dump.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace platform {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    // The high bits of the first byte give the length: 0xE2 means three bytes. A continuation
    // byte, 0x80 to 0xBF, cannot start a sequence and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                       // overlong
    if (n == 3 && c == 0xE0 && b(i + 1) < 0xA0) return 0;   // overlong
    if (n == 3 && c == 0xED && b(i + 1) >= 0xA0) return 0;  // surrogate
    // The upper end of Unicode is U+10FFFF, encoded F4 8F BF BF, so anything beyond is refused, as
    // are four-byte forms of characters that fit in three.
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}

// JSON has no infinity or NaN, so these become null. to_chars ignores the locale and writes the
// shortest text that reads back as the same float, for example 0.1.
void number(std::string& out, float f) {
    if (!std::isfinite(f)) {
        out += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, r.ptr);
}

void vec(std::string& out, Vector3 v) {
    out += '[';
    number(out, v.x);
    out += ',';
    number(out, v.y);
    out += ',';
    number(out, v.z);
    out += ']';
}

// Appends an object, then its children. first is shared by the whole walk, since the list is flat
// and just its very first entry goes without a comma. A destroyed object is left out together with
// its children.
void object(std::string& out, const GameObject& o, bool& first) {
    if (o.destroyed()) return;
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\"path\": " + JsonString(o.Path()) + ", \"name\": " + JsonString(o.name);
    out += std::string(", \"activeSelf\": ") + (o.activeSelf() ? "true" : "false");
    out += std::string(", \"activeInHierarchy\": ") + (o.activeInHierarchy() ? "true" : "false");
    out += ", \"position\": ";
    vec(out, o.transform().position());
    out += ", \"localPosition\": ";
    vec(out, o.transform().localPosition());
    out += ", \"localScale\": ";
    vec(out, o.transform().localScale());
    out += ", \"components\": [";
    bool firstComp = true;
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        out += firstComp ? "" : ", ";
        firstComp = false;
        out += "{\"type\": " + JsonString(c->TypeName()) + ", \"fields\": {";
        if (c->type()) {
            bool firstField = true;
            for (const FieldInfo* f : c->type()->AllFields()) {
                std::string text;
                // Caught for each field, so one getter that throws spoils its own text and not the
                // dump.
                try {
                    text = FormatValue(f->get(c.get()));
                } catch (const std::exception& e) {
                    text = std::string("(unreadable: ") + e.what() + ")";
                }
                out += firstField ? "" : ", ";
                firstField = false;
                out += JsonString(f->name) + ": " + JsonString(text);
            }
        }
        out += "}}";
    }
    out += "]}";
    for (const auto& ch : o.children()) object(out, *ch, first);
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = utf8Length(text, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(text.substr(i, n));
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            // JSON forbids raw control characters below 0x20 in a string. Six characters and the
            // terminator fit in buf.
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
        i += n;
    }
    return out + "\"";
}

std::string SceneToJson() {
    const World& w = World::Get();
    std::string out = "{\n  \"scene\": " + JsonString(w.activeSceneName());
    out += ",\n  \"frame\": " + std::to_string(Time::frameCount);
    out += ",\n  \"objects\": [";
    bool first = true;
    for (const auto& r : w.roots()) object(out, *r, first);
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace platform
