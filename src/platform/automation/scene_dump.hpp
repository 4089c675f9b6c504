#pragma once
// The running scene as JSON, for `dump FILE`: every object depth-first (inactive ones too) with
// its path, active flags, world position and each component's registered fields as text.
#include <string>
#include <string_view>

namespace platform {

std::string SceneToJson();
// A JSON string literal (quotes included); bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace platform
