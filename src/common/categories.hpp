#pragma once
// The fourteen wardrobe categories, one row each, in the order of GameState::komadOdece (0..13):
// the seven dress-up categories, then the seven make-up categories. `part` is the category's
// index within its applier (the `elem` of PromeniOdecu / MakeUp, the make-up part `makeUpDeo`).
// The scene binds ClickButton1..14 to the rows in this order. What a fifteenth category takes
// besides its row: docs/architecture.md, "Adding a fairy or a category".
#include <array>
#include <cstddef>

namespace categories {

enum class Applier { DressUp, MakeUp };

struct Category {
    Applier applier;
    int part;                // index within the applier's categories and layers
    const char* itemFolder;  // the applier's folder: "Odeca/" + fairy folder + this + item number
    const char* iconFolder;  // the item icons: fairy icon folder + "/" + this (named as the art has it)
    int highlight;           // the column button it lights (Button<highlight + 1>)
    bool lightsUp;           // its column button takes the lit and normal faces
    bool inRandomOutfit;     // the dice puts an item of it on
    const char* why = "";    // why it is set apart, when it is
};

// The accessories (column button 6) and the lips (button 9) have been set apart since the game
// was first made, in two places at once: their column buttons keep whatever face they have (a
// press neither lights them nor darkens them), and the dice, which walks both appliers with one
// index, leaves them alone. Nothing written down says more; their items go on from the item
// buttons like any other. The dice's timing rests on it: twelve items 0.1 s apart, then the
// background.
inline constexpr const char* kSetApart =
    "set apart since the game was first made: its column button keeps its own face and the dice "
    "leaves it as the child set it";

// clang-format off
inline constexpr std::array<Category, 14> kCategories{{
    // applier          part  item folder         icon folder       highlight  lights  dice
    {Applier::DressUp, 0,    "Haljine/",         "Ukrasi za kosu", 0,         true,   true},
    {Applier::DressUp, 1,    "Majice/",          "Majice",         1,         true,   true},
    {Applier::DressUp, 2,    "Suknje/",          "Suknje",         2,         true,   true},
    {Applier::DressUp, 3,    "Rukavice/",        "Plast",          3,         true,   true},
    {Applier::DressUp, 4,    "Cipele/",          "Cipele",         4,         true,   true},
    {Applier::DressUp, 5,    "Narukvice/",       "Narukvice",      11,        true,   true},
    {Applier::DressUp, 6,    "Dodaci/",          "Dodaci",         5,         false,  false, kSetApart},
    {Applier::MakeUp,  0,    "Ukrasi za kosu/",  "Usi",            13,        true,   true},
    {Applier::MakeUp,  1,    "Kosa/",            "Rukavice",       6,         true,   true},
    {Applier::MakeUp,  2,    "Oci/",             "Oci",            7,         true,   true},
    {Applier::MakeUp,  3,    "Trepavice/",       "Trepavice",      12,        true,   true},
    {Applier::MakeUp,  4,    "Usne/",            "Usne",           8,         false,  false, kSetApart},
    {Applier::MakeUp,  5,    "Face Paint/",      "Facepaint",      9,         true,   true},
    {Applier::MakeUp,  6,    "Ogrlice/",         "Ogrlice",        10,        true,   true},
}};
// clang-format on

inline constexpr int kCount = static_cast<int>(kCategories.size());
// Items of every category, one per item button.
inline constexpr int kItems = 6;
// The column: a button for each category, then the backgrounds' button.
inline constexpr int kBackgroundHighlight = kCount;
inline constexpr int kColumnButtons = kCount + 1;

inline const Category& At(int index) { return kCategories.at(static_cast<std::size_t>(index)); }

// How many categories one applier has (its layers, folders and status entries).
constexpr int CountOf(Applier applier) {
    int n = 0;
    for (const Category& c : kCategories) n += c.applier == applier ? 1 : 0;
    return n;
}
// The komadOdece of an applier's part: the dress-up categories come first.
constexpr int IndexOf(Applier applier, int part) {
    return (applier == Applier::MakeUp ? CountOf(Applier::DressUp) : 0) + part;
}
// Whether column button `highlight` keeps its own face (a set-apart category's button).
constexpr bool KeepsItsFace(int highlight) {
    for (const Category& c : kCategories)
        if (c.highlight == highlight) return !c.lightsUp;
    return false;
}

// The item folders of one applier, by part (the appliers' `folderPaths`).
template <class Out>
Out FoldersOf(Applier applier) {
    Out out;
    for (const Category& c : kCategories)
        if (c.applier == applier) out.emplace_back(c.itemFolder);
    return out;
}

}  // namespace categories
