// Dresses, tops, skirts, gloves, shoes, bracelets and hand-held accessories.
#include <cmath>

#include "style.hpp"
#include "wardrobe.hpp"

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold = hex(0xFFC83D);

// A sleeve along the arm from the shoulder down to `toY` (design units), right side; s mirrors.
void longSleeve(Pen& p, double s, double toY, Rgba col, Print pr = Print::None, Rgba pc = kWhite) {
  auto arm = [&](double y) {  // outer and inner edge of the arm at height y
    struct E { double out, in; };
    if (y < 400) return E{112 + (y - 340) * 0.2, 80 + (y - 362) * 0.3};
    if (y < 455) return E{124 + (y - 400) * 0.18, 92 + (y - 404) * 0.24};
    return E{134 + (y - 452) * 0.18, 104 + (y - 456) * 0.22};
  };
  std::vector<Pt> pts{{s * 62.0, 306}, {s * 98.0, 306}, {s * 118.0, 340}};
  for (double y = 400; y <= toY; y += 50) pts.push_back({s * (arm(y).out + 7), y});
  pts.push_back({s * (arm(toY).out + 8), toY});
  pts.push_back({s * (arm(toY).in - 6), toY + 4});
  for (double y = toY - 50; y >= 400; y -= 50) pts.push_back({s * (arm(y).in - 6), y});
  pts.push_back({s * 74.0, 360});
  fabric(p, [&] { p.smooth(pts, true, 0.8); }, col, pr, pc);
}

void puffSleeve(Pen& p, double s, Rgba col, double size = 1.0) {
  p.ellipse({s * 100.0, 338}, 32 * size, 30 * size, s * 20);
  p.ink(col, 3);
  for (int i = -1; i <= 1; ++i) {
    p.move({s * (100.0 + i * 12), 314});
    p.curve({s * (102.0 + i * 14), 330}, {s * (102.0 + i * 14), 346}, {s * (100.0 + i * 12), 362});
    p.stroke(withAlpha(darker(col, 0.3), 0.5), 2);
  }
}

void capSleeve(Pen& p, double s, Rgba col) {
  p.smooth({{s * 66.0, 304}, {s * 104.0, 308}, {s * 124.0, 370}, {s * 100.0, 384}, {s * 78.0, 360}});
  p.ink(col, 3);
}

void sash(Pen& p, double y, double halfW, Rgba col, bool withBow) {
  p.rrect(-halfW, y - 9, 2 * halfW, 18, 7);
  p.ink(col, 2.5);
  if (withBow) bow(p, {30, y}, 22, col);
}

// Bodice right half from the neckline centre to the waist; the skirt continues from there.
std::vector<Pt> bodice(double neckY, double waistY, double waistHalf) {
  return {{0, neckY}, {34, neckY - 8}, {60, 316}, {84, 322}, {88, 350}, {80, 392}, {waistHalf, waistY}};
}

}  // namespace

// ------------------------------------------------------------------ dresses

