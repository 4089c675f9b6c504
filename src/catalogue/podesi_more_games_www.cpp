#include "catalogue/podesi_more_games_www.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "catalogue/banner_xml.hpp"
#include "catalogue/fixed_games.hpp"
#include "catalogue/mg_slider.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "common/screen_kit.hpp"
#include "platform/assets/decode_pool.hpp"
#include "platform/assets/image.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_renderer.hpp"
#include "platform/scene_io/instantiate.hpp"

using platform::Debug;
using platform::GameObject;

namespace {

constexpr const char* kNoBanners = "NemaBanera";
constexpr const char* kKnobParts[] = {"1", "Staza"};  // the knob and its track

constexpr const char* kContainer = "MG_Container";
constexpr const char* kPicture = "slika";
constexpr const char* kTitle = "naziv";  // the template's own title, for a banner without picture
constexpr const char* kBack = "DugmeBack";
constexpr const char* kClose = "btnCloseMoreGames";
constexpr const char* kOpenError = "PodesiMoreGamesWWW: openURL error";
constexpr float kTapLimit = 0.1f;  // a container drag this long is no tap
constexpr platform::Vector2 kPivot{0.7f, 0.7f};
constexpr float kPixelsPerUnit = 100;
constexpr int kDecodesPerFrame = 2;                  // decodes started a frame, on the decode pool
constexpr platform::Vector2 kBannerPlace{440, 220};  // without a template picture
constexpr int kMaxTitlePixels = 2048;                // a title label without a box of its own
constexpr float kBannerScale = 1.5f;

}  // namespace

// The first bound that fits wins, so the order must stay ascending: 1080 by 1920 is 0.5625, past
// 0.53 but within 0.63, and gives 8.5.
float PodesiMoreGamesWWW::OrthographicSizeFor(float aspect) {
    // A float compared with decimal bounds as a double: 0.8f counts as above 0.8.
    const double a = aspect;
    if (a <= 0.48) return 11;
    if (a <= 0.53) return 9.5f;
    if (a <= 0.63) return 8.5f;
    if (a <= 0.70) return 8.1f;
    if (a < 0.80) return 6.7f;
    return 6.5f;
}

void PodesiMoreGamesWWW::OnEnable() {
    auto& cam = screen::MainCamera();
    const float aspect = cam.aspect();
    // Must be read before the size is overwritten, as OnDisable gives this value back.
    sizeFound_ = cam.orthographicSize;
    sizeSet_ = OrthographicSizeFor(aspect);
    cam.orthographicSize = sizeSet_;
    zoomed_ = true;
    Debug::Log("More games aspect " + std::to_string(aspect));
}

void PodesiMoreGamesWWW::OnDisable() {
    if (!zoomed_) return;
    zoomed_ = false;
    auto* cam = platform::Camera::main();
    // Equality is exact on purpose: sizeSet_ is the very value that was assigned, so a difference
    // means something else has changed the camera since, and that size is kept.
    if (cam && cam->orthographicSize == sizeSet_) cam->orthographicSize = sizeFound_;
}

void PodesiMoreGamesWWW::Start() {
    scrollLimitY = 0;  // nothing to scroll until this panel has filled
    if (loader) loader->SetActive(true);
    StartCoroutine(SacekajAzuriranje(), "SacekajAzuriranje");
    if (!MeniMoreGames) throw platform::NullReference("PodesiMoreGamesWWW: no panel root");
    platform::Transform* c = MeniMoreGames->transform().Find(kContainer);
    mg_holder = c ? c->gameObject().ref() : platform::Ref<GameObject>();
}

platform::Routine PodesiMoreGamesWWW::SacekajAzuriranje() {
    co_await platform::WaitSeconds(0.1);
    if (info)
        info->text += "\n" + std::to_string(UcitajSaServera::igre.size()) + "\n" + UcitajSaServera::moreGamesDataPath;
    if (UcitajSaServera::bAzurirano) {
        try {
            PopuniBanere();
        } catch (const std::exception& e) {
            // The indicator still goes away; the panel shows what it could build.
            Debug::LogError(std::string("PodesiMoreGamesWWW: ") + e.what());
        }
    }
    co_await platform::WaitSeconds(1);
    if (loader) loader->SetActive(false);
    // No banners to show (no server set, none answered, an empty list): a friendly picture
    // rather than an empty box, and no knob that would scroll nothing.
    const bool none = banners_.empty();
    if (platform::Transform* picture = transform().Find(kNoBanners)) picture->gameObject().SetActive(none);
    if (MeniMoreGames)
        for (const char* part : kKnobParts)
            if (platform::Transform* t = MeniMoreGames->transform().Find(part)) t->gameObject().SetActive(!none);
}

