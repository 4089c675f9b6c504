// On the dress-up screen every fairy, whatever she wears, keeps clear of the top of the screen:
// hair, ornaments and held things that touch the edge look cut off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/game_state.hpp"
#include "platform/assets/resources.hpp"
#include "platform/assets/texture.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/game_harness.hpp"

namespace {

// Nothing is actually put on her. For each screen size and fairy the play scene is loaded afresh
// and she is placed in the dress-up pose; then the top of each sprite is carried through the
// transform of the layer object that would show it, and the height is compared with the edge.
TEST(StageFit, NothingSheWearsTouchesTheTopOfTheScreen) {
    // Layer object and wardrobe folder, as her appliers pair them.
    const std::vector<std::pair<const char*, const char*>> layers = {{"haljina", "Haljine"},
                                                                     {"majica", "Majice"},
                                                                     {"suknja", "Suknje"},
                                                                     {"rukavice", "Rukavice"},
                                                                     {"cipele", "Cipele"},
                                                                     {"narukvice", "Narukvice"},
                                                                     {"dodatak", "Dodaci"},
                                                                     {"ukrasZaKosu", "Ukrasi za kosu"},
                                                                     {"kosa", "Kosa"},
                                                                     {"oci", "Oci"},
                                                                     {"trepavice", "Trepavice"},
                                                                     {"usne", "Usne"},
                                                                     {"facePaint", "Face Paint"},
                                                                     {"ogrlica", "Ogrlice"}};
    // A clear band under the edge, in world units (about 25 pixels on a 1920-pixel-high screen).
    const float margin = 0.35f;
    for (auto [w, hgt] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt) + " fairy " + std::to_string(index));
            GameHarness h(w, hgt);
            // Set before the load, so that whatever runs during the load and the first frames
            // already sees this fairy.
            GameState::redBrojLika = index;
            ASSERT_TRUE(h.Load("ScenaPlay"));
            // The frames run before the pose is set by hand below, so nothing they do can move her
            // out of it again.
            h.Frames(2);
            const std::string n = std::to_string(index + 1);
            auto* root = h.Find("Scena" + n);
            ASSERT_NE(root, nullptr);
            root->SetActive(true);
            root->transform().SetLocalPosition(GameState::dressUpPos);
            root->transform().SetLocalScale(GameState::dressUpZoom);
            auto* cam = platform::Camera::main();
            ASSERT_NE(cam, nullptr);
            // The camera's centre plus half the height of its view is the top of the screen. With
            // the centre at 0 and a size of 5, for example, the edge would be 5 - 0.35 = 4.65.
            const float edge = cam->transform().position().y + cam->orthographicSize - margin;

            // An ASSERT in here leaves only this lambda: a missing object or sheet is reported and
            // the loops go on with the next item.
            auto check = [&](const std::string& objectPath, const std::string& spritePath) {
                auto* obj = h.Find(objectPath);
                ASSERT_NE(obj, nullptr) << objectPath;
                const auto sprites = platform::Resources::LoadAllSprites(spritePath);
                ASSERT_FALSE(sprites.empty()) << spritePath;
                for (const auto& s : sprites) {
                    // The sprite's upper bound is in the layer's own space. TransformPoint takes
                    // it to world space through the layer and its parents, so the dress-up zoom
                    // and position set on the root are counted in.
                    const float top = obj->transform().TransformPoint({0, s->boundsMax().y, 0}).y;
                    EXPECT_LE(top, edge) << spritePath;
                }
            };
            const std::string fairy = "Scena" + n + "/Character" + n + "/";
            // 14 layers with 6 items each give 84 checks for a fairy. Index 0 gives n = "1", so
            // the first one measures "Odeca/Character1/Haljine/1" on "Scena1/Character1/haljina".
            for (auto [layer, folder] : layers)
                for (int item = 1; item <= 6; ++item)
                    check(fairy + layer, "Odeca/Character" + n + "/" + folder + "/" + std::to_string(item));
            // her own hair, every frame of its sway
            auto* def = h.Find(fairy + "glava_pivot/glava/kosa_def");
            ASSERT_NE(def, nullptr);
            auto* renderer = def->GetComponent<platform::SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_TRUE(renderer->sprite);
            std::string sheet = renderer->sprite->name;
            // Cutting the name at '#' turns the name of one frame into the path of its sheet, so
            // that all frames are loaded: "a/b#2" becomes "a/b". A name without '#' is kept whole,
            // because find then returns npos.
            check(fairy + "glava_pivot/glava/kosa_def", sheet.substr(0, sheet.find('#')));
        }
    }
}

}  // namespace
