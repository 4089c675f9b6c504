// Hair ornaments, hair styles, eyes, eyelashes, lips, face paint and necklaces.
#include <cmath>

#include "style.hpp"
#include "wardrobe.hpp"

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold = hex(0xFFC83D);
const Rgba kInk = hex(0x2B1B2E);

// A point on the outline of the hair around the head, by angle (degrees, 0 = right, -90 = top).
Pt aroundHead(const Character& c, double deg, double extra) {
  double a = deg * kPi / 180;
  return {std::cos(a) * (c.headRx + extra), body::headC.y - 16 + std::sin(a) * (body::headRy + extra)};
}

// Hair tones of each character's six styles; the first is her own colour.
Rgba hairTone(const Character& c, int item) {
  static const unsigned natural[4][5] = {
      {0xFF8DC7, 0x6EC6FF, 0xFFD65C, 0xB98CF2, 0x6FDDB0},
      {0xFF8DC7, 0x6EC6FF, 0x8A4A2A, 0xB98CF2, 0x6FDDB0},
      {0xFF8DC7, 0x6EC6FF, 0xFFD65C, 0xB98CF2, 0xA8324A},
      {0xFF8DC7, 0x6EC6FF, 0xFFD65C, 0x8A4A2A, 0x6FDDB0}};
  int k = (item - 1 + c.index) % 6;
  if (k == 0) return c.hair;
  return hex(natural[c.index][k - 1]);
}
}  // namespace

// ------------------------------------------------------------------ hair ornaments

void drawHairOrnament(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  switch (item) {
    case 1:  // a big bow
      bow(p, aroundHead(c, -55, 6), 44, col, 25);
      break;
    case 2:  // two flower clips above the ear
      flower(p, aroundHead(c, -160, 4), 30, 5, col, kGold);
      flower(p, aroundHead(c, -135, 8), 22, 5, two, kGold);
      break;
    case 3: {  // headband with stars
      std::vector<Pt> arc;
      for (int d = -170; d <= -10; d += 20) arc.push_back(aroundHead(c, d, 2));
      p.smooth(arc, false);
      p.stroke(darker(col, 0.4), 17);
      p.smooth(arc, false);
      p.stroke(col, 12);
      for (int d : {-140, -90, -40}) starPath(p, aroundHead(c, d, 6), 18, 8, 5, -90 + d + 90), p.ink(kGold, 2);
      break;
    }
    case 4: {  // tiara
      Pt t = aroundHead(c, -90, -10);
      std::vector<Pt> pts;
      for (int i = 0; i <= 8; ++i) {
        double x = -64 + 16.0 * i;
        double h = (i % 2) ? 0 : (i == 4 ? 46 : (i == 2 || i == 6 ? 30 : 18));
        pts.push_back({t.x + x, t.y + 22 - h + std::abs(x) * 0.3});
      }
      pts.push_back({t.x + 64, t.y + 40});
      pts.push_back({t.x - 64, t.y + 40});
      p.poly(pts);
      p.ink(hex(0xE8EAF6), 2.5);
      gem(p, {t.x, t.y - 4}, 12, col);
      for (double s : {-1.0, 1.0}) gem(p, {t.x + s * 32, t.y + 14}, 7, two);
      break;
    }
    case 5:  // butterfly clips
      for (int i = 0; i < 3; ++i) {
        Pt b = aroundHead(c, -30.0 + i * 35, 8);
        Rgba bc = i == 1 ? two : col;
        for (double s : {-1.0, 1.0}) {
          p.ellipse(b + Pt{s * 10.0, -6}, 11, 9, s * 30), p.ink(bc, 1.8);
          p.ellipse(b + Pt{s * 8.0, 7}, 7, 6, -s * 30), p.ink(lighter(bc, 0.3), 1.5);
        }
        p.ellipse(b, 3, 10), p.fill(kInk);
      }
      break;
    case 6:  // a wreath of little flowers
      for (int d = -175; d <= -5; d += 17) {
        Pt f = aroundHead(c, d, 4);
        p.ellipse(f + Pt{0, 8}, 10, 5, d + 90), p.fill(hex(0x5BBE5E));
      }
      for (int i = 0, d = -170; d <= -10; d += 20, ++i)
        flower(p, aroundHead(c, d, 4), 16, 5, c.palette[static_cast<size_t>(i % 6)], kWhite);
      break;
    default: break;
  }
}

// ------------------------------------------------------------------ hair

