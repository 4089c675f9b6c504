#pragma once
// The play scene's controller: places the chosen fairy, runs the opening scroll of the category
// column and the glides between the dress-up and make-up placements, and turns every touch of the
// dress-up screen into its handler. It also owns the cross-scene state that the main menu fills
// before it opens the scene.
#include <memory>
#include <string>
#include <vector>

#include "audio/voice.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "wardrobe/make_up_teksture.hpp"
#include "wardrobe/menjaj_teksturu.hpp"
#include "wardrobe/promeni_pozadinu.hpp"

class ButtonManager : public platform::Behaviour {
public:
    // ---- cross-scene state ----
    static inline int redBrojLika = 0;
    static inline int isMakeUp = 0;
    static inline int komadOdece = 0;
    static inline int buttonsDole = 0;
    static inline int settingsDole = 0;
    static inline platform::Vector3 dressUpPos{1, 4.5f, 0};
    static inline platform::Vector3 dressUpZoom{1.2f, 1.2f, 1};
    static inline platform::Vector3 makeUpPos{1, 4.5f, 0};
    static inline platform::Vector3 makeUpZoom{1.2f, 1.2f, 1};
    static inline bool hasCameraPremission = false;
    static inline bool HasReadWritePremission = false;

    static int GetKomadOdece() { return komadOdece; }

    // ---- scene references ----
    platform::Ref<platform::GameObject> buttonKomunikacija;
    platform::Ref<PromeniPozadinu> menjajPozadinu;
    platform::Ref<platform::ParticleSystem> efekti;
    platform::Ref<Voice> voice;
    platform::Ref<platform::GameObject> ZadnjiEkran;
    platform::Ref<platform::GameObject> menuSlikanje;
    platform::Ref<platform::GameObject> MenuChoose;
    platform::Ref<platform::GameObject> slikanje;
    platform::Ref<platform::GameObject> ucitajSliku;
    platform::Ref<platform::GameObject> aboutDialog;
    platform::Ref<platform::GameObject> dugmiciSvi;
    std::vector<platform::Ref<MenjajTeksturu>> dressUpTeksture;
    std::vector<platform::Ref<MakeUpTeksture>> makeUpTeksture;
    platform::Ref<platform::GameObject> buttonsCategories;
    platform::Ref<platform::GameObject> moreGamesDialog;
    platform::Ref<platform::GameObject> elementi;
    platform::Ref<platform::GameObject> allButtons;
    std::shared_ptr<platform::Sprite> imgActive, imgNormal;
    platform::Ref<platform::GameObject> musicON, musicOFF, soundON, soundOFF;
    platform::Ref<platform::GameObject> backMusic;

    // ---- instance state ----
    std::string rez;
    platform::Ref<platform::GameObject> vilaPlay;
    bool goDressUp = false, goMakeUp = false;
    bool startingSlider = false;
    float time = 0;
    int makeUpDeo = 0;
    int isDressUpButtons = 0;
    std::vector<bool> dressUpBtnStatus, makeUpBtnStatus;
    bool btnPoz = true;
    int isButtonsDown = 0;
    bool music = true, sound = true;

    void Start() override;
    void Update() override;

    // Every caller passes firstClick = true; it is kept for the callers' sake.
    void ButtonClickEvent(const std::string& name, bool firstClick);
    void CloseDialogEvent(platform::GameObject* obj);
    platform::Routine ButtonsColliderState(bool active);

    // Category and item buttons (bound in the scene).
    void ClickButton1();
    void ClickButton2();
    void ClickButton3();
    void ClickButton4();
    void ClickButton5();
    void ClickButton6();
    void ClickButton7();
    void ClickButton8();
    void ClickButton9();
    void ClickButton10();
    void ClickButton11();
    void ClickButton12();
    void ClickButton13();
    void ClickButton14();
    void ClickChangeBackground();
    void ClickElement1();
    void ClickElement2();
    void ClickElement3();
    void ClickElement4();
    void ClickElement5();
    void ClickElement6();

    // Menus and press animations.
    void DugmiciDesnoAnimacija();
    void DugmiciDesnoReset();
    void DugmiciLevoAnimacija();
    void DugmiciSettingsAnimacija();
    void AnimateButton(platform::GameObject* btn);
    void AnimateButtonManji(platform::GameObject* btn);

    // Shuffle, talk, navigation.
    platform::Routine Shuffle();
    platform::Routine Character1Talk();
    platform::Routine Character2Talk();
    platform::Routine Character3Talk();
    platform::Routine Character4Talk();
    platform::Routine PovratakNaGlavnu();
    platform::Routine StartPhotoSeassion();

    // Host callbacks: the argument carries nothing.
    void GivePremissionToCameraFromAS(std::string ignored);
    void GivePremissionRWToCameraFromAS(std::string ignored);
    void Share(std::string subject);

    // About-dialog links.
    void ButtonSite_Click();
    void ButtonFacebook_Click();
    void btnYouTube();
    void ButtonGooglePlay_Click();
    void ButtonPrivacyPolicy_Click();
    void ButtonRateUs_Click();

    void MusicControl();
    void SoundControl();

    static void Describe(platform::TypeBuilder<ButtonManager>& t);

private:
    void OpeningScrollStep();
    void GlideStep(bool& flag, platform::Vector3 pos, platform::Vector3 zoom);
    // True when the rest of this frame's input handling is to be skipped.
    bool BackKeyStep();
    void PointerStep();
    std::string RaycastFunct(platform::Vector3 tach);

    void DressUpCategory(int c, int highlight, const char* label);
    void MakeUpCategory(int m, int highlight, const char* label);
    void ClickElement(int n);
    std::vector<platform::GameObject*> ButtonsCategories();
    void SetButtonState(int num);
    void ResetAktivnihDugmica();
    void ShowIcons(int index);
    std::string GetIconPath();

    platform::Routine Talk(int n);
    bool CameraPermissionGranted();
    bool StoragePermissionGranted();
    void OpenLink(bool opened, const char* error, const char* label);
    void Send(const std::string& label);
    void PressAnimation();
    void ClickSound();
    void RestoreFromMoreGames();
    void FireOn(const char* const (&paths)[3], const std::string& trigger);
    void EnsureStatusArrays();
    int GetKomadOdeceOp() { return komadOdece; }
    void ButtonClickEventOp(std::string name) { ButtonClickEvent(name, true); }
    platform::Routine ButtonsColliderStateOp(bool active) { return ButtonsColliderState(active); }
};