void PodesiMoreGamesWWW::PopuniBanere() {
    const BannerList& igre = UcitajSaServera::igre;
    const int n = static_cast<int>(igre.size());
    brRedova += n;
    Debug::Log(std::to_string(n));
    if (!mg_holder) throw platform::NullReference("PodesiMoreGamesWWW: no " + std::string(kContainer));
    if (n > 0 && !bannerPrefab) throw platform::NullReference("PodesiMoreGamesWWW: no banner template");
    banners_.clear();
    banners_.reserve(igre.size());
    int k = 0;
    for (const IgraPodaci& game : igre) {
        auto banner = platform::Instantiate(*bannerPrefab, mg_holder.get());
        banner->name = std::to_string(br_banner++);
        auto* record = banner->GetComponent<IgraPodaci>();
        if (!record) record = banner->AddComponent<IgraPodaci>();
        record->Adresa = game.Adresa;
        record->Slika = game.Slika;
        record->Naziv = game.Naziv;
        auto& t = banner->transform();
        t.SetLocalPosition({1.5f, 5 - stepY * static_cast<float>(k), 0});
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalScale({kBannerScale, kBannerScale, 1});
        // The template is kept out of sight in the scene; its copies show their title until
        // their picture is put on.
        if (platform::Transform* title = t.Find(kTitle)) {
            if (auto* label = title->gameObject().GetComponent<platform::TextMesh>())
                label->text = FitTitle(*label, game.Naziv);
            title->gameObject().SetActive(true);
        }
        banner->SetActive(false);
        banners_.push_back({banner->ref(), false, false, nullptr});
        ++k;
    }
    ShowNearView();
    SizeDragArea();
    scrollLimitY = ScrollLimit(n);
}

float PodesiMoreGamesWWW::ScrollLimit(int n) const {
    if (n <= 0 || !mg_holder) return 0;
    // The banner's box as the template has it, at the scale every banner is given.
    float bottom = 0;
    if (const auto* box = bannerPrefab ? bannerPrefab->GetComponent<platform::BoxCollider>() : nullptr)
        bottom = kBannerScale * (box->center.y - box->size.y / 2);
    const float lastBottom = 5 - stepY * static_cast<float>(n - 1) + bottom;  // in the container, at rest
    // The container's parent sits in the panel's own coordinates.
    const platform::GameObject* parent = mg_holder->parent();
    const float parentY = parent && parent != &gameObject() ? parent->transform().localPosition().y : 0;
    return std::max(0.0f, dnoProzora - (parentY + lastBottom));
}

std::string PodesiMoreGamesWWW::FitTitle(const platform::TextMesh& label, const std::string& title) {
    // A title from the server may be of any length: what the label's box shows of it, cut
    // before anything of it is drawn.
    const float unit = label.characterSize * 0.1f;
    const int width = label.maxWidth > 0 && unit > 0 ? static_cast<int>(label.maxWidth / unit) : kMaxTitlePixels;
    return platform::TextRenderer::FitLine(title, label.fontSize, std::min(width, kMaxTitlePixels),
                                           label.fontStyle == "Bold" || label.fontStyle == "bold");
}

