/*
 * Holds the program's one ordered list of draw layer names; a name's position in it is the index
 * by which quads are sorted. Load replaces the list, LoadFile feeds it from XML, and EnsureLoaded
 * does so at most once. Lookups don't trigger loading, so before it they know only "Default".
 */
#include "platform/render/draw.hpp"

#include <filesystem>

#include <pugixml.hpp>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/core/xml_file.hpp"

namespace platform {

namespace {
bool g_loaded = false;

std::vector<std::string>& layerNames() {
    // "Default" always exists, so a scene that names no layer still draws.
    static std::vector<std::string> names{"Default"};
    return names;
}

int find(const std::string& name) {
    const auto& names = layerNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

void DrawLayers::Load(const std::vector<std::string>& namesInOrder) {
    // Set here too, so a later EnsureLoaded doesn't overwrite layers given directly.
    g_loaded = true;
    auto& names = layerNames();
    names.clear();
    // The first occurrence fixes the position: {"Back", "", "Back", "Front"} ends as Default 0,
    // Back 1, Front 2.
    for (const auto& n : namesInOrder)
        if (!n.empty() && find(n) < 0) names.push_back(n);
    bool hasDefault = false;
    for (const auto& n : names) hasDefault = hasDefault || n == "Default";
    if (!hasDefault) names.insert(names.begin(), "Default");
}

bool DrawLayers::LoadFile(const std::string& path) {
    pugi::xml_document doc;
    const XmlResult ok = ReadXmlFile(path, doc);
    if (!ok) {
        Debug::LogError("Draw layers not read from " + path + ": " + ok.error);
        return false;
    }
    std::vector<std::string> names;
    for (auto layer : doc.child("layers").children("layer")) names.emplace_back(layer.attribute("name").as_string());
    // Returning before Load keeps the previous names in place.
    if (names.empty()) {
        Debug::LogError("Draw layers not read from " + path + ": no <layer> elements");
        return false;
    }
    Load(names);
    return true;
}

int DrawLayers::IndexOf(const std::string& name) {
    int i = find(name);
    // The fallback can't be -1, because Load puts "Default" back whenever it's absent.
    return i >= 0 ? i : find("Default");
}

bool DrawLayers::Has(const std::string& name) { return find(name) >= 0; }

void DrawLayers::EnsureLoaded() {
    if (g_loaded) return;
    g_loaded = true;  // a missing file is reported once, then everything draws on "Default"
    std::filesystem::path file;
    if (auto found = Resources::FindFile("settings/layers", {".xml"}))
        file = *found;
    else
        file = std::filesystem::path(DRESSUP_CONTENT_DIR) / "settings" / "layers.xml";
    LoadFile(file.string());
}

// Load refills this same vector, so indexes taken earlier may then mean other layers.
const std::vector<std::string>& DrawLayers::names() { return layerNames(); }

}  // namespace platform
