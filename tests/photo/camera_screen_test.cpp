// The camera screen with synthetic cameras: the live picture's fit (turn, mirror, size), the
// switch button, taking, taking again, the frozen picture, accepting, cancelling, the back key,
// a run without cameras, and a press that ends on another button.
#include <gtest/gtest.h>

#include "photo_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/render/screen.hpp"

namespace {

using platform::Vector3;

// Compares axis by axis with EXPECT, so one bad vector reports each axis that is off and the test
// goes on. Angles get no wrap-around: 270 and -90 are the same turn but would fail here, so
// expected turns must be written in the form the transform returns.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraScreen : public PhotoScene {
protected:
    // Tells whether the source is playing at this moment, not whether it was ever started. A sound
    // still running from an earlier step would count too, so the tests call StopSounds before the
    // tap they want to hear.
    bool CameraSoundPlayed() {
        return h.Find("GlavnaSkripta/Zvuci/kamera")->GetComponent<platform::AudioSource>()->isPlaying();
    }
    void StopSounds() { h.Find("GlavnaSkripta/Zvuci/kamera")->GetComponent<platform::AudioSource>()->Stop(); }
};

// The expected scale follows from the delivered picture: 640/480 = 1.3333, and 22 * 1.3333 =
// 29.3333. The quad is turned by 270 degrees, so its longer x side runs along the height of the
// portrait screen. A camera facing the player changes only the sign of x, which mirrors the
// picture.
TEST_F(CameraScreen, LivePictureFillsTheScreenTurnedAndMirroredForTheFrontCamera) {
    struct Case {
        const char* cameras;
        int index;  // red_brojKamere when the screen opens
        float xSign;
        bool switchShown;
    } cases[] = {
        {"synthetic:2", 0, 1, true},
        {"synthetic:2", 1, -1, true},  // the second synthetic camera faces the player
        {"synthetic:1", 0, 1, false},  // nothing to switch to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cameras) + " camera " + std::to_string(c.index));
        Open(c.cameras);
        // Set between Open and OpenCamera, so that the camera screen starts with this camera and
        // the switch button is not needed to reach it.
        h.Find("menuSlikanje/slikanje")->GetComponent<SlikanjeSkripta>()->red_brojKamere = c.index;
        OpenCamera();
        EXPECT_FALSE(TalkCollider().enabled()) << "the fairy cannot be touched while the camera is open";
        h.Frames(10);
        ASSERT_TRUE(cam->KameraAktivna);
        ASSERT_TRUE(cam->TeksturaKamera);
        EXPECT_EQ(cam->TeksturaKamera->width(), 640);
        EXPECT_EQ(cam->TeksturaKamera->height(), 480);
        EXPECT_NEAR(cam->myAspect, 1.3333f, 1e-4);
        EXPECT_EQ(Backdrop().mainTexture, cam->TeksturaKamera) << "the live texture itself, not a copy";
        EXPECT_TRUE(Active("SlikaGame"));
        auto& quad = h.Find("SlikaGame/SlikaPrava")->transform();
        ExpectNear(quad.localScale(), {c.xSign * 29.3333f, 22, 1}, "quad scale");
        ExpectNear(quad.localEulerAngles(), {0, 0, 270}, "quad turn");
        EXPECT_EQ(Active("menuSlikanje/Dugmad/btnFrontKamera"), c.switchShown);
        EXPECT_FALSE(Active("menuSlikanje/Zatamni"));
        EXPECT_FALSE(Active("Canvas/Panel/Scroll View"));
        EXPECT_FALSE(Active("Canvas/Panel/Elementi"));
        // Only z tells hidden from shown: the bar sits at -30 while the camera is open and at -3
        // once dressing up is back.
        ExpectNear(h.Find("MainScena/Buttons")->transform().localPosition(), {0, -25, -30}, "button bar hidden");
        // The wanted size is only a request. The synthetic camera still delivers 640x480, and the
        // fit checked above follows the delivered size.
        EXPECT_TRUE(h.Logged("Camera size wanted 1080x1920"));
    }
}

