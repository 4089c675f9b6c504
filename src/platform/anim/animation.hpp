#pragma once
// Animation: plays one of its clips by name on its object, each clip at its own speed.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/object.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class Animation : public Behaviour {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::shared_ptr<AnimationClip> clip;  // the default clip, also playable by name
    bool playAutomatically = true;

    // Restarts the named clip (the default clip for ""); false when there is no such clip.
    bool Play(const std::string& name = {});
    void Stop();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return current_.playing; }
    void SetSpeed(const std::string& name, float speed);
    float GetSpeed(const std::string& name) const;

    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<Animation>& t);

private:
    std::shared_ptr<AnimationClip> Find(const std::string& name) const;

    struct Speed {
        std::string name;
        float speed;
    };
    std::vector<Speed> speeds_;  // only clips whose speed was set; others play at 1
    ClipPlayback current_;
    std::string currentName_;
};

}  // namespace platform
