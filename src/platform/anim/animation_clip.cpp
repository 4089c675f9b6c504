/*
 * Turns XML clips into curves and events and plays them on a game object and its descendants.
 * LoadResource finds and reads the file, and Parse validates it and sorts keys and events by time,
 * the order that Evaluate's search and the firing of events rely on. ClipPlayback::Start poses the
 * object at time 0; Advance then moves the time on, applies the pose and sends the events passed.
 * Apply gets each curve's value from Evaluate and writes it to the target's transform, colour or
 * active flag.
 */
#include "platform/anim/animation_clip.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

#include "platform/assets/resources.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/xml_file.hpp"

namespace platform {

namespace {

struct PropertyName {
    const char* name;
    AnimProperty property;
    int components;
};
// The property names a curve may use, with how many numbers each of its keys must give. A new
// entry also needs a case in the switch of AnimationClip::Apply, and no more than three
// components, the size of the buffer in parseNumbers.
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimProperty::LocalPosition, 3},
    {"localScale", AnimProperty::LocalScale, 3},
    {"localEulerAngles", AnimProperty::LocalEulerAngles, 3},
    {"alpha", AnimProperty::Alpha, 1},
    {"active", AnimProperty::Active, 1},
};

// The components whose colour an alpha curve fades.
constexpr const char* kColouredTypes[] = {"SpriteRenderer", "Image", "Text", "TextMesh"};

// Turns a byte offset into a 1-based line by counting the newlines before it: offset 2 in "a\nb"
// gives 2. A negative offset, which pugixml reports for an empty node, gives 0, and one past the
// end is clamped.
int lineOf(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

bool parseFloat(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return false;
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "1.5s" fails, and "inf" or "nan", which from_chars reads,
    // are refused. out may already have been written when this returns false, so use it only on
    // true.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// "1 2 3" or "1"; exactly n numbers.
bool parseNumbers(std::string_view s, int n, Vector3& out) {
    float v[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) break;
        std::size_t j = s.find(' ', i);
        if (j == std::string_view::npos) j = s.size();
        // The count is tested before v[count] is touched, so an extra number fails instead of
        // writing past the array.
        if (count >= n || !parseFloat(s.substr(i, j - i), v[count])) return false;
        ++count;
        i = j;
    }
    if (count != n) return false;
    // Components not given stay 0, so "0.5" for a scalar becomes (0.5, 0, 0).
    out = {v[0], v[1], v[2]};
    return true;
}

// Reaches colours through the type registry, so this code needs no knowledge of the component
// classes. Every matching component on the object is changed; children are left alone.
void setAlpha(GameObject& target, float alpha) {
    for (const auto& c : target.components()) {
        if (c->destroyed() || !c->type()) continue;
        bool coloured = false;
        for (const char* t : kColouredTypes) coloured = coloured || c->type()->IsA(t);
        if (!coloured) continue;
        const FieldInfo* f = c->type()->FindField("color");
        if (!f || f->kind != Value::Kind::Color || !f->get || !f->set) continue;
        // Reads the whole colour and writes it back, so that only alpha changes and the tint is
        // kept.
        Value v = f->get(c.get());
        v.c.a = alpha;
        f->set(c.get(), v);
    }
}

}  // namespace

