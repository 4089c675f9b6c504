// Six painted backgrounds (1200 x 2000) and their icons.
#include <cmath>
#include <cstdint>

#include "generate.hpp"
#include "pen.hpp"
#include "style.hpp"

namespace artgen {

namespace {
// Paints six full-size scenes in code and hands each one, with a small icon cut from it, to the
// output. A painter function lays its scene from back to front on a y-down canvas, so later shapes
// hide earlier ones and the order of the calls is part of the picture. Painters get both the raw
// cairo context and a pen on that same context: gradients go through the first, outlined shapes
// through the second. Scattered details come from a generator seeded inside the painter, so
// changing one scene leaves the others alone.
constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 1200, kH = 2000;
const Rgba kWhite{1, 1, 1, 1};

// Fixed-seed random numbers keep the pictures the same from build to build.
struct Dice {
    // The whole state is this number, so one extra draw in a painter shifts whatever it scatters
    // afterwards.
    uint32_t s;
    // The multiplication wraps at 32 bits by design. Dropping the low 8 bits leaves 24, and
    // dividing by 2^24 gives a value from 0 up to but not including 1.
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0;
    }
    double in(double a, double b) { return a + (b - a) * next(); }
};

// The rectangle joins whatever path is still open on the context, so finish other shapes before
// calling this. The context keeps its own reference to the gradient, which is why it can be
// destroyed here.
void vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, double x0 = 0, double x1 = kW) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Offsets and radius both scale with s: at {250, 300} with s = 1.2 the first puff is centred on
// {178, 312} with radius 54. The five puffs share one fill, so their overlaps don't turn more
// opaque than the rest.
void cloud(Pen& p, Pt c, double s) {
    for (Pt b : {Pt{-60, 10}, Pt{-20, -25}, Pt{30, -30}, Pt{70, 5}, Pt{0, 15}}) p.circle(c + b * s, 45 * s);
    p.fill({1, 1, 1, 0.92});
}

// y is the middle of the ridge: 1180 with amp 60 keeps it between 1120 and 1240. The shape runs
// down to the bottom edge, so anything in front has to be painted later. The 40 px steps land
// exactly on kW, which closes the right side without a gap.
void hill(Pen& p, double y, double amp, double phase, Rgba col) {
    p.move({0, kH});
    for (int x = 0; x <= kW; x += 40) p.line({double(x), y - amp * std::sin(x / 260.0 + phase)});
    p.line({kW, kH});
    p.close();
    p.shade(col);
}

// base is the foot of the trunk. The trunk rises 150 * s, and the crown, reaching from 70 * s to
// 310 * s above the foot, is painted over its upper end.
void tree(Pen& p, Pt base, double s, Rgba leaves) {
    p.rrect(base.x - 18 * s, base.y - 150 * s, 36 * s, 150 * s, 10 * s);
    p.ink(hex(0x9A6A43), 3);
    // outline all the puffs first, then fill them, so the crown reads as one cloud of leaves
    for (Pt b : {Pt{0, -230}, Pt{-60, -180}, Pt{60, -180}, Pt{0, -150}}) p.circle(base + b * s, 80 * s + 3);
    // These discs are 3 px larger than the ones painted next, and that margin is what stays
    // visible as the outline. It doesn't scale with s.
    p.fill(darker(leaves, 0.4));
    for (Pt b : {Pt{0, -230}, Pt{-60, -180}, Pt{60, -180}, Pt{0, -150}}) p.circle(base + b * s, 80 * s);
    p.shade(leaves);
}

