/*
 * Passes a scene's requests to the host and hands a picked picture to the object that should get
 * it. Picking takes two steps: UcitajSliku only asks, and the path arrives later through
 * PutanjaSlike. With no host present, requests are dropped without an error.
 */
#include "host/komunikacija.hpp"

#include "host/host.hpp"
#include "platform/core/log.hpp"
#include "platform/io/prefs.hpp"

namespace {
// Sends exactly one argument, even when it is empty. A HostError from the host is not caught here
// and reaches the caller.
void forward(const char* op, const std::string& arg) {
    if (!host::Host::Available()) return;
    host::Host::Get().Call(op, {arg});
}
}  // namespace

void Komunikacija::Share(std::string putanja) { forward("Share", putanja); }
void Komunikacija::ShareImage(std::string putanja) { forward("SharePhoto", putanja); }
void Komunikacija::SaveImageToGallery(std::string putanja) { forward("SaveToGallery", putanja); }
void Komunikacija::Wallpaper(std::string putanja) { forward("Wallpaper", putanja); }
void Komunikacija::FaceLike(std::string Dogadjaj) { forward("FaceLike", Dogadjaj); }
void Komunikacija::YoutubeLike(std::string Dogadjaj) { forward("YoutubeLike", Dogadjaj); }

// The argument is only logged; the host gets none.
void Komunikacija::UcitajSliku(std::string nesto) {
    platform::Debug::Log("UcitajSliku: " + nesto);
    if (!host::Host::Available()) return;
    host::Host::Get().Call("pickImage", {});
}

// Asks the host nothing: with one present it overwrites the stored "jezik" with a fixed value,
// otherwise the preference stays as it was.
void Komunikacija::GetLanguage() {
    if (!host::Host::Available()) return;
    platform::Prefs::SetString("jezik", "local_en");
}

void Komunikacija::PutanjaSlike(std::string path) {
    platform::Debug::Log(path);
    // Checked first because without a loader the path is dropped, even if Drugde is set.
    platform::GameObject* loader = UcitavanjeGame.get();
    if (!loader) {
        platform::Debug::LogWarning("PutanjaSlike: no picture loader");
        return;
    }
    // Picked late, or dropped on the window over another screen: whoever owns that screen
    // decides; without one the picture is let go.
    if (!loader->activeInHierarchy()) {
        if (platform::GameObject* elsewhere = Drugde.get())
            platform::SendMessage(*elsewhere, "SlikaStigla", platform::Value::String(path));
        else
            platform::Debug::Log("Picture ignored: the gallery screen is closed");
        // Ends here so that the inactive loader never gets the path as well.
        return;
    }
    platform::SendMessage(*loader, "SlikaPutanja_novo", platform::Value::String(path));
}

// The registered names are plain strings, separate from the C++ identifiers: renaming a method
// leaves its string as it was, and changing the string breaks whoever sends messages by that name.
void Komunikacija::Describe(platform::TypeBuilder<Komunikacija>& t) {
    t.field("UcitavanjeGame", &Komunikacija::UcitavanjeGame);
    t.field("Drugde", &Komunikacija::Drugde);
    t.op("Share", &Komunikacija::Share);
    t.op("ShareImage", &Komunikacija::ShareImage);
    t.op("SaveImageToGallery", &Komunikacija::SaveImageToGallery);
    t.op("Wallpaper", &Komunikacija::Wallpaper);
    t.op("UcitajSliku", &Komunikacija::UcitajSliku);
    t.op("FaceLike", &Komunikacija::FaceLike);
    t.op("YoutubeLike", &Komunikacija::YoutubeLike);
    t.op("GetLanguage", &Komunikacija::GetLanguage);
    t.op("PutanjaSlike", &Komunikacija::PutanjaSlike);
}
