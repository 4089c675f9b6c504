// Review sheets for people judging the art: every item on its fairy, with its icon beside it.
#include "generate.hpp"
#include "wardrobe.hpp"

namespace artgen {

namespace {

void paintInto(cairo_t* cr, const Image& img, Rect src, double x, double y, double w, double h) {
  double s = std::min(w / src.w, h / src.h);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x + (w - src.w * s) / 2, y + (h - src.h * s) / 2);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, img.surface(), -src.x, -src.y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void cellBack(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x + 2, y + 2, w - 4, h - 4);
  cairo_set_source_rgb(cr, 0.86, 0.90, 0.96);
  cairo_fill(cr);
}

Rect headArea(const Character& c) {
  double k = unitScale(c), top = kBaseline - 1000 * k;
  return {static_cast<int>(kOriginX - 190 * k), static_cast<int>(top - 90 * k), static_cast<int>(380 * k),
          static_cast<int>(420 * k)};
}

Outfit baseOutfit() { return {}; }

void sheetFor(const Character& c, const std::filesystem::path& dir, int first, int count, const char* name) {
  const auto& cats = categories();
  const int cw = 220, chFull = 380, chHead = 230, label = 28;
  int h = 0;
  for (int ci = first; ci < first + count; ++ci) h += (cats[static_cast<size_t>(ci)].layer == Layer::Hair ||
                                                         ci < 7 || cats[static_cast<size_t>(ci)].layer == Layer::Necklace || cats[static_cast<size_t>(ci)].layer == Layer::HairOrnament)
                                                            ? chFull + label
                                                            : chHead + label;
  Image sheet(cw * 6, h);
  Context cr(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  double y = 0;
  for (int ci = first; ci < first + count; ++ci) {
    const Category& cat = cats[static_cast<size_t>(ci)];
    bool full = ci < 7 || cat.layer == Layer::Hair || cat.layer == Layer::Necklace || cat.layer == Layer::HairOrnament;
    int ch = full ? chFull : chHead;
    text(cr, std::string(cat.folder) + "  (icons: " + cat.iconFolder + ")", cw * 3, y + label / 2.0, 16,
         hex(0x333344), {1, 1, 1, 0}, 0);
    y += label;
    for (int item = 1; item <= 6; ++item) {
      Outfit o = baseOutfit();
      o.items[static_cast<size_t>(ci)] = item;
      Image worn = renderOutfit(c, o);
      double x = (item - 1) * cw;
      cellBack(cr, x, y, cw, ch);
      Rect src = full ? (cat.layer == Layer::Hair || cat.layer == Layer::HairOrnament
                             ? Rect{0, 0, kCanvasW, static_cast<int>(kBaseline - unitScale(c) * 380)}
                             : Rect{0, 0, kCanvasW, kCanvasH})
                      : headArea(c);
      if (cat.layer == Layer::Necklace) src = Rect{150, static_cast<int>(kBaseline - unitScale(c) * 1050), 500, static_cast<int>(unitScale(c) * 650)};
      paintInto(cr, worn, src, x + 4, y + 4, cw - 8, ch - 8);
      Image icon = renderIcon(c, cat, item);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
      cairo_rectangle(cr, x + 6, y + 6, 84, 84);
      cairo_fill(cr);
      paintInto(cr, icon, {0, 0, 160, 160}, x + 8, y + 8, 80, 80);
      text(cr, std::to_string(item), x + cw - 18, y + 18, 18, hex(0x555566), {1, 1, 1, 0}, 0);
    }
    y += ch;
  }
  savePng(sheet, dir / name);
}

void outfitsSheet(const Character& c, const std::filesystem::path& dir, const std::string& name) {
  // Body, default hair, wing and hair frames, then a few complete looks.
  std::vector<Outfit> looks(5);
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
  Image meni = renderPart(c, [&](Pen& p) {
    drawWings(p, c, 0);
    drawBody(p, c);
    drawMenuDress(p, c);
    drawHair(p, c, c.defaultHair, c.hair, 0);
  });
  cellBack(cr, 5 * cw, 0, cw, ch);
  paintInto(cr, meni, all, 5 * cw, 0, cw, ch);
  for (int f = 0; f < 3; ++f) {
    Image w = renderPart(c, [&](Pen& p) {
      drawWings(p, c, f);
      drawBody(p, c);
      drawHair(p, c, c.defaultHair, c.hair, f * 0.5);
    });
    cellBack(cr, f * cw, ch, cw, ch);
    paintInto(cr, w, all, f * cw, ch, cw, ch);
  }
  // all four side by side for the "tell apart at a glance" check
  for (const Character& o : characters()) {
    Image body = renderOutfit(o, Outfit{});
    double x = 3 * cw + o.index * (3.0 * cw / 4);
    cellBack(cr, x, ch, 3.0 * cw / 4, ch);
    paintInto(cr, body, all, x, ch, 3.0 * cw / 4, ch);
  }
  savePng(sheet, dir / name);
}

}  // namespace

void writeContactSheets(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const Character& c : characters()) {
    std::string n = "character" + std::to_string(c.index + 1);
    sheetFor(c, dir, 0, 7, (n + "_clothes.png").c_str());
    sheetFor(c, dir, 7, 7, (n + "_makeup.png").c_str());
    outfitsSheet(c, dir, n + "_outfits.png");
  }
}

}  // namespace artgen