void PodesiMoreGamesWWW::ShowNearView() {
    const platform::Camera* cam = platform::Camera::main();
    if (banners_.empty() || !cam) return;
    const float centre = cam->transform().position().y;
    const float reach = cam->orthographicSize + stepY * 1.5f;  // the screen and a banner past it
    // The banners are the container's children: its matrix once, rather than each banner's walk
    // up the panel, every frame.
    const platform::Transform* holder = mg_holder ? &mg_holder->transform() : nullptr;
    const platform::Matrix4 toWorld = holder ? holder->localToWorldMatrix() : platform::Matrix4{};
    int starts = kDecodesPerFrame;
    for (Shown& s : banners_) {
        GameObject* banner = s.banner.get();
        if (!banner) continue;
        const platform::Transform& t = banner->transform();
        const float y = holder && t.parent() == holder ? toWorld.MultiplyPoint(t.localPosition()).y : t.position().y;
        const bool near = std::fabs(y - centre) <= reach;
        if (near != s.near) {
            s.near = near;
            s.tried = false;
            s.decode.reset();  // one not begun yet is dropped
            if (!near) LetPictureGo(*banner);
            banner->SetActive(near);
        }
        if (!near) continue;
        if (s.decode && s.decode->done()) {
            auto decode = std::move(s.decode);
            const auto* record = banner->GetComponent<IgraPodaci>();
            if (record && ShowPicture(*banner, *record, decode->job()))
                if (platform::Transform* title = banner->transform().Find(kTitle)) title->gameObject().SetActive(false);
        }
        if (s.tried || starts == 0) continue;
        s.tried = true;
        const auto* record = banner->GetComponent<IgraPodaci>();
        if (!record || !catalogue::IsPlainFileName(record->Slika)) continue;
        --starts;
        platform::DecodeJob job;
        job.file = UcitajSaServera::moreGamesDataPath + record->Slika;
        job.limits = BannerLimits();
        s.decode = platform::DecodePool::Start(std::move(job));
    }
}

platform::DecodeLimits PodesiMoreGamesWWW::BannerLimits() const {
    // The banner's place is the template's picture: a picture larger than it is decoded to lie
    // within it, so a banner from the server is never drawn (or held) larger than its place.
    platform::Vector2 place = kBannerPlace;
    platform::Transform* from = bannerPrefab ? bannerPrefab->transform().Find(kPicture) : nullptr;
    auto* look = from ? from->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
    if (look && look->sprite && look->sprite->w() >= 1 && look->sprite->h() >= 1)
        place = {look->sprite->w(), look->sprite->h()};
    platform::DecodeLimits limits;
    limits.fitWidth = static_cast<int>(std::ceil(place.x));
    limits.fitHeight = static_cast<int>(std::ceil(place.y));
    limits.fitWithin = true;
    return limits;
}

void PodesiMoreGamesWWW::LetPictureGo(GameObject& banner) {
    platform::Transform* child = banner.transform().Find(kPicture);
    platform::Transform* from = bannerPrefab ? bannerPrefab->transform().Find(kPicture) : nullptr;
    auto* renderer = child ? child->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
    auto* look = from ? from->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
    if (renderer && look) renderer->sprite = look->sprite;
    auto* box = banner.GetComponent<platform::BoxCollider>();
    auto* templateBox = bannerPrefab ? bannerPrefab->GetComponent<platform::BoxCollider>() : nullptr;
    if (box && templateBox) {
        box->center = templateBox->center;
        box->size = templateBox->size;
    }
    if (platform::Transform* title = banner.transform().Find(kTitle)) title->gameObject().SetActive(true);
}

bool PodesiMoreGamesWWW::ShowPicture(GameObject& banner, const IgraPodaci& game, platform::DecodeJob& decoded) {
    if (!decoded.image) return false;  // missing, unreadable or no picture: the template's look
    platform::Transform* child = banner.transform().Find(kPicture);
    auto* renderer = child ? child->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer) return false;
    const float w = static_cast<float>(decoded.image->width), h = static_cast<float>(decoded.image->height);
    auto texture = platform::Texture::FromImage(std::move(*decoded.image), game.Slika);
    decoded.image.reset();
    auto sprite = platform::Sprite::Create(texture, 0, 0, w, h, kPivot, kPixelsPerUnit, game.Slika);
    renderer->sprite = sprite;
    if (auto* box = banner.GetComponent<platform::BoxCollider>()) {
        const platform::Vector2 mn = sprite->boundsMin(), mx = sprite->boundsMax();
        box->center = {(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, box->center.z};
        box->size = {mx.x - mn.x, mx.y - mn.y, box->size.z};
    }
    return true;
}

