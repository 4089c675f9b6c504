/*
 * Puts a pressed clothing item on its body layer or takes it off, blanking the layers that clash
 * with it. A press builds the item's resource path, enters its category in open_, then hands
 * layer, buttons and oldPath to wardrobe::ToggleItem. Unused assets are unloaded last, once the
 * layer has its final sprite.
 */
#include "wardrobe/menjaj_teksturu.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "wardrobe/item_layers.hpp"

namespace {
constexpr const char* kDressError = "MyException: Menjanje odece.";
constexpr const char* kClearError = "Greska: Ciscenje holdera za dress up.";
constexpr int kDress = 0, kTop = 1, kSkirt = 2;
}  // namespace

void MenjajTeksturu::PromeniOdecu(int redBrLika, int elem, int brOdece, bool /*shuffle*/) {
    // A dress covers top and skirt, so the two never stand on the body together.
    if (elem == kTop || elem == kSkirt) RemoveDef(kDress);
    // A dress empties layers 1 and 2, while a top empties only layer 0, so a skirt already on
    // stays.
    if (elem == kDress) {
        RemoveDef(kTop);
        RemoveDef(kSkirt);
    }
    platform::Debug::Log("elem " + std::to_string(elem) + " brOdece " + std::to_string(brOdece));
    // No separators are added, so the folder strings must bring their own slashes. A bad index
    // makes at() throw outside the try below, after the clashing layers were blanked.
    const std::string path = "Odeca/" + likPath.at(static_cast<std::size_t>(redBrLika)) +
                             folderPaths.at(static_cast<std::size_t>(elem)) + std::to_string(brOdece);
    platform::Debug::Log(path);

    // Has to precede ToggleItem, which receives open_: entering a new category afterwards would
    // drop whatever was just held.
    open_.Enter(redBrLika, elem);
    auto& layer = deloviHolder.at(static_cast<std::size_t>(elem));
    // Blanked first, so if ToggleItem throws before setting a sprite, the layer stays empty
    // instead of showing the previous item.
    layer->sprite = prazna;
    try {
        // Item numbers start at 1 and button indices at 0: item 3 is button 2.
        wardrobe::ToggleItem(path, *layer, Buttons(), brOdece - 1, oldPath, open_);
    } catch (const std::exception&) {
        platform::Debug::LogError(kDressError);
    }
    // What is worn and the open category's items stay; the rest goes.
    platform::Resources::UnloadUnusedAssets();
}

void MenjajTeksturu::OtpustiKategoriju() { open_.LetGo(); }

void MenjajTeksturu::SkloniOdecu(int /*redBrLika*/, int elem, int brOdece, bool /*shuffle*/) {
    deloviHolder.at(static_cast<std::size_t>(elem))->sprite = prazna;
    // Item 0 would give index -1, which the cast turns into a huge value that at() rejects by
    // throwing.
    dressUpElementi.at(static_cast<std::size_t>(brOdece - 1))->sprite = prazna;
}

void MenjajTeksturu::RemoveDef(int num) { deloviHolder.at(static_cast<std::size_t>(num))->sprite = prazna; }

wardrobe::ItemButtons MenjajTeksturu::Buttons() { return {dressUpElementi, activeSprite, normalSprite}; }

void MenjajTeksturu::ResetButtons(int noReset) { Buttons().DarkenAllBut(noReset); }

void MenjajTeksturu::SetClickBack(int num) { Buttons().Light(num); }

// oldPath and the button highlights are left as they are; only the layers are blanked.
void MenjajTeksturu::Pocetak() {
    // The first layer that cannot be cleared stops the clearing.
    wardrobe::ClearLayers(deloviHolder, prazna, [] {
        platform::Debug::LogError(kClearError);
        return false;
    });
}

void MenjajTeksturu::Describe(platform::TypeBuilder<MenjajTeksturu>& t) {
    t.field("deloviHolder", &MenjajTeksturu::deloviHolder);
    t.field("dressUpElementi", &MenjajTeksturu::dressUpElementi);
    t.field("activeSprite", &MenjajTeksturu::activeSprite);
    t.field("normalSprite", &MenjajTeksturu::normalSprite);
    t.field("prazna", &MenjajTeksturu::prazna);
    t.field("dodaci", &MenjajTeksturu::dodaci);
    t.field("folderPaths", &MenjajTeksturu::folderPaths);
    t.field("likPath", &MenjajTeksturu::likPath);
    t.field("oldPath", &MenjajTeksturu::oldPath);
    t.op("PromeniOdecu", &MenjajTeksturu::PromeniOdecu);
    t.op("SkloniOdecu", &MenjajTeksturu::SkloniOdecu);
    t.op("ResetButtons", &MenjajTeksturu::ResetButtons);
    t.op("SetClickBack", &MenjajTeksturu::SetClickBack);
    t.op("OtpustiKategoriju", &MenjajTeksturu::OtpustiKategoriju);
    t.op("Pocetak", &MenjajTeksturu::Pocetak);
}