void garden(cairo_t* cr, Pen& p) {
    Dice d{11};
    vertical(cr, 0, kH, hex(0x7FD0FF), hex(0xDFF6FF));
    p.circle({960, 260}, 110), p.fill(hex(0xFFE066));
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        p.move({960 + std::cos(a) * 135, 260 + std::sin(a) * 135}),
            p.line({960 + std::cos(a) * 180, 260 + std::sin(a) * 180});
        p.stroke(hex(0xFFE066), 14);
    }
    cloud(p, {250, 300}, 1.2), cloud(p, {620, 520}, 0.9), cloud(p, {1000, 640}, 0.7);
    hill(p, 1180, 60, 0.5, hex(0x9BE27A));
    tree(p, {170, 1250}, 1.3, hex(0x5CC46A));
    tree(p, {1060, 1230}, 1.1, hex(0x6FD07A));
    // This nearer ridge lies between 1340 and 1420, below the feet of both trees, so it doesn't
    // cut into their trunks.
    hill(p, 1380, 40, 2.0, hex(0x7AD66A));
    // a little white fence
    for (int x = 20; x < kW; x += 70) {
        p.poly({{double(x), 1460}, {x + 20.0, 1430}, {x + 40.0, 1460}, {x + 40.0, 1560}, {double(x), 1560}});
        p.inkFlat(kWhite, 3);
    }
    p.rrect(0, 1480, kW, 18, 6), p.inkFlat(kWhite, 3);
    // Painted after the fence, so the lawn's top edge at 1560 runs along the foot of the pickets
    // and covers the lower half of their outline.
    vertical(cr, 1560, kH, hex(0x6CCB5F), hex(0x4FB04A));
    static const unsigned petals[] = {0xFF6FAE, 0xFFD84D, 0xB07CFF, 0xFF8A5B, 0x5EB8FF};
    for (int i = 0; i < 46; ++i) {
        // Braces evaluate left to right, so x is drawn before y. The stem goes down before the
        // blossom, which then hides its upper end.
        Pt f{d.in(20, kW - 20), d.in(1600, kH - 30)};
        p.move(f), p.line(f + Pt{0, 40}), p.stroke(hex(0x3E9A3E), 5);
        flower(p, f, d.in(18, 30), 5, hex(petals[i % 5]), hex(0xFFF3A0));
    }
    // Butterflies up in the air beside her, bodies and feelers drawn, so none reads as a bow
    // dropped at the height of her hands.
    const Pt flying[] = {{1010, 560}, {1075, 720}};
    for (int i = 0; i < 2; ++i) {
        const Pt b = flying[i];
        const Rgba wing = hex(petals[(i + 2) % 5]);
        // s mirrors the butterfly: it flips both the sideways offsets and the tilt. The body comes
        // after the loop because the upper wings reach its centre line.
        for (double s : {-1.0, 1.0}) {
            p.ellipse(b + Pt{s * 20, -10}, 20, 15, s * 30), p.ink(wing, 2.5);
            p.ellipse(b + Pt{s * 15, 13}, 13, 10, -s * 30), p.ink(lighter(wing, 0.25), 2.5);
            p.move(b + Pt{0, -16}), p.curve(b + Pt{s * 4, -30}, b + Pt{s * 10, -34}, b + Pt{s * 14, -38}),
                p.stroke(hex(0x4A3A4A), 2.5);
        }
        p.ellipse(b, 4.5, 17), p.fill(hex(0x4A3A4A));
    }
}

void beach(cairo_t* cr, Pen& p) {
    Dice d{22};
    vertical(cr, 0, 1100, hex(0x5EC8FF), hex(0xFFE7C2));
    p.circle({300, 420}, 120), p.fill(hex(0xFFD24D));
    cloud(p, {850, 300}, 1.0), cloud(p, {500, 650}, 0.6);
    // The sea starts 50 px above the end of the sky gradient, so no gap can show at the horizon.
    vertical(cr, 1050, 1420, hex(0x2FB6E0), hex(0x6FE0F0));
    for (int row = 0; row < 6; ++row)
        for (int x = -40; x < kW; x += 120) {
            double y = 1090 + row * 60;
            p.move({x + 0.0, y}), p.curve({x + 30.0, y - 16}, {x + 60.0, y - 16}, {x + 90.0, y});
            p.stroke({1, 1, 1, 0.6}, 5);
        }
    p.move({0, 1420});
    for (int x = 0; x <= kW; x += 60) p.line({double(x), 1420 + 14 * std::sin(x / 70.0)});
    p.line({kW, kH}), p.line({0, kH}), p.close();
    p.shade(hex(0xFFE2A8));
    // palm tree
    p.move({1000, 1600}), p.curve({1010, 1300}, {960, 1000}, {900, 820}), p.stroke(hex(0xA8703E), 46);
    for (int i = 0; i < 6; ++i) {
        // The angles run from -180 to 0 degrees in steps of 36, and with y pointing down that fans
        // the leaves upwards. Their tips end between about 862 and 900, below the crown at 820, so
        // they droop.
        double a = -kPi + i * kPi / 5;
        p.move({900, 820});
        p.curve({900 + std::cos(a) * 120, 790 + std::sin(a) * 90}, {900 + std::cos(a) * 220, 830 + std::sin(a) * 60},
                {900 + std::cos(a) * 280, 900 + std::sin(a) * 40});
        p.stroke(hex(0x3FAE55), 34);
    }
    for (Pt c : {Pt{880, 850}, Pt{920, 860}}) p.circle(c, 26), p.ink(hex(0x8A5A2B), 2);
    // beach umbrella and ball
    p.move({220, 1760}), p.line({260, 1360}), p.stroke(hex(0xFFFFFF), 12);
    for (int i = 0; i < 4; ++i) {
        // Four slices of 45 degrees cover the upper half of an ellipse, from {30, 1390} to {490,
        // 1390}. One slice's a1 is the next one's a0, so they meet without gaps.
        double a0 = kPi + i * kPi / 4, a1 = a0 + kPi / 4;
        p.move({260, 1360});
        p.line({260 + std::cos(a0) * 230, 1390 + std::sin(a0) * 130});
        p.line({260 + std::cos(a1) * 230, 1390 + std::sin(a1) * 130});
        p.close();
        p.ink(i % 2 ? hex(0xFFFFFF) : hex(0xFF5A6E), 3);
    }
    p.circle({1050, 1800}, 70), p.ink(hex(0xFFD84D), 3);
    p.move({990, 1770}), p.curve({1040, 1800}, {1060, 1800}, {1110, 1770}), p.stroke(hex(0xFF5A6E), 14);
    for (int i = 0; i < 10; ++i) {  // shells and starfish
        Pt s{d.in(60, 1140), d.in(1500, 1950)};
        if (i % 2)
            starPath(p, s, 26, 11), p.ink(hex(0xFF8A5B), 2);
        else
            p.ellipse(s, 20, 16), p.ink(hex(0xFFC1D6), 2);
    }
}

