#pragma once
// The painted background behind the stage: steps through the six pictures, picks one for the
// shuffle, and lets the background sounds follow the music setting.
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"

class PromeniPozadinu : public platform::Behaviour {
public:
    // The backgrounds, "Pozadine/1" .. "Pozadine/6", one item button each.
    static constexpr int kBackgrounds = 6;

    platform::Ref<platform::SpriteRenderer> pozadinaSprite;
    platform::Ref<platform::GameObject> poz1, poz2, poz3, poz4, poz5, poz6;
    int red_broj = 0;  // last stepped or shuffled background, 0 before the first
    int zvuk = 0;      // last music setting read

    void Promeni(bool shuffle);
    void SetBackground(int num);
    void ResetPozadine();
    void UgasiZvukPozadine();

    static void Describe(platform::TypeBuilder<PromeniPozadinu>& t);

private:
    void ShowPicture(int num);
    void SetSoundsEnabled(bool enabled);
};
