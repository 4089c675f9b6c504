/*
 * Two entry points each start a coroutine that sits through the same fixed waits and then switches
 * the play scene to its menu or dress-up area. After the waits nothing suspends, so the state
 * reset, the camera move and the hiding of the overlay happen in one go.
 */
#include "shell/loading_scene.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "common/game_state.hpp"

namespace {
const platform::Vector3 kCamScenaDress{0, -20, -10};
constexpr int kWaits = 6;

// The fixed six waits of both sequences; nothing ends them early.
platform::Routine SixWaits() {
    int counter = 0;
    do {
        // The wait comes before the count, so the log shows 1 to 6 and the sixth line appears
        // after about six seconds.
        co_await platform::WaitSeconds(1);
        ++counter;
        platform::Debug::Log("*******PROVERA " + std::to_string(counter));
    } while (counter < kWaits);
}
}  // namespace

void LoadingScene::UcitajMenu() { StartCoroutine(MenuSequence(), "UcitajMenu"); }
void LoadingScene::UcitajScenu() { StartCoroutine(DressSequence(), "UcitajScenu"); }

platform::Routine LoadingScene::MenuSequence() {
    // Awaiting the nested routine holds this one back; without it the overlay would vanish at
    // once.
    co_await StartCoroutine(SixWaits(), "SixWaits");
    GameState::buttonsDole = 0;
    mainCamera->transform().SetLocalPosition(camScena_menu);
    loading->SetActive(false);
}

platform::Routine LoadingScene::DressSequence() {
    co_await StartCoroutine(SixWaits(), "SixWaits");
    GameState::settingsDole = 0;
    mainCamera->transform().SetLocalPosition(kCamScenaDress);
    loading->SetActive(false);
}

void LoadingScene::Describe(platform::TypeBuilder<LoadingScene>& t) {
    t.field("loading", &LoadingScene::loading);
    t.field("mainCamera", &LoadingScene::mainCamera);
    t.field("camScena_menu", &LoadingScene::camScena_menu);
    t.op("UcitajMenu", &LoadingScene::UcitajMenu);
    t.op("UcitajScenu", &LoadingScene::UcitajScenu);
}
