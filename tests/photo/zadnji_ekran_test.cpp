// The final screen in the real play scene, drawn headless at phone shapes: picture numbers, the
// capture and its card, what every button sends, leaving it, and its failures.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/resource.h>

#include "common/deployment.hpp"
#include "common/game_state.hpp"
#include "photo/zadnji_ekran.hpp"
#include "platform/audio/audio.hpp"
#include "platform/backend/backend.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "support/game_harness.hpp"

namespace fs = std::filesystem;
using platform::Vector3;

namespace {

// Compares each component within 1e-4, so float rounding in scales and positions does not fail a
// test; what names the compared thing in the failure message.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// The dress-up scene with Aria on stage, at a screen of the given size, drawn for real so the
// capture has pixels.
class Stage {
public:
    // The members are built before this body runs, so the harness exists when the backend starts.
    // GameState's fields are static and outlive a Stage, so they are set again here, and both
    // prefs are written before the load so the scene starts from known values.
    Stage(int width = 90, int height = 160, const char* language = "local_en") : h(width, height) {
        EXPECT_TRUE(backend.Init(width, height));
        GameState::redBrojLika = 1;
        GameState::isMakeUp = 0;
        platform::Prefs::SetInt("sound", 1);
        platform::Prefs::SetString("jezik", language);
        EXPECT_TRUE(h.Load("ScenaPlay"));
        h.Frames(1);
        h.Seconds(1.6);
        screen = h.Find("ZadnjiEkran")->GetComponent<ZadnjiEkran>();
        // Loading and the settling time may leave host calls, log lines and opened links behind;
        // dropping them here means a test sees only what its own steps caused.
        h.host().ClearCalls();
        platform::Debug::ClearCapture();
        platform::Application::ClearOpenedURLs();
    }
    // This body runs before any member is destroyed, so the backend shuts down while the harness
    // still exists.
    ~Stage() { backend.Shutdown(); }

    void Finish() { h.Tap("btnFinish"); }
    // Opens the final screen and waits until its picture is shown.
    void OpenPicture() {
        // The order matters: the wait covers the capture, the check proves the picture is up, and
        // only then are the calls and log lines of opening dropped. A failed ASSERT returns from
        // this helper alone; the calling test carries on, with nothing cleared.
        Finish();
        h.Seconds(1.3);
        ASSERT_TRUE(Active("ZadnjiEkran/ram")) << "the picture was not shown";
        h.host().ClearCalls();
        platform::Debug::ClearCapture();
    }
    // Takes the parents into account: a child that is switched on under a hidden parent counts as
    // inactive. Tests that ask about the object's own switch use activeSelf instead. The path must
    // name an existing object, because the result of Find is used unchecked.
    bool Active(const std::string& path) { return h.Find(path)->activeInHierarchy(); }
    // The screen without a picture: the note says why, the ways back are there, the buttons
    // that need the picture are not, and nothing waits for ever.
    void ExpectNoPictureBut(const std::string& note) {
        // The note is looked up first because the log is emptied further down. A caller that
        // expects other log lines must check them before calling this. The emptied log and the
        // extra second then show that the waiting loop no longer reports itself.
        EXPECT_TRUE(GameHarness::Logged(note));
        EXPECT_TRUE(Active("ZadnjiEkran"));
        EXPECT_FALSE(Active("ZadnjiEkran/Loading"));
        EXPECT_FALSE(Active("ZadnjiEkran/ram"));
        EXPECT_FALSE(Active("ZadnjiEkran/BtnHolder/Glavni"));
        for (const char* way : {"btnHomeZE", "btnRestartZE"}) EXPECT_TRUE(h.ScreenPoint(way)) << way;
        EXPECT_TRUE(screen->masterPath.empty());
        platform::Debug::ClearCapture();
        h.Seconds(1);
        EXPECT_FALSE(GameHarness::Logged("Petlja"));
    }
    // Only builds the path and does not look at the disk, so it also serves for pictures that must
    // not exist.
    fs::path Picture(int n) const { return h.dataDir() / "Lunaris" / zadnji_ekran::PictureName(n); }
    Vector3 Scale(const std::string& path) { return h.Find(path)->transform().localScale(); }
    std::vector<host::HostCall> Calls() { return h.host().calls(); }

