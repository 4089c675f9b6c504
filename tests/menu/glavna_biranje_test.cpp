// The main menu's back-key chain, picked buttons, dialogs, links and toggles.
#include "menu_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/io/application.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

using platform::Prefs;

namespace {

constexpr const char* kAbout = "Canvas/AboutDialog";
constexpr const char* kQuit = "Canvas/QuitDialog";
constexpr const char* kRate = "Canvas/RateDialog";
constexpr const char* kMore = "Canvas/MoreGamesDialog";

// True when each collider under allButtons matches expect, so passing false asks whether they are
// all switched off, not whether some are. With no colliders at all the loop never runs and either
// question is answered true.
bool AllButtonCollidersEnabled(GlavnaBiranje* gb, bool expect) {
    for (auto* c : gb->allButtons->GetComponentsInChildren<platform::BoxCollider>(true))
        if (c->enabled() != expect) return false;
    return true;
}

// All three dialogs are open together, so each press shows which one has priority: quit first,
// then more games, then rate. The fourth press finds none of them open and reaches the host's exit
// dialog.
TEST_F(MenuTest, EscapeClosesOneDialogAtATimeInItsOrder) {
    LoadMenu();
    h.Find(kQuit)->SetActive(true);
    h.Find(kRate)->SetActive(true);
    h.Find(kMore)->SetActive(true);
    // Switched off by hand so that the check after the first press can see it being switched back
    // on.
    gb->charactersCollider->SetEnabled(false);

    h.Escape();
    EXPECT_FALSE(Active(kQuit));
    EXPECT_TRUE(Active(kRate));
    EXPECT_TRUE(gb->charactersCollider->enabled());  // at once

    auto* cam = platform::Camera::main();
    // Moves x from 0 to 3 and the size from 14 to 9, so the checks below prove that closing the
    // more games dialog resets the camera. The y and z values already equal the expected ones.
    cam->transform().SetLocalPosition({3, 1, -10});
    cam->orthographicSize = 9;
    h.Escape();
    EXPECT_FALSE(Active(kMore));
    EXPECT_EQ(cam->transform().localPosition(), (platform::Vector3{0, 1, -10}));
    EXPECT_EQ(cam->orthographicSize, 14);
    EXPECT_TRUE(Active(kRate));

    // The first press switched the collider on, so it has to be off again here. Closing the rate
    // dialog brings it back with a delay of up to half a second, unlike the quit dialog.
    gb->charactersCollider->SetEnabled(false);
    h.Escape();
    EXPECT_FALSE(Active(kRate));
    EXPECT_FALSE(gb->charactersCollider->enabled());
    h.Seconds(0.5);
    EXPECT_TRUE(gb->charactersCollider->enabled());

    EXPECT_EQ(h.host().Count("ShowCustomExitDialog"), 0u);
    h.Escape();
    EXPECT_EQ(h.host().Count("ShowCustomExitDialog"), 1u);
    EXPECT_EQ(h.Scene(), "ScenaMain");
}

// Opens the about dialog the way a child does: unfold the column, then touch the about button.
void OpenAbout(MenuTest* t, GameHarness& h) {
    // A failed ASSERT in a helper returns from the helper alone, and the calling test runs on.
    // That is why the Escape test asserts for itself that the dialog is open.
    ASSERT_TRUE(h.Tap("btnSettings"));
    h.Seconds(0.5);
    ASSERT_TRUE(h.Tap("btnAbout"));
    (void)t;
}

TEST_F(MenuTest, AboutClosedWithEscapeKeepsTheBannerHidden) {
    LoadMenu();
    OpenAbout(this, h);
    ASSERT_TRUE(Active(kAbout));
    EXPECT_EQ(Reports("ScenaBiranje***btnAbout"), 1u);
    EXPECT_FALSE(gb->charactersCollider->enabled());
    EXPECT_TRUE(AllButtonCollidersEnabled(gb, false));
    // Drops the calls made while opening the dialog, so the counts below belong to the Escape
    // press.
    h.host().ClearCalls();

    h.Escape();
    EXPECT_FALSE(Active(kAbout));
    EXPECT_EQ(h.host().Count("HideBanner"), 1u);
    EXPECT_EQ(h.host().Count("ShowBanner"), 0u);
    EXPECT_EQ(h.host().Count("Eclipse_Reklame"), 0u);
    // Input comes back in two stages. The button colliders are still off at 0.25 s and on at 0.35
    // s; the characters' collider is still off at 0.35 s and on by 0.55 s.
    h.Seconds(0.25);
    EXPECT_TRUE(AllButtonCollidersEnabled(gb, false));
    h.Seconds(0.1);
    EXPECT_TRUE(AllButtonCollidersEnabled(gb, true));
    EXPECT_FALSE(gb->charactersCollider->enabled());
    h.Seconds(0.2);
    EXPECT_TRUE(gb->charactersCollider->enabled());
}

TEST_F(MenuTest, AboutClosedWithItsControlShowsBannerAndInterstitial) {
    LoadMenu();
    OpenAbout(this, h);
    h.host().ClearCalls();
    ASSERT_TRUE(h.Tap("Canvas/AboutDialog/Panel/Zatvori"));
    EXPECT_FALSE(Active(kAbout));
    const auto& calls = h.host().calls();
    // Has to be an ASSERT, because the lines below index into the list. The order is checked too:
    // the banner comes back before the interstitial is requested.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "ShowBanner");
    EXPECT_EQ(calls[1].op, "Eclipse_Reklame");
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"ulaz"});
    EXPECT_EQ(Reports("ScenaBiranjeShop***Cancel"), 1u);

    // Another dialog's close control shows no interstitial.
    h.Find(kQuit)->SetActive(true);
    h.host().ClearCalls();
    gb->CloseDialogEvent(h.Find(kQuit));
    EXPECT_FALSE(Active(kQuit));
    EXPECT_EQ(h.host().Count("Eclipse_Reklame"), 0u);
    EXPECT_EQ(Reports("ScenaBiranjeShop***Cancel"), 1u);
}