namespace {
HairStyle hairItemStyle(int item) {
  static const HairStyle styles[6] = {HairStyle::LongWavy, HairStyle::Pigtails, HairStyle::Bun,
                                      HairStyle::Bob,      HairStyle::Curly,    HairStyle::Braid};
  return styles[(item - 1) % 6];
}
}  // namespace

void drawHairItem(Pen& p, const Character& c, int item) {
  if (c.sheetName == "Character4") {
    // Her hair 1 lives at the same path as her hair sway sheet, so it is her own hair;
    // the long waves take the place of the bob among her styles.
    if (item == 1) return drawHair(p, c, c.defaultHair, c.hair, 0);
    if (item == 4) return drawHair(p, c, HairStyle::LongWavy, hairTone(c, 1), 0, item + 1);
  }
  drawHair(p, c, hairItemStyle(item), hairTone(c, item), 0, item + 1);
}

// ------------------------------------------------------------------ eyes

void drawEyes(Pen& p, const Character& c, int item) {
  static const unsigned iris[6] = {0x3C8DFF, 0x38B05A, 0x9B5CFF, 0xFF5FA2, 0x8A5230, 0xE0A21A};
  Rgba ic = hex(iris[(item - 1 + c.index) % 6]);
  const double y = body::eyeY;
  for (double s : {-1.0, 1.0}) {
    // Each eye is drawn as the right one and mirrored, so corners and flicks point outwards.
    cairo_save(p.cr());
    cairo_translate(p.cr(), s * c.eyeGap, y);
    cairo_scale(p.cr(), s, 1);
    const Pt e{0, 0};
    auto sclera = [&](double rx, double ry) {
      p.ellipse(e, rx, ry);
      p.inkFlat(kWhite, 2.5);
    };
    auto lid = [&](double rx, double ry) {
      cairo_new_sub_path(p.cr());
      cairo_save(p.cr());
      cairo_translate(p.cr(), e.x, e.y);
      cairo_scale(p.cr(), rx, ry);
      cairo_arc(p.cr(), 0, 0, 1, kPi * 1.08, kPi * 1.92);
      cairo_restore(p.cr());
      p.stroke(kInk, 4);
    };
    switch (item) {
      case 1:  // big round
        sclera(19, 22);
        p.ellipse(e + Pt{0, 2}, 14, 17), p.shade(ic);
        p.circle(e + Pt{0, 3}, 7), p.fill(kInk);
        shine(p, e + Pt{5, -6}, 5), shine(p, e + Pt{-5, 8}, 2.5);
        lid(19, 22);
        break;
      case 2: {  // almond
        p.move(e + Pt{-24, 2});
        p.curve(e + Pt{-14, -22}, e + Pt{14, -22}, e + Pt{24, -2});
        p.curve(e + Pt{14, 22}, e + Pt{-14, 22}, e + Pt{-24, 2});
        p.close();
        p.inkFlat(kWhite, 2.5);
        p.circle(e, 13), p.shade(ic);
        p.circle(e, 6), p.fill(kInk);
        shine(p, e + Pt{4, -5}, 4);
        p.move(e + Pt{-24, 2}), p.curve(e + Pt{-14, -22}, e + Pt{14, -22}, e + Pt{26, -4}), p.stroke(kInk, 4.5);
        break;
      }
      case 3:  // sparkly star eyes
        sclera(21, 21);
        sparklePath(p, e + Pt{27.0, -20}, 9), p.fill(kGold);
        sparklePath(p, e + Pt{33.0, -4}, 5), p.fill(kGold);
        p.ellipse(e + Pt{0, 2}, 15, 18), p.shade(ic);
        starPath(p, e + Pt{0, 2}, 11, 5), p.fill(kWhite);
        shine(p, e + Pt{7, -8}, 3);
        lid(21, 21);
        break;
      case 4:  // heart pupils
        sclera(23, 18);
        p.ellipse(e + Pt{0, 2}, 14, 15), p.shade(ic);
        heartPath(p, e + Pt{0, 3}, 9), p.fill(lighter(ic, 0.7));
        shine(p, e + Pt{6, -7}, 3.5);
        lid(23, 18);
        heartPath(p, e + Pt{30.0, 16}, 7), p.ink(ic, 1.2);
        break;
      case 5:  // big shiny eyes with three lights
        sclera(21, 25);
        p.ellipse(e + Pt{0, 3}, 17, 21), p.shade(ic);
        p.ellipse(e + Pt{0, 4}, 10, 13), p.fill(darker(ic, 0.5));
        shine(p, e + Pt{6, -8}, 6), shine(p, e + Pt{-7, 10}, 3), shine(p, e + Pt{8, 10}, 2);
        lid(21, 25);
        break;
      case 6: {  // cat eyes with a slit
        p.move(e + Pt{-24, 4});
        p.curve(e + Pt{-14, -20}, e + Pt{14, -22}, e + Pt{28, -10});
        p.curve(e + Pt{14, 22}, e + Pt{-14, 22}, e + Pt{-24, 4});
        p.close();
        p.inkFlat(kWhite, 2.5);
        p.ellipse(e, 14, 17), p.shade(ic);
        p.ellipse(e, 3.5, 13), p.fill(kInk);
        shine(p, e + Pt{5, -6}, 3.5);
        p.move(e + Pt{-24, 4}), p.curve(e + Pt{-14, -20}, e + Pt{14, -22}, e + Pt{30, -12}), p.stroke(kInk, 4.5);
        break;
      }
      default: break;
    }
    cairo_restore(p.cr());
  }
}