void castle(cairo_t* cr, Pen& p) {
    vertical(cr, 0, kH, hex(0xF6D7F0), hex(0xE7C2EA));
    // stone pattern
    for (int y = 0; y < 1450; y += 80)
        for (int x = (y / 80) % 2 ? -60 : 0; x < kW; x += 120) {
            // Stones of 112 x 72 sit in cells of 120 x 80, leaving joints of 8 px. Odd rows start
            // half a cell to the left, so upright joints don't line up from row to row.
            p.rrect(x + 4, y + 4, 112, 72, 12), p.fill({1, 1, 1, 0.22});
        }
    // tall arched windows with sky
    for (double x : {170.0, 1030.0}) {
        p.move({x - 110, 1150}), p.line({x - 110, 450}), p.curve({x - 110, 300}, {x + 110, 300}, {x + 110, 450}),
            p.line({x + 110, 1150}), p.close();
        p.ink(hex(0x9ADBFF), 8);
        // The curve of the arch peaks at 337.5 (a quarter of 450 plus three quarters of 300), so
        // the bar starts just inside the frame.
        p.move({x, 340}), p.line({x, 1150}), p.stroke(hex(0xFFF4FF), 10);
        p.move({x - 110, 700}), p.line({x + 110, 700}), p.stroke(hex(0xFFF4FF), 10);
        starPath(p, {x - 50, 520}, 20, 8), p.fill(kWhite);
    }
    // banners
    for (double x : {430.0, 770.0}) {
        p.poly({{x - 70, 120}, {x + 70, 120}, {x + 70, 640}, {x, 580}, {x - 70, 640}});
        p.ink(hex(0xB86BE8), 4);
        heartPath(p, {x, 320}, 40), p.ink(hex(0xFFD84D), 3);
    }
    // Candles stand on the floor at her sides, not hanging behind her head.
    for (double cx : {370.0, 1040.0}) {
        p.rrect(cx - 10, 1080, 20, 370, 8), p.ink(hex(0xFFD24D), 3);
        p.ellipse({cx, 1446}, 60, 16), p.ink(hex(0xE0B23A), 3);
        p.move({cx - 70, 1060}), p.curve({cx - 70, 1120}, {cx + 70, 1120}, {cx + 70, 1060}),
            p.stroke(hex(0xE0B23A), 10);
        for (int i = -1; i <= 1; ++i) {
            double x = cx + i * 70, top = i == 0 ? 990 : 1010;
            p.rrect(x - 10, top, 20, 60, 6), p.inkFlat(kWhite, 2);
            p.circle({x, top - 30}, 26), p.fill({1, 0.85, 0.5, 0.25});
            p.ellipse({x, top - 14}, 9, 16), p.fill(hex(0xFFB347));
        }
    }
    // floor and carpet
    vertical(cr, 1450, kH, hex(0xF0E0C8), hex(0xD8BFA0));
    // x is the near end at the bottom edge; the far end keeps 30 % of its distance from the
    // middle. The line ending at 1300 starts at 810, which gives the floor its depth.
    for (int x = -200; x < kW + 200; x += 150)
        p.move({600 + (x - 600) * 0.3, 1450}), p.line({x + 0.0, kH}), p.stroke({1, 1, 1, 0.35}, 4);
    p.poly({{470, 1450}, {730, 1450}, {900, kH}, {300, kH}});
    p.ink(hex(0xE8445A), 4);
    p.poly({{495, 1450}, {705, 1450}, {860, kH}, {340, kH}});
    p.stroke(hex(0xFFD24D), 6);
    // columns
    for (double x : {40.0, 1160.0}) {
        p.rrect(x - 50, 80, 100, 1400, 20), p.ink(hex(0xFFF6FF), 4);
        p.rrect(x - 70, 1430, 140, 60, 16), p.ink(hex(0xFFF6FF), 4);
    }
}