void drawDress(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  switch (item) {
    case 1: {  // sweet A-line with a bow sash and polka dots, knee length
      auto pts = bodice(334, 466, 64);
      for (Pt q : {Pt{100, 560}, Pt{140, 700}, Pt{150, 745}, Pt{110, 756}, Pt{60, 750}, Pt{0, 758}}) pts.push_back(q);
      for (double s : {-1.0, 1.0}) capSleeve(p, s, col);
      fabric(p, [&] { p.mirrored(pts, 0.9); }, col, Print::Dots, withAlpha(kWhite, 0.75));
      sash(p, 468, 66, two, true);
      lace(p, -146, 146, 752, 9, withAlpha(kWhite, 0.95));
      break;
    }
    case 2: {  // princess ball gown with puff sleeves, to the ankles
      auto pts = bodice(330, 462, 60);
      for (Pt q : {Pt{110, 540}, Pt{175, 700}, Pt{215, 860}, Pt{228, 930}, Pt{150, 946}, Pt{70, 938}, Pt{0, 946}})
        pts.push_back(q);
      fabric(p, [&] { p.mirrored(pts, 0.9); }, col, Print::Sparkles, withAlpha(kWhite, 0.7), 1.2);
      // overskirt drape
      fabric(p, [&] {
        p.mirrored({{0, 466}, {64, 464}, {120, 560}, {150, 700}, {120, 760}, {60, 700}, {0, 720}}, 0.9);
      }, lighter(col, 0.35));
      for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.2), 1.1);
      p.mirrored({{0, 340}, {40, 330}, {64, 384}, {0, 430}});
      p.ink(lighter(col, 0.5), 2);
      gem(p, {0, 376}, 14, two);
      for (double x : {-150.0, -75.0, 0.0, 75.0, 150.0}) {
        flower(p, {x, 900.0 + std::abs(x) * 0.1}, 20, 5, two, kGold);
      }
      break;
    }
    case 3: {  // three ruffled tiers
      auto pts = bodice(330, 466, 62);
      pts.push_back({80, 530});
      pts.push_back({0, 530});
      for (double s : {-1.0, 1.0}) {
        p.move({s * 40.0, 324}), p.line({s * 66.0, 300}), p.stroke(darker(col, 0.2), 9);
      }
      fabric(p, [&] { p.mirrored(pts, 0.8); }, col, Print::None);
      const double tiers[3][3] = {{520, 640, 122}, {620, 730, 146}, {710, 812, 170}};
      for (int t = 2; t >= 0; --t) {
        double top = tiers[t][0], bot = tiers[t][1], w = tiers[t][2];
        Rgba tc = t % 2 ? lighter(col, 0.35) : col;
        fabric(p, [&] {
          std::vector<Pt> h{{0, top}, {w * 0.62, top}, {w, bot - 10}};
          const int n = 4;
          for (int i = n; i >= 0; --i) h.push_back({w * i / n, (i % 2) ? bot + 8 : bot});
          p.mirrored(h, 0.9);
        }, tc);
      }
      for (double s : {-1.0, 1.0}) flower(p, {s * 40.0, 360}, 22, 5, two, kGold);
      break;
    }
    case 4: {  // ballet leotard with a springy tutu
      fabric(p, [&] { p.mirrored({{0, 340}, {36, 330}, {62, 312}, {84, 330}, {82, 390}, {64, 464}, {86, 566}, {96, 616}, {0, 622}}, 0.8); },
             col);
      for (int layer = 0; layer < 3; ++layer) {
        double w = 190 - layer * 22, y0 = 500 + layer * 10, y1 = 660 - layer * 14;
        std::vector<Pt> pts;
        const int n = 14;
        for (int i = 0; i <= n; ++i) {
          double t = static_cast<double>(i) / n;
          double x = -w + 2 * w * t;
          pts.push_back({x, (i % 2) ? y1 - 22 : y1 + 6 - std::abs(x) * 0.08});
        }
        pts.push_back({w * 0.5, y0});
        pts.push_back({-w * 0.5, y0});
        p.smooth(pts, true, 0.5);
        p.ink(withAlpha(layer % 2 ? lighter(col, 0.5) : lighter(col, 0.2), 0.88), 2.5);
      }
      sash(p, 505, 72, two, false);
      for (double x : {-40.0, 0.0, 40.0}) starPath(p, {x, 505}, 11, 5), p.ink(kGold, 1.5);
      for (double s : {-1.0, 1.0}) {
        p.move({s * 56.0, 334}), p.line({s * 64.0, 302}), p.stroke(darker(col, 0.15), 8);
      }
      break;
    }
    case 5: {  // long flowing empire gown with long sleeves
      for (double s : {-1.0, 1.0}) longSleeve(p, s, 548, lighter(col, 0.45), Print::None);
      fabric(p, [&] {
        p.mirrored({{0, 332}, {40, 322}, {66, 312}, {88, 330}, {86, 380}, {96, 410}, {140, 600}, {175, 800}, {196, 938},
                    {120, 930}, {60, 946}, {0, 936}}, 0.9);
      }, col, Print::Stars, withAlpha(lighter(col, 0.6), 0.9), 1.3);
      sash(p, 404, 90, kGold, false);
      for (double x : {-60.0, -20.0, 20.0, 60.0}) gem(p, {x, 404}, 8, two);
      for (double s : {-1.0, 1.0}) {
        p.rrect(s > 0 ? 124 : -154, 536, 30, 16, 7);
        p.ink(kGold, 1.5);
      }
      break;
    }
    case 6: {  // sailor dress with a big collar and a pleated skirt
      auto pts = bodice(326, 474, 66);
      for (Pt q : {Pt{90, 560}, Pt{128, 690}, Pt{60, 706}, Pt{0, 700}}) pts.push_back(q);
      for (double s : {-1.0, 1.0}) capSleeve(p, s, col);
      fabric(p, [&] { p.mirrored(pts, 0.6); }, col, Print::None);
      for (int i = -3; i <= 3; ++i) {
        p.move({i * 12.0, 500}), p.line({i * 34.0, 700}), p.stroke(withAlpha(darker(col, 0.3), 0.45), 2.5);
      }
      // collar
      fabric(p, [&] {
        p.poly({{-70, 306}, {-94, 336}, {-80, 396}, {0, 410}, {80, 396}, {94, 336}, {70, 306}, {40, 318}, {0, 372}, {-40, 318}});
      }, kWhite);
      for (double s : {-1.0, 1.0}) {
        p.move({s * 84.0, 346}), p.line({s * 72.0, 388}), p.line({s * 6.0, 400}), p.stroke(two, 4);
      }
      bow(p, {0, 392}, 26, hex(0xFF5A6E));
      p.rrect(-128, 682, 256, 16, 8);
      p.ink(kWhite, 2);
      break;
    }
    default: break;
  }
}

