/*
 * Draws small decorative pictures by stacking simple vector shapes on a Pen. A function builds one
 * path, paints it, then builds the next, so statement order is layer order, back to front.
 * Painting empties the path unless told to keep it, which lets the next shape start clean; a path
 * left over from the caller would be painted along with the first shape. Several motifs that can
 * be tilted draw around the origin inside `turned`. Sizes are fractions of the radius or length,
 * and line widths derived from them have a lower limit so tiny copies keep a visible edge.
 */
#include "motifs.hpp"

#include <cmath>

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk = hex(0x2B1B2E);
const Rgba kGold = hex(0xFFC83D);

// Runs `draw` turned by `rotDeg` about `c`, with `c` as the origin.
template <typename F>
void turned(Pen& p, Pt c, double rotDeg, F draw) {
    // Save and restore confine the turn to `draw`; without them rotations would pile up from call
    // to call. Cairo does not store the path in its saved state, so `draw` has to paint what it
    // builds before it returns.
    cairo_save(p.cr());
    // The move must come before the rotation, otherwise `c` itself would swing around the old
    // origin. Pen warps the numbers it is handed, so inside `draw` a warp sees positions relative
    // to `c`.
    cairo_translate(p.cr(), c.x, c.y);
    cairo_rotate(p.cr(), rotDeg * kPi / 180);
    draw();
    cairo_restore(p.cr());
}
}  // namespace

// ------------------------------------------------------------------ garden

void leaf(Pen& p, Pt base, double len, double w, double angleDeg, Rgba col) {
    // The blade lies along +x from the base, so an angle of 0 points right and -90 points up. `w`
    // places the curve handles rather than the edge: the blade bulges only about 0.7 w to either
    // side.
    turned(p, base, angleDeg, [&] {
        p.move({0, 0});
        p.curve({len * 0.25, -w}, {len * 0.7, -w * 0.9}, {len, 0});
        p.curve({len * 0.7, w * 0.9}, {len * 0.25, w}, {0, 0});
        p.close();
        p.ink(col, std::max(1.2, w * 0.14));
        p.move({len * 0.05, 0}), p.line({len * 0.85, 0});
        p.stroke(withAlpha(darker(col, 0.35), 0.7), std::max(1.0, w * 0.12));
    });
}

// The factor `s` mirrors the x offsets, so the two side petals share one set of numbers and stay
// symmetric.
void tulip(Pen& p, Pt c, double r, Rgba col) {
    // three cupped petals, the middle one in front
    for (double s : {-1.0, 1.0}) {
        p.move({c.x, c.y + r * 0.8});
        p.curve({c.x + s * r * 1.0, c.y + r * 0.7}, {c.x + s * r * 1.05, c.y - r * 0.2},
                {c.x + s * r * 0.75, c.y - r * 0.9});
        p.curve({c.x + s * r * 0.5, c.y - r * 0.4}, {c.x + s * r * 0.2, c.y - r * 0.5}, {c.x, c.y - r * 0.2});
        p.close();
        p.ink(darker(col, 0.08), std::max(1.0, r * 0.08));
    }
    // This petal starts a little lower than the side ones (0.85 r against 0.8 r), so it covers the
    // point where they meet.
    p.move({c.x, c.y + r * 0.85});
    p.curve({c.x - r * 0.6, c.y + r * 0.6}, {c.x - r * 0.55, c.y - r * 0.5}, {c.x, c.y - r * 1.0});
    p.curve({c.x + r * 0.55, c.y - r * 0.5}, {c.x + r * 0.6, c.y + r * 0.6}, {c.x, c.y + r * 0.85});
    p.close();
    p.ink(col, std::max(1.0, r * 0.08));
    p.ellipse({c.x - r * 0.18, c.y - r * 0.2}, r * 0.12, r * 0.3, 10), p.fill(withAlpha(kWhite, 0.5));
}

void rose(Pen& p, Pt c, double r, Rgba col) {
    p.circle(c, r);
    p.ink(col, std::max(1.0, r * 0.08));
    // the swirl of petals
    cairo_t* cr = p.cr();
    cairo_new_sub_path(cr);
    // The spiral is 40 short straight steps. The angle reaches 4.2 pi, a little over two turns,
    // while the radius grows from 0.12 r to 0.84 r, which keeps the line inside the disc. With r =
    // 50 it runs from 6 out to 42.
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0, a = t * 4.2 * kPi, rr = r * (0.12 + 0.72 * t);
        Pt q{c.x + std::cos(a) * rr, c.y + std::sin(a) * rr * 0.9};
        i == 0 ? p.move(q) : p.line(q);
    }
    p.stroke(darker(col, 0.35), std::max(1.0, r * 0.1));
    p.ellipse({c.x - r * 0.35, c.y - r * 0.4}, r * 0.2, r * 0.12, -30), p.fill(withAlpha(kWhite, 0.45));
}

