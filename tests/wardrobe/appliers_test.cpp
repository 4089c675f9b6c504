// Putting on and taking off clothes and make-up: the layers, the item highlight, the one
// remembered item per applier, the default hair and what stays in the resource cache.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/assets/resources.hpp"
#include "wardrobe/stage_fixture.hpp"

namespace {

// Layer objects by category, in the appliers' order.
const std::vector<std::string> kClothesLayers{"haljina", "majica",    "suknja", "rukavice",
                                              "cipele",  "narukvice", "dodatak"};
// The position in this list is the elem number given to MakeUp, as kClothesLayers is for
// PromeniOdecu, so the order must not change: elem 1 is "kosa" and elem 4 is "usne".
const std::vector<std::string> kMakeUpLayers{"ukrasZaKosu", "kosa", "oci", "trepavice", "usne", "facePaint", "ogrlica"};

// One press of an item button. elem runs from 0 to 6 and picks the layer; item counts from 1 and
// is the number that ends the resource path, so {'c', 4, 1} for character 0 asks for
// Odeca/Character1/Cipele/1.
struct Press {
    char applier;  // 'c' clothes, 'm' make-up
    int elem, item;
};

// A row of the table: the presses made in order on a freshly loaded stage, then what must be true
// after the last one. layers names just the layers that matter to the case. selected has one digit
// per item button, the first for item 1, so item 3 reads "001000". defaultHair tells whether the
// renderer of kosa_def is enabled.
struct Case {
    const char* name;
    int character;
    std::vector<Press> presses;
    std::map<std::string, std::string> layers;  // layer object -> worn path ("" empty)
    std::string selected;
    bool defaultHair;
    const char* error;  // logged error, or nullptr for none
};

class Appliers : public StageTest {
protected:
    // Any applier letter other than 'c' goes to the make-up.
    void Run(const Press& p, int character) {
        if (p.applier == 'c')
            odeca->PromeniOdecu(character, p.elem, p.item, false);
        else
            makeUp->MakeUp(character, p.elem, p.item, false);
    }
};

TEST_F(Appliers, ExamplesLeaveTheRightLayersAndHighlight) {
    // The rows rest on each applier remembering one item. In "A B A keeps A" the gloves replace
    // the shoes in the memory, so the second press of the shoes puts them on again instead of
    // taking them off. In "other applier keeps the memory" the eyes are remembered by the make-up,
    // so the shoes do come off, while the highlight stays on the eyes' second button. Items 7 and
    // 9 lie beyond the six buttons and serve as the ones that fail to load.
    const Case cases[] = {
        {"dress then top",
         0,
         {{'c', 0, 2}, {'c', 1, 1}},
         {{"haljina", ""}, {"majica", "Odeca/Character1/Majice/1"}},
         "100000",
         true,
         nullptr},
        {"dress top dress",
         0,
         {{'c', 0, 2}, {'c', 1, 1}, {'c', 2, 5}, {'c', 0, 3}},
         {{"haljina", "Odeca/Character1/Haljine/3"}, {"majica", ""}, {"suknja", ""}},
         "001000",
         true,
         nullptr},
        {"gloves twice", 1, {{'c', 3, 4}, {'c', 3, 4}}, {{"rukavice", ""}}, "000000", true, nullptr},
        {"other applier keeps the memory",
         0,
         {{'c', 4, 1}, {'m', 2, 2}, {'c', 4, 1}},
         {{"cipele", ""}, {"oci", "Odeca/Character1/Oci/2"}},
         "010000",
         true,
         nullptr},
        {"A B A keeps A",
         2,
         {{'c', 4, 1}, {'c', 3, 2}, {'c', 4, 1}},
         {{"cipele", "Odeca/Character3/Cipele/1"}, {"rukavice", "Odeca/Character3/Rukavice/2"}},
         "100000",
         true,
         nullptr},
        {"hair on", 3, {{'m', 1, 3}}, {{"kosa", "Odeca/Character4/Kosa/3"}}, "001000", false, nullptr},
        {"hair on and off", 3, {{'m', 1, 3}, {'m', 1, 3}}, {{"kosa", ""}}, "000000", true, nullptr},
        {"hair ornament",
         0,
         {{'m', 0, 2}},
         {{"ukrasZaKosu", "Odeca/Character1/Ukrasi za kosu/2"}},
         "010000",
         true,
         nullptr},
        {"missing dress",
         0,
         {{'c', 4, 2}, {'c', 0, 7}},
         {{"haljina", ""}, {"cipele", "Odeca/Character1/Cipele/2"}},
         "010000",
         true,
         "MyException: Menjanje odece."},
        {"missing hair",
         1,
         {{'m', 4, 5}, {'m', 1, 9}},
         {{"kosa", ""}, {"usne", "Odeca/Character2/Usne/5"}},
         "000010",
         false,
         "Greska: Menjanje odece."},
    };
    // Stage loads the scene again for each row, so no remembered item or worn layer passes from
    // one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage(c.character);
        const std::string before = makeUp->oldPath + "|" + odeca->oldPath;
        for (const Press& p : c.presses) {
            // The log is emptied just before the last press, so the error checks below see that
            // press alone. The addresses can be compared because p is a reference to the element
            // itself, not a copy.
            if (&p == &c.presses.back()) platform::Debug::ClearCapture();
            Run(p, c.character);
        }
        for (const auto& [layer, worn] : c.layers) EXPECT_EQ(Worn(*Renderer(layer)), worn) << layer;
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(kosaDef()->enabled(), c.defaultHair);
        if (c.error) {
            EXPECT_TRUE(h.Logged(c.error));
            // A failed load forgets nothing: the next press of the earlier item still takes it off.
            const Press& first = c.presses.front();
            // In "missing dress" this presses shoes 4/2 again. Had the failed dress replaced them
            // in the memory, the press would put them on once more and the layer would not read as
            // empty. An error row therefore needs a first press that loads and a later one that
            // fails.
            Run(first, c.character);
            EXPECT_EQ(Worn(*Renderer(first.applier == 'c' ? kClothesLayers[static_cast<std::size_t>(first.elem)]
                                                          : kMakeUpLayers[static_cast<std::size_t>(first.elem)])),
                      "");
        } else {
            // Both error texts in the table end with these words, so one check covers either
            // applier.
            EXPECT_FALSE(h.Logged("Menjanje odece."));
        }
    }
}

