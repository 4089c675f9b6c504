#include "wardrobe/make_up_teksture.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"

namespace {
constexpr const char* kMakeUpError = "Greska: Menjanje odece.";
constexpr const char* kClearError = "MyException: Ciscenje holdera za make up.";
// Only the hair category: "Ukrasi za kosu/" is written in lower case and does not match.
constexpr const char* kHairMark = "Kosa";

platform::SpriteRenderer& DefaultHair(int redBrLika) {
    const std::string n = std::to_string(redBrLika + 1);
    const std::string path = "Scena" + n + "/Character" + n + "/glava_pivot/glava/kosa_def";
    platform::GameObject* hair = platform::GameObject::FindIncludingInactive(path);
    auto* renderer = hair ? hair->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer) throw platform::NullReference("default hair not found: " + path);
    return *renderer;
}
}  // namespace

void MakeUpTeksture::MakeUp(int redBrLika, int elem, int brOdece, bool /*shuffle*/) {
    const std::string path = "Odeca/" + likPath.at(static_cast<std::size_t>(redBrLika)) +
                             folderPaths.at(static_cast<std::size_t>(elem)) + std::to_string(brOdece);
    platform::Debug::Log(path);
    const bool hair = path.find(kHairMark) != std::string::npos;

    open_.Enter(redBrLika, elem);
    auto& layer = deloviHolder.at(static_cast<std::size_t>(elem));
    layer->sprite = prazna;
    const auto button = static_cast<std::size_t>(brOdece - 1);
    try {
        if (path != oldPath) {
            if (hair) DefaultHair(redBrLika).SetEnabled(false);
            auto sprites = platform::Resources::LoadAllSprites(path);
            if (sprites.empty()) throw std::runtime_error("no sprite at " + path);
            layer->sprite = sprites.front();
            open_.Hold(std::move(sprites));
            makeUpElementi.at(button)->sprite = activeSprite;
            ResetButtons(brOdece - 1);
            oldPath = path;
        } else {
            if (hair) DefaultHair(redBrLika).SetEnabled(true);
            makeUpElementi.at(button)->sprite = normalSprite;
            oldPath.clear();
        }
    } catch (const std::exception&) {
        platform::Debug::LogError(kMakeUpError);
    }
    // What is worn and the open category's items stay; the rest goes.
    platform::Resources::UnloadUnusedAssets();
}

void MakeUpTeksture::OtpustiKategoriju() { open_.LetGo(); }

void MakeUpTeksture::RemoveDef(int num) { deloviHolder.at(static_cast<std::size_t>(num))->sprite = prazna; }

void MakeUpTeksture::ResetButtons(int noReset) {
    for (std::size_t i = 0; i < makeUpElementi.size(); ++i)
        if (static_cast<int>(i) != noReset) makeUpElementi[i]->sprite = normalSprite;
}

void MakeUpTeksture::Pocetak() {
    // Unlike the clothes, one layer that cannot be cleared does not stop the others.
    for (int i = 0; i < 7; ++i) {
        try {
            RemoveDef(i);
        } catch (const std::exception&) {
            platform::Debug::LogError(kClearError);
        }
    }
}

void MakeUpTeksture::Describe(platform::TypeBuilder<MakeUpTeksture>& t) {
    t.field("deloviHolder", &MakeUpTeksture::deloviHolder);
    t.field("makeUpElementi", &MakeUpTeksture::makeUpElementi);
    t.field("activeSprite", &MakeUpTeksture::activeSprite);
    t.field("normalSprite", &MakeUpTeksture::normalSprite);
    t.field("prazna", &MakeUpTeksture::prazna);
    t.field("dodaci", &MakeUpTeksture::dodaci);
    t.field("folderPaths", &MakeUpTeksture::folderPaths);
    t.field("likPath", &MakeUpTeksture::likPath);
    t.field("oldPath", &MakeUpTeksture::oldPath);
    t.op("MakeUp", &MakeUpTeksture::MakeUp);
    t.op("ResetButtons", &MakeUpTeksture::ResetButtons);
    t.op("OtpustiKategoriju", &MakeUpTeksture::OtpustiKategoriju);
    t.op("Pocetak", &MakeUpTeksture::Pocetak);
}