void bedroom(cairo_t* cr, Pen& p) {
    vertical(cr, 0, 1500, hex(0xFFE6F2), hex(0xFFD3E8));
    for (int x = 0; x < kW; x += 100) p.rrect(x, 0, 40, 1500, 0), p.fill({1, 1, 1, 0.35});
    for (int y = 120; y < 1400; y += 200)
        for (int x = 70; x < kW; x += 200) heartPath(p, {x + 0.0, y + 0.0}, 16), p.fill(withAlpha(hex(0xFF9CC8), 0.6));
    // window with night-blue sky and curtains
    p.rrect(380, 220, 440, 520, 30), p.ink(hex(0x9ADBFF), 10);
    p.circle({700, 350}, 50), p.fill(hex(0xFFF6C8));
    cloud(p, {500, 500}, 0.5);
    p.move({600, 220}), p.line({600, 740}), p.stroke(kWhite, 12);
    for (double s : {-1.0, 1.0}) {
        p.smooth({{600 + s * 260.0, 180},
                  {600 + s * 170.0, 180},
                  {600 + s * 200.0, 460},
                  {600 + s * 240.0, 800},
                  {600 + s * 290.0, 800}},
                 true);
        p.ink(hex(0xB07CFF), 3);
    }
    // The rod comes after the curtains to cover their top edges at 180.
    p.rrect(330, 170, 540, 30, 14), p.ink(hex(0xFFD84D), 3);
    // shelf with toys
    p.rrect(60, 700, 240, 24, 8), p.ink(hex(0xC58B5A), 3);
    p.circle({120, 660}, 34), p.ink(hex(0xFFB347), 2);
    p.rrect(180, 620, 70, 80, 10), p.ink(hex(0x5EB8FF), 2);
    starPath(p, {215, 660}, 22, 10), p.fill(kWhite);
    // floor and a round rug where she stands; the toolbars cover the lowest part of the picture,
    // so the bed and the lamp stand higher up, beside her
    vertical(cr, 1330, kH, hex(0xE7B98A), hex(0xD09C6E));
    for (int y = 1370; y < kH; y += 90) p.move({0, y + 0.0}), p.line({kW, y + 0.0}), p.stroke({1, 1, 1, 0.2}, 4);
    p.ellipse({600, 1420}, 380, 90), p.ink(hex(0xA7E3FF), 4);
    p.ellipse({600, 1420}, 290, 62), p.stroke({1, 1, 1, 0.8}, 8);
    // bed: headboard with a heart, pillow and a pink quilt
    p.move({880, 1380}), p.line({880, 960}), p.curve({880, 860}, {1200, 860}, {1200, 960}), p.line({1200, 1380}),
        p.close();
    p.ink(hex(0xC58B5A), 4);
    heartPath(p, {1040, 960}, 40), p.ink(hex(0xFF8AC0), 3);
    p.rrect(900, 1060, 300, 90, 30), p.ink(hex(0xFFF3FA), 3);
    // The quilt covers the lowest 20 px of the pillow, and the paler fold below is painted last,
    // over the quilt's top. Its right side ends at 1210, just outside the picture.
    p.rrect(870, 1130, 340, 220, 30), p.ink(hex(0xFF8AC0), 4);
    for (double x = 920; x < 1200; x += 70) p.circle({x, 1240}, 14), p.fill({1, 1, 1, 0.6});
    p.rrect(870, 1130, 340, 40, 16), p.ink(hex(0xFFB8D8), 3);
    // lamp on a little table at her right
    p.rrect(300, 1180, 130, 170, 16), p.ink(hex(0xFFD84D), 3);
    p.move({365, 1180}), p.line({365, 1090}), p.stroke(hex(0x8A6A4A), 9);
    p.poly({{315, 980}, {415, 980}, {445, 1090}, {285, 1090}}), p.ink(hex(0x9BE27A), 3);
}

