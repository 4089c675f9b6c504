#pragma once
// The more-games panel: once the banner list has been refreshed in this run, one banner object
// per entry made from a template under the scrolling container, the container's drag area sized
// to the list, and a tap on a banner (not a drag) opening its address. The three fixed entries
// open the maker's own games. On activation the camera zooms in on the panel by screen shape.
//
// A list may hold a thousand entries: only the banners on the screen or about to scroll onto it
// are active, and only they hold their decoded pictures (a few decoded a frame, as they come
// near, in the background, the template's look and title showing meanwhile); the others wait
// inactive, their picture let go. A picture is never decoded larger than the banner's place.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/igra_podaci.hpp"
#include "platform/assets/decode_pool.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/text_mesh.hpp"

class PodesiMoreGamesWWW : public platform::Behaviour {
public:
    // Process-wide: the container's scroll range, 0 until a panel has filled; it sizes the
    // container's drag area.
    static inline float pomRangeY = 0;
    // Process-wide: how far the container scrolls, to where the last banner stands at the
    // bottom of the window (0 when every banner fits). The knob's fraction 0..1 spans it, so the
    // knob and the list agree and neither scrolls the banners out of view.
    static inline float scrollLimitY = 0;

    platform::Ref<platform::GameObject> bannerPrefab;
    platform::Ref<platform::GameObject> loader;
    platform::Ref<platform::GameObject> MeniMoreGames;
    platform::Ref<platform::GameObject> ButtonCom;
    platform::Ref<platform::TextMesh> info;
    platform::Ref<platform::GameObject> mg_holder;  // found on start
    int brRedova = 4;
    float stepY = 4;
    int br_banner = 4;
    std::string rez;
    // The bottom of the window the banners show through, in the panel's own coordinates (the
    // top of the band below it).
    float dnoProzora = -2.6f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    platform::Routine SacekajAzuriranje();
    void PopuniBanere();

    // What a title label shows of a banner's title: its first line, cut to the label's box.
    static std::string FitTitle(const platform::TextMesh& label, const std::string& title);

    // The camera's orthographic size for a screen shape (width / height).
    static float OrthographicSizeFor(float aspect);

    static void Describe(platform::TypeBuilder<PodesiMoreGamesWWW>& t);

private:
    void Released(const std::string& name);
    void OpenBanner(const std::string& name);
    // Puts the entry's decoded picture on the banner; false leaves the template's look.
    bool ShowPicture(platform::GameObject& banner, const IgraPodaci& game, platform::DecodeJob& decoded);
    platform::DecodeLimits BannerLimits() const;
    void SizeDragArea();
    // The scroll at which the last of n banners stands at the bottom of the window.
    float ScrollLimit(int n) const;
    // Activates the banners near the screen and gives them their pictures as the decode pool
    // finishes them, starting at most kDecodesPerFrame a frame; deactivates the others and lets
    // their pictures go.
    void ShowNearView();
    void LetPictureGo(platform::GameObject& banner);

    struct Shown {
        platform::Ref<platform::GameObject> banner;
        bool near = false;                                // active: on the screen or within a step of it
        bool tried = false;                               // its picture was looked for since it came near
        std::shared_ptr<platform::PendingDecode> decode;  // its picture, on its way
    };
    std::vector<Shown> banners_;

    // The zoom this panel set and the size it found, to give the camera back on closing when
    // nothing else has set a size since (the main menu's own close leaves it to the panel).
    float sizeFound_ = 0;
    float sizeSet_ = 0;
    bool zoomed_ = false;
};
