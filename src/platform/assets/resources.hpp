#pragma once
// The resource tree: assets loaded by path without extension from the generated assets folder
// and the authored content folder, shared through one cache. UnloadUnusedAssets frees every
// cached asset that nothing else holds.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/texture.hpp"

namespace platform {

class Resources {
public:
    // Roots searched in order (generated assets, then content).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& roots();

    // The file for a resource path with one of the extensions (".png"...), or the folder.
    static std::optional<std::filesystem::path> FindFile(const std::string& path,
                                                         std::initializer_list<const char*> extensions);
    static std::optional<std::filesystem::path> FindFolder(const std::string& path);

    template <class A>
    static std::shared_ptr<A> Load(const std::string& path) {
        return std::dynamic_pointer_cast<A>(LoadKind(A::kKind, path));
    }
    // Every sprite of the sheet at path, or of the folder at path in numeric order.
    static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& path);

    static std::shared_ptr<Asset> LoadKind(const std::string& kind, const std::string& path);
    // Frees every cached asset that only the cache holds; returns how many were freed.
    static std::size_t UnloadUnusedAssets();
    static std::size_t cachedCount();
    static std::vector<std::string> cachedNames();  // "Kind:path" of every cached asset
    static bool IsCached(const std::string& kind, const std::string& path);
    static void ClearCache();

    // Loaders for further kinds (audio clips, fonts, animation clips), by kind.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path)>;
    static void RegisterLoader(const std::string& kind, Loader loader);

    // Installs the resource tree as the loader of asset fields in scene files.
    static void Install();
};

}  // namespace platform
