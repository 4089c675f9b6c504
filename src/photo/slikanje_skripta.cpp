/*
 * Runs the camera screen: it shows the live picture behind the chosen fairy, freezes it on request
 * and leaves with or without it. OnEnable sets the buttons and starts StartCamera, a coroutine
 * that opens the device, waits for a real frame and fits the picture to the screen. Update turns a
 * released button's name into a step through kRows, while Escape leaves at once. KameraAktivna
 * tells the steps whether the picture is live or frozen, and starting_ keeps the running
 * StartCamera so that a new start can stop the old one. ZavshiSlikanje goes on to the last menu,
 * and Reset goes back to the categories.
 */
#include "photo/slikanje_skripta.hpp"

#include <exception>

#include "common/fairies.hpp"
#include "common/game_state.hpp"
#include "common/screen_kit.hpp"
#include "host/adtools_3.hpp"
#include "photo/photo_screen.hpp"
#include "platform/anim/animator.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

const Vector3 kQuadScale{23, 32, 1};
const Vector3 kButtonsAway{0, -25, -30};  // behind the camera: not drawn, not picked
const Vector3 kButtonsHome{0, -25, -3};
constexpr float kQuadTurn = 270;
constexpr float kQuadHeight = 22;
constexpr int kLivePictureHeight = 50;  // smaller: the camera has not sent a real frame yet
constexpr int kLargeScreen = 1600;
// On a width of 2000 the wanted width is 1300; at 1599 it is the full 1599.
constexpr float kLargeScreenShare = 0.65f;

// The fairies' roots and talk colliders, in the fairy table's order.
constexpr platform::Ref<platform::GameObject> SlikanjeSkripta::*kRoots[] = {
    &SlikanjeSkripta::scena1, &SlikanjeSkripta::scena2, &SlikanjeSkripta::scena3, &SlikanjeSkripta::scena4};
constexpr platform::Ref<platform::BoxCollider> SlikanjeSkripta::*kTalkColliders[] = {
    &SlikanjeSkripta::collider1, &SlikanjeSkripta::collider2, &SlikanjeSkripta::collider3, &SlikanjeSkripta::collider4};
}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void SlikanjeSkripta::OnEnable() {
    br = GameState::redBrojLika;
    platform::Debug::Log("Slikanje: lik " + std::to_string(br));
    character = fairies::FieldOf(*this, kRoots, br);
    // Both ways out, ZavshiSlikanje and Reset, switch this collider on again.
    mainCollider = fairies::FieldOf(*this, kTalkColliders, br);
    // The fairy cannot be touched while the camera screen is open.
    mainCollider->SetEnabled(false);
    SlicicaTake->SetActive(true);
    SlicicaRetake->SetActive(false);
    btnDone->SetActive(false);
    Zatamni->SetActive(true);
    // A neutral size and no turn until the first real frame, when FitPicture sets both from the
    // camera's own aspect.
    SlikaPrava->transform().SetLocalScale(kQuadScale);
    SlikaPrava->transform().SetLocalEulerAngles({0, 0, 0});
    starting_ = StartCoroutine(StartCamera(), "StartCamera");
}

void SlikanjeSkripta::Update() {
    if (platform::Input::GetKeyUp(platform::KeyCode::Escape)) {
        // Reset does not stop the camera, so that has to happen first. The message goes out just
        // when a live picture was interrupted, not when a frozen one is left.
        if (KameraAktivna) {
            StopCamera();
            Send("kamera***escape");
        }
        Reset();
        // Buttons are not read in this frame, because Reset has just switched the screen off.
        return;
    }
    const std::string name = buttons_.Step(rez);
    if (!name.empty()) Button(name);
}

// ---- the camera ----------------------------------------------------------------------------