// Ten petals stand 36 degrees apart, each turned by its own angle so its long axis points
// outwards. Along that axis a petal runs from 0.16 r to r, and the centre disc of 0.32 r, painted
// last, hides the inner ends.
void daisy(Pen& p, Pt c, double r, Rgba petals) {
    const int n = 10;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * kPi / n;
        p.ellipse({c.x + std::cos(a) * r * 0.58, c.y + std::sin(a) * r * 0.58}, r * 0.42, r * 0.17, a * 180 / kPi);
        p.inkFlat(petals, std::max(0.8, r * 0.06));
    }
    p.circle(c, r * 0.32);
    p.ink(hex(0xFFC83D), std::max(0.8, r * 0.06));
}

void ladybird(Pen& p, Pt c, double r, double rotDeg) {
    turned(p, c, rotDeg, [&] {
        // The head goes first so the body overlaps its lower part. At rotation 0 the insect faces
        // up and the head reaches 1.23 r above the centre, so it needs more room than `r`
        // suggests.
        p.ellipse({0, -r * 0.85}, r * 0.5, r * 0.38), p.fill(kInk);
        p.ellipse({0, 0}, r, r * 0.92), p.ink(hex(0xE8334F), std::max(1.0, r * 0.1));
        p.move({0, -r * 0.9}), p.line({0, r * 0.9}), p.stroke(kInk, std::max(1.0, r * 0.1));
        for (Pt d : {Pt{-0.45, -0.3}, Pt{0.45, -0.3}, Pt{-0.5, 0.35}, Pt{0.5, 0.35}, Pt{-0.15, 0.65}, Pt{0.15, 0.65}})
            p.circle({d.x * r, d.y * r}, r * 0.17), p.fill(kInk);
        shine(p, {-r * 0.4, -r * 0.55}, r * 0.15);
    });
}

void bee(Pen& p, Pt c, double r, double rotDeg) {
    turned(p, c, rotDeg, [&] {
        // Multiplying the tilt by `s` mirrors it: -30 degrees on the right and +30 on the left
        // both raise the outer end of the wing.
        for (double s : {-1.0, 1.0})
            p.ellipse({s * r * 0.45, -r * 0.75}, r * 0.45, r * 0.3, s * -30), p.ink(withAlpha(kWhite, 0.9), 1.2);
        p.ellipse({0, 0}, r, r * 0.7), p.ink(hex(0xFFD23D), std::max(1.0, r * 0.09));
        // The stripes are not clipped to the body, so their size has to fit it. They are 0.62 r
        // high on each side of the axis, and at their farthest edge, x = 0.41 r, the body still
        // measures about 0.64 r.
        for (double x : {-0.2, 0.3}) p.rrect((x - 0.11) * r, -r * 0.62, r * 0.22, r * 1.24, r * 0.1), p.fill(kInk);
        p.circle({-r * 0.85, 0}, r * 0.38), p.fill(kInk);
        p.circle({-r * 0.95, -r * 0.1}, r * 0.09), p.fill(kWhite);
    });
}

void butterfly(Pen& p, Pt c, double r, Rgba col, Rgba col2, double rotDeg) {
    turned(p, c, rotDeg, [&] {
        for (double s : {-1.0, 1.0}) {
            // The upper wing is painted before the lower one, which overlaps it. Both begin near x
            // = 0, where the body drawn after the loop covers the join.
            p.smooth({{0, -r * 0.1}, {s * r * 0.6, -r * 0.95}, {s * r * 1.15, -r * 0.7}, {s * r * 0.9, -r * 0.05}});
            p.ink(col, std::max(1.0, r * 0.07));
            p.smooth({{0, r * 0.05}, {s * r * 0.85, r * 0.15}, {s * r * 0.7, r * 0.75}, {s * r * 0.25, r * 0.55}});
            p.ink(col2, std::max(1.0, r * 0.07));
            p.circle({s * r * 0.62, -r * 0.5}, r * 0.14), p.fill(withAlpha(kWhite, 0.8));
        }
        p.ellipse({0, 0}, r * 0.1, r * 0.5), p.fill(kInk);
        for (double s : {-1.0, 1.0})
            p.move({0, -r * 0.45}),
                p.curve({s * r * 0.1, -r * 0.8}, {s * r * 0.25, -r * 0.9}, {s * r * 0.3, -r * 0.95}),
                p.stroke(kInk, std::max(1.0, r * 0.05));
    });
}

