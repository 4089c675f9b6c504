#pragma once
// The texts of a scene, applied once from the language file of the stored language. Shared by
// the menu's and the play scene's localisation components, which differ only in their tables.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/texture.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/text_mesh.hpp"

namespace lokalizacija {

inline constexpr const char* kLanguageKey = "jezik";
inline constexpr const char* kArabic = "local_ar";
inline constexpr const char* kFolder = "Lokalizacija/";
inline constexpr const char* kFallback = "Lokalizacija/local_en";
// A language file past these is refused (logged) and every label stays as authored.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
inline constexpr int kMaxFileDepth = 32;

// One label and the position of its text among the root's children.
struct Entry {
    std::function<void(const std::string&)> set;
    int position;
};

// Loads the language file (the stored code's, else English) into aset and applies the entries in
// order. Returns the stored code, or nothing when no file could be read or parsed (or it is past
// the limits above): then every
// label stays as authored, and the Arabic fix must not turn the authored texts around either.
std::optional<std::string> Lokalizuj(std::shared_ptr<platform::TextAsset>& aset, const std::vector<Entry>& entries);

// One text of the stored language's file (else English) by its position, as the file holds it,
// and whether it is the Arabic file (whose 3D labels are turned around); nothing when no file
// can be read or it has no such position.
struct FileText {
    std::string text;
    bool arabic = false;
};
std::optional<FileText> TextAt(int position);

// The label's text with its UTF-16 code units in reverse order.
std::string ReverseUtf16(const std::string& utf8);

// Reverses every label's text; empty slots are skipped.
void SrediArapski(const std::vector<platform::Ref<platform::TextMesh>>& labels);

// The running scene's LokalniTekst labels (inactive ones included) as entries after the table's.
void AppendSceneLabels(std::vector<Entry>& entries);
// The Arabic fix for the scene's LokalniTekst 3D labels that are not among the table's labels
// (those are turned around once, with the table's).
void SrediArapskiSceneLabels(const std::vector<platform::Ref<platform::TextMesh>>& tableLabels);

}  // namespace lokalizacija