TEST_F(CameraScreen, TakingCopiesThePictureOnceAndTakingAgainGoesLiveAgain) {
    Open();
    OpenCamera();
    h.Frames(10);
    // Silences whatever is playing, so that the sound found after the tap can only come from
    // taking.
    StopSounds();
    ASSERT_TRUE(h.Tap("btnTake"));
    EXPECT_FALSE(cam->KameraAktivna);
    EXPECT_FALSE(cam->TeksturaKamera->isPlaying());
    auto taken = Backdrop().mainTexture;
    ASSERT_TRUE(taken);
    EXPECT_NE(taken, cam->TeksturaKamera) << "the taken picture is a copy";
    EXPECT_EQ(taken->width(), 640);
    EXPECT_EQ(taken->height(), 480);
    // Comparable byte for byte because the camera has stopped: its own image still holds the frame
    // that was copied.
    EXPECT_EQ(taken->image().rgba, cam->TeksturaKamera->image().rgba);
    EXPECT_FALSE(Active("menuSlikanje/Dugmad/Veliko/btnTake"));
    EXPECT_TRUE(Active("menuSlikanje/Dugmad/Veliko/btnRetake"));
    EXPECT_TRUE(Active("menuSlikanje/Dugmad/btnDone"));
    EXPECT_TRUE(CameraSoundPlayed());
    EXPECT_EQ(Sent("kamera***btnSlikaj"), 1u);

    // Take once more on the stopped camera (a scene whose take button stays on screen): live again.
    const auto pixels = taken->image().rgba;
    // Time passes before the second look at the copy; the bytes to compare with were saved by
    // value, so a change to the texture would show.
    h.Frames(30);
    EXPECT_EQ(taken->image().rgba, pixels) << "the taken picture does not move";
    h.host().ClearCalls();
    StopSounds();
    // Taking has hidden this button and put retake on screen, so both are set by hand to make
    // btnTake tappable again while the camera stands still.
    h.Find("menuSlikanje/Dugmad/Veliko/btnTake")->SetActive(true);
    h.Find("menuSlikanje/Dugmad/Veliko/btnRetake")->SetActive(false);
    ASSERT_TRUE(h.Tap("btnTake"));
    EXPECT_TRUE(CameraSoundPlayed());
    h.Frames(10);
    EXPECT_TRUE(cam->KameraAktivna);
    EXPECT_EQ(Backdrop().mainTexture, cam->TeksturaKamera);
    EXPECT_TRUE(cam->TeksturaKamera->isPlaying());
    EXPECT_FALSE(Active("menuSlikanje/Dugmad/btnDone"));
    EXPECT_TRUE(h.host().calls().empty()) << "no label for taking again";
}

// Retake acts on the camera's state, not on its name: a live camera is frozen, a stopped one goes
// live. Each tap sends the label, so the count goes from 1 to 2, whereas a second press on take
// sends none.
TEST_F(CameraScreen, RetakeWhileLiveFreezesWithoutACopyAndRetakeWhenStoppedGoesLive) {
    Open();
    OpenCamera();
    h.Frames(10);
    ASSERT_TRUE(h.Tap("btnTake"));
    // The switch restarts the camera while the frozen screen's buttons stay: live, with retake shown.
    ASSERT_TRUE(h.Tap("btnFrontKamera"));
    h.Frames(10);
    ASSERT_TRUE(cam->KameraAktivna);
    EXPECT_EQ(cam->red_brojKamere, 1);
    EXPECT_EQ(Sent("kamera***btnFrontKamera"), 1u);
    // Fetched after the switch, so it is the second camera's texture that must stop and stay on
    // the backdrop.
    auto live = cam->TeksturaKamera;
    ASSERT_TRUE(Active("menuSlikanje/Dugmad/Veliko/btnRetake"));
    h.host().ClearCalls();

    ASSERT_TRUE(h.Tap("btnRetake"));
    EXPECT_FALSE(cam->KameraAktivna);
    EXPECT_FALSE(live->isPlaying());
    EXPECT_EQ(Backdrop().mainTexture, live) << "no picture copied";
    EXPECT_TRUE(Active("menuSlikanje/Dugmad/btnDone"));
    EXPECT_EQ(Sent("kamera***btnRetake"), 1u);

    ASSERT_TRUE(h.Tap("btnRetake"));
    h.Frames(10);
    EXPECT_TRUE(cam->KameraAktivna);
    EXPECT_EQ(Sent("kamera***btnRetake"), 2u);
    EXPECT_FALSE(Active("menuSlikanje/Dugmad/btnDone"));
}