// The tap alternates on isButtonsDown, 0 to 1 to 0, and the music button's animator state shows
// which way the column went. Both directions send the same report, hence the count of 2.
TEST_F(MenuTest, SettingsButtonFoldsTheColumnDownThenUp) {
    LoadMenu();
    auto* music = h.Find("Canvas/Buttons/DugmiciDesno/btnMusic")->GetComponent<platform::Animator>();
    ASSERT_TRUE(h.Tap("btnSettings"));
    EXPECT_EQ(music->state(), "dole");
    EXPECT_EQ(gb->isButtonsDown, 1);
    h.Seconds(0.5);
    ASSERT_TRUE(h.Tap("btnSettings"));
    EXPECT_EQ(music->state(), "gore");
    EXPECT_EQ(gb->isButtonsDown, 0);
    EXPECT_EQ(Reports("ScenaBiranje***btnSettings"), 2u);
    EXPECT_EQ(gb->rez, "btnSettings");
}

TEST_F(MenuTest, TouchOnTheDimmingLayerDispatchesNothing) {
    LoadMenu();
    // The point is taken while the button is uncovered. The same point is tapped once the rate
    // dialog lies over it, so the pick changes although the position does not.
    auto p = h.ScreenPoint("btnSettings");
    ASSERT_TRUE(p);
    h.Find(kRate)->SetActive(true);
    h.Frames(1);
    platform::Debug::ClearCapture();
    h.TapAt(p->x, p->y);
    EXPECT_EQ(gb->rez, "Zatamni");
    EXPECT_TRUE(h.Logged("Zatamni"));
    EXPECT_EQ(gb->isButtonsDown, 0);
    EXPECT_EQ(Reports("ScenaBiranje***btnSettings"), 0u);

    // Nothing under the pointer: the pick is "" and nothing runs either.
    h.Find(kRate)->SetActive(false);
    // A fixed screen point that must stay empty in the menu's layout for this check to hold.
    h.TapAt(540, 1750);
    EXPECT_EQ(gb->rez, "");
}

TEST_F(MenuTest, CreationOnANewInstallationTurnsEverythingOn) {
    LoadMenu(false);
    EXPECT_EQ(Prefs::GetInt("sound"), 1);
    EXPECT_EQ(Prefs::GetInt("zvuk"), 1);
    for (auto* p : {&gb->prica1, &gb->prica2, &gb->prica3, &gb->prica4}) EXPECT_FLOAT_EQ((*p)->volume(), 0.9f);
    EXPECT_TRUE(gb->homeSound->activeSelf());
    EXPECT_TRUE(gb->musicON->activeSelf());
    EXPECT_FALSE(gb->soundOFF->activeSelf());
}

