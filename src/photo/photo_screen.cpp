/*
 * Turns pointer presses and releases into button names, and resets a fairy's transform; a press
 * leaves its state in the caller's string and in pressed_ for a later frame's release.
 */
#include "photo/photo_screen.hpp"

#include "common/screen_kit.hpp"
#include "platform/input/input.hpp"

namespace photo {

void Bounce(platform::GameObject* button) {
    // A button that has gone since its press (its screen closed) has nothing to bounce.
    if (!button || button->name.find("btn") == std::string::npos) return;
    screen::PlayPressClip(*button, screen::kPressClip, 1);
}

std::string Buttons::Step(std::string& rez) {
    using platform::Input;
    if (Input::GetMouseButtonDown(0)) {
        platform::GameObject* o = screen::PickObject(Input::mousePosition());
        rez = o ? o->name : std::string();
        pressed_ = o ? o->ref() : platform::Ref<platform::GameObject>();
        if (o && rez != screen::kOverlay) Bounce(o);
    }
    // Without an earlier press on a named object there is nothing to finish. Otherwise the pressed
    // button bounces wherever the pointer ends, but its name is returned only if r.act holds and
    // the picked name still matches.
    const screen::Release r = screen::PointerRelease();
    if (!r.released || rez.empty() || rez == screen::kOverlay) return {};
    Bounce(pressed_.get());
    return r.act && r.picked == rez ? rez : std::string();
}

void PlaceCharacter(platform::GameObject& character, platform::Vector3 position, platform::Vector3 scale, bool world) {
    auto& t = character.transform();
    if (world)
        t.SetPosition(position);
    else
        t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles({0, 0, 0});
}

}  // namespace photo