void drawMenuDress(Pen& p, const Character& c) {
  // The portrait wears her signature colour in a sweet A-line dress with a lace hem.
  Rgba col = c.palette[0], two = c.palette[2];
  auto pts = bodice(334, 466, 64);
  for (Pt q : {Pt{104, 560}, Pt{150, 720}, Pt{162, 780}, Pt{110, 790}, Pt{60, 784}, Pt{0, 792}}) pts.push_back(q);
  for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.3), 0.95);
  fabric(p, [&] { p.mirrored(pts, 0.9); }, col, Print::Hearts, withAlpha(kWhite, 0.6), 0.9);
  sash(p, 468, 66, two, true);
  lace(p, -158, 158, 786, 9, kWhite);
}

// ------------------------------------------------------------------ tops

void drawTop(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  auto torso = [&](double hem, double neck, double hemHalf) {
    return std::vector<Pt>{{0, neck}, {30, neck - 12}, {60, 306}, {86, 318}, {92, 350}, {82, 392}, {66, 450},
                           {hemHalf, hem - 6}, {hemHalf * 0.5, hem}, {0, hem + 2}};
  };
  switch (item) {
    case 1: {  // T-shirt with a heart
      for (double s : {-1.0, 1.0}) {
        fabric(p, [&] { p.smooth({{s * 62.0, 304}, {s * 100.0, 306}, {s * 128.0, 372}, {s * 100.0, 392}, {s * 78.0, 366}}); }, col);
      }
      fabric(p, [&] { p.mirrored(torso(508, 326, 72), 0.8); }, col);
      heartPath(p, {0, 420}, 32);
      p.ink(kWhite, 2.5);
      heartPath(p, {0, 422}, 18);
      p.fill(two);
      p.move({-32, 322}), p.curve({-14, 338}, {14, 338}, {32, 322}), p.stroke(darker(col, 0.25), 5);
      break;
    }
    case 2: {  // striped tank top
      fabric(p, [&] { p.mirrored({{0, 350}, {42, 336}, {52, 304}, {70, 304}, {84, 340}, {82, 392}, {66, 450}, {74, 502}, {0, 508}}, 0.8); },
             col, Print::Stripes, withAlpha(kWhite, 0.85));
      for (double s : {-1.0, 1.0}) p.move({s * 60.0, 340}), p.line({s * 62.0, 300}), p.stroke(darker(col, 0.1), 12);
      starPath(p, {0, 420}, 24, 11);
      p.ink(kGold, 2);
      break;
    }
    case 3: {  // cosy long-sleeved jumper with a rainbow
      for (double s : {-1.0, 1.0}) longSleeve(p, s, 545, col);
      fabric(p, [&] { p.mirrored(torso(520, 318, 76), 0.8); }, col);
      p.rrect(-78, 500, 156, 22, 10);
      p.ink(darker(col, 0.15), 2);
      for (double s : {-1.0, 1.0}) {
        p.rrect(s > 0 ? 122 : -162, 530, 40, 20, 8);
        p.ink(darker(col, 0.15), 2);
      }
      const unsigned bands[] = {0xFF5A6E, 0xFFB33D, 0xFFE14D, 0x4FD67A, 0x4DB3FF};
      for (int i = 0; i < 5; ++i) {
        cairo_new_sub_path(p.cr());
        cairo_arc(p.cr(), 0, 460, 52 - i * 8, kPi, 2 * kPi);
        p.stroke(hex(bands[i]), 8);
      }
      p.circle({-44, 462}, 12), p.fill(kWhite);
      p.circle({44, 462}, 12), p.fill(kWhite);
      break;
    }
    case 4: {  // blouse with puff sleeves, a round collar and a peplum
      fabric(p, [&] {
        p.mirrored({{0, 326}, {30, 314}, {60, 306}, {86, 318}, {92, 350}, {82, 392}, {64, 456}, {96, 520}, {50, 512},
                    {0, 520}}, 0.8);
      }, col, Print::Flowers, withAlpha(kWhite, 0.8), 0.9);
      for (double s : {-1.0, 1.0}) puffSleeve(p, s, col);
      for (double s : {-1.0, 1.0}) {
        p.smooth({{0, 330}, {s * 8.0, 312}, {s * 50.0, 308}, {s * 48.0, 346}, {s * 14.0, 356}});
        p.ink(kWhite, 2.5);
      }
      for (double y : {380.0, 420.0, 456.0}) p.circle({0, y}, 6), p.ink(two, 1.5);
      break;
    }
    case 5: {  // off-shoulder top with a frill
      fabric(p, [&] { p.mirrored({{0, 352}, {70, 346}, {86, 360}, {82, 394}, {66, 452}, {74, 500}, {0, 506}}, 0.8); },
             col, Print::Dots, withAlpha(two, 0.9), 0.8);
      std::vector<Pt> fr;
      const int n = 12;
      for (int i = 0; i <= n; ++i) fr.push_back({-128 + 256.0 * i / n, (i % 2) ? 392.0 : 382.0});
      fr.push_back({118, 336});
      fr.push_back({-118, 336});
      p.smooth(fr, true, 0.7);
      p.ink(lighter(col, 0.45), 2.5);
      bow(p, {0, 350}, 18, two);
      break;
    }
    case 6: {  // zip-up sporty jacket with pockets and a hood collar
      for (double s : {-1.0, 1.0}) longSleeve(p, s, 520, col, Print::None);
      fabric(p, [&] { p.mirrored(torso(518, 316, 80), 0.8); }, col);
      for (double s : {-1.0, 1.0}) {
        p.move({s * 110.0, 360}), p.line({s * 138.0, 516}), p.stroke(kWhite, 6);
        p.rrect(s > 0 ? 20 : -64, 446, 44, 40, 10), p.ink(darker(col, 0.12), 2);
        p.rrect(s > 0 ? 124 : -154, 508, 32, 18, 8), p.ink(two, 2);
      }
      p.move({0, 330}), p.line({0, 516}), p.stroke(darker(col, 0.45), 4);
      p.mirrored({{0, 332}, {30, 300}, {70, 300}, {56, 330}, {0, 352}});
      p.ink(two, 2.5);
      p.circle({0, 352}, 7), p.ink(kGold, 1.5);
      break;
    }
    default: break;
  }
}

