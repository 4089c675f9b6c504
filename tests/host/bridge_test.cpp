// The bridge between the screens and the host: labels go out exactly as written, a run without
// host calls nothing, and a failing host call ends the handler that made it.
#include <gtest/gtest.h>

#include "common/screen_kit.hpp"
#include "host//adtools_3.hpp"
#include "host/dugmici_komunikacija.hpp"
#include "host/host.hpp"
#include "host/komunikacija.hpp"
#include "platform/core/registry.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"

using platform::GameObject;
using platform::Value;

namespace {

// Calls are made through the static ad functions and the two bridge components, then compared with
// the host's record in order. Two pairs of labels differ only in the case of a letter, so folding
// or tidying a label anywhere on the way would fail here.
TEST(HostBridge, LabelsAndArgumentsPassExactlyAsWritten) {
    GameHarness h;
    Adtools_3::showInterstitial("ulaz");
    Adtools_3::showInterstitial("Ulaz");
    Adtools_3::ShowBanner();
    Adtools_3::HideBanner();
    auto obj = GameObject::Create("Komunikacija");
    auto* k = obj->AddComponent<Komunikacija>();
    auto* flurry = obj->AddComponent<DugmiciKomunikacija>();
    flurry->ButtonClick("about***linkYoutube");
    flurry->ButtonClick("about***linkYouTube");
    k->ShareImage("/data/Lunaris/Photo01.png");
    k->SaveImageToGallery("/p.png");
    k->Wallpaper("/p.png");
    k->Share("");
    // ShowBanner, HideBanner and Share("") are each expected with one empty argument, which is not
    // the same as an empty list.
    const std::vector<host::HostCall> expect = {
        {"Eclipse_Reklame", {"ulaz"}},
        {"Eclipse_Reklame", {"Ulaz"}},
        {"ShowBanner", {""}},
        {"HideBanner", {""}},
        {"callFlurry", {"about***linkYoutube"}},
        {"callFlurry", {"about***linkYouTube"}},
        {"SharePhoto", {"/data/Lunaris/Photo01.png"}},
        {"SaveToGallery", {"/p.png"}},
        {"Wallpaper", {"/p.png"}},
        {"Share", {""}},
    };
    // The sizes must agree before the loop, which uses the same index into both lists.
    ASSERT_EQ(h.host().calls().size(), expect.size());
    for (std::size_t i = 0; i < expect.size(); ++i) {
        EXPECT_EQ(h.host().calls()[i].op, expect[i].op) << i;
        EXPECT_EQ(h.host().calls()[i].args, expect[i].args) << i;
    }
    EXPECT_TRUE(h.Logged("about***linkYoutube"));
}

// An empty Value has to reach the method as empty text, which is why the first log line ends right
// after the colon and space.
TEST(HostBridge, PickerOpensWithAndWithoutValue) {
    GameHarness h;
    auto obj = GameObject::Create("Komunikacija");
    obj->AddComponent<Komunikacija>();
    // Called by name without a value, as the gallery screen's pick-again control does.
    ASSERT_TRUE(platform::SendMessage(*obj, "UcitajSliku", Value{}));
    EXPECT_TRUE(h.Logged("UcitajSliku: "));
    platform::SendMessage(*obj, "UcitajSliku", Value::String("trazi sliku"));
    EXPECT_TRUE(h.Logged("UcitajSliku: trazi sliku"));
    EXPECT_EQ(h.host().Count("pickImage"), 2u);
    // The text is only for the log; the host's pickImage call takes no arguments either time.
    for (const auto& c : h.host().calls()) EXPECT_TRUE(c.args.empty());
}

// The picker line is logged even though no host is there, but the button label is not. The stored
// language must survive too: GetLanguage has nobody to ask, so "local_de" stays.
TEST(HostBridge, RunWithoutHostCallsNothingButStillLogsThePickerLine) {
    GameHarness h;
    platform::Prefs::SetString("jezik", "local_de");
    h.UseNoHost();
    auto obj = GameObject::Create("Komunikacija");
    auto* k = obj->AddComponent<Komunikacija>();
    auto* flurry = obj->AddComponent<DugmiciKomunikacija>();
    flurry->ButtonClick("ScenaBiranje***btnAbout");
    Adtools_3::showInterstitial("Lik 1!");
    k->UcitajSliku("");
    k->GetLanguage();
    EXPECT_TRUE(h.Logged("UcitajSliku: "));
    EXPECT_FALSE(h.Logged("ScenaBiranje***btnAbout"));
    EXPECT_EQ(platform::Prefs::GetString("jezik"), "local_de");
}

// The counterpart of the run without a host: here the harness's host is in place, and "local_ar"
// gives way to "local_en".
TEST(HostBridge, GetLanguageOverwritesTheStoredLanguage) {
    GameHarness h;
    platform::Prefs::SetString("jezik", "local_ar");
    auto obj = GameObject::Create("Komunikacija");
    obj->AddComponent<Komunikacija>()->GetLanguage();
    EXPECT_EQ(platform::Prefs::GetString("jezik"), "local_en");
}

// Stands in for the picture loader and keeps each path in order of arrival. Describe publishes the
// method under the name by which it is called, so the two names must stay the same.
class Loader : public platform::Behaviour {
public:
    std::vector<std::string> paths;
    void SlikaPutanja_novo(std::string p) { paths.push_back(p); }
    static void Describe(platform::TypeBuilder<Loader>& t) { t.op("SlikaPutanja_novo", &Loader::SlikaPutanja_novo); }
};

TEST(HostBridge, PickedPathIsForwardedUnchangedAndMissingLoaderIsLogged) {
    GameHarness h;
    platform::Registry::Get().Register<Loader>("TestPictureLoader");
    auto bridge = GameObject::Create("Komunikacija");
    auto* k = bridge->AddComponent<Komunikacija>();
    // UcitavanjeGame is not set yet, so the path has nowhere to go and only the log line is left.
    k->PutanjaSlike("/x.png");
    EXPECT_TRUE(h.Logged("no picture loader"));

    auto loaderObj = GameObject::Create("ucitajSliku");
    auto* loader = loaderObj->AddComponent<Loader>();
    k->UcitavanjeGame = loaderObj->ref();
    // The host calls back by name on the bridge object, on the frame thread.
    h.host().Callback("Komunikacija", "PutanjaSlike", "");
    h.host().Callback("Komunikacija", "PutanjaSlike", "/sdcard/DCIM/a b.jpg");
    // The callbacks are looked at only after a frame has run. One frame is enough for both, and
    // they arrive in the order sent, the empty path included.
    h.Frames(1);
    EXPECT_EQ(loader->paths, (std::vector<std::string>{"", "/sdcard/DCIM/a b.jpg"}));
}

// The label is sent to the handler's own object, where the test also puts a DugmiciKomunikacija.
// The counter shows whether Press ran to its end.
class Handler : public platform::Behaviour {
public:
    int after = 0;
    void Press() {
        screen::Send(&gameObject(), "Scenaplay***btnHome");
        ++after;  // not reached when the host call fails
    }
    static void Describe(platform::TypeBuilder<Handler>& t) { t.op("Press", &Handler::Press); }
};

// FailNext spoils one call only. The first press stops inside Send, so the counter stays 0, yet
// the error does not come out of SendMessage; the second press goes through and makes it 1.
TEST(HostBridge, FailingHostCallEndsItsHandlerOnly) {
    GameHarness h;
    platform::Registry::Get().Register<Handler>("TestHandler");
    auto obj = GameObject::Create("Screen");
    obj->AddComponent<DugmiciKomunikacija>();
    auto* handler = obj->AddComponent<Handler>();
    h.host().FailNext("callFlurry");
    platform::SendMessage(*obj, "Press", Value{});
    EXPECT_EQ(handler->after, 0);
    EXPECT_FALSE(h.Logged("Scenaplay***btnHome")) << "the label is logged only after a successful call";
    EXPECT_TRUE(h.Logged("callFlurry failed"));
    platform::SendMessage(*obj, "Press", Value{});
    EXPECT_EQ(handler->after, 1);
}

// The argument holds quotes, a real line break and a backslash. Each must come out escaped, since
// a raw line break would split the call over two lines. A call without arguments still writes an
// empty list.
TEST(HostBridge, DesktopHostWritesOneJsonLinePerCall) {
    host::HostCall call{"callFlurry", {"a \"b\"\n\\"}};
    EXPECT_EQ(host::ToJsonLine(call), R"({"op":"callFlurry","args":["a \"b\"\n\\"]})");
    EXPECT_EQ(host::ToJsonLine({"pickImage", {}}), R"({"op":"pickImage","args":[]})");
}

}  // namespace
