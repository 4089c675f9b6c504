/*
 * Each public method fires one trigger, "otvori" or "zatvori", on the animator of one of two
 * curtains found by scene path. The calls return at once and do not wait for the animation, and no
 * open or closed state is kept here.
 */
#include "shell/loading_menu.hpp"

#include <string>

#include "platform/anim/animator.hpp"

namespace {
constexpr const char* kChooseCurtain = "MenuChoose/LoadingMain";
constexpr const char* kDressCurtain = "MainScena/Loading";

// Looked up at each call: a curtain missing from the scene fails only that call.
void Trigger(const char* curtain, const char* trigger) {
    platform::GameObject* o = platform::GameObject::Find(curtain);
    auto* animator = o ? o->GetComponent<platform::Animator>() : nullptr;
    // A missing object and an object without an animator both end here, and the message carries
    // the path that was looked up.
    if (!animator) throw platform::NullReference(std::string("curtain missing: ") + curtain);
    animator->SetTrigger(trigger);
}
}  // namespace

void LoadingMenu::MainZatvoriZavesu() { Trigger(kChooseCurtain, "zatvori"); }
void LoadingMenu::MainOtvoriiZavesu() { Trigger(kChooseCurtain, "otvori"); }
void LoadingMenu::ScenaOtvoriZavesu() { Trigger(kDressCurtain, "otvori"); }
void LoadingMenu::ScenaZatvoriZavesu() { Trigger(kDressCurtain, "zatvori"); }

void LoadingMenu::Describe(platform::TypeBuilder<LoadingMenu>& t) {
    t.op("MainZatvoriZavesu", &LoadingMenu::MainZatvoriZavesu);
    t.op("MainOtvoriiZavesu", &LoadingMenu::MainOtvoriiZavesu);
    t.op("ScenaOtvoriZavesu", &LoadingMenu::ScenaOtvoriZavesu);
    t.op("ScenaZatvoriZavesu", &LoadingMenu::ScenaZatvoriZavesu);
}