void PodesiMoreGamesWWW::SizeDragArea() {
    auto* area = mg_holder->GetComponent<platform::BoxCollider2D>();
    if (!area) throw platform::NullReference("PodesiMoreGamesWWW: the container has no drag area");
    // Counts the starting rows too: the default 4 and two entries make 6, so the range is 4 * 8 =
    // 32. The area is then 26 high around -6, from 7 down to -19. The offset keeps the top edge at
    // 7 for any range, and a longer list only grows downwards.
    if (brRedova >= 1) {
        pomRangeY = stepY * static_cast<float>(brRedova + 2);
        area->size = {10.5f, pomRangeY - 6};
        area->offset = {-0.4f, 10 - 0.5f * pomRangeY};
        area->SetEnabled(true);
    } else {
        pomRangeY = 0;
        area->size = {10.5f, 8};
        area->offset = {-0.4f, 0};
        area->SetEnabled(false);
    }
}

void PodesiMoreGamesWWW::Update() {
    const screen::Release release = screen::PointerRelease();
    if (platform::Input::GetMouseButtonDown(0)) rez = screen::PickName(platform::Input::mousePosition());
    // Only a release on the object that was pressed counts, and never one on the dim overlay.
    if (release.act) Released(release.picked);
    ShowNearView();
}

// The back and close buttons come before the tap check, so an earlier drag does not block them.
// The fixed games and the banners need a tap.
void PodesiMoreGamesWWW::Released(const std::string& name) {
    if (name == kBack) {
        gameObject().SetActive(false);
        return;
    }
    if (name == kClose) return;  // the screen's own handler closes the panel
    const bool tap = MGSlider::distance < kTapLimit;
    for (const auto& fixed : catalogue::kFixedGames) {
        if (name != fixed.object) continue;
        if (!tap) return;
        if (!platform::Application::OpenURL(fixed.link)) Debug::LogError(kOpenError);
        // Sent whether or not the page could be opened.
        screen::Send(ButtonCom.get(), std::string("More games***") + fixed.label);
        return;
    }
    const int n = static_cast<int>(UcitajSaServera::igre.size());
    // With the default numbering, n entries are named 4 to n + 3, so the loop reaches the last:
    // two entries give "5".
    for (int i = 0; i <= n + 3; ++i)
        if (name == std::to_string(i) && tap) OpenBanner(name);
}

void PodesiMoreGamesWWW::OpenBanner(const std::string& name) {
    // Only the container's children are banners: the slider's knob is also named "1", and a
    // release on it is neither a banner nor an address that failed to open.
    GameObject* banner = screen::PickObject(platform::Input::mousePosition());
    // The release point is picked again because a name alone does not tell which object it belongs
    // to.
    if (!banner || !mg_holder || banner->parent() != mg_holder.get() || banner->name != name) return;
    const IgraPodaci* record = banner ? banner->GetComponent<IgraPodaci>() : nullptr;
    // Only web addresses are opened; anything else from the list is refused and logged.
    if (!record || !platform::Application::OpenURL(record->getAdresa())) Debug::LogError(kOpenError);
}

void PodesiMoreGamesWWW::Describe(platform::TypeBuilder<PodesiMoreGamesWWW>& t) {
    t.field("bannerPrefab", &PodesiMoreGamesWWW::bannerPrefab);
    t.field("loader", &PodesiMoreGamesWWW::loader);
    t.field("MeniMoreGames", &PodesiMoreGamesWWW::MeniMoreGames);
    t.field("ButtonCom", &PodesiMoreGamesWWW::ButtonCom);
    t.field("info", &PodesiMoreGamesWWW::info);
    t.field("mg_holder", &PodesiMoreGamesWWW::mg_holder);
    t.field("brRedova", &PodesiMoreGamesWWW::brRedova);
    t.field("stepY", &PodesiMoreGamesWWW::stepY);
    t.field("br_banner", &PodesiMoreGamesWWW::br_banner);
    t.field("rez", &PodesiMoreGamesWWW::rez);
    t.op("PopuniBanere", &PodesiMoreGamesWWW::PopuniBanere);
    t.staticField("pomRangeY", &PodesiMoreGamesWWW::pomRangeY);
    t.staticField("scrollLimitY", &PodesiMoreGamesWWW::scrollLimitY);
    t.field("dnoProzora", &PodesiMoreGamesWWW::dnoProzora);
}
