#include "shell/splash.hpp"

#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/io/prefs.hpp"
#include "common/screen_fit.hpp"
#include "common/streamed_parts.hpp"
#include "platform/assets/arrival.hpp"
#include "platform/core/routine.hpp"

namespace {
const AspectFitScales kSplashScales{{0.62f, 0.62f, 1}, {0.7f, 0.7f, 0.7f}, {0.52f, 0.52f, 1}};
constexpr const char* kSplashScene = "Splash";
// How far short of the view's width the art may fall and still be taken to fill it.
constexpr float kFillWithin = 0.01f;
}  // namespace

void Splash::OnEnable() {
    platform::GameObject* art = platform::GameObject::Find("Splash");
    ApplyAspectFit(art, CurrentAspect(), kSplashScales);
    // On screens narrower than 9:16 the art's sides, and the two outer fairies with them, would
    // leave the view: it shrinks to the view's width, and the camera's own pink fills above and
    // below it. On 9:16 itself the band's scale leaves the art a pixel or two short of the edges:
    // it takes the view's width exactly, so the picture made for that screen shows pixel for pixel
    // (no thin pink frame, and a plain copy to draw instead of a rescale of the whole screen).
    if (CurrentAspect() >= 0.6f) return;  // wider screens keep their band's scale
    auto* sprite = art ? art->GetComponent<platform::SpriteRenderer>() : nullptr;
    auto* cam = platform::Camera::main();
    if (!sprite || !sprite->sprite || !cam) return;
    platform::Vector3 scale = art->transform().localScale();
    const float width = sprite->sprite->size().x * scale.x;
    const float view = 2 * cam->orthographicSize * cam->aspect();
    if (width <= 0 || width < view * (1 - kFillWithin)) return;
    const float k = view / width;
    art->transform().SetLocalScale({scale.x * k, scale.y * k, scale.z});
}

void Splash::Start() {
    brUlaza = platform::SaturatingAdd(platform::Prefs::GetInt("brUlaza", 0), 1);
    platform::Prefs::SetInt("brUlaza", brUlaza);
    platform::Prefs::SetString("PrviUlazReklama", "Yes");
    if (platform::SceneManager::ActiveSceneName() == kSplashScene) NextLevel = "ScenaMain";
    StartCoroutine(LoadNext(), "LoadNext");
}

platform::Routine Splash::LoadNext() {
    co_await platform::WaitSeconds(2);
    // In a browser the menu's art may still be on its way: the start-up screen stays, with the
    // page's progress bar, until it is here.
    if (!platform::Arrival::Has(kMenuPart)) {
        platform::Arrival::SetWaiting(kMenuPart);
        co_await platform::WaitUntil([] { return platform::Arrival::Has(kMenuPart); });
        platform::Arrival::SetWaiting("");
    }
    platform::Debug::Log(NextLevel);
    platform::SceneManager::LoadScene(NextLevel);
}

void Splash::Lokalizacija(std::string jezik) { platform::Prefs::SetString("jezik", jezik); }

void Splash::Describe(platform::TypeBuilder<Splash>& t) {
    t.field("brUlaza", &Splash::brUlaza);
    t.field("ucitajSaServera", &Splash::ucitajSaServera);
    t.op("Lokalizacija", &Splash::Lokalizacija);
    t.staticField("NextLevel", &Splash::NextLevel);
}
