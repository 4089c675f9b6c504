/*
 * Runs the dress-up and make-up screen: pointer releases and scene-bound buttons become changes to
 * the fairy's clothes, make-up, background, dialogs and photo menus. Presses on scene colliders
 * arrive through Update and PointerStep, item taps on the canvas through ClickElement, and both
 * meet in ButtonClickEvent, which looks the name up in the row and family tables. Category taps go
 * through OpenCategory, which sets the shared state (isDressUpButtons, makeUpDeo,
 * GameState::komadOdece) that later item taps, icons and highlights are read from. Start has to
 * run first, because it picks the fairy and sizes the status lists. Longer actions run as
 * coroutines or as glides that Update advances frame by frame.
 */
#include "play/button_manager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "common/categories.hpp"
#include "common/fairies.hpp"
#include "common/screen_kit.hpp"
#include "common/toggle.hpp"
#include "host/adtools_3.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scrollbar.hpp"
#include "play/glavna.hpp"

using platform::GameObject;
using platform::Routine;
using platform::Vector3;
using screen::Required;
using screen::RequiredComponent;

namespace {

constexpr const char* kColumnScrollbar = "Canvas/Panel/Scroll View/Scrollbar";
constexpr const char* kMakeUpScrollbar = "Canvas/ButtonsCategories/ScrollField/Scrollbar";
// A prefix: the button's number, counted from 1, is appended, so highlight 0 is the object ending
// in "Button1".
constexpr const char* kCategoryButton = "Canvas/Panel/Scroll View/ContentPanel/Button";
constexpr const char* kColumnView = "Canvas/Panel/Scroll View";
constexpr const char* kColumnContent = "Canvas/Panel/Scroll View/ContentPanel";
constexpr float kColumnGlide = 10;      // share of the way per second, as the fairy's glides
constexpr float kColumnRest = 0.002f;   // this close, the column stops on its target
constexpr float kColumnMargin = 0.15f;  // room kept around the button, in the column's units
// Also a prefix; ShowIcons extends it to paths such as ".../Button3/Image3".
constexpr const char* kItemButton = "Canvas/Panel/Elementi/Button";
constexpr const char* kSideMenu = "MainScena/Buttons/btnDesno/ostliHolder";
constexpr const char* kRightButtons = "MainScena/Buttons/DugmiciDesno";
constexpr const char* kMusicButton = "MainScena/Buttons/DugmiciDesno/btnMusic";
constexpr const char* kSoundButton = "MainScena/Buttons/DugmiciDesno/btnSound";
// The settings buttons that FireOn moves together; its parameter is a reference to an array of
// exactly three, so a longer or shorter list does not compile.
constexpr const char* const kSettingsFan[3] = {
    "MainScena/Buttons/DugmiciDesno/btnMusic",
    "MainScena/Buttons/DugmiciDesno/btnSound",
    "MainScena/Buttons/DugmiciDesno/btnAbout",
};
constexpr const char* const kPhotoMenuFan[3] = {
    "MenuChoose/Dugmici/DugmiciDesno/btnSounds",
    "MenuChoose/Dugmici/DugmiciDesno/btnLike",
    "MenuChoose/Dugmici/DugmiciDesno/btnAbout",
};
constexpr const char* kBackgroundIcons = "Ikone/Pozadine";
constexpr const char* kMusicKey = toggle::kMusic;
constexpr const char* kSoundKey = toggle::kSound;

constexpr int kBackgrounds = PromeniPozadinu::kBackgrounds;
using categories::Applier;

using screen::MainCamera;

// Where dugmiciSvi sits while the play screen is in use, and the place it is moved to while the
// photo menu or the more-games dialog covers the screen.
const Vector3 kButtonsHome{0, -25, -3};
const Vector3 kButtonsAway{0, 40, 0};
// The size CloseMoreGames restores after MoreGamesSize has changed the zoom; it is a fixed value,
// not the one in force before the dialog opened.
constexpr float kPlayCameraSize = 14;
constexpr double kShuffleStep = 0.1;

std::string Flag(bool b) { return b ? "true" : "false"; }

// Orthographic size of the more-games zoom: the bound 0.48 of the second band is a float, every
// other bound a double compared with the widened aspect.
float MoreGamesSize(float a, float current) {
    // Widening is exact, so d is the float's true value. The aspect 0.48f is slightly under the
    // double 0.48 and takes the first band, and the next float up takes the second, so no aspect
    // falls between them.
    const double d = a;
    float size = current;
    if (d <= 0.48) {
        size = 11;
        platform::Debug::Log("More games! set 11");
    }
    // The bands at work: a 9:16 portrait screen has aspect 0.5625 and gets 8.5, a 3:4 one has 0.75
    // and gets 6.7. No float equals the double 0.8, so the two strict comparisons around it leave
    // no gap.
    if (a > 0.48f && d <= 0.53)
        size = 9.5f;
    else if (d > 0.53 && d <= 0.63)
        size = 8.5f;
    else if (d > 0.63 && d <= 0.7)
        size = 8.1f;
    else if (d > 0.7 && d < 0.8)
        size = 6.7f;
    else if (d > 0.8)
        size = 6.5f;
    return size;
}

// Resource path of item n (1..6) of category elem, as an applier builds it.
template <class Applier>
std::string ItemPath(const Applier& a, int R, int elem, int n) {
    // For item 3 this is "Odeca/", the fairy's part, the category's part and "3". R and elem count
    // from 0 and n from 1; at() throws on an index outside the applier's lists.
    return "Odeca/" + a.likPath.at(static_cast<std::size_t>(R)) + a.folderPaths.at(static_cast<std::size_t>(elem)) +
           std::to_string(n);
}

// The item of category elem that she wears (1..6), 0 for none: its picture is on the layer.
template <class Applier>
int WornItem(const Applier& a, int R, int elem) {
    // The outfit is read back from the picture on the layer instead of being stored separately, so
    // this answer follows whatever last changed the layer, be it a tap or a shuffle.
    const auto& layer = a.deloviHolder.at(static_cast<std::size_t>(elem));
    if (!layer || !layer->sprite) return 0;
    const std::string& shown = layer->sprite->name;
    for (int n = 1; n <= 6; ++n) {
        // A sprite cut from a sheet carries "#" and more after the path. Requiring the "#" keeps a
        // path ending in 1 from matching a name ending in 10.
        const std::string path = ItemPath(a, R, elem, n);
        if (shown == path || shown.rfind(path + "#", 0) == 0) return n;
    }
    return 0;
}

// Puts the item on whatever the applier remembers: a random outfit never takes one off because
// it happens to be the one chosen last.
template <class Applier>
void Forget(Applier& a, int R, int elem, int n) {
    // The whole path is compared, so the same item number remembered from another category or
    // fairy stays remembered.
    if (a.oldPath == ItemPath(a, R, elem, n)) a.oldPath.clear();
}

// The faces of the item row show item `worn` (none: 0) of category elem, and the applier
// remembers it as the last choice, so the next tap on it takes it off.
template <class Applier, class Faces>
void ShowWorn(Applier& a, Faces& faces, int R, int elem) {
    // With nothing worn this is 0: the faces are reset with -1, the highlight is skipped because
    // at() would throw on that index, and the remembered path becomes empty.
    const int worn = WornItem(a, R, elem);
    a.ResetButtons(worn - 1);
    if (worn > 0) faces.at(static_cast<std::size_t>(worn - 1))->sprite = a.activeSprite;
    a.oldPath = worn > 0 ? ItemPath(a, R, elem, worn) : std::string();
}

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void ButtonManager::ResetStatus() {
    // True means that the next tap on the category will highlight its button. Both lists are
    // refilled together, so opening a category of one kind also re-arms those of the other.
    dressUpBtnStatus.assign(categories::CountOf(Applier::DressUp), true);
    makeUpBtnStatus.assign(categories::CountOf(Applier::MakeUp), true);
}

// Prepares the screen for the fairy chosen earlier and leaves the first category to the opening
// scroll, which opens it when the scroll ends.
void ButtonManager::Start() {
    GameObject& root = Required("GlavnaSkripta");
    Glavna& glavna = RequiredComponent<Glavna>(root);

    // The lists need their full size before a category is opened, since DressUpCategory and
    // MakeUpCategory index them with at().
    ResetStatus();
    GameObject& column = Required(kColumnScrollbar);
    // Kept so that later steps can reach the bar, and so that OpeningScrollStep can tell a hidden
    // column from a missing one.
    columnScrollbar_ = column.ref();
    // The opening scroll runs from 1 down to 0, so the bar is put at its upper end first.
    RequiredComponent<platform::Scrollbar>(column).SetValue(1);
    // GameState is static and outlives the screen; 0 records the side menu as closed, so the next
    // menu press fires "show".
    GameState::buttonsDole = 0;
    // The item buttons start on dress-up items; the open category must be one of them, whatever
    // an earlier visit left open (a make-up category would index past the dress-up wardrobe).
    GameState::komadOdece = 0;

    // vilaPlay is the object the glides move, so it has to be set before Update first runs one.
    vilaPlay = glavna.Root(GameState::redBrojLika);
    vilaPlay->SetActive(true);
    // The starting pose follows the mode directly, without a glide. Make-up mode also sets its own
    // category bar to the middle.
    if (GameState::isMakeUp == 1) {
        vilaPlay->transform().SetLocalPosition({0, 0, 0});
        vilaPlay->transform().SetLocalScale(GameState::makeUpZoom);
        RequiredComponent<platform::Scrollbar>(Required(kMakeUpScrollbar)).SetValue(0.5f);
    }
    if (GameState::isMakeUp == 0) {
        vilaPlay->transform().SetLocalPosition(GameState::dressUpPos);
        vilaPlay->transform().SetLocalScale(GameState::dressUpZoom);
    }
    menjajPozadinu->Promeni(false);
    // From the next Update on, OpeningScrollStep drives the column until it reaches 0.
    startingSlider = true;
}

// The order matters: when the opening scroll ends it opens a category, and the column and fairy
// glides that this requests start in the same frame.
void ButtonManager::Update() {
    if (startingSlider) OpeningScrollStep();
    // A negative target means that no glide is under way; real targets are clamped to 0..1.
    if (columnTarget_ >= 0) ColumnGlideStep();
    if (goMakeUp) GlideStep(goMakeUp, GameState::makeUpPos, GameState::makeUpZoom);
    if (goDressUp) GlideStep(goDressUp, GameState::dressUpPos, GameState::dressUpZoom);
    // Input stops here just when BackKeyStep reports that a photo screen or the final screen is
    // up. After the other back-key actions the pointer is still handled in this frame.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && BackKeyStep()) return;
    PointerStep();
}

void ButtonManager::OpeningScrollStep() {
    // The path is looked up afresh in each step, and the reference kept by Start serves when the
    // lookup finds nothing.
    GameObject* o = GameObject::Find(kColumnScrollbar);
    // Hidden behind the photo menu: the scroll waits until the column is back.
    if (!o && columnScrollbar_ && !columnScrollbar_->activeInHierarchy()) return;
    auto* bar = o ? o->GetComponent<platform::Scrollbar>() : nullptr;
    // Giving up clears the flag, so the error is logged once and not on each frame; the first
    // category is then not opened from here.
    if (!bar) {
        platform::Debug::LogError("Slider not found.");
        startingSlider = false;
        return;
    }
    // The whole run takes about 1.2 seconds if time starts at 0: after 0.6 seconds time is 0.5,
    // and a continuous bar stands halfway.
    bar->SetValue(platform::Lerp(1.0f, 0.0f, time));
    if (time < 1) time += platform::Time::deltaTime / 1.2f;
    // The exact comparison works because SetValue clamps to 0..1: once time reaches or passes 1
    // the value lands on 0 itself.
    if (bar->value() == 0.0f) {
        startingSlider = false;
        ClickButton1();
    }
}

// Sets a scroll target when the category's button is not wholly visible; ColumnGlideStep does the
// moving. highlight counts from 0, the buttons' names from 1. If a needed object or component is
// missing, the column stays where it is.
void ButtonManager::BringCategoryIntoView(int highlight) {
    GameObject* view = GameObject::Find(kColumnView);
    GameObject* content = GameObject::Find(kColumnContent);
    GameObject* button = GameObject::Find(kCategoryButton + std::to_string(highlight + 1));
    auto* bar = columnScrollbar_ ? columnScrollbar_->GetComponent<platform::Scrollbar>() : nullptr;
    if (!view || !content || !button || !bar) return;
    auto* viewRect = view->GetComponent<platform::RectTransform>();
    auto* contentRect = content->GetComponent<platform::RectTransform>();
    auto* buttonRect = button->GetComponent<platform::RectTransform>();
    if (!viewRect || !contentRect || !buttonRect) return;
    // In the content's own units: at value v its bottom lies hidden * v below the view's bottom.
    const float bottom = contentRect->localMin().y;
    // The height that does not fit. With content 10 high, pivot in the middle and a view 4 high,
    // hidden is 6 and bottom is -5: value 0 shows -5 to -1, value 1 shows 1 to 5.
    const float hidden = contentRect->size.y - viewRect->size.y;
    // Content that fits needs no scrolling, and the divisions below need a positive height.
    if (hidden <= 0) return;
    const float y = button->transform().localPosition().y;
    // The value with the button's edge (and, where it glides, a little room) at the view's top
    // or at its bottom.
    auto atTop = [&](float room) {
        // Solves bottom + value * hidden + view height = upper edge + room. In the example above,
        // a button 1 high at y 3 gives (3.5 + 5 - 4) / 6 = 0.75 without room.
        return (y + buttonRect->size.y * 0.5f + room - bottom - viewRect->size.y) / hidden;
    };
    // The same for the lower edge: (2.5 + 5) / 6 = 1.25, so that button is wholly in view for
    // values from 0.75 to 1.25, which the bar's own limit cuts at 1.
    auto atBottom = [&](float room) { return (y - buttonRect->size.y * 0.5f - room - bottom) / hidden; };
    // While a glide is under way, its destination is what counts, so a second tap is judged by
    // where the column will stop.
    const float v = columnTarget_ >= 0 ? columnTarget_ : bar->value();
    // The small tolerance keeps rounding from starting a glide for a button that already touches
    // the edge. A target set earlier stays in force.
    if (v >= atTop(0) - 1e-4f && v <= atBottom(0) + 1e-4f) return;
    // With the margin of 0.15 the example button gets a lowest value of 0.775. These are the two
    // resting places, near the view's top and near its bottom.
    const float lowest = atTop(kColumnMargin), highest = atBottom(kColumnMargin);
    // Partly in view (a button just tapped at the edge), it comes in by the shortest way; out
    // of view (a mode button's category), it comes to the top of the column, with the
    // categories that follow it in its group below it.
    const float viewBottom = bottom + v * hidden, viewTop = viewBottom + viewRect->size.y;
    // Half the button's height: it is partly in view when its span overlaps the view's span at v.
    const float edge = buttonRect->size.y * 0.5f;
    const bool partly = y + edge > viewBottom && y - edge < viewTop;
    // A button cut off below the view goes to the bottom place: at y -3 and v 0.3 the view spans
    // -3.2 to 0.8, and highest is 0.225. Other cases take the top place. The clamp serves the end
    // buttons: at y 4.5 the top place would be 1.025 and becomes 1.
    columnTarget_ = std::clamp(partly && v > highest ? highest : lowest, 0.0f, 1.0f);
}

void ButtonManager::ColumnGlideStep() {
    auto* bar = columnScrollbar_ ? columnScrollbar_->GetComponent<platform::Scrollbar>() : nullptr;
    // A finger on the screen takes the column over; the opening scroll owns it while it runs.
    if (!bar || startingSlider || platform::Input::GetMouseButton(0)) {
        // The glide is dropped, not paused: lifting the finger does not resume it, and a new
        // category tap has to set a target again.
        columnTarget_ = -1;
        return;
    }
    const float v = bar->value();
    // Each step covers a share of what is left, so the bar would only creep up on the target;
    // inside this distance it is set exactly and the glide ends.
    if (std::abs(v - columnTarget_) < kColumnRest) {
        bar->SetValue(columnTarget_);
        columnTarget_ = -1;
        return;
    }
    // At 60 frames a second the share is about a sixth of the remaining way, so the column starts
    // fast and slows down.
    bar->SetValue(platform::Lerp(v, columnTarget_, kColumnGlide * platform::Time::deltaTime));
}

// Moves the fairy towards one mode's place and scale. flag is the caller's goMakeUp or goDressUp,
// and clearing it does more than stop the glide: DressUpCategory refuses to open while goMakeUp is
// set, and MakeUpCategory while goDressUp is.
void ButtonManager::GlideStep(bool& flag, Vector3 pos, Vector3 zoom) {
    auto& t = vilaPlay->transform();
    // The cap keeps a long frame from overshooting: a step of 0.2 seconds would give 2, and
    // becomes 1, which lands on the goal.
    const float k = std::min(platform::Time::deltaTime * 10, 1.0f);
    t.SetPosition(Vector3::Lerp(t.position(), pos, k));
    t.SetLocalScale(Vector3::Lerp(t.localScale(), zoom, k));
    // Arrival is judged by height alone; the remaining difference in the other axes and in the
    // scale is then closed in one step.
    if (std::abs(t.position().y - pos.y) < 0.1f) {
        flag = false;
        t.SetLocalPosition(pos);
        t.SetLocalScale(zoom);
    }
}

bool ButtonManager::BackKeyStep() {
    // The photo screens and the final screen answer the back key themselves.
    if (menuSlikanje->activeSelf() || ZadnjiEkran->activeSelf()) return true;
    // The checks form a chain, so one press closes one layer, and the screen is left just when
    // none of these is open.
    if (MenuChoose->activeSelf()) {
        ButtonsHome();
        MenuChoose->SetActive(false);
    } else if (moreGamesDialog->activeSelf()) {
        CloseMoreGames();
    } else if (aboutDialog->activeSelf()) {
        Adtools_3::HideBanner();
        // OnAbout switched the right-hand buttons' colliders off; this turns them on again after
        // the same delay.
        StartCoroutine(ButtonsColliderState(true), "ButtonsColliderState");
        aboutDialog->SetActive(false);
    } else {
        StartCoroutine(PovratakNaGlavnu(), "PovratakNaGlavnu");
    }
    return false;
}

void ButtonManager::PointerStep() {
    const screen::Release r = screen::PointerRelease();
    if (!r.released) return;
    // Stored before the dispatch because handlers read it, for the press animation and for labels.
    // It is updated even when the release is not to be acted on.
    rez = r.picked;
    if (!r.act) return;
    // Every collider of that name on the ray gets the press, so two stacked ones act twice.
    for (int n = screen::CountNamedOnRay(r.point, rez); n > 0; --n) ButtonClickEvent(rez, true);
}

std::string ButtonManager::RaycastFunct(Vector3 tach) { return screen::PickName(tach); }

// ---- dispatch ------------------------------------------------------------------------------

void ButtonManager::Send(const std::string& label) { screen::Send(buttonKomunikacija.get(), label); }
void ButtonManager::ClickSound() { voice->PlaySoundKlik(); }
// Works on the object named by the last pick, and AnimateButton throws when there is no object of
// that name.
void ButtonManager::PressAnimation() { AnimateButton(GameObject::FindByName(rez)); }
// Moves just the dugmiciSvi group; OnKamera hides the category panel separately, and ButtonsHome
// brings both back.
void ButtonManager::ButtonsAway() { dugmiciSvi->transform().SetLocalPosition(kButtonsAway); }
void ButtonManager::ButtonsHome() {
    dugmiciSvi->transform().SetLocalPosition(kButtonsHome);
    buttonsCategories->SetActive(true);
}

// The names the dress-up screen answers, with their conditions and steps.
const screen::Row<ButtonManager> ButtonManager::kRows[] = {
    {"btnDressUp", nullptr, &ButtonManager::OnDressUp},
    {"btnMakeUp", nullptr, &ButtonManager::OnMakeUp},
    {"btnPozadina", &ButtonManager::PhotoClosedAndSideMenuOut, &ButtonManager::OnBackgroundStep},
    {"btnMenu", nullptr, &ButtonManager::OnMenu},
    {"btnSettings", nullptr, &ButtonManager::OnSettings},
    {"btnMusicON", nullptr, &ButtonManager::OnMusicOn},
    {"btnMusicOFF", nullptr, &ButtonManager::OnMusicOff},
    {"btnSoundON", nullptr, &ButtonManager::OnSoundOn},
    {"btnSoundOFF", nullptr, &ButtonManager::OnSoundOff},
    {"btnShuffle", nullptr, &ButtonManager::OnShuffle},
    {"btnHome", nullptr, &ButtonManager::OnHome},
    {"btnKamera", &ButtonManager::PhotoClosed, &ButtonManager::OnKamera},
    {"btnCloseMenuChoose", nullptr, &ButtonManager::OnCloseMenuChoose},
    {"btnTakePhoto", &ButtonManager::CameraAllowed, &ButtonManager::OnTakePhoto},
    {"btnLoadPhoto", &ButtonManager::StorageAllowed, &ButtonManager::OnLoadPhoto},
    {"btnSave", &ButtonManager::PhotoClosed, &ButtonManager::OnSave},
    {"btnFinish", &ButtonManager::PhotoClosed, &ButtonManager::OnFinish},
    {"btnAbout", nullptr, &ButtonManager::OnAbout},
    {"btnCloseAbout", nullptr, &ButtonManager::OnCloseAbout},
    {"btnMoreGames", nullptr, &ButtonManager::OnMoreGames},
    {"btnCloseMoreGames", nullptr, &ButtonManager::OnCloseMoreGames},
};

// Numbered names: prefix, suffix, how many there are, and the handler that receives the number.
// ClickElement builds names of the first three kinds, so a changed prefix or suffix has to change
// there too.
const screen::Family<ButtonManager> ButtonManager::kFamilies[] = {
    {"dugmeElem", "", categories::kItems, &ButtonManager::OnDressUpItem},
    {"elem", "_m", categories::kItems, &ButtonManager::OnMakeUpItem},
    {"btnPoz", "", kBackgrounds, &ButtonManager::OnBackgroundItem},
    {"Character", "", fairies::kCount, &ButtonManager::OnCharacter},
};

// The common entrance for collider presses and for the canvas item buttons; going through the
// tables applies a row's condition, such as PhotoClosed, before its handler.
void ButtonManager::ButtonClickEvent(const std::string& name, bool /*firstClick*/) {
    screen::Dispatch<ButtonManager>(*this, name, kRows, kFamilies);
}

// False while either the photo menu or the photo screen is up, so the rows that use it ignore
// presses that belong to those screens.
bool ButtonManager::PhotoClosed() { return !MenuChoose->activeSelf() && !menuSlikanje->activeSelf(); }
// Besides, buttonsDole has to be 1, which DugmiciDesnoAnimacija sets when it shows the side menu.
bool ButtonManager::PhotoClosedAndSideMenuOut() { return PhotoClosed() && GameState::buttonsDole == 1; }

// The item goes to the open category, so komadOdece must hold a dress-up index here; ClickElement
// sends this name just while isDressUpButtons is 0. The last argument is false for a tap and true
// in Shuffle.
void ButtonManager::OnDressUpItem(int n) {
    const int R = GameState::redBrojLika;
    dressUpTeksture.at(static_cast<std::size_t>(R))->PromeniOdecu(R, GameState::komadOdece, n, false);
    voice->PlayPostaviOdecu();
    Send("Scenaplay***dugmeElem" + std::to_string(n));
}

// Uses makeUpDeo, which counts within make-up. komadOdece is unsuitable here because
// MakeUpCategory stores a position in the whole category table there.
void ButtonManager::OnMakeUpItem(int n) {
    const int R = GameState::redBrojLika;
    makeUpTeksture.at(static_cast<std::size_t>(R))->MakeUp(R, makeUpDeo, n, false);
    ClickSound();
    Send("Scenaplay***elem" + std::to_string(n) + "_m");
}

void ButtonManager::OnBackgroundItem(int n) {
    ClickSound();
    menjajPozadinu->SetBackground(n);
    Send("ScenaBiranje***" + rez);
}

void ButtonManager::OnCharacter(int n) {
    // With the photo menu open the fairy stays silent, but the press is still reported.
    if (!MenuChoose->activeSelf()) {
        StartCoroutine(Talk(n), "Character" + std::to_string(n) + "Talk");
        // A sparkle as she answers, so a child playing without sound sees it too.
        efekti->Play();
    }
    // n comes from the object's name and counts from 1, while the fairy table counts from 0.
    Send(fairies::At(n - 1).playLabel);
}

// Starts the fairy's glide to the dress-up pose, records the mode in GameState and opens the first
// row of the category table.
void ButtonManager::OnDressUp() {
    goDressUp = true;
    PressAnimation();
    ClickSound();
    GameState::isMakeUp = 0;
    ClickButton1();
    Send("Scenaplay***btnDressUp");
}

// The make-up counterpart; ClickButton9 opens row 8 of the table, as rows count from 0.
void ButtonManager::OnMakeUp() {
    goMakeUp = true;
    PressAnimation();
    ClickSound();
    GameState::isMakeUp = 1;
    ClickButton9();
    Send("Scenaplay***btnMakeUp");
}

void ButtonManager::OnBackgroundStep() {
    menjajPozadinu->Promeni(false);
    ClickSound();
    Send("Scenaplay***btnPozadina");
}

void ButtonManager::OnMenu() {
    PressAnimation();
    DugmiciDesnoAnimacija();
    ClickSound();
    Send("Scenaplay***btnMenu");
}

void ButtonManager::OnSettings() {
    PressAnimation();
    ClickSound();
    DugmiciLevoAnimacija();
}

void ButtonManager::OnMusicOn() {
    // The ON and OFF names share one action, since MusicControl flips the stored state whichever
    // was pressed; the ON press adds a report.
    OnMusicOff();
    Send("ScenaBiranje***" + rez);
}

void ButtonManager::OnMusicOff() {
    AnimateButton(&Required(kMusicButton));
    ClickSound();
    MusicControl();
}

void ButtonManager::OnSoundOn() {
    // The same arrangement as for the music: one flip for both names, with a report for the ON
    // press.
    OnSoundOff();
    Send("ScenaBiranje***" + rez);
}

void ButtonManager::OnSoundOff() {
    AnimateButton(&Required(kSoundButton));
    ClickSound();
    SoundControl();
}

void ButtonManager::OnShuffle() {
    PressAnimation();
    ClickSound();
    // A tap while an outfit is still going on starts a fresh one: the child asked for another
    // outfit, and two running at once would interleave their steps (a dress taken off by the
    // other's same draw, a top without its skirt). The new one sets every category the stopped
    // one had reached.
    if (shuffleRun_ && !shuffleRun_->done) StopCoroutine(shuffleRun_);
    shuffleRun_ = StartCoroutine(Shuffle(), "Shuffle");
}

void ButtonManager::OnHome() {
    PressAnimation();
    ClickSound();
    // The screen stays up for another second, so the click and the report below happen before the
    // scene changes.
    StartCoroutine(PovratakNaGlavnu(), "PovratakNaGlavnu");
    Send("Scenaplay***btnHome");
}

void ButtonManager::OnKamera() {
    LetGoOfOpenCategory();  // the wardrobe menu goes away for the photo screens
    MenuChoose->SetActive(true);
    ButtonsAway();
    // ButtonsAway does not reach this panel, so it is hidden here; ButtonsHome shows it again on
    // closing.
    buttonsCategories->SetActive(false);
    ClickSound();
    Send("Scenaplay***btnKamera");
}

void ButtonManager::OnCloseMenuChoose() {
    MenuChoose->SetActive(false);
    ClickSound();
    Send("Scenaplay***dugmeCloseMenuChoose");
    ButtonsHome();
}

void ButtonManager::OnTakePhoto() {
    Adtools_3::HideBanner();
    PressAnimation();
    // The photo screen goes up before the menu goes down, so PhotoClosed does not turn true
    // between the two.
    menuSlikanje->SetActive(true);
    slikanje->SetActive(true);
    MenuChoose->SetActive(false);
    ClickSound();
    Send("Scenaplay***btnTakePhoto");
}

void ButtonManager::OnLoadPhoto() {
    PressAnimation();
    menuSlikanje->SetActive(true);
    // Opens the same photo screen as OnTakePhoto, with the picture-loading part in place of the
    // camera part.
    ucitajSliku->SetActive(true);
    MenuChoose->SetActive(false);
    ClickSound();
    Send("Scenaplay***btnLoadPhoto");
}

// Reached through the PhotoClosed row, so the final screen is not opened from here over the photo
// menus.
void ButtonManager::OnSave() {
    Adtools_3::showInterstitial("Save!");
    LetGoOfOpenCategory();
    ZadnjiEkran->SetActive(true);
    ClickSound();
    Send("Scenaplay***btnSave");
}

void ButtonManager::OnFinish() {
    ClickSound();
    // Both ways to the final screen report under the save label.
    Send("Scenaplay***btnSave");
    Adtools_3::showInterstitial("GameOver_A");
    LetGoOfOpenCategory();
    ZadnjiEkran->SetActive(true);
}

void ButtonManager::OnAbout() {
    ClickSound();
    Send("ScenaBiranje***btnAbout");
    PressAnimation();
    // Keeps the right-hand buttons from taking presses meant for the dialog; the switch comes 0.3
    // seconds later, through ButtonsColliderState.
    StartCoroutine(ButtonsColliderState(false), "ButtonsColliderState");
    Adtools_3::HideBanner();
    aboutDialog->SetActive(true);
}

void ButtonManager::OnCloseAbout() {
    ClickSound();
    auto& cam = MainCamera();
    // Only the height is reset; the camera's other two coordinates are carried over.
    const Vector3 p = cam.transform().localPosition();
    cam.transform().SetLocalPosition({p.x, 0, p.z});
    aboutDialog->SetActive(false);
}

void ButtonManager::OnMoreGames() {
    auto& cam = MainCamera();
    // The zoom depends on the screen's shape, since a narrow screen needs a larger orthographic
    // size to show the same width.
    cam.orthographicSize = MoreGamesSize(cam.aspect(), cam.orthographicSize);
    elementi->SetActive(false);
    allButtons->SetActive(false);
    Adtools_3::HideBanner();
    ButtonsAway();
    moreGamesDialog->SetActive(true);
    Send("ScenaBiranje***" + rez);
    ClickSound();
}

void ButtonManager::OnCloseMoreGames() {
    ClickSound();
    CloseMoreGames();
    Send("ScenaBiranje***" + rez);
}

// Shared by the close button and the back key: the camera, the panels and the banner come back.
void ButtonManager::CloseMoreGames() {
    // Undoes what OnMoreGames changed: the zoom, the two hidden panels, the buttons' place and the
    // banner. The camera is also brought back to x 0, with its height and depth kept.
    auto& cam = MainCamera();
    const Vector3 p = cam.transform().localPosition();
    cam.transform().SetLocalPosition({0, p.y, p.z});
    cam.orthographicSize = kPlayCameraSize;
    elementi->SetActive(true);
    allButtons->SetActive(true);
    Adtools_3::ShowBanner();
    dugmiciSvi->transform().SetLocalPosition(kButtonsHome);
    moreGamesDialog->SetActive(false);
    buttonsCategories->SetActive(true);
}

void ButtonManager::CloseDialogEvent(GameObject* obj) {
    if (!obj) throw platform::NullReference("CloseDialogEvent without a dialog");
    // The dialog is handed over while it is still active; it is switched off as the last step.
    screen::DialogClosing(*obj, "Ulaz", buttonKomunikacija.get());
    ClickSound();
    StartCoroutine(ButtonsColliderState(true), "ButtonsColliderState");
    obj->SetActive(false);
}

Routine ButtonManager::ButtonsColliderState(bool active) {
    // Not a coroutine body itself: the buttons' holder is looked up at the call, and the returned
    // routine does the waiting. It is passed as a reference object, not as a plain pointer.
    return screen::SwitchCollidersAfter(0.3, Required(kRightButtons).ref(), active);
}

// ---- categories and items ------------------------------------------------------------------

void ButtonManager::DressUpCategory(int c, int highlight, const std::string& label) {
    // While the fairy is still gliding to the make-up pose the tap is dropped whole, so the two
    // glides are not requested against each other.
    if (goMakeUp) return;
    // Remembered before the state changes, for the comparison at the end that decides whether the
    // previous category can be let go.
    const int wasMenu = isDressUpButtons, wasCategory = GameState::komadOdece;
    isDressUpButtons = 0;
    ResetAktivnihDugmica();
    goDressUp = true;
    // at() checks the index here, which is why the plain indexing further down is enough.
    if (dressUpBtnStatus.at(static_cast<std::size_t>(c))) SetButtonState(highlight);
    BringCategoryIntoView(highlight);
    // Computed before ResetStatus wipes the list. First tap: the entry is true, the button is
    // highlighted and the entry becomes false. Second tap on the same category: no new highlight,
    // and it becomes true again. Opening another category sets this entry back to true.
    const bool flipped = !dressUpBtnStatus[static_cast<std::size_t>(c)];
    ResetStatus();
    dressUpBtnStatus[static_cast<std::size_t>(c)] = flipped;
    // Has to come before ShowIcons and ShowWornItem, which both read the open category from here.
    GameState::komadOdece = c;
    ClickSound();
    ShowIcons(0);
    ShowWornItem();
    // Runs last, when the new icons are already on their buttons and so in use as the unused
    // assets are unloaded. Tapping the category already open skips the unloading.
    if (wasMenu != isDressUpButtons || wasCategory != GameState::komadOdece) LetGoOfOpenCategory();
    Send(label);
}

void ButtonManager::MakeUpCategory(int m, int highlight, const std::string& label) {
    // The mirror of the check in DressUpCategory: no make-up category opens during the glide to
    // the dress-up pose.
    if (goDressUp) return;
    const int wasMenu = isDressUpButtons, wasCategory = GameState::komadOdece;
    isDressUpButtons = 1;
    ResetAktivnihDugmica();
    ClickSound();
    goMakeUp = true;
    // The part number is for the make-up applier, while komadOdece below gets the matching row of
    // the whole table, which GetIconPath uses to find the icons. The two must be set together.
    makeUpDeo = m;
    if (makeUpBtnStatus.at(static_cast<std::size_t>(m))) SetButtonState(highlight);
    BringCategoryIntoView(highlight);
    const bool flipped = !makeUpBtnStatus[static_cast<std::size_t>(m)];
    ResetStatus();
    makeUpBtnStatus[static_cast<std::size_t>(m)] = flipped;
    GameState::komadOdece = categories::IndexOf(Applier::MakeUp, m);
    ShowIcons(0);
    ShowWornItem();
    if (wasMenu != isDressUpButtons || wasCategory != GameState::komadOdece) LetGoOfOpenCategory();
    Send(label);
}

void ButtonManager::OpenCategory(int k) {
    const categories::Category& c = categories::At(k);
    // Reported numbers count from 1 within each kind: part 0 of the dress-up categories is sent as
    // "btnDressUp1".
    const std::string number = std::to_string(c.part + 1);
    if (c.applier == Applier::DressUp)
        DressUpCategory(c.part, c.highlight, "Scenaplay***btnDressUp" + number);
    else
        MakeUpCategory(c.part, c.highlight, "Scenaplay***btnMakeUp" + number);
}

// The scene binds the category buttons to these, one per row of the category table.
void ButtonManager::ClickButton1() { OpenCategory(0); }
void ButtonManager::ClickButton2() { OpenCategory(1); }
void ButtonManager::ClickButton3() { OpenCategory(2); }
void ButtonManager::ClickButton4() { OpenCategory(3); }
void ButtonManager::ClickButton5() { OpenCategory(4); }
void ButtonManager::ClickButton6() { OpenCategory(5); }
void ButtonManager::ClickButton7() { OpenCategory(6); }
void ButtonManager::ClickButton8() { OpenCategory(7); }
void ButtonManager::ClickButton9() { OpenCategory(8); }
void ButtonManager::ClickButton10() { OpenCategory(9); }
void ButtonManager::ClickButton11() { OpenCategory(10); }
void ButtonManager::ClickButton12() { OpenCategory(11); }
void ButtonManager::ClickButton13() { OpenCategory(12); }
void ButtonManager::ClickButton14() { OpenCategory(13); }

void ButtonManager::ClickChangeBackground() {
    // Read before the menu value is overwritten; it tells whether a wardrobe category was open
    // until now.
    const bool wasBackgrounds = isDressUpButtons == 2;
    // Value 2 makes the item row stand for backgrounds: ClickElement then sends "btnPoz" names and
    // ShowWornItem marks the background on show. komadOdece keeps the last wardrobe category.
    isDressUpButtons = 2;
    dressUpTeksture.at(0)->ResetButtons(7);
    ClickSound();
    BringCategoryIntoView(categories::kBackgroundHighlight);
    // Works as the status lists do for the categories, with a single flag: a tap that finds it
    // true highlights the button, the next one just re-arms it.
    if (btnPoz) {
        SetButtonState(categories::kBackgroundHighlight);
        btnPoz = false;
    } else {
        btnPoz = true;
    }
    ResetStatus();
    ShowIcons(1);
    ShowWornItem();
    if (!wasBackgrounds) LetGoOfOpenCategory();
    Send("Scenaplay***btnPozadina");
}

// Covers the appliers of every fairy, not just the one on screen, and skips empty entries.
void ButtonManager::LetGoOfOpenCategory() {
    for (auto& a : dressUpTeksture)
        if (a) a->OtpustiKategoriju();
    for (auto& a : makeUpTeksture)
        if (a) a->OtpustiKategoriju();
    // Comes after the loops, so that whatever the appliers have let go of can be unloaded in the
    // same pass.
    platform::Resources::UnloadUnusedAssets();
}

// The same item buttons serve three menus, and isDressUpButtons decides which name is dispatched:
// button 2 becomes "elem2_m", "dugmeElem2" or "btnPoz2".
void ButtonManager::ClickElement(int n) {
    const std::string k = std::to_string(n);
    if (isDressUpButtons == 1) {
        ButtonClickEvent("elem" + k + "_m", true);
    } else if (isDressUpButtons == 0) {
        ButtonClickEvent("dugmeElem" + k, true);
    } else {
        ButtonClickEvent("btnPoz" + k, true);
        // The highlight counts from 0 and goes through the first fairy's applier, as in
        // ShowWornItem, whichever fairy is on screen.
        dressUpTeksture.at(0)->SetClickBack(n - 1);
    }
}

void ButtonManager::ClickElement1() { ClickElement(1); }
void ButtonManager::ClickElement2() { ClickElement(2); }
void ButtonManager::ClickElement3() { ClickElement(3); }
void ButtonManager::ClickElement4() { ClickElement(4); }
void ButtonManager::ClickElement5() { ClickElement(5); }
void ButtonManager::ClickElement6() { ClickElement(6); }

std::vector<GameObject*> ButtonManager::ButtonsCategories() {
    // A button that is not found stays as null in its place, so index i still means button i + 1.
    std::vector<GameObject*> out(categories::kColumnButtons, nullptr);
    for (int i = 0; i < categories::kColumnButtons; ++i)
        out[static_cast<std::size_t>(i)] = GameObject::Find(kCategoryButton + std::to_string(i + 1));
    return out;
}

// Gives one button the active face and the others the normal one. If num is a button that keeps
// its own face, the result is that no ordinary button looks active.
void ButtonManager::SetButtonState(int num) {
    const auto buttons = ButtonsCategories();
    for (int i = 0; i < categories::kColumnButtons; ++i) {
        // The set-apart categories' buttons (6 and 9) keep whatever face they have.
        if (categories::KeepsItsFace(i)) continue;
        GameObject* b = buttons[static_cast<std::size_t>(i)];
        // A gap in the column is an error here, whereas BringCategoryIntoView just does nothing
        // without the button.
        if (!b) throw platform::NullReference(kCategoryButton + std::to_string(i + 1) + " missing");
        RequiredComponent<platform::ui::Image>(*b).sprite = i == num ? imgActive : imgNormal;
    }
}

void ButtonManager::ResetAktivnihDugmica() {
    const auto r = static_cast<std::size_t>(GameState::redBrojLika);
    // Both appliers of the current fairy are reset, because the dress-up and make-up menus share
    // one row of item buttons.
    dressUpTeksture.at(r)->ResetButtons(11);
    makeUpTeksture.at(r)->ResetButtons(11);
}

void ButtonManager::ShowWornItem() {
    const int R = GameState::redBrojLika;
    const auto r = static_cast<std::size_t>(R);
    // The branch follows the open menu, so isDressUpButtons and the category have to be up to date
    // before the call.
    if (isDressUpButtons == 0) {
        MenjajTeksturu& a = *dressUpTeksture.at(r);
        // komadOdece can also hold a make-up row of the table, which lies outside the dress-up
        // categories; the range below keeps the index within the wardrobe.
        ShowWorn(a, a.dressUpElementi, R,
                 std::clamp(GameState::komadOdece, 0, categories::CountOf(Applier::DressUp) - 1));
    } else if (isDressUpButtons == 1) {
        MakeUpTeksture& a = *makeUpTeksture.at(r);
        ShowWorn(a, a.makeUpElementi, R, makeUpDeo);
    } else {
        // The backgrounds: the one behind her, through the first applier's faces as ever.
        MenjajTeksturu& first = *dressUpTeksture.at(0);
        // Without a background object or picture this is null, the loop does not run, and the
        // faces are simply reset.
        const auto* shown = menjajPozadinu->pozadinaSprite ? menjajPozadinu->pozadinaSprite->sprite.get() : nullptr;
        for (int n = 1; n <= kBackgrounds && shown; ++n) {
            const std::string path = "Pozadine/" + std::to_string(n);
            // The same name test as for clothes: "Pozadine/1" matches itself or "Pozadine/1#...",
            // but not "Pozadine/10".
            if (shown->name == path || shown->name.rfind(path + "#", 0) == 0) return first.SetClickBack(n - 1);
        }
        first.ResetButtons(7);
    }
}

std::string ButtonManager::GetIconPath() {
    // The folder is the fairy's own followed by the open category's; the clamp covers the whole
    // table, since komadOdece is used here as a table row.
    const std::string path = std::string(fairies::At(GameState::redBrojLika).iconFolder) + "/" +
                             categories::At(std::clamp(GameState::komadOdece, 0, categories::kCount - 1)).iconFolder;
    platform::Debug::Log(path);
    return path;
}

// 0 shows the open category's icons, and another value shows the backgrounds.
void ButtonManager::ShowIcons(int index) {
    const bool backgrounds = index != 0;
    const std::string path = backgrounds ? std::string(kBackgroundIcons) : GetIconPath();
    const char* error =
        backgrounds ? "Greska prilikom postavljanja ikonica pozadine." : "Greska prilikom postavljanja ikonica.";
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
    bool loaded = false;
    for (int k = 1; k <= 6; ++k) {
        const std::string kk = std::to_string(k);
        GameObject* o = GameObject::Find(kItemButton + kk + "/Image" + kk);
        if (!o) continue;
        // Loaded on the first item button found, so nothing is loaded when the row is absent. The
        // flag, not an emptiness test, also keeps a folder without sprites from being read again
        // for each button.
        if (!loaded) {
            sprites = platform::Resources::LoadAllSprites(path);
            loaded = true;
        }
        auto* image = o->GetComponent<platform::ui::Image>();
        // Checked per button: with four sprites, buttons 1 to 4 get their icons, while 5 and 6
        // keep their old pictures and log the error.
        if (!image || sprites.size() < static_cast<std::size_t>(k)) {
            platform::Debug::LogError(error);
            continue;
        }
        image->sprite = sprites[static_cast<std::size_t>(k - 1)];
    }
}

// ---- menus and press animations ------------------------------------------------------------

void ButtonManager::DugmiciDesnoAnimacija() {
    auto& animator = RequiredComponent<platform::Animator>(Required(kSideMenu));
    // buttonsDole mirrors the animator's state, so the trigger and the new value have to change
    // together; PhotoClosedAndSideMenuOut relies on it too.
    if (GameState::buttonsDole != 0) {
        animator.SetTrigger("hide");
        GameState::buttonsDole = 0;
    } else {
        animator.SetTrigger("show");
        GameState::buttonsDole = 1;
    }
}

void ButtonManager::DugmiciDesnoReset() {
    // Unlike the toggle above, this can only close: with the menu already in, no trigger is fired.
    if (GameState::buttonsDole != 1) return;
    RequiredComponent<platform::Animator>(Required(kSideMenu)).SetTrigger("hide");
    GameState::buttonsDole = 0;
}

void ButtonManager::FireOn(const char* const (&paths)[3], const std::string& trigger) {
    for (const char* p : paths) RequiredComponent<platform::Animator>(Required(p)).SetTrigger(trigger);
}

void ButtonManager::DugmiciLevoAnimacija() {
    // The trigger is chosen from the old state and the state flipped afterwards: from 0 the
    // buttons get "dole" and the value becomes 1.
    FireOn(kSettingsFan, isButtonsDown != 0 ? "gore" : "dole");
    isButtonsDown = isButtonsDown == 0 ? 1 : 0;
}

void ButtonManager::DugmiciSettingsAnimacija() {
    // The same toggle for the photo menu's buttons, but its state lives in GameState and so lasts
    // beyond this object.
    FireOn(kPhotoMenuFan, GameState::settingsDole != 0 ? "gore" : "dole");
    GameState::settingsDole = GameState::settingsDole == 0 ? 1 : 0;
}

void ButtonManager::AnimateButton(GameObject* btn) {
    if (!btn) throw platform::NullReference("AnimateButton without a button");
    // Case-sensitive on purpose: "dugmeElem3" has "Elem", not "elem", and stays still.
    if (btn->name.find("btn") != std::string::npos) screen::PlayPressClip(*btn, screen::kPressClip, 1);
    if (btn->name.find("elem") != std::string::npos) screen::PlayPressClip(*btn, screen::kPressClip, 0.75f);
}

void ButtonManager::AnimateButtonManji(GameObject* btn) {
    if (!btn) throw platform::NullReference("AnimateButtonManji without a button");
    // Takes the capitalised names that AnimateButton leaves still, such as "dugmeElem3", and
    // ignores the rest.
    if (btn->name.find("Elem") == std::string::npos) return;
    screen::PlayPressClip(*btn, screen::kSmallPressClip, 0.75f);
}

// ---- shuffle, talk, navigation -------------------------------------------------------------

Routine ButtonManager::Shuffle() {
    // Read once, so the whole run stays with one fairy although it is spread over many frames.
    const int R = GameState::redBrojLika;
    const auto r = static_cast<std::size_t>(R);
    efekti->Play();
    // The longer of the two lists, so that one loop and one array cover both kinds.
    constexpr int kSteps = std::max(categories::CountOf(Applier::DressUp), categories::CountOf(Applier::MakeUp));
    std::array<int, kSteps> draw{};
    // The draws are made before the first wait. A make-up part and a dress-up category with the
    // same index share one number.
    for (int& x : draw) x = platform::Random::Range(1, categories::kItems);
    MakeUpTeksture& makeUp = *makeUpTeksture.at(r);
    MenjajTeksturu& dressUp = *dressUpTeksture.at(r);
    auto putOnDress = [&](int elem, int n) {
        // ShowWornItem may have made this very item the remembered choice, so it is forgotten just
        // before it is put on.
        Forget(dressUp, R, elem, n);
        dressUp.PromeniOdecu(R, elem, n, true);
        ShowWornItem();
    };
    // One index walks both appliers, a make-up part and then a dress-up category.
    auto touches = [](Applier a, int part) {
        // The count is tested first, so the table is not asked for a part that the shorter list
        // does not have.
        return part < categories::CountOf(a) && categories::At(categories::IndexOf(a, part)).inRandomOutfit;
    };
    for (int i = 0; i < kSteps; ++i) {
        const int n = draw[static_cast<std::size_t>(i)];
        if (touches(Applier::MakeUp, i)) {
            Forget(makeUp, R, i, n);
            makeUp.MakeUp(R, i, n, true);
            ShowWornItem();
            // Spaces the changes a tenth of a second apart, so they appear one after another. This
            // is also where OnShuffle can stop a run, with the steps so far left in place.
            co_await platform::WaitSeconds(kShuffleStep);
        }
        if (touches(Applier::DressUp, i)) {
            putOnDress(i, n);
            co_await platform::WaitSeconds(kShuffleStep);
        }
    }
    // An even first draw puts the dress on again, over the top and skirt drawn after it.
    if (draw[0] % 2 == 0) {
        // For example, a first draw of 4 puts dress 4 on a second time, while a draw of 3 leaves
        // the top and skirt as the last word.
        putOnDress(0, draw[0]);
        co_await platform::WaitSeconds(kShuffleStep);
    }
    // The background changes last, and the refresh after it matters when the background menu is
    // open, where it marks the new picture.
    menjajPozadinu->Promeni(true);
    ShowWornItem();
    co_await platform::WaitSeconds(kShuffleStep);
}

Routine ButtonManager::Talk(int n) {
    const fairies::Fairy& fairy = fairies::At(n - 1);
    // The line is started through the operation's name held in the fairy table, so a renamed voice
    // method has to be changed there as well.
    screen::CallByName(*voice, fairy.talkOperation);
    auto& source = RequiredComponent<platform::AudioSource>(Required(fairy.body));
    if (!source.clip()) throw platform::NullReference("talk line without a clip");
    // The routine ends half a second before the clip does: a clip of 2 seconds gives a wait of
    // 1.5.
    co_await platform::WaitSeconds(source.clip()->length - 0.5);
}

Routine ButtonManager::Character1Talk() { return Talk(1); }
Routine ButtonManager::Character2Talk() { return Talk(2); }
Routine ButtonManager::Character3Talk() { return Talk(3); }
Routine ButtonManager::Character4Talk() { return Talk(4); }

Routine ButtonManager::PovratakNaGlavnu() {
    // Done at once, so the open category is let go during the wait and not when the next scene
    // loads.
    LetGoOfOpenCategory();
    co_await platform::WaitSeconds(1);
    // Puts buttonsDole back to 0 as well, since that value survives the change of scene.
    DugmiciDesnoReset();
    platform::SceneManager::LoadScene("Loading");
}

Routine ButtonManager::StartPhotoSeassion() {
    LetGoOfOpenCategory();
    // The fairy is posed for the photo first, and the photo screen opens a tenth of a second
    // later.
    vilaPlay->transform().SetLocalPosition({0, 2, -3});
    vilaPlay->transform().SetLocalScale({2, 2, 1});
    co_await platform::WaitSeconds(0.1);
    menuSlikanje->SetActive(true);
    slikanje->SetActive(true);
}

bool ButtonManager::PermissionGranted(const Permission& p) {
    // granted refers to the GameState flag itself, so the host's answer is stored for later.
    // Without a host the flag keeps its value and decides alone.
    if (screen::HostPresent()) p.granted = screen::QueryHost(p.query);
    platform::Debug::Log(p.asking);
    platform::Debug::Log(std::string(p.flag) + "  je  : " + Flag(p.granted));
    if (p.granted) {
        if (p.onGranted) platform::Debug::Log(p.onGranted + Flag(p.granted));
        return true;
    }
    try {
        // Asks for the permission but still returns false below: this press does nothing more, and
        // the button has to be pressed again once access is granted.
        screen::CallHost(p.request);
        platform::Debug::Log(std::string(p.flag) + "  je  : " + Flag(p.granted) + "pa zahteva ponovo");
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string(p.request) + ": " + e.what());
        // A request that throws is logged and counts as a refusal, so the error does not reach the
        // press dispatch.
        p.granted = false;
    }
    return false;
}

