// Review sheets for people judging the art: every item on its fairy, with its icon beside it.
#include "generate.hpp"
#include "wardrobe.hpp"

namespace artgen {

namespace {

// Scales by the smaller of the two ratios, so src keeps its proportions and is centred along the
// axis with room to spare: a 160 by 160 icon in a 96 by 96 box gets s = 0.6. The clip follows the
// box and not src, so picture content just outside src can show in the spare margin. src needs a
// non-zero width and height, since both are divisors.
void paintInto(cairo_t* cr, const Image& img, Rect src, double x, double y, double w, double h) {
    double s = std::min(w / src.w, h / src.h);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x + (w - src.w * s) / 2, y + (h - src.h * s) / 2);
    cairo_scale(cr, s, s);
    // Set after the translate and scale, because cairo fixes the source to the transform in force
    // at this call. The offset is in picture pixels and brings the corner of src to the centred
    // origin.
    cairo_set_source_surface(cr, img.surface(), -src.x, -src.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The inset of 2 on each side leaves a 4 pixel strip of the sheet's white between neighbouring
// cells.
void cellBack(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x + 2, y + 2, w - 4, h - 4);
    cairo_set_source_rgb(cr, 0.86, 0.90, 0.96);
    cairo_fill(cr);
}

// Turns design units into canvas pixels by hand, with the same scale and top edge as
// characterSpace. At height 1400, k is 1.4, so the view is about 532 by 588 pixels and starts 126
// above design y 0.
Rect headArea(const Character& c) {
    double k = unitScale(c), top = kBaseline - 1000 * k;
    return {static_cast<int>(kOriginX - 190 * k), static_cast<int>(top - 90 * k), static_cast<int>(380 * k),
            static_cast<int>(420 * k)};
}

// What a cell shows of the fairy: all of her, her top half, or her face.
Rect viewOf(const Character& c, const Category& cat) {
    const double k = unitScale(c), top = kBaseline - 1000 * k;
    switch (cat.layer) {
        case Layer::Hair:
        // Starts at the canvas edge and not at her crown, so that hair and ornaments standing
        // above the head stay in view.
        case Layer::HairOrnament: return {0, 0, kCanvasW, static_cast<int>(top + 700 * k)};
        case Layer::Necklace: return {150, static_cast<int>(top - 50 * k), 500, static_cast<int>(650 * k)};
        case Layer::Eyes:
        case Layer::Lashes:
        case Layer::Lips:
        case Layer::FacePaint: return headArea(c);
        default: return {0, 0, kCanvasW, kCanvasH};
    }
}

// These are the four layers viewOf narrows to headArea. Keep both lists in step, or a face
// close-up ends up in a tall cell.
bool tallCell(const Category& cat) {
    return cat.layer != Layer::Eyes && cat.layer != Layer::Lashes && cat.layer != Layer::Lips &&
           cat.layer != Layer::FacePaint;
}

// Every item of every category worn one at a time, each beside its icon at about the size of an
// item button on a phone.
void wardrobeSheet(const Character& c, const std::filesystem::path& file) {
    const auto& cats = categories();
    const int icon = 100, figW = 300, cw = icon + figW + 12, tall = 480, low = 260, label = 30;
    int h = 40;
    // Adds the same label and cell heights by which y advances below. If the two sums differ, the
    // last rows run off the sheet or leave a blank band.
    for (const Category& cat : cats) h += label + (tallCell(cat) ? tall : low);
    Image sheet(cw * 6, h);
    Context cr(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Indexed by the value of Theme, so the strings must stay in the order of that enum.
    const char* themes[] = {"garden", "sea", "night sky", "forest"};
    text(cr, c.name + ": the " + themes[static_cast<int>(c.theme)] + " wardrobe", cw * 3, 20, 22, hex(0x333344),
         {1, 1, 1, 0}, 0);
    double y = 40;
    for (size_t ci = 0; ci < cats.size(); ++ci) {
        const Category& cat = cats[ci];
        const int ch = tallCell(cat) ? tall : low;
        text(cr, std::string(cat.folder) + "  (icons: " + cat.iconFolder + ")", cw * 3, y + label / 2.0, 16,
             hex(0x333344), {1, 1, 1, 0}, 0);
        y += label;
        for (int item = 1; item <= 6; ++item) {
            Outfit o;
            // The slot in items is the category's position in categories(), so reordering that
            // list changes what an outfit means.
            o.items[ci] = item;
            double x = (item - 1) * cw;
            cellBack(cr, x, y, cw, ch);
            Pen pen(cr);
            pen.rrect(x + 8, y + 8, icon, icon, 18);
            pen.inkFlat(hex(0xFFFFFF), 2);
            paintInto(cr, renderIcon(c, cat, item), {0, 0, 160, 160}, x + 10, y + 10, icon - 4, icon - 4);
            text(cr, std::to_string(item), x + 8 + icon / 2.0, y + icon + 26, 20, hex(0x555566), {1, 1, 1, 0}, 0);
            paintInto(cr, renderOutfit(c, o), viewOf(c, cat), x + icon + 12, y + 4, figW - 4, ch - 8);
        }
        y += ch;
    }
    savePng(sheet, file);
}

void outfitsSheet(const Character& c, const std::filesystem::path& dir, const std::string& name) {
    // Body, default hair, wing and hair frames, then a few complete looks.
    std::vector<Outfit> looks(5);
    // One item number per slot, in the order of categories(). looks[0] keeps its defaults and
    // shows her without chosen items.
    looks[1].items = {2, 0, 0, 1, 6, 1, 1, 4, 0, 1, 2, 1, 0, 1};
    looks[2].items = {0, 1, 2, 0, 4, 5, 4, 1, 2, 3, 1, 3, 1, 2};
    looks[3].items = {0, 4, 3, 3, 2, 3, 6, 6, 5, 5, 5, 2, 6, 4};
    looks[4].items = {5, 0, 0, 2, 3, 2, 3, 0, 3, 4, 6, 5, 2, 5};
    const int cw = 300, ch = 600;
    Image sheet(cw * 6, ch * 2);
    Context cr(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Rect all{0, 0, kCanvasW, kCanvasH};
    for (size_t i = 0; i < looks.size(); ++i) {
        cellBack(cr, i * cw, 0, cw, ch);
        paintInto(cr, renderOutfit(c, looks[i]), all, i * cw, 0, cw, ch);
    }
    // Painted back to front: the wings lie behind the body, and the hair comes last so it falls
    // over the dress. It takes column 5, right after the five looks.
    Image meni = renderPart(c, [&](Pen& p) {
        drawWings(p, c, 0);
        drawBody(p, c);
        drawMenuDress(p, c);
        drawHair(p, c, c.defaultHair, c.hair, 0);
    });
    cellBack(cr, 5 * cw, 0, cw, ch);
    paintInto(cr, meni, all, 5 * cw, 0, cw, ch);
    for (int f = 0; f < 3; ++f) {
        // One picture for each wing frame, with the hair sway growing along with it: 0, 0.5 and 1.
        Image w = renderPart(c, [&](Pen& p) {
            drawWings(p, c, f);
            drawBody(p, c);
            drawHair(p, c, c.defaultHair, c.hair, f * 0.5);
        });
        cellBack(cr, f * cw, ch, cw, ch);
        paintInto(cr, w, all, f * cw, ch, cw, ch);
    }
    savePng(sheet, dir / name);
}

// The four fairies side by side, undressed, to tell them apart at a glance.
void lineupSheet(const std::filesystem::path& file) {
    const int cw = 300, ch = 600;
    Image sheet(cw * 4, ch);
    Context cr(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const Character& o : characters()) {
        // The column comes from index, not from the loop position, so index has to stay within 0
        // to 3 to land on the sheet.
        cellBack(cr, o.index * cw, 0, cw, ch);
        paintInto(cr, renderOutfit(o, Outfit{}), {0, 0, kCanvasW, kCanvasH}, o.index * cw, 0, cw, ch);
    }
    savePng(sheet, file);
}

}  // namespace

// The folder is created before the first save, and one that already exists is fine. File names
// count from 1, so index 0 writes character1_wardrobe.png.
void writeContactSheets(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const Character& c : characters()) {
        std::string n = "character" + std::to_string(c.index + 1);
        wardrobeSheet(c, dir / (n + "_wardrobe.png"));
        outfitsSheet(c, dir, n + "_outfits.png");
    }
    lineupSheet(dir / "lineup.png");
}

}  // namespace artgen