TEST_F(MenuTest, MusicToggleFollowsTheStoredValue) {
    struct Case {
        int stored;  // -1: key missing
        bool shownOnAtStart;
        int storedAfter;
    };
    // Display and flip treat odd values differently: music shows as on for 1 alone, while the flip
    // turns 0 into 1 and the other values into 0. So a stored 2 starts as off, is flipped to 0 and
    // is still off.
    const Case cases[] = {{0, false, 1}, {1, true, 0}, {2, false, 0}};
    for (const auto& c : cases) {
        // Must be stored before the menu loads, since the starting state is checked straight after
        // loading.
        Prefs::SetInt("zvuk", c.stored);
        LoadMenu();
        EXPECT_EQ(gb->musicON->activeSelf(), c.shownOnAtStart) << c.stored;
        EXPECT_EQ(gb->homeSound->activeSelf(), c.shownOnAtStart) << c.stored;
        gb->MusicControl();
        const bool on = c.storedAfter == 1;
        EXPECT_EQ(Prefs::GetInt("zvuk"), c.storedAfter) << c.stored;
        EXPECT_EQ(gb->musicTest, on);
        EXPECT_EQ(gb->musicON->activeSelf(), on) << c.stored;
        EXPECT_EQ(gb->musicOFF->activeSelf(), !on) << c.stored;
        EXPECT_EQ(gb->homeSound->activeSelf(), on) << c.stored;
    }
    // A key removed after creation counts as off, so the flip turns music on.
    Prefs::DeleteKey("zvuk");
    gb->MusicControl();
    EXPECT_EQ(Prefs::GetInt("zvuk"), 1);
    EXPECT_TRUE(h.Logged("#zvukTmp0"));
}

TEST_F(MenuTest, SoundToggleClickFollowsTheOldSetting) {
    LoadMenu();
    ASSERT_TRUE(h.Tap("btnSettings"));
    h.Seconds(0.5);
    // Clears earlier sounds, so the count of 1 below is the click of this tap. It stays 1 after
    // the second tap because that one starts with sound off.
    platform::Audio::ClearHistory();
    ASSERT_TRUE(h.Tap("btnSoundON"));  // on to off: the click is heard
    EXPECT_EQ(Played("Zvuci/klik"), 1);
    EXPECT_EQ(Prefs::GetInt("sound"), 0);
    EXPECT_TRUE(gb->soundOFF->activeSelf());
    EXPECT_FLOAT_EQ(gb->prica4->volume(), 0.9f);  // this screen changes no volume when flipping
    h.Seconds(0.4);
    ASSERT_TRUE(h.Tap("btnSoundOFF"));  // off to on: silent
    EXPECT_EQ(Played("Zvuci/klik"), 1);
    EXPECT_EQ(Prefs::GetInt("sound"), 1);
    EXPECT_TRUE(gb->soundON->activeSelf());
}

TEST_F(MenuTest, AboutLinksOpenAddressesAndReport) {
    LoadMenu();
    platform::Application::ClearOpenedURLs();
    // Reports each address as opened without handing it to a browser.
    platform::Application::SetOpenURLHandler([](const std::string&) { return true; });
    gb->btnSite();
    gb->btnYoutube();
    gb->btnPrivacyPolicy();
    gb->btnGooglePlay();
    gb->btnFacebook();
    const std::vector<std::string> opened = {GameState::linkSite, GameState::linkYT, GameState::linkPP};
    // The whole list is compared, so it also shows that the Google Play and Facebook buttons open
    // no address here; they go through host calls instead.
    EXPECT_EQ(platform::Application::OpenedURLs(), opened);
    // The handler is static state and would otherwise stay in place for later tests.
    platform::Application::SetOpenURLHandler(nullptr);
    for (const char* label :
         {"about***linkSite", "about***linkYoutube", "about***linkPrivacyPolicy", "about***linkGooglePlay"})
        EXPECT_EQ(Reports(label), 1u) << label;
    EXPECT_EQ(h.host().Count("MoreGames", GameState::linkMoreGames), 1u);
    EXPECT_EQ(h.host().Count("OpenFacebook"), 1u);

    // The about dialog's rate link leaves the rate dialog open; the rate dialog's own closes it.
    h.Find(kRate)->SetActive(true);
    gb->btnRateUs(0);
    EXPECT_TRUE(Active(kRate));
    gb->btnRateUs(1);
    EXPECT_FALSE(Active(kRate));
    EXPECT_EQ(h.host().Count("Rate", ""), 2u);
}

// The dialog staying open and the missing report show that btnRateUs calls the host before doing
// either. Code moved ahead of that call would run even when the host fails.
TEST_F(MenuTest, FailingHostCallEndsTheHandler) {
    LoadMenu();
    h.Find(kRate)->SetActive(true);
    h.host().FailNext("Rate");
    platform::SendMessage(gb->gameObject(), "btnRateUs", platform::Value::Int(1));
    EXPECT_TRUE(Active(kRate));
    EXPECT_EQ(Reports("about***linkRateUs"), 0u);
}

TEST_F(MenuTest, DevelopmentRunStillLoadsTheNextScene) {
    LoadMenu();
    // Removed after loading, so the menu starts with a host and the choice is made without one.
    // The load must still happen about one second after the click.
    h.UseNoHost();
    gb->Character2Click();
    h.Seconds(1.05);
    EXPECT_EQ(h.Scene(), "Loading");
}

}  // namespace