bool ButtonManager::CameraAllowed() {
    // The null at the end means that no extra line is logged when access is already granted;
    // StorageAllowed passes one.
    return PermissionGranted({"HasCameraaPremission", "RequestCameraPremission", GameState::hasCameraPremission,
                              "Request Camera Permission", "hasCameraPremission", nullptr});
}

bool ButtonManager::StorageAllowed() {
    return PermissionGranted({"HasReadWritePremission", "RequestReadWritePremission", GameState::HasReadWritePremission,
                              "Request ReadWritePremission", "HasReadWritePremission",
                              "IMA PERMISIJU  PROSAO DOLE  : "});
}

// Records the grant and nothing else; the photo screen is not opened from here.
void ButtonManager::GivePremissionToCameraFromAS(std::string) { GameState::hasCameraPremission = true; }
void ButtonManager::GivePremissionRWToCameraFromAS(std::string) { GameState::HasReadWritePremission = true; }

void ButtonManager::Share(std::string subject) {
    platform::Debug::Log(subject);
    screen::CallHost("Share", {subject});
}

// ---- about-dialog links --------------------------------------------------------------------

void ButtonManager::OpenLink(bool opened, const char* error, const char* label) {
    // The attempt has already been made when this runs, as the caller passes its result. A failure
    // is logged and no label is sent.
    if (!opened) {
        platform::Debug::LogError(error);
        return;
    }
    Send(label);
}

