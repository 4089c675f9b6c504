/*
 * Finds assets by path under an ordered list of roots and shares them through one process-wide
 * cache keyed by kind and path. LoadKind is the common entry: sprites go through LoadAllSprites,
 * textures and texts are read here, and other kinds go to registered loaders. A sprite set comes
 * from one picture, cut up by its .sprites description if there is one, or from a folder of
 * pictures. Failed loads are not cached, so a later request tries again. The roots must be set
 * before anything can be found.
 */
#include "platform/assets/resources.hpp"

#include <algorithm>
#include <map>
#include <cmath>

#include <pugixml.hpp>
#include <system_error>
#include <unordered_map>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/value.hpp"
#include "platform/core/xml_file.hpp"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct ResourceState {
    std::vector<fs::path> roots;
    // "Kind:path" -> asset. Sprite sets are cached sprite by sprite ("Sprite:path#k").
    std::map<std::string, std::shared_ptr<Asset>> cache;
    std::unordered_map<std::string, std::size_t> setSizes;  // sprite count of every loaded set
    std::unordered_map<std::string, Resources::Loader> loaders;
};

// Built on first use, so it is ready even when called while other static objects are being
// initialised.
ResourceState& rs() {
    static ResourceState s;
    return s;
}

std::string key(const std::string& kind, const std::string& path) { return kind + ":" + path; }

