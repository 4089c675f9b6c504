// Every scene of the game loads from the real content with every picture, sound and clip it
// names: a scene that only warns about a missing asset would still show a hole to the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "app/registration.hpp"
#include "common/categories.hpp"
#include "common/fairies.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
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

// The scenes are taken from the content folder on disk, not from a list, so a new .xml file is
// tested as soon as it is there. One harness loads them in turn, and the captured log is the
// evidence: a single Warning line written during a load fails that scene, even when the load
// itself reports success.
TEST(ContentScenes, EverySceneLoadsWithAllItsAssets) {
    GameHarness h;
    const fs::path scenes = fs::path(DRESSUP_CONTENT_DIR) / "scenes";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // Emptied before each load, so that a warning is blamed on the scene that caused it and
        // not on the one after it.
        platform::Debug::ClearCapture();
        ASSERT_TRUE(h.Load(name));
        EXPECT_EQ(h.Scene(), name);
        for (const auto& line : platform::Debug::Captured())
            EXPECT_NE(line.level, platform::LogLevel::Warning) << line.text;
        ++count;
    }
    // Without the count, a folder with no .xml files would pass with nothing checked. Adding or
    // removing a scene means changing this number too.
    EXPECT_EQ(count, 4) << "Splash, ScenaMain, Loading and ScenaPlay";
}

TEST(ContentScenes, PathsThatCodeLoadsByNameExist) {
    GameHarness h;
    // Built from the fairy and category tables at run time, so no scene names them.
    for (const fairies::Fairy& fairy : fairies::kFairies) {
        SCOPED_TRACE(fairy.name);
        for (const categories::Category& c : categories::kCategories) {
            for (int item = 1; item <= categories::kItems; ++item) {
                const std::string path =
                    std::string("Odeca/") + fairy.wardrobeFolder + c.itemFolder + std::to_string(item);
                EXPECT_TRUE(platform::Resources::Load<platform::Sprite>(path)) << path;
            }
            const std::string icons = std::string(fairy.iconFolder) + "/" + c.iconFolder;
            EXPECT_EQ(platform::Resources::LoadAllSprites(icons).size(), std::size_t{categories::kItems}) << icons;
        }
        for (const char* sheet : {fairy.hairSheet, fairy.wingSheet})
            EXPECT_GE(platform::Resources::LoadAllSprites(sheet).size(), 3u) << sheet;
    }
    EXPECT_EQ(platform::Resources::LoadAllSprites("Ikone/Pozadine").size(), 6u);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(platform::Resources::Load<platform::Sprite>("Pozadine/" + std::to_string(n)));
    for (const char* p : {"prazna", "UI/frame", "UI/watermark"})
        EXPECT_TRUE(platform::Resources::Load<platform::Sprite>(p)) << p;
    EXPECT_TRUE(platform::Resources::Load<platform::Texture>("prazno"));
    for (const char* lang : {"local_en", "local_sr", "local_ar", "local_de", "local_es", "local_fr", "local_ru",
                             "local_pt", "local_it", "local_tr"})
        EXPECT_TRUE(platform::Resources::Load<platform::TextAsset>(std::string("Lokalizacija/") + lang)) << lang;
}

// The tables name scene objects and the players' operations and fields: each name is there.
TEST(ContentScenes, TheTablesNameWhatTheScenesAndPlayersHold) {
    GameHarness h;
    const auto& registry = platform::Registry::Get();
    auto type = [&](const char* name) -> const platform::TypeInfo& {
        const platform::TypeInfo* t = registry.Find(name);
        if (!t) throw std::runtime_error(std::string("no type ") + name);
        return *t;
    };
    const platform::TypeInfo &voice = type("Voice"), &sound = type("Sound"), &settings = type("SettingMenu");
    const platform::TypeInfo &play = type("ButtonManager"), &root = type("Glavna"), &menu = type("GlavnaBiranje");
    // A fairy or a category without its spec-named field or bound operation could not be reached
    // from the scenes: each row has its own.
    for (int i = 0; i < fairies::kCount; ++i) {
        const fairies::Fairy& fairy = fairies::At(i);
        const std::string n = std::to_string(i + 1);
        SCOPED_TRACE(fairy.name);
        EXPECT_TRUE(play.FindOp("Character" + n + "Talk")) << n;
        EXPECT_TRUE(root.FindField("scena" + n)) << n;
        for (const std::string& op : {"Character" + n + "Click", "BtnK" + n, std::string(fairy.introduction)})
            EXPECT_TRUE(menu.FindOp(op)) << op;
        for (const std::string& field : {"prica" + n, "test" + n}) EXPECT_TRUE(menu.FindField(field)) << field;
        // Her figure's collider answers the tap family "Character1".."Character4".
        EXPECT_EQ(std::string(fairy.body), fairy.sceneRoot + std::string("/Character") + n);
    }
    for (int k = 1; k <= categories::kCount; ++k) EXPECT_TRUE(play.FindOp("ClickButton" + std::to_string(k))) << k;
    ASSERT_TRUE(h.Load("ScenaPlay"));
    for (const fairies::Fairy& fairy : fairies::kFairies) {
        SCOPED_TRACE(fairy.name);
        EXPECT_TRUE(h.Find(fairy.sceneRoot)) << fairy.sceneRoot;
        EXPECT_TRUE(h.Find(fairy.body)) << fairy.body;
        EXPECT_TRUE(voice.FindOp(fairy.talkOperation)) << fairy.talkOperation;
        EXPECT_TRUE(voice.FindField(fairy.talkField)) << fairy.talkField;
    }
    // Every category lights a column button of its own.
    std::set<int> lit;
    for (const categories::Category& c : categories::kCategories) {
        const std::string button = "Canvas/Panel/Scroll View/ContentPanel/Button" + std::to_string(c.highlight + 1);
        EXPECT_TRUE(h.Find(button)) << button;
        EXPECT_TRUE(lit.insert(c.highlight).second) << c.itemFolder;
    }
    ASSERT_TRUE(h.Load("ScenaMain"));
    for (const fairies::Fairy& fairy : fairies::kFairies) {
        SCOPED_TRACE(fairy.name);
        EXPECT_TRUE(h.Find(fairy.carouselButton)) << fairy.carouselButton;
        for (const char* op : {fairy.introduceOperation, fairy.stopOperation}) EXPECT_TRUE(sound.FindOp(op)) << op;
        EXPECT_TRUE(sound.FindField(fairy.introductionField)) << fairy.introductionField;
        for (const char* source : fairy.settingsSources) EXPECT_TRUE(settings.FindField(source)) << source;
    }
}

}  // namespace
