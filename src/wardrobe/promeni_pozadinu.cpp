/*
 * Changes the background picture and switches the audio sources of six background objects on or
 * off. Promeni chooses a number, applies the stored sound setting and then shows the picture,
 * while SetBackground shows a given picture and leaves both the counter and the sounds alone.
 */
#include "wardrobe/promeni_pozadinu.hpp"

#include <string>

#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/random.hpp"
#include "platform/io/prefs.hpp"

void PromeniPozadinu::Promeni(bool shuffle) {
    // With no stored key the last value stays, initially 0, which leaves the sounds off.
    if (platform::Prefs::HasKey("zvuk")) zvuk = platform::Prefs::GetInt("zvuk");
    if (shuffle) {
        red_broj = platform::Random::Range(1, kBackgrounds);  // the last background is never drawn
    } else {
        // From 6 the counter reaches 7 and wraps to 1. A shuffled number is stored too, so
        // stepping goes on from it.
        ++red_broj;
        if (red_broj > kBackgrounds) red_broj = 1;
    }
    SetSoundsEnabled(zvuk == 1);
    poz1->SetActive(true);
    ShowPicture(red_broj);
    // Runs after the swap, when the renderer no longer refers to the replaced picture.
    platform::Resources::UnloadUnusedAssets();
}

void PromeniPozadinu::SetBackground(int num) {
    ShowPicture(num);
    platform::Resources::UnloadUnusedAssets();
}

void PromeniPozadinu::ResetPozadine() {
    // Zero makes the next step show picture 1.
    red_broj = 0;
    for (auto* p : {&poz1, &poz2, &poz3, &poz4, &poz5, &poz6}) (*p)->SetActive(false);
    pozadinaSprite->sprite = nullptr;
    platform::Resources::UnloadUnusedAssets();
}

// Leaves zvuk alone, so the next Promeni can switch the sounds on again.
void PromeniPozadinu::UgasiZvukPozadine() { SetSoundsEnabled(false); }

void PromeniPozadinu::ShowPicture(int num) {
    // A missing picture leaves the background as it was.
    auto sprites = platform::Resources::LoadAllSprites("Pozadine/" + std::to_string(num));
    // Promeni has already moved red_broj by now, so a missing picture still uses up its step.
    if (!sprites.empty()) pozadinaSprite->sprite = sprites.front();
}

void PromeniPozadinu::SetSoundsEnabled(bool enabled) {
    for (auto* p : {&poz1, &poz2, &poz3, &poz4, &poz5, &poz6}) {
        auto* source = (*p)->GetComponent<platform::AudioSource>();
        // Objects earlier in the list are already switched when this throws, and Promeni then ends
        // before changing the picture.
        if (!source) throw platform::NullReference("no audio source on " + (*p)->name);
        source->SetEnabled(enabled);
    }
}

void PromeniPozadinu::Describe(platform::TypeBuilder<PromeniPozadinu>& t) {
    t.field("pozadinaSprite", &PromeniPozadinu::pozadinaSprite);
    t.field("poz1", &PromeniPozadinu::poz1);
    t.field("poz2", &PromeniPozadinu::poz2);
    t.field("poz3", &PromeniPozadinu::poz3);
    t.field("poz4", &PromeniPozadinu::poz4);
    t.field("poz5", &PromeniPozadinu::poz5);
    t.field("poz6", &PromeniPozadinu::poz6);
    t.field("red_broj", &PromeniPozadinu::red_broj);
    t.field("zvuk", &PromeniPozadinu::zvuk);
    t.op("Promeni", &PromeniPozadinu::Promeni);
    t.op("SetBackground", &PromeniPozadinu::SetBackground);
    t.op("ResetPozadine", &PromeniPozadinu::ResetPozadine);
    t.op("UgasiZvukPozadine", &PromeniPozadinu::UgasiZvukPozadine);
}