// Taking first brings up both done and retake. Each wrong reaction has its own sign: done would
// open ZadnjiMeni, and retake would set the stopped camera live.
TEST_F(CameraScreen, APressThatEndsOnAnotherButtonDoesNothing) {
    Open();
    OpenCamera();
    h.Frames(10);
    ASSERT_TRUE(h.Tap("btnTake"));
    h.host().ClearCalls();
    auto done = h.ScreenPoint("btnDone"), retake = h.ScreenPoint("btnRetake");
    ASSERT_TRUE(done && retake);
    h.PressAt(done->x, done->y);
    h.ReleaseAt(retake->x, retake->y);  // where the take button sits
    h.Frames(5);
    EXPECT_TRUE(Active("menuSlikanje/slikanje"));
    EXPECT_FALSE(Active("ZadnjiMeni"));
    EXPECT_FALSE(cam->KameraAktivna);
    EXPECT_TRUE(h.host().calls().empty());
}

TEST_F(CameraScreen, DoneKeepsThePhotoAndOpensThePlacementMenu) {
    Open();
    OpenCamera();
    h.Frames(10);
    ASSERT_TRUE(h.Tap("btnTake"));
    auto taken = Backdrop().mainTexture;
    ASSERT_TRUE(h.Tap("btnDone"));
    EXPECT_EQ(h.host().Count("Eclipse_Reklame", "Done 1!"), 1u);
    EXPECT_EQ(Sent("kamera***btnDone"), 1u);
    EXPECT_FALSE(Active("menuSlikanje"));
    EXPECT_TRUE(Active("ZadnjiMeni"));
    EXPECT_TRUE(Active("SlikaGame"));
    // The same texture object goes on into the placement menu; it is not copied a second time.
    EXPECT_EQ(Backdrop().mainTexture, taken);
    // The menu around these buttons is closed, so their own flags are read: take is already shown
    // again and done hidden.
    EXPECT_TRUE(h.Find("menuSlikanje/Dugmad/Veliko/btnTake")->activeSelf());
    EXPECT_FALSE(h.Find("menuSlikanje/Dugmad/btnDone")->activeSelf());
}

