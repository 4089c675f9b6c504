// The resource tree: lookup by path without extension, sprite sets in numeric order, one shared
// cache, and the release of what nothing holds any more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/image.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/files.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes a small resource tree to disk for each test and makes it the place Resources looks in.
// Png relies on the folders SetUp has created, while Text creates its own parent folder.
class ResourcesTest : public ::testing::Test {
protected:
    fs::path root_;
    void SetUp() override {
        // The process id keeps test processes that run side by side from deleting each other's
        // tree.
        root_ = fs::temp_directory_path() / ("dressup-res-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Set");
        fs::create_directories(root_ / "Odeca/Character1/Face Paint");
        Png("Single.png", 4, 2);
        Png("Set/1.png", 2, 2);
        Png("Set/2.png", 3, 3);
        Png("Set/10.png", 5, 5);
        Png("Odeca/Character1/Face Paint/3.png", 8, 4);
        Png("Sheet.png", 30, 10);
        // The second rectangle gives no pivot. The third starts at x = 20 and claims a width of 99
        // in a picture 30 wide, which leaves 30 - 20 = 10.
        Text("Sheet.sprites", R"(<sprites ppu="50"><sprite x="0" y="0" w="10" h="10" px="0.5" py="0"/>)"
                              R"(<sprite x="10" y="0" w="10" h="10"/><sprite x="20" y="0" w="99" h="10"/></sprites>)");
        Text("Lokalizacija/local_en.xml", "<t><a>Hi</a></t>");
        // The first root does not exist, so every successful lookup has also got past a missing
        // root.
        Resources::SetRoots({root_ / "missing-first", root_});
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::ClearCache();
        fs::remove_all(root_);
    }
    void Png(const std::string& rel, int w, int h) {
        Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)};
        auto bytes = EncodePng(img);
        ASSERT_TRUE(Files::WriteAtomic(root_ / rel, bytes));
    }
    void Text(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        ASSERT_TRUE(Files::WriteAtomic(root_ / rel, text));
    }
};

TEST_F(ResourcesTest, SetsComeInNumericOrderAndSheetsFollowTheirDescription) {
    auto set = Resources::LoadAllSprites("Set");
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0]->w(), 2);
    EXPECT_EQ(set[1]->w(), 3);
    EXPECT_EQ(set[2]->w(), 5) << "10 comes after 2";
    EXPECT_EQ(set[0]->name, "Set");
    // The suffix is the position in the sorted set, counted from 0, not the file name: 10.png is
    // third and becomes Set#2.
    EXPECT_EQ(set[2]->name, "Set#2");

    auto sheet = Resources::LoadAllSprites("Sheet");
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0]->pivot(), (Vector2{0.5f, 0}));
    EXPECT_FLOAT_EQ(sheet[0]->pixelsPerUnit(), 50);
    EXPECT_EQ(sheet[1]->x(), 10);
    EXPECT_EQ(sheet[2]->w(), 10) << "a rectangle is kept inside its picture";

    auto single = Resources::Load<Sprite>("Single");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->pivot(), (Vector2{0.5f, 0.5f}));
    // The picture is 4 pixels wide, and 4 / 100 = 0.04: without a description file a sprite has
    // 100 pixels per unit.
    EXPECT_FLOAT_EQ(single->size().x, 0.04f);
    EXPECT_TRUE(Resources::Load<Sprite>("Odeca/Character1/Face Paint/3")) << "folders with spaces";
    auto text = Resources::Load<TextAsset>("Lokalizacija/local_en");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "<t><a>Hi</a></t>");
}

TEST_F(ResourcesTest, MissingAndEscapingPathsFindNothing) {
    // Covers a missing file, a missing member of an existing set, steps out of the root, an
    // absolute path and the empty path. "Set/../Single" would end at a picture that exists, yet it
    // is refused as well.
    for (const char* p : {"Nope", "Set/7", "../outside", "/etc/passwd", "Set/../Single", ""}) {
        EXPECT_FALSE(Resources::Load<Sprite>(p)) << p;
        EXPECT_TRUE(Resources::LoadAllSprites(p).empty()) << p;
        EXPECT_FALSE(Resources::FindFile(p, {".png"})) << p;
    }
}

TEST_F(ResourcesTest, CacheIsSharedAndUnusedAssetsAreReleased) {
    auto held = Resources::Load<Sprite>("Single");
    EXPECT_EQ(Resources::Load<Sprite>("Single"), held) << "one shared copy";
    // The results are dropped at once, so nothing but the cache holds these assets when the
    // release runs.
    Resources::LoadAllSprites("Set");
    Resources::Load<TextAsset>("Lokalizacija/local_en");
    EXPECT_GT(Resources::UnloadUnusedAssets(), 0u);
    auto names = Resources::cachedNames();
    // Only the sprite is held by the test; its texture stays with it because the sprite still
    // needs it.
    EXPECT_EQ(names, (std::vector<std::string>{"Sprite:Single", "Texture:Single"})) << "held assets stay, others go";
    held.reset();
    // One pass has to release both the sprite and the texture that only the sprite was keeping.
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::cachedCount(), 0u);
}

TEST_F(ResourcesTest, PartlyReleasedSetIsLoadedAgainWhole) {
    auto set = Resources::LoadAllSprites("Set");
    // One of three sprites survives the release. If that remainder were taken for the whole set,
    // the second load would return a single sprite.
    auto keepFirst = set[0];
    set.clear();
    Resources::UnloadUnusedAssets();
    auto again = Resources::LoadAllSprites("Set");
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2]->name, "Set#2");
}

}  // namespace
