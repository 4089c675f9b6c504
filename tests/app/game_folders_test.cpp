// Where the game looks for its assets and content: beside an installed executable when both are
// there, the build tree's folders otherwise, never a mix.
#include <gtest/gtest.h>

#include "app/game_folders.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(GameFolders, InstalledDataBesideTheExecutableElseTheBuildTree) {
    const fs::path root = fs::temp_directory_path() / ("game_folders_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const GameFolders build{"/build/assets", "/src/content", false};
    const fs::path share = root / "share" / "dressup";

    struct Case {
        const char* name;
        std::vector<fs::path> folders;  // made under root
        fs::path executable;
        bool installed;
    };
    const Case cases[] = {
        {"installed in bin", {share / "assets", share / "content" / "scenes"}, root / "bin" / "dressup", true},
        {"installed in games", {share / "assets", share / "content" / "scenes"}, root / "games" / "dressup", true},
        {"build tree: no share folder", {}, root / "build" / "dressup", false},
        {"assets only", {share / "assets"}, root / "bin" / "dressup", false},
        {"content without scenes", {share / "assets", share / "content"}, root / "bin" / "dressup", false},
        {"unknown executable", {share / "assets", share / "content" / "scenes"}, fs::path(), false},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        for (const fs::path& f : c.folders) fs::create_directories(f);
        const GameFolders got = LocateGameFolders(c.executable, "../share/dressup", build);
        EXPECT_EQ(got.installed, c.installed) << c.name;
        if (c.installed) {
            EXPECT_EQ(got.assets, share / "assets") << c.name;
            EXPECT_EQ(got.content, share / "content") << c.name;
        } else {
            EXPECT_EQ(got.assets, build.assets) << c.name;
            EXPECT_EQ(got.content, build.content) << c.name;
        }
    }
    fs::remove_all(root);
}

// The test program runs from the build tree, where nothing is installed: the build's folders.
TEST(GameFolders, ThisRunFromTheBuildTreeUsesTheBuildFolders) {
    const GameFolders& f = ThisGameFolders();
    EXPECT_FALSE(f.installed);
    EXPECT_EQ(f.assets, fs::path(DRESSUP_ASSETS_DIR));
    EXPECT_EQ(f.content, fs::path(DRESSUP_CONTENT_DIR));
}

}  // namespace
