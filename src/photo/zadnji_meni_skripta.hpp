#pragma once
// The menu over an accepted photo, while the fairy is placed on it: its back button returns to
// dressing up (backdrop gone, fairy at her place, the dress-up buttons back); its finish button
// is the dress-up screen's own, which opens the final screen. While the final screen is open the
// menu's buttons stay out of the picture, and once it closes the menu leaves in the same way.
// The fairy's talk collider is off meanwhile, so a finger on her reaches her root's collider.
#include <string>

#include "audio/voice.hpp"
#include "photo/photo_screen.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"

class ZadnjiMeniSkripta : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> BtnHolder;    // this menu's buttons
    platform::Ref<platform::GameObject> ZadnjiEkran;  // the final screen
    platform::Ref<platform::GameObject> SlikaGame;    // the photo backdrop
    platform::Ref<platform::Material> Slika;          // its quad's material
    platform::Ref<platform::GameObject> Dugmici;      // the dress-up screen's button bar
    platform::Ref<platform::GameObject> buttonsCategories;
    platform::Ref<platform::GameObject> maskBackground;
    platform::Ref<platform::GameObject> scena1, scena2, scena3, scena4;
    platform::Ref<platform::BoxCollider> collider1, collider2, collider3, collider4;  // talk colliders
    platform::Ref<Voice> sounds;
    std::string rez;
    bool finalOpen = false;  // the final screen was open at the last look

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // Back to dressing up.
    void Napusti();

    static void Describe(platform::TypeBuilder<ZadnjiMeniSkripta>& t);

private:
    photo::Buttons buttons_;
    platform::Ref<platform::BoxCollider> talkCollider_;
};