// ------------------------------------------------------------------ skirts

void drawSkirt(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  auto band = [&](Rgba bc) { p.rrect(-68, 452, 136, 24, 10); p.ink(bc, 2.5); };
  switch (item) {
    case 1: {  // pleated mini
      fabric(p, [&] { p.mirrored({{0, 462}, {66, 462}, {100, 560}, {130, 664}, {66, 672}, {0, 668}}, 0.4); }, col,
             Print::Checks, withAlpha(lighter(col, 0.5), 0.5), 1.2);
      for (int i = -4; i <= 4; ++i) p.move({i * 14.0, 478}), p.line({i * 30.0, 668}), p.stroke(withAlpha(darker(col, 0.35), 0.55), 2.5);
      band(darker(col, 0.1));
      break;
    }
    case 2: {  // tutu
      for (int layer = 0; layer < 3; ++layer) {
        double w = 185 - layer * 25, y1 = 650 - layer * 16;
        std::vector<Pt> pts;
        const int n = 16;
        for (int i = 0; i <= n; ++i) {
          double x = -w + 2 * w * i / n;
          pts.push_back({x, (i % 2) ? y1 - 24 : y1 + 4 - std::abs(x) * 0.1});
        }
        pts.push_back({w * 0.45, 466});
        pts.push_back({-w * 0.45, 466});
        p.smooth(pts, true, 0.5);
        p.ink(withAlpha(layer % 2 ? lighter(col, 0.55) : lighter(col, 0.15), 0.9), 2.5);
      }
      for (Pt s : {Pt{-90, 560}, Pt{-30, 600}, Pt{40, 560}, Pt{110, 600}, Pt{0, 520}}) sparklePath(p, s, 12), p.fill(kWhite);
      band(two);
      break;
    }
    case 3: {  // long flowing skirt with a flower border
      fabric(p, [&] { p.mirrored({{0, 462}, {66, 462}, {110, 600}, {150, 780}, {176, 920}, {90, 912}, {0, 922}}, 0.9); }, col);
      for (int i = -2; i <= 2; ++i) p.move({i * 16.0, 480}), p.curve({i * 30.0, 640}, {i * 60.0, 800}, {i * 70.0, 912}), p.stroke(withAlpha(darker(col, 0.2), 0.35), 3);
      for (double x = -150; x <= 150; x += 50) flower(p, {x, 890.0 - std::abs(x) * 0.05}, 19, 5, two, kGold);
      band(darker(col, 0.08));
      break;
    }
    case 4: {  // puffy bubble skirt
      fabric(p, [&] { p.mirrored({{0, 462}, {66, 462}, {128, 540}, {150, 610}, {124, 668}, {60, 672}, {0, 666}}, 1.0); }, col,
             Print::Hearts, withAlpha(kWhite, 0.8));
      p.mirrored({{0, 650}, {120, 650}, {126, 672}, {60, 684}, {0, 680}});
      p.ink(darker(col, 0.15), 2);
      band(two);
      bow(p, {40, 464}, 22, two);
      break;
    }
    case 5: {  // tiered ruffles
      const double tiers[3][3] = {{462, 560, 104}, {540, 640, 130}, {620, 724, 156}};
      for (int t = 2; t >= 0; --t) {
        double top = tiers[t][0], bot = tiers[t][1], w = tiers[t][2];
        Rgba tc = t == 1 ? two : col;
        fabric(p, [&] {
          std::vector<Pt> h{{0, top}, {t == 0 ? 66 : w * 0.7, top}, {w, bot - 10}};
          const int n = 5;
          for (int i = n; i >= 0; --i) h.push_back({w * i / n, (i % 2) ? bot + 8 : bot});
          p.mirrored(h, 0.9);
        }, tc, t == 1 ? Print::Dots : Print::None, withAlpha(kWhite, 0.8));
      }
      band(darker(col, 0.1));
      break;
    }
    case 6: {  // A-line skirt with buttons, a pocket and a patch
      fabric(p, [&] { p.mirrored({{0, 462}, {66, 462}, {98, 560}, {124, 690}, {60, 698}, {0, 694}}, 0.5); }, col);
      p.move({0, 476}), p.line({0, 694}), p.stroke(withAlpha(darker(col, 0.35), 0.6), 2.5);
      for (double y : {500.0, 545.0, 590.0, 635.0}) p.circle({0, y}, 7), p.ink(kGold, 1.5);
      p.rrect(30, 560, 50, 46, 10);
      p.ink(lighter(col, 0.25), 2);
      heartPath(p, {-50, 600}, 18);
      p.ink(two, 2);
      band(darker(col, 0.2));
      break;
    }
    default: break;
  }
}

