/*
 * Shows a picture the player picks behind the fairy. Enabling the component prepares the scene and
 * asks the bridge for a picture; the answer arrives as a path in SlikaPutanja_novo, which starts
 * Ucitavam to decode the file and put it on the backdrop material. Button names read in Update go
 * through the row table to steps that pick again, accept or leave. Napusti and Zavrshi are the two
 * ways out, and both switch off this object and its parent. The counter picks_ ties a running
 * decode to the latest request.
 */
#include "photo/ucitaj_sliku.hpp"

#include <exception>
#include <filesystem>

#include "common/fairies.hpp"
#include "common/game_state.hpp"
#include "common/screen_note.hpp"
#include "common/screen_kit.hpp"
#include "host/adtools_3.hpp"
#include "photo/photo_screen.hpp"
#include "platform/assets/decode_pool.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

const Vector3 kQuadScale{23, 32, 1};
const Vector3 kButtonsAway{0, 0, -30};  // behind the camera: not drawn, not picked
const Vector3 kButtonsHome{0, -25, -3};
constexpr const char* kOpenLabel = "ucitajslikumenu***UcitajSliku";

// The fairies' roots and talk colliders, in the fairy table's order.
constexpr platform::Ref<platform::GameObject> UcitajSliku::*kRoots[] = {&UcitajSliku::scena1, &UcitajSliku::scena2,
                                                                        &UcitajSliku::scena3, &UcitajSliku::scena4};
// One index selects a fairy in kRoots and her collider here, so both tables must keep the same
// order.
constexpr platform::Ref<platform::BoxCollider> UcitajSliku::*kTalkColliders[] = {
    &UcitajSliku::character1, &UcitajSliku::character2, &UcitajSliku::character3, &UcitajSliku::character4};
}  // namespace

std::string UcitajSliku::FileUrl(const std::string& path) {
    std::string url = "file:///";
    for (char c : path) {
        switch (c) {
            case '%': url += "%25"; break;
            case '#': url += "%23"; break;
            case '?': url += "%3F"; break;
            default: url += c;
        }
    }
    return url;
}

// ---- life cycle ----------------------------------------------------------------------------

void UcitajSliku::OnEnable() {
    // A decode left behind by a closed screen is never waited for again.
    ++picks_;
    // The sign may still be on from a decode that was running when the screen closed: once
    // superseded, Ucitavam returns without hiding it.
    ShowLoading(false);
    Aktiviraj();
}

// Runs on enabling and again for each "pick again", so it sets fixed states instead of toggling
// them. It leaves the backdrop picture and picks_ alone: if the player picks nothing this time,
// the earlier picture stays.
void UcitajSliku::Aktiviraj() {
    const int n = GameState::redBrojLika;
    mainCharacter = fairies::FieldOf(*this, kRoots, n);
    mainCharacterCollider = fairies::FieldOf(*this, kTalkColliders, n);
    Zatamni->SetActive(true);
    SlicicaTake->SetActive(false);
    SlicicaRetake->SetActive(true);
    SwitchCameraDugme->SetActive(false);
    // Stays off while this screen is open; Napusti and Zavrshi each switch it back on.
    mainCharacterCollider->SetEnabled(false);
    buttonsCategories->SetActive(false);
    maskBackground->SetActive(false);
    // The bar is moved, not deactivated. Napusti brings it home, while Zavrshi leaves it away.
    Dugmici->transform().SetLocalPosition(kButtonsAway);
    SlikaPrava->transform().SetLocalScale(kQuadScale);
    btnDone->SetActive(true);
    OpenPicker("trazi sliku");
    Send(kOpenLabel);
}

void UcitajSliku::Update() {
    if (platform::Input::GetKeyUp(platform::KeyCode::Escape)) {
        // Escape wins over a button released in the same frame, since the screen is already closed
        // when this returns.
        Napusti();
        return;
    }
    const std::string name = buttons_.Step(rez);
    if (!name.empty()) Button(name);
}

// ---- the picture ---------------------------------------------------------------------------

void UcitajSliku::SlikaPutanja_novo(std::string path) {
    platform::Debug::Log("SlikaPutanja_novo " + path);
    try {
        // Not started (and logged) while this screen is closed: a late pick changes nothing.
        StartCoroutine(Ucitavam(path), "Ucitavam");
    } catch (const std::exception&) {}
}

