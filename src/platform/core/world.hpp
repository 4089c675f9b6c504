#pragma once
// The world: the running scene's objects, the frame loop with its lifecycle order, the routine
// scheduler and scene loading. Objects and destruction live in world.cpp, the frame in
// world_frame.cpp, routines in world_routines.cpp, scene loads in world_scenes.cpp.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.hpp"

namespace platform {

class World {
public:
    static World& Get();

    // Builds the objects of a scene from its file (set by the scene loader). Returns false with
    // a message when the scene cannot be built; the running scene then stays.
    using SceneBuilder = std::function<bool(const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots,
                                            std::string& error)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }

    // --- objects ---
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // Attaches a detached object as a root and runs Awake/OnEnable.
    void AddRoot(std::shared_ptr<GameObject> root);
    void Destroy(GameObject* object);    // at the end of the frame, with its children
    void Destroy(Component* component);  // at the end of the frame
    void DontDestroyOnLoad(GameObject* object);
    // Destroys everything at once (tests, shutdown); refused during a frame.
    void Clear();
    // A fresh run (start-up, tests): everything cleared, the backends' and services' hooks gone
    // (polls, input handlers, drawing, captures), the clock at 0, frames of `fixedFrameTime`
    // seconds (0: measured).
    void Reset(double fixedFrameTime);

    // --- scenes ---
    void LoadScene(const std::string& name) {
        pendingScene_ = name;
        hasPendingScene_ = true;
    }
    bool hasPendingScene() const { return hasPendingScene_; }
    const std::string& activeSceneName() const { return activeScene_; }
    // Loads a scene at once (start-up, tests). Returns false and logs when it cannot be built,
    // and when called during a frame, whose objects it would destroy under the running calls.
    bool LoadSceneNow(const std::string& name);

    // --- frames ---
    // Fixed frame time (headless) or 0 for the measured time of a window.
    void SetFixedFrameTime(double seconds) { fixedFrame_ = seconds; }
    double fixedFrameTime() const { return fixedFrame_; }
    void SetMeasuredDeltaTime(double seconds) { measuredDelta_ = seconds; }
    void Step();  // one frame, in the engine's lifecycle order

    // Hooks of the backends and services.
    std::function<void()> sampleInput;           // step 1
    std::vector<std::function<void()>> pollers;  // step 1, after input (transfers, audio)
    // Step 2, after the starts: the frame's pointer and keys handed to the interface controls.
    // No input reaches a component before its Start has run: what a scene load made starts
    // first, and a call by name made from here to a behaviour still waiting for its Start is
    // refused (logged) rather than run on its unready fields.
    std::vector<std::function<void()>> inputHandlers;
    // Runs fn as the input handlers run (tests, and the frame's step 2).
    void DispatchInput(const std::function<void()>& fn);
    bool dispatchingInput() const { return dispatchingInput_; }
    // A scene was built and its objects are about to start (step 9, LoadSceneNow): the window
    // lays the screen out anew for its current shape.
    std::function<void()> sceneStarting;
    std::function<void()> draw;             // step 7, when drawing is needed
    std::function<void()> afterEndOfFrame;  // step 8, after end-of-frame routines: captures
    bool drawEveryFrame = false;            // a window draws every frame; headless only on request
    void RequestDraw() { drawRequested_ = true; }
    bool drawRequested() const { return drawRequested_; }  // this frame's pixels are looked at

    // --- routines ---
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine, std::string name);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(Behaviour& b);
    std::size_t routineCount() const;

    // --- lifecycle plumbing used by GameObject and Behaviour ---
    // Moves an object of the world between the roots and a parent (no lifecycle calls).
    void RemoveFromRoots(const GameObject* object);
    void AppendToRoots(std::shared_ptr<GameObject> object);
    // AddRoot without its checks.
    void AttachRoot(const std::shared_ptr<GameObject>& root);
    void Activated(GameObject& object);    // object became active in hierarchy
    void Deactivated(GameObject& object);  // object stopped being active in hierarchy
    void ComponentAdded(Component& c);
    void BehaviourEnabledChanged(Behaviour& b, bool enabled);

    // Runs a call and logs what it throws, naming the component and the call: an exception ends
    // that call only, the frame goes on.
    template <class F>
    static void Guard(Component* c, const char* call, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(c, call, e.what());
        } catch (...) {
            LogFailure(c, call, nullptr);
        }
    }
    static void LogFailure(const Component* c, const std::string& call, const char* what);

private:
    World() = default;

    // world_frame.cpp
    void Wake(Behaviour& b);     // Awake once, then OnEnable and a queued Start when enabled
    void Disable(Behaviour& b);  // OnDisable when OnEnable ran
    void RunStarts();
    void CollectBehaviours(std::vector<Behaviour*>& out);
    template <class F>
    void ForEachStarted(const char* call, F&& fn);

    // world_routines.cpp
    enum class ResumePhase { TimeAndFrames, FixedStep, EndOfFrame };
    void ResumePass(ResumePhase phase);
    void Resume(const RoutineHandle& s);
    void Finish(RoutineState& s);

    // world.cpp
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    // Trees that end together (a scene's): none is destroyed before all have been told.
    void DestroyTogether(const std::vector<std::shared_ptr<GameObject>>& objects);
    void Forget(Behaviour& b);  // ends its routines and drops its pending Start

    // world_scenes.cpp
    bool SwapScene(const std::string& name);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> scratch_;
    std::vector<std::weak_ptr<GameObject>> destroyObjects_;
    std::vector<std::weak_ptr<Component>> destroyComponents_;
    std::vector<RoutineHandle> routines_;
    SceneBuilder sceneBuilder_;
    std::string activeScene_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool inFrame_ = false;
    bool dispatchingInput_ = false;
    double fixedFrame_ = 1.0 / 60.0;
    double measuredDelta_ = 1.0 / 60.0;
    double fixedAccumulator_ = 0;
    bool drawRequested_ = false;
};

struct SceneManager {
    static void LoadScene(const std::string& name) { World::Get().LoadScene(name); }
    static const std::string& ActiveSceneName() { return World::Get().activeSceneName(); }
    static void DontDestroyOnLoad(GameObject* o) { World::Get().DontDestroyOnLoad(o); }
};

}  // namespace platform