// After every change the wardrobe holds only what is worn and the items of the category each
// applier last chose from (so choosing one of them again needs no decoding); a category left
// behind keeps nothing that is not worn, and the scene's own art stays as it was.
TEST_F(Appliers, CacheHoldsWhatIsWornAndTheOpenCategory) {
    const std::vector<std::string> clothesFolders{"Haljine/", "Majice/",    "Suknje/", "Rukavice/",
                                                  "Cipele/",  "Narukvice/", "Dodaci/"};
    const std::vector<std::string> makeUpFolders{"Ukrasi za kosu/", "Kosa/",       "Oci/",    "Trepavice/",
                                                 "Usne/",           "Face Paint/", "Ogrlice/"};
    for (int character = 0; character < 4; ++character) {
        SCOPED_TRACE(character);
        Stage(character);
        const std::string fairy = "Odeca/Character" + std::to_string(character + 1) + "/";
        // The fourth fairy's hair and wing sheets lie in her wardrobe folder: they count as scene art.
        auto wardrobe = [](const std::string& cached) {
            return cached.find("Odeca/Character") != std::string::npos &&
                   cached.find("Odeca/Character4/Frizura/") == std::string::npos &&
                   cached.find("Odeca/Character4/Krila/") == std::string::npos;
        };
        platform::Resources::UnloadUnusedAssets();  // frames the scene named but nothing shows
        std::set<std::string> sceneArt;
        for (const auto& n : platform::Resources::cachedNames())
            if (!wardrobe(n)) sceneArt.insert(n);

        // The category each applier last chose from ("" once it was let go).
        std::string openClothes, openMakeUp;
        auto check = [&](const std::string& after) {
            std::set<std::string> worn;
            for (const auto& layer : kClothesLayers) worn.insert(Worn(*Renderer(layer)));
            for (const auto& layer : kMakeUpLayers) worn.insert(Worn(*Renderer(layer)));
            auto inOpen = [&](const std::string& path) {
                for (const std::string* open : {&openClothes, &openMakeUp})
                    if (!open->empty() && path.rfind(*open, 0) == 0 &&
                        path.find('/', open->size()) == std::string::npos)
                        return true;
                return false;
            };
            std::set<std::string> others;
            for (const auto& n : platform::Resources::cachedNames()) {
                if (!wardrobe(n)) {
                    others.insert(n);
                    continue;
                }
                const std::string path = n.substr(n.find(':') + 1);
                EXPECT_TRUE(worn.count(path) || inOpen(path)) << n << " cached, not worn nor open, after " << after;
            }
            EXPECT_EQ(others, sceneArt) << "after " << after;
        };
        for (int elem = 0; elem < 7; ++elem) {
            for (int item = 1; item <= 6; ++item) {
                const std::string what = std::to_string(elem) + "/" + std::to_string(item);
                odeca->PromeniOdecu(character, elem, item, false);
                openClothes = fairy + clothesFolders[static_cast<std::size_t>(elem)];
                check("clothes " + what);
                makeUp->MakeUp(character, elem, item, false);
                openMakeUp = fairy + makeUpFolders[static_cast<std::size_t>(elem)];
                check("make-up " + what);
            }
            // Every item chosen in the open category is still there to be chosen again.
            for (int item = 1; item <= 6; ++item) {
                EXPECT_TRUE(platform::Resources::IsCached("Sprite", openClothes + std::to_string(item))) << item;
                EXPECT_TRUE(platform::Resources::IsCached("Sprite", openMakeUp + std::to_string(item))) << item;
            }
        }
        odeca->PromeniOdecu(character, 6, 6, false);  // take the last ones off again
        makeUp->MakeUp(character, 6, 6, false);
        check("take-off");
        // The menu moves on: nothing of the last categories stays but what is worn.
        odeca->OtpustiKategoriju();
        makeUp->OtpustiKategoriju();
        openClothes.clear();
        openMakeUp.clear();
        platform::Resources::UnloadUnusedAssets();
        check("let go");
        EXPECT_FALSE(platform::Resources::IsCached("Sprite", fairy + "Dodaci/6"));
        EXPECT_FALSE(platform::Resources::IsCached("Sprite", fairy + "Ogrlice/6"));
    }
}