// ------------------------------------------------------------------ sea

void shell(Pen& p, Pt c, double r, double rotDeg, Rgba col) {
    turned(p, c, rotDeg, [&] {
        // a scallop: a fan of ribs over a little hinge
        std::vector<Pt> pts{{-r * 0.28, r * 0.75}};
        const int n = 7;
        for (int i = 0; i <= n; ++i) {
            // The angles run from 1.08 pi to 1.92 pi, about 194 to 346 degrees. Sine is negative
            // there and y grows downwards, so the fan opens upwards. Odd points sit at 0.92 r,
            // which gives the scalloped rim.
            double a = kPi * (1.08 + 0.84 * i / n);
            double rr = (i % 2) ? r * 0.92 : r;
            pts.push_back({std::cos(a) * rr, std::sin(a) * rr * 0.95 + r * 0.15});
        }
        pts.push_back({r * 0.28, r * 0.75});
        p.smooth(pts, true, 0.6);
        p.ink(col, std::max(1.0, r * 0.08));
        // This uses the same angle formula as the rim so the ribs line up with its points; change
        // both together. The first and last angles are left out because they are the side edges of
        // the fan.
        for (int i = 1; i < n; ++i) {
            double a = kPi * (1.08 + 0.84 * i / n);
            p.move({0, r * 0.65}), p.line({std::cos(a) * r * 0.85, std::sin(a) * r * 0.8 + r * 0.15});
            p.stroke(withAlpha(darker(col, 0.35), 0.6), std::max(0.8, r * 0.06));
        }
        // The hinge comes last because it has to cover the spot at 0.65 r where the ribs meet.
        p.poly({{-r * 0.35, r * 0.62}, {r * 0.35, r * 0.62}, {r * 0.22, r * 0.88}, {-r * 0.22, r * 0.88}});
        p.ink(darker(col, 0.1), std::max(0.8, r * 0.06));
    });
}

void starfish(Pen& p, Pt c, double r, double rotDeg, Rgba col) {
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between arm tip and notch, and the -90 puts the
        // first arm at the top for rotation 0. The turn is added to the angles rather than to the
        // context, so the shading of the body still runs straight down the picture.
        double a = (rotDeg - 90 + i * 36) * kPi / 180;
        double rr = (i % 2 == 0) ? r : r * 0.45;
        pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    p.smooth(pts, true, 0.45);
    p.ink(col, std::max(1.0, r * 0.08));
    for (int i = 0; i < 5; ++i) {
        // Steps of 72 degrees are two steps of the outline loop, so the dots fall on the arms and
        // not in the notches.
        double a = (rotDeg - 90 + i * 72) * kPi / 180;
        for (double t : {0.35, 0.6})
            p.circle({c.x + std::cos(a) * r * t, c.y + std::sin(a) * r * t}, std::max(0.8, r * 0.07)),
                p.fill(withAlpha(kWhite, 0.75));
    }
}

void pearl(Pen& p, Pt c, double r, Rgba tint) {
    p.circle(c, r);
    p.ink(mix(hex(0xF4F0FF), tint, 0.35), std::max(0.8, r * 0.16));
    shine(p, c + Pt{-r * 0.35, -r * 0.35}, r * 0.3);
}

void fish(Pen& p, Pt c, double len, double rotDeg, Rgba col) {
    turned(p, c, rotDeg, [&] {
        const double h = len * 0.36;
        // The fish faces left, with the tail on +x. The tail is painted first and its tip at 0.3
        // len lies under the body, which ends at 0.35 len, so no gap shows between them.
        p.poly({{len * 0.3, 0}, {len * 0.55, -h * 0.8}, {len * 0.5, 0}, {len * 0.55, h * 0.8}});
        p.ink(darker(col, 0.1), std::max(1.0, len * 0.04));
        p.move({-len * 0.45, 0});
        p.curve({-len * 0.3, -h}, {len * 0.2, -h}, {len * 0.35, 0});
        p.curve({len * 0.2, h}, {-len * 0.3, h}, {-len * 0.45, 0});
        p.close();
        p.ink(col, std::max(1.0, len * 0.04));
        p.circle({-len * 0.25, -h * 0.15}, len * 0.06), p.fill(kInk);
        p.move({-len * 0.05, -h * 0.7}), p.curve({len * 0.02, -h * 0.2}, {len * 0.02, h * 0.2}, {-len * 0.05, h * 0.7});
        p.stroke(withAlpha(darker(col, 0.3), 0.6), std::max(0.8, len * 0.03));
    });
}

