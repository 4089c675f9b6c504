/*
 * Builds paths point by point on a cairo context and paints them, then uses this to draw hearts,
 * stars, flowers, bows, gems and text. A point passes through the pen's warp in move, line or
 * curve before cairo sees it, and the larger shapes are made from those three, so a warp bends
 * them too. Callers lay down a path first and then call a painting method, which uses the path up
 * unless it is told to keep it. Text goes straight to cairo and takes no warp.
 */
#include "pen.hpp"

#include <cmath>

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
void source(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
}  // namespace

void Pen::move(Pt p) {
    p = map(p);
    cairo_move_to(cr_, p.x, p.y);
}
void Pen::line(Pt p) {
    p = map(p);
    cairo_line_to(cr_, p.x, p.y);
}
// Only the end point and the two handles are warped, so the result is still a single Bezier. One
// long curve therefore follows a strong warp less closely than several short ones.
void Pen::curve(Pt c1, Pt c2, Pt p) {
    c1 = map(c1);
    c2 = map(c2);
    p = map(p);
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, p.x, p.y);
}

void Pen::ellipse(Pt c, double rx, double ry, double rotDeg) {
    // Four Bezier quarters so the warp bends ellipses like everything else.
    const double k = 0.5522847498;
    double a = rotDeg * kPi / 180.0, ca = std::cos(a), sa = std::sin(a);
    auto P = [&](double x, double y) { return Pt{c.x + x * ca - y * sa, c.y + x * sa + y * ca}; };
    move(P(rx, 0));
    curve(P(rx, ry * k), P(rx * k, ry), P(0, ry));
    curve(P(-rx * k, ry), P(-rx, ry * k), P(-rx, 0));
    curve(P(-rx, -ry * k), P(-rx * k, -ry), P(0, -ry));
    curve(P(rx * k, -ry), P(rx, -ry * k), P(rx, 0));
    close();
}

// The radius is cut to half the shorter side so that opposite corners cannot overlap: with w 100,
// h 20 and r 30 it becomes 10, and the upright edges shrink to nothing. A radius of 0 gives a
// plain rectangle.
void Pen::rrect(double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    const double k = 0.5522847498 * r;
    move({x + r, y});
    line({x + w - r, y});
    curve({x + w - r + k, y}, {x + w, y + r - k}, {x + w, y + r});
    line({x + w, y + h - r});
    curve({x + w, y + h - r + k}, {x + w - r + k, y + h}, {x + w - r, y + h});
    line({x + r, y + h});
    curve({x + r - k, y + h}, {x, y + h - r + k}, {x, y + h - r});
    line({x, y + r});
    curve({x, y + r - k}, {x + r - k, y}, {x + r, y});
    close();
}

void Pen::poly(const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    move(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) line(pts[i]);
    close();
}

// Draws one Bezier per pair of neighbouring points, so the curve passes through the points
// themselves. Fewer than two points add nothing to the path.
void Pen::smooth(const std::vector<Pt>& pts, bool closed, double tension) {
    const size_t n = pts.size();
    if (n < 2) return;
    // A closed curve wraps its indices, so -1 is the last point; n is added after the first
    // remainder because % on a negative number gives a negative result in C++. An open curve
    // repeats its end points instead.
    auto at = [&](long i) {
        if (closed)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        if (i < 0) return pts[0];
        if (i >= static_cast<long>(n)) return pts[n - 1];
        return pts[static_cast<size_t>(i)];
    };
    move(pts[0]);
    long segs = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segs; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // With tension 1, p0 (0,0), p1 (3,3) and p2 (6,0) put c1 at (4,3): a sixth of the step
        // from p0 to p2, added to p1. Tension 0 leaves the handles on the points and gives
        // straight sides.
        Pt c1 = p1 + (p2 - p0) * (tension / 6.0);
        Pt c2 = p2 - (p3 - p1) * (tension / 6.0);
        curve(c1, c2, p2);
    }
    if (closed) close();
}