void ButtonManager::ButtonSite_Click() {
    OpenLink(platform::Application::OpenURL(GameState::linkSite), "Greska prilikom otvaranja sajta",
             "about***linkSite");
}

void ButtonManager::ButtonFacebook_Click() { screen::CallHost("OpenFacebook"); }

void ButtonManager::btnYouTube() {
    platform::Application::OpenURL(GameState::linkYT);
    // Sent whatever the call returned, unlike the links that go through OpenLink.
    Send("about***linkYouTube");
}

void ButtonManager::ButtonGooglePlay_Click() {
    // Here success means that the host took the call, not that a page opened.
    OpenLink(screen::HostTookCall("MoreGames", {""}), "Greska google play.", "about***linkGooglePlay");
}

void ButtonManager::ButtonPrivacyPolicy_Click() {
    OpenLink(platform::Application::OpenURL(GameState::linkPP), "Greska privacy policy.", "about***linkPrivacyPolicy");
}

void ButtonManager::ButtonRateUs_Click() {
    OpenLink(screen::HostTookCall("Rate", {""}), "Greska rate us", "about***linkRateUs");
}

// ---- toggles -------------------------------------------------------------------------------

void ButtonManager::MusicControl() {
    // A missing key counts as off, so the first flip turns the music on.
    const toggle::Flip f = toggle::FlipAndShow({kMusicKey, musicON, musicOFF, backMusic.get(), true});
    // f.on is the state after the flip and f.was the one before it, so the log shows the old
    // value.
    music = f.on;
    platform::Debug::Log("zvuk " + std::to_string(f.was));
}

