/*
 * Runs the menu scene: the fairy carousel, the music and sound switches, the dialogs and links,
 * and the step into play. OpeningStep first scrolls the carousel from 1 to 0 with the characters
 * locked, then unlocks them and introduces the first fairy. From then on Update takes the back
 * key, the settling of a released drag and the touches, in that order. A changed scroll value
 * leads to OnSliderChange, which introduces the fairy reached, while a released press goes through
 * kRows to its handler. Choosing a fairy leaves her index in GameState and loads the next scene a
 * second later.
 */
#include "menu/glavna_biranje.hpp"

#include <algorithm>
#include <cmath>

#include "common/fairies.hpp"
#include "common/screen_kit.hpp"
#include "common/toggle.hpp"
#include "host/adtools_3.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "common/screen_fit.hpp"

using platform::GameObject;
using platform::Prefs;
using platform::Ref;
using platform::Routine;

namespace {

constexpr const char* kMusicKey = toggle::kMusic;
constexpr const char* kSoundKey = toggle::kSound;
constexpr const char* kLaunchKey = "brUlaza";
// These paths must match the scene's hierarchy. Without the scrollbar or the content the opening
// throws, whereas a missing scroll view is merely passed over while settling.
constexpr const char* kScrollbarPath = "Characters/Holder/ScrollRect/Scrollbar";
constexpr const char* kContentPath = "Characters/Holder/ScrollRect/Holder";
constexpr const char* kScrollRectPath = "Characters/Holder/ScrollRect";
constexpr const char* kMusicButtonPath = "Canvas/Buttons/DugmiciDesno/btnMusic";
constexpr const char* kSoundButtonPath = "Canvas/Buttons/DugmiciDesno/btnSound";
constexpr const char* kSideColumn[3] = {
    "Canvas/Buttons/DugmiciDesno/btnMusic",
    "Canvas/Buttons/DugmiciDesno/btnSound",
    "Canvas/Buttons/DugmiciDesno/btnAbout",
};
constexpr float kMenuCameraSize = 14;
// The prompt is shown when the stored count equals 3, and 4 is written at that moment so the same
// count cannot bring it up again.
constexpr int kRateLaunch = 3;
constexpr int kRateDone = 4;

const AspectFitScales kBackgroundScales{{1.75f, 1.75f, 1}, {1.95f, 1.95f, 1}, {1.47f, 1.47f, 1}};

// A drag over a quarter of a fairy, or a flick that would carry a fairy's width in about two
// thirds of a second, moves on to the neighbour; anything less goes back to the nearest.
constexpr float kSwipeDistance = 0.33f / 4;
// Measured in scrollbar value per second. SettleTarget tests it before the distance, so a fast
// flick counts however short it was.
constexpr float kFlickSpeed = 0.5f;
constexpr double kSpeedWindow = 0.1;  // seconds of the drag that give the release's speed
constexpr float kSettleStop = 0.01f;  // this close, the value stops on the fairy at once

using fairies::NearestOnCarousel;

// The fairies' voice sources and the flags that arm their introductions, in the table's order.
constexpr Ref<platform::AudioSource> GlavnaBiranje::*kVoiceSources[] = {&GlavnaBiranje::prica1, &GlavnaBiranje::prica2,
                                                                        &GlavnaBiranje::prica3, &GlavnaBiranje::prica4};
constexpr bool GlavnaBiranje::*kArmed[] = {&GlavnaBiranje::test1, &GlavnaBiranje::test2, &GlavnaBiranje::test3,
                                           &GlavnaBiranje::test4};
using screen::CallHost;
using screen::MainCamera;
using screen::ShowFaces;

}  // namespace

// Switching off stops at the object. Switching on also enables the audio source, because an active
// object with a disabled source would stay silent.
void GlavnaBiranje::ShowMusicObject(bool on) {
    homeSound->SetActive(on);
    if (!on) return;
    auto* source = homeSound->GetComponent<platform::AudioSource>();
    if (!source) throw platform::NullReference("menu music has no audio source");
    source->SetEnabled(true);
}

// ---- life cycle ----------------------------------------------------------------------------

void GlavnaBiranje::Awake() {
    // The default is written on first use, so the key exists from here on. Any stored value other
    // than 1 counts as off.
    if (!Prefs::HasKey(kSoundKey)) Prefs::SetInt(kSoundKey, 1);
    sound = Prefs::GetInt(kSoundKey);
    soundON->SetActive(sound == 1);
    soundOFF->SetActive(sound != 1);
    const float voice = sound == 1 ? toggle::kVoiceVolume : 0.0f;
    // The voices are muted by volume alone; their sources stay as they are, since OpeningStep
    // enables and disables those.
    for (int i = 0; i < fairies::kCount; ++i) fairies::FieldOf(*this, kVoiceSources, i)->SetVolume(voice);

    if (!Prefs::HasKey(kMusicKey)) Prefs::SetInt(kMusicKey, 1);
    zvuk = Prefs::GetInt(kMusicKey);
    ShowFaces(musicON, musicOFF, zvuk == 1);
    ShowMusicObject(zvuk == 1);
}