TEST_F(CameraScreen, CancelAndTheBackKeyLeaveWithoutThePhoto) {
    struct Case {
        const char* name;
        bool takeFirst;
        bool backKey;
        const char* label;  // sent only when the camera was live
    } cases[] = {
        {"cancel after a take", true, false, nullptr},
        {"cancel while live", false, false, "kamera***btnCancelSlike"},
        {"back key while live", false, true, "kamera***escape"},
        {"back key after a take", true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The placement expected below is dressUpPos, which holds for isMakeUp 0, so each case
        // sets it rather than relying on what ran before.
        GameState::isMakeUp = 0;
        Open();
        OpenCamera();
        h.Frames(10);
        if (c.takeFirst) {
            ASSERT_TRUE(h.Tap("btnTake"));
        }
        h.host().ClearCalls();
        // Held from before leaving, so the check that the camera stopped looks at this texture
        // whatever the screen refers to afterwards.
        auto live = cam->TeksturaKamera;
        if (c.backKey)
            h.Escape();
        else
            ASSERT_TRUE(h.Tap("btnCancelSlike"));
        EXPECT_FALSE(Active("menuSlikanje"));
        EXPECT_FALSE(Active("SlikaGame")) << "the backdrop is hidden";
        EXPECT_TRUE(TalkCollider().enabled()) << "the fairy is touchable again";
        EXPECT_FALSE(live->isPlaying());
        EXPECT_TRUE(Active("Canvas/Panel/Scroll View"));
        EXPECT_TRUE(Active("Canvas/Panel/Elementi")) << "the item row is back";
        ExpectNear(h.Find("MainScena/Buttons")->transform().localPosition(), {0, -25, -3}, "button bar back");
        ExpectNear(Zezav().transform().position(), GameState::dressUpPos, "placement");
        // The sum also catches the other exit's label: cancel must not report escape, nor the
        // reverse, and after a take neither is sent.
        EXPECT_EQ(Sent("kamera***btnCancelSlike") + Sent("kamera***escape"), c.label ? 1u : 0u);
        if (c.label) {
            EXPECT_EQ(Sent(c.label), 1u);
        }
        // Unlike done, which makes exactly one such call, leaving without the photo makes none.
        EXPECT_EQ(h.host().Count("Eclipse_Reklame"), 0u);
    }
}

// Without a camera the shutter would do nothing: the child is told, and dressing up comes back.
TEST_F(CameraScreen, WithoutACameraANoteSaysSoAndTheScreenGoesBack) {
    // No cameras at all and a synthetic count of zero must end alike. Nothing is tapped after
    // opening: the screen closes by itself within the ten frames, into the state that cancel
    // leaves.
    for (const char* cameras : {"none", "synthetic:0"}) {
        SCOPED_TRACE(cameras);
        Open(cameras);
        OpenCamera();
        h.Frames(10);
        EXPECT_FALSE(cam->KameraAktivna);
        EXPECT_FALSE(cam->TeksturaKamera);
        EXPECT_FALSE(Active("SlikaGame"));
        EXPECT_TRUE(h.Logged("no camera 0 (0 found)"));
        EXPECT_TRUE(h.Logged("Note: No camera found."));
        EXPECT_FALSE(Active("menuSlikanje"));
        EXPECT_TRUE(TalkCollider().enabled());
        EXPECT_TRUE(Active("Canvas/Panel/Scroll View"));
        ExpectNear(h.Find("MainScena/Buttons")->transform().localPosition(), {0, -25, -3}, "button bar back");
    }
}

// With isMakeUp at 1, leaving uses makeUpPos and makeUpZoom instead of dressUpPos.
TEST_F(CameraScreen, MakeUpViewPutsTheFairyBackAtTheMakeUpPlace) {
    Open();
    GameState::isMakeUp = 1;
    GameState::makeUpPos = {0, 2, 0};
    GameState::makeUpZoom = {1.5f, 1.5f, 1};
    OpenCamera();
    h.Frames(10);
    // Gives the fairy a turn to undo; otherwise the zero angles checked at the end could hold
    // without any reset.
    Zezav().transform().SetEulerAngles({0, 0, 30});
    ASSERT_TRUE(h.Tap("btnCancelSlike"));
    ExpectNear(Zezav().transform().position(), {0, 2, 0}, "make-up place");
    ExpectNear(Zezav().transform().localScale(), {1.5f, 1.5f, 1}, "make-up zoom");
    ExpectNear(Zezav().transform().localEulerAngles(), {0, 0, 0}, "no turn");
}

// 1600x2560 gives 1600 * 0.65 = 1040 and 2560 * 0.65 = 1664. A width of 1599, one pixel less,
// keeps its full size, as do the heights 1920 and 2000 in the other cases. The screen size is
// given when the harness is built, so each case builds its own instead of using the fixture.
TEST(CameraScreenSize, WantedSizeIsTheScreenOr65PercentOfALargeOne) {
    struct Case {
        int w, h;
        const char* logged;
    } cases[] = {{1080, 1920, "1080x1920"}, {1599, 2000, "1599x2000"}, {1600, 2560, "1040x1664"}};
    for (const auto& c : cases) {
        GameHarness h(c.w, c.h);
        ASSERT_TRUE(platform::WebCam::Configure("synthetic"));
        ASSERT_TRUE(h.Load("ScenaPlay"));
        h.Seconds(1.6);
        ASSERT_TRUE(h.Tap("btnKamera"));
        h.Seconds(0.7);
        ASSERT_TRUE(h.Tap("btnTakePhoto"));
        // Two frames are enough here, since only the logged request is read and no picture is
        // waited for.
        h.Frames(2);
        EXPECT_TRUE(h.Logged(std::string("Camera size wanted ") + c.logged)) << c.logged;
    }
}

}  // namespace