// ------------------------------------------------------------------ gloves

namespace {
void gloveHand(Pen& p, double s, Rgba col, double grow = 1.0) {
  p.ellipse({s * 127.0, 588}, 10 * grow, 16 * grow, s * 20);
  p.ink(col, 2.5);
  p.ellipse({s * body::hand.x, body::hand.y}, 23 * grow, 29 * grow);
  p.ink(col, 3);
}
// The glove's cuff part up the forearm to height `top`.
void gloveArm(Pen& p, double s, double top, Rgba col) {
  auto outer = [](double y) { return y < 452 ? 124 + (y - 400) * 0.19 : 134 + (y - 452) * 0.18; };
  auto inner = [](double y) { return y < 456 ? 92 + (y - 404) * 0.23 : 104 + (y - 456) * 0.22; };
  p.smooth({{s * (outer(top) + 4), top}, {s * (outer((top + 575) / 2) + 4), (top + 575) / 2}, {s * 160.0, 575},
            {s * 122.0, 580}, {s * (inner((top + 575) / 2) - 4), (top + 575) / 2}, {s * (inner(top) - 4), top}},
           true, 0.6);
  p.ink(col, 3);
}
}  // namespace

void drawGloves(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  for (double s : {-1.0, 1.0}) {
    switch (item) {
      case 1:  // short gloves with a frill
        gloveHand(p, s, lighter(col, 0.6));
        lace(p, s * 141.0 - 26, s * 141.0 + 26, 566, 6, lighter(col, 0.3));
        break;
      case 2:  // long elegant gloves above the elbow
        gloveArm(p, s, 420, col);
        gloveHand(p, s, col);
        p.ellipse({s * 121.0, 424}, 20, 7), p.ink(kGold, 2);
        break;
      case 3:  // striped fingerless mitts
        gloveArm(p, s, 520, col);
        p.ellipse({s * body::hand.x, body::hand.y - 8}, 23, 18);
        p.ink(col, 3);
        for (double y : {530.0, 550.0, 590.0}) {
          p.move({s * 122.0, y}), p.line({s * 162.0, y + 2}), p.stroke(two, 6);
        }
        break;
      case 4:  // fluffy mittens
        gloveHand(p, s, col, 1.22);
        p.ellipse({s * 140.0, 560}, 28, 13);
        p.inkFlat(kWhite, 2);
        for (int i = -1; i <= 1; ++i) p.circle({s * 140.0 + i * 14, 560}, 5), p.fill(withAlpha(hex(0xE8E8F0), 1));
        heartPath(p, {s * 142.0, 600}, 10), p.fill(two);
        break;
      case 5:  // lace gloves to mid-forearm
        gloveArm(p, s, 490, withAlpha(lighter(col, 0.5), 0.75));
        gloveHand(p, s, withAlpha(lighter(col, 0.5), 0.75));
        for (Pt d : {Pt{140, 510}, Pt{132, 540}, Pt{146, 548}, Pt{141, 590}, Pt{135, 605}, Pt{150, 600}})
          flower(p, {s * d.x, d.y}, 9, 5, kWhite, col);
        lace(p, s * 134.0 - 26, s * 134.0 + 26, 490, 6, kWhite);
        break;
      case 6:  // gloves with a star and a bow at the cuff
        gloveArm(p, s, 530, col);
        gloveHand(p, s, col);
        starPath(p, {s * 141.0, 596}, 13, 6);
        p.ink(kGold, 1.5);
        bow(p, {s * 140.0, 534}, 14, two);
        break;
      default: break;
    }
  }
}

