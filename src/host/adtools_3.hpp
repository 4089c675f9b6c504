#pragma once
// Advert requests: interstitials by place label, the banner shown and hidden.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class Adtools_3 : public platform::Behaviour {
public:
    static void showInterstitial(const std::string& lokacija);
    static void ShowBanner();
    static void HideBanner();

    // Scene controls may call them on an instance too.
    void ShowInterstitialOp(std::string lokacija) { showInterstitial(lokacija); }
    void ShowBannerOp() { ShowBanner(); }
    void HideBannerOp() { HideBanner(); }

    static void Describe(platform::TypeBuilder<Adtools_3>& t);
};