    GameHarness h;
    platform::HeadlessBackend backend;
    // A borrowed pointer, looked up once after the first load. Loading the scene again does not
    // refresh it.
    ZadnjiEkran* screen = nullptr;
};

// Each case fills a folder and asks for the next number. With 3 stored and files 4 and 5 present,
// 4 and 5 are passed over and 6 comes back; with 7 stored and an empty folder the answer is still
// 8, so the stored number sets the floor, not the files.
TEST(FinalScreenNumbers, FirstFreeNumberAboveTheStoredOne) {
    struct Case {
        const char* name;
        // Empty means that no number was ever stored, which counts like zero: the first picture
        // gets 1.
        std::optional<int> stored;
        std::vector<int> present;
        // Empty means that no number is left. The search has to stop at INT_MAX, since adding one
        // to it would overflow.
        std::optional<int> expect;
    } cases[] = {
        {"nothing stored, empty folder", std::nullopt, {}, 1},
        {"older pictures above the stored number", 3, {4, 5}, 6},
        {"deleted pictures are not reused", 7, {}, 8},
        {"the tenth", 9, {1, 2}, 10},
        {"a broken negative count starts again at one", -7, {}, 1},
        {"the last number is free", INT_MAX - 1, {}, INT_MAX},
        {"the last number holds a picture", INT_MAX - 1, {INT_MAX}, std::nullopt},
        {"the count is at the largest number", INT_MAX, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes running at the same time out of each other's folder.
        // Removing it before and after each case keeps files of one case from counting in the
        // next.
        const fs::path dir = fs::temp_directory_path() / ("dressup-numbers-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // One byte of text is enough, as the name alone makes a number taken.
        for (int n : c.present) std::ofstream(dir / zadnji_ekran::PictureName(n)) << "x";
        EXPECT_EQ(zadnji_ekran::NextPictureNumber(c.stored, dir), c.expect);
        fs::remove_all(dir);
    }
    // The zero is a fixed part of the name, not padding to two digits, so 10 gives Photo010 and
    // not Photo10.
    EXPECT_EQ(zadnji_ekran::PictureName(1), "Photo01.png");
    EXPECT_EQ(zadnji_ekran::PictureName(10), "Photo010.png");
}

TEST(FinalScreen, EachVisitCapturesTheNextNumberStoredBeforeTheCapture) {
    Stage s;
    s.Finish();
    // The number is stored in the frame the screen opens, before the file exists.
    EXPECT_EQ(platform::Prefs::GetInt("brojka", -1), 1);
    // The target path is known as soon as the screen opens, while masterPath is checked only after
    // the wait, when the file is there.
    EXPECT_EQ(s.screen->putanja, s.Picture(1).string());
    s.h.Seconds(1.3);
    ASSERT_TRUE(fs::exists(s.Picture(1)));
    EXPECT_EQ(s.screen->masterPath, s.Picture(1).string());
    EXPECT_TRUE(s.Active("ZadnjiEkran/BtnHolder"));
    EXPECT_FALSE(s.Active("ZadnjiEkran/Loading"));
    // The plain capture, as big as the screen, is what the quad shows: read from its file, so
    // once drawn the renderer's copy is the only one held.
    auto* m = s.h.Find("ZadnjiEkran/Dialog")->GetComponent<platform::Material>();
    ASSERT_TRUE(m->mainTexture);
    EXPECT_EQ(m->mainTexture->width(), 90);
    EXPECT_EQ(m->mainTexture->height(), 160);
    EXPECT_TRUE(m->mainTexture->fromFile());

    s.h.Tap("btnRestartZE");
    EXPECT_FALSE(s.Active("ZadnjiEkran"));
    // Put there by the player since: the second visit still takes the next free number.
    std::ofstream(s.Picture(2)) << "not mine to overwrite";
    // The stored number is 1 and file 2 is now taken, so this visit must store 3 and write
    // Photo03.png.
    s.Finish();
    s.h.Seconds(1.3);
    EXPECT_EQ(platform::Prefs::GetInt("brojka", -1), 3);
    EXPECT_TRUE(fs::exists(s.Picture(3)));
    std::ifstream kept(s.Picture(2));
    // The file's existence would not show an overwrite, so its content is compared.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not mine to overwrite");
}

TEST(FinalScreen, PictureCardAndWaitingSignFollowTheScreenShape) {
    struct Case {
        int w, h;
        // The quad is 13.6 high at each of these shapes and only its width varies: at 90x160 it is
        // 0.5625 x 14.2 = 7.9875.
        float quadWidth;  // times the picture's width / height
        float loading;
    } cases[] = {
        {90, 160, 14.2f, 1.47f},   // 0.5625
        {96, 160, 13.6f, 1.6f},    // 0.6: the scene's own scale for both
        {120, 160, 13.2f, 1.95f},  // 0.75
        {100, 150, 13.6f, 1.75f},  // 0.667: no band of its own; the picture keeps its shape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Stage s(c.w, c.h);
        s.OpenPicture();
        const float r = static_cast<float>(c.w) / static_cast<float>(c.h);
        ExpectNear(s.Scale("ZadnjiEkran/Dialog"), {r * c.quadWidth, 13.6f, 0.1f}, "picture");
        // The card's width follows one formula for all shapes, without bands: 0.5625 x 14 + 3 =
        // 10.875 at 90x160, and 0.75 x 14 + 3 = 13.5 at 120x160.
        ExpectNear(s.Scale("ZadnjiEkran/ram"), {r * 14 + 3, 15, 0.1f}, "card");
        ExpectNear(s.Scale("ZadnjiEkran/Loading/Slika"), {c.loading, c.loading, 1}, "waiting sign");
    }
    // The scene's picture scale is the 0.6 screen's own.
    EXPECT_EQ(zadnji_ekran::QuadScale(0.6f, 0.6f, {1, 13.6f, 0.1f}).x, 0.6f * 13.6f);
}

TEST(FinalScreen, EveryButtonSendsItsLabelAndHandsOnThePicturesFullPath) {
    using Calls = std::vector<host::HostCall>;
    struct Case {
        const char* button;
        // A function rather than a ready list, because the picture's path depends on the data
        // folder of a Stage that does not exist yet when the table is built.
        Calls (*expect)(const std::string& path);
        // True for the buttons whose tap closes the final screen.
        bool leaves;
        // The link that must be opened, or null when the button opens none.
        const char* opened;
    } cases[] = {
        {"btnShareFBZE",
         [](const std::string& p) {
             // Two calls are expected, the link first and then the picture; this button sends no
             // callFlurry label.
             return Calls{{"Share", {deployment::kShareLink}}, {"SharePhoto", {p}}};
         },
         false, nullptr},
        {"btnWallpaper",
         [](const std::string& p) {
             return Calls{{"callFlurry", {"zadnjiekran***Wallpaper"}}, {"Wallpaper", {p}}};
         },
         false, nullptr},
        {"btnSaveToGallery",
         [](const std::string& p) {
             return Calls{{"callFlurry", {"zadnjiekran***btnSaveToGallery"}}, {"SaveToGallery", {p}}};
         },
         false, nullptr},
        {"btnRestartZE",
         [](const std::string&) {
             return Calls{{"callFlurry", {"zadnjiekran***btnRestartZE"}}};
         },
         true, nullptr},
        {"btnHomeZE",
         [](const std::string&) {
             return Calls{{"callFlurry", {"zadnjiekran***btnRestartZE"}}};
         },
         true, nullptr},
        {"btnMoreGamesZE",
         [](const std::string&) {
             // The link itself is not a host call. It goes through Application and is checked
             // against the opened URLs.
             return Calls{{"callFlurry", {"zadnjiekran***btnMoreGamesZE"}}};
         },
         false, deployment::kLinkMoreGames},
        {"btnRateZE",
         [](const std::string&) {
             return Calls{{"callFlurry", {"zadnjiekran***btnRateZE"}}};
         },
         false, deployment::kLinkRateUs},
        {"btnShareZE",
         [](const std::string&) {
             // The share call comes before the label here, the reverse of the wallpaper and save
             // buttons. Calls are compared position by position, so the order is part of the
             // expectation.
             return Calls{{"Share", {""}}, {"callFlurry", {"zadnjiekran***btnShareZE"}}};
         },
         false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A new Stage for each button means that the picture is number 1 each time and that no
        // call or opened link is left from the button before.
        Stage s;
        s.OpenPicture();
        ASSERT_TRUE(s.h.Tap(c.button));
        const Calls want = c.expect(s.Picture(1).string());
        const Calls got = s.Calls();
        // Has to stop the test on a mismatch, since the loop below indexes both lists up to the
        // expected size.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].op, want[i].op) << i;
            EXPECT_EQ(got[i].args, want[i].args) << i;
        }
        EXPECT_EQ(s.Active("ZadnjiEkran"), !c.leaves);
        const auto& opened = platform::Application::OpenedURLs();
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        // The click is heard.
        auto* klik = s.h.Find("GlavnaSkripta/Zvuci/klik")->GetComponent<platform::AudioSource>();
        EXPECT_TRUE(klik->isPlaying());
    }
}

// A host that can never set the wallpaper (a web page) shows no Wallpaper button: save, share
// and rate close up over the same width, evenly spaced; a host that can keeps all four.
TEST(FinalScreen, AWallpaperTheHostCannotSetHasNoButton) {
    Stage s;
    const std::string row = "ZadnjiEkran/BtnHolder/Glavni/";
    auto x = [&](const char* slot) { return s.h.Find(row + slot)->transform().localPosition().x; };
    EXPECT_TRUE(s.h.Find(row + "Wallpaper")->activeSelf());
    // Taken from the untouched row as the reference. With three buttons left, Save and Rate must
    // keep these ends and Share must move to their midpoint.
    const float left = x("Save"), right = x("Rate");
    s.OpenPicture();
    EXPECT_TRUE(s.Active(row + "Wallpaper"));
    // The refusal is set before the scene is loaded again, so the new screen meets it from its
    // start. The load and the waits repeat what the Stage constructor does.
    s.h.host().Refuse("Wallpaper");
    ASSERT_TRUE(s.h.Load("ScenaPlay"));
    s.h.Frames(1);
    s.h.Seconds(1.6);
    s.OpenPicture();
    // Asks for the slot's own switch, so a hidden parent row could not make this pass.
    EXPECT_FALSE(s.h.Find(row + "Wallpaper")->activeSelf());
    EXPECT_NEAR(x("Save"), left, 1e-4);
    EXPECT_NEAR(x("Share"), (left + right) / 2, 1e-4);
    EXPECT_NEAR(x("Rate"), right, 1e-4);
}

TEST(FinalScreen, LabelsComeFromTheLanguageFile) {
    Stage s(90, 160, "local_de");
    s.OpenPicture();
    const auto text = [&](const std::string& path) {
        return s.h.Find("ZadnjiEkran/BtnHolder/Glavni/" + path)->GetComponent<platform::TextMesh>()->text;
    };
    EXPECT_EQ(text("Save/btnSaveToGallery/TekstSave"), "Speichern");
    EXPECT_EQ(text("Wallpaper/btnWallpaper/TekstWallpaper"), "Hintergrundbild");
    EXPECT_EQ(text("Rate/btnRateZE/TekstRate"), "Bewerte uns");
    // The scene's texts table leaves the share label alone; the label names its own position.
    EXPECT_EQ(text("Share/btnShareFBZE/TekstShare"), "Teilen");
}

TEST(FinalScreen, OnlyAReleaseOnThePressedButtonActs) {
    Stage s;
    s.OpenPicture();
    const auto save = s.h.ScreenPoint("btnSaveToGallery");
    const auto share = s.h.ScreenPoint("btnShareFBZE");
    const auto picture = s.h.ScreenPoint("ZadnjiEkran/Dialog");
    // ScreenPoint gives an optional. The table below dereferences these points, so the test must
    // end here if one is missing.
    ASSERT_TRUE(save && share && picture);
    struct Case {
        const char* name;
        platform::Vector2 release;
    } cases[] = {{"on the picture", *picture}, {"on another button", *share}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.h.PressAt(save->x, save->y);
        // The press alone records the name of the object under it; acting is left to the release,
        // which must land on the same button.
        EXPECT_EQ(s.screen->rez, "btnSaveToGallery");
        s.h.ReleaseAt(c.release.x, c.release.y);
        // No calls at all means that not even the callFlurry label was sent.
        EXPECT_TRUE(s.Calls().empty());
        EXPECT_TRUE(s.Active("ZadnjiEkran/BtnHolder"));
    }
    // A press on the dimmed surround picks nothing to act on.
    s.h.TapAt(2, 2);
    EXPECT_EQ(s.screen->rez, "Zatamni");
    EXPECT_TRUE(s.Calls().empty());
}

TEST(FinalScreen, LeavingPutsTheStageBackAsItWas) {
    Stage s;
    // A photo backdrop on stage, and one put away by its own screen before.
    auto* backdrop = platform::GameObject::Create("SlikaKamera").get();
    auto* hidden = platform::GameObject::Create("SlikaKamera").get();
    hidden->SetActive(false);
    auto* fairy = s.h.Find("Scena2");
    const Vector3 scale = fairy->transform().localScale();
    // Tilted first, so that the zero angles checked after leaving prove a reset. The tilt is not
    // restored: she returns upright, at dressUpPos and at her old size.
    fairy->transform().SetLocalEulerAngles({0, 0, 20});
    s.OpenPicture();
    EXPECT_FALSE(fairy->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
    // Her hair and wings hold still for the picture.
    ASSERT_EQ(s.screen->anim.size(), 2u);
    for (auto& a : s.screen->anim) EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(s.Active("Canvas/Panel"));
    ExpectNear(s.h.Find("MainScena/Buttons")->transform().localPosition(), {0, 0, -20}, "buttons out of the picture");

    s.h.Escape();
    EXPECT_FALSE(s.Active("ZadnjiEkran"));
    EXPECT_TRUE(fairy->activeSelf());
    for (auto& a : s.screen->anim) EXPECT_TRUE(a->enabled());
    ExpectNear(fairy->transform().localPosition(), GameState::dressUpPos, "place");
    ExpectNear(fairy->transform().localEulerAngles(), {0, 0, 0}, "turn");
    ExpectNear(fairy->transform().localScale(), scale, "size");
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(s.Active("Canvas/Panel"));
    ExpectNear(s.h.Find("MainScena/Buttons")->transform().localPosition(), {0, -25, -3}, "buttons home");
    auto* m = s.h.Find("ZadnjiEkran/Dialog")->GetComponent<platform::Material>();
    // After leaving, the quad holds the texture named prazno and no longer the captured picture.
    EXPECT_EQ(m->mainTexture->name, "prazno");
}

// The key comes right after opening, before the picture is shown. The number stays used even so:
// brojka keeps 1 and is not given back.
TEST(FinalScreen, BackKeyDuringTheCaptureLeavesAndEndsIt) {
    Stage s;
    s.Finish();
    s.h.Escape();
    EXPECT_FALSE(s.Active("ZadnjiEkran"));
    EXPECT_EQ(platform::Prefs::GetInt("brojka", -1), 1);
    // Longer than the 1.3 seconds a full visit is given elsewhere, so a capture still running
    // would have shown its picture by now.
    s.h.Seconds(2);
    EXPECT_FALSE(s.Active("ZadnjiEkran"));
    // The screen above is inactive, which would make Active false in any case; activeSelf shows
    // that the sign and the card were switched off themselves.
    EXPECT_FALSE(s.h.Find("ZadnjiEkran/Loading")->activeSelf());
    EXPECT_FALSE(s.h.Find("ZadnjiEkran/ram")->activeSelf());
    EXPECT_TRUE(s.Active("Scena2"));
    EXPECT_TRUE(s.screen->masterPath.empty());
}

TEST(FinalScreen, FailuresAreLoggedAndLeaveTheScreenWhereItWas) {
    {
        SCOPED_TRACE("the picture folder cannot be made");
        Stage s;
        // A plain file under the folder's name makes creating the folder fail without any change
        // to permissions.
        std::ofstream(s.h.dataDir() / "Lunaris") << "a file in the way";
        s.Finish();
        s.h.Seconds(2);
        EXPECT_TRUE(GameHarness::Logged("Nema dovoljno mesta na uredjaju."));
        // The folder fails before a number is stored, so a failed visit uses none up.
        EXPECT_FALSE(platform::Prefs::HasKey("brojka"));
        s.ExpectNoPictureBut("Note: Oh no! The picture could not be kept.");
        s.h.Escape();
        EXPECT_FALSE(s.Active("ZadnjiEkran"));
    }
    {
        SCOPED_TRACE("the picture is gone when it is to be shown");
        Stage s;
        s.Finish();
        // Late enough for the file to be written, which the successful removal proves, and early
        // enough that the picture has not been shown yet. The second wait then carries the visit
        // past that moment.
        s.h.Seconds(0.3);
        ASSERT_TRUE(fs::remove(s.Picture(1)));
        s.h.Seconds(1.2);
        EXPECT_TRUE(GameHarness::Logged("---> Putanja ne postiji" + s.Picture(1).string()));
        // Unlike the failures with a note, the waiting sign stays up here; the back key still
        // leads out.
        EXPECT_TRUE(s.Active("ZadnjiEkran/Loading"));
        EXPECT_FALSE(s.Active("ZadnjiEkran/ram"));
        s.h.Escape();
        EXPECT_FALSE(s.Active("ZadnjiEkran"));
    }
    {
        SCOPED_TRACE("the links cannot be opened");
        Stage s;
        s.OpenPicture();
        platform::Application::SetOpenURLHandler([](const std::string&) { return false; });
        s.h.Tap("btnRateZE");
        s.h.Tap("btnMoreGamesZE");
        // The handler is static and would go on refusing links in later tests if it were left in
        // place.
        platform::Application::SetOpenURLHandler(nullptr);
        EXPECT_TRUE(GameHarness::Logged("Greska rate us"));
        EXPECT_TRUE(GameHarness::Logged("Greska more games"));
        EXPECT_TRUE(s.Active("ZadnjiEkran/BtnHolder"));
    }
}

TEST(FinalScreen, NoPictureIsEverWrittenOverAnother) {
    {
        SCOPED_TRACE("every number is taken");
        Stage s;
        // Stored just below the top: the only number above it is INT_MAX, and the file made next
        // takes that one.
        platform::Prefs::SetInt("brojka", INT_MAX - 1);
        // The folder is made by hand because the test puts a file there before the first visit. It
        // is the same for each number, so any picture's parent will do.
        fs::create_directories(s.Picture(1).parent_path());
        std::ofstream(s.Picture(INT_MAX)) << "the last picture";
        s.Finish();
        s.h.Seconds(1.5);
        std::ifstream kept(s.Picture(INT_MAX));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the last picture");
        EXPECT_EQ(platform::Prefs::GetInt("brojka", -1), INT_MAX - 1);
        s.ExpectNoPictureBut("Note: No room for more pictures.");
        // Back to dressing up, and the same again on the next visit.
        ASSERT_TRUE(s.h.Tap("btnRestartZE"));
        EXPECT_FALSE(s.Active("ZadnjiEkran"));
        s.Finish();
        s.h.Seconds(1.5);
        EXPECT_FALSE(s.Active("ZadnjiEkran/BtnHolder/Glavni"));
        EXPECT_EQ(platform::Prefs::GetInt("brojka", -1), INT_MAX - 1);
    }
    {
        SCOPED_TRACE("a full disk");
        Stage s;
        platform::Prefs::SetInt("brojka", 4);
        // Writes beyond a few bytes fail; the limit's signal is ignored so write reports it.
        auto* old = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tiny = saved;
        // Shorter than any PNG can be, as the signature and header chunk alone need more. Only the
        // soft limit changes, so the process may raise it again afterwards.
        tiny.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // The limit holds for all files this process writes, so it is in force for this one visit
        // and lifted before the checks.
        s.Finish();
        s.h.Seconds(1.5);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // Put back after the limit, never before: with the default handler, a write past the limit
        // would end the process.
        std::signal(SIGXFSZ, old);
        // A failed write must not leave a cut-off file behind either, or number 5 would count as
        // taken on the next visit.
        EXPECT_FALSE(fs::exists(s.Picture(5)));
        // The number that got no picture is given back.
        EXPECT_EQ(platform::Prefs::GetInt("brojka", -1), 4);
        s.ExpectNoPictureBut("Note: Oh no! The picture could not be kept.");
        // Once there is room again the next visit takes that number.
        ASSERT_TRUE(s.h.Tap("btnHomeZE"));
        s.Finish();
        s.h.Seconds(1.5);
        EXPECT_TRUE(fs::exists(s.Picture(5)));
        EXPECT_TRUE(s.Active("ZadnjiEkran/BtnHolder/Glavni"));
        EXPECT_TRUE(s.Active("ZadnjiEkran/ram"));
    }
}

TEST(FinalScreen, AHostThatCannotDoItSaysSoOnScreen) {
    struct Case {
        const char* button;
        const char* op;
        const char* note;
    } cases[] = {
        {"btnSaveToGallery", "SaveToGallery", "Note: Oh no! The picture was not saved."},
        {"btnShareFBZE", "SharePhoto", "Note: Oh no! Sharing did not work."},
        {"btnShareZE", "Share", "Note: Oh no! Sharing did not work."},
        {"btnWallpaper", "Wallpaper", "Note: Oh no! The wallpaper did not change."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Stage s;
        s.OpenPicture();
        // Fails one call of this op only, so the label calls that go with some buttons still
        // succeed.
        s.h.host().FailNext(c.op);
        ASSERT_TRUE(s.h.Tap(c.button));
        EXPECT_TRUE(GameHarness::Logged(c.note));
        EXPECT_TRUE(s.Active("Poruka"));
        EXPECT_TRUE(s.Active("ZadnjiEkran/BtnHolder/Glavni"));
        s.h.Seconds(2.1);
        EXPECT_FALSE(s.h.Find("Poruka")->activeSelf());
    }
    // A note still showing when the next picture is taken is not in it.
    Stage s;
    s.OpenPicture();
    s.h.host().FailNext("SaveToGallery");
    ASSERT_TRUE(s.h.Tap("btnSaveToGallery"));
    ASSERT_TRUE(s.h.Tap("btnRestartZE"));
    ASSERT_TRUE(s.Active("Poruka"));
    s.Finish();
    // Well short of the 2.1 seconds allowed above for a note to go by itself, so it is the new
    // visit that hides it.
    s.h.Seconds(0.2);
    EXPECT_FALSE(s.h.Find("Poruka")->activeSelf());
}

TEST(FinalScreenWatermark, LightensUnderClearPartsAndCopiesOpaqueOnes) {
    platform::Image picture;
    picture.width = 4, picture.height = 3;
    // Twelve pixels for 4 x 3. The alpha of 200 is neither clear nor opaque, which shows later
    // where the result was made opaque and where it was left alone.
    for (int i = 0; i < 12; ++i) picture.rgba.insert(picture.rgba.end(), {10, 20, 30, 200});
    platform::Image mark;
    mark.width = 4, mark.height = 1;
    // Four pixels from left to right: opaque red, fully clear, half-transparent blue, opaque
    // green.
    mark.rgba = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 128, 0, 255, 0, 255};
    const platform::Image out = zadnji_ekran::Watermarked(picture, mark);
    using Px = std::array<int, 4>;
    // Widened to int so that a failure prints numbers; single bytes would be printed as
    // characters.
    const auto at = [&](int x, int y) {
        const auto* p = out.pixel(x, y);
        return Px{p[0], p[1], p[2], p[3]};
    };
    // The bottom row takes the mark; 10 + 0.3 x 255 = 86.5 rounds up to 87.
    EXPECT_EQ(at(0, 2), (Px{255, 0, 0, 255}));
    // The same 76.5 is added to each channel: 20 gives 96.5 and so 97, 30 gives 106.5 and so 107.
    // The half-transparent blue pixel gives the same result, so anything short of opaque lightens
    // and its colour is ignored. Alpha becomes 255 in both.
    EXPECT_EQ(at(1, 2), (Px{87, 97, 107, 255}));
    EXPECT_EQ(at(2, 2), (Px{87, 97, 107, 255}));
    platform::Image bright = picture;
    bright.rgba.assign(bright.rgba.size(), 250);
    // 250 + 76.5 = 326.5 would not fit into a byte, so the sum is capped before it is stored.
    EXPECT_EQ(zadnji_ekran::Watermarked(bright, mark).pixel(1, 2)[0], 255);  // stops at white
    EXPECT_EQ(at(3, 2), (Px{0, 255, 0, 255}));
    // The mark is one row high, so the two rows above it keep their colour and their alpha of 200.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, y), (Px{10, 20, 30, 200})) << x << "," << y;

    // A narrower mark sits in the middle; one taller than the picture is cut at the top.
    platform::Image dot;
    // The mark starts at column (4 - 2) / 2 = 1 and covers columns 1 and 2, leaving 0 and 3 as
    // they were. Of its five rows only three fit, so it reaches from the bottom row up to row 0.
    dot.width = 2, dot.height = 5;
    dot.rgba.assign(2 * 5 * 4, 255);
    const platform::Image centred = zadnji_ekran::Watermarked(picture, dot);
    EXPECT_EQ(centred.pixel(0, 0)[0], 10);
    EXPECT_EQ(centred.pixel(1, 0)[0], 255);
    EXPECT_EQ(centred.pixel(2, 2)[0], 255);
    EXPECT_EQ(centred.pixel(3, 2)[0], 10);
}

}  // namespace
