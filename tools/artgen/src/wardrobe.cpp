/*
 * Lists the wardrobe categories, builds their output paths and renders items, icons and whole
 * outfits. A category row carries its folders, its layer and its drawing function, so the
 * renderers can call any category the same way. Icon renders switch on a shared flag for their
 * duration, which drawing code reads through `drawingIcon`. Outfits ignore the order of the table
 * for painting and follow their own back-to-front list of layers.
 */
#include "wardrobe.hpp"

#include <algorithm>

#include "style.hpp"

namespace artgen {

// An outfit's items are looked up by row position, so moving a row changes which category each
// stored number belongs to. The table is built on the first call and shared by later ones.
const std::array<Category, 14>& categories() {
    // The icon folders are the names the wardrobe menu asks for; they do not all match the items.
    static const std::array<Category, 14> all = {{
        {"Haljine", "Ukrasi za kosu", Layer::Dress, drawDress, false, false},
        {"Majice", "Majice", Layer::Top, drawTop, false, false},
        {"Suknje", "Suknje", Layer::Skirt, drawSkirt, false, false},
        {"Rukavice", "Plast", Layer::Gloves, drawGloves, true, false},
        {"Cipele", "Cipele", Layer::Shoes, drawShoes, false, false},
        {"Narukvice", "Narukvice", Layer::Bracelets, drawBracelets, true, false},
        {"Dodaci", "Dodaci", Layer::Accessory, drawAccessory, false, false},
        {"Ukrasi za kosu", "Usi", Layer::HairOrnament, drawHairOrnament, false, false},
        {"Kosa", "Rukavice", Layer::Hair, drawHairItem, false, true},
        {"Oci", "Oci", Layer::Eyes, drawEyes, false, false},
        {"Trepavice", "Trepavice", Layer::Lashes, drawLashes, false, false},
        {"Usne", "Usne", Layer::Lips, drawLips, false, false},
        {"Face Paint", "Facepaint", Layer::FacePaint, drawFacePaint, false, true},
        {"Ogrlice", "Ogrlice", Layer::Necklace, drawNecklace, false, false},
    }};
    return all;
}

namespace {
// One flag for the whole process, so an icon render and a normal render must not run at the same
// time.
bool gIcon = false;
}  // namespace

bool drawingIcon() { return gIcon; }

const ThemeWardrobe& wardrobeOf(const Character& c) {
    switch (c.theme) {
        case Theme::Garden: return kGardenWardrobe;
        case Theme::Sea: return kSeaWardrobe;
        case Theme::Sky: return kSkyWardrobe;
        case Theme::Forest: return kForestWardrobe;
    }
    // Reached only when the theme holds a value outside the four cases.
    return kGardenWardrobe;
}

// Looks up the item's tone and partner colour here, so a themed drawing function receives its
// colours ready-made.
void drawThemed(ThemedItem draw, Pen& p, const Character& c, int item) {
    draw(p, c, item, tone(c, item), partner(c, item));
}

void drawThemed(ThemedPair draw, Pen& p, const Character& c, int item, double s) {
    draw(p, c, item, s, tone(c, item), partner(c, item));
}

// Character folders count from 1 here: index 0, folder Majice and item 3 give
// Odeca/Character1/Majice/3. `iconPath` uses the index as it is, giving Character0 for the same
// character.
std::string itemPath(const Character& c, const Category& cat, int item) {
    return "Odeca/Character" + std::to_string(c.index + 1) + "/" + cat.folder + "/" + std::to_string(item);
}

// The sheet called Character4 keeps its hair under Frizura, the others under Kosa; `wingSheetPath`
// makes a similar split between Krila and Cipele.
std::string hairSheetPath(const Character& c) {
    return "Odeca/" + c.sheetName + (c.sheetName == "Character4" ? "/Frizura/1" : "/Kosa/1");
}

std::string wingSheetPath(const Character& c) {
    return "Odeca/" + c.sheetName + (c.sheetName == "Character4" ? "/Krila/1" : "/Cipele/1");
}

std::string iconPath(const Character& c, const Category& cat) {
    return "Ikone/Character" + std::to_string(c.index) + "/" + cat.iconFolder;
}

Image renderItem(const Character& c, const Category& cat, int item) {
    return renderPart(c, [&](Pen& p) { cat.draw(p, c, item); });
}

namespace {
// Clears the flag on every way out, including an exception. It sets false rather than the earlier
// value, so scopes must not be nested: the inner one would end icon mode for the outer.
struct IconScope {
    IconScope() { gIcon = true; }
    ~IconScope() { gIcon = false; }
};
}  // namespace

Image renderItemAlone(const Character& c, const Category& cat, int item) {
    IconScope scope;
    return renderItem(c, cat, item);
}

// Draws the item at full canvas size, finds the area it covers and scales that into a 160 by 160
// image. Categories marked `iconOnHead` get the head and face beneath them first.
Image renderIcon(const Character& c, const Category& cat, int item) {
    IconScope scope;
    Image full = renderPart(c, [&](Pen& p) {
        if (cat.iconOnHead) {
            drawHead(p, c);
            drawFace(p, c);
        }
        cat.draw(p, c, item);
    });
    Rect area{0, 0, kCanvasW, kCanvasH};
    // Searching only from the origin rightwards leaves one of a pair, so it fills the icon instead
    // of sharing it with its twin.
    if (cat.iconOneSide) area = {static_cast<int>(kOriginX), 0, kCanvasW - static_cast<int>(kOriginX), kCanvasH};
    Rect r = contentBounds(full, area);
    if (cat.layer == Layer::FacePaint) {
        // A square of the face round the paint: paint on a whole bald head would be too small to see.
        Rect pb = contentBounds(renderItem(c, cat, item));
        // The square is at least 80 units plus a 24 unit margin: paint of 60 by 40 pixels at k 1
        // gives a side of 104, which the scaling below enlarges to 160.
        const double k = unitScale(c),
                     side = std::max({static_cast<double>(pb.w), static_cast<double>(pb.h), 80 * k}) + 24 * k;
        r = {static_cast<int>(pb.x + pb.w / 2.0 - side / 2), static_cast<int>(pb.y + pb.h / 2.0 - side / 2),
             static_cast<int>(side), static_cast<int>(side)};
        Image part = crop(full, r);
        Image out(160, 160);
        Context cr(out);
        cairo_scale(cr, 160.0 / r.w, 160.0 / r.h);
        cairo_set_source_surface(cr, part.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        return out;
    }
    // An item that left no pixels gets a blank icon of the usual size.
    if (r.empty()) return Image(160, 160);
    Image part = crop(full, r);
    return fitInto(part, 160, 160, 10);
}

Image renderOutfit(const Character& c, const Outfit& o) {
    const auto& cats = categories();
    // Finds the category on a layer together with its chosen item; an item number of 0 means
    // nothing is worn there, and the null category tells the caller to skip the layer.
    auto worn = [&](Layer l) -> std::pair<const Category*, int> {
        for (size_t i = 0; i < cats.size(); ++i)
            if (cats[i].layer == l && o.items[i] > 0) return {&cats[i], o.items[i]};
        return {nullptr, 0};
    };
    return renderPart(c, [&](Pen& p) {
        // Later layers cover earlier ones, so a dress hides a skirt and top beneath it, and hair
        // ornaments lie over the hair. A layer missing from this list is not painted.
        static const Layer order[] = {Layer::Wings,    Layer::Body,        Layer::FacePaint, Layer::Eyes,
                                      Layer::Lashes,   Layer::Lips,        Layer::Shoes,     Layer::Skirt,
                                      Layer::Top,      Layer::Dress,       Layer::Gloves,    Layer::Bracelets,
                                      Layer::Necklace, Layer::DefaultHair, Layer::Hair,      Layer::HairOrnament,
                                      Layer::Accessory};
        for (Layer l : order) {
            switch (l) {
                case Layer::Wings:
                    if (o.wings) drawWings(p, c, 0);
                    break;
                case Layer::Body: drawBody(p, c); break;
                case Layer::DefaultHair:
                    // The character's own hair appears only when no hair item is worn, so the two
                    // never show together.
                    if (!worn(Layer::Hair).first) drawHair(p, c, c.defaultHair, c.hair, 0);
                    break;
                default: {
                    auto [cat, item] = worn(l);
                    if (cat) cat->draw(p, c, item);
                }
            }
        }
    });
}

}  // namespace artgen
