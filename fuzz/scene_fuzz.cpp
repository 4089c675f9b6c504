// Scene files: objects, components of every engine type, fields, references and prefabs (those
// of fuzz/prefabs, which the seeds instance).
#include "fuzz_support.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine_types.hpp"
#include "platform/scene_io/scene_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        platform::RegisterCoreTypes();
        platform::RegisterEngineTypes();
        // Prefab instances look in a folder of their own, which holds the prefabs of fuzz/prefabs:
        // a chain that fans out past the object limit, a group, one that instances itself.
        const auto prefabs = fuzz::Scratch() / "scenes" / "prefabs";
        std::filesystem::create_directories(prefabs);
        for (const auto& e : std::filesystem::directory_iterator(FUZZ_SCENE_PREFABS))
            std::filesystem::copy_file(e.path(), prefabs / e.path().filename());
        platform::SceneLoader::SetSceneFolder(fuzz::Scratch() / "scenes");
        platform::Resources::SetRoots({fuzz::Scratch() / "res"});
        platform::Resources::Install();
        return true;
    }();
    (void)ready;
    std::vector<std::shared_ptr<platform::GameObject>> roots;
    std::string error;
    (void)platform::SceneLoader::BuildFromText(fuzz::Text(data, size), "fuzz.xml", roots, error);
    roots.clear();
    platform::Resources::ClearCache();
    platform::Debug::ClearCapture();
    return 0;
}