// ------------------------------------------------------------------ shoes

void drawShoes(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  const double fy = body::foot.y;
  for (double s : {-1.0, 1.0}) {
    const double fx = s * body::foot.x;
    auto sole = [&](Rgba sc, double w = 34) {
      p.rrect(fx - w, fy + 8, 2 * w, 14, 7);
      p.ink(sc, 2);
    };
    auto toe = [&](Rgba tc, double top) {
      p.smooth({{fx - 30, top}, {fx + 30, top}, {fx + 35, fy + 4}, {fx + 26, fy + 18}, {fx - 26, fy + 18}, {fx - 35, fy + 4}},
               true, 0.8);
      p.ink(tc, 3);
    };
    auto legPart = [&](double top, Rgba lc) {  // boot shaft or sock up the leg
      auto outer = [](double y) { return y < 880 ? 66 - (y - 780) * 0.08 : 58 - (y - 880) * 0.05; };
      auto inner = [](double y) { return y < 880 ? 14 + (y - 780) * 0.06 : 20 + (y - 880) * 0.08; };
      p.smooth({{s * (inner(top) - 5), top}, {s * (outer(top) + 5), top}, {s * (outer(940) + 6), 940},
                {s * (outer(940) + 6), 965}, {s * (inner(940) - 6), 965}, {s * (inner(940) - 6), 940}},
               true, 0.5);
      p.ink(lc, 3);
    };
    switch (item) {
      case 1:  // ballet flats with ribbons
        for (int i = 0; i < 2; ++i) {
          p.move({fx - 24, 955.0 - i * 40}), p.line({fx + 24, 925.0 - i * 40}), p.stroke(col, 5);
          p.move({fx + 24, 955.0 - i * 40}), p.line({fx - 24, 925.0 - i * 40}), p.stroke(col, 5);
        }
        toe(col, 958);
        sole(darker(col, 0.2), 30);
        bow(p, {fx, 962}, 12, lighter(col, 0.4));
        break;
      case 2:  // ankle boots with fur
        legPart(880, col);
        toe(col, 950);
        sole(darker(col, 0.35));
        p.ellipse({fx, 882}, 36, 13);
        p.inkFlat(hex(0xFFF6EC), 2);
        p.circle({fx, 905}, 7), p.ink(two, 1.5);
        break;
      case 3:  // sandals with a flower
        p.smooth({{fx - 32, fy + 6}, {fx + 32, fy + 6}, {fx + 36, fy + 14}, {fx - 36, fy + 14}}, true, 0.4);
        p.ink(darker(col, 0.2), 2);
        for (double y : {962.0, 940.0}) {
          p.move({fx - 26, y + 10}), p.curve({fx - 10, y - 6}, {fx + 10, y - 6}, {fx + 26, y + 10}), p.stroke(col, 7);
        }
        flower(p, {fx, 952}, 13, 5, two, kGold);
        sole(darker(col, 0.3), 35);
        break;
      case 4:  // sneakers with laces
        toe(col, 944);
        p.smooth({{fx - 28, fy + 2}, {fx + 28, fy + 2}, {fx + 30, fy + 14}, {fx - 30, fy + 14}}, true, 0.5);
        p.ink(kWhite, 2);
        for (double y : {952.0, 962.0, 972.0}) p.move({fx - 12, y}), p.line({fx + 12, y}), p.stroke(kWhite, 3);
        sole(kWhite, 35);
        starPath(p, {fx + s * 20, 960}, 8, 3.5), p.fill(two);
        break;
      case 5:  // tall rain boots with dots
        legPart(800, col);
        toe(col, 945);
        {
          cairo_save(p.cr());
          for (Pt d : {Pt{-10, 830}, Pt{14, 870}, Pt{-8, 910}, Pt{12, 940}}) {
            p.circle({fx + s * d.x, d.y}, 6), p.fill(withAlpha(kWhite, 0.8));
          }
          cairo_restore(p.cr());
        }
        p.ellipse({fx, 802}, 34, 10), p.ink(lighter(col, 0.3), 2);
        sole(darker(col, 0.3));
        break;
      case 6:  // frilly socks and mary janes
        legPart(900, kWhite);
        lace(p, fx - 32, fx + 32, 902, 6, lighter(two, 0.5));
        toe(col, 956);
        p.move({fx - 28, 964}), p.line({fx + 28, 964}), p.stroke(darker(col, 0.2), 5);
        p.circle({fx + s * 20, 964}, 5), p.ink(kGold, 1.2);
        sole(darker(col, 0.35));
        break;
      default: break;
    }
  }
}

