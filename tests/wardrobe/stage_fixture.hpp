#pragma once
// The play scene loaded headless with one fairy on stage, and short ways to read her layers.
#include <string>

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/graphic.hpp"
#include "play/button_manager.hpp"
#include "support/game_harness.hpp"
#include "wardrobe/make_up_teksture.hpp"
#include "wardrobe/menjaj_teksturu.hpp"

class StageTest : public ::testing::Test {
protected:
    // Puts fairy `index` (0..3) alone on stage and lets her first frame run.
    void Stage(int index) {
        GameState::redBrojLika = index;
        ASSERT_TRUE(h.Load("ScenaPlay"));
        for (int k = 1; k <= 4; ++k) h.Find("Scena" + std::to_string(k))->SetActive(k == index + 1);
        h.Frames(1);
        character = h.Find(CharacterPath(index));
        ASSERT_NE(character, nullptr);
        odeca = character->GetComponent<MenjajTeksturu>();
        makeUp = character->GetComponent<MakeUpTeksture>();
        ASSERT_NE(odeca, nullptr);
        ASSERT_NE(makeUp, nullptr);
    }
    static std::string CharacterPath(int index) {
        const std::string n = std::to_string(index + 1);
        return "Scena" + n + "/Character" + n;
    }
    platform::SpriteRenderer* Renderer(const std::string& relative) const {
        auto* t = character->transform().Find(relative);
        return t ? t->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
    }
    static std::string SpriteName(const std::shared_ptr<platform::Sprite>& s) { return s ? s->name : "none"; }
    // "" for an empty layer, else the worn item's resource path.
    static std::string Worn(const platform::SpriteRenderer& r) {
        const std::string n = SpriteName(r.sprite);
        return n == "prazna" ? "" : n;
    }
    platform::SpriteRenderer* kosaDef() const { return Renderer("glava_pivot/glava/kosa_def"); }
    // Which of the six item buttons show the selected face, as "010000".
    std::string Selected() const {
        std::string s;
        for (auto& b : odeca->dressUpElementi) s += SpriteName(b->sprite) == "UI/item/selected" ? '1' : '0';
        return s;
    }

    GameHarness h;
    platform::GameObject* character = nullptr;
    MenjajTeksturu* odeca = nullptr;
    MakeUpTeksture* makeUp = nullptr;
};