platform::Routine UcitajSliku::Ucitavam(std::string path) {
    platform::Debug::Log("path: " + path);
    // A small placeholder that reaches the material only after a successful decode; on failure it
    // is dropped unseen.
    auto picture = platform::Texture::Create(4, 4, "Slika");
    // Numbered before the decode starts. After the first enabling picks_ is 1, so two quick picks
    // get 2 and 3; when the first one resumes, 2 != 3 and it stops.
    const int pick = ++picks_;
    // The file its URL names, read and decoded by the decode pool while frames go on: a phone's
    // photo takes a quarter of a second and more, a hostile one longer. Decoded scaled to the
    // screen and upright, a photo of 100 MP costs no more than one of the screen's size.
    if (path.find('\0') != std::string::npos) {
        // File calls that take a C string stop at the NUL, so they would open a different, shorter
        // name.
        platform::Debug::Log("Picture not loaded: the path holds a NUL byte");
        screen::ShowNote(host::Note::LoadFailed);
        co_return;
    }
    platform::DecodeJob job;
    // Joining with an absolute path keeps that path, so "sdcard/a.png" and "/sdcard/a.png" both
    // name "/sdcard/a.png".
    job.file = std::filesystem::path("/") / path;  // what FileUrl(path) reads
    job.limits = platform::DecodeLimits::Photo(platform::Screen::width, platform::Screen::height);
    ShowLoading(true);
    auto decode = platform::DecodePool::Start(std::move(job));
    co_await decode;
    // A later pick supersedes this one, whichever finishes first.
    if (pick != picks_) co_return;
    // Must follow the check above, or an older decode would hide the sign that belongs to the
    // newer one.
    ShowLoading(false);
    platform::DecodeJob& done = decode->job();
    if (done.unread) {
        platform::Debug::Log("Picture not loaded: " + done.error);
        screen::ShowNote(host::Note::LoadFailed);
        co_return;
    }
    if (!done.image) {
        // Not a picture, a broken one or one too large: the backdrop stays as it was.
        platform::Debug::Log("Picture not decoded: " + done.error);
        screen::ShowNote(host::Note::LoadFailed);
        co_return;
    }
    picture->SetImage(std::move(*done.image));
    // The image is already decoded upright, so a turn left on the shared quad would tilt it.
    SlikaPrava->transform().SetLocalEulerAngles({0, 0, 0});
    // Reached only with a decoded image, so a failed first pick does not bring up the backdrop.
    SlikaGame->SetActive(true);
    Slika->mainTexture = picture;
}

void UcitajSliku::ShowLoading(bool on) {
    // The sign is optional: a scene without one loads pictures all the same.
    if (ZnakUcitavanja) ZnakUcitavanja->SetActive(on);
}

// ---- buttons -------------------------------------------------------------------------------

void UcitajSliku::Send(const std::string& label) { screen::Send(buttonKomunikacija.get(), label); }

// An empty text is sent as an empty value, not as an empty string. Without a bridge it throws
// before anything is sent.
void UcitajSliku::OpenPicker(const std::string& text) {
    if (!Komunikacija) throw platform::NullReference("UcitajSliku: no bridge");
    platform::SendMessage(*Komunikacija, "UcitajSliku",
                          text.empty() ? platform::Value{} : platform::Value::String(text));
}

// The names the gallery screen answers, with their steps (none has a condition).
const screen::Row<UcitajSliku> UcitajSliku::kRows[] = {
    {"btnSlikaj", nullptr, &UcitajSliku::OnPick},
    {"btnDone", nullptr, &UcitajSliku::OnDone},
    {"btnRetake", nullptr, &UcitajSliku::OnPickAgain},
    {"btnCancelSlike", nullptr, &UcitajSliku::OnCancel},
};

void UcitajSliku::Button(const std::string& name) { screen::Dispatch<UcitajSliku>(*this, name, kRows); }

// Only reopens the picker; OnPickAgain also sets the whole scene up again through Aktiviraj.
void UcitajSliku::OnPick() {
    OpenPicker("");
    Send(kOpenLabel);
}

void UcitajSliku::OnDone() {
    Adtools_3::showInterstitial("Done 2!");
    Send("ucitajslikumenu***btnDone");
    StartCoroutine(Zavrshi(), "Zavrshi");
}