void stage(cairo_t* cr, Pen& p) {
    Dice d{55};
    vertical(cr, 0, 1500, hex(0x2A1F5A), hex(0x5A2F8A));
    for (int i = 0; i < 40; ++i) {
        sparklePath(p, {d.in(250, 950), d.in(60, 1300)}, d.in(6, 16));
        p.fill({1, 1, 0.8, 0.8});
    }
    // spotlight cones
    for (double x : {300.0, 900.0}) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1700);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0.05);
        cairo_move_to(cr, x - 30, 0);
        cairo_line_to(cr, x + 30, 0);
        // The foot keeps a fifth of the lamp's distance from the middle: x = 300 lands on 540 and
        // spreads from 240 to 840. The two cones therefore overlap around the centre. The floor,
        // painted later, hides them below 1500.
        cairo_line_to(cr, 600 + (x - 600) * 0.2 + 300, 1700);
        cairo_line_to(cr, 600 + (x - 600) * 0.2 - 300, 1700);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // wooden stage floor
    vertical(cr, 1500, kH, hex(0xC9874A), hex(0x9C6434));
    for (int x = -600; x < kW + 600; x += 120)
        p.move({600 + (x - 600) * 0.4, 1500}), p.line({x + 0.0, kH}), p.stroke({0, 0, 0, 0.15}, 4);
    p.ellipse({600, 1720}, 420, 120), p.fill({1, 1, 0.85, 0.35});
    p.rrect(0, 1490, kW, 30, 0), p.fill(hex(0xFFC83D));
    // curtains
    for (double s : {-1.0, 1.0}) {
        double edge = s < 0 ? 0 : kW;
        p.smooth({{edge, 0},
                  {600 + s * 370.0, 0},
                  {600 + s * 330.0, 700},
                  {600 + s * 420.0, 1300},
                  {600 + s * 380.0, 1560},
                  {edge, 1560}},
                 true, 0.8);
        p.ink(hex(0xE8334F), 4);
        for (int i = 1; i < 4; ++i) {
            // Folds are counted inwards from the outer edge on either side: 55, 110 and 165 on the
            // left, still inside the curtain's narrowest point at 180.
            double x = edge - s * i * 55.0;
            p.move({x, 0}), p.curve({x, 600}, {x - s * 20, 1200}, {x, 1540}),
                p.stroke(withAlpha(hex(0x9A1F35), 0.45), 10);
        }
        p.circle({600 + s * 360.0, 1000}, 22), p.ink(hex(0xFFC83D), 3);
    }
    p.smooth({{0, 0}, {kW, 0}, {kW, 150}, {900, 190}, {600, 150}, {300, 190}, {0, 150}}, true, 0.8);
    p.ink(hex(0xC92842), 4);
    // The cosine repeats every 600 px, matching the valance, which hangs lowest at 300 and 900.
    // Change the two together.
    for (int x = 0; x < kW; x += 60)
        p.circle({x + 30.0, 180 - 30 * std::cos((x + 30) * kPi / 300)}, 14), p.fill(hex(0xFFC83D));
    for (int x = 60; x < kW; x += 140) {  // footlights
        p.ellipse({x + 0.0, 1540}, 36, 18), p.ink(hex(0xFFF2A0), 2);
    }
}

