/*
 * Paints printed cloth and lace, picks item colours from a character's palettes and measures how
 * far apart two colours look. The cloth helpers all end in `fabric`, which takes the outline as a
 * callback because it needs the same path twice, once for the filling and once for the edge. The
 * colour measures go through Lab, and `visibleOn` uses them to push a colour away from its
 * background.
 */
#include "style.hpp"

#include <cmath>

namespace artgen {

// `shape` must only build a path, and the same one on both calls, or the edge will not match the
// filling. The second call is needed because the clip or newPath has dropped the first path.
// Stroking last lays the edge over print motifs cut off at the border.
void fabric(Pen& p, const std::function<void()>& shape, Rgba col, Print print, Rgba pc, double sc) {
    cairo_t* cr = p.cr();
    shape();
    p.shade(col, true);
    if (print != Print::None) {
        cairo_save(cr);
        cairo_clip(cr);
        double ux0, uy0, ux1, uy1;
        // The print grid starts from the bounds of the clipped shape, so it moves with the
        // garment. Going one step past each side lets motifs be cut by the edge instead of
        // stopping short of it.
        cairo_clip_extents(cr, &ux0, &uy0, &ux1, &uy1);
        const double step = 34 * sc;
        int row = 0;
        for (double y = uy0 - step; y < uy1 + step; y += step, ++row) {
            // Odd rows shift by half a step, so motifs sit like bricks: at scale 1 the step is 34
            // and the shift 17.
            for (double x = ux0 - step + ((row % 2) ? step / 2 : 0); x < ux1 + step; x += step) {
                switch (print) {
                    case Print::Dots: p.circle({x, y}, 6 * sc), p.fill(pc); break;
                    case Print::Hearts: heartPath(p, {x, y}, 7 * sc), p.fill(pc); break;
                    case Print::Stars: starPath(p, {x, y}, 8 * sc, 3.6 * sc), p.fill(pc); break;
                    case Print::Sparkles: sparklePath(p, {x, y}, 7 * sc), p.fill(pc); break;
                    case Print::Flowers:
                        for (int i = 0; i < 5; ++i) {
                            double a = i * 2 * 3.14159265 / 5;
                            p.circle({x + std::cos(a) * 5 * sc, y + std::sin(a) * 5 * sc}, 4 * sc);
                            p.fill(pc);
                        }
                        p.circle({x, y}, 3 * sc), p.fill(hex(0xFFD84D));
                        break;
                    case Print::Scales:
                        p.move({x - 9 * sc, y}),
                            p.curve({x - 9 * sc, y + 12 * sc}, {x + 9 * sc, y + 12 * sc}, {x + 9 * sc, y});
                        p.stroke(pc, 2.2 * sc);
                        break;
                    case Print::Waves:
                        p.move({x - 16 * sc, y}),
                            p.curve({x - 8 * sc, y - 9 * sc}, {x, y - 9 * sc}, {x + 2 * sc, y - 2 * sc});
                        p.curve({x + 4 * sc, y + 4 * sc}, {x - 3 * sc, y + 4 * sc}, {x - 4 * sc, y - 1 * sc});
                        p.stroke(pc, 2.6 * sc);
                        break;
                    case Print::Leaves: p.ellipse({x, y}, 8 * sc, 3.6 * sc, (row % 2) ? 35 : -35), p.fill(pc); break;
                    default: break;
                }
            }
        }
        // Stripes and checks draw nothing in the grid above and are laid here as full-length bars.
        // At scale 1 stripes are 10.88 thick and start every 27.2 units.
        if (print == Print::Stripes) {
            for (double y = uy0; y < uy1; y += step * 0.8) {
                p.rrect(ux0 - 10, y, ux1 - ux0 + 20, step * 0.32, 0);
                p.fill(pc);
            }
        }
        if (print == Print::Checks) {
            for (double x = ux0; x < ux1; x += step * 0.9) p.rrect(x, uy0, step * 0.3, uy1 - uy0, 0), p.fill(pc);
            for (double y = uy0; y < uy1; y += step * 0.9) p.rrect(ux0, y, ux1 - ux0, step * 0.3, 0), p.fill(pc);
        }
        cairo_restore(cr);
    } else {
        p.newPath();
    }
    shape();
    p.stroke(withAlpha(darker(col, 0.45), 1), 3);
}

void mirroredFabric(Pen& p, const std::vector<Pt>& rightHalf, double tension, Rgba col, Print print, Rgba pc,
                    double sc) {
    fabric(
        p, [&] { p.mirrored(rightHalf, tension); }, col, print, pc, sc);
}

void smoothFabric(Pen& p, const std::vector<Pt>& outline, double tension, Rgba col, Print print, Rgba pc, double sc) {
    fabric(
        p, [&] { p.smooth(outline, true, tension); }, col, print, pc, sc);
}

// Items count from 1 and wrap after six, so 1 and 7 both read entry 0. An item of 0 would give
// index -1 and read outside the palette.
Rgba tone(const Character& c, int item) { return c.palette[static_cast<size_t>((item - 1) % 6)]; }

Rgba hairTone(const Character& c, int item) { return c.hairTones[static_cast<size_t>((item - 1) % 6)]; }

Rgba partner(const Character& c, int item) {
    Rgba t = tone(c, item);
    // Three places on from the item's own tone: item 1 has tone 0 and partner 3, item 4 has tone 3
    // and partner 0.
    return lighter(c.palette[static_cast<size_t>((item + 2) % 6)], 0.25 + 0.0 * t.r);
}

namespace {
struct Lab {
    double L, a, b;
};
// Undoes the sRGB curve, converts to XYZ scaled by the white point, then to Lab. Alpha plays no
// part, so a see-through colour measures like a solid one.
Lab toLab(Rgba c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
}  // namespace

double deltaE(Rgba a, Rgba b) {
    Lab p = toLab(a), q = toLab(b);
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

double lightness(Rgba c) { return toLab(c).L; }

// The direction is chosen once from the ground, so the colour cannot swing back and forth. After
// 20 steps the loop gives up, and the result may still be closer than `minDelta`.
Rgba visibleOn(Rgba col, Rgba ground, double minDelta) {
    const bool darkGround = toLab(ground).L < 55;
    Rgba c = col;
    for (int i = 0; i < 20 && deltaE(c, ground) < minDelta; ++i) c = darkGround ? lighter(c, 0.12) : darker(c, 0.1);
    return c;
}

void lace(Pen& p, double x0, double x1, double y, double r, Rgba col) {
    // Rounds to whole scallops, at least two, and stretches them to fill the hem: a width of 100
    // with r 8 gives 6 scallops, 16.67 apart. The radius of 0.55 steps makes neighbours overlap
    // slightly.
    int n = std::max(2, static_cast<int>((x1 - x0) / (2 * r)));
    double step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        p.circle({x0 + step * (i + 0.5), y}, step * 0.55);
        p.fill(col, true);
        p.stroke(withAlpha(darker(col, 0.3), 0.6), 1.5);
    }
}

}  // namespace artgen
