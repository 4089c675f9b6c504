#include "wardrobe/make_up_teksture.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "wardrobe/item_layers.hpp"

namespace {
constexpr const char* kMakeUpError = "Greska: Menjanje odece.";
constexpr const char* kClearError = "MyException: Ciscenje holdera za make up.";
// Only the hair category: "Ukrasi za kosu/" is written in lower case and does not match.
constexpr const char* kHairMark = "Kosa";

platform::SpriteRenderer& DefaultHair(int redBrLika) {
    const std::string path = std::string(fairies::At(redBrLika).body) + "/glava_pivot/glava/kosa_def";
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
    try {
        // A hair item stands in for the default hair while it is worn.
        wardrobe::ToggleItem(path, *layer, Buttons(), brOdece - 1, oldPath, open_, [&](bool putOn) {
            if (hair) DefaultHair(redBrLika).SetEnabled(!putOn);
        });
    } catch (const std::exception&) {
        platform::Debug::LogError(kMakeUpError);
    }
    // What is worn and the open category's items stay; the rest goes.
    platform::Resources::UnloadUnusedAssets();
}

void MakeUpTeksture::OtpustiKategoriju() { open_.LetGo(); }

wardrobe::ItemButtons MakeUpTeksture::Buttons() { return {makeUpElementi, activeSprite, normalSprite}; }

void MakeUpTeksture::ResetButtons(int noReset) { Buttons().DarkenAllBut(noReset); }

void MakeUpTeksture::Pocetak() {
    // Unlike the clothes, one layer that cannot be cleared does not stop the others.
    wardrobe::ClearLayers(deloviHolder, prazna, [] {
        platform::Debug::LogError(kClearError);
        return true;
    });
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