void GlavnaBiranje::OnEnable() {
    platform::Debug::Log("MainScena");
    ApplyAspectFit(GameObject::Find("Background"), CurrentAspect(), kBackgroundScales);
}

void GlavnaBiranje::Start() {
    Adtools_3::ShowBanner();
    ShowMusicObject(zvuk == 1);
    // The characters wait for the opening scroll to end.
    charactersCollider->SetEnabled(false);
    // Allows one look at the rate prompt in this visit to the scene; the first fairy's
    // introduction clears it.
    showAdds = true;
    // From here OpeningStep owns the scroll value, and both SettleStep and OnSliderChange stand
    // back until it clears the flag.
    startingSlider = true;
}

// Settling comes before the touches, so a release seen in this frame starts to settle in the next
// one, with its press value and speed already stored.
void GlavnaBiranje::Update() {
    EscapeStep();
    if (mouseUpCharacter) {
        try {
            SettleStep();
        } catch (const std::exception& e) {
            // A failed settle gives up settling and skips this frame's touches.
            mouseUpCharacter = false;
            platform::Debug::LogWarning(std::string("GlavnaBiranje settling: ") + e.what());
            return;
        }
    }
    TouchStep();
}

void GlavnaBiranje::LateUpdate() {
    if (startingSlider) OpeningStep();
}

// ---- frame steps ---------------------------------------------------------------------------

void GlavnaBiranje::EscapeStep() {
    // One press closes one dialog, tried in the order quit, more games, about, rate. With none of
    // them open the host is asked to show its exit dialog.
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    if (quitDialog->activeSelf()) {
        quitDialog->SetActive(false);
        charactersCollider->SetEnabled(true);
    } else if (moreGamesDialog->activeSelf()) {
        auto& cam = MainCamera();
        auto p = cam.transform().localPosition();
        // Leaving the more games dialog brings the camera back to x 0 and the menu's size, keeping
        // its height and depth, before the characters are shown again.
        cam.transform().SetLocalPosition({0, p.y, p.z});
        cam.orthographicSize = kMenuCameraSize;
        moreGamesDialog->SetActive(false);
        characters->SetActive(true);
    } else if (aboutDialog->activeSelf()) {
        // Closed with the back key: no interstitial, and the banner stays hidden.
        aboutDialog->SetActive(false);
        Adtools_3::HideBanner();
        // OnAbout switched off both the buttons' colliders and the characters', so both have to
        // come back here or the menu would stop answering.
        StartCoroutine(ButtonsColliderState(true), "ButtonsColliderState");
        StartCoroutine(TurnOnCharColliders(true), "TurnOnCharColliders");
    } else if (rateDialog->activeSelf()) {
        rateDialog->SetActive(false);
        // The rate prompt locked only the characters, so only they are released.
        StartCoroutine(TurnOnCharColliders(true), "TurnOnCharColliders");
    } else {
        CallHost("ShowCustomExitDialog");
    }
}

// Moves the value a part of the way to the chosen fairy in each frame, until it is close enough to
// be put exactly on her.
void GlavnaBiranje::SettleStep() {
    platform::Scrollbar& bar = CarouselScrollbar();
    // The opening scroll owns the value until it ends on the first fairy.
    if (startingSlider) {
        // A release during the opening is dropped, not kept for later.
        mouseUpCharacter = false;
        return;
    }
    const float v = bar.value();
    // Chosen once for each release and then held. Choosing again from the moving value could
    // change the goal on the way.
    if (settleTarget_ < 0) settleTarget_ = SettleTarget(v);
    // The scroll view's own glide would fight the settling.
    if (GameObject* view = GameObject::Find(kScrollRectPath))
        if (auto* scroll = view->GetComponent<platform::ScrollRect>()) scroll->StopMovement();
    const float rest = fairies::At(settleTarget_).restPosition;
    if (std::fabs(v - rest) < kSettleStop) {
        // The steps below shrink with the gap and would approach the fairy without quite landing,
        // so the last hundredth is taken in one go.
        bar.SetValue(rest);
        mouseUpCharacter = false;
        settleTarget_ = -1;
        return;
    }
    // At 60 frames a second the factor is about 0.17, so a gap of 0.12 shrinks to 0.10 in one
    // frame.
    bar.SetValue(platform::Lerp(v, rest, 10 * platform::Time::deltaTime));
}

