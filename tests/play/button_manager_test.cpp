// The dress-up screen's controller: start, glides, dispatch conditions, categories and their
// highlights, icons, shuffle, permissions, the back key and the way home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/resources.hpp"
#include "platform/camera/webcam.hpp"
#include "platform/core/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scrollbar.hpp"
#include "play_fixture.hpp"
#include "support/expect_near.hpp"

namespace {

using platform::Vector3;

TEST_F(PlayScene, StartPlacesTheChosenFairyByMode) {
    struct Case {
        int lik, makeUp;
        Vector3 pos;
    } cases[] = {{2, 0, {1, 4.5f, 0}}, {1, 1, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.lik) + " make-up " + std::to_string(c.makeUp));
        GameState::redBrojLika = c.lik;
        GameState::isMakeUp = c.makeUp;
        GameState::buttonsDole = 1;
        Open(false);
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(Active("Scena" + std::to_string(n)), n == c.lik + 1) << n;
        EXPECT_EQ(bm->vilaPlay.get(), h.Find("Scena" + std::to_string(c.lik + 1)));
        ExpectNear(bm->vilaPlay->transform().localPosition(), c.pos, "start position");
        ExpectNear(bm->vilaPlay->transform().localScale(), {1.2f, 1.2f, 1}, "start scale");
        EXPECT_EQ(GameState::buttonsDole, 0);
        EXPECT_TRUE(bm->startingSlider);
        // The opening scroll opens the first dress-up category, which glides her to her place.
        h.Seconds(1.3);
        EXPECT_FALSE(bm->startingSlider);
        EXPECT_EQ(GameState::komadOdece, 0);
        h.Seconds(1);
        EXPECT_FALSE(bm->goDressUp);
        ExpectNear(bm->vilaPlay->transform().localPosition(), {1, 4.5f, 0}, "after the glide");
    }
}

TEST_F(PlayScene, AGlideBlocksTheOtherModesCategoriesUntilItEnds) {
    Open();
    bm->vilaPlay->transform().SetLocalPosition({0, 0, 0});
    Call("ClickButton3");  // skirts: dress-up glide
    EXPECT_TRUE(bm->goDressUp);
    Call("ClickButton10");  // eyes: ignored while she glides to the dress-up place
    EXPECT_EQ(GameState::komadOdece, 2);
    EXPECT_EQ(bm->isDressUpButtons, 0);
    EXPECT_FALSE(bm->goMakeUp);

    // "btnMakeUp" during the glide switches the mode but cannot open its category.
    Press("btnMakeUp");
    EXPECT_EQ(GameState::isMakeUp, 1);
    EXPECT_EQ(GameState::komadOdece, 2);

    // The glide ends in the first frame within 0.1 of the target height, set exactly then.
    int frames = 0;
    while ((bm->goDressUp || bm->goMakeUp) && frames < 120) {
        h.Frames(1);
        ++frames;
        if (bm->goDressUp || bm->goMakeUp) {
            EXPECT_GE(std::abs(bm->vilaPlay->transform().position().y - 4.5f), 0.1f);
        }
    }
    ASSERT_LT(frames, 120);
    ExpectNear(bm->vilaPlay->transform().localPosition(), GameState::dressUpPos, "glide end");

    Call("ClickButton10");
    EXPECT_EQ(GameState::komadOdece, 9);
    EXPECT_EQ(bm->makeUpDeo, 2);
    EXPECT_TRUE(bm->goMakeUp);
    Call("ClickButton2");  // a dress-up category waits for the make-up glide in turn
    EXPECT_EQ(GameState::komadOdece, 9);
}

