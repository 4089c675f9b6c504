// Scene loads: at the end of the frame (or at once, between frames), replacing every object that
// was not marked to survive.
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace platform {

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->beingDestroyed()) {
        Debug::LogError("Cannot keep " + LogName(object) + " across scene loads: it is " +
                        (object->destroyed_ ? "destroyed" : "being destroyed"));
        return;
    }
    // Only roots survive a load; a child is moved to the top first, as engines do.
    if (object->parent_) object->Reparent(nullptr, true);
    object->dontDestroyOnLoad_ = true;
}

bool World::LoadSceneNow(const std::string& name) {
    if (inFrame_) {
        Debug::LogError("Cannot load the scene \"" + name +
                        "\" during a frame: its objects are in use (LoadScene loads at the end of the frame)");
        return false;
    }
    return SwapScene(name);
}

bool World::SwapScene(const std::string& name) {
    if (!sceneBuilder_) {
        Debug::LogError("No scene loader: cannot load \"" + name + "\"");
        return false;
    }
    // The new scene is built first: when it cannot be, the running one stays.
    std::vector<std::shared_ptr<GameObject>> built;
    std::string error;
    if (!sceneBuilder_(name, built, error)) {
        Debug::LogError("Scene \"" + name + "\" could not be loaded: " + error);
        return false;
    }
    std::vector<std::shared_ptr<GameObject>> old;
    for (const auto& r : roots_)
        if (!r->dontDestroyOnLoad_) old.push_back(r);
    DestroyTogether(old);
    activeScene_ = name;
    if (sceneStarting) sceneStarting();
    for (auto& r : built) AttachRoot(r);
    return true;
}

}  // namespace platform