// Picks the fairy to rest on from where the drag began, how far it went and how fast it ended. A
// slow drag of 0.09 from the second fairy exceeds 0.0825 and moves on to the third, although the
// second is still the nearest.
int GlavnaBiranje::SettleTarget(float v) const {
    const int nearest = NearestOnCarousel(v);
    // Until TouchStep has seen a release, the press value and the speed describe no drag, so only
    // the position counts.
    if (!releaseSeen_) return nearest;
    const float moved = v - pressValue_;
    int direction = 0;
    // The flick's direction wins over the distance: a drag of +0.1 that ends at a speed of -0.6
    // goes to the fairy before the one pressed.
    if (std::fabs(releaseSpeed_) >= kFlickSpeed)
        direction = releaseSpeed_ > 0 ? 1 : -1;
    else if (std::fabs(moved) >= kSwipeDistance)
        direction = moved > 0 ? 1 : -1;
    if (direction == 0) return nearest;
    // Counted from the fairy under the press and not from the nearest one, so a flick released
    // close to the neighbour does not jump two. The clamp keeps a drag past either end on the last
    // fairy there.
    const int next = std::clamp(NearestOnCarousel(pressValue_) + direction, 0, fairies::kCount - 1);
    // A long drag past the neighbour settles on the one it reached.
    return direction > 0 ? std::max(nearest, next) : std::min(nearest, next);
}

// Keeps the latest samples of the drag for the release speed. A missing scrollbar is no error
// here, unlike in CarouselScrollbar, because this runs with each touch step.
void GlavnaBiranje::RecordDrag() {
    GameObject* o = GameObject::Find(kScrollbarPath);
    auto* bar = o ? o->GetComponent<platform::Scrollbar>() : nullptr;
    if (!bar) return;
    const bool pressed = platform::Input::GetMouseButtonDown(0);
    if (pressed) {
        // Older samples stay in the array but no longer count, so a new press does not inherit the
        // speed of the drag before it.
        dragCount_ = 0;
        pressValue_ = bar->value();
    }
    // The press frame is recorded even if the button is already up again, so a very quick tap
    // still leaves a sample.
    if (!platform::Input::GetMouseButton(0) && !pressed) return;
    // The oldest sample moves to the back and is overwritten. The valid ones are therefore the
    // last dragCount_ elements, in order of time.
    std::rotate(drag_.begin(), drag_.begin() + 1, drag_.end());
    drag_.back() = {platform::Time::time, bar->value()};
    dragCount_ = std::min(dragCount_ + 1, drag_.size());
}

void GlavnaBiranje::TouchStep() {
    // Settling waits while a finger drags and starts again on every release.
    if (platform::Input::GetMouseButtonDown(0)) {
        mouseUpCharacter = false;
        settleTarget_ = -1;
    }
    // Recording goes before the release is handled, so a press and release within one frame still
    // has its own pressValue_.
    RecordDrag();
    const screen::Release r = screen::PointerRelease();
    if (!r.released) return;
    mouseUpCharacter = true;
    settleTarget_ = -1;
    releaseSeen_ = true;
    // With fewer than two samples the speed stays 0, and SettleTarget decides by distance alone.
    releaseSpeed_ = 0;
    if (dragCount_ >= 2) {
        // Over the last tenth of a second of the drag, as far back as the samples go.
        const DragSample& last = drag_.back();
        // Skips the slots not filled since the press: with 3 samples in an array of 8 the first
        // valid one is at 5. The loop then drops samples older than the window but leaves at least
        // two.
        std::size_t first = drag_.size() - dragCount_;
        while (first + 1 < drag_.size() - 1 && last.time - drag_[first].time > kSpeedWindow) ++first;
        const double dt = last.time - drag_[first].time;
        // Two samples can carry the same time, which must not be divided by. A move of 0.06 in 0.1
        // seconds gives 0.6, enough for a flick.
        if (dt > 0) releaseSpeed_ = static_cast<float>((last.value - drag_[first].value) / dt);
    }
    // Stored before the dispatch because OnSettings and OnSoundSettings look up the pressed button
    // by this name.
    rez = r.picked;
    // A release that may not act on a button has still started the settling above.
    if (!r.act) return;
    // The handler runs as often as the count says. Two would flip a switch there and back, so a
    // switch's name should be met once on the ray.
    for (int n = screen::CountNamedOnRay(r.point, rez); n > 0; --n) Dispatch(rez);
}