TEST_F(PlayScene, CategoryStatusAndHighlights) {
    Open();
    h.Seconds(1);
    const std::string active = bm->imgActive->name, normal = bm->imgNormal->name;

    // Lips highlight index 8, one of the two never touched: nothing is highlighted, and
    // buttons 6 and 9 keep their faces.
    SetCategoryFace(6, bm->imgActive);
    SetCategoryFace(9, bm->imgActive);
    Call("ClickButton12");
    EXPECT_EQ(bm->makeUpDeo, 4);
    EXPECT_EQ(GameState::komadOdece, 11);
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(CategoryFace(n), (n == 6 || n == 9) ? active : normal) << n;
    h.Seconds(1);

    // Bracelets highlight button 12; a second press leaves the face as it finds it, a third
    // highlights again.
    for (int press = 1; press <= 3; ++press) {
        SetCategoryFace(12, bm->imgNormal);
        Call("ClickButton6");
        EXPECT_EQ(CategoryFace(12), press == 2 ? normal : active) << "press " << press;
        EXPECT_EQ(bm->dressUpBtnStatus[5], press == 2) << "press " << press;
    }
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(bm->makeUpBtnStatus[static_cast<std::size_t>(i)]) << i;

    // The background button highlights button 15 on every other press and opens every status.
    for (int press = 1; press <= 3; ++press) {
        SetCategoryFace(15, bm->imgNormal);
        Call("ClickChangeBackground");
        EXPECT_EQ(CategoryFace(15), press == 2 ? normal : active) << "press " << press;
        EXPECT_EQ(bm->isDressUpButtons, 2);
        for (bool s : bm->dressUpBtnStatus) EXPECT_TRUE(s);
    }
    EXPECT_EQ(GameState::komadOdece, 5);  // backgrounds leave the wardrobe category alone
}

TEST_F(PlayScene, MenuHelpersAnswerByName) {
    Open();
    auto& obj = *h.Find("ButtonManager");
    ASSERT_TRUE(platform::SendMessage(obj, "SetButtonState", platform::Value::Int(3)));
    for (int n = 1; n <= 15; ++n) {
        if (n == 6 || n == 9) continue;  // never touched
        EXPECT_EQ(CategoryFace(n), n == 4 ? bm->imgActive->name : bm->imgNormal->name) << n;
    }
    ASSERT_TRUE(platform::SendMessage(obj, "ShowIcons", platform::Value::Int(1)));
    EXPECT_EQ(h.Find("Canvas/Panel/Elementi/Button2/Image2")->GetComponent<platform::ui::Image>()->sprite->name,
              platform::Resources::LoadAllSprites("Ikone/Pozadine").at(1)->name);
    for (const char* op : {"ResetAktivnihDugmica", "GetIconPath", "ButtonsCategories"})
        EXPECT_TRUE(platform::SendMessage(obj, op, {})) << op;
    EXPECT_TRUE(platform::SendMessage(obj, "RaycastFunct", platform::Value::Vec({0, 0, 0})));
}

TEST_F(PlayScene, ItemButtonsFollowTheOpenMode) {
    GameState::redBrojLika = 1;
    Open();
    auto* dress = h.Find("Scena2/Character2")->GetComponent<MenjajTeksturu>();
    auto* first = h.Find("Scena1/Character1")->GetComponent<MenjajTeksturu>();
    auto* skirt = h.Find("Scena2/Character2/suknja")->GetComponent<platform::SpriteRenderer>();

    Call("ClickButton3");
    EXPECT_EQ(h.Find("Canvas/Panel/Elementi/Button4/Image4")->GetComponent<platform::ui::Image>()->sprite->name,
              platform::Resources::LoadAllSprites("Ikone/Character1/Suknje").at(3)->name);
    Call("ClickElement4");
    EXPECT_EQ(skirt->sprite->name, "Odeca/Character2/Suknje/4");
    EXPECT_EQ(dress->oldPath, "Odeca/Character2/Suknje/4");
    EXPECT_EQ(Sent("Scenaplay***dugmeElem4"), 1u);

    Call("ClickChangeBackground");
    Call("ClickElement3");
    EXPECT_EQ(h.Find("MainScena/Background")->GetComponent<platform::SpriteRenderer>()->sprite->name, "Pozadine/3");
    EXPECT_EQ(first->dressUpElementi[2]->sprite->name, "UI/item/selected");
    EXPECT_EQ(first->dressUpElementi[0]->sprite->name, "UI/item/normal");
}

// Items chosen from the open category stay decoded, so choosing one again is quick; once the
// menu moves on to another category or screen, only the one worn stays.
TEST_F(PlayScene, TheOpenCategorysItemsStayUntilTheMenuMovesOn) {
    struct Case {
        const char* what;
        const char* step;  // an operation, or a name for the dispatch when `pressed`
        bool pressed;
        bool kept;
    } cases[] = {
        {"the same category again", "ClickButton5", false, true},
        {"another dress-up category", "ClickButton4", false, false},
        {"a make-up category", "ClickButton10", false, false},
        {"the backgrounds", "ClickChangeBackground", false, false},
        {"the photo menu", "btnKamera", true, false},
        {"the final screen", "btnFinish", true, false},
        {"the way home", "btnHome", true, false},
    };
    auto cached = [](int item) {
        return platform::Resources::IsCached("Sprite", "Odeca/Character1/Cipele/" + std::to_string(item));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Call("ClickButton5");  // shoes
        for (const char* item : {"ClickElement1", "ClickElement2", "ClickElement3"}) Call(item);
        EXPECT_TRUE(cached(1) && cached(2) && cached(3));
        h.Seconds(1);  // the glide to the dress-up place ends
        if (c.pressed)
            Press(c.step);
        else
            Call(c.step);
        EXPECT_EQ(cached(1), c.kept);
        EXPECT_EQ(cached(2), c.kept);
        EXPECT_TRUE(cached(3)) << "the worn pair";
    }
}

