#include "app/game_folders.hpp"

#include <system_error>

namespace fs = std::filesystem;

GameFolders LocateGameFolders(const fs::path& executable, const fs::path& relativeData, const GameFolders& buildTree) {
    if (executable.empty() || !executable.has_parent_path()) return buildTree;
    const fs::path data = (executable.parent_path() / relativeData).lexically_normal();
    std::error_code ec;
    // Both halves or neither: a stray share/dressup/assets must not mix with the build's content.
    if (!fs::is_directory(data / "assets", ec) || !fs::is_directory(data / "content" / "scenes", ec)) return buildTree;
    return {data / "assets", data / "content", true};
}

const GameFolders& ThisGameFolders() {
    static const GameFolders folders = [] {
        std::error_code ec;
        // The kernel's answer is already absolute and free of symbolic links, so a link to the
        // executable (say from /usr/games) still finds the data beside the real file.
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) exe.clear();
        return LocateGameFolders(exe, DRESSUP_RELATIVE_DATA_DIR, {DRESSUP_ASSETS_DIR, DRESSUP_CONTENT_DIR, false});
    }();
    return folders;
}
