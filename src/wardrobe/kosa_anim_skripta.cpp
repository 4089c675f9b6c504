/*
 * Plays the hair sheet as an endless run of swings on the object's own sprite renderer. Enabling
 * picks the sheet and goes through ChangeHair, the same entry other code uses to swap it, and that
 * restarts the coroutine.
 */
#include "wardrobe/kosa_anim_skripta.hpp"

#include "platform/assets/resources.hpp"
#include "platform/core/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "common/game_state.hpp"
#include "wardrobe/frame_sheets.hpp"

void KosaAnimSkripta::OnEnable() {
    // Chosen once; later activations keep the sheet picked the first time.
    if (pathToHair.empty()) pathToHair = frame_sheets::ForCharacter(&fairies::Fairy::hairSheet, GameState::redBrojLika);
    ChangeHair(pathToHair);
}

void KosaAnimSkripta::ChangeHair(std::string path) {
    // The path is taken by value, so OnEnable can pass the member itself.
    pathToHair = std::move(path);
    // Without this stop, two coroutines would write frames to one renderer.
    if (running_) StopCoroutine(running_);
    running_ = StartCoroutine(HairAnimation(), "HairAnimation");
}

platform::Routine KosaAnimSkripta::HairAnimation() {
    const auto frames = platform::Resources::LoadAllSprites(pathToHair);
    while (gameObject().activeInHierarchy()) {
        const int cycles = platform::Random::Range(1, 10);
        // An even count swings faster: 4 cycles of 4 frames at 0.15 s hold for about 2.4 s, then a
        // new count is drawn.
        const double hold = cycles % 2 == 0 ? 0.15 : 0.25;
        for (int c = 0; c < cycles; ++c) {
            for (std::size_t frame : frame_sheets::kCycle) {
                auto* renderer = gameObject().GetComponent<platform::SpriteRenderer>();
                if (frame >= frames.size() || !renderer) co_return;  // a short sheet keeps its last frame
                renderer->sprite = frames[frame];
                co_await platform::WaitSeconds(hold);
                co_await platform::EndOfFrame();
            }
        }
    }
}

void KosaAnimSkripta::Describe(platform::TypeBuilder<KosaAnimSkripta>& t) {
    t.field("pathToHair", &KosaAnimSkripta::pathToHair);
    t.op("ChangeHair", &KosaAnimSkripta::ChangeHair);
}