platform::Routine SlikanjeSkripta::StartCamera() {
    Zatamni->SetActive(false);
    buttonsCategories->SetActive(false);
    maskBackground->SetActive(false);
    // The row is moved rather than deactivated; Reset moves it back to kButtonsHome.
    Dugmici->transform().SetLocalPosition(kButtonsAway);

    platform::Resources::UnloadUnusedAssets();
    const auto devices = platform::WebCam::devices();
    // The size a phone would ask for; the camera keeps its own default.
    const bool large = platform::Screen::width >= kLargeScreen;
    // Width alone decides whether both sides are reduced. The two sizes go into the log and are
    // not passed to the camera.
    const int w = large ? static_cast<int>(platform::Screen::width * kLargeScreenShare) : platform::Screen::width;
    const int h = large ? static_cast<int>(platform::Screen::height * kLargeScreenShare) : platform::Screen::height;
    platform::Debug::Log("Camera size wanted " + std::to_string(w) + "x" + std::to_string(h));

    // After a failed opening there may be no texture to wait for, so the coroutine ends here.
    if (!OpenCamera(devices)) co_return;
    // Width and height mean nothing before the first real frame, and an aspect taken from them
    // would distort the picture. The size is looked at again every second frame.
    while (TeksturaKamera->height() < kLivePictureHeight) {
        co_await platform::NextFrame();
        co_await platform::NextFrame();
    }
    myAspect = static_cast<float>(TeksturaKamera->width()) / static_cast<float>(TeksturaKamera->height());
    // The number was checked against this same list in OpenCamera. OnOtherCamera, which changes
    // it, also stops this coroutine, so it cannot change during the wait.
    FitPicture(devices.at(static_cast<std::size_t>(red_brojKamere)).isFrontFacing);
}

// Returns true once the camera plays and its texture is on the picture. A failure is logged and
// returned as false, so no exception reaches the coroutine.
bool SlikanjeSkripta::OpenCamera(const std::vector<platform::WebCamDevice>& devices) {
    try {
        // Without a second camera the switch has nothing to switch to.
        if (devices.size() <= 1) SwitchCameraDugme->SetActive(false);
        // A missing camera takes the same path as a device that fails to open. With number 1 and a
        // single device the log reads "no camera 1 (1 found)".
        if (red_brojKamere < 0 || static_cast<std::size_t>(red_brojKamere) >= devices.size())
            throw platform::CameraError("no camera " + std::to_string(red_brojKamere) + " (" +
                                        std::to_string(devices.size()) + " found)");
        deviceName = devices[static_cast<std::size_t>(red_brojKamere)].name;
        TeksturaKamera = platform::WebCamTexture::Open(deviceName);
        SlikaGame->SetActive(true);
        TeksturaKamera->Play();
        // Set after Play, so an exception on the way here does not mark the camera as live.
        KameraAktivna = true;
        Slika->mainTexture = TeksturaKamera;
        return true;
    } catch (const std::exception& e) {
        platform::Debug::Log(e.what());
        return false;
    }
}

// The sensor's picture turned upright onto the screen; a front camera's shown as in a mirror.
void SlikanjeSkripta::FitPicture(bool front) {
    auto& t = SlikaPrava->transform();
    t.SetLocalEulerAngles({0, 0, kQuadTurn});
    // A 1280x720 frame has an aspect of about 1.78, so x becomes about 39.1 and y 22; after the
    // quarter turn the long side stands upright. A front camera gets -39.1 in x, which flips the
    // picture.
    t.SetLocalScale({myAspect * kQuadHeight * (front ? -1.0f : 1.0f), kQuadHeight, t.localScale().z});
}

// The texture may be null when no camera was ever opened. The reference is kept after stopping, so
// KameraAktivna, not the pointer, tells whether the picture is live.
void SlikanjeSkripta::StopCamera() {
    if (TeksturaKamera) TeksturaKamera->Stop();
    KameraAktivna = false;
}

// ---- buttons -------------------------------------------------------------------------------

void SlikanjeSkripta::Send(const std::string& label) { screen::Send(buttonKomunikacija.get(), label); }

// The names the camera screen answers, with their steps (none has a condition).
const screen::Row<SlikanjeSkripta> SlikanjeSkripta::kRows[] = {
    {"btnTake", nullptr, &SlikanjeSkripta::OnTake},
    {"btnRetake", nullptr, &SlikanjeSkripta::OnRetake},
    {"btnDone", nullptr, &SlikanjeSkripta::OnDone},
    {"btnCancelSlike", nullptr, &SlikanjeSkripta::OnCancel},
    {"btnFrontKamera", nullptr, &SlikanjeSkripta::OnOtherCamera},
};

