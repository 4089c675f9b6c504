#include "wardrobe/menjaj_teksturu.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"

namespace {
constexpr const char* kDressError = "MyException: Menjanje odece.";
constexpr const char* kClearError = "Greska: Ciscenje holdera za dress up.";
constexpr int kDress = 0, kTop = 1, kSkirt = 2;
}  // namespace

void MenjajTeksturu::PromeniOdecu(int redBrLika, int elem, int brOdece, bool /*shuffle*/) {
    // A dress covers top and skirt, so the two never stand on the body together.
    if (elem == kTop || elem == kSkirt) RemoveDef(kDress);
    if (elem == kDress) {
        RemoveDef(kTop);
        RemoveDef(kSkirt);
    }
    platform::Debug::Log("elem " + std::to_string(elem) + " brOdece " + std::to_string(brOdece));
    const std::string path = "Odeca/" + likPath.at(static_cast<std::size_t>(redBrLika)) +
                             folderPaths.at(static_cast<std::size_t>(elem)) + std::to_string(brOdece);
    platform::Debug::Log(path);

    open_.Enter(redBrLika, elem);
    auto& layer = deloviHolder.at(static_cast<std::size_t>(elem));
    layer->sprite = prazna;
    const auto button = static_cast<std::size_t>(brOdece - 1);
    try {
        if (path != oldPath) {
            auto sprites = platform::Resources::LoadAllSprites(path);
            if (sprites.empty()) throw std::runtime_error("no sprite at " + path);
            layer->sprite = sprites.front();
            open_.Hold(std::move(sprites));
            dressUpElementi.at(button)->sprite = activeSprite;
            ResetButtons(brOdece - 1);
            oldPath = path;
        } else {
            // The same item twice in a row takes it off.
            dressUpElementi.at(button)->sprite = normalSprite;
            oldPath.clear();
        }
    } catch (const std::exception&) {
        platform::Debug::LogError(kDressError);
    }
    // What is worn and the open category's items stay; the rest goes.
    platform::Resources::UnloadUnusedAssets();
}

void MenjajTeksturu::OtpustiKategoriju() { open_.LetGo(); }

void MenjajTeksturu::SkloniOdecu(int /*redBrLika*/, int elem, int brOdece, bool /*shuffle*/) {
    deloviHolder.at(static_cast<std::size_t>(elem))->sprite = prazna;
    dressUpElementi.at(static_cast<std::size_t>(brOdece - 1))->sprite = prazna;
}

void MenjajTeksturu::RemoveDef(int num) { deloviHolder.at(static_cast<std::size_t>(num))->sprite = prazna; }

void MenjajTeksturu::ResetButtons(int noReset) {
    for (std::size_t i = 0; i < dressUpElementi.size(); ++i)
        if (static_cast<int>(i) != noReset) dressUpElementi[i]->sprite = normalSprite;
}

void MenjajTeksturu::SetClickBack(int num) {
    dressUpElementi.at(static_cast<std::size_t>(num))->sprite = activeSprite;
    ResetButtons(num);
}

void MenjajTeksturu::Pocetak() {
    try {
        for (int i = 0; i < 7; ++i) RemoveDef(i);
    } catch (const std::exception&) {
        platform::Debug::LogError(kClearError);
    }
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
