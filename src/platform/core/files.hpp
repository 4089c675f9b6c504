#pragma once
// Whole-file reads and atomic writes. Every file the game writes goes through WriteAtomic, so a
// reader that polls for a file never sees half of it and a crash leaves the old or the new one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Files {

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

// Temporary file in the same folder, write, flush + fsync, rename over the target. The folder
// must exist. On failure the target is untouched and no temporary file is left behind.
bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data, std::string* error = nullptr);
bool WriteAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

bool Exists(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
// True when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);
// Removes a file or an empty folder. True when nothing is at the path afterwards.
bool Delete(const std::filesystem::path& path);

}  // namespace platform::Files