void SlikanjeSkripta::Button(const std::string& name) { screen::Dispatch<SlikanjeSkripta>(*this, name, kRows); }

void SlikanjeSkripta::OnTake() {
    // With a frozen picture there is nothing live to copy, so the button starts the camera again.
    if (!KameraAktivna) return Restart();
    // The one copy of the camera's pixels: the picture that stays.
    auto picture = platform::Texture::FromImage(TeksturaKamera->image(), "Slika");
    // The copy replaces the live texture before Freeze stops the camera, so the picture no longer
    // depends on the device.
    Slika->mainTexture = picture;
    Freeze("kamera***btnSlikaj");
}

void SlikanjeSkripta::OnRetake() {
    // On a live picture this button freezes too, but without a copy: the stopped camera's texture
    // stays on the picture. Freeze sends the label itself, so each path sends it once.
    if (KameraAktivna) return Freeze("kamera***btnRetake");
    Send("kamera***btnRetake");
    Restart();
}

void SlikanjeSkripta::OnDone() {
    Adtools_3::showInterstitial("Done 1!");
    Send("kamera***btnDone");
    StartCoroutine(ZavshiSlikanje(), "ZavshiSlikanje");
}

void SlikanjeSkripta::OnCancel() {
    // The click and the message belong to leaving a live picture; from a frozen one Reset runs
    // without them.
    if (KameraAktivna) {
        StopCamera();
        sounds->PlaySoundKlik();
        Send("kamera***btnCancelSlike");
    }
    Reset();
}

void SlikanjeSkripta::OnOtherCamera() {
    // The old device is stopped before StartCamera puts another texture into TeksturaKamera.
    if (TeksturaKamera) TeksturaKamera->Stop();
    sounds->PlaySoundKlik();
    // Switches between the first two devices; a number other than 0 goes back to 0.
    red_brojKamere = red_brojKamere == 0 ? 1 : 0;
    Send("kamera***btnFrontKamera");
    // An earlier start may still be waiting for its first frame. Left running, it would go on
    // beside the new one, and both would fit the picture.
    if (starting_) StopCoroutine(starting_);
    starting_ = StartCoroutine(StartCamera(), "StartCamera");
}

// Swaps the take picture for the retake one and offers btnDone. Restart undoes exactly these three
// settings.
void SlikanjeSkripta::Freeze(const std::string& label) {
    StopCamera();
    SlicicaTake->SetActive(false);
    SlicicaRetake->SetActive(true);
    btnDone->SetActive(true);
    sounds->PlaySoundKamera();
    Send(label);
}

void SlikanjeSkripta::Restart() {
    SlicicaTake->SetActive(true);
    SlicicaRetake->SetActive(false);
    btnDone->SetActive(false);
    sounds->PlaySoundKamera();
    if (starting_) StopCoroutine(starting_);
    // OpenCamera puts the live texture back on the picture, in place of the frozen one.
    starting_ = StartCoroutine(StartCamera(), "StartCamera");
}

// ---- leaving -------------------------------------------------------------------------------

platform::Routine SlikanjeSkripta::ZavshiSlikanje() {
    // There is no co_await in this routine, so it runs through in one go, even though it switches
    // off its own object on the way. Unlike Reset, it leaves SlikaGame active and does not bring
    // back the categories or the button row.
    if (KameraAktivna) StopCamera();
    SlicicaTake->SetActive(true);
    SlicicaRetake->SetActive(false);
    btnDone->SetActive(false);
    mainCollider->SetEnabled(true);
    ZadnjiMeni->SetActive(true);
    // Read first, because the parent is switched off after this object.
    GameObject* parent = gameObject().parent();
    gameObject().SetActive(false);
    menuSlikanje->SetActive(false);
    if (parent) parent->SetActive(false);
    Zatamni->SetActive(false);
    co_return;
}

