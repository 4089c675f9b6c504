// Every labelled screen, in every language, on a small, a middling and a tall phone: every text
// the screen shows is one of the player's language file, and each label's drawn box stays inside
// its control (the panel, pill or strip it belongs to) and inside the screen without touching
// an edge, keeps clear of the buttons beside it, and touches no other label of its screen. The long German, Russian,
// Spanish and Turkish texts are the ones that need the labels' boxes and the dialogs' best fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "localisation/lokalizuj.hpp"
#include "platform/core/world.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/screen.hpp"
#include "support/game_harness.hpp"

namespace {

using platform::GameObject;

struct Box {
    float x0, y0, x1, y1;  // pixels from the bottom-left corner
    bool Inside(const Box& o, float margin = 0) const {
        return x0 >= o.x0 + margin - 0.5f && y0 >= o.y0 + margin - 0.5f && x1 <= o.x1 - margin + 0.5f &&
               y1 <= o.y1 - margin + 0.5f;
    }
    bool Touches(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

// What an object draws, as a box on the screen: every quad its drawables give, projected.
std::optional<Box> Drawn(const GameHarness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const platform::Camera* cam = platform::Camera::main();
    if (!cam) return std::nullopt;
    platform::DrawList list;
    list.camera = cam;
    for (auto* d : o->GetComponents<platform::Drawable>())
        if (d->enabled()) d->CollectDraw(list);
    if (list.quads().empty()) return std::nullopt;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& q : list.quads())
        for (const auto& c : q.corners) {
            const auto p = cam->WorldToScreenPoint(c);
            b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        }
    return b;
}

struct Label {
    std::string path;
    std::string control;                 // "" for the screen itself
    std::vector<std::string> keepClear;  // buttons beside the label
};

struct Screen {
    std::string name;
    std::function<void(GameHarness&)> open;
    std::vector<Label> labels;
    std::function<void(GameHarness&)> close = [](GameHarness&) {};
};

void Show(GameHarness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    ASSERT_TRUE(o) << path;
    o->SetActive(true);
    h.Seconds(0.6);
}

const std::string kAbout = "Canvas/AboutDialog/Panel/", kSettings = "Canvas/SettingsDialog/Panel/";

std::vector<Screen> MenuScreens() {
    auto link = [](int n) {
        const std::string l = kAbout + "Link" + std::to_string(n);
        return Label{l + "/Tekst", l, {}};
    };
    return {
        {"main menu",
         [](GameHarness&) {},
         {{"Canvas/Naslov/Ime", "Canvas/Naslov", {}},
          {"Canvas/Podnaslov", "", {"Canvas/Buttons/DugmiciDesno/btnSettings"}}}},
        {"about",
         [](GameHarness& h) { Show(h, "Canvas/AboutDialog"); },
         {{kAbout + "Naslov", "Canvas/AboutDialog/Panel", {kAbout + "Zatvori"}}, link(1), link(2), link(5), link(6)}},
        {"settings",
         [](GameHarness& h) { Show(h, "Canvas/SettingsDialog"); },
         {{kSettings + "Naslov", "Canvas/SettingsDialog/Panel", {kSettings + "Zatvori"}},
          {kSettings + "MuzikaTekst", "Canvas/SettingsDialog/Panel", {kSettings + "MuzikaOn"}},
          {kSettings + "ZvukTekst", "Canvas/SettingsDialog/Panel", {kSettings + "ZvukOn"}},
          {kSettings + "JacinaTekst", "Canvas/SettingsDialog/Panel", {kSettings + "Jacina"}}}},
        {"quit",
         [](GameHarness& h) { Show(h, "Canvas/QuitDialog"); },
         {{"Canvas/QuitDialog/Panel/Pitanje",
           "Canvas/QuitDialog/Panel",
           {"Canvas/QuitDialog/Panel/Da", "Canvas/QuitDialog/Panel/Ne"}}}},
        {"rate",
         [](GameHarness& h) { Show(h, "Canvas/RateDialog"); },
         {{"Canvas/RateDialog/Panel/Pitanje",
           "Canvas/RateDialog/Panel",
           {"Canvas/RateDialog/Panel/Oceni", "Canvas/RateDialog/Panel/Zatvori"}}}},
        {"more games",
         [](GameHarness& h) { Show(h, "Canvas/MoreGamesDialog"); },
         {{"Canvas/MoreGamesDialog/Panel/Naslov", "", {"Canvas/MoreGamesDialog/Panel/DugmeBack"}}}},
    };
}

const std::string kDole = "MainScena/Buttons/Dole/", kFinal = "ZadnjiEkran/BtnHolder/Glavni/";

std::vector<Screen> PlayScreens() {
    auto tool = [](const std::string& button, const std::string& label) {
        return Label{kDole + button + "/" + label, kDole + "Traka", {}};
    };
    auto card = [](const std::string& holder, const std::string& button, const std::string& label) {
        return Label{kFinal + holder + "/" + button + "/" + label, "", {}};
    };
    // The final screen is reached the player's way, so it comes before the screens that are
    // opened directly (the dress-up controller's own bookkeeping does not see those).
    return {
        {"dress-up",
         [](GameHarness&) {},
         {tool("btnDressUp", "TekstDressUp"), tool("btnMakeUp", "TekstMakeUp"), tool("btnKamera", "TekstPhoto"),
          tool("btnFinish", "TekstFinish")}},
        {"final screen",
         [](GameHarness& h) {
             ASSERT_TRUE(h.Tap("btnFinish"));
             // No backend draws here, so the picture never comes: its buttons are shown as
             // the screen shows them once it has.
             h.Frames(2);
             Show(h, "ZadnjiEkran/BtnHolder");
         },
         {card("Save", "btnSaveToGallery", "TekstSave"), card("Share", "btnShareFBZE", "TekstShare"),
          card("Wallpaper", "btnWallpaper", "TekstWallpaper"), card("Rate", "btnRateZE", "TekstRate")},
         [](GameHarness& h) {
             h.Escape();  // back to dressing up, the toolbar in its place again
             h.Seconds(0.5);
         }},
        {"about",
         [](GameHarness& h) { Show(h, "AboutDialog"); },
         {{"AboutDialog/Naslov",
           "AboutDialog/Panel",
           {"AboutDialog/Sajt", "AboutDialog/Facebook", "AboutDialog/YouTube"}}}},
        {"photo menu",
         [](GameHarness& h) { Show(h, "MenuChoose"); },
         {{"MenuChoose/Foto/btnTakePhoto/TekstTakePhoto", "MenuChoose/Panel", {}},
          {"MenuChoose/Foto/btnLoadPhoto/TekstLoadPhoto", "MenuChoose/Panel", {}}}},
        {"more games",
         [](GameHarness& h) { Show(h, "MoreGames"); },
         {{"MoreGames/Naslov", "", {"MoreGames/btnCloseMoreGames"}}}},
    };
}

// The texts of a language file, as 3D labels show them (turned around in Arabic) and as
// interface texts hold them.
std::set<std::string> LanguageTexts(const std::string& code) {
    pugi::xml_document doc;
    const auto file = std::filesystem::path(DRESSUP_CONTENT_DIR) / "Lokalizacija" / (code + ".xml");
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    std::set<std::string> out;
    for (auto n : doc.first_child().children()) {
        out.insert(n.text().get());
        if (code == "local_ar") out.insert(lokalizacija::ReverseUtf16(n.text().get()));
    }
    return out;
}

// Every text drawn on the screen now: active 3D labels and interface texts that are not empty.
std::vector<std::pair<std::string, std::string>> ShownTexts() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& root : platform::World::Get().roots()) {
        for (auto* m : root->GetComponentsInChildren<platform::TextMesh>())
            if (m->enabled() && !m->text.empty()) out.emplace_back(m->gameObject().Path(), m->text);
        for (auto* t : root->GetComponentsInChildren<platform::Text>())
            if (t->enabled() && !t->text.empty()) out.emplace_back(t->gameObject().Path(), t->text);
    }
    return out;
}

