#pragma once
// Scene files: builds a scene's objects from its XML file (with prefab instances), ready for the
// world to attach.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"

namespace platform {

class SceneLoader {
public:
    // Folder holding NAME.xml and prefabs/NAME.xml.
    static void SetSceneFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& sceneFolder();

    // Scene and prefab names are plain names: letters, digits, '_' and '-', so a name never
    // reaches outside the scene folder. false with a one-line message otherwise. Everything that
    // takes a scene name from outside (the command line, scripts) checks it here.
    static constexpr std::size_t kMaxNameLength = 64;
    static bool CheckSceneName(const std::string& name, std::string& error);

    // A scene makes at most this many objects, prefab instances included: prefabs that each
    // instance the next several times would otherwise grow without end. The game's own scenes
    // make a few hundred.
    static constexpr std::size_t kMaxObjects = 10000;

    // Builds the objects of scene NAME detached from the world (World::AddRoot attaches them,
    // which runs Awake/OnEnable). Returns false with "file:line: message" on any problem, also
    // for a bad name, a file that is not a regular file, or one past the size or nesting limits.
    static bool Build(const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string& error);
    static bool BuildFromText(std::string_view xml, const std::string& fileLabel,
                              std::vector<std::shared_ptr<GameObject>>& roots, std::string& error);

    // Makes the world build scenes with Build.
    static void Install();
};

}  // namespace platform