// The names the menu's own pick answers (the carousel and the dialogs' controls are bound in the
// scene), with the dialogs that make each one deaf.
const screen::Row<GlavnaBiranje> GlavnaBiranje::kRows[] = {
    {"btnAbout", nullptr, &GlavnaBiranje::OnAbout},
    {"btnSettings", &GlavnaBiranje::NoPromptOpen, &GlavnaBiranje::OnSettings},
    {"btnSoundSettings", &GlavnaBiranje::QuitDialogClosed, &GlavnaBiranje::OnSoundSettings},
    {"btnMusicON", &GlavnaBiranje::AboutClosed, &GlavnaBiranje::OnMusic},
    {"btnMusicOFF", &GlavnaBiranje::AboutClosed, &GlavnaBiranje::OnMusic},
    {"btnSoundON", &GlavnaBiranje::AboutClosed, &GlavnaBiranje::OnSound},
    {"btnSoundOFF", &GlavnaBiranje::AboutClosed, &GlavnaBiranje::OnSound},
};

// A row without a condition, such as the about button's, answers whichever dialog is open; the
// others first ask their condition.
void GlavnaBiranje::Dispatch(const std::string& name) { screen::Dispatch<GlavnaBiranje>(*this, name, kRows); }

// Looks at the quit and rate dialogs only; an open about or more games dialog does not block the
// settings button.
bool GlavnaBiranje::NoPromptOpen() { return !quitDialog->activeSelf() && !rateDialog->activeSelf(); }
bool GlavnaBiranje::QuitDialogClosed() { return !quitDialog->activeSelf(); }
bool GlavnaBiranje::AboutClosed() { return !aboutDialog->activeSelf(); }

void GlavnaBiranje::OnAbout() {
    buttonsFlurry->ButtonClick("ScenaBiranje***btnAbout");
    soundHome->PlayClickSound();
    // Characters and buttons are both locked while the dialog is open. Whatever closes it has to
    // release both, as EscapeStep and CloseDialogEvent do.
    charactersCollider->SetEnabled(false);
    SetAllButtonColliders(false);
    Adtools_3::HideBanner();
    aboutDialog->SetActive(true);
}

void GlavnaBiranje::OnSettings() {
    buttonsFlurry->ButtonClick("ScenaBiranje***btnSettings");
    soundHome->PlayClickSound();
    // If no object has the picked name, AnimateButton throws and the side column does not move.
    AnimateButton(GameObject::FindByName(rez));
    DugmiciLevoAnimacija();
}

void GlavnaBiranje::OnSoundSettings() {
    buttonsFlurry->ButtonClick("ScenaBiranje***btnSoundSettings");
    soundHome->PlayClickSound();
    AnimateButton(GameObject::FindByName(rez));
}

void GlavnaBiranje::OnMusic() {
    AnimateButton(GameObject::Find(kMusicButtonPath));
    // The click goes first, so it follows the sounds setting as it was.
    soundHome->PlayClickSound();
    // Also registered as an operation of its own, in which case it flips the setting with neither
    // click nor button animation.
    MusicControl();
}

void GlavnaBiranje::OnSound() {
    AnimateButton(GameObject::Find(kSoundButtonPath));
    // The same order as in OnMusic matters more here: the setting about to flip is the one the
    // click follows.
    soundHome->PlayClickSound();
    SoundControl();
}

// One frame of the opening scroll. The value runs from 1 down to 0 as time_ goes up to 1, so a
// time_ of 0.25 puts the bar at 0.75.
void GlavnaBiranje::OpeningStep() {
    platform::Scrollbar& bar = CarouselScrollbar();
    GameObject* content = GameObject::Find(kContentPath);
    if (!content) throw platform::NullReference("carousel content missing");
    // Collected afresh in each frame, and the lists are needed once more in the last one, where
    // the same components are switched back on.
    auto sources = content->GetComponentsInChildren<platform::AudioSource>(true);
    auto animators = content->GetComponentsInChildren<platform::Animator>(true);
    // The characters stay silent and still while they scroll in.
    for (auto* a : animators) a->SetEnabled(false);
    for (auto* s : sources) s->SetEnabled(false);

    bar.numberOfSteps = 0;
    bar.SetValue(platform::Lerp(1.0f, 0.0f, time_));
    // The whole scroll takes 1.5 seconds: at 60 frames a second a step is about 0.011, or some 90
    // frames. Introduce later reads time_ to tell that the scroll is over.
    if (time_ < 1) time_ += platform::Time::deltaTime / 1.5f;

    if (bar.value() == 0.0f) {
        // Cleared first, so that change events from now on reach the fairies.
        startingSlider = false;
        bar.numberOfSteps = 0;
        // The sources must be back on before the introduction starts below, or it would have
        // nothing to play through.
        for (auto* s : sources) s->SetEnabled(true);
        for (auto* a : animators) a->SetEnabled(true);
        // Set by hand, like the introduction below, because OnSliderChange ignored the scroll that
        // led here.
        kruzici.at(0)->SetActive(true);
        charactersCollider->SetEnabled(true);
        StartCoroutine(Introduce(0), fairies::At(0).introduction);
    }
}

