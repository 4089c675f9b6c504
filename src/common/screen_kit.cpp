#include "common/screen_kit.hpp"

#include "host/adtools_3.hpp"
#include "host/dugmici_komunikacija.hpp"
#include "host/host.hpp"
#include "platform/anim/animation.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/event_system.hpp"

using platform::GameObject;
using platform::Vector3;

namespace screen {

namespace {
constexpr float kPickDepth = 4.71f;
constexpr float kPickDistance = 30;

// The press that the current gesture started: the object it picked and the frame it came in.
struct Press {
    long long frame = -1;
    platform::Ref<GameObject> object;
    bool picked = false;  // false while no press has been seen since the last release
};
Press g_press;
}  // namespace

platform::Camera& MainCamera() {
    auto* cam = platform::Camera::main();
    if (!cam) throw platform::NullReference("no main camera");
    return *cam;
}

GameObject& Required(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    if (!o) throw platform::NullReference("missing scene object " + path);
    return *o;
}

GameObject* PickObject(Vector3 screenPoint) {
    screenPoint.z += kPickDepth;
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(MainCamera().ScreenPointToRay(screenPoint), hit, kPickDistance))
        return hit.gameObject();
    return nullptr;
}

std::string PickName(Vector3 screenPoint) {
    GameObject* o = PickObject(screenPoint);
    return o ? o->name : std::string();
}

Release PointerRelease() {
    using platform::Input;
    const long long frame = platform::Time::frameCount;
    // The world started again (tests do) and counts frames from 0: an older press means nothing.
    if (frame < g_press.frame) g_press = Press{};
    // The first screen to ask in the frame of a press picks for all of them.
    if (Input::GetMouseButtonDown(0) && g_press.frame != frame) {
        // A press that an interface button took is that button's alone: what lies beneath it
        // in the scene never gets its release.
        // (A control that is both, a button with its own collider, keeps both.)
        GameObject* o = PickObject(Input::mousePosition());
        GameObject* button = platform::EventSystem::ButtonPressedThisFrame();
        if (button && o != button) o = nullptr;
        g_press.frame = frame;
        g_press.object = o ? o->ref() : platform::Ref<GameObject>();
        g_press.picked = true;
    }
    Release r;
    if (!Input::GetMouseButtonUp(0)) return r;
    r.released = true;
    r.point = Input::mousePosition();
    GameObject* released = PickObject(r.point);
    if (!released) return r;
    r.picked = released->name;
    if (r.picked == kOverlay) {
        platform::Debug::Log(kOverlay);
        return r;
    }
    // A press whose object has gone (its scene ended, or it was destroyed) matches nothing.
    r.act = g_press.picked && g_press.object.get() == released;
    return r;
}

int CountNamedOnRay(Vector3 screenPoint, const std::string& name) {
    int n = 0;
    for (const auto& hit : platform::Physics::RaycastAll(MainCamera().ScreenPointToRay(screenPoint)))
        if (hit.gameObject() && hit.gameObject()->name == name) ++n;
    return n;
}

void CallByName(platform::Component& c, const char* op) {
    const platform::OpInfo* info = c.type() ? c.type()->FindOp(op) : nullptr;
    if (!info || !info->params.empty() || info->paramKind != platform::Value::Kind::None)
        throw platform::NullReference(c.TypeName() + " has no operation " + op + " without arguments");
    // Called as the screen would call the member itself: what it throws ends the handler.
    info->invoke(&c, platform::Value{});
}

void PlayPressClip(GameObject& button, const char* clip, float speed) {
    auto& anim = RequiredComponent<platform::Animation>(button);
    anim.SetSpeed(clip, speed);
    anim.Play(clip);
}

void CallHost(const std::string& op, const std::vector<std::string>& args) {
    if (!host::Host::Available()) return;
    host::Host::Get().Call(op, args);
}

bool HostTookCall(const std::string& op, const std::vector<std::string>& args) {
    try {
        CallHost(op, args);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool HostPresent() { return host::Host::Available(); }

bool HostOffers(const std::string& op) { return !host::Host::Available() || host::Host::Get().Offers(op); }

bool QueryHost(const std::string& op) { return host::Host::Available() && host::Host::Get().Query(op); }

void Send(GameObject* sender, const std::string& label) {
    if (!sender) throw platform::NullReference("analytics sender not set");
    if (auto* k = sender->GetComponent<DugmiciKomunikacija>()) {
        k->ButtonClick(label);
        return;
    }
    // A sender object without the component still takes the call by name.
    platform::SendMessage(*sender, "ButtonClick", platform::Value::String(label));
}

void ShowFaces(const platform::Ref<GameObject>& on, const platform::Ref<GameObject>& off, bool state) {
    // The face that goes on is shown before the other goes off, as the screens always did.
    if (state) {
        on->SetActive(true);
        off->SetActive(false);
    } else {
        off->SetActive(true);
        on->SetActive(false);
    }
}

void DialogClosing(const GameObject& dialog, const char* aboutPlace, GameObject* sender) {
    if (dialog.name == "AboutDialog") {
        Adtools_3::ShowBanner();
        Adtools_3::showInterstitial(aboutPlace);
    }
    Send(sender, "ScenaBiranjeShop***Cancel");
}

platform::Routine SwitchCollidersAfter(double seconds, platform::Ref<GameObject> root, bool enabled) {
    co_await platform::WaitSeconds(seconds);
    for (auto* c : root->GetComponentsInChildren<platform::BoxCollider>(true)) c->SetEnabled(enabled);
}

}  // namespace screen