// A resource path must stay inside its root: no absolute paths, no "..".
bool safePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    fs::path p(path);
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool isPictureFile(const fs::path& file) {
    const auto ext = file.extension();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::optional<fs::path> findPicture(const std::string& path) {
    return Resources::FindFile(path, {".png", ".jpg", ".jpeg"});
}

// The texture of resource PATH, read from FILE (the file PATH was found at) unless cached.
std::shared_ptr<Texture> loadTexture(const std::string& path, const fs::path& file) {
    // The "Texture:" prefix in the key is what makes the static cast right: only textures are
    // stored under it.
    auto& s = rs();
    if (auto it = s.cache.find(key("Texture", path)); it != s.cache.end())
        return std::static_pointer_cast<Texture>(it->second);
    // Only the header is read now: a picture is decoded when it is first drawn or read, so the
    // pictures of objects that never show cost nothing.
    std::string error;
    auto tex = Texture::FromFile(file, path, &error);
    if (!tex) {
        Debug::LogWarning("Cannot read picture \"" + file.string() + "\": " + error);
        return nullptr;
    }
    s.cache[key("Texture", path)] = tex;
    return tex;
}

// The sprites of one picture: its .sprites description or the whole picture.
std::vector<std::shared_ptr<Sprite>> sheetSprites(const std::shared_ptr<Texture>& tex, const fs::path& pictureFile) {
    std::vector<std::shared_ptr<Sprite>> out;
    // The description sits beside the picture under the same stem: hero.png goes with
    // hero.sprites.
    fs::path desc = pictureFile;
    desc.replace_extension(".sprites");
    std::error_code ec;
    if (fs::exists(desc, ec)) {
        pugi::xml_document doc;
        auto res = ReadXmlFile(desc, doc);
        if (!res) {
            Debug::LogWarning("Cannot read sprite sheet \"" + desc.string() + "\": " + res.error);
        } else {
            auto root = doc.child("sprites");
            // A number that is not one (nan, inf) reads as the default, and the scale must be
            // positive: either would spread NaN through every bound and draw call after it.
            auto number = [](const pugi::xml_node& n, const char* name, float fallback) {
                const float v = n.attribute(name).as_float(fallback);
                return std::isfinite(v) ? v : fallback;
            };
            float ppu = number(root, "ppu", 100.0f);
            // Written as !(ppu > 0) so that zero and negative values both end at the default.
            if (!(ppu > 0.0f)) ppu = 100.0f;
            for (auto node : root.children("sprite")) {
                float x = number(node, "x", 0.0f), y = number(node, "y", 0.0f);
                float w = number(node, "w", static_cast<float>(tex->width()));
                float h = number(node, "h", static_cast<float>(tex->height()));
                // Keep every rectangle inside its picture, whatever the description says.
                x = std::clamp(x, 0.0f, static_cast<float>(tex->width()));
                y = std::clamp(y, 0.0f, static_cast<float>(tex->height()));
                // Uses the x already clamped above, so the order matters: in a picture 100 wide, x
                // = 90 and w = 20 leave w = 10.
                w = std::clamp(w, 0.0f, tex->width() - x);
                h = std::clamp(h, 0.0f, tex->height() - y);
                Vector2 pivot{number(node, "px", 0.5f), number(node, "py", 0.5f)};
                // A sprite may override the sheet's scale; an unusable value falls back to the
                // sheet's, not to 100.
                float own = number(node, "ppu", ppu);
                if (!(own > 0.0f)) own = ppu;
                out.push_back(Sprite::Create(tex, x, y, w, h, pivot, own));
            }
        }
    }
    // Reached without a description, with an unreadable one, or with one that lists no sprites.
    // The result is therefore never empty.
    if (out.empty())
        out.push_back(Sprite::Create(tex, 0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    return out;
}

// Sorts folder entries by the number their name starts with, then by name.
bool numericLess(const fs::path& a, const fs::path& b) {
    auto num = [](const std::string& s, long& n) {
        std::size_t i = 0;
        n = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
        return i > 0;
    };
    std::string sa = a.stem().string(), sb = b.stem().string();
    long na, nb;
    bool ha = num(sa, na), hb = num(sb, nb);
    if (ha && hb && na != nb) return na < nb;
    if (ha != hb) return ha;
    return sa < sb;
}

}  // namespace

// Leaves the cache alone: assets already cached are still served from it, whatever the new roots
// hold.
void Resources::SetRoots(std::vector<fs::path> roots) { rs().roots = std::move(roots); }
const std::vector<fs::path>& Resources::roots() { return rs().roots; }

// The root outranks the extension: a .jpg in the first root wins over a .png in the second. With
// the error_code overload, a file that cannot be examined counts as absent instead of throwing.
std::optional<fs::path> Resources::FindFile(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!safePath(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : rs().roots)
        for (const char* ext : extensions) {
            // Appends the extension instead of replacing one, so a resource named "walk.1" keeps
            // its ".1".
            fs::path p = root / (path + ext);
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

// Only the first root that has the folder is used; folders of the same name in several roots are
// not merged.
std::optional<fs::path> Resources::FindFolder(const std::string& path) {
    if (!safePath(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : rs().roots) {
        fs::path p = root / path;
        if (fs::is_directory(p, ec)) return p;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(const std::string& path) {
    auto& s = rs();
    std::vector<std::shared_ptr<Sprite>> out;
    // Cached set: sprite 0 under "Sprite:path", the k-th under "Sprite:path#k". A set whose
    // members were partly released is loaded again whole, never handed out short.
    if (auto n = s.setSizes.find(path); n != s.setSizes.end()) {
        // One missing member discards what was gathered so far and falls through to a full load.
        // That load makes new Sprite objects for the whole set, so sprites still held from the
        // earlier load are no longer the cached ones.
        for (std::size_t k = 0; k < n->second; ++k) {
            auto jt = s.cache.find(key("Sprite", k == 0 ? path : path + "#" + std::to_string(k)));
            if (jt == s.cache.end()) {
                out.clear();
                break;
            }
            out.push_back(std::static_pointer_cast<Sprite>(jt->second));
        }
        if (!out.empty()) return out;
    }
    // A picture takes precedence over a folder of the same name, and the folder is not tried even
    // when that picture turns out to be unreadable.
    if (auto file = findPicture(path)) {
        if (auto tex = loadTexture(path, *file)) out = sheetSprites(tex, *file);
    } else if (auto folder = FindFolder(path)) {
        std::vector<fs::path> entries;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(*folder, ec)) {
            if (e.is_regular_file() && isPictureFile(e.path())) entries.push_back(e.path());
        }
        // Directory iteration has no defined order, and the sprites' indices follow from this one.
        std::sort(entries.begin(), entries.end(), numericLess);
        for (const auto& e : entries) {
            // Each texture is cached under its own path, such as "walk/2", while the sprites are
            // numbered through the whole folder as "walk", "walk#1" and so on.
            std::string sub = path + "/" + e.stem().string();
            if (auto tex = loadTexture(sub, e))
                for (auto& sp : sheetSprites(tex, e)) out.push_back(sp);
        }
    }
    // Empty results are not recorded, so a stored size is at least 1.
    if (!out.empty()) s.setSizes[path] = out.size();
    for (std::size_t k = 0; k < out.size(); ++k) {
        std::string name = k == 0 ? path : path + "#" + std::to_string(k);
        out[k]->name = name;
        s.cache[key("Sprite", name)] = out[k];
    }
    return out;
}

// A second loader for the same kind replaces the first. The sprite, texture and text kinds are
// handled before the loaders are consulted.
void Resources::RegisterLoader(const std::string& kind, Loader loader) { rs().loaders[kind] = std::move(loader); }

std::shared_ptr<Asset> Resources::LoadKind(const std::string& kind, const std::string& path) {
    auto& s = rs();
    if (!safePath(path)) return nullptr;
    if (kind == Sprite::kKind) {
        // A single sprite request loads and caches the whole set, then returns its first sprite.
        auto set = LoadAllSprites(path);
        return set.empty() ? nullptr : set.front();
    }
    if (auto it = s.cache.find(key(kind, path)); it != s.cache.end()) return it->second;
    std::shared_ptr<Asset> asset;
    if (kind == Texture::kKind) {
        auto file = findPicture(path);
        return file ? loadTexture(path, *file) : nullptr;
    } else if (kind == TextAsset::kKind) {
        if (auto file = FindFile(path, {".xml", ".txt", ".json", ""})) {
            if (auto text = Files::ReadText(*file)) {
                auto t = std::make_shared<TextAsset>();
                t->text = std::move(*text);
                asset = t;
            }
        }
    } else if (auto lt = s.loaders.find(kind); lt != s.loaders.end()) {
        asset = lt->second(path);
    }
    if (!asset) return nullptr;
    // The name becomes the resource path, replacing any name a registered loader gave the asset.
    asset->name = path;
    s.cache[key(kind, path)] = asset;
    return asset;
}

std::size_t Resources::UnloadUnusedAssets() {
    auto& s = rs();
    std::size_t freed = 0;
    // Sprites hold their textures, so freeing a sprite can make its texture unused: repeat.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            // A count of 1 means the cache's own reference is the last. The recorded set sizes
            // stay behind; LoadAllSprites notices the missing members and reloads the set.
            if (it->second.use_count() == 1) {
                it = s.cache.erase(it);
                ++freed;
                changed = true;
            } else {
                ++it;
            }
        }
    }
    return freed;
}

std::size_t Resources::cachedCount() { return rs().cache.size(); }

std::vector<std::string> Resources::cachedNames() {
    std::vector<std::string> out;
    for (const auto& [k, v] : rs().cache) out.push_back(k);
    return out;
}

bool Resources::IsCached(const std::string& kind, const std::string& path) {
    return rs().cache.count(key(kind, path)) > 0;
}

// Assets held elsewhere live on, but the next load of the same path makes a new object. Roots and
// registered loaders are kept.
void Resources::ClearCache() {
    rs().cache.clear();
    rs().setSizes.clear();
}

void Resources::Install() {
    SetAssetLoader([](const std::string& kind, const std::string& path) { return LoadKind(kind, path); });
}

}  // namespace platform
