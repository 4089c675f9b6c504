/*
 * Flutters the wings with one coroutine that swaps sprites on this object's renderer. Enabling
 * picks a default sheet if none is set, then goes through ChangeWings, which restarts the loop.
 */
#include "wardrobe/krila_anim_scipta.hpp"

#include "platform/assets/resources.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "common/game_state.hpp"
#include "wardrobe/frame_sheets.hpp"

namespace {
constexpr double kWingHold = 0.1;
}  // namespace

void KrilaAnimScipta::OnEnable() {
    if (pathTo.empty()) pathTo = frame_sheets::ForCharacter(&fairies::Fairy::wingSheet, GameState::redBrojLika);
    ChangeWings(pathTo);
}

void KrilaAnimScipta::ChangeWings(std::string path) {
    pathTo = std::move(path);
    // Without this stop, two loops would write to the same renderer.
    if (running_) StopCoroutine(running_);
    running_ = StartCoroutine(WingAnimation(), "WingAnimation");
}

platform::Routine KrilaAnimScipta::WingAnimation() {
    // Loaded once per run, so a new pathTo shows only after a restart through ChangeWings.
    const auto frames = platform::Resources::LoadAllSprites(pathTo);
    co_await platform::WaitSeconds(kWingHold);
    while (gameObject().activeInHierarchy()) {
        for (std::size_t frame : frame_sheets::kCycle) {
            auto* renderer = gameObject().GetComponent<platform::SpriteRenderer>();
            // With a sheet of two sprites, frames 0 and 1 show, then frame 2 ends the routine.
            if (frame >= frames.size() || !renderer) co_return;
            renderer->sprite = frames[frame];
            co_await platform::WaitSeconds(kWingHold);
        }
    }
}

void KrilaAnimScipta::Describe(platform::TypeBuilder<KrilaAnimScipta>& t) {
    t.field("pathTo", &KrilaAnimScipta::pathTo);
    t.op("ChangeWings", &KrilaAnimScipta::ChangeWings);
}
