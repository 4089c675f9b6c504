#pragma once
// The final screen: captures the dressed fairy into a numbered picture, shows it in its frame and
// offers saving, sharing, the wallpaper, rating and the maker's other games; its back controls
// return to dressing up.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/voice.hpp"
#include "common/screen_kit.hpp"
#include "host/komunikacija.hpp"
#include "host/notes.hpp"
#include "platform/assets/image.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class ZadnjiEkran : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> buttonKomunikacija;       // analytics sender
    std::vector<platform::Ref<platform::GameObject>> characters;  // by character index
    platform::Ref<platform::GameObject> Glavna;                   // the dress-up screen's root
    platform::Ref<platform::GameObject> Komunikacija;             // sharing bridge
    platform::Ref<platform::GameObject> Dugmici;                  // the dress-up screen's buttons
    platform::Ref<platform::GameObject> BtnHolder;
    platform::Ref<Voice> sounds;
    platform::Ref<platform::GameObject> mainCharacter;  // set in code
    platform::Ref<platform::GameObject> Zatamni;
    platform::Ref<platform::GameObject> zatamniGlavni;
    platform::Ref<platform::GameObject> KameraSlika;  // set in code: the camera photo backdrop
    std::string putanja;
    std::string rez;
    int brojka = 0;
    platform::Ref<platform::GameObject> ram;
    platform::Ref<platform::GameObject> buttonsCategories;
    std::vector<platform::Ref<platform::Behaviour>> anim;  // set in code
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::GameObject> loadingImage;
    std::string folderName = "/Lunaris";
    std::shared_ptr<platform::Texture> watermark;
    std::string masterPath;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    platform::Routine Slikaj();
    void ShowPicture();
    void Reset();

    static void Describe(platform::TypeBuilder<ZadnjiEkran>& t);

private:
    void BackKeyStep();
    void PointerStep();
    void ButtonStep(const std::string& name);
    // The names the screen answers and their steps.
    static const screen::Row<ZadnjiEkran> kRows[];
    void OnShareWithLink();
    void OnWallpaper();
    void OnSaveToGallery();
    void OnRestart();
    void OnMoreGames();
    void OnRate();
    void OnShare();
    void PressAnimation(const std::string& name);
    void Send(const std::string& label);
    void ClickSound();
    void ToBridge(const char* method, void (::Komunikacija::*op)(std::string), const std::string& arg);
    void LeaveOutWallpaper();
    void OpenLink(const std::string& url, const char* error);
    template <class F>
    bool ForHost(host::Note failed, F&& steps);
    void HideStage();
    void HideDressUpButtons();
    void ShowWithoutPicture(host::Note why);
    platform::GameObject& PictureButtons();
    void RestoreStage();
    void MakeWatermarkedVariant(const platform::Image& picture);
    platform::GameObject& Quad();

    // What this visit changed on the stage, so that leaving puts back exactly that.
    platform::Vector3 stageScale_{1, 1, 1};
    bool hidCameraPicture_ = false;
};

namespace zadnji_ekran {

// "Photo0" + n + ".png": the "0" belongs to the prefix, so picture 10 is Photo010.png.
std::string PictureName(int n);
// The first number above the stored one (none, or below 0: 0) whose picture is not in the
// folder; nothing when every number up to the largest int is taken.
std::optional<int> NextPictureNumber(std::optional<int> stored, const std::filesystem::path& folder);
// A capture under `number` wrote no file: the stored count goes back to `previous` (removed
// when there was none), unless a later visit has stored another number since.
void ForgetNumber(int number, std::optional<int> previous);
// The picture quad's scale for the camera's aspect and the picture's width / height; other
// aspects keep the height of `current` and take the picture's own shape.
platform::Vector3 QuadScale(float aspect, float r, platform::Vector3 current);
platform::Vector3 FrameScale(float r);
// The picture with the watermark over its bottom rows, centred: pixels under a see-through part
// of the mark are lightened by 0.3 and made opaque, pixels under an opaque part become the mark.
platform::Image Watermarked(platform::Image picture, const platform::Image& mark);

}  // namespace zadnji_ekran