// ---- carousel ------------------------------------------------------------------------------

platform::Scrollbar& GlavnaBiranje::CarouselScrollbar() const {
    // For callers that cannot go on without the bar. Update catches the exception for the
    // settling; OpeningStep and OnSliderChange let it through.
    GameObject* o = GameObject::Find(kScrollbarPath);
    auto* bar = o ? o->GetComponent<platform::Scrollbar>() : nullptr;
    if (!bar) throw platform::NullReference("carousel scrollbar missing");
    return *bar;
}

// Turns on one dot and turns off the others; an index outside the list turns them all off.
void GlavnaBiranje::ShowDot(int index) {
    for (std::size_t i = 0; i < kruzici.size(); ++i) kruzici[i]->SetActive(static_cast<int>(i) == index);
}

// Runs on changes of the scroll value and acts when the value enters the band of an armed fairy.
// Between bands nothing changes, so the last dot and voice stay.
void GlavnaBiranje::OnSliderChange() {
    // The opening sweeps over all the bands, and without this test it would introduce fairies on
    // the way.
    if (startingSlider) return;
    const float v = CarouselScrollbar().value();
    for (int i = 0; i < fairies::kCount; ++i) {
        const fairies::Fairy& fairy = fairies::At(i);
        if (!fairy.band.Holds(v)) continue;
        // She is introduced once on each arrival from a neighbour: her arrival arms both of them.
        if (!fairies::FieldOf(*this, kArmed, i)) return;
        // The neighbours' voices stop before the new one starts, so two introductions do not
        // overlap. At either end the missing neighbour is skipped.
        for (int n : {i - 1, i + 1})
            if (const fairies::Fairy* neighbour = fairies::Find(n))
                screen::CallByName(*soundHome, neighbour->stopOperation);
        StartCoroutine(Introduce(i), fairy.introduction);
        for (int n : {i - 1, i + 1})
            if (fairies::Find(n)) fairies::FieldOf(*this, kArmed, n) = true;
        // Further change events within her band now stop at the test above. Arriving at index 1
        // leaves 0 and 2 armed and 1 disarmed, so she speaks again only after one of her
        // neighbours has been visited.
        fairies::FieldOf(*this, kArmed, i) = false;
        ShowDot(i);
        return;
    }
}

void GlavnaBiranje::SetScroll(platform::Scrollbar* scroll, int index) {
    if (!scroll) throw platform::NullReference("page dot: no scrollbar");
    // Setting the value fires the change event, as a drag would.
    scroll->SetValue(fairies::At(index).restPosition);
    // The dot is set here as well, because OnSliderChange returns before ShowDot when the fairy is
    // not armed.
    ShowDot(index);
}

// The operations count the dots from 1, the fairies' table from 0.
void GlavnaBiranje::BtnK1(platform::Scrollbar* scroll) { SetScroll(scroll, 0); }
void GlavnaBiranje::BtnK2(platform::Scrollbar* scroll) { SetScroll(scroll, 1); }
void GlavnaBiranje::BtnK3(platform::Scrollbar* scroll) { SetScroll(scroll, 2); }
void GlavnaBiranje::BtnK4(platform::Scrollbar* scroll) { SetScroll(scroll, 3); }

// Half a second less than the clip: 6.2 seconds of speech give a wait of 5.7.
double GlavnaBiranje::IntroductionWait(int index) const {
    GameObject* button = GameObject::Find(fairies::At(index).carouselButton);
    auto* source = button ? button->GetComponent<platform::AudioSource>() : nullptr;
    if (!source || !source->clip()) throw platform::NullReference("introduction source or clip missing");
    // A clip shorter than half a second gives no wait at all.
    return std::max(0.0, source->clip()->length - 0.5);
}

