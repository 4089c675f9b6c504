#pragma once
// The main menu's controller: the back-key chain, the picked menu buttons, the dialogs and their
// links, the music and sound toggles, and the character carousel with its introductions and the
// choice that leads to the dress-up scene.
#include <array>
#include <string>
#include <vector>

#include "audio/sound.hpp"
#include "common/game_state.hpp"
#include "common/screen_kit.hpp"
#include "host/dugmici_komunikacija.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/scrollbar.hpp"

class GlavnaBiranje : public platform::Behaviour {
public:
    // The cross-scene state (the next scene after loading, the links) lives in GameState and is
    // registered here under the names the scenes and scripts use.

    // Scene references.
    platform::Ref<platform::GameObject> aboutDialog, quitDialog, moreGamesDialog, rateDialog;
    platform::Ref<platform::GameObject> characters;
    platform::Ref<platform::GameObject> allButtons;
    platform::Ref<platform::GraphicRaycaster> charactersCollider;
    platform::Ref<Sound> soundHome;
    platform::Ref<DugmiciKomunikacija> buttonsFlurry;
    platform::Ref<platform::GameObject> homeSound;
    platform::Ref<platform::GameObject> musicON, musicOFF, soundON, soundOFF;
    platform::Ref<platform::AudioSource> prica1, prica2, prica3, prica4;
    std::vector<platform::Ref<platform::GameObject>> kruzici;  // the four page dots

    // Preferences as read on creation, and the toggles' last results.
    int zvuk = 0;
    int sound = 0;
    bool musicTest = true;
    bool soundTest = true;
    int isButtonsDown = 0;
    std::string rez;

    // Carousel.
    bool startingSlider = true;
    float time_ = 0;
    bool mouseUpCharacter = false;
    bool test1 = false, test2 = true, test3 = false, test4 = false;
    bool showAdds = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Bound to the about dialog's links and the dialogs' controls.
    void btnSite();
    void btnFacebook();
    void btnYoutube();
    void btnGooglePlay();
    void btnPrivacyPolicy();
    void btnRateUs(int close);
    void QuitGame();
    void OtvoriIzlaz();
    void CloseDialogEvent(platform::GameObject* obj);
    void MusicControl();
    void SoundControl();

    // Carousel controls.
    void OnSliderChange();
    void BtnK1(platform::Scrollbar* scroll);
    void BtnK2(platform::Scrollbar* scroll);
    void BtnK3(platform::Scrollbar* scroll);
    void BtnK4(platform::Scrollbar* scroll);
    void Character1Click();
    void Character2Click();
    void Character3Click();
    void Character4Click();

    // Delayed and helper operations.
    platform::Routine ButtonsColliderState(bool active);
    platform::Routine TurnOnCharColliders(bool state);
    void AnimateButton(platform::GameObject* btn);
    void DugmiciLevoAnimacija();
    void StopIntroduceAll();
    platform::Routine MyLoadLevel(std::string name);
    platform::Routine IntroduceZezav();
    platform::Routine IntroduceAria();
    platform::Routine IntroducePhilip();
    platform::Routine IntroduceCharacter4();

    static void Describe(platform::TypeBuilder<GlavnaBiranje>& t);

private:
    void EscapeStep();
    void SettleStep();
    // The fairy a release settles on: the nearest one, or the next one in the drag's direction
    // from where the drag began when it went far or fast enough.
    int SettleTarget(float v) const;
    void RecordDrag();
    void TouchStep();
    void OpeningStep();
    static const screen::Row<GlavnaBiranje> kRows[];
    void Dispatch(const std::string& name);
    bool NoPromptOpen();
    bool QuitDialogClosed();
    bool AboutClosed();
    void OnAbout();
    void OnSettings();
    void OnSoundSettings();
    void OnMusic();
    void OnSound();
    void SetAllButtonColliders(bool enabled);
    void ShowDot(int index);
    void Choose(int index);
    void SetScroll(platform::Scrollbar* scroll, int index);
    double IntroductionWait(int index) const;
    // Introduces fairy `index` (her row in the fairy table); the first fairy's introduction may
    // be followed by the rate prompt.
    platform::Routine Introduce(int index);
    void ShowMusicObject(bool on);
    platform::Scrollbar& CarouselScrollbar() const;

    // The carousel's value over the last frames of a drag, for the speed of a release.
    struct DragSample {
        double time = 0;
        float value = 0;
    };
    std::array<DragSample, 8> drag_{};
    std::size_t dragCount_ = 0;
    float pressValue_ = 0;      // where the drag began
    float releaseSpeed_ = 0;    // value per second as the finger let go
    bool releaseSeen_ = false;  // the settling follows a real release (not one set from outside)
    int settleTarget_ = -1;     // the fairy being settled on; -1 until the first settling frame
};