void ButtonManager::SoundControl() {
    // Passes no music source and no rule for a missing key; those two belong to the music switch.
    const toggle::Flip f = toggle::FlipAndShow({kSoundKey, soundON, soundOFF});
    sound = f.on;
    platform::Debug::Log("sound " + std::to_string(f.was));
}

// ---- registration --------------------------------------------------------------------------

void ButtonManager::Describe(platform::TypeBuilder<ButtonManager>& t) {
    // The strings are the names by which scenes and scripts reach these members, so a renamed
    // member must keep its string or have its users changed too. The static entries point into
    // GameState and are shared by all instances.
    t.staticField("redBrojLika", &GameState::redBrojLika);
    t.staticField("isMakeUp", &GameState::isMakeUp);
    t.staticField("komadOdece", &GameState::komadOdece);
    t.staticField("buttonsDole", &GameState::buttonsDole);
    t.staticField("settingsDole", &GameState::settingsDole);
    t.staticField("dressUpPos", &GameState::dressUpPos);
    t.staticField("dressUpZoom", &GameState::dressUpZoom);
    t.staticField("makeUpPos", &GameState::makeUpPos);
    t.staticField("makeUpZoom", &GameState::makeUpZoom);
    t.staticField("hasCameraPremission", &GameState::hasCameraPremission);
    t.staticField("HasReadWritePremission", &GameState::HasReadWritePremission);

    // References to other objects and pictures. Most handlers use them without a null check, so
    // they need to be filled in before the screen runs.
    t.field("buttonKomunikacija", &ButtonManager::buttonKomunikacija);
    t.field("menjajPozadinu", &ButtonManager::menjajPozadinu);
    t.field("efekti", &ButtonManager::efekti);
    t.field("voice", &ButtonManager::voice);
    t.field("ZadnjiEkran", &ButtonManager::ZadnjiEkran);
    t.field("menuSlikanje", &ButtonManager::menuSlikanje);
    t.field("MenuChoose", &ButtonManager::MenuChoose);
    t.field("slikanje", &ButtonManager::slikanje);
    t.field("ucitajSliku", &ButtonManager::ucitajSliku);
    t.field("aboutDialog", &ButtonManager::aboutDialog);
    t.field("dugmiciSvi", &ButtonManager::dugmiciSvi);
    t.field("dressUpTeksture", &ButtonManager::dressUpTeksture);
    t.field("makeUpTeksture", &ButtonManager::makeUpTeksture);
    t.field("buttonsCategories", &ButtonManager::buttonsCategories);
    t.field("moreGamesDialog", &ButtonManager::moreGamesDialog);
    t.field("elementi", &ButtonManager::elementi);
    t.field("allButtons", &ButtonManager::allButtons);
    t.field("imgActive", &ButtonManager::imgActive);
    t.field("imgNormal", &ButtonManager::imgNormal);
    t.field("musicON", &ButtonManager::musicON);
    t.field("musicOFF", &ButtonManager::musicOFF);
    t.field("soundON", &ButtonManager::soundON);
    t.field("soundOFF", &ButtonManager::soundOFF);
    t.field("backMusic", &ButtonManager::backMusic);

    // Running state, exposed by name along with the references above.
    t.field("rez", &ButtonManager::rez);
    t.field("vilaPlay", &ButtonManager::vilaPlay);
    t.field("goDressUp", &ButtonManager::goDressUp);
    t.field("goMakeUp", &ButtonManager::goMakeUp);
    t.field("startingSlider", &ButtonManager::startingSlider);
    t.field("time", &ButtonManager::time);
    t.field("makeUpDeo", &ButtonManager::makeUpDeo);
    t.field("isDressUpButtons", &ButtonManager::isDressUpButtons);
    t.field("dressUpBtnStatus", &ButtonManager::dressUpBtnStatus);
    t.field("makeUpBtnStatus", &ButtonManager::makeUpBtnStatus);
    t.field("btnPoz", &ButtonManager::btnPoz);
    t.field("isButtonsDown", &ButtonManager::isButtonsDown);
    t.field("music", &ButtonManager::music);
    t.field("sound", &ButtonManager::sound);

    // The entries ending in Op stand in for methods of the same registered name, whose own names
    // are used directly in the code above.
    t.op("ButtonClickEvent", &ButtonManager::ButtonClickEventOp);
    t.op("CloseDialogEvent", &ButtonManager::CloseDialogEvent);
    t.op("ButtonsColliderState", &ButtonManager::ButtonsColliderStateOp);
    t.op("GetKomadOdece", &ButtonManager::GetKomadOdeceOp);
    // The category buttons are bound to these names, and the number is one more than the table row
    // that opens.
    t.op("ClickButton1", &ButtonManager::ClickButton1);
    t.op("ClickButton2", &ButtonManager::ClickButton2);
    t.op("ClickButton3", &ButtonManager::ClickButton3);
    t.op("ClickButton4", &ButtonManager::ClickButton4);
    t.op("ClickButton5", &ButtonManager::ClickButton5);
    t.op("ClickButton6", &ButtonManager::ClickButton6);
    t.op("ClickButton7", &ButtonManager::ClickButton7);
    t.op("ClickButton8", &ButtonManager::ClickButton8);
    t.op("ClickButton9", &ButtonManager::ClickButton9);
    t.op("ClickButton10", &ButtonManager::ClickButton10);
    t.op("ClickButton11", &ButtonManager::ClickButton11);
    t.op("ClickButton12", &ButtonManager::ClickButton12);
    t.op("ClickButton13", &ButtonManager::ClickButton13);
    t.op("ClickButton14", &ButtonManager::ClickButton14);
    t.op("ClickChangeBackground", &ButtonManager::ClickChangeBackground);
    t.op("ClickElement1", &ButtonManager::ClickElement1);
    t.op("ClickElement2", &ButtonManager::ClickElement2);
    t.op("ClickElement3", &ButtonManager::ClickElement3);
    t.op("ClickElement4", &ButtonManager::ClickElement4);
    t.op("ClickElement5", &ButtonManager::ClickElement5);
    t.op("ClickElement6", &ButtonManager::ClickElement6);
    t.op("DugmiciDesnoAnimacija", &ButtonManager::DugmiciDesnoAnimacija);
    t.op("DugmiciDesnoReset", &ButtonManager::DugmiciDesnoReset);
    t.op("DugmiciLevoAnimacija", &ButtonManager::DugmiciLevoAnimacija);
    t.op("DugmiciSettingsAnimacija", &ButtonManager::DugmiciSettingsAnimacija);
    t.op("AnimateButton", &ButtonManager::AnimateButton);
    t.op("AnimateButtonManji", &ButtonManager::AnimateButtonManji);
    // Private helpers, reachable by name for the scene's animations and the script driver.
    t.op("RaycastFunct", &ButtonManager::RaycastFunct);
    t.op("ButtonsCategories", &ButtonManager::ButtonsCategories);
    t.op("SetButtonState", &ButtonManager::SetButtonState);
    t.op("ResetAktivnihDugmica", &ButtonManager::ResetAktivnihDugmica);
    t.op("ShowIcons", &ButtonManager::ShowIcons);
    t.op("GetIconPath", &ButtonManager::GetIconPath);
    t.op("Shuffle", &ButtonManager::Shuffle);
    t.op("Character1Talk", &ButtonManager::Character1Talk);
    t.op("Character2Talk", &ButtonManager::Character2Talk);
    t.op("Character3Talk", &ButtonManager::Character3Talk);
    t.op("Character4Talk", &ButtonManager::Character4Talk);
    t.op("PovratakNaGlavnu", &ButtonManager::PovratakNaGlavnu);
    t.op("StartPhotoSeassion", &ButtonManager::StartPhotoSeassion);
    // Registered so that the answer to a permission request can be delivered by name.
    t.op("GivePremissionToCameraFromAS", &ButtonManager::GivePremissionToCameraFromAS);
    t.op("GivePremissionRWToCameraFromAS", &ButtonManager::GivePremissionRWToCameraFromAS);
    t.op("Share", &ButtonManager::Share);
    t.op("ButtonSite_Click", &ButtonManager::ButtonSite_Click);
    t.op("ButtonFacebook_Click", &ButtonManager::ButtonFacebook_Click);
    t.op("btnYouTube", &ButtonManager::btnYouTube);
    t.op("ButtonGooglePlay_Click", &ButtonManager::ButtonGooglePlay_Click);
    t.op("ButtonPrivacyPolicy_Click", &ButtonManager::ButtonPrivacyPolicy_Click);
    t.op("ButtonRateUs_Click", &ButtonManager::ButtonRateUs_Click);
    t.op("MusicControl", &ButtonManager::MusicControl);
    t.op("SoundControl", &ButtonManager::SoundControl);
}
