#include "photo/zadnji_ekran.hpp"

#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

#include "common/deployment.hpp"
#include "common/game_state.hpp"
#include "common/screen_fit.hpp"
#include "common/screen_kit.hpp"
#include "common/screen_note.hpp"
#include "host/adtools_3.hpp"
#include "host/host.hpp"
#include "host/komunikacija.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/assets/resources.hpp"
#include "platform/backend/screen_capture.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/core/files.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "wardrobe/kosa_anim_skripta.hpp"
#include "wardrobe/krila_anim_scipta.hpp"

using platform::GameObject;
using platform::Image;
using platform::Vector3;

namespace {

constexpr const char* kNumberKey = "brojka";
constexpr const char* kQuad = "Dialog";
constexpr const char* kEmptyPicture = "prazno";
constexpr const char* kCameraPicture = "SlikaKamera";
constexpr const char* kPictureButtons = "Glavni";  // save, share, wallpaper, rate: they need the picture
constexpr int kCaptureAttempts = 3;
constexpr double kCaptureSeconds = 5;     // a capture not answered by then counts as failed
const Vector3 kButtonsHidden{0, 0, -20};  // behind the camera: out of the picture
const Vector3 kButtonsHome{0, -25, -3};
const AspectFitScales kLoadingScales{{1.75f, 1.75f, 1}, {1.95f, 1.95f, 1}, {1.47f, 1.47f, 1}};

// The hair and wing animations and the engine's own animation players: what moves on a fairy.
bool IsAnimation(platform::Behaviour* b) {
    // A cast to a type the behaviour is not gives null, so the fairy's other behaviours are left
    // running.
    return dynamic_cast<platform::Animation*>(b) || dynamic_cast<platform::Animator*>(b) ||
           dynamic_cast<KosaAnimSkripta*>(b) || dynamic_cast<KrilaAnimScipta*>(b);
}

// 0.3 of full brightness (76.5, rounded up) added, stopping at white.
std::uint8_t Lightened(std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + 77)); }

}  // namespace

namespace zadnji_ekran {

std::string PictureName(int n) { return "Photo0" + std::to_string(n) + ".png"; }

std::optional<int> NextPictureNumber(std::optional<int> stored, const std::filesystem::path& folder) {
    for (int n = std::max(stored.value_or(0), 0); n < INT_MAX;)
        if (!platform::Files::Exists(folder / PictureName(++n))) return n;
    return std::nullopt;
}

void ForgetNumber(int number, std::optional<int> previous) {
    if (platform::Prefs::GetInt(kNumberKey, number - 1) != number) return;  // a later visit moved on
    if (previous)
        platform::Prefs::SetInt(kNumberKey, *previous);
    else
        platform::Prefs::DeleteKey(kNumberKey);
}

// The bounds are exclusive, so an aspect of exactly 0.5 takes the last line. A 1080 by 1920 screen
// has aspect 0.5625 and falls in the third band: with a picture of the same shape the quad is
// 0.5625 * 14.2 = 7.9875 wide and 13.6 high.
Vector3 QuadScale(float aspect, float r, Vector3 current) {
    const double a = aspect;
    if (a > 0.48 && a < 0.49) return {r * 14.6f, 13.6f, 0.1f};
    if (a > 0.5 && a < 0.51) return {r * 14.4f, 13.6f, 0.1f};
    if (a > 0.55 && a < 0.57) return {r * 14.2f, 13.6f, 0.1f};
    if (a > 0.7 && a < 0.8) return {r * 13.2f, 13.6f, 0.1f};
    // Other screens keep the scene's height; the width follows the picture, so the fairy is
    // never squeezed (the scene's scale is the 0.6 screen's own).
    return {r * current.y, current.y, current.z};
}

Vector3 FrameScale(float r) { return {r * 14 + 3, 15, 0.1f}; }

// The picture is taken by value and changed in place, so the caller's own image stays plain unless
// it is moved in.
Image Watermarked(Image picture, const Image& mark) {
    const int W = picture.width, H = picture.height;
    for (int y = 0; y < mark.height; ++y) {
        // Rows counted from the bottom in both pictures.
        const int row = H - 1 - y;
        // A mark taller than the picture loses its upper rows.
        if (row < 0) break;
        const int markRow = mark.height - 1 - y;
        for (int x = 0; x < mark.width; ++x) {
            // Puts the middle of the mark on the middle of the picture: with W = 1080 and a mark
            // 200 wide, x = 0 lands on column 440 and x = 199 on 639.
            const int col = x + W / 2 - mark.width / 2;
            // A mark wider than the picture is cut off at both sides instead of writing outside
            // the row.
            if (col < 0 || col >= W) continue;
            std::uint8_t* p = picture.pixel(col, row);
            const std::uint8_t* m = mark.pixel(x, markRow);
            // There is no blending: any alpha below 255, even 254, counts as see-through and the
            // mark's own colour is dropped. A channel of 100 becomes 177, one of 200 stops at 255.
            if (m[3] < 255) {
                for (int c = 0; c < 3; ++c) p[c] = Lightened(p[c]);
                p[3] = 255;
            } else {
                std::copy(m, m + 4, p);
            }
        }
    }
    return picture;
}

}  // namespace zadnji_ekran

