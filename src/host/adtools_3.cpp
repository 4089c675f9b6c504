/*
 * Turns advert requests into host calls by name; without a host each request returns quietly, and
 * nothing here catches a failing call.
 */
#include "host/adtools_3.hpp"

#include "host/host.hpp"

void Adtools_3::showInterstitial(const std::string& lokacija) {
    if (!host::Host::Available()) return;
    host::Host::Get().Call("Eclipse_Reklame", {lokacija});
}

void Adtools_3::ShowBanner() {
    if (!host::Host::Available()) return;
    host::Host::Get().Call("ShowBanner", {""});
}

void Adtools_3::HideBanner() {
    if (!host::Host::Available()) return;
    host::Host::Get().Call("HideBanner", {""});
}

// Scene controls use the static names, bound here to the instance wrappers.
void Adtools_3::Describe(platform::TypeBuilder<Adtools_3>& t) {
    t.op("showInterstitial", &Adtools_3::ShowInterstitialOp);
    t.op("ShowBanner", &Adtools_3::ShowBannerOp);
    t.op("HideBanner", &Adtools_3::HideBannerOp);
}
