#include "shell/loading_script.hpp"

#include "host/adtools_3.hpp"
#include "common/game_state.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "common/screen_fit.hpp"
#include "common/streamed_parts.hpp"
#include "platform/assets/arrival.hpp"
#include "platform/core/routine.hpp"

namespace {
const AspectFitScales kLoadingScales{{1.75f, 1.75f, 1}, {1.95f, 1.95f, 1}, {1.47f, 1.47f, 1}};
}

void LoadingScript::OnEnable() {
    Adtools_3::HideBanner();
    ApplyAspectFit(platform::GameObject::Find("Background/LOADING"), CurrentAspect(), kLoadingScales);
}

void LoadingScript::Start() {
    // The play scene opens exactly once per character choice; every other visit goes home.
    if (GameState::loadingScene == "ScenaPlay") {
        NextLevel = "ScenaPlay";
        // Using up the request here is what makes the next visit take the other branch, unless
        // GameState is set again.
        GameState::loadingScene = "ScenaMain";
    } else {
        NextLevel = "ScenaMain";
    }
    StartCoroutine(LoadNext(), "LoadNext");
}

platform::Routine LoadingScript::LoadNext() {
    co_await platform::WaitSeconds(2);
    // In a browser the wardrobes may still be on their way: the loading screen stays, with the
    // page's progress bar, until what the next screen needs is here (the dress-up screen: its
    // own files and the chosen fairy's wardrobe).
    needed_ = {kMenuPart};
    if (NextLevel == "ScenaPlay") needed_ = {kPlayPart, WardrobePart(GameState::redBrojLika)};
    if (!PartsIn()) {
        co_await platform::WaitUntil([this] { return PartsIn(); });
        platform::Arrival::SetWaiting("");
    }
    platform::Debug::Log("go to " + NextLevel);
    platform::SceneManager::LoadScene(NextLevel);
}

bool LoadingScript::PartsIn() const {
    for (const std::string& part : needed_)
        if (!platform::Arrival::Has(part)) {
            platform::Arrival::SetWaiting(part);
            return false;
        }
    return true;
}

void LoadingScript::Describe(platform::TypeBuilder<LoadingScript>& t) {
    t.staticField("NextLevel", &LoadingScript::NextLevel);
}
