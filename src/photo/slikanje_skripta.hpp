#pragma once
// The camera screen: opens the device camera, shows its live picture as a full-screen backdrop
// behind the fairy, and lets the player take a picture, take it again, switch between the front
// and back camera, cancel, or accept it. An accepted picture stays as the backdrop and the
// placement menu follows; leaving without one puts the dress-up screen back.
#include <memory>
#include <string>

#include "audio/voice.hpp"
#include "common/screen_kit.hpp"
#include "platform/camera/webcam.hpp"
#include "photo/photo_screen.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/routine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"

class SlikanjeSkripta : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> buttonKomunikacija;  // analytics sender
    platform::Ref<platform::GameObject> Zatamni;
    platform::Ref<platform::GameObject> SlikaPrava;  // the picture quad
    platform::Ref<platform::GameObject> Dugmici;     // the dress-up screen's button bar
    platform::Ref<platform::GameObject> ZadnjiMeni;  // the placement menu after an accepted picture
    platform::Ref<platform::GameObject> SlicicaTake;
    platform::Ref<platform::GameObject> SlicicaRetake;
    platform::Ref<platform::GameObject> btnDone;
    platform::Ref<platform::Material> Slika;        // the quad's material
    platform::Ref<platform::GameObject> SlikaGame;  // the backdrop holding the quad
    platform::Ref<platform::GameObject> SwitchCameraDugme;
    platform::Ref<Voice> sounds;
    std::string rez;
    bool KameraAktivna = false;
    std::shared_ptr<platform::WebCamTexture> TeksturaKamera;
    int red_brojKamere = 0;
    std::string deviceName;
    platform::Ref<platform::BoxCollider> collider1, collider2, collider3, collider4;
    platform::Ref<platform::GameObject> scena1, scena2, scena3, scena4;
    float myAspect = 0;
    platform::Ref<platform::GameObject> character;
    platform::Ref<platform::BoxCollider> mainCollider;
    int br = 0;
    platform::Ref<platform::GameObject> buttonsCategories;
    platform::Ref<platform::GameObject> maskBackground;
    platform::Ref<platform::GameObject> menuSlikanje;

    void OnEnable() override;
    void Update() override;

    platform::Routine StartCamera();
    platform::Routine ZavshiSlikanje();
    void Reset();

    static void Describe(platform::TypeBuilder<SlikanjeSkripta>& t);

private:
    photo::Buttons buttons_;
    void Button(const std::string& name);
    // The names the screen answers and their steps.
    static const screen::Row<SlikanjeSkripta> kRows[];
    void OnTake();
    void OnRetake();
    void OnDone();
    void OnCancel();
    void OnOtherCamera();
    bool OpenCamera(const std::vector<platform::WebCamDevice>& devices);
    void FitPicture(bool front);
    void Freeze(const std::string& label);
    void Restart();
    void StopCamera();
    void Send(const std::string& label);
    platform::RoutineHandle starting_;
};
