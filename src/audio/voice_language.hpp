#pragma once
// Spoken clips in the child's language. The scenes name the English clips ("Glasovi/Uvod/Aria",
// "Glasovi/Prica/Aria/2"); every other language keeps the same names in a folder of its own
// after "Glasovi/" ("Glasovi/de/Uvod/Aria" for the stored language "local_de").
#include <memory>
#include <string>

#include "platform/audio/audio.hpp"

namespace voice_language {

// The voice folder of a stored language code: "de" for "local_de". Empty for English, for an
// empty code and for anything that is not "local_" and two or three small letters, so a stored
// value never reaches outside the voices' folder.
std::string Folder(const std::string& jezik);

// The resource path of an English voice clip in that language, or empty when there is none
// (English itself, a path outside "Glasovi/", a code Folder refuses).
std::string PathIn(const std::string& englishPath, const std::string& jezik);

// The clip of the stored language (the preference "jezik") that stands for the English one;
// the English clip itself when that language has no such clip.
std::shared_ptr<platform::AudioClip> InStoredLanguage(const std::shared_ptr<platform::AudioClip>& english);

}  // namespace voice_language
