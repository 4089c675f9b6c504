#pragma once
// Animation clips: keyed curves on transform values, colour alpha and active flags of an object
// and its descendants, plus timed events. Clips are XML resources (content/animations/README.md).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/math.hpp"

namespace platform {

class GameObject;

enum class AnimProperty { LocalPosition, LocalScale, LocalEulerAngles, Alpha, Active };

struct AnimationKey {
    float t = 0;
    Vector3 v;  // scalar properties use x
};

struct AnimationCurve {
    std::string path;  // relative to the animated object; "" is the object itself
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // sorted by time, at least one

    // Linear between keys, held before the first and after the last; active steps.
    Vector3 Evaluate(float t) const;
};

struct AnimationEvent {
    float t = 0;
    std::string method;
    std::string arg;
    bool hasArg = false;
};

class AnimationClip : public Asset {
public:
    static constexpr const char* kKind = "AnimationClip";
    const char* kind() const override { return kKind; }

    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Parses the clip format; on failure returns null and says why (with the line).
    static std::shared_ptr<AnimationClip> Parse(std::string_view xml, std::string& error);
    // Loads "animations/X" from the resource tree (the registered loader).
    static std::shared_ptr<AnimationClip> LoadResource(const std::string& path);

    // The name animations play it by: the last part of its resource path.
    std::string shortName() const;
    // Sets every curve's value at time t on root and its descendants. Targets that cannot be
    // found are skipped; warn (once per caller's flag) so authors notice a renamed object.
    void Apply(GameObject& root, float t, bool* warned = nullptr) const;
};

// The last part of a resource path ("animations/DugmeAnim" -> "DugmeAnim").
std::string ClipNameOf(std::string_view resourcePath);

// One clip being played on an object: shared by Animation and Animator.
struct ClipPlayback {
    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    bool playing = false;
    bool warned = false;
    bool fresh = false;       // events at exactly time 0 are still due
    unsigned generation = 0;  // changes on every restart, so a restart from an event is noticed

    // Restarts from 0 and shows the first pose at once.
    void Start(GameObject& root);
    void Stop() { playing = false; }
    // Advances by dt, applies the pose and fires the events passed. Returns false when the
    // playback was restarted or stopped from one of its own events (the caller stops looking).
    bool Advance(GameObject& root, float dt);
};

}  // namespace platform