// ---- life cycle ----------------------------------------------------------------------------

void ZadnjiEkran::OnEnable() {
    mainCharacter = characters.at(static_cast<std::size_t>(GameState::redBrojLika));
    anim.clear();
    for (auto* b : mainCharacter->GetComponentsInChildren<platform::Behaviour>(false)) {
        if (!IsAnimation(b)) continue;
        b->SetEnabled(false);
        anim.push_back(b->ref<platform::Behaviour>());
    }
    stageScale_ = mainCharacter->transform().localScale();
    hidCameraPicture_ = false;

    const std::filesystem::path folder = platform::Application::persistentDataPath().string() + folderName;
    if (!platform::Files::IsDirectory(folder) && !platform::Files::CreateDirectories(folder)) {
        platform::Debug::LogError("Nema dovoljno mesta na uredjaju.");
        HideDressUpButtons();
        ShowWithoutPicture(host::Note::PictureFailed);
        return;
    }
    StartCoroutine(Slikaj(), "Slikaj");
}

void ZadnjiEkran::Start() {
    LeaveOutWallpaper();
    Adtools_3::ShowBanner();
    ApplyAspectFit(loadingImage.get(), CurrentAspect(), kLoadingScales);
}

void ZadnjiEkran::Update() {
    BackKeyStep();
    // The back key may just have closed the screen through Reset; a press in the same frame must
    // not act on it any more.
    if (!gameObject().activeSelf()) return;
    PointerStep();
}

// ---- the capture ---------------------------------------------------------------------------

void ZadnjiEkran::HideDressUpButtons() {
    Dugmici->transform().SetLocalPosition(kButtonsHidden);
    buttonsCategories->SetActive(false);
    BtnHolder->SetActive(false);
    Zatamni->SetActive(false);
}