// ------------------------------------------------------------------ eyelashes

void drawLashes(Pen& p, const Character& c, int item) {
  const double y = body::eyeY;
  for (double s : {-1.0, 1.0}) {
    const Pt e{s * c.eyeGap, y};
    // The upper lid line, from the inner corner outwards.
    auto lidPt = [&](double t) {
      double a = kPi * (1.05 + 0.9 * (s > 0 ? t : 1 - t));
      return Pt{e.x + std::cos(a) * 22, e.y + std::sin(a) * 24};
    };
    auto lash = [&](double t, double len, double curl, Rgba col, double w) {
      Pt a = lidPt(t);
      double ang = std::atan2(a.y - e.y, a.x - e.x);
      Pt tip{a.x + std::cos(ang) * len + s * curl, a.y + std::sin(ang) * len - curl * 0.3};
      p.move(a);
      p.curve(a + Pt{std::cos(ang) * len * 0.5, std::sin(ang) * len * 0.5}, tip + Pt{-s * curl * 0.6, curl * 0.2}, tip);
      p.stroke(col, w);
    };
    auto lidLine = [&](Rgba col, double w) {
      std::vector<Pt> pts;
      for (int i = 0; i <= 8; ++i) pts.push_back(lidPt(i / 8.0));
      p.smooth(pts, false);
      p.stroke(col, w);
    };
    switch (item) {
      case 1:  // natural
        lidLine(kInk, 3.5);
        for (double t : {0.7, 0.85, 1.0}) lash(t, 8, 2, kInk, 3);
        break;
      case 2:  // long and curly
        lidLine(kInk, 4);
        for (double t : {0.35, 0.5, 0.65, 0.8, 0.95}) lash(t, 16, 6, kInk, 3.2);
        break;
      case 3: {  // winged liner
        lidLine(kInk, 6);
        Pt o = lidPt(1.0);
        p.poly({o + Pt{-s * 4.0, -3}, o + Pt{s * 16.0, -12}, o + Pt{s * 2.0, 4}});
        p.fill(kInk);
        for (double t : {0.8, 0.95}) lash(t, 10, 3, kInk, 3);
        break;
      }
      case 4: {  // coloured lashes
        Rgba col = tone(c, 1);
        lidLine(darker(col, 0.3), 4.5);
        for (double t : {0.3, 0.5, 0.7, 0.9, 1.0}) lash(t, 14, 4, darker(col, 0.1), 3.5);
        break;
      }
      case 5:  // doll lashes, top and bottom
        lidLine(kInk, 4);
        for (double t : {0.3, 0.5, 0.7, 0.9}) lash(t, 13, 4, kInk, 3);
        for (double t : {0.3, 0.55, 0.8}) {
          double a = kPi * (0.15 + 0.7 * (s > 0 ? 1 - t : t));
          Pt b{e.x + std::cos(a) * 20, e.y + std::sin(a) * 23};
          p.move(b), p.line(b + Pt{std::cos(a) * 7, std::sin(a) * 7}), p.stroke(kInk, 2.5);
        }
        break;
      case 6: {  // lashes with glitter gems
        lidLine(kInk, 4);
        for (double t : {0.5, 0.7, 0.9}) lash(t, 12, 4, kInk, 3);
        Pt o = lidPt(1.0);
        gem(p, o + Pt{s * 10.0, 8}, 5, tone(c, 2));
        sparklePath(p, o + Pt{s * 4.0, 22}, 6), p.fill(kGold);
        sparklePath(p, o + Pt{s * 18.0, -8}, 5), p.fill(kGold);
        break;
      }
      default: break;
    }
  }
}

// ------------------------------------------------------------------ lips

