#include "shell/splash.hpp"

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/io/prefs.hpp"
#include "common/screen_fit.hpp"

namespace {
const AspectFitScales kSplashScales{{0.62f, 0.62f, 1}, {0.7f, 0.7f, 0.7f}, {0.52f, 0.52f, 1}};
constexpr const char* kSplashScene = "Splash";
}  // namespace

void Splash::OnEnable() { ApplyAspectFit(platform::GameObject::Find("Splash"), CurrentAspect(), kSplashScales); }

void Splash::Start() {
    brUlaza = platform::SaturatingAdd(platform::Prefs::GetInt("brUlaza", 0), 1);
    platform::Prefs::SetInt("brUlaza", brUlaza);
    platform::Prefs::SetString("PrviUlazReklama", "Yes");
    if (platform::SceneManager::ActiveSceneName() == kSplashScene) NextLevel = "ScenaMain";
    StartCoroutine(LoadNext(), "LoadNext");
}

platform::Routine Splash::LoadNext() {
    co_await platform::WaitSeconds(2);
    platform::Debug::Log(NextLevel);
    platform::SceneManager::LoadScene(NextLevel);
}

void Splash::Lokalizacija(std::string jezik) { platform::Prefs::SetString("jezik", jezik); }

void Splash::Describe(platform::TypeBuilder<Splash>& t) {
    t.field("brUlaza", &Splash::brUlaza);
    t.op("Lokalizacija", &Splash::Lokalizacija);
    t.staticField("NextLevel", &Splash::NextLevel);
}