TEST_F(PlayScene, AShortIconSetFillsWhatItHasAndLogsEachMissingButton) {
    // A resource root in front of the generated ones, with four sprites under the dress icons.
    const auto root = h.dataDir() / "kratko";
    const auto folder = root / "Ikone" / "Character0" / "Ukrasi za kosu";
    std::filesystem::create_directories(folder);
    const auto real = platform::Resources::FindFolder("Ikone/Character0/Majice");
    ASSERT_TRUE(real);
    for (int k = 1; k <= 4; ++k)
        std::filesystem::copy_file(*real / (std::to_string(k) + ".png"), folder / (std::to_string(k) + ".png"));
    auto roots = platform::Resources::roots();
    roots.insert(roots.begin(), root);
    platform::Resources::SetRoots(roots);
    platform::Resources::ClearCache();

    Open();
    auto icon = [&](int k) {
        auto* img = h.Find("Canvas/Panel/Elementi/Button" + std::to_string(k) + "/Image" + std::to_string(k))
                        ->GetComponent<platform::ui::Image>();
        return img->sprite ? img->sprite->name : std::string("none");
    };
    Call("ClickButton2");  // tops: a full set
    h.Seconds(1);
    const std::string before6 = icon(6);
    platform::Debug::ClearCapture();
    Call("ClickButton1");
    int errors = 0;
    for (const auto& line : platform::Debug::Captured())
        if (line.text == "Greska prilikom postavljanja ikonica.") ++errors;
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(icon(4), "Ikone/Character0/Ukrasi za kosu#3");
    EXPECT_EQ(icon(6), before6);  // a failing button keeps its previous icon
}

TEST_F(PlayScene, DispatchConditions) {
    Open();
    struct Case {
        const char* name;
        const char* open;  // object made active first ("" none)
        int buttonsDole;
        const char* opened;  // object that the row activates
        bool acts;
    } cases[] = {
        {"btnKamera", "", 0, "MenuChoose", true},
        {"btnKamera", "menuSlikanje", 0, "MenuChoose", false},
        {"btnSave", "", 0, "ZadnjiEkran", true},
        {"btnSave", "MenuChoose", 0, "ZadnjiEkran", false},
        {"btnFinish", "menuSlikanje", 0, "ZadnjiEkran", false},
        {"btnFinish", "", 0, "ZadnjiEkran", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " over " + c.open);
        for (const char* o : {"MenuChoose", "menuSlikanje", "ZadnjiEkran"}) h.Find(o)->SetActive(false);
        if (*c.open) h.Find(c.open)->SetActive(true);
        h.host().ClearCalls();
        Press(c.name);
        EXPECT_EQ(Active(c.opened), c.acts);
        EXPECT_EQ(h.host().Count("callFlurry"), c.acts ? 1u : 0u);
    }
    for (const char* o : {"MenuChoose", "menuSlikanje", "ZadnjiEkran"}) h.Find(o)->SetActive(false);
    h.Find("MainScena/Buttons")->transform().SetLocalPosition({0, -25, -3});

    // The background button steps only while the side menu is out.
    auto* bg = h.Find("MainScena/Background")->GetComponent<PromeniPozadinu>();
    const int before = bg->red_broj;
    Press("btnPozadina");
    EXPECT_EQ(bg->red_broj, before);
    GameState::buttonsDole = 1;
    Press("btnPozadina");
    EXPECT_EQ(bg->red_broj, before % 6 + 1);

    // A fairy tapped over the photo menu says nothing, but is still reported (4 under 3).
    h.Find("MenuChoose")->SetActive(true);
    h.host().ClearCalls();
    Press("Character4");
    EXPECT_EQ(bm->runningRoutineCount(), 0u);
    EXPECT_EQ(Sent("Scenaplay***Character3"), 1u);
}

