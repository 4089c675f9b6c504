#pragma once
// The gallery screen: asks the host to let the player pick a picture, loads the picked file
// (PNG or JPEG) and shows it stretched over the backdrop quad behind the fairy, using the camera
// screen's backdrop and buttons. The player can pick again, cancel, or accept the picture. The
// picture is decoded in the background, scaled to the screen and upright; a sign turns meanwhile.
#include <string>

#include "common/screen_kit.hpp"
#include "photo/photo_screen.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/routine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"

class UcitajSliku : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> buttonKomunikacija;  // analytics sender
    platform::Ref<platform::GameObject> Glavna;              // root of the dress-up screen
    platform::Ref<platform::GameObject> Zatamni;
    platform::Ref<platform::GameObject> ZadnjiMeni;
    platform::Ref<platform::GameObject> SlicicaTake;
    platform::Ref<platform::GameObject> SlicicaRetake;
    platform::Ref<platform::Material> Slika;
    platform::Ref<platform::GameObject> SlikaGame;
    platform::Ref<platform::GameObject> SlikaPrava;
    platform::Ref<platform::GameObject> SwitchCameraDugme;
    std::string rez;
    platform::Ref<platform::BoxCollider> mainCharacterCollider;
    platform::Ref<platform::GameObject> Komunikacija;  // the host bridge
    platform::Ref<platform::GameObject> mainCharacter;
    platform::Ref<platform::GameObject> Dugmici;
    platform::Ref<platform::GameObject> scena1, scena2, scena3, scena4;
    platform::Ref<platform::BoxCollider> character1, character2, character3, character4;
    platform::Ref<platform::GameObject> buttonsCategories;
    platform::Ref<platform::GameObject> maskBackground;
    platform::Ref<platform::GameObject> btnDone;
    platform::Ref<platform::GameObject> ZnakUcitavanja;  // shown while a picked picture decodes

    void OnEnable() override;
    void Update() override;

    // The host's picked picture, through the bridge.
    void SlikaPutanja_novo(std::string path);
    platform::Routine Ucitavam(std::string path);
    platform::Routine Zavrshi();

    // "file:///" and the path, with the characters that a URL reads specially written out, so
    // that a file named "50% #1.png" is the file it names. The picture is read from that file
    // ("/" and the path) by the decode pool, not through a transfer on the frame loop.
    static std::string FileUrl(const std::string& path);

    static void Describe(platform::TypeBuilder<UcitajSliku>& t);

private:
    photo::Buttons buttons_;
    void Aktiviraj();
    void Button(const std::string& name);
    // The names the screen answers and their steps.
    static const screen::Row<UcitajSliku> kRows[];
    void OnPick();
    void OnDone();
    void OnPickAgain();
    void OnCancel();
    void Napusti();
    void OpenPicker(const std::string& text);
    void Send(const std::string& label);
    void ShowLoading(bool on);
    int picks_ = 0;  // the number of the latest pick, whose picture is the one shown
};
