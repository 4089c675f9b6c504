/*
 * Plays one clip at a time on a game object, chosen by short name, with a speed kept per clip
 * name. Play finds the clip, hands it to current_ and starts it, and Update then advances that
 * playback by deltaTime times the speed found under currentName_.
 */
#include "platform/anim/animation.hpp"

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"

namespace platform {

std::shared_ptr<AnimationClip> Animation::Find(const std::string& name) const {
    // The default clip may be null. It is also tried before the list, so it wins over a list entry
    // with the same short name.
    if (name.empty()) return clip;
    if (clip && clip->shortName() == name) return clip;
    for (const auto& c : clips)
        if (c && c->shortName() == name) return c;
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    auto c = Find(name);
    if (!c) {
        Debug::LogWarning("Animation on \"" + gameObject().Path() + "\" has no clip \"" +
                          (name.empty() ? std::string("(default)") : name) + "\"");
        return false;
    }
    // Stores the clip's own name, not the argument: "" also selects the default clip, and GetSpeed
    // must match the real name.
    currentName_ = c->shortName();
    current_.clip = std::move(c);
    current_.Start(gameObject());
    return true;
}

void Animation::Stop() { current_.Stop(); }

bool Animation::IsPlaying(const std::string& name) const { return current_.playing && currentName_ == name; }

void Animation::SetSpeed(const std::string& name, float speed) {
    for (auto& s : speeds_)
        if (s.name == name) {
            s.speed = speed;
            return;
        }
    speeds_.push_back({name, speed});
}

float Animation::GetSpeed(const std::string& name) const {
    for (const auto& s : speeds_)
        if (s.name == name) return s.speed;
    return 1.0f;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() {
    if (!current_.playing || !current_.clip) return;
    // Speed 0 holds the pose. A negative speed also freezes it, because Advance ignores a dt below
    // 0.
    current_.Advance(gameObject(), Time::deltaTime * GetSpeed(currentName_));
}

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.field("clips", &Animation::clips);
    t.field("clip", &Animation::clip);
    t.field("playAutomatically", &Animation::playAutomatically);
    t.property<bool>(
        "isPlaying", [](const Animation& a) { return a.isPlaying(); }, nullptr);
    t.op("Play", &Animation::Play);
    t.op("Stop", &Animation::Stop);
}

}  // namespace platform