TEST_F(PlayScene, PickingIgnoresTheDimOverlayAndFarObjects) {
    Open();
    Press("btnMenu");
    h.Seconds(0.5);
    h.host().ClearCalls();
    ASSERT_TRUE(h.Tap("btnMoreGames"));
    EXPECT_TRUE(Active("MoreGames"));
    EXPECT_EQ(Sent("ScenaBiranje***btnMoreGames"), 1u);
    // The panel's dim overlay takes the tap and nothing answers it.
    h.host().ClearCalls();
    h.TapAt(60, 60);
    EXPECT_TRUE(h.Logged("Zatamni"));
    EXPECT_EQ(h.host().Count("callFlurry"), 0u);
    ASSERT_TRUE(h.Tap("btnCloseMoreGames"));
    EXPECT_FALSE(Active("MoreGames"));

    // A button pushed beyond the 30-unit reach of the pick is never picked.
    auto* home = h.Find("MainScena/Buttons/Levo/btnHome");
    const auto p = h.ScreenPoint("MainScena/Buttons/Levo/btnHome");
    home->transform().SetPosition({home->transform().position().x, home->transform().position().y, 25});
    h.host().ClearCalls();
    h.TapAt(p->x, p->y);
    h.Seconds(1.2);
    EXPECT_EQ(h.Scene(), "ScenaPlay");
}

TEST_F(PlayScene, MoreGamesZoomBands) {
    Open();
    struct Case {
        int w, h;
        float size;
    } cases[] = {
        {45, 100, 11},
        {48, 100, 11},              // 0.48 as a float is below 0.48
        {4800001, 10000000, 9.5f},  // the first float above it
        {50, 100, 9.5f},
        {60, 100, 8.5f},
        {65, 100, 8.1f},
        {75, 100, 6.7f},
        {80, 100, 6.5f},  // exactly 0.8 as a float is above 0.8
        {90, 100, 6.5f},
    };
    auto* cam = platform::Camera::main();
    for (const auto& c : cases) {
        platform::Screen::SetSize(c.w, c.h);
        Press("btnMoreGames");
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size) << c.w << "/" << c.h;
        EXPECT_FALSE(Active("Canvas/Panel/Elementi"));
        Press("btnCloseMoreGames");
        EXPECT_FLOAT_EQ(cam->orthographicSize, 14);
        EXPECT_TRUE(Active("Canvas/Panel/Elementi"));
    }
    platform::Screen::SetSize(1080, 1920);
}

TEST_F(PlayScene, ShuffleFollowsTheDrawsInItsOrder) {
    auto paths = [] {
        std::vector<std::string> out;
        for (const auto& line : platform::Debug::Captured())
            if (line.text.rfind("Odeca/", 0) == 0) out.push_back(line.text.substr(17));  // past "Odeca/Character1/"
        return out;
    };
    Open();
    auto* bg = h.Find("MainScena/Background")->GetComponent<PromeniPozadinu>();
    platform::Random::Queue({2, 3, 1, 5, 4, 2, 1});
    Press("btnShuffle");
    EXPECT_TRUE(h.Find("Efekti")->GetComponent<platform::ParticleSystem>()->isPlaying());
    h.Seconds(1.25);
    EXPECT_EQ(bg->red_broj, 1);  // 13 steps of 0.1 s: the background comes last
    h.Seconds(0.2);
    const std::vector<std::string> expected{"Ukrasi za kosu/2", "Haljine/2",   "Kosa/3",     "Majice/3", "Oci/1",
                                            "Suknje/1",         "Trepavice/5", "Rukavice/5", "Cipele/4", "Face Paint/2",
                                            "Narukvice/2",      "Ogrlice/1",   "Haljine/2"};
    EXPECT_EQ(paths(), expected);
    EXPECT_NE(bg->red_broj, 1);

    // An odd first draw: twelve wardrobe calls, the background after 1.2 s.
    platform::Debug::ClearCapture();
    platform::Random::Queue({3, 3, 1, 5, 4, 2, 1});
    Press("btnShuffle");
    h.Seconds(1.25);
    ASSERT_EQ(paths().size(), 12u);
    EXPECT_EQ(paths().back(), "Ogrlice/1");
}