platform::Routine ZadnjiEkran::Slikaj() {
    HideDressUpButtons();

    const std::filesystem::path folder = platform::Application::persistentDataPath().string() + folderName;
    std::optional<int> stored;
    if (platform::Prefs::HasKey(kNumberKey)) stored = platform::Prefs::GetInt(kNumberKey);
    // A file that appears under the chosen name before the capture is written (another copy of
    // the game, the player) is left alone: the next free number is tried, a few times.
    for (int attempt = 0; attempt < kCaptureAttempts; ++attempt) {
        const std::optional<int> next = zadnji_ekran::NextPictureNumber(stored, folder);
        if (!next) {
            platform::Debug::LogWarning("Every picture number is taken in " + folder.string() + "; nothing is saved");
            ShowWithoutPicture(host::Note::NoRoom);
            co_return;
        }
        brojka = *next;
        if (attempt == 0) sounds->PlaySoundKamera();
        platform::Prefs::SetInt(kNumberKey, brojka);
        putanja =
            platform::Application::persistentDataPath().string() + folderName + "/" + zadnji_ekran::PictureName(brojka);

        co_await platform::FixedStep();
        platform::Resources::UnloadUnusedAssets();
        screen::HideNote();  // the picture is of the fairy, not of a note still showing
        // The outcome arrives at the end of the frame, also when this screen has been left by
        // then: a number that got no file goes back to what was stored before.
        auto outcome = std::make_shared<std::optional<platform::ScreenCapture::Written>>();
        try {
            platform::ScreenCapture::CaptureNewFile(
                putanja, [outcome, number = brojka, stored](platform::ScreenCapture::Written w, const std::string&) {
                    *outcome = w;
                    if (w != platform::ScreenCapture::Written::Yes) zadnji_ekran::ForgetNumber(number, stored);
                });
        } catch (const std::exception&) {
            platform::Debug::LogError("Nije kreirao screenshot");
            zadnji_ekran::ForgetNumber(brojka, stored);
            *outcome = platform::ScreenCapture::Written::Failed;
        }
        const double giveUp = platform::Time::time + kCaptureSeconds;
        while (!*outcome) {
            if (platform::Time::time >= giveUp) {
                platform::Debug::LogError("Nije kreirao screenshot");
                zadnji_ekran::ForgetNumber(brojka, stored);
                *outcome = platform::ScreenCapture::Written::Failed;
                break;
            }
            platform::Debug::Log("Petlja");
            co_await platform::NextFrame();
            co_await platform::NextFrame();
        }
        if (**outcome == platform::ScreenCapture::Written::Exists) {
            stored = brojka;  // taken meanwhile: look above it
            continue;
        }
        if (**outcome == platform::ScreenCapture::Written::Failed) {
            ShowWithoutPicture(host::Note::PictureFailed);
            co_return;
        }
        co_await platform::WaitSeconds(0.5);
        HideStage();
        loading->SetActive(true);
        co_await platform::WaitSeconds(0.5);
        ShowPicture();
        co_return;
    }
    ShowWithoutPicture(host::Note::PictureFailed);
}

// No picture to show: the player hears why and keeps the ways back to dressing up (and the
// buttons that need no picture); the fairy stays on her stage.
void ZadnjiEkran::ShowWithoutPicture(host::Note why) {
    screen::ShowNote(why);
    putanja.clear();
    masterPath.clear();
    loading->SetActive(false);
    PictureButtons().SetActive(false);
    BtnHolder->SetActive(true);
    Zatamni->SetActive(true);
}

GameObject& ZadnjiEkran::PictureButtons() {
    platform::Transform* t = BtnHolder->transform().Find(kPictureButtons);
    if (!t) throw platform::NullReference("final screen without its picture buttons");
    return t->gameObject();
}

// Puts the fairy away with a neutral position, scale and rotation. Her former scale survives only
// in stageScale_, from which RestoreStage takes it.
void ZadnjiEkran::HideStage() {
    if (GameObject* c = mainCharacter.get()) {
        c->SetActive(false);
        c->transform().SetPosition({0, 0, 0});
        c->transform().SetLocalScale({1, 1, 1});
        c->transform().SetEulerAngles({0, 0, 0});
    }
    // Emptied first, so that a backdrop from an earlier visit is not kept when none is found now.
    KameraSlika = nullptr;
    if (GameObject* photo = GameObject::FindByName(kCameraPicture)) {
        KameraSlika = photo->ref();
        photo->SetActive(false);
        hidCameraPicture_ = true;
    }
}

GameObject& ZadnjiEkran::Quad() {
    // Looked up by name on each call. ShowPicture and Reset both need the quad, so a missing one
    // is an error and not a case to skip.
    platform::Transform* t = transform().Find(kQuad);
    if (!t) throw platform::NullReference("final screen without its picture quad");
    return t->gameObject();
}

