/*
 * Swaps an English voice clip for its counterpart in the stored language by rewriting the clip's
 * resource path. InStoredLanguage reads the preference at every call and asks PathIn for the path,
 * which relies on Folder to vet the code; an empty string from either means staying with English.
 */
#include "audio/voice_language.hpp"

#include "platform/assets/resources.hpp"
#include "platform/io/prefs.hpp"

namespace voice_language {

namespace {
constexpr const char* kLanguageKey = "jezik";
constexpr std::string_view kCodePrefix = "local_";
constexpr std::string_view kVoices = "Glasovi/";
constexpr const char* kEnglish = "en";
}  // namespace

std::string Folder(const std::string& jezik) {
    // rfind with position 0 matches only at the very start, so it is a prefix test.
    if (jezik.rfind(kCodePrefix, 0) != 0) return {};
    const std::string code = jezik.substr(kCodePrefix.size());
    if (code.size() < 2 || code.size() > 3) return {};
    for (char c : code)
        if (c < 'a' || c > 'z') return {};
    if (code == kEnglish) return {};
    return code;
}

std::string PathIn(const std::string& englishPath, const std::string& jezik) {
    const std::string folder = Folder(jezik);
    // A path of just the prefix names no clip and is refused too.
    if (folder.empty() || englishPath.rfind(kVoices, 0) != 0 || englishPath.size() == kVoices.size()) return {};
    return std::string(kVoices) + folder + "/" + englishPath.substr(kVoices.size());
}

std::shared_ptr<platform::AudioClip> InStoredLanguage(const std::shared_ptr<platform::AudioClip>& english) {
    // A null clip is handed back as null, since its name is needed below.
    if (!english) return english;
    const std::string path = PathIn(english->name, platform::Prefs::GetString(kLanguageKey, ""));
    if (path.empty()) return english;
    auto clip = platform::Resources::Load<platform::AudioClip>(path);
    return clip ? clip : english;
}

}  // namespace voice_language