// Starts a fairy's voice and waits it out. For the first fairy it then goes on to decide about the
// rate prompt.
Routine GlavnaBiranje::Introduce(int index) {
    // Read from the stored setting each time, since SoundControl does not update the sound field
    // that Awake filled.
    const int s = Prefs::GetInt(kSoundKey, 1);
    screen::CallByName(*soundHome, fairies::At(index).introduceOperation);
    // With sounds off neither the wait nor the clip lookup happens, so a missing clip does not
    // throw then.
    if (s == 1) co_await platform::WaitSeconds(IntroductionWait(index));
    // The first fairy's introduction is the one the rate prompt may follow.
    if (index != 0) co_return;
    if (s == 1) platform::Debug::Log("*** ZAVRSIO PRICANJE ***");
    // Goes on only if the opening scroll has run its full time.
    if (!(time_ > 1)) co_return;
    co_await platform::WaitSeconds(0.2);
    platform::Debug::Log("*** MOZE DA PRIKAZE REKLAMU ***");
    // The rate prompt comes once in an installation's life: after the first introduction on
    // the third launch.
    if (showAdds && Prefs::GetInt(kLaunchKey, 0) == kRateLaunch) {
        Prefs::SetInt(kLaunchKey, kRateDone);
        platform::Debug::Log("RATE US");
        // The characters stay locked until the prompt is closed by the back key, by
        // CloseDialogEvent or by btnRateUs with 1.
        charactersCollider->SetEnabled(false);
        rateDialog->SetActive(true);
    }
    // Cleared whether or not the prompt appeared, so later introductions in this visit do not ask
    // again.
    showAdds = false;
}

Routine GlavnaBiranje::IntroduceZezav() { return Introduce(0); }
Routine GlavnaBiranje::IntroduceAria() { return Introduce(1); }
Routine GlavnaBiranje::IntroducePhilip() { return Introduce(2); }
Routine GlavnaBiranje::IntroduceCharacter4() { return Introduce(3); }

// Stops all the fairies and not just the one in view, so the caller need not know who is speaking.
void GlavnaBiranje::StopIntroduceAll() {
    for (const fairies::Fairy& fairy : fairies::kFairies) screen::CallByName(*soundHome, fairy.stopOperation);
}

void GlavnaBiranje::Choose(int index) {
    StopIntroduceAll();
    const fairies::Fairy& fairy = fairies::At(index);
    buttonsFlurry->ButtonClick(fairy.chooseLabel);
    Adtools_3::showInterstitial(fairy.choosePlace);
    // The index is kept in GameState, outside this component, so it outlasts the scene that is
    // about to be replaced.
    GameState::redBrojLika = index;
    // Set only for fairies whose entry asks for it; for the others the earlier value stands.
    if (fairy.chooseOpensDressUp) GameState::isMakeUp = 0;
    // Input stays open: a second choice within the wait overwrites the first, and the first
    // load ends both sequences.
    StartCoroutine(MyLoadLevel("Loading"), "MyLoadLevel");
}

void GlavnaBiranje::Character1Click() { Choose(0); }
void GlavnaBiranje::Character2Click() { Choose(1); }
void GlavnaBiranje::Character3Click() { Choose(2); }
void GlavnaBiranje::Character4Click() { Choose(3); }

// The name is taken by value because the routine is suspended for a second, by which time the
// caller's temporary string is gone.
Routine GlavnaBiranje::MyLoadLevel(std::string name) {
    GameState::loadingScene = "ScenaPlay";
    co_await platform::WaitSeconds(1);
    // Loads the scene passed in. ScenaPlay is not loaded here, only left in GameState.
    platform::SceneManager::LoadScene(name);
}

// ---- buttons, dialogs, links ---------------------------------------------------------------

void GlavnaBiranje::SetAllButtonColliders(bool enabled) {
    // Includes the colliders of inactive buttons, so one that is shown later is already in the
    // right state.
    for (auto* col : allButtons->GetComponentsInChildren<platform::BoxCollider>(true)) col->SetEnabled(enabled);
}

Routine GlavnaBiranje::ButtonsColliderState(bool active) {
    return screen::SwitchCollidersAfter(0.3, allButtons, active);
}

// The delay applies to switching off too; code that must lock the characters at once sets the
// collider directly.
Routine GlavnaBiranje::TurnOnCharColliders(bool state) {
    co_await platform::WaitSeconds(0.5);
    charactersCollider->SetEnabled(state);
}

void GlavnaBiranje::AnimateButton(GameObject* btn) {
    if (!btn) throw platform::NullReference("AnimateButton: no object");
    // Objects without btn in their name are left alone, while a null object throws.
    if (btn->name.find("btn") == std::string::npos) return;
    screen::PlayPressClip(*btn, screen::kPressClip, 1);
}

// Moves the side column the other way on each call. The flag flips only after all the triggers are
// set, so a missing animator throws and leaves it unchanged.
void GlavnaBiranje::DugmiciLevoAnimacija() {
    const char* trigger = isButtonsDown == 1 ? "gore" : "dole";
    for (const char* path : kSideColumn) {
        GameObject* o = GameObject::Find(path);
        auto* animator = o ? o->GetComponent<platform::Animator>() : nullptr;
        if (!animator) throw platform::NullReference(std::string("side button animator missing: ") + path);
        animator->SetTrigger(trigger);
    }
    isButtonsDown = isButtonsDown == 1 ? 0 : 1;
}