void bubble(Pen& p, Pt c, double r) {
    p.circle(c, r);
    // The path is kept here so that the stroke below can reuse the same circle.
    p.fill(withAlpha(hex(0xCFF4FF), 0.45), true);
    p.stroke(withAlpha(hex(0x3A9BD0), 0.9), std::max(1.0, r * 0.14));
    shine(p, c + Pt{-r * 0.35, -r * 0.35}, r * 0.25);
}

void anchor(Pen& p, Pt c, double r, Rgba col) {
    const double w = std::max(2.0, r * 0.22);
    auto both = [&](auto path) {
        path(), p.stroke(darker(col, 0.45), w + 3);
        path(), p.stroke(col, w);
    };
    both([&] { p.move({c.x, c.y - r * 0.6}), p.line({c.x, c.y + r}); });
    both([&] { p.move({c.x - r * 0.4, c.y - r * 0.3}), p.line({c.x + r * 0.4, c.y - r * 0.3}); });
    both([&] {
        p.move({c.x - r * 0.8, c.y + r * 0.35});
        p.curve({c.x - r * 0.7, c.y + r * 1.0}, {c.x + r * 0.7, c.y + r * 1.0}, {c.x + r * 0.8, c.y + r * 0.35});
    });
    p.circle({c.x, c.y - r * 0.8}, r * 0.22), p.stroke(darker(col, 0.45), w + 3);
    p.circle({c.x, c.y - r * 0.8}, r * 0.22), p.stroke(col, w);
}

// ------------------------------------------------------------------ night sky

void crescent(Pen& p, Pt c, double r, double rotDeg, Rgba col) {
    turned(p, c, rotDeg, [&] {
        cairo_t* cr = p.cr();
        // Without a new sub-path, cairo would join any current point to the start of the arc with
        // a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, -kPi / 2, kPi / 2);
        // The inner arc runs backwards so the outline returns along the hollow side. Its circle
        // reaches x = 0.43 r (-0.45 r + 0.88 r), making the moon 0.57 r thick at its widest, with
        // the horns pointing left. The arcs go straight to cairo, so a Pen warp does not bend
        // them.
        cairo_arc_negative(cr, -r * 0.45, 0, r * 0.88, 1.05, -1.05);
        cairo_close_path(cr);
        p.ink(col, std::max(1.0, r * 0.08));
    });
}

void planet(Pen& p, Pt c, double r, Rgba col, Rgba ring) {
    cairo_t* cr = p.cr();
    // the back of the ring, the ball, then the front of the ring over it
    p.ellipse(c, r * 1.75, r * 0.5, -15), p.stroke(darker(ring, 0.4), std::max(1.0, r * 0.3));
    // This second, narrower stroke leaves (0.3 - 0.18) / 2 = 0.06 r of the dark one showing along
    // each edge, as long as neither minimum width applies.
    p.ellipse(c, r * 1.75, r * 0.5, -15), p.stroke(ring, std::max(1.0, r * 0.18));
    p.circle(c, r), p.ink(col, std::max(1.0, r * 0.1));
    p.ellipse(c + Pt{-r * 0.1, -r * 0.2}, r * 0.8, r * 0.18, -15), p.fill(withAlpha(lighter(col, 0.4), 0.6));
    cairo_save(cr);
    // Only the part below the centre is repainted, which makes the ring seem to pass in front. The
    // box is roomy: the stroked ring reaches at most about 1.9 r sideways and well under 2 r down.
    cairo_rectangle(cr, c.x - r * 3, c.y, r * 6, r * 2);
    cairo_clip(cr);
    // These two ellipses must match the ones behind the ball exactly, or the ring would break
    // where the clip begins.
    p.ellipse(c, r * 1.75, r * 0.5, -15), p.stroke(darker(ring, 0.4), std::max(1.0, r * 0.3));
    p.ellipse(c, r * 1.75, r * 0.5, -15), p.stroke(ring, std::max(1.0, r * 0.18));
    // Drops the clip, which would otherwise cut off whatever is drawn next.
    cairo_restore(cr);
}