void ZadnjiEkran::ShowPicture() {
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
    masterPath = putanja;
    if (!platform::Files::Exists(masterPath)) {
        platform::Debug::LogWarning("---> Putanja ne postiji" + masterPath);
        return;
    }
    // The picture as a picture file: once drawn, the renderer's copy is the only one held.
    std::string error;
    auto picture = platform::Texture::FromFile(masterPath, masterPath, &error);
    if (!picture || picture->image().empty()) {  // an unreadable body is logged by the texture
        platform::Debug::LogError("---> Slika se ne ucitava " + masterPath + ": " + error);
        return;
    }
    const float r = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
    auto& quad = Quad();
    quad.transform().SetLocalScale(zadnji_ekran::QuadScale(CurrentAspect(), r, quad.transform().localScale()));
    ram->transform().SetLocalScale(zadnji_ekran::FrameScale(r));
    MakeWatermarkedVariant(picture->image());
    auto* renderer = screen::RequiredComponent<platform::MeshRenderer>(quad).material();
    renderer->mainTexture = std::move(picture);

    loading->SetActive(false);
    ram->SetActive(true);
    PictureButtons().SetActive(true);
    BtnHolder->SetActive(true);
    Zatamni->SetActive(true);
}

// Made and thrown away: the picture that is shown, saved, shared and set as wallpaper is the
// plain capture. Nothing reads the marked copy, so it is composed but never encoded: a PNG of a
// whole screen would hold up the frame for no one.
void ZadnjiEkran::MakeWatermarkedVariant(const Image& picture) {
    // The width test also guards the division in the resize below.
    if (!watermark || watermark->width() <= 0) return;
    const int W = platform::Screen::width;
    // The shared mark is resized itself, not a copy, so later visits at the same screen width skip
    // this. A mark of 540 by 100 on a screen 1080 wide becomes 1080 by 200.
    if (watermark->width() != W)
        watermark->Resize(W, static_cast<int>(static_cast<float>(watermark->height()) * W / watermark->width()));
    const platform::Image marked = zadnji_ekran::Watermarked(picture, watermark->image());
    (void)marked;
}

// ---- leaving -------------------------------------------------------------------------------

void ZadnjiEkran::Reset() {
    Glavna->SetActive(true);
    ram->SetActive(false);
    Zatamni->SetActive(false);
    if (zatamniGlavni) zatamniGlavni->SetActive(false);
    loading->SetActive(false);
    PictureButtons().SetActive(true);
    buttonsCategories->SetActive(true);
    Dugmici->transform().SetLocalPosition(kButtonsHome);
    for (auto& a : anim)
        if (auto* b = a.get()) b->SetEnabled(true);
    RestoreStage();
    screen::RequiredComponent<platform::MeshRenderer>(Quad()).material()->mainTexture =
        platform::Resources::Load<platform::Texture>(kEmptyPicture);
    platform::Resources::UnloadUnusedAssets();
    gameObject().SetActive(false);
}

void ZadnjiEkran::RestoreStage() {
    if (GameObject* c = mainCharacter.get()) {
        c->SetActive(true);
        // Uses the dress-up place whatever mode is on. When the photo menu is open, its Napusti
        // places her again by mode.
        c->transform().SetLocalPosition(GameState::dressUpPos);
        c->transform().SetLocalEulerAngles({0, 0, 0});
        // The size she had before the capture, so she does not come back smaller.
        c->transform().SetLocalScale(stageScale_);
    }
    // The photo backdrop this visit put away comes back with her.
    if (hidCameraPicture_) {
        // The backdrop may be gone by now. The flag is cleared either way, so a second call
        // changes nothing here.
        if (GameObject* photo = KameraSlika.get()) photo->SetActive(true);
        hidCameraPicture_ = false;
    }
}

// ---- input ---------------------------------------------------------------------------------

void ZadnjiEkran::BackKeyStep() {
    if (platform::Input::GetKeyUp(platform::KeyCode::Escape) && gameObject().activeSelf()) Reset();
}