void GlavnaBiranje::MusicControl() {
    // The music's object goes along so that the flip can switch it with the faces; SoundControl
    // has no such object to pass.
    const toggle::Flip f = toggle::FlipAndShow({kMusicKey, musicON, musicOFF, homeSound.get()});
    musicTest = f.on;
    platform::Debug::Log("#zvukTmp" + std::to_string(f.was));
}

void GlavnaBiranje::SoundControl() {
    const toggle::Flip f = toggle::FlipAndShow({kSoundKey, soundON, soundOFF});
    soundTest = f.on;
    platform::Debug::Log("#soundTmp" + std::to_string(f.was));
}

void GlavnaBiranje::btnSite() {
    platform::Application::OpenURL(GameState::linkSite);
    buttonsFlurry->ButtonClick("about***linkSite");
}

void GlavnaBiranje::btnFacebook() { CallHost("OpenFacebook"); }

void GlavnaBiranje::btnYoutube() {
    platform::Application::OpenURL(GameState::linkYT);
    buttonsFlurry->ButtonClick("about***linkYoutube");
}

void GlavnaBiranje::btnGooglePlay() {
    CallHost("MoreGames", {GameState::linkMoreGames});
    buttonsFlurry->ButtonClick("about***linkGooglePlay");
}

void GlavnaBiranje::btnPrivacyPolicy() {
    platform::Application::OpenURL(GameState::linkPP);
    buttonsFlurry->ButtonClick("about***linkPrivacyPolicy");
}

void GlavnaBiranje::btnRateUs(int close) {
    platform::Debug::Log("Rate us");
    CallHost("Rate", {""});
    buttonsFlurry->ButtonClick("about***linkRateUs");
    // Passing 1 also closes the rate prompt and releases the characters; any other value leaves
    // the dialogs as they are.
    if (close == 1) {
        rateDialog->SetActive(false);
        StartCoroutine(TurnOnCharColliders(true), "TurnOnCharColliders");
    }
}

// The game's own quit question, for a host without an exit dialog of its own (the desktop's).
void GlavnaBiranje::OtvoriIzlaz() {
    // A repeated request while the question is already showing changes nothing.
    if (quitDialog->activeSelf()) return;
    quitDialog->SetActive(true);
}

void GlavnaBiranje::QuitGame() {
    buttonsFlurry->ButtonClick("ScenaBiranje***Quit");
    soundHome->PlayClickSound();
    platform::Resources::UnloadUnusedAssets();
    platform::Debug::Log("Izlazim iz igre");
    platform::Application::Quit();
}

void GlavnaBiranje::CloseDialogEvent(GameObject* obj) {
    if (!obj) throw platform::NullReference("CloseDialogEvent: no dialog");
    // Runs while the dialog is still active; it is hidden only at the end. The flurry object is
    // optional here, and null is passed without it.
    screen::DialogClosing(*obj, "ulaz", buttonsFlurry.get() ? &buttonsFlurry->gameObject() : nullptr);
    soundHome->PlayClickSound();
    // Both locks are lifted whichever dialog was closed, which covers the about dialog's two and
    // the rate prompt's one. The routines belong to this component and not to the dialog being
    // hidden.
    StartCoroutine(ButtonsColliderState(true), "ButtonsColliderState");
    StartCoroutine(TurnOnCharColliders(true), "TurnOnCharColliders");
    obj->SetActive(false);
}

// ---- registry ------------------------------------------------------------------------------