void comet(Pen& p, Pt head, double len, double angleDeg, Rgba col) {
    turned(p, head, angleDeg, [&] {
        // The head sits at the origin and the tail runs along +x, so `angleDeg` is the direction
        // the tail points in.
        const double r = len * 0.16;
        p.move({0, -r}), p.curve({len * 0.4, -r * 0.9}, {len * 0.8, -r * 0.3}, {len, 0});
        p.curve({len * 0.8, r * 0.3}, {len * 0.4, r * 0.9}, {0, r});
        p.close();
        p.fill(withAlpha(lighter(col, 0.3), 0.85), true);
        p.stroke(withAlpha(darker(col, 0.3), 0.9), std::max(1.0, r * 0.12));
        // The outer streaks stop sooner, at 0.615 len against 0.75 len for the middle one, and
        // close in on the axis to follow the narrowing tail.
        for (double y : {-0.45, 0.0, 0.45})
            p.move({r, y * r}), p.line({len * (0.75 - std::abs(y) * 0.3), y * r * 0.3}),
                p.stroke(withAlpha(kWhite, 0.7), std::max(1.0, r * 0.12));
        // Taking `angleDeg` off cancels the turn of the context, so the star stays upright. For 30
        // degrees the star is built at -120, and the context adds 30 to give -90, which is
        // straight up.
        starPath(p, {0, 0}, r * 1.5, r * 0.7, 5, -90 - angleDeg);
        p.ink(kGold, std::max(1.0, r * 0.12));
    });
}

void star(Pen& p, Pt c, double r, Rgba col, double rotDeg) {
    // The rotation goes into the point angles, so here -90 means one point up, and the highlight
    // stays at the upper left however the star is turned.
    starPath(p, c, r, r * 0.48, 5, rotDeg);
    p.ink(col, std::max(1.0, r * 0.1));
    shine(p, c + Pt{-r * 0.2, -r * 0.2}, r * 0.14);
}

// ------------------------------------------------------------------ forest

void mushroom(Pen& p, Pt c, double r, Rgba cap) {
    // The stem begins at the centre line and the cap is painted over it afterwards. The cap's
    // lower edge lies between 0.1 r and 0.19 r below the centre, which hides the flat top of the
    // stem.
    p.move({c.x - r * 0.32, c.y}),
        p.curve({c.x - r * 0.36, c.y + r * 0.6}, {c.x - r * 0.3, c.y + r * 0.85}, {c.x - r * 0.2, c.y + r * 0.9});
    p.line({c.x + r * 0.2, c.y + r * 0.9});
    p.curve({c.x + r * 0.3, c.y + r * 0.85}, {c.x + r * 0.36, c.y + r * 0.6}, {c.x + r * 0.32, c.y});
    p.close();
    p.ink(hex(0xFFF4E0), std::max(1.0, r * 0.07));
    p.move({c.x - r, c.y + r * 0.1});
    p.curve({c.x - r * 1.0, c.y - r * 0.9}, {c.x + r * 1.0, c.y - r * 0.9}, {c.x + r, c.y + r * 0.1});
    p.curve({c.x + r * 0.5, c.y + r * 0.22}, {c.x - r * 0.5, c.y + r * 0.22}, {c.x - r, c.y + r * 0.1});
    p.close();
    p.ink(cap, std::max(1.0, r * 0.08));
    for (Pt d : {Pt{-0.45, -0.25}, Pt{0.1, -0.5}, Pt{0.55, -0.15}, Pt{-0.05, -0.08}})
        p.circle({c.x + d.x * r, c.y + d.y * r}, r * 0.13), p.fill(withAlpha(kWhite, 0.95));
}

void acorn(Pen& p, Pt c, double r, double rotDeg) {
    turned(p, c, rotDeg, [&] {
        // The nut is closed by a straight line at -0.1 r. The cup painted next covers that edge,
        // so the two shapes have to keep overlapping if either is moved.
        p.move({-r * 0.7, -r * 0.1});
        p.curve({-r * 0.75, r * 0.7}, {-r * 0.2, r * 1.05}, {0, r * 1.1});
        p.curve({r * 0.2, r * 1.05}, {r * 0.75, r * 0.7}, {r * 0.7, -r * 0.1});
        p.close();
        p.ink(hex(0xD9974A), std::max(1.0, r * 0.08));
        p.move({-r * 0.85, 0});
        p.curve({-r * 0.9, -r * 0.75}, {r * 0.9, -r * 0.75}, {r * 0.85, 0});
        p.curve({r * 0.4, r * 0.12}, {-r * 0.4, r * 0.12}, {-r * 0.85, 0});
        p.close();
        p.ink(hex(0x8A5A33), std::max(1.0, r * 0.08));
        for (double x : {-0.45, 0.0, 0.45})
            p.move({x * r - r * 0.15, -r * 0.35}), p.line({x * r + r * 0.15, -r * 0.05}),
                p.stroke(withAlpha(hex(0x5A3A20), 0.6), std::max(0.8, r * 0.06));
        p.move({0, -r * 0.5}), p.curve({r * 0.05, -r * 0.75}, {r * 0.15, -r * 0.85}, {r * 0.3, -r * 0.9});
        p.stroke(hex(0x5A3A20), std::max(1.0, r * 0.12));
        shine(p, {-r * 0.35, r * 0.35}, r * 0.13);
    });
}

