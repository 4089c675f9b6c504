#pragma once
// Where the game's generated assets and authored content are. An installed game keeps them beside
// its executable (<prefix>/bin/dressup -> <prefix>/share/dressup/{assets,content}); a game run from
// the build tree has no such folder and uses the build's own paths.
#include <filesystem>

struct GameFolders {
    std::filesystem::path assets;
    std::filesystem::path content;
    bool installed = false;  // true: found beside the executable
};

// The data folder `relativeData` from the executable's folder when it holds both assets/ and
// content/scenes/; otherwise `buildTree`. An empty executable path (unknown) gives `buildTree`.
GameFolders LocateGameFolders(const std::filesystem::path& executable, const std::filesystem::path& relativeData,
                              const GameFolders& buildTree);

// The folders of this process, from /proc/self/exe and the layout the build was configured with;
// worked out once.
const GameFolders& ThisGameFolders();