std::string ClipNameOf(std::string_view resourcePath) {
    auto slash = resourcePath.rfind('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

Vector3 AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return {};
    // These two returns also guarantee that the search below finds a key after t that is not the
    // first one, so both next and next - 1 are valid.
    if (t <= keys.front().t) return keys.front().v;
    if (t >= keys.back().t) return keys.back().v;
    // First key after t; the one before it is at or before t.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimationKey& k) { return x < k.t; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    // An active flag keeps the earlier key's value right up to the next key instead of blending.
    if (property == AnimProperty::Active) return a.v;
    // Two keys at one time make a jump. With values 0, 4, 9, 9 at times 0, 1, 1, 2, t = 0.5 gives
    // 2 and t = 1 gives 9, as the search passes both keys at 1.
    float span = b.t - a.t;
    return span > 0 ? Vector3::Lerp(a.v, b.v, (t - a.t) / span) : b.v;
}

std::string AnimationClip::shortName() const { return ClipNameOf(name); }

void AnimationClip::Apply(GameObject& root, float t, bool* warned) const {
    // Curves are applied in file order, so when two drive the same property of one object the
    // later one wins.
    for (const auto& curve : curves) {
        GameObject* target = &root;
        if (!curve.path.empty()) {
            // The path is looked up on each call, so objects added or renamed while the clip plays
            // are taken into account.
            Transform* tr = root.transform().Find(curve.path);
            if (!tr) {
                // The flag is shared by all curves, so only the first missing target is reported.
                // Without a flag, missing targets are skipped silently.
                if (warned && !*warned) {
                    *warned = true;
                    Debug::LogWarning("Animation clip \"" + name + "\" on \"" + root.Path() + "\": no object at \"" +
                                      curve.path + "\"");
                }
                continue;
            }
            target = &tr->gameObject();
        }
        Vector3 v = curve.Evaluate(t);
        Transform& tr = target->transform();
        switch (curve.property) {
            case AnimProperty::LocalPosition: tr.SetLocalPosition(v); break;
            case AnimProperty::LocalScale: tr.SetLocalScale(v); break;
            case AnimProperty::LocalEulerAngles: tr.SetLocalEulerAngles(v); break;
            case AnimProperty::Alpha: setAlpha(*target, std::clamp(v.x, 0.0f, 1.0f)); break;
            case AnimProperty::Active: {
                bool on = v.x >= 0.5f;
                // Calls SetActive only when the flag really changes, since this runs on every
                // advance.
                if (target->activeSelf() != on) target->SetActive(on);
                break;
            }
        }
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    const XmlResult res = ParseXmlText(xml, doc);
    if (!res) {
        error = "line " + std::to_string(lineOf(xml, res.offset)) + ": " + res.error;
        return nullptr;
    }
    // Sets the error and returns null in one step, so each check can leave Parse with a single
    // return.
    auto fail = [&](const pugi::xml_node& n, const std::string& what) {
        error = "line " + std::to_string(lineOf(xml, n.offset_debug())) + ": " + what;
        return nullptr;
    };
    pugi::xml_node root = doc.child("clip");
    if (!root) return fail(doc.first_child(), "the root element must be <clip>");

    auto clip = std::make_shared<AnimationClip>();
    float end = 0;  // the latest key or event, the length when none is given
    for (pugi::xml_node c : root.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view tag = c.name();
        if (tag == "curve") {
            AnimationCurve curve;
            curve.path = c.attribute("path").value();
            std::string_view prop = c.attribute("property").value();
            const PropertyName* pn = nullptr;
            for (const auto& p : kProperties)
                if (prop == p.name) pn = &p;
            if (!pn) return fail(c, "unknown property \"" + std::string(prop) + "\"");
            curve.property = pn->property;
            for (pugi::xml_node k : c.children()) {
                if (k.type() != pugi::node_element) continue;
                if (std::string_view(k.name()) != "key") return fail(k, "a curve holds only <key> elements");
                AnimationKey key;
                // A missing attribute reads as empty text, which parseFloat refuses, so t is
                // required.
                if (!parseFloat(k.attribute("t").value(), key.t) || key.t < 0)
                    return fail(k, "key time must be a number >= 0");
                if (!parseNumbers(k.attribute("v").value(), pn->components, key.v))
                    return fail(k, "key value of " + std::string(pn->name) + " needs " +
                                       std::to_string(pn->components) + (pn->components == 1 ? " number" : " numbers"));
                curve.keys.push_back(key);
                end = std::max(end, key.t);
            }
            if (curve.keys.empty()) return fail(c, "a curve needs at least one key");
            // Evaluate needs keys in time order. The sort is stable so that keys sharing a time
            // keep their written order, which decides the direction of a jump.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const AnimationKey& a, const AnimationKey& b) { return a.t < b.t; });
            clip->curves.push_back(std::move(curve));
        } else if (tag == "event") {
            AnimationEvent ev;
            if (!parseFloat(c.attribute("t").value(), ev.t) || ev.t < 0)
                return fail(c, "event time must be a number >= 0");
            ev.method = c.attribute("method").value();
            if (ev.method.empty()) return fail(c, "an event needs a method");
            // hasArg keeps arg="" apart from no argument at all: the first sends an empty string,
            // the second an empty Value.
            if (auto a = c.attribute("arg")) {
                ev.arg = a.value();
                ev.hasArg = true;
            }
            end = std::max(end, ev.t);
            clip->events.push_back(std::move(ev));
        } else {
            return fail(c, "unknown element <" + std::string(tag) + ">");
        }
    }
    // Stable, so events at the same time fire in the order they are written.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.t < b.t; });

    clip->length = end;
    // An explicit length replaces the computed one. With the last key at 0.8, length 2 holds the
    // final pose for 1.2 s more, while length 0.5 cuts off the later keys and events.
    if (auto a = root.attribute("length")) {
        if (!parseFloat(a.value(), clip->length) || clip->length < 0) return fail(root, "length must be a number >= 0");
    }
    std::string_view loop = root.attribute("loop").value();
    if (loop == "true" || loop == "1")
        clip->loop = true;
    else if (!loop.empty() && loop != "false" && loop != "0")
        return fail(root, "loop must be true or false");
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadResource(const std::string& path) {
    auto file = Resources::FindFile(path, {".xml"});
    // A path with no file returns null without logging; a file that cannot be read or parsed is
    // logged.
    if (!file) return nullptr;
    auto text = Files::ReadText(*file);
    if (!text) {
        Debug::LogError("Cannot read animation clip " + file->string());
        return nullptr;
    }
    std::string error;
    auto clip = Parse(*text, error);
    if (!clip) Debug::LogError("Animation clip " + file->string() + ": " + error);
    return clip;
}

// ---- playback --------------------------------------------------------------------------------

// Frame times are summed in floats: 60 frames of 1/60 s must reach a 1 s key, not miss it by a
// rounding step and end a frame late.
constexpr float kTimeEpsilon = 1e-5f;

// Shows the pose at 0 but sends no events. Those due at time 0 wait for the first Advance, which
// sees fresh.
void ClipPlayback::Start(GameObject& root) {
    time = 0;
    playing = clip != nullptr;
    warned = false;
    fresh = true;
    ++generation;
    if (clip) clip->Apply(root, 0, &warned);
}

bool ClipPlayback::Advance(GameObject& root, float dt) {
    // Written as a negation so that a NaN dt is turned away along with negative ones.
    if (!playing || !clip || !(dt >= 0)) return true;
    // Hold the clip: an event may start another one and drop this one.
    std::shared_ptr<AnimationClip> keep = clip;
    const unsigned gen = generation;
    const float len = keep->length;

    // Event windows (from, to], or [from, to] for the first window after a restart.
    struct Window {
        float from, to;
        bool inclusive;
    };
    Window windows[4];
    int count = 0;
    bool finished = false;
    float from = time, to = time + dt;
    bool inclusive = fresh;
    fresh = false;

    if (!keep->loop || len <= 0) {
        // Ends exactly on len, so the final pose is not a rounding step short. A looping clip of
        // zero length comes here too, since it could never be wrapped.
        if (to + kTimeEpsilon >= len) {
            to = len;
            finished = true;
        }
        windows[count++] = {from, to, inclusive};
        time = to;
    } else {
        // A long frame may wrap several times; past a few wraps, events of the skipped cycles
        // would only fire in a burst, so they are left out.
        while (to + kTimeEpsilon >= len && count < 3) {
            // With len 1, time 0.9 and dt 0.2, this adds (0.9, 1] and leaves to at 0.1. The next
            // window is [0, 0.1], inclusive so that events at 0 fire again in the new cycle.
            windows[count++] = {from, len, inclusive};
            from = 0;
            inclusive = true;
            to -= len;
        }
        // After three wraps the remaining whole cycles are dropped: len 1 and to 5.25 give three
        // full windows, then 2.25 becomes 0.25. The max catches a to just below 0, left when the
        // tolerance wrapped slightly early.
        to = std::max(0.0f, std::fmod(to, len));
        windows[count++] = {from, to, inclusive};
        time = to;
    }

    // The pose comes before the events, so handlers see this frame's pose, and a clip started by a
    // handler is not overwritten by this one.
    keep->Apply(root, time, &warned);
    for (int w = 0; w < count; ++w) {
        for (const auto& ev : keep->events) {
            const Window& win = windows[w];
            // The tolerance is on both ends: an event fired just past one window's end is excluded
            // from the start of the next, so it does not fire twice.
            bool after = win.inclusive ? ev.t >= win.from : ev.t > win.from + kTimeEpsilon;
            if (!after || ev.t > win.to + kTimeEpsilon) continue;
            SendMessage(root, ev.method, ev.hasArg ? Value::String(ev.arg) : Value());
            // Leaves at once, so the remaining events of the old run are not sent and the line
            // after the loop cannot stop a newly started clip.
            if (generation != gen || !playing) return false;
        }
    }
    // Cleared only after the events, so handlers of the last frame still see the playback as
    // running.
    if (finished) playing = false;
    return true;
}

}  // namespace platform
