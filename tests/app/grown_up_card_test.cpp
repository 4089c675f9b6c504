// The grown-up check of a window's game speaks the player's language: in every language file
// its card says it is for grown-ups, where the link leads and why links are locked, with its
// picture, and the words fit their places at a phone's shape and a desktop window's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <set>

#include "app/engine_setup.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(GrownUpCard, EveryLanguageSaysWhatTheCheckIsAndItFits) {
    GameHarness h;
    const char* languages[] = {"local_en", "local_sr", "local_ar", "local_de", "local_es",
                               "local_fr", "local_ru", "local_pt", "local_it", "local_tr"};
    std::set<std::string> headings;
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        platform::Prefs::SetString("jezik", language);
        const host::GrownUpGate::Card card = GrownUpCard();
        EXPECT_FALSE(card.forGrownUps.empty() || card.leadsTo.empty() || card.locked.empty());
        EXPECT_TRUE(headings.insert(card.forGrownUps).second || std::string(language) == "local_pt")
            << "\"" << card.forGrownUps << "\" is another language's";  // Spanish and Portuguese agree
        EXPECT_GE(card.picture.width, 64);
        for (const auto& [w, hgt] : {std::pair{540, 960}, std::pair{1280, 720}})
            for (const bool locked : {false, true}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt) + (locked ? " locked" : ""));
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_RGBA32);
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
                auto memory = std::make_shared<host::GrownUpGate::Memory>();
                if (locked) memory->lockedUntil = 42;
                host::GrownUpGate gate(
                    "https://example.org/store/dressup", nullptr, nullptr, card, [] { return 0.0; }, memory);
                gate.Draw(r, w, hgt);
                // Shrunk a little at most: the words stay as readable as the address.
                EXPECT_GE(gate.smallestTextScale(), 0.75);
                gate.Close();
                SDL_DestroyRenderer(r);
                SDL_FreeSurface(s);
            }
    }
}

}  // namespace