// ------------------------------------------------------------------ bracelets

void drawBracelets(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  for (double s : {-1.0, 1.0}) {
    // Across the wrist, square to the forearm.
    const Pt w{s * 140.0, 550};
    const double a = std::atan2(110.0, s * 21.0) - kPi / 2;
    auto along = [&](double t, double sag) {  // t in -1..1 across the wrist
      return Pt{w.x + std::cos(a) * 25 * t - std::sin(a) * sag * (1 - t * t),
                w.y + std::sin(a) * 25 * t + std::cos(a) * sag * (1 - t * t)};
    };
    auto bandArc = [&](double off, double width, Rgba bc) {
      std::vector<Pt> pts;
      for (int i = 0; i <= 8; ++i) pts.push_back(along(-1.05 + 2.1 * i / 8, 7) + Pt{0, off});
      p.smooth(pts, false);
      p.stroke(darker(bc, 0.4), width + 3);
      p.smooth(pts, false);
      p.stroke(bc, width);
    };
    switch (item) {
      case 1:  // pearls
        for (int i = 0; i <= 6; ++i) {
          Pt b = along(-1 + 2.0 * i / 6, 7);
          p.circle(b, 8), p.ink(lighter(col, 0.6), 1.8), shine(p, b + Pt{-2.5, -2.5}, 2.2);
        }
        break;
      case 2:  // two gold bangles
        bandArc(-7, 7, kGold);
        bandArc(6, 7, lighter(kGold, 0.3));
        break;
      case 3:  // charm bracelet with a heart
        bandArc(0, 5, kGold);
        heartPath(p, along(0.2, 7) + Pt{0, 16}, 13);
        p.ink(col, 1.8);
        starPath(p, along(-0.6, 7) + Pt{0, 10}, 7, 3);
        p.ink(kGold, 1.2);
        break;
      case 4:  // little flowers
        bandArc(0, 6, hex(0x59C96B));
        for (double t : {-0.8, 0.0, 0.8}) flower(p, along(t, 7), 14, 5, t == 0.0 ? col : two, kGold);
        break;
      case 5:  // rainbow stack
        bandArc(-10, 7, col);
        bandArc(0, 7, two);
        bandArc(10, 7, hex(0xFFE14D));
        break;
      case 6:  // wristband with a star
        bandArc(0, 18, col);
        starPath(p, along(0, 7), 13, 6);
        p.ink(kWhite, 1.5);
        break;
      default: break;
    }
  }
}

// ------------------------------------------------------------------ accessories

