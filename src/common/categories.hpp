#pragma once
// The fourteen wardrobe categories, one row each, in the order of GameState::komadOdece (0..13):
// the seven dress-up categories, then the seven make-up categories. `part` is the category's
// index within its applier (the `elem` of PromeniOdecu / MakeUp, the make-up part `makeUpDeo`).
// The scene binds ClickButton1..14 to the rows in this order. A fifteenth category is a row here,
// its icons and items in the art sources, its layer and button in the scene file.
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
    bool inRandomOutfit;     // the dice puts an item of it on
    const char* why = "";    // why the dice leaves it alone
};

inline constexpr const char* kHeld =
    "what she holds stays the child's choice: the dice dresses her, it does not hand her things";
inline constexpr const char* kLips =
    "the lips stay as the child painted them: the dice changes her make-up around them";

// The dice walks both appliers with one index, a make-up part then a dress-up category, and has
// always left two of the fourteen as the child set them: the held accessory and the lips. Nothing
// written down says why; the reasons above are the reading that fits the art (the accessory is
// drawn in her hand, in front of everything). No other rule rests on it (neither category
// excludes another); the dice's timing does: twelve items 0.1 s apart, then the background.
// clang-format off
inline constexpr std::array<Category, 14> kCategories{{
    // applier          part  item folder         icon folder       highlight  random outfit
    {Applier::DressUp, 0,    "Haljine/",         "Ukrasi za kosu", 0,         true},
    {Applier::DressUp, 1,    "Majice/",          "Majice",         1,         true},
    {Applier::DressUp, 2,    "Suknje/",          "Suknje",         2,         true},
    {Applier::DressUp, 3,    "Rukavice/",        "Plast",          3,         true},
    {Applier::DressUp, 4,    "Cipele/",          "Cipele",         4,         true},
    {Applier::DressUp, 5,    "Narukvice/",       "Narukvice",      11,        true},
    {Applier::DressUp, 6,    "Dodaci/",          "Dodaci",         5,         false, kHeld},
    {Applier::MakeUp,  0,    "Ukrasi za kosu/",  "Usi",            13,        true},
    {Applier::MakeUp,  1,    "Kosa/",            "Rukavice",       6,         true},
    {Applier::MakeUp,  2,    "Oci/",             "Oci",            7,         true},
    {Applier::MakeUp,  3,    "Trepavice/",       "Trepavice",      12,        true},
    {Applier::MakeUp,  4,    "Usne/",            "Usne",           8,         false, kLips},
    {Applier::MakeUp,  5,    "Face Paint/",      "Facepaint",      9,         true},
    {Applier::MakeUp,  6,    "Ogrlice/",         "Ogrlice",        10,        true},
}};
// clang-format on

inline constexpr int kCount = static_cast<int>(kCategories.size());
// Categories of one applier (its layers and status entries); both appliers have as many.
inline constexpr int kPerApplier = kCount / 2;
// Items of every category, one per item button.
inline constexpr int kItems = 6;

inline const Category& At(int index) { return kCategories.at(static_cast<std::size_t>(index)); }

// The komadOdece of an applier's part.
constexpr int IndexOf(Applier applier, int part) { return (applier == Applier::MakeUp ? kPerApplier : 0) + part; }

// The item folders of one applier, by part (the appliers' `folderPaths`).
template <class Out>
Out FoldersOf(Applier applier) {
    Out out;
    for (const Category& c : kCategories)
        if (c.applier == applier) out.emplace_back(c.itemFolder);
    return out;
}

}  // namespace categories