TEST_F(PlayScene, PermissionFlows) {
    struct Case {
        const char* button;
        const char* query;
        const char* request;
        const char* screen;
    } flows[] = {
        {"btnTakePhoto", "HasCameraaPremission", "RequestCameraPremission", "menuSlikanje/slikanje"},
        {"btnLoadPhoto", "HasReadWritePremission", "RequestReadWritePremission", "menuSlikanje/ucitajSliku"},
    };
    const char* callbacks[] = {"GivePremissionToCameraFromAS", "GivePremissionRWToCameraFromAS"};
    for (int i = 0; i < 2; ++i) {
        const auto& f = flows[i];
        SCOPED_TRACE(f.button);
        SetUp();
        // A camera to open: without one the camera screen says so and closes at once.
        ASSERT_TRUE(platform::WebCam::Configure("synthetic"));
        Open();
        auto openMenu = [&] {
            h.Find("menuSlikanje")->SetActive(false);
            h.Find(f.screen)->SetActive(false);
            h.Find("MenuChoose")->SetActive(true);
            h.host().ClearCalls();
        };
        // Granted already: the screen opens without a request.
        openMenu();
        h.host().SetAnswer(f.query, true);
        Press(f.button);
        EXPECT_TRUE(Active("menuSlikanje") && Active(f.screen));
        EXPECT_FALSE(Active("MenuChoose"));
        EXPECT_EQ(h.host().Count(f.request), 0u);

        // Refused: a request, no screen; the host's callback marks it granted.
        openMenu();
        h.host().SetAnswer(f.query, false);
        Press(f.button);
        EXPECT_EQ(h.host().Count(f.request), 1u);
        EXPECT_FALSE(Active("menuSlikanje"));
        EXPECT_TRUE(Active("MenuChoose"));
        h.host().Callback("ButtonManager", callbacks[i], "");
        h.Frames(1);
        EXPECT_TRUE(i == 0 ? GameState::hasCameraPremission : GameState::HasReadWritePremission);
        h.host().SetAnswer(f.query, true);
        Press(f.button);
        EXPECT_TRUE(Active(f.screen));

        // A failing query ends the press; a failing request leaves the flag false.
        openMenu();
        h.host().FailNext(f.query);
        Press(f.button);
        EXPECT_FALSE(Active("menuSlikanje"));
        EXPECT_EQ(h.host().Count(f.request), 0u);
        openMenu();
        h.host().SetAnswer(f.query, false);
        h.host().FailNext(f.request);
        Press(f.button);
        EXPECT_FALSE(i == 0 ? GameState::hasCameraPremission : GameState::HasReadWritePremission);
        EXPECT_TRUE(Active("MenuChoose"));
        EXPECT_EQ(h.host().Count("callFlurry"), 0u);
    }
}

TEST_F(PlayScene, BackKeyChain) {
    Open();
    auto* buttons = h.Find("MainScena/Buttons");
    auto* cam = platform::Camera::main();

    Press("btnKamera");
    ExpectNear(buttons->transform().localPosition(), {0, 40, 0}, "photo menu open");
    h.Escape();
    EXPECT_FALSE(Active("MenuChoose"));
    EXPECT_TRUE(Active("Canvas/Panel/Scroll View"));
    ExpectNear(buttons->transform().localPosition(), {0, -25, -3}, "photo menu closed");

    Press("btnMoreGames");
    h.host().ClearCalls();
    h.Escape();
    EXPECT_FALSE(Active("MoreGames"));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14);
    EXPECT_EQ(h.host().Count("ShowBanner"), 1u);

    // The about dialog: its right-hand buttons go deaf 0.3 s after it opens and hear again
    // 0.3 s after the back key closes it.
    auto colliders = h.Find("MainScena/Buttons/DugmiciDesno")->GetComponentsInChildren<platform::BoxCollider>(true);
    Press("btnAbout");
    h.Seconds(0.35);
    for (auto* c : colliders) EXPECT_FALSE(c->enabled());
    h.host().ClearCalls();
    h.Escape();
    EXPECT_FALSE(Active("AboutDialog"));
    EXPECT_EQ(h.host().Count("HideBanner"), 1u);
    h.Seconds(0.35);
    for (auto* c : colliders) EXPECT_TRUE(c->enabled());

    // Over a photo screen the controller leaves the key alone.
    h.Find("menuSlikanje")->SetActive(true);
    h.Escape();
    h.Seconds(1.2);
    EXPECT_EQ(h.Scene(), "ScenaPlay");
    h.Find("menuSlikanje")->SetActive(false);

    // Nothing open: home, through "Loading", one second later, the side menu slid in first.
    Press("btnMenu");
    EXPECT_EQ(GameState::buttonsDole, 1);
    h.Escape();
    h.Seconds(0.9);
    EXPECT_EQ(h.Scene(), "ScenaPlay");
    EXPECT_EQ(GameState::buttonsDole, 1);
    h.Seconds(0.2);
    EXPECT_EQ(GameState::buttonsDole, 0);
    EXPECT_EQ(h.Scene(), "Loading");
}