void drawLips(Pen& p, const Character& c, int item) {
  static const unsigned shades[6] = {0xFF6F9A, 0xE8334F, 0xFF7F61, 0xA34FD0, 0xFF4F86, 0xF59C7A};
  Rgba col = hex(shades[(item - 1 + c.index) % 6]);
  const Pt m{0, body::mouthY};
  // Cover the default smile first so only the new lips show.
  p.ellipse(m + Pt{0, 1}, 18, 8);
  p.fill(c.skin);
  switch (item) {
    case 1:  // soft smile
      p.move(m + Pt{-20, -4});
      p.curve(m + Pt{-10, -10}, m + Pt{10, -10}, m + Pt{20, -4});
      p.curve(m + Pt{12, 14}, m + Pt{-12, 14}, m + Pt{-20, -4});
      p.close();
      p.ink(col, 2);
      p.move(m + Pt{-18, -3}), p.curve(m + Pt{-6, 3}, m + Pt{6, 3}, m + Pt{18, -3}), p.stroke(darker(col, 0.35), 2);
      break;
    case 2:  // cupid's bow
      p.move(m + Pt{-20, 0});
      p.curve(m + Pt{-12, -10}, m + Pt{-6, -10}, m + Pt{0, -5});
      p.curve(m + Pt{6, -10}, m + Pt{12, -10}, m + Pt{20, 0});
      p.curve(m + Pt{12, 14}, m + Pt{-12, 14}, m + Pt{-20, 0});
      p.close();
      p.ink(col, 2);
      p.move(m + Pt{-19, 0}), p.curve(m + Pt{-6, 3}, m + Pt{6, 3}, m + Pt{19, 0}), p.stroke(darker(col, 0.4), 2);
      break;
    case 3:  // big happy smile
      p.move(m + Pt{-22, -6});
      p.curve(m + Pt{-8, -2}, m + Pt{8, -2}, m + Pt{22, -6});
      p.curve(m + Pt{16, 22}, m + Pt{-16, 22}, m + Pt{-22, -6});
      p.close();
      p.ink(darker(col, 0.3), 2.5);
      p.move(m + Pt{-16, -3}), p.curve(m + Pt{-6, 0}, m + Pt{6, 0}, m + Pt{16, -3}), p.line(m + Pt{12, 3}),
          p.curve(m + Pt{4, 5}, m + Pt{-4, 5}, m + Pt{-12, 3}), p.close(), p.fill(kWhite);
      p.ellipse(m + Pt{0, 11}, 9, 4), p.fill(lighter(col, 0.3));
      break;
    case 4:  // glossy
      p.ellipse(m + Pt{0, 1}, 20, 10);
      p.ink(col, 2);
      p.move(m + Pt{-19, 0}), p.line(m + Pt{19, 0}), p.stroke(darker(col, 0.35), 2);
      p.ellipse(m + Pt{-6, 5}, 6, 2.5), p.fill(withAlpha(kWhite, 0.8));
      p.ellipse(m + Pt{8, -4}, 4, 2), p.fill(withAlpha(kWhite, 0.7));
      break;
    case 5:  // heart lips
      heartPath(p, m + Pt{0, 0}, 19);
      p.ink(col, 2);
      p.move(m + Pt{-14, 0}), p.curve(m + Pt{-5, 4}, m + Pt{5, 4}, m + Pt{14, 0}), p.stroke(darker(col, 0.35), 2);
      shine(p, m + Pt{-8, -6}, 2.5);
      break;
    case 6:  // small pout with a sparkle
      p.move(m + Pt{-18, 0});
      p.curve(m + Pt{-10, -10}, m + Pt{10, -10}, m + Pt{18, 0});
      p.curve(m + Pt{10, 12}, m + Pt{-10, 12}, m + Pt{-18, 0});
      p.close();
      p.ink(col, 2);
      p.move(m + Pt{-16, 0}), p.curve(m + Pt{-5, 2}, m + Pt{5, 2}, m + Pt{16, 0}), p.stroke(darker(col, 0.35), 2);
      sparklePath(p, m + Pt{24, -10}, 8), p.fill(kGold);
      break;
    default: break;
  }
}

// ------------------------------------------------------------------ face paint