// Undoes what OnEnable and StartCamera changed on the stage and puts the fairy back at her stored
// placement. The camera is not stopped here: Update and OnCancel do that before calling.
void SlikanjeSkripta::Reset() {
    SlicicaTake->SetActive(true);
    SlicicaRetake->SetActive(false);
    btnDone->SetActive(false);
    SlikaGame->SetActive(false);
    Zatamni->SetActive(false);
    buttonsCategories->SetActive(true);
    // The item row comes back with the categories, as it does when the gallery screen is left.
    maskBackground->SetActive(true);
    Dugmici->transform().SetLocalPosition(kButtonsHome);
    // Both objects go inactive here, yet the rest of the method still runs and gives the fairy her
    // collider and placement back.
    if (GameObject* parent = gameObject().parent()) parent->SetActive(false);
    gameObject().SetActive(false);
    mainCollider->SetEnabled(true);
    if (GameState::isMakeUp != 0) {
        // Her Animator, if she has one, is switched off for the make-up placement; the dress-up
        // branch leaves it as it is.
        if (auto* animator = character->GetComponent<platform::Animator>()) animator->SetEnabled(false);
        photo::PlaceCharacter(*character, GameState::makeUpPos, GameState::makeUpZoom, true);
    } else {
        photo::PlaceCharacter(*character, GameState::dressUpPos, GameState::dressUpZoom, true);
    }
}

// ---- registration --------------------------------------------------------------------------

void SlikanjeSkripta::Describe(platform::TypeBuilder<SlikanjeSkripta>& t) {
    t.field("buttonKomunikacija", &SlikanjeSkripta::buttonKomunikacija);
    t.field("Zatamni", &SlikanjeSkripta::Zatamni);
    t.field("SlikaPrava", &SlikanjeSkripta::SlikaPrava);
    t.field("Dugmici", &SlikanjeSkripta::Dugmici);
    t.field("ZadnjiMeni", &SlikanjeSkripta::ZadnjiMeni);
    t.field("SlicicaTake", &SlikanjeSkripta::SlicicaTake);
    t.field("SlicicaRetake", &SlikanjeSkripta::SlicicaRetake);
    t.field("btnDone", &SlikanjeSkripta::btnDone);
    t.field("Slika", &SlikanjeSkripta::Slika);
    t.field("SlikaGame", &SlikanjeSkripta::SlikaGame);
    t.field("SwitchCameraDugme", &SlikanjeSkripta::SwitchCameraDugme);
    t.field("sounds", &SlikanjeSkripta::sounds);
    t.field("rez", &SlikanjeSkripta::rez);
    t.field("KameraAktivna", &SlikanjeSkripta::KameraAktivna);
    t.field("TeksturaKamera", &SlikanjeSkripta::TeksturaKamera);
    t.field("red_brojKamere", &SlikanjeSkripta::red_brojKamere);
    t.field("deviceName", &SlikanjeSkripta::deviceName);
    t.field("collider1", &SlikanjeSkripta::collider1);
    t.field("collider2", &SlikanjeSkripta::collider2);
    t.field("collider3", &SlikanjeSkripta::collider3);
    t.field("collider4", &SlikanjeSkripta::collider4);
    t.field("scena1", &SlikanjeSkripta::scena1);
    t.field("scena2", &SlikanjeSkripta::scena2);
    t.field("scena3", &SlikanjeSkripta::scena3);
    t.field("scena4", &SlikanjeSkripta::scena4);
    t.field("myAspect", &SlikanjeSkripta::myAspect);
    t.field("character", &SlikanjeSkripta::character);
    t.field("mainCollider", &SlikanjeSkripta::mainCollider);
    t.field("br", &SlikanjeSkripta::br);
    t.field("buttonsCategories", &SlikanjeSkripta::buttonsCategories);
    t.field("maskBackground", &SlikanjeSkripta::maskBackground);
    t.field("menuSlikanje", &SlikanjeSkripta::menuSlikanje);
    // These three can be reached by name through the registry. The button steps are not
    // registered, since Button finds them in kRows.
    t.op("StartCamera", &SlikanjeSkripta::StartCamera);
    t.op("ZavshiSlikanje", &SlikanjeSkripta::ZavshiSlikanje);
    t.op("Reset", &SlikanjeSkripta::Reset);
}
