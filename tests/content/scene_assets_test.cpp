// Every scene of the game loads from the real content with every picture, sound and clip it
// names: a scene that only warns about a missing asset would still show a hole to the player.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/registration.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/scene_io/scene_loader.hpp"
#include "support/game_harness.hpp"

namespace fs = std::filesystem;

namespace {

// Each scene file builds on its own, every type and field known, before anything runs.
TEST(ContentScenes, EverySceneFileBuilds) {
    RegisterAllTypes();
    const fs::path scenes = fs::path(DRESSUP_CONTENT_DIR) / "scenes";
    platform::SceneLoader::SetSceneFolder(scenes);
    for (const auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<std::shared_ptr<platform::GameObject>> roots;
        std::string error;
        EXPECT_TRUE(platform::SceneLoader::Build(entry.path().stem().string(), roots, error)) << error;
    }
}

TEST(ContentScenes, EverySceneLoadsWithAllItsAssets) {
    GameHarness h;
    const fs::path scenes = fs::path(DRESSUP_CONTENT_DIR) / "scenes";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        platform::Debug::ClearCapture();
        ASSERT_TRUE(h.Load(name));
        EXPECT_EQ(h.Scene(), name);
        for (const auto& line : platform::Debug::Captured())
            EXPECT_NE(line.level, platform::LogLevel::Warning) << line.text;
        ++count;
    }
    EXPECT_EQ(count, 4) << "Splash, ScenaMain, Loading and ScenaPlay";
}

TEST(ContentScenes, PathsThatCodeLoadsByNameExist) {
    GameHarness h;
    // Built from the character, category and item numbers at run time, so no scene names them.
    const char* characters[] = {"Character1/", "Character2/", "Character3/", "Character4/"};
    const char* folders[] = {"Haljine/",   "Majice/", "Suknje/",         "Rukavice/", "Cipele/",
                             "Narukvice/", "Dodaci/", "Ukrasi za kosu/", "Kosa/",     "Oci/",
                             "Trepavice/", "Usne/",   "Face Paint/",     "Ogrlice/"};
    for (const char* c : characters)
        for (const char* f : folders)
            for (int item = 1; item <= 6; ++item) {
                std::string path = std::string("Odeca/") + c + f + std::to_string(item);
                EXPECT_TRUE(platform::Resources::Load<platform::Sprite>(path)) << path;
            }
    for (int i = 0; i < 4; ++i)
        for (const char* f : {"Ukrasi za kosu", "Majice", "Suknje", "Plast", "Cipele", "Narukvice", "Dodaci", "Usi",
                              "Rukavice", "Oci", "Trepavice", "Usne", "Facepaint", "Ogrlice"}) {
            std::string path = "Ikone/Character" + std::to_string(i) + "/" + f;
            EXPECT_EQ(platform::Resources::LoadAllSprites(path).size(), 6u) << path;
        }
    EXPECT_EQ(platform::Resources::LoadAllSprites("Ikone/Pozadine").size(), 6u);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(platform::Resources::Load<platform::Sprite>("Pozadine/" + std::to_string(n)));
    for (const char* sheet :
         {"Odeca/Zezav/Kosa/1", "Odeca/Aria/Kosa/1", "Odeca/Philip/Kosa/1", "Odeca/Character4/Frizura/1",
          "Odeca/Zezav/Cipele/1", "Odeca/Aria/Cipele/1", "Odeca/Philip/Cipele/1", "Odeca/Character4/Krila/1"})
        EXPECT_GE(platform::Resources::LoadAllSprites(sheet).size(), 3u) << sheet;
    for (const char* p : {"prazna", "UI/frame", "UI/watermark"})
        EXPECT_TRUE(platform::Resources::Load<platform::Sprite>(p)) << p;
    EXPECT_TRUE(platform::Resources::Load<platform::Texture>("prazno"));
    for (const char* lang : {"local_en", "local_sr", "local_ar", "local_de", "local_es", "local_fr", "local_ru",
                             "local_pt", "local_it", "local_tr"})
        EXPECT_TRUE(platform::Resources::Load<platform::TextAsset>(std::string("Lokalizacija/") + lang)) << lang;
}

}  // namespace
