// The fourteen wardrobe categories: where their items live, how they are drawn and layered.
#pragma once

#include <array>
#include <string>

#include "figure.hpp"

namespace artgen {

// Back to front, as the play scene stacks the layers.
enum class Layer {
    Wings,
    Body,
    FacePaint,
    Eyes,
    Lashes,
    Lips,
    Shoes,
    Skirt,
    Top,
    Dress,
    Gloves,
    Bracelets,
    Necklace,
    DefaultHair,
    Hair,
    HairOrnament,
    Accessory
};

using ItemDraw = void (*)(Pen&, const Character&, int item);

struct Category {
    const char* folder;      // under "Odeca/CharacterN/"
    const char* iconFolder;  // under "Ikone/CharacterK/"
    Layer layer;
    ItemDraw draw;
    bool iconOneSide;  // pairs on the hands are shown as one, so the icon stays big
    bool iconOnHead;   // shown on the bare head so the icon reads at a glance
};

// In wardrobe order: the seven clothes categories, then the seven make-up ones.
const std::array<Category, 14>& categories();

// Clothes
void drawDress(Pen& p, const Character& c, int item);
void drawTop(Pen& p, const Character& c, int item);
void drawSkirt(Pen& p, const Character& c, int item);
void drawGloves(Pen& p, const Character& c, int item);
void drawShoes(Pen& p, const Character& c, int item);
void drawBracelets(Pen& p, const Character& c, int item);
void drawAccessory(Pen& p, const Character& c, int item);
// Make-up and hair
void drawHairOrnament(Pen& p, const Character& c, int item);
void drawHairItem(Pen& p, const Character& c, int item);
void drawEyes(Pen& p, const Character& c, int item);
void drawLashes(Pen& p, const Character& c, int item);
void drawLips(Pen& p, const Character& c, int item);
void drawFacePaint(Pen& p, const Character& c, int item);
void drawNecklace(Pen& p, const Character& c, int item);

// The pretty dress of the menu portrait.
void drawMenuDress(Pen& p, const Character& c);

struct HairKit;

// Each fairy's own wardrobe: the ten categories whose items are drawn for her theme alone. A themed
// drawer is handed the item's colours, `col` its tone and `two` a partner that goes with it, so the
// colour rules of a category hold for every theme alike.
using ThemedItem = void (*)(Pen&, const Character&, int item, Rgba col, Rgba two);
// Gloves, shoes and bracelets: one side at a time, s = -1 her right, 1 her left.
using ThemedPair = void (*)(Pen&, const Character&, int item, double s, Rgba col, Rgba two);
// Hair: inside the hairdresser's kit, painted as one hair group in `col`.
using ThemedHair = void (*)(Pen&, HairKit&, int item, Rgba col, Rgba two);
struct ThemeWardrobe {
    ThemedItem dress, top, skirt;
    ThemedPair gloves, shoes, bracelets;
    ThemedItem accessory, hairOrnament;
    ThemedHair hair;
    ThemedItem necklace;
};
extern const ThemeWardrobe kGardenWardrobe, kSeaWardrobe, kSkyWardrobe, kForestWardrobe;
const ThemeWardrobe& wardrobeOf(const Character& c);
// Draws a themed item (or side s of a pair) in its tone and partner colour.
void drawThemed(ThemedItem draw, Pen& p, const Character& c, int item);
void drawThemed(ThemedPair draw, Pen& p, const Character& c, int item, double s);

// True while an icon is drawn: skin an item draws back over itself (hands in front of a skirt,
// fingers round a handle) is left out, so the icon shows the item alone.
bool drawingIcon();

// Resource paths
std::string itemPath(const Character& c, const Category& cat, int item);
// The hair sway and wing flutter sheets. The fourth fairy's sheet folder is also her wardrobe
// folder, so her sheets take paths of their own (her scene names them) and leave her hair 1 and
// shoes 1 to the wardrobe.
std::string hairSheetPath(const Character& c);
std::string wingSheetPath(const Character& c);
std::string iconPath(const Character& c, const Category& cat);

// A full-canvas picture of one item as worn.
Image renderItem(const Character& c, const Category& cat, int item);
// The same without the skin it draws back over itself (fingers round a handle, hands in front).
Image renderItemAlone(const Character& c, const Category& cat, int item);
// A 160 x 160 icon of the item.
Image renderIcon(const Character& c, const Category& cat, int item);

// What a character wears, one item number (0 = none) per category, for previews.
struct Outfit {
    std::array<int, 14> items{};
    bool wings = true;
};
// The character dressed in `o`, drawn in the game's layer order on the character canvas.
Image renderOutfit(const Character& c, const Outfit& o);

}  // namespace artgen