// Clearing all layers: the clothes stop at the first layer that cannot be set, the make-up goes on.
TEST(AppliersPocetak, ClothesStopMakeUpGoesOn) {
    GameHarness h;
    auto root = platform::GameObject::Create("Lik");
    auto prazna = platform::Resources::Load<platform::Sprite>("prazna");
    auto full = platform::Resources::Load<platform::Sprite>("UI/white");
    std::vector<platform::SpriteRenderer*> layers;
    std::vector<platform::Ref<platform::SpriteRenderer>> refs;
    for (int i = 0; i < 7; ++i) {
        auto* r =
            platform::GameObject::Create("l" + std::to_string(i), root.get())->AddComponent<platform::SpriteRenderer>();
        layers.push_back(r);
        // Layer 2 gets an empty reference and so cannot be set, while layers still holds its
        // renderer, so the test can see that its sprite stayed as it was.
        refs.push_back(i == 2 ? platform::Ref<platform::SpriteRenderer>() : r->ref<platform::SpriteRenderer>());
    }
    // Run before each Pocetak, so that a '1' from cleared comes from that call and not from the
    // one before.
    auto fill = [&] {
        for (auto* r : layers) r->sprite = full;
    };
    auto cleared = [&] {
        std::string s;
        for (auto* r : layers) s += r->sprite == prazna ? '1' : '0';
        return s;
    };
    auto* odeca = root->AddComponent<MenjajTeksturu>();
    odeca->deloviHolder = refs;
    odeca->prazna = prazna;
    fill();
    odeca->Pocetak();
    // Layers 0 and 1 are cleared, then the empty reference at 2 ends the work and 3 to 6 keep
    // their sprite.
    EXPECT_EQ(cleared(), "1100000");
    EXPECT_TRUE(h.Logged("Greska: Ciscenje holdera za dress up."));

    auto* makeUp = root->AddComponent<MakeUpTeksture>();
    makeUp->deloviHolder = refs;
    makeUp->prazna = prazna;
    fill();
    makeUp->Pocetak();
    // Just the third digit is 0: the make-up passes over the empty reference and clears the four
    // layers after it.
    EXPECT_EQ(cleared(), "1101111");
    EXPECT_TRUE(h.Logged("MyException: Ciscenje holdera za make up."));
}

}  // namespace