void ZadnjiEkran::PointerStep() {
    const auto pressable = [](const std::string& n) { return !n.empty() && n != screen::kOverlay; };
    if (platform::Input::GetMouseButtonDown(0)) {
        // Remembers what the press landed on until the next press, for comparison with the
        // release.
        rez = screen::PickName(platform::Input::mousePosition());
        if (pressable(rez)) PressAnimation(rez);
    }
    // Also keeps the shared record of what the press landed on.
    const screen::Release r = screen::PointerRelease();
    if (!r.released || !pressable(rez)) return;
    PressAnimation(rez);
    // A finger that slides off cancels: pressed on btnWallpaper and released on btnRateZE, the
    // first button plays its animation again but neither acts.
    if (r.act && r.picked == rez) ButtonStep(rez);
}

void ZadnjiEkran::PressAnimation(const std::string& name) {
    GameObject* o = GameObject::FindByName(name);
    // Only names containing "btn" get the press animation; other things that can be picked stay
    // still.
    if (o && name.find("btn") != std::string::npos) screen::PlayPressClip(*o, screen::kPressClip, 1);
}

void ZadnjiEkran::Send(const std::string& label) { screen::Send(buttonKomunikacija.get(), label); }
void ZadnjiEkran::ClickSound() { sounds->PlaySoundKlik(); }

// A host that can never set the wallpaper (a web page) gets no Wallpaper button: save, share and
// rate close up, evenly spaced about the middle as the four were.
void ZadnjiEkran::LeaveOutWallpaper() {
    if (screen::HostOffers("Wallpaper") || !BtnHolder) return;
    platform::Transform* row = BtnHolder->transform().Find("Glavni");
    platform::Transform* wallpaper = row ? row->Find("Wallpaper") : nullptr;
    if (!wallpaper) return;
    wallpaper->gameObject().SetActive(false);
    std::vector<platform::Transform*> shown;
    for (std::size_t i = 0; i < row->childCount(); ++i)
        if (platform::Transform* c = row->GetChild(i); c->gameObject().activeSelf()) shown.push_back(c);
    if (shown.size() < 2) return;
    const float left = shown.front()->localPosition().x, right = shown.back()->localPosition().x;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        platform::Vector3 p = shown[i]->localPosition();
        p.x = left + (right - left) * static_cast<float>(i) / static_cast<float>(shown.size() - 1);
        shown[i]->SetLocalPosition(p);
    }
}

// The method name and op must stand for the same call, since the bridge's component decides which
// of them is used. The leading "::" is needed because the field Komunikacija hides the class of
// that name.
void ZadnjiEkran::ToBridge(const char* method, void (::Komunikacija::*op)(std::string), const std::string& arg) {
    GameObject& bridge = *Komunikacija;
    if (auto* k = bridge.GetComponent<::Komunikacija>()) {
        (k->*op)(arg);
        return;
    }
    // A bridge object without the component still takes the call by name.
    platform::SendMessage(bridge, method, platform::Value::String(arg));
}

void ZadnjiEkran::OpenLink(const std::string& url, const char* error) {
    if (!platform::Application::OpenURL(url)) platform::Debug::LogError(error);
}

// A host that could not do what was asked ends the button's steps, and the player sees why.
template <class F>
bool ZadnjiEkran::ForHost(host::Note failed, F&& steps) {
    try {
        steps();
        return true;
    } catch (const host::HostError& e) {
        platform::Debug::LogWarning(std::string("Final screen: ") + e.what());
        screen::ShowNote(failed);
        return false;
    }
}

// The names the final screen answers, with their steps (none has a condition).
const screen::Row<ZadnjiEkran> ZadnjiEkran::kRows[] = {
    {"btnShareFBZE", nullptr, &ZadnjiEkran::OnShareWithLink},
    {"btnWallpaper", nullptr, &ZadnjiEkran::OnWallpaper},
    {"btnSaveToGallery", nullptr, &ZadnjiEkran::OnSaveToGallery},
    {"btnRestartZE", nullptr, &ZadnjiEkran::OnRestart},
    {"btnHomeZE", nullptr, &ZadnjiEkran::OnRestart},
    {"btnMoreGamesZE", nullptr, &ZadnjiEkran::OnMoreGames},
    {"btnRateZE", nullptr, &ZadnjiEkran::OnRate},
    {"btnShareZE", nullptr, &ZadnjiEkran::OnShare},
};

