// Texts from the stored language's file, the English fallback and the Arabic reversal.
#include <gtest/gtest.h>

#include <fstream>

#include "localisation/lokalizacija.hpp"
#include "localisation/lokalizacija_home.hpp"
#include "localisation/lokalizuj.hpp"
#include "localisation/lokalni_tekst.hpp"
#include "platform/assets/resources.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"

using platform::GameObject;
using platform::Prefs;
using platform::TextMesh;

namespace {

// A menu with twelve authored labels "L0".."L11" and the two dialog texts, plus a resource root
// in front of the real ones for files that only a test needs.
class MenuTexts : public ::testing::Test {
protected:
    GameHarness h;
    LokalizacijaHome* home = nullptr;
    std::vector<std::shared_ptr<GameObject>> keep;

    void SetUp() override {
        std::filesystem::create_directories(h.dataDir() / "res" / "Lokalizacija");
        auto roots = platform::Resources::roots();
        roots.insert(roots.begin(), h.dataDir() / "res");
        platform::Resources::SetRoots(roots);
        platform::Resources::ClearCache();

        auto root = GameObject::Create("Texts");
        keep.push_back(root);
        home = root->AddComponent<LokalizacijaHome>();
        for (int i = 0; i < 12; ++i) {
            auto o = GameObject::Create("L" + std::to_string(i), root.get());
            auto* t = o->AddComponent<TextMesh>();
            t->text = "L" + std::to_string(i);
            home->Tekstovi.push_back(t->ref<TextMesh>());
        }
        for (const char* n : {"Quit", "Rate"}) {
            auto o = GameObject::Create(n, root.get());
            auto* t = o->AddComponent<platform::Text>();
            t->text = n;
            (std::string(n) == "Quit" ? home->quitText : home->rateText) = t->ref<platform::Text>();
        }
    }
    void WriteFile(const std::string& code, const std::string& text) {
        std::ofstream(h.dataDir() / "res" / "Lokalizacija" / (code + ".xml")) << text;
    }
    void Run(const std::string* jezik) {
        if (jezik) Prefs::SetString("jezik", *jezik);
        h.Frames(1);
    }
    std::string Label(int i) { return home->Tekstovi[i]->text; }
};

// Position k holds "tk" in this file, so each label shows where its text came from.
std::string Numbered(int count, const std::string& before = "", const std::string& inside = "") {
    std::string s = before + "<texts>" + inside;
    for (int i = 0; i < count; ++i) s += "<t>t" + std::to_string(i) + "</t>";
    return s + "</texts>";
}

// Twelve filler entries, then the given one at position 13 (the menu's heading).
std::string AtHeading(const std::string& entry) {
    std::string s = "<texts>";
    for (int i = 0; i < 13; ++i) s += "<t/>";
    return s + entry + "</texts>";
}

TEST_F(MenuTexts, AppliesTheFourPositionsOfTheMenu) {
    WriteFile("local_t1", Numbered(29));
    const std::string code = "local_t1";
    Run(&code);
    EXPECT_EQ(Label(1), "t13");
    EXPECT_EQ(Label(9), "t22");
    EXPECT_EQ(home->quitText->text, "t17");
    EXPECT_EQ(home->rateText->text, "t28");
    EXPECT_EQ(Label(0), "L0");  // not listed: the scene's text stays
    EXPECT_EQ(Label(2), "L2");
}

TEST_F(MenuTexts, FallsBackToEnglish) {
    for (const std::string code : {"", "local_xx"}) {
        Prefs::SetString("jezik", code);
        home->Tekstovi[1]->text = "L1";
        home->Lokalizuj();
        EXPECT_EQ(Label(1), "Choose your fairy") << code;
        EXPECT_EQ(home->rateText->text, "Do you like the game? Please rate us!") << code;
    }
}

TEST_F(MenuTexts, FileShapesThatMoveOrDropTheTexts) {
    struct Case {
        const char* name;
        std::string file;
        std::string label1;  // what Tekstovi[1] (position 13) shows
    };
    const Case cases[] = {
        {"declaration first", Numbered(29, "<?xml version=\"1.0\"?>"), "L1"},
        {"comment among entries", Numbered(29, "", "<!-- note -->"), "t12"},
        {"markup inside an entry", AtHeading("<t>Hi <b>there</b></t>"), "Hi there"},
        {"too short", Numbered(10), "L1"},
        {"not XML", "<texts><t>oops</texts>", "L1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string code = "local_c" + std::to_string(n++);
        WriteFile(code, c.file);
        Prefs::SetString("jezik", code);
        home->Tekstovi[1]->text = "L1";
        home->Lokalizuj();
        EXPECT_EQ(Label(1), c.label1) << c.name;
    }
}

// A language file nested 50,000 deep (350 KB) used to exhaust the stack of the text collector.
TEST_F(MenuTexts, AbsurdFilesLeaveEveryLabelAsAuthored) {
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "<b>";
    for (int i = 0; i < 50000; ++i) deep += "</b>";
    struct Case {
        const char* name;
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {"nested 50,000 deep", AtHeading("<t>" + deep + "</t>"), "nested deeper than the limit of 32"},
        {"over a megabyte", Numbered(29, "", "<!--" + std::string(1 << 20, ' ') + "-->"),
         "larger than the limit of 1048576 bytes"},
        {"a document type", "<!DOCTYPE texts [<!ENTITY e \"x\">]>" + Numbered(29), "DOCTYPE"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = "local_z" + std::to_string(n++);
        WriteFile(code, c.file);
        Prefs::SetString("jezik", code);
        home->Tekstovi[1]->text = "L1";
        platform::Debug::ClearCapture();
        EXPECT_EQ(
            lokalizacija::Lokalizuj(home->aset, {{[this](const std::string& s) { home->Tekstovi[1]->text = s; }, 13}}),
            std::nullopt);
        EXPECT_EQ(Label(1), "L1");
        EXPECT_TRUE(platform::Debug::CapturedContains("Lokalizacija/" + code));
        EXPECT_TRUE(platform::Debug::CapturedContains(c.says));
    }
}

TEST_F(MenuTexts, ArabicReversesEveryLabelButNotTheDialogTexts) {
    WriteFile("local_ar", Numbered(29));
    const std::string code = "local_ar";
    home->Tekstovi[2]->text = "ab\ncd";
    Run(&code);
    EXPECT_EQ(Label(1), "31t");
    EXPECT_EQ(Label(0), "0L");  // not set from the file, reversed all the same
    EXPECT_EQ(Label(2), "dc\nba");
    EXPECT_EQ(home->quitText->text, "t17");
}

TEST_F(MenuTexts, UnreadableArabicFileLeavesEveryLabelAsAuthored) {
    WriteFile("local_ar", "<texts><t>oops</texts>");
    const std::string code = "local_ar";
    Run(&code);
    EXPECT_EQ(Label(0), "L0");  // not turned around either
    EXPECT_EQ(Label(1), "L1");
    EXPECT_EQ(home->quitText->text, "Quit");
}

TEST_F(MenuTexts, ReversalIsOnTheCodeNotOnTheFileFound) {
    struct Case {
        std::string code;
        std::string label1;
    };
    const Case cases[] = {
        {"local_ar", "yriaf ruoy esoohC"},  // no Arabic file here: English, reversed
        {"LOCAL_AR", "Choose your fairy"},  // another code: looked up as stored, not reversed
    };
    // Only the test root: the real Arabic file is out of reach.
    platform::Resources::SetRoots({h.dataDir() / "res"});
    platform::Resources::ClearCache();
    WriteFile("local_en", AtHeading("<t>Choose your fairy</t>"));
    for (const auto& c : cases) {
        Prefs::SetString("jezik", c.code);
        home->Lokalizuj();
        EXPECT_EQ(Label(1), c.label1) << c.code;
    }
}

// Labels outside the table name their own positions: applied with the table, and in Arabic their
// 3D labels are turned around exactly once, also when the table holds the same label.
TEST_F(MenuTexts, SceneLabelsTakeTheirOwnPositions) {
    auto add = [&](const std::string& name, int position, bool mesh, bool active = true) {
        auto o = GameObject::Create(name, keep[0].get());
        if (mesh)
            o->AddComponent<TextMesh>()->text = name;
        else
            o->AddComponent<platform::Text>()->text = name;
        o->AddComponent<LokalniTekst>()->pozicija = position;
        o->SetActive(active);
        return o.get();
    };
    add("Title", 20, true);
    add("Volume", 16, false);
    add("Hidden", 15, true, false);  // a closed dialog's label
    add("Beyond", 99, true);         // past the file's end: stays as authored
    home->Tekstovi[0]->gameObject().AddComponent<LokalniTekst>()->pozicija = 21;
    auto text = [&](const std::string& name) {
        GameObject& o = keep[0]->transform().Find(name)->gameObject();
        if (auto* m = o.GetComponent<TextMesh>()) return m->text;
        return o.GetComponent<platform::Text>()->text;
    };
    struct Case {
        std::string code;
        std::vector<std::pair<std::string, std::string>> expect;
    };
    const Case cases[] = {
        {"local_t2", {{"Title", "t20"}, {"Volume", "t16"}, {"Hidden", "t15"}, {"Beyond", "Beyond"}, {"L0", "t21"}}},
        {"local_ar", {{"Title", "02t"}, {"Volume", "t16"}, {"Hidden", "51t"}, {"Beyond", "dnoyeB"}, {"L0", "12t"}}},
    };
    for (const auto& c : cases) {
        WriteFile(c.code, Numbered(29));
        Prefs::SetString("jezik", c.code);
        for (const char* n : {"Title", "Hidden", "Beyond"})
            keep[0]->transform().Find(n)->gameObject().GetComponent<TextMesh>()->text = n;
        home->Tekstovi[0]->text = "L0";
        home->Lokalizuj();
        for (const auto& [name, want] : c.expect) EXPECT_EQ(text(name), want) << c.code << " " << name;
        EXPECT_EQ(Label(1), c.code == "local_ar" ? "31t" : "t13");
    }
}

TEST(Reverse, WorksOnUtf16CodeUnits) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "cba"},
        {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xD8\xA7\xD8\xA8\xD8\xAD\xD8\xB1\xD9\x85"},  // Arabic letters
        // A character outside the basic plane is two code units: turned around they no longer
        // form it, and what cannot be written is replaced rather than dropped.
        {"a\xF0\x9F\x98\x80"
         "b",
         "b\xEF\xBF\xBD\xEF\xBF\xBD"
         "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(lokalizacija::ReverseUtf16(c.in), c.out) << c.in;
}

TEST(PlayTexts, UsesItsOwnTable) {
    GameHarness h;
    auto root = GameObject::Create("Texts");
    auto* l = root->AddComponent<Lokalizacija>();
    for (int i = 0; i < 12; ++i) {
        auto o = GameObject::Create("L" + std::to_string(i), root.get());
        auto* t = o->AddComponent<TextMesh>();
        t->text = "L" + std::to_string(i);
        l->Tekstovi.push_back(t->ref<TextMesh>());
    }
    Prefs::SetString("jezik", "local_en");
    h.Frames(1);
    const char* expect[12] = {"Photo",        "L1",   "L2", "Dress Up",  "Finish",  "Take a photo",
                              "Load a photo", "Save", "L8", "Wallpaper", "Rate us", "More games"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(l->Tekstovi[i]->text, expect[i]) << i;
}

}  // namespace
