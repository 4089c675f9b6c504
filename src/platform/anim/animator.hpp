#pragma once
// Animator: named states with clips, entered at once by named triggers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/asset.hpp"
#include "platform/core/object.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class AnimatorController : public Asset {
public:
    static constexpr const char* kKind = "AnimatorController";
    const char* kind() const override { return kKind; }

    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // none: the state holds whatever pose it finds
    };
    struct Trigger {
        std::string name;
        std::size_t state = 0;
    };
    std::vector<State> states;
    std::vector<Trigger> triggers;
    std::size_t defaultState = 0;

    const State* FindState(std::string_view name) const;
    const Trigger* FindTrigger(std::string_view name) const;

    // Parses the controller format; clips are loaded through the resource tree. On failure
    // returns null and says why.
    static std::shared_ptr<AnimatorController> Parse(std::string_view xml, std::string& error);
    static std::shared_ptr<AnimatorController> LoadResource(const std::string& path);
};

class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetTrigger(const std::string& name);
    // Triggers are consumed the moment they are set, so none is ever pending to clear.
    void ResetTrigger(const std::string& name);
    void Play(const std::string& stateName);
    // The current state's name ("" before a controller is set).
    const std::string& state() const { return state_; }
    bool isPlaying() const { return playback_.playing; }

    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<Animator>& t);

private:
    void Enter(const AnimatorController::State& s);
    void EnsureState();

    std::string state_;
    std::weak_ptr<AnimatorController> entered_;  // the controller state_ belongs to
    ClipPlayback playback_;
};

}  // namespace platform