void forestNight(cairo_t* cr, Pen& p) {
    Dice d{77};
    vertical(cr, 0, kH, hex(0x141A4A), hex(0x2D3F7A));
    for (int i = 0; i < 90; ++i) {
        Pt s{d.in(0, kW), d.in(0, 1100)};
        double r = d.in(2, 5);
        // Position and size are drawn before this choice, so changing how many stars sparkle
        // doesn't move any of them.
        if (i % 9 == 0)
            sparklePath(p, s, r * 4), p.fill({1, 1, 0.85, 0.95});
        else
            p.circle(s, r), p.fill({1, 1, 0.9, 0.85});
    }
    p.circle({880, 330}, 120), p.fill(hex(0xFFF4C2));
    // The second disc hides part of the moon by matching the sky behind it. At y = 300 the
    // gradient is 15 % along, about (24, 32, 81), against (24, 32, 82) here. New sky colours need
    // a new value here too.
    p.circle({835, 300}, 120), p.fill(hex(0x182052));  // crescent
    p.circle({880, 330}, 170), p.fill({1, 1, 0.8, 0.08});
    hill(p, 1250, 50, 1.0, hex(0x1F3A5A));
    // base is the bottom of the lowest tier. Tiers are 240 * s high but only 160 * s apart, so
    // each higher one covers the tip below it; the whole tree stands 720 * s above base.
    auto pine = [&](double x, double base, double s, Rgba col) {
        for (int i = 0; i < 4; ++i) {
            double y = base - i * 160 * s;
            p.poly({{x, y - 240 * s}, {x + (170 - i * 30) * s, y}, {x - (170 - i * 30) * s, y}});
            p.ink(col, 3);
        }
        p.rrect(x - 20 * s, base, 40 * s, 80 * s, 6), p.fill(hex(0x3A2A30));
    };
    for (double x : {80.0, 1120.0}) pine(x, 1450, 1.4, hex(0x1E4D4A));
    for (double x : {280.0, 930.0}) pine(x, 1350, 0.9, hex(0x2A5E55));
    // Hides the feet of the two large pines, whose trunks reach down to 1562.
    vertical(cr, 1500, kH, hex(0x24514A), hex(0x173A36));
    for (int i = 0; i < 6; ++i) {  // glowing mushrooms
        Pt m{d.in(60, 1140), d.in(1600, 1950)};
        p.circle(m, 60), p.fill({0.6, 1, 0.9, 0.12});
        p.rrect(m.x - 10, m.y - 10, 20, 40, 8), p.inkFlat(hex(0xFFF4E0), 2);
        p.move({m.x - 40, m.y}), p.curve({m.x - 40, m.y - 50}, {m.x + 40, m.y - 50}, {m.x + 40, m.y}), p.close();
        p.ink(i % 2 ? hex(0xFF6FAE) : hex(0x6EE7FF), 2);
        p.circle({m.x - 12, m.y - 20}, 6), p.fill(kWhite);
    }
    for (int i = 0; i < 30; ++i) {  // fireflies
        Pt f{d.in(40, 1160), d.in(900, 1900)};
        p.circle(f, 16), p.fill({1, 1, 0.5, 0.18});
        p.circle(f, 5), p.fill({1, 1, 0.6, 0.95});
    }
}

using Painter = void (*)(cairo_t*, Pen&);
// The position here decides the picture's number: entry 0 is saved as picture 1. Reordering the
// list renames the files.
const Painter kPainters[6] = {garden, beach, castle, bedroom, stage, forestNight};

// A fresh image, context and pen for every picture, so no leftover path, colour or transform
// carries over.
Image paint(Painter f) {
    Image img(kW, kH);
    Context cr(img);
    Pen p(cr);
    f(cr, p);
    return img;
}

}  // namespace

// n counts from 1, and larger numbers wrap round: 7 gives the garden again. It must not be below
// 1, as % keeps the sign and the index would turn negative.
Image backgroundPicture(int n) { return paint(kPainters[(n - 1) % 6]); }

void generateBackgrounds(Output& out) {
    for (int n = 1; n <= 6; ++n) {
        Image bg = paint(kPainters[n - 1]);
        out.picture("Pozadine/" + std::to_string(n), bg);
        // icon: the picture in a rounded window with a white rim
        Image icon(160, 160);
        Context cr(icon);
        Pen p(cr);
        p.rrect(8, 8, 144, 144, 28);
        p.clipped([&] {
            // The picture's width fills the window: the scale is 0.12 and the height becomes 240.
            // Shifting up by (240 - 144) / 2 = 48 centres it, so the icon shows rows 400 to 1600.
            double s = 144.0 / kW;
            cairo_translate(cr, 8, 8 - (kH * s - 144) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, bg.surface(), 0, 0);
            // The filter belongs to the source pattern, so it has to be set after the surface is
            // made the source. It matters here because the picture shrinks to about an eighth.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
            cairo_paint(cr);
        });
        // The outline is laid again for the rim. The 8 px stroke straddles it, 4 px on either
        // side, and so covers the cut edge of the picture.
        p.rrect(8, 8, 144, 144, 28);
        p.stroke(kWhite, 8);
        out.picture("Ikone/Pozadine/" + std::to_string(n), icon);
    }
}

}  // namespace artgen