TEST_F(PlayScene, CloseDialogEventReopensTheAboutDialogsWay) {
    Open();
    Press("btnAbout");
    h.host().ClearCalls();
    platform::SendMessage(*h.Find("ButtonManager"), "CloseDialogEvent",
                          platform::Value::Object(h.Find("AboutDialog")->ref()));
    EXPECT_FALSE(Active("AboutDialog"));
    ASSERT_EQ(h.host().calls().size(), 3u);
    EXPECT_EQ(h.host().calls()[0].op, "ShowBanner");
    EXPECT_EQ(h.host().calls()[1].op, "Eclipse_Reklame");
    EXPECT_EQ(h.host().calls()[1].args.at(0), "Ulaz");
    EXPECT_EQ(h.host().calls()[2].args.at(0), "ScenaBiranjeShop***Cancel");
}

}  // namespace

namespace {
bool AnyError() {
    for (const auto& l : platform::Debug::Captured())
        if (l.level == platform::LogLevel::Error) return true;
    return false;
}
}  // namespace

// The screen opens on a dress-up category whatever an earlier visit left open, and its opening
// scroll is not lost to a photo menu opened while it runs.
TEST_F(PlayScene, EveryVisitOpensWithAConsistentCategory) {
    struct Case {
        const char* what;
        const char* earlierCategory;  // opened on a first visit, or null for none
        bool photoMenuDuringScroll;
    } cases[] = {
        {"after a make-up category", "ClickButton13", false},
        {"photo menu during the opening scroll", nullptr, true},
        {"both", "ClickButton9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameState::isMakeUp = 0;
        if (c.earlierCategory) {
            Open();
            Call(c.earlierCategory);
            h.Seconds(0.5);
            ASSERT_GE(GameState::komadOdece, 7);
        }
        Open(false);
        // An item tapped while the list still scrolls in belongs to the dress-up category.
        h.Seconds(0.2);
        platform::Debug::ClearCapture();
        Call("ClickElement3");
        EXPECT_FALSE(AnyError());
        if (c.photoMenuDuringScroll) {
            h.Seconds(0.1);
            Press("btnKamera");
            ASSERT_TRUE(Active("MenuChoose"));
            h.Seconds(1.5);
            Press("btnCloseMenuChoose");
        }
        h.Seconds(1.6);
        EXPECT_FALSE(bm->startingSlider);
        EXPECT_EQ(GameState::komadOdece, 0);
        EXPECT_EQ(bm->isDressUpButtons, 0);
        EXPECT_EQ(CategoryFace(1), "UI/category/active");
        platform::Debug::ClearCapture();
        h.host().ClearCalls();
        Call("ClickElement2");
        EXPECT_FALSE(AnyError());
        EXPECT_EQ(Sent("Scenaplay***dugmeElem2"), 1u);
    }
}

// A release acts only on the object that its press picked.
TEST_F(PlayScene, AReleaseCountsOnlyOnThePressedButton) {
    Open();
    const auto menu = h.ScreenPoint("btnMenu");
    const auto shuffle = h.ScreenPoint("btnShuffle");
    ASSERT_TRUE(menu && shuffle);
    struct Case {
        const char* what;
        platform::Vector2 down, up;
        std::size_t menuLabels;
    } cases[] = {
        {"press and release on the button", *menu, *menu, 1},
        {"press on one button, release on another", *shuffle, *menu, 0},
        {"press beside, release on the button", {5, 5}, *menu, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.host().ClearCalls();
        h.PressAt(c.down.x, c.down.y);
        h.ReleaseAt(c.up.x, c.up.y);
        EXPECT_EQ(Sent("Scenaplay***btnMenu"), c.menuLabels);
        EXPECT_EQ(bm->rez, "btnMenu");
        if (c.menuLabels) Press("btnMenu");  // fold the menu back
        h.Seconds(0.5);
    }
}

// A tap on the fairy shows that she answers, with or without sound; over the photo menu she
// stays quiet and still.
TEST_F(PlayScene, ATalkSparklesUnlessThePhotoMenuIsOpen) {
    Open();
    auto* sparkle = h.Find("Efekti")->GetComponent<platform::ParticleSystem>();
    ASSERT_NE(sparkle, nullptr);
    h.Seconds(3);
    ASSERT_FALSE(sparkle->isPlaying());
    Press("Character1");
    h.Frames(2);
    EXPECT_TRUE(sparkle->isPlaying());
    h.Seconds(5);
    Press("btnKamera");
    ASSERT_TRUE(Active("MenuChoose"));
    h.Frames(2);
    ASSERT_FALSE(sparkle->isPlaying());
    Press("Character1");
    h.Frames(2);
    EXPECT_FALSE(sparkle->isPlaying());
}

// A child mashing the dice: however many taps and however quick, the fairy ends in one whole
// outfit (a dress, or a top with its skirt; every category the dice sets is on, her own hair
// hidden under the drawn one) and the item row highlights what she wears in the open category.
TEST(DiceMashing, EndsFullyDressedWithTheHighlightOnWhatSheWears) {
    struct Case {
        std::uint64_t seed;
        int taps;
        int gap;   // frames between one tap's release and the next press
        int open;  // the item row shows 0 the dresses, 1 the hair (after Make Up), 2 the backgrounds
    } cases[] = {
        {8, 2, 0, 0},   {3, 2, 0, 0}, {3, 3, 4, 0},   {11, 3, 0, 1}, {8, 10, 0, 0},
        {42, 10, 9, 1}, {5, 6, 0, 0}, {7, 10, 30, 0}, {3, 2, 0, 2},  {9, 10, 2, 2},
    };
    auto worn = [](platform::GameObject* layer) {
        auto* r = layer->GetComponent<platform::SpriteRenderer>();
        return r->sprite && r->sprite->name != "prazna";
    };
    for (const auto& c : cases) {
        const std::string what = "seed " + std::to_string(c.seed) + ", " + std::to_string(c.taps) + " taps" +
                                 (c.open == 1   ? ", hair open"
                                  : c.open == 2 ? ", backgrounds open"
                                                : "");
        SCOPED_TRACE(what);
        GameState::redBrojLika = 0;
        GameState::isMakeUp = 0;
        GameHarness h(540, 960);
        platform::Random::Seed(c.seed);
        ASSERT_TRUE(h.Load("ScenaPlay"));
        h.Seconds(2.6);  // the opening scroll and the glide
        auto* bm = h.Find("ButtonManager")->GetComponent<ButtonManager>();
        if (c.open == 1) {
            bm->rez = "btnMakeUp";
            bm->ButtonClickEvent("btnMakeUp");
            h.Seconds(1);
        }
        if (c.open == 2) bm->ClickChangeBackground();
        for (int t = 0; t < c.taps; ++t) {
            ASSERT_TRUE(h.Tap("btnShuffle"));
            h.Frames(c.gap);
        }
        h.Seconds(2);

        auto layer = [&](const char* name) { return h.Find(std::string("Scena1/Character1/") + name); };
        const bool dress = worn(layer("haljina")), top = worn(layer("majica")), skirt = worn(layer("suknja"));
        EXPECT_TRUE(dress != top) << "a dress or a top";
        EXPECT_EQ(top, skirt) << "a top comes with its skirt";
        for (const char* part :
             {"rukavice", "cipele", "narukvice", "ukrasZaKosu", "kosa", "oci", "trepavice", "facePaint", "ogrlica"})
            EXPECT_TRUE(worn(layer(part))) << part;
        EXPECT_FALSE(h.Find("Scena1/Character1/glava_pivot/glava/kosa_def")
                         ->GetComponent<platform::SpriteRenderer>()
                         ->enabled());

        // The open category: the dresses, the hair after Make Up, or the backgrounds.
        auto* applier = h.Find("Scena1/Character1")->GetComponent<MakeUpTeksture>();
        const char* open = c.open == 1 ? "kosa" : "haljina";
        const std::string folder = c.open == 1   ? "Odeca/Character1/Kosa/"
                                   : c.open == 2 ? "Pozadine/"
                                                 : "Odeca/Character1/Haljine/";
        auto* openLayer = c.open == 2 ? h.Find("MainScena/Background")->GetComponent<platform::SpriteRenderer>()
                                      : layer(open)->GetComponent<platform::SpriteRenderer>();
        std::string expected = "000000";
        for (int n = 1; n <= 6; ++n)
            if (openLayer->sprite && openLayer->sprite->name.rfind(folder + std::to_string(n), 0) == 0)
                expected[static_cast<std::size_t>(n - 1)] = '1';
        std::string faces;
        for (auto& b : applier->makeUpElementi) faces += b->sprite->name == "UI/item/selected" ? '1' : '0';
        EXPECT_EQ(faces, expected) << openLayer->sprite->name;
        EXPECT_EQ(bm->runningRoutineCount(), 0u) << "every outfit has ended";
    }
}

// The dice puts on what it draws, even the item chosen last: a second outfit that draws the
// same dress as the first leaves it on, and tapping the highlighted item then takes it off.
TEST_F(PlayScene, TheDiceNeverTakesOffWhatItDraws) {
    Open();
    h.Seconds(1);
    auto* dress = h.Find("Scena1/Character1/haljina")->GetComponent<platform::SpriteRenderer>();
    platform::Random::Queue({2, 3, 1, 5, 4, 2, 1, 2, 3, 1, 5, 4, 2, 1});
    Press("btnShuffle");
    h.Frames(3);
    Press("btnShuffle");
    h.Seconds(2);
    EXPECT_EQ(dress->sprite->name, "Odeca/Character1/Haljine/2");
    EXPECT_EQ(h.Find("Canvas/Panel/Elementi/Button2")->GetComponent<platform::ui::Image>()->sprite->name,
              "UI/item/selected");
    Call("ClickElement2");
    EXPECT_EQ(dress->sprite->name, "prazna");
}

// Whatever opens a category (a mode button, a category button, the opening scroll), the column
// glides, over a few frames, until that category's button is in view.
TEST_F(PlayScene, TheColumnGlidesToTheOpenCategory) {
    Open();
    h.Seconds(1);
    auto* bar = h.Find("Canvas/Panel/Scroll View/Scrollbar")->GetComponent<platform::Scrollbar>();
    auto span = [&](const std::string& path) {
        platform::Vector3 c[4];
        h.Find(path)->GetComponent<platform::RectTransform>()->GetWorldCorners(c);
        return std::pair<float, float>{c[0].y, c[1].y > c[2].y ? c[1].y : c[2].y};
    };
    auto inView = [&](int button) {
        const auto view = span("Canvas/Panel/Scroll View");
        const auto b = span("Canvas/Panel/Scroll View/ContentPanel/Button" + std::to_string(button));
        return b.first >= view.first - 1e-3f && b.second <= view.second + 1e-3f;
    };
    ASSERT_TRUE(inView(1)) << "the opening scroll ends on the dresses";
    struct Case {
        const char* what;
        const char* step;
        bool pressed;
        int button;  // the open category's button in the column
    } cases[] = {
        {"Make Up opens the hair", "btnMakeUp", true, 7},
        {"Dress Up opens the dresses", "btnDressUp", true, 1},
        {"the hair ornaments from the column", "ClickButton8", false, 14},
        {"the bracelets", "ClickButton6", false, 12},
        {"the backgrounds", "ClickChangeBackground", false, 15},
        {"the accessories", "ClickButton7", false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = bar->value();
        if (c.pressed)
            Press(c.step);
        else
            Call(c.step);
        h.Frames(1);
        if (!inView(c.button)) {
            // Smoothly: one frame moves it part of the way.
            EXPECT_NE(bar->value(), before);
            h.Frames(1);
            EXPECT_FALSE(inView(c.button));
        }
        h.Seconds(1.2);
        EXPECT_TRUE(inView(c.button)) << "value " << bar->value();
    }
}

// The toolbar's words are part of their buttons: a child taps "Make Up" or "Dress Up" as often
// as the picture above it.
TEST_F(PlayScene, TappingAToolbarButtonsWordsPressesIt) {
    Open();
    h.Seconds(1);
    ASSERT_TRUE(h.Tap("MainScena/Buttons/Dole/btnMakeUp/TekstMakeUp"));
    h.Seconds(1);
    EXPECT_EQ(GameState::isMakeUp, 1);
    EXPECT_EQ(GameState::komadOdece, 8);
    ASSERT_TRUE(h.Tap("MainScena/Buttons/Dole/btnDressUp/TekstDressUp"));
    h.Seconds(1);
    EXPECT_EQ(GameState::isMakeUp, 0);
    EXPECT_EQ(GameState::komadOdece, 0);
}