void drawFacePaint(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  const double g = c.eyeGap;
  switch (item) {
    case 1:  // heart on the cheek
      heartPath(p, {g + 22, 196}, 16);
      p.ink(col, 2);
      shine(p, {g + 16, 190}, 3);
      break;
    case 2:  // stars by the eyes
      for (double s : {-1.0, 1.0}) {
        starPath(p, {s * (g + 36), 132}, 12, 5), p.ink(col, 1.5);
        starPath(p, {s * (g + 44), 160}, 8, 3.5), p.ink(two, 1.2);
        starPath(p, {s * (g + 30), 180}, 6, 2.6), p.ink(kGold, 1);
      }
      break;
    case 3:  // butterfly wings over the cheeks
      for (double s : {-1.0, 1.0}) {
        p.smooth({{s * (g + 14), 168}, {s * (g + 50), 138}, {s * (g + 66), 160}, {s * (g + 46), 186}}, true);
        p.ink(withAlpha(col, 0.85), 2);
        p.smooth({{s * (g + 12), 178}, {s * (g + 44), 196}, {s * (g + 34), 214}, {s * (g + 14), 200}}, true);
        p.ink(withAlpha(two, 0.85), 2);
        p.circle({s * (g + 46), 160}, 5), p.fill(withAlpha(kWhite, 0.8));
      }
      break;
    case 4: {  // rainbow on one cheek
      const unsigned bands[] = {0xFF5A6E, 0xFFB33D, 0xFFE14D, 0x4FD67A, 0x4DB3FF};
      for (int i = 0; i < 5; ++i) {
        cairo_new_sub_path(p.cr());
        cairo_arc(p.cr(), -(g + 20), 206, 24 - i * 4, kPi, 2 * kPi);
        p.stroke(hex(bands[i]), 4);
      }
      p.circle({-(g + 44), 206}, 6), p.fill(kWhite);
      p.circle({-(g - 4), 206}, 6), p.fill(kWhite);
      break;
    }
    case 5:  // kitten whiskers and a pink nose
      p.ellipse({0, 183}, 9, 6), p.ink(hex(0xFF7FA8), 1.5);
      for (double s : {-1.0, 1.0})
        for (int i = -1; i <= 1; ++i) {
          p.move({s * 30.0, 196.0 + i * 8}), p.line({s * 68.0, 190.0 + i * 14}), p.stroke(darker(col, 0.45), 3);
        }
      break;
    case 6:  // flowers and glitter
      for (double s : {-1.0, 1.0}) {
        flower(p, {s * (g + 30), 136}, 14, 5, s > 0 ? col : two, kGold);
        for (Pt d : {Pt{g + 22, 192}, Pt{g + 34, 200}, Pt{g + 14, 204}, Pt{g + 44, 184}}) {
          p.circle({s * d.x, d.y}, 2.8), p.fill(kGold);
        }
      }
      break;
    default: break;
  }
}

// ------------------------------------------------------------------ necklaces

void drawNecklace(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  auto chain = [&](double depth, double spread) {  // a U around the neck
    std::vector<Pt> pts;
    for (int i = 0; i <= 12; ++i) {
      double t = -1 + 2.0 * i / 12;
      pts.push_back({t * spread, 294 + depth * (1 - t * t)});
    }
    return pts;
  };
  switch (item) {
    case 1:  // pearls
      for (Pt b : chain(38, 34)) p.circle(b, 6), p.ink(lighter(col, 0.75), 1.5), shine(p, b + Pt{-2, -2}, 1.6);
      break;
    case 2: {  // heart pendant
      p.smooth(chain(36, 32), false), p.stroke(kGold, 2.5);
      heartPath(p, {0, 344}, 15), p.ink(col, 2);
      shine(p, {-5, 338}, 2.5);
      break;
    }
    case 3:  // choker with a gem
      p.rrect(-26, 268, 52, 14, 6), p.ink(col, 2);
      gem(p, {0, 288}, 10, two);
      break;
    case 4: {  // flower garland
      auto pts = chain(50, 46);
      for (size_t i = 0; i < pts.size(); i += 2)
        flower(p, pts[i], 16, 5, c.palette[(i / 2) % 6], kWhite);
      break;
    }
    case 5: {  // long chain with a star
      p.smooth(chain(95, 30), false), p.stroke(darker(kGold, 0.15), 3.5);
      starPath(p, {0, 396}, 20, 9), p.ink(kGold, 2);
      gem(p, {0, 397}, 6, col);
      break;
    }
    case 6: {  // chunky rainbow beads
      auto pts = chain(40, 38);
      for (size_t i = 0; i < pts.size(); ++i) {
        p.circle(pts[i], 8);
        p.ink(c.palette[i % 6], 1.5);
        shine(p, pts[i] + Pt{-2.5, -2.5}, 2);
      }
      break;
    }
    default: break;
  }
}

}  // namespace artgen