void ZadnjiEkran::ButtonStep(const std::string& name) { screen::Dispatch<ZadnjiEkran>(*this, name, kRows); }

void ZadnjiEkran::OnShareWithLink() {
    ClickSound();
    ForHost(host::Note::ShareFailed, [&] {
        screen::CallHost("Share", {deployment::kShareLink});
        ToBridge("ShareImage", &::Komunikacija::ShareImage, masterPath);
    });
}

void ZadnjiEkran::OnWallpaper() {
    Send("zadnjiekran***Wallpaper");
    ClickSound();
    ForHost(host::Note::WallpaperFailed, [&] { ToBridge("Wallpaper", &::Komunikacija::Wallpaper, masterPath); });
}

void ZadnjiEkran::OnSaveToGallery() {
    Send("zadnjiekran***btnSaveToGallery");
    ClickSound();
    ForHost(host::Note::SaveFailed,
            [&] { ToBridge("SaveImageToGallery", &::Komunikacija::SaveImageToGallery, masterPath); });
}

void ZadnjiEkran::OnRestart() {
    Send("zadnjiekran***btnRestartZE");
    ClickSound();
    Reset();
}

void ZadnjiEkran::OnMoreGames() {
    Send("zadnjiekran***btnMoreGamesZE");
    ClickSound();
    OpenLink(GameState::linkMoreGames, "Greska more games");
}

void ZadnjiEkran::OnRate() {
    Send("zadnjiekran***btnRateZE");
    ClickSound();
    OpenLink(GameState::linkRateUs, "Greska rate us");
}

// Counted and heard only once the host took the share.
void ZadnjiEkran::OnShare() {
    if (!ForHost(host::Note::ShareFailed, [&] { ToBridge("Share", &::Komunikacija::Share, ""); })) return;
    Send("zadnjiekran***btnShareZE");
    ClickSound();
}

// ---- registration --------------------------------------------------------------------------

void ZadnjiEkran::Describe(platform::TypeBuilder<ZadnjiEkran>& t) {
    // stageScale_ and hidCameraPicture_ are left out: they hold only what the current visit
    // changed.
    t.field("buttonKomunikacija", &ZadnjiEkran::buttonKomunikacija);
    t.field("characters", &ZadnjiEkran::characters);
    t.field("Glavna", &ZadnjiEkran::Glavna);
    t.field("Komunikacija", &ZadnjiEkran::Komunikacija);
    t.field("Dugmici", &ZadnjiEkran::Dugmici);
    t.field("BtnHolder", &ZadnjiEkran::BtnHolder);
    t.field("sounds", &ZadnjiEkran::sounds);
    t.field("mainCharacter", &ZadnjiEkran::mainCharacter);
    t.field("Zatamni", &ZadnjiEkran::Zatamni);
    t.field("zatamniGlavni", &ZadnjiEkran::zatamniGlavni);
    t.field("KameraSlika", &ZadnjiEkran::KameraSlika);
    t.field("putanja", &ZadnjiEkran::putanja);
    t.field("rez", &ZadnjiEkran::rez);
    t.field("brojka", &ZadnjiEkran::brojka);
    t.field("ram", &ZadnjiEkran::ram);
    t.field("buttonsCategories", &ZadnjiEkran::buttonsCategories);
    t.field("anim", &ZadnjiEkran::anim);
    t.field("loading", &ZadnjiEkran::loading);
    t.field("loadingImage", &ZadnjiEkran::loadingImage);
    t.field("folderName", &ZadnjiEkran::folderName);
    t.field("watermark", &ZadnjiEkran::watermark);
    t.field("masterPath", &ZadnjiEkran::masterPath);
    t.op("Slikaj", &ZadnjiEkran::Slikaj);
    t.op("ShowPicture", &ZadnjiEkran::ShowPicture);
    t.op("Reset", &ZadnjiEkran::Reset);
}