void UcitajSliku::OnPickAgain() {
    platform::Debug::Log("UcitajSliku: pick again");
    Aktiviraj();
}

void UcitajSliku::OnCancel() {
    Napusti();
    Send("ucitajslikumenu***btnCancelSlike");
}

// ---- leaving -------------------------------------------------------------------------------

void UcitajSliku::Napusti() {
    // The fairy returns to the place and zoom of the mode the player came from, make-up or
    // dress-up.
    if (GameState::isMakeUp == 1)
        photo::PlaceCharacter(*mainCharacter, GameState::makeUpPos, GameState::makeUpZoom, false);
    else
        photo::PlaceCharacter(*mainCharacter, GameState::dressUpPos, GameState::dressUpZoom, false);
    SwitchCameraDugme->SetActive(true);
    mainCharacterCollider->SetEnabled(true);
    Zatamni->SetActive(false);
    SlikaGame->SetActive(false);
    Glavna->SetActive(true);
    buttonsCategories->SetActive(true);
    maskBackground->SetActive(true);
    Dugmici->transform().SetLocalPosition(kButtonsHome);
    GameObject* parent = gameObject().parent();
    // Its own flag is cleared as well as the parent's, so activating the parent alone does not
    // reopen this screen. The parent is fetched beforehand.
    gameObject().SetActive(false);
    if (parent) parent->SetActive(false);
}

// Leaves SlikaGame and Zatamni untouched, so the accepted picture stays behind the placement menu.
// Nothing here suspends, so the steps after the object is switched off still run.
platform::Routine UcitajSliku::Zavrshi() {
    SlicicaTake->SetActive(true);
    SlicicaRetake->SetActive(false);
    SwitchCameraDugme->SetActive(true);
    mainCharacterCollider->SetEnabled(true);
    ZadnjiMeni->SetActive(true);
    GameObject* parent = gameObject().parent();
    gameObject().SetActive(false);
    if (parent) parent->SetActive(false);
    platform::Resources::UnloadUnusedAssets();
    co_return;
}

// ---- registration --------------------------------------------------------------------------

void UcitajSliku::Describe(platform::TypeBuilder<UcitajSliku>& t) {
    t.field("buttonKomunikacija", &UcitajSliku::buttonKomunikacija);
    t.field("Glavna", &UcitajSliku::Glavna);
    t.field("Zatamni", &UcitajSliku::Zatamni);
    t.field("ZadnjiMeni", &UcitajSliku::ZadnjiMeni);
    t.field("SlicicaTake", &UcitajSliku::SlicicaTake);
    t.field("SlicicaRetake", &UcitajSliku::SlicicaRetake);
    t.field("Slika", &UcitajSliku::Slika);
    t.field("SlikaGame", &UcitajSliku::SlikaGame);
    t.field("SlikaPrava", &UcitajSliku::SlikaPrava);
    t.field("SwitchCameraDugme", &UcitajSliku::SwitchCameraDugme);
    t.field("rez", &UcitajSliku::rez);
    t.field("mainCharacterCollider", &UcitajSliku::mainCharacterCollider);
    t.field("Komunikacija", &UcitajSliku::Komunikacija);
    t.field("mainCharacter", &UcitajSliku::mainCharacter);
    t.field("Dugmici", &UcitajSliku::Dugmici);
    t.field("scena1", &UcitajSliku::scena1);
    t.field("scena2", &UcitajSliku::scena2);
    t.field("scena3", &UcitajSliku::scena3);
    t.field("scena4", &UcitajSliku::scena4);
    t.field("character1", &UcitajSliku::character1);
    t.field("character2", &UcitajSliku::character2);
    t.field("character3", &UcitajSliku::character3);
    t.field("character4", &UcitajSliku::character4);
    t.field("buttonsCategories", &UcitajSliku::buttonsCategories);
    t.field("maskBackground", &UcitajSliku::maskBackground);
    t.field("btnDone", &UcitajSliku::btnDone);
    t.field("ZnakUcitavanja", &UcitajSliku::ZnakUcitavanja);
    // Registered under a string so that it can be called by name; renaming it means changing the
    // callers' string too.
    t.op("SlikaPutanja_novo", &UcitajSliku::SlikaPutanja_novo);
    t.op("Ucitavam", &UcitajSliku::Ucitavam);
    t.op("Zavrshi", &UcitajSliku::Zavrshi);
}