void Pen::mirrored(const std::vector<Pt>& half, double tension) {
    std::vector<Pt> all = half;
    // Walk back up the left side, skipping points that lie on the centre line.
    for (size_t i = half.size(); i-- > 0;) {
        // A half of (0,-10), (5,0), (0,10) gains only (-5,0). Mirroring the centre points as well
        // would repeat them and put zero-length segments into the closed curve.
        if (std::abs(half[i].x) < 1e-9) continue;
        all.push_back({-half[i].x, half[i].y});
    }
    smooth(all, true, tension);
}

void Pen::fill(Rgba c, bool keep) {
    source(cr_, c);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

// The gradient spans the top and bottom of the current path, so the path must be complete before
// the call. For a path from y 100 to 200 the plain colour sits at 155, lighter above and darker
// below.
void Pen::shade(Rgba c, bool keep) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgba top = lighter(c, 0.35), bottom = darker(c, 0.08);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, g);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(g);
}

void Pen::stroke(Rgba c, double w, bool keep) {
    source(cr_, c);
    cairo_set_line_width(cr_, w);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

// The fill keeps the path because the stroke needs it. The outline is more solid than the fill:
// alpha 0.5 gives 0.8, and 0.7 or more gives 1.
void Pen::ink(Rgba c, double w) {
    shade(c, true);
    stroke(withAlpha(darker(c, 0.45), std::min(1.0, c.a + 0.3)), w);
}

void Pen::inkFlat(Rgba c, double w) {
    fill(c, true);
    stroke(withAlpha(darker(c, 0.45), std::min(1.0, c.a + 0.3)), w);
}

// cairo_clip empties the path, so `draw` can start its own shapes at once. The restore also undoes
// colour, line and transform changes made inside `draw`.
void Pen::clipped(const std::function<void()>& draw) {
    cairo_save(cr_);
    cairo_clip(cr_);
    draw();
    cairo_restore(cr_);
}

void heartPath(Pen& p, Pt c, double s) {
    p.move({c.x, c.y + s * 0.9});
    p.curve({c.x - s * 0.35, c.y + s * 0.55}, {c.x - s, c.y + s * 0.15}, {c.x - s, c.y - s * 0.3});
    p.curve({c.x - s, c.y - s * 0.85}, {c.x - s * 0.25, c.y - s * 1.0}, {c.x, c.y - s * 0.45});
    p.curve({c.x + s * 0.25, c.y - s * 1.0}, {c.x + s, c.y - s * 0.85}, {c.x + s, c.y - s * 0.3});
    p.curve({c.x + s, c.y + s * 0.15}, {c.x + s * 0.35, c.y + s * 0.55}, {c.x, c.y + s * 0.9});
    p.close();
}

// Outer and inner points take turns, 180/n degrees apart: n 5 gives ten points at 36 degree steps.
// Since y grows downwards, a `rot` of -90 puts the first outer point at the top.
void starPath(Pen& p, Pt c, double ro, double ri, int n, double rot) {
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * n; ++i) {
        double a = (rot + i * 180.0 / n) * kPi / 180.0;
        double r = (i % 2 == 0) ? ro : ri;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    p.poly(pts);
}

void sparklePath(Pen& p, Pt c, double r) {
    const double k = r * 0.18;
    p.move({c.x, c.y - r});
    // Both handles sit on the same spot near the centre, which pulls each side inwards and leaves
    // four sharp tips.
    p.curve({c.x + k, c.y - k}, {c.x + k, c.y - k}, {c.x + r, c.y});
    p.curve({c.x + k, c.y + k}, {c.x + k, c.y + k}, {c.x, c.y + r});
    p.curve({c.x - k, c.y + k}, {c.x - k, c.y + k}, {c.x - r, c.y});
    p.curve({c.x - k, c.y - k}, {c.x - k, c.y - k}, {c.x, c.y - r});
    p.close();
}

void flower(Pen& p, Pt c, double r, int petals, Rgba petal, Rgba middle) {
    for (int i = 0; i < petals; ++i) {
        double a = i * 2 * kPi / petals - kPi / 2;
        // The long axis points away from the centre, so a petal runs from 0.05 r to 1.05 r. Its
        // inner end is hidden later by the middle, whose radius is 0.32 r.
        p.ellipse({c.x + std::cos(a) * r * 0.55, c.y + std::sin(a) * r * 0.55}, r * 0.5, r * 0.36, a * 180 / kPi);
        p.ink(petal, std::max(1.0, r * 0.08));
    }
    p.circle(c, r * 0.32);
    p.ink(middle, std::max(1.0, r * 0.07));
    shine(p, {c.x - r * 0.1, c.y - r * 0.1}, r * 0.1);
}

// Moves and turns the context so the parts can be written around (0, 0); the restore at the end
// gives the caller's transform back.
void bow(Pen& p, Pt c, double s, Rgba col, double rot) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, rot * kPi / 180);
    // tails first, loops over them, knot on top
    p.poly({{-s * 0.15, s * 0.1}, {-s * 0.55, s * 0.9}, {-s * 0.3, s * 0.8}, {-s * 0.15, s * 0.95}, {0, s * 0.15}});
    p.ink(darker(col, 0.1), s * 0.06);
    p.poly({{s * 0.15, s * 0.1}, {s * 0.55, s * 0.9}, {s * 0.3, s * 0.8}, {s * 0.15, s * 0.95}, {0, s * 0.15}});
    p.ink(darker(col, 0.1), s * 0.06);
    // `side` flips the x coordinates and the tilt of the highlight, so both loops come from the
    // same numbers.
    for (int side : {-1, 1}) {
        p.move({0, 0});
        p.curve({side * s * 0.4, -s * 0.75}, {side * s * 1.1, -s * 0.55}, {side * s * 1.0, 0});
        p.curve({side * s * 1.0, s * 0.5}, {side * s * 0.4, s * 0.45}, {0, 0});
        p.close();
        p.ink(col, s * 0.07);
        p.ellipse({side * s * 0.55, -s * 0.15}, s * 0.18, s * 0.1, side * -25);
        p.fill(withAlpha({1, 1, 1, 1}, 0.45));
    }
    p.ellipse({0, 0}, s * 0.22, s * 0.26);
    p.ink(darker(col, 0.05), s * 0.06);
    cairo_restore(cr);
}

