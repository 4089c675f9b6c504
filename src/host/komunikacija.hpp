#pragma once
// The sharing and gallery bridge of a scene: forwards sharing, saving, wallpaper and picture-pick
// requests to the host and takes the host's picked-picture callback.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class Komunikacija : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> UcitavanjeGame;  // carries the gallery picture loader
    // Told of a picture that arrives while the loader's screen is closed (op SlikaStigla).
    platform::Ref<platform::GameObject> Drugde;

    void Share(std::string putanja);
    void ShareImage(std::string putanja);
    void SaveImageToGallery(std::string putanja);
    void Wallpaper(std::string putanja);
    void UcitajSliku(std::string nesto);
    void FaceLike(std::string Dogadjaj);
    void YoutubeLike(std::string Dogadjaj);
    void GetLanguage();
    void PutanjaSlike(std::string path);

    static void Describe(platform::TypeBuilder<Komunikacija>& t);
};