void CheckScreen(GameHarness& h, const Screen& s, const std::set<std::string>& language) {
    SCOPED_TRACE(s.name);
    s.open(h);
    if (::testing::Test::HasFatalFailure()) return;
    for (const auto& [path, text] : ShownTexts())
        EXPECT_TRUE(language.count(text)) << path << " shows \"" << text << "\", which is not of the player's language";
    const Box screen{0, 0, static_cast<float>(platform::Screen::width), static_cast<float>(platform::Screen::height)};
    std::vector<std::pair<std::string, Box>> drawn;
    for (const auto& l : s.labels) {
        SCOPED_TRACE(l.path);
        const auto box = Drawn(h, l.path);
        ASSERT_TRUE(box) << "not drawn";
        EXPECT_TRUE(box->Inside(screen, 1)) << *box << " touches the screen's edge " << screen;
        if (!l.control.empty()) {
            const auto control = Drawn(h, l.control);
            ASSERT_TRUE(control) << l.control << " not drawn";
            EXPECT_TRUE(box->Inside(*control)) << *box << " leaves its control " << l.control << " " << *control;
        }
        for (const auto& other : l.keepClear) {
            const auto b = Drawn(h, other);
            ASSERT_TRUE(b) << other << " not drawn";
            EXPECT_FALSE(box->Touches(*b)) << *box << " touches " << other << " " << *b;
        }
        for (const auto& [path, b] : drawn) EXPECT_FALSE(box->Touches(b)) << *box << " touches " << path << " " << b;
        drawn.emplace_back(l.path, *box);
    }
    s.close(h);
}

struct Case {
    std::string language;
    int width, height;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.language << " " << c.width << "x" << c.height; }

class LabelsFit : public ::testing::TestWithParam<Case> {};

TEST_P(LabelsFit, EveryLabelStaysInsideItsControl) {
    const Case c = GetParam();
    {
        GameHarness h(c.width, c.height);
        platform::Prefs::SetString("jezik", c.language);
        ASSERT_TRUE(h.Load("ScenaMain"));
        const auto language = LanguageTexts(c.language);
        h.Seconds(3);  // the carousel's opening scroll settles
        for (const auto& s : MenuScreens()) {
            for (const char* d : {"Canvas/AboutDialog", "Canvas/SettingsDialog", "Canvas/QuitDialog",
                                  "Canvas/RateDialog", "Canvas/MoreGamesDialog"})
                if (auto* o = h.Find(d)) o->SetActive(false);
            CheckScreen(h, s, language);
        }
    }
    {
        GameHarness h(c.width, c.height);
        platform::Prefs::SetString("jezik", c.language);
        ASSERT_TRUE(h.Load("ScenaPlay"));
        const auto language = LanguageTexts(c.language);
        h.Seconds(2.5);  // the curtain opens and the column scrolls in
        for (const auto& s : PlayScreens()) {
            for (const char* d : {"AboutDialog", "MenuChoose", "MoreGames"})
                if (auto* o = h.Find(d)) o->SetActive(false);
            CheckScreen(h, s, language);
        }
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const char* l : {"local_en", "local_sr", "local_ar", "local_de", "local_es", "local_fr", "local_ru",
                          "local_pt", "local_it", "local_tr"})
        for (auto [w, hgt] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 2400}})
            out.push_back({l, w, hgt});
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LabelsFit, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return i.param.language + "_" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