void GlavnaBiranje::Describe(platform::TypeBuilder<GlavnaBiranje>& t) {
    // These values live in GameState and are shared; here they are only made reachable under this
    // type.
    t.staticField("loadingScene", &GameState::loadingScene);
    t.staticField("linkRateUs", &GameState::linkRateUs);
    t.staticField("linkMoreGames", &GameState::linkMoreGames);
    t.staticField("linkSite", &GameState::linkSite);
    t.staticField("linkPP", &GameState::linkPP);
    t.staticField("linkYT", &GameState::linkYT);

    // The registered name is the string, so a member can be renamed without touching it, but
    // changing the string breaks whatever looks it up.
    t.field("aboutDialog", &GlavnaBiranje::aboutDialog);
    t.field("quitDialog", &GlavnaBiranje::quitDialog);
    t.field("moreGamesDialog", &GlavnaBiranje::moreGamesDialog);
    t.field("rateDialog", &GlavnaBiranje::rateDialog);
    t.field("characters", &GlavnaBiranje::characters);
    t.field("allButtons", &GlavnaBiranje::allButtons);
    t.field("charactersCollider", &GlavnaBiranje::charactersCollider);
    t.field("soundHome", &GlavnaBiranje::soundHome);
    t.field("buttonsFlurry", &GlavnaBiranje::buttonsFlurry);
    t.field("homeSound", &GlavnaBiranje::homeSound);
    t.field("musicON", &GlavnaBiranje::musicON);
    t.field("musicOFF", &GlavnaBiranje::musicOFF);
    t.field("soundON", &GlavnaBiranje::soundON);
    t.field("soundOFF", &GlavnaBiranje::soundOFF);
    t.field("prica1", &GlavnaBiranje::prica1);
    t.field("prica2", &GlavnaBiranje::prica2);
    t.field("prica3", &GlavnaBiranje::prica3);
    t.field("prica4", &GlavnaBiranje::prica4);
    t.field("kruzici", &GlavnaBiranje::kruzici);
    // Awake overwrites zvuk and sound from the stored settings, whatever was put into them before.
    t.field("zvuk", &GlavnaBiranje::zvuk);
    t.field("sound", &GlavnaBiranje::sound);
    t.field("musicTest", &GlavnaBiranje::musicTest);
    t.field("soundTest", &GlavnaBiranje::soundTest);
    t.field("isButtonsDown", &GlavnaBiranje::isButtonsDown);
    t.field("rez", &GlavnaBiranje::rez);
    t.field("startingSlider", &GlavnaBiranje::startingSlider);
    t.field("time_", &GlavnaBiranje::time_);
    t.field("mouseUpCharacter", &GlavnaBiranje::mouseUpCharacter);
    t.field("test1", &GlavnaBiranje::test1);
    t.field("test2", &GlavnaBiranje::test2);
    t.field("test3", &GlavnaBiranje::test3);
    t.field("test4", &GlavnaBiranje::test4);
    t.field("showAdds", &GlavnaBiranje::showAdds);

    // Operations callable by name. Those that return a Routine are coroutines, with waits inside,
    // and do not finish within the call.
    t.op("btnSite", &GlavnaBiranje::btnSite);
    t.op("btnFacebook", &GlavnaBiranje::btnFacebook);
    t.op("btnYoutube", &GlavnaBiranje::btnYoutube);
    t.op("btnGooglePlay", &GlavnaBiranje::btnGooglePlay);
    t.op("btnPrivacyPolicy", &GlavnaBiranje::btnPrivacyPolicy);
    t.op("btnRateUs", &GlavnaBiranje::btnRateUs);
    t.op("QuitGame", &GlavnaBiranje::QuitGame);
    t.op("OtvoriIzlaz", &GlavnaBiranje::OtvoriIzlaz);
    t.op("CloseDialogEvent", &GlavnaBiranje::CloseDialogEvent);
    t.op("MusicControl", &GlavnaBiranje::MusicControl);
    t.op("SoundControl", &GlavnaBiranje::SoundControl);
    t.op("OnSliderChange", &GlavnaBiranje::OnSliderChange);
    t.op("BtnK1", &GlavnaBiranje::BtnK1);
    t.op("BtnK2", &GlavnaBiranje::BtnK2);
    t.op("BtnK3", &GlavnaBiranje::BtnK3);
    t.op("BtnK4", &GlavnaBiranje::BtnK4);
    t.op("Character1Click", &GlavnaBiranje::Character1Click);
    t.op("Character2Click", &GlavnaBiranje::Character2Click);
    t.op("Character3Click", &GlavnaBiranje::Character3Click);
    t.op("Character4Click", &GlavnaBiranje::Character4Click);
    t.op("ButtonsColliderState", &GlavnaBiranje::ButtonsColliderState);
    t.op("TurnOnCharColliders", &GlavnaBiranje::TurnOnCharColliders);
    t.op("AnimateButton", &GlavnaBiranje::AnimateButton);
    t.op("DugmiciLevoAnimacija", &GlavnaBiranje::DugmiciLevoAnimacija);
    t.op("StopIntroduceAll", &GlavnaBiranje::StopIntroduceAll);
    t.op("MyLoadLevel", &GlavnaBiranje::MyLoadLevel);
    t.op("IntroduceZezav", &GlavnaBiranje::IntroduceZezav);
    t.op("IntroduceAria", &GlavnaBiranje::IntroduceAria);
    t.op("IntroducePhilip", &GlavnaBiranje::IntroducePhilip);
    t.op("IntroduceCharacter4", &GlavnaBiranje::IntroduceCharacter4);
}