void gem(Pen& p, Pt c, double r, Rgba col) {
    p.poly({{c.x, c.y - r},
            {c.x + r * 0.85, c.y - r * 0.25},
            {c.x + r * 0.5, c.y + r},
            {c.x - r * 0.5, c.y + r},
            {c.x - r * 0.85, c.y - r * 0.25}});
    p.ink(col, std::max(1.0, r * 0.12));
    p.poly({{c.x - r * 0.35, c.y - r * 0.45}, {c.x, c.y - r * 0.75}, {c.x + r * 0.1, c.y - r * 0.2}});
    p.fill(withAlpha({1, 1, 1, 1}, 0.7));
}

void shine(Pen& p, Pt c, double r) {
    p.circle(c, r);
    p.fill({1, 1, 1, 0.85});
}

static void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Measures at `size` and scales in proportion: an advance of 200 at size 40 with a limit of 150
// gives 30. Text with no advance keeps its size, which also avoids a division by zero. The font
// stays selected on the context.
double fitText(cairo_t* cr, const std::string& s, double size, double maxWidth) {
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    if (e.x_advance <= maxWidth || e.x_advance <= 0) return size;
    return size * maxWidth / e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba fill, Rgba outline, double ow) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the ink vertically rather than the baseline: with y_bearing -20 and height 24 the
    // baseline lands at y + 8, so the ink runs from y - 12 to y + 12.
    cairo_move_to(cr, x - e.x_advance / 2 - e.x_bearing * 0, y - (e.y_bearing + e.height / 2));
    cairo_text_path(cr, s.c_str());
    if (ow > 0) {
        cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
        // A stroke lies half inside the letters and the fill covers that half, so double the width
        // leaves `ow` showing outside.
        cairo_set_line_width(cr, ow * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
