#pragma once
// The play scene's controller: places the chosen fairy, runs the opening scroll of the category
// column and the glides between the dress-up and make-up placements, and turns every touch of the
// dress-up screen into its handler through one table of names (kRows in the source).
#include <memory>
#include <string>
#include <vector>

#include "audio/voice.hpp"
#include "common/game_state.hpp"
#include "common/screen_kit.hpp"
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
    // The cross-scene state lives in GameState; it is registered here under the names the scene
    // and scripts use (`ButtonManager::redBrojLika` and the rest).
    static int GetKomadOdece() { return GameState::komadOdece; }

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

    // Runs the row of the dispatch table named `name`; other names do nothing. Every caller
    // passes firstClick = true.
    void ButtonClickEvent(const std::string& name, bool firstClick = true);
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
    static const screen::Row<ButtonManager> kRows[];
    static const screen::Family<ButtonManager> kFamilies[];

    // Conditions of the table.
    bool PhotoClosed();
    bool PhotoClosedAndSideMenuOut();
    // The permission flow asks the host and may request the permission; it answers for this press.
    bool CameraAllowed();
    bool StorageAllowed();

    // Steps of the table, one per name or family.
    void OnDressUpItem(int n);
    void OnMakeUpItem(int n);
    void OnBackgroundItem(int n);
    void OnCharacter(int n);
    void OnDressUp();
    void OnMakeUp();
    void OnBackgroundStep();
    void OnMenu();
    void OnSettings();
    void OnMusicOn();
    void OnMusicOff();
    void OnSoundOn();
    void OnSoundOff();
    void OnShuffle();
    void OnHome();
    void OnKamera();
    void OnCloseMenuChoose();
    void OnTakePhoto();
    void OnLoadPhoto();
    void OnSave();
    void OnFinish();
    void OnAbout();
    void OnCloseAbout();
    void OnMoreGames();
    void OnCloseMoreGames();

    void OpeningScrollStep();
    // The category column glides so that the open category's button is in view.
    void BringCategoryIntoView(int highlight);
    void ColumnGlideStep();
    void GlideStep(bool& flag, platform::Vector3 pos, platform::Vector3 zoom);
    // True when the rest of this frame's input handling is to be skipped.
    bool BackKeyStep();
    void PointerStep();
    std::string RaycastFunct(platform::Vector3 tach);

    // Opens wardrobe category k (its row in the category table, GameState::komadOdece).
    void OpenCategory(int k);
    void DressUpCategory(int c, int highlight, const std::string& label);
    void MakeUpCategory(int m, int highlight, const std::string& label);
    void ClickElement(int n);
    std::vector<platform::GameObject*> ButtonsCategories();
    void SetButtonState(int num);
    void ResetAktivnihDugmica();
    // The item row's faces show the item of the open category that she wears, and tapping that
    // item next takes it off.
    void ShowWornItem();
    // The appliers hold the items of the open category while it is open (so choosing one again
    // is quick); another category, the backgrounds or another screen lets them go.
    void LetGoOfOpenCategory();
    void ShowIcons(int index);
    std::string GetIconPath();

    platform::Routine Talk(int n);
    // One permission of the photo buttons: the host's query and request, the flag that keeps the
    // answer, and the log lines' words.
    struct Permission {
        const char* query;
        const char* request;
        bool& granted;
        const char* asking;     // logged first
        const char* flag;       // the flag's name in the log
        const char* onGranted;  // logged when granted (none: nothing)
    };
    // Asks the host (a failing query ends the press) and, when it is not granted, requests it;
    // true when it is granted now.
    bool PermissionGranted(const Permission& p);
    void OpenLink(bool opened, const char* error, const char* label);
    void Send(const std::string& label);
    void PressAnimation();
    void ClickSound();
    void CloseMoreGames();
    void FireOn(const char* const (&paths)[3], const std::string& trigger);
    void ButtonsAway();
    void ButtonsHome();
    // Every category's status entry true again (none is the one last opened by its button).
    void ResetStatus();
    int GetKomadOdeceOp() { return GameState::komadOdece; }
    void ButtonClickEventOp(std::string name) { ButtonClickEvent(name, true); }
    platform::Routine ButtonsColliderStateOp(bool active) { return ButtonsColliderState(active); }

    // Where the column glides to (its scrollbar's value); below 0 when it rests.
    float columnTarget_ = -1;
    // The random outfit that is running; a new one stops it, so two never interleave.
    platform::RoutineHandle shuffleRun_;
    // The opening scroll's bar, found on start: the scroll waits while the photo menu hides it.
    platform::Ref<platform::GameObject> columnScrollbar_;
};
