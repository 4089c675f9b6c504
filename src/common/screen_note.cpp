#include "common/screen_note.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "localisation/lokalizuj.hpp"
#include "platform/assets/resources.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace screen {

namespace {

using host::Note;

// One row a note: its words' position in the language files, its picture.
constexpr std::array<NoteLook, host::kNoteCount> kLooks{{
    {Note::Saved, 32, "UI/note/saved"},
    {Note::SaveFailed, 33, "UI/note/save_failed"},
    {Note::Copied, 34, "UI/note/copied"},
    {Note::LinkCopied, 35, "UI/note/link_copied"},
    {Note::ShareFailed, 36, "UI/note/share_failed"},
    {Note::WallpaperSet, 37, "UI/note/wallpaper"},
    {Note::WallpaperReady, 38, "UI/note/wallpaper_ready"},
    {Note::WallpaperFailed, 39, "UI/note/wallpaper_failed"},
    {Note::LoadFailed, 40, "UI/note/load_failed"},
    {Note::DropPicture, 41, "UI/note/drop"},
    {Note::AlreadyOpen, 42, "UI/note/read_only"},
    {Note::NotKept, 43, "UI/note/read_only"},
    {Note::PictureFailed, 44, "UI/note/picture_failed"},
    {Note::NoRoom, 45, "UI/note/no_room"},
}};

constexpr const char* kCard = "UI/note/card";
constexpr const char* kLayer = "Overlay";
constexpr int kOrder = 32000;   // over everything a screen draws, its dimming included
constexpr float kDepth = 1.0f;  // in front of the camera, past its near plane

// Past this many letters a note takes two lines.
constexpr std::size_t kOneLineLetters = 24;
std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Notes posted while no screen could show them (between scenes).
std::optional<Note>& waiting() {
    static std::optional<Note> n;
    return n;
}

// A sprite of the picture at the given height in world units.
void PlacePicture(platform::GameObject& o, const char* path, float height, int order) {
    auto* r = o.AddComponent<platform::SpriteRenderer>();
    if (!r) return;
    r->sprite = platform::Resources::Load<platform::Sprite>(path);
    r->sortingLayerName = kLayer;
    r->sortingOrder = order;
    if (!r->sprite || r->sprite->size().y <= 0) {
        platform::Debug::LogWarning(std::string("Note picture missing: ") + path);
        return;
    }
    const float s = height / r->sprite->size().y;
    o.transform().SetLocalScale({s, s, 1});
}

// A note longer than a short line is broken at the space nearest its middle; in Arabic each line
// is then turned around on its own, so the sentence still starts on the top line.
std::string NoteWords(int position) {
    const auto file = lokalizacija::TextAt(position);
    if (!file) return {};
    std::vector<std::string> lines{file->text};
    const std::string& t = file->text;
    // Letters, not bytes: a Cyrillic or Arabic letter takes two bytes of UTF-8.
    auto letters = [&t](std::size_t end) {
        return static_cast<std::size_t>(
            std::count_if(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(end),
                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    const std::size_t total = letters(t.size());
    if (total > kOneLineLetters) {
        std::size_t best = std::string::npos;
        for (std::size_t i = t.find(' '); i != std::string::npos; i = t.find(' ', i + 1))
            if (best == std::string::npos || Distance(letters(i), total / 2) < Distance(letters(best), total / 2))
                best = i;
        if (best != std::string::npos) lines = {t.substr(0, best), t.substr(best + 1)};
    }
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += file->arabic ? lokalizacija::ReverseUtf16(l) : l;
    }
    return out;
}

}  // namespace

const NoteLook& LookOf(Note note) {
    const auto* row = std::find_if(kLooks.begin(), kLooks.end(), [note](const NoteLook& l) { return l.note == note; });
    return row != kLooks.end() ? *row : kLooks.front();
}

void ShowNote(Note note) {
    const platform::Camera* cam = platform::Camera::main();
    if (!cam) {
        waiting() = note;
        return;
    }
    if (platform::GameObject* old = platform::GameObject::FindByName(kNoteObject, true)) {
        old->SetActive(false);
        old->name.clear();  // gone from lookups by name at once, destroyed at the end of the frame
        platform::World::Get().Destroy(old);
    }

    const NoteLook& look = LookOf(note);
    const std::string words = NoteWords(look.position);
    std::string logged = words;
    std::replace(logged.begin(), logged.end(), '\n', ' ');
    platform::Debug::Log("Note: " + logged);

    // Laid out in the camera's view: a card across most of its width near the bottom, however
    // wide or tall the screen is.
    const float viewH = 2 * cam->orthographicSize, viewW = viewH * cam->aspect();
    const float cardW = std::min(viewW * 0.9f, viewH * 0.62f), cardH = cardW * 0.24f;
    auto root = platform::GameObject::Create(kNoteObject);
    if (!root) return;
    const platform::Vector3 at = cam->ViewportToWorldPoint({0.5f, 0.2f, kDepth});
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles(cam->transform().eulerAngles());
    auto* clock = root->AddComponent<Poruka>();
    if (clock) clock->tekst = words;

    if (auto card = platform::GameObject::Create("Kartica", root.get())) {
        PlacePicture(*card, kCard, cardH, kOrder);
        // The card's picture is 1000 x 240: its width follows from its height.
    }
    const float pad = cardH * 0.1f, badge = cardH - 2 * pad;
    if (auto pic = platform::GameObject::Create("Slika", root.get())) {
        pic->transform().SetLocalPosition({-cardW / 2 + pad + badge / 2, 0, -0.01f});
        PlacePicture(*pic, look.picture, badge, kOrder + 1);
    }
    if (auto label = platform::GameObject::Create("Tekst", root.get())) {
        const float left = -cardW / 2 + 2 * pad + badge, right = cardW / 2 - 2.5f * pad;
        label->transform().SetLocalPosition({(left + right) / 2, 0, -0.02f});
        if (auto* t = label->AddComponent<platform::TextMesh>()) {
            t->text = words;
            t->fontSize = 64;
            // Letters about a third of the card's height, shrunk as a whole to fit its box.
            t->characterSize = cardH * 0.26f / static_cast<float>(t->fontSize) * 10;
            t->anchor = "MiddleCenter";
            t->alignment = "center";
            t->fontStyle = "Bold";
            t->color = {0.42f, 0.16f, 0.5f, 1};
            t->maxWidth = right - left;
            t->maxHeight = cardH - 3 * pad;
            t->sortingLayerName = kLayer;
            t->sortingOrder = kOrder + 2;
        }
    }
}

void HideNote() {
    if (platform::GameObject* note = platform::GameObject::FindByName(kNoteObject)) note->SetActive(false);
}

void ShowPostedNotes() {
    if (platform::Camera::main()) {
        if (waiting()) {
            const Note n = *waiting();
            waiting().reset();
            ShowNote(n);
        }
    }
    while (auto n = host::TakeNote()) ShowNote(*n);
}

}  // namespace screen

void Poruka::Update() {
    preostalo -= platform::Time::deltaTime;
    // Put away rather than destroyed, so a script can see that it has gone.
    if (preostalo <= 0) gameObject().SetActive(false);
}

void Poruka::Describe(platform::TypeBuilder<Poruka>& t) {
    t.field("preostalo", &Poruka::preostalo);
    t.field("tekst", &Poruka::tekst);
}