void drawAccessory(Pen& p, const Character& c, int item) {
  Rgba col = tone(c, item), two = partner(c, item);
  const Pt rh{-body::hand.x, body::hand.y}, lh{body::hand.x, body::hand.y};
  switch (item) {
    case 1: {  // star wand
      p.move(rh + Pt{6, 16}), p.line({-196, 420}), p.stroke(darker(col, 0.4), 12);
      p.move(rh + Pt{6, 16}), p.line({-196, 420}), p.stroke(lighter(col, 0.5), 7);
      for (int i = 0; i < 3; ++i) {
        p.move({-196, 420}), p.curve({-170.0 + i * 10, 440}, {-160.0 + i * 16, 470}, {-150.0 + i * 20, 480});
        p.stroke(c.palette[static_cast<size_t>(i + 1) % 6], 4);
      }
      starPath(p, {-204, 392}, 44, 20, 5, -90);
      p.ink(kGold, 3.5);
      starPath(p, {-204, 394}, 20, 9, 5, -90);
      p.fill(withAlpha(kWhite, 0.7));
      for (Pt s : {Pt{-250, 340}, Pt{-150, 350}, Pt{-240, 450}}) sparklePath(p, s, 12), p.fill(kGold);
      p.ellipse(rh + Pt{2, 0}, 14, 10), p.inkFlat(c.skin, 2);
      break;
    }
    case 2: {  // handbag with a heart clasp
      p.move(lh + Pt{-14, -2}), p.curve({120, 640}, {132, 660}, {136, 668}), p.stroke(darker(col, 0.3), 6);
      p.move(lh + Pt{8, -2}), p.curve({186, 640}, {196, 660}, {200, 668}), p.stroke(darker(col, 0.3), 6);
      fabric(p, [&] { p.smooth({{120, 668}, {216, 668}, {226, 740}, {168, 752}, {110, 740}}, true, 0.6); }, col, Print::Dots,
             withAlpha(kWhite, 0.7), 0.7);
      p.smooth({{118, 668}, {218, 668}, {200, 700}, {136, 700}}, true, 0.6);
      p.ink(darker(col, 0.12), 2.5);
      heartPath(p, {168, 702}, 12), p.ink(kGold, 1.5);
      p.ellipse(lh, 14, 10), p.inkFlat(c.skin, 2);
      break;
    }
    case 3: {  // golden crown
      const double top = -78, base = 4;
      p.poly({{-70, base}, {-78, top + 20}, {-44, top + 44}, {-22, top}, {0, top + 36}, {22, top}, {44, top + 44}, {78, top + 20},
              {70, base}});
      p.ink(kGold, 3);
      p.rrect(-72, base - 16, 144, 20, 8);
      p.ink(lighter(kGold, 0.2), 2.5);
      for (Pt g : {Pt{-40, base - 6}, Pt{0, base - 6}, Pt{40, base - 6}}) gem(p, g, 8, col);
      for (Pt b : {Pt{-78, top + 20}, Pt{-22, top}, Pt{22, top}, Pt{78, top + 20}}) p.circle(b, 7), p.ink(two, 1.5);
      heartPath(p, {0, top + 56}, 12), p.ink(col, 1.5);
      break;
    }
    case 4: {  // heart balloon on a string
      p.move(rh + Pt{0, -10}), p.curve({-170, 500}, {-200, 420}, {-188, 330}), p.stroke(hex(0x8C8C9A), 2.5);
      heartPath(p, {-188, 250}, 62);
      p.ink(col, 3.5);
      p.ellipse({-212, 222}, 14, 22, 30), p.fill(withAlpha(kWhite, 0.55));
      p.poly({{-196, 330}, {-180, 330}, {-188, 318}}), p.ink(col, 2);
      p.ellipse(rh, 14, 10), p.inkFlat(c.skin, 2);
      break;
    }
    case 5: {  // a bunny friend to hug
      Pt b{178, 600};
      Rgba fur = lighter(col, 0.55);
      for (double s : {-1.0, 1.0}) {
        p.ellipse(b + Pt{s * 16.0, -82}, 12, 34, s * 12), p.ink(fur, 2.5);
        p.ellipse(b + Pt{s * 16.0, -80}, 5, 22, s * 12), p.fill(withAlpha(hex(0xFF9CC0), 0.8));
      }
      p.ellipse(b + Pt{0, 50}, 40, 46), p.ink(fur, 2.5);
      p.circle(b + Pt{0, -18}, 36), p.ink(fur, 2.5);
      for (double s : {-1.0, 1.0}) {
        p.circle(b + Pt{s * 12.0, -22}, 5), p.fill(hex(0x3A2A40));
        p.ellipse(b + Pt{s * 22.0, -6}, 7, 4), p.fill(withAlpha(hex(0xFF8FB0), 0.6));
        p.ellipse(b + Pt{s * 26.0, 82}, 14, 10), p.ink(fur, 2);
      }
      p.ellipse(b + Pt{0, -10}, 4, 3), p.fill(hex(0xFF6F9A));
      bow(p, b + Pt{0, 14}, 16, two);
      p.ellipse(lh + Pt{-6, 0}, 14, 12), p.inkFlat(c.skin, 2);
      break;
    }
    case 6: {  // bunch of flowers with a ribbon
      Pt h = rh + Pt{4, -8};
      for (int i = -2; i <= 2; ++i) p.move(h + Pt{0, 30}), p.line(h + Pt{i * 16.0, -70}), p.stroke(hex(0x4CAF50), 5);
      p.poly({h + Pt{-34, -50}, h + Pt{34, -50}, h + Pt{10, 30}, h + Pt{-10, 30}});
      p.ink(withAlpha(lighter(two, 0.5), 0.95), 2.5);
      const Pt fl[] = {{-30, -90}, {0, -110}, {30, -90}, {-16, -70}, {16, -70}, {0, -84}};
      for (int i = 0; i < 6; ++i) flower(p, h + fl[i], 22, 5 + (i % 2), c.palette[static_cast<size_t>(i)], kGold);
      bow(p, h + Pt{0, 0}, 18, col);
      p.ellipse(rh + Pt{2, 6}, 14, 10), p.inkFlat(c.skin, 2);
      break;
    }
    default: break;
  }
}

}  // namespace artgen