void berries(Pen& p, Pt c, double r, Rgba col) {
    // Negative angles point upwards, so these leaves spread to the upper left and upper right.
    // They come first so the fruit hides the spot where they start.
    leaf(p, c + Pt{0, -r * 0.5}, r * 1.4, r * 0.45, -150, hex(0x4FAE5A));
    leaf(p, c + Pt{0, -r * 0.5}, r * 1.3, r * 0.42, -30, hex(0x5FBE6A));
    // The upper two berries are 1.1 r apart with a radius of 0.55 r, so they just touch; the lower
    // one is painted last and overlaps both.
    for (Pt d : {Pt{-0.55, 0.1}, Pt{0.55, 0.1}, Pt{0, 0.55}}) {
        p.circle(c + d * r, r * 0.55);
        p.ink(col, std::max(1.0, r * 0.08));
        shine(p, c + d * r + Pt{-r * 0.18, -r * 0.18}, r * 0.13);
    }
}

void feather(Pen& p, Pt base, double len, double angleDeg, Rgba col) {
    turned(p, base, angleDeg, [&] {
        const double w = len * 0.2;
        p.move({len * 0.1, 0});
        p.curve({len * 0.3, -w * 1.1}, {len * 0.8, -w * 0.9}, {len, -w * 0.1});
        p.curve({len * 0.8, w * 0.9}, {len * 0.3, w * 1.1}, {len * 0.1, 0});
        p.close();
        p.ink(col, std::max(1.0, w * 0.08));
        // Five pairs of barbs sit between 0.29 and 0.85 len. Each starts 0.04 len before its
        // position and ends 0.06 len after it, so they lean towards the tip.
        for (int i = 1; i < 6; ++i) {
            double x = len * (0.15 + i * 0.14);
            for (double s : {-1.0, 1.0})
                p.move({x - len * 0.04, 0}), p.line({x + len * 0.06, s * w * 0.7}),
                    p.stroke(withAlpha(darker(col, 0.3), 0.6), std::max(0.8, w * 0.06));
        }
        // The shaft is drawn last to cover the barb roots. It starts at 0 while the vane starts at
        // 0.1 len, which leaves a bare quill.
        p.move({0, 0}), p.line({len * 0.95, 0}), p.stroke(darker(col, 0.4), std::max(1.0, w * 0.1));
    });
}

void pinecone(Pen& p, Pt c, double r, double rotDeg) {
    turned(p, c, rotDeg, [&] {
        // The first and last points have x = 0, so they are not repeated on the mirrored side.
        p.mirrored({{0, -r * 1.1}, {r * 0.55, -r * 0.7}, {r * 0.7, 0}, {r * 0.45, r * 0.8}, {0, r * 1.1}}, 0.9);
        p.ink(hex(0xA0673A), std::max(1.0, r * 0.08));
        for (int row = 0; row < 4; ++row) {
            // Rows are 0.45 r apart, and the half-width follows the cone: 0.36, 0.46, 0.44 and
            // 0.34 r from top to bottom.
            double y = -r * 0.7 + row * r * 0.45, w = r * (0.5 - std::abs(row - 1.4) * 0.1);
            // Stepping by `w` places scales at the left, middle and right. The extra 0.1 keeps
            // rounding from losing the last one: with w = 3.6 the values are -3.6, 0 and 3.6, and
            // 7.2 is past the limit of 3.7.
            for (double x = -w; x <= w + 0.1; x += w) {
                p.move({x - r * 0.2, y}),
                    p.curve({x - r * 0.1, y + r * 0.22}, {x + r * 0.1, y + r * 0.22}, {x + r * 0.2, y});
                p.stroke(withAlpha(hex(0x5A3A20), 0.7), std::max(0.8, r * 0.07));
            }
        }
    });
}

}  // namespace artgen
