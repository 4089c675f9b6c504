/*
 * Builds a fairy's hair from filled outlines and thin strands, drawn with one pen in one colour.
 * paintHair bends the pen with swayWarp, opens a cairo group, lets the caller's function draw
 * through a HairKit, then lays the finished group on the picture. faceWindow erases what the group
 * holds so far, so back hair belongs before that call and a fringe after it.
 */
#include "hair.hpp"

#include <cmath>

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};

// Nothing within 120 units of the head's centre moves. Beyond that the sideways shift grows with
// the square of the distance, so tips swing while roots stay. With sway 1, a point 280 away has t
// = 1 and moves 16 right and 3 up; at 440, t = 2 gives 64 and 6.
std::function<Pt(Pt)> swayWarp(double sway) {
    const Pt hc = body::headC;
    return [sway, hc](Pt q) {
        double d = std::hypot(q.x - hc.x, q.y - hc.y);
        double t = std::max(0.0, d - 120) / 160.0;
        return Pt{q.x + sway * 16 * t * t, q.y - sway * 3 * t};
    };
}
}  // namespace

void HairKit::strand(Pt a, Pt b, Pt e, double w) {
    p.move(a);
    p.curve(a + (b - a) * 0.6, b, e);
    p.stroke(withAlpha(darker(col, 0.3), 0.55), w);
}

void HairKit::cap(double bottom) {
    cairo_save(p.cr());
    cairo_rectangle(p.cr(), -400, -300, 800, bottom + 300);
    cairo_clip(p.cr());
    p.ellipse({0, 118}, R + 13, body::headRy + 16);
    mass();
    cairo_restore(p.cr());
}

void HairKit::cloud(Pt ctr, double rx, double ry, int bumps, double bump) {
    std::vector<Pt> pts;
    for (int i = 0; i < bumps * 2; ++i) {
        double a = i * kPi / bumps;
        double r = (i % 2 == 0) ? 1.0 : 1.0 - bump;
        pts.push_back({ctr.x + std::cos(a) * rx * r, ctr.y + std::sin(a) * ry * r});
    }
    p.smooth(pts, true, 1.1);
    mass();
}

void HairKit::fringeStraight() {
    std::vector<Pt> pts{{-R + 2, 120}, {-R + 6, 40}, {0, 6}, {R - 6, 40}, {R - 2, 120}};
    const int n = 7;
    // Right to left, because the upper edge above ends at the right; the other direction would
    // make the closed outline cross itself.
    for (int i = n; i >= 0; --i) {
        double x = -R + 8 + (2 * R - 16) * i / n;
        pts.push_back({x, (i % 2 == 0) ? 96.0 : 86.0});
    }
    p.smooth(pts, true, 0.7);
    mass();
    for (int i = 1; i < n; ++i) {
        double x = -R + 8 + (2 * R - 16) * i / n;
        strand({x * 0.8, 30}, {x * 0.95, 60}, {x, 84}, 2);
    }
}

void HairKit::fringeSide(int dir) {
    // Swept to one side, a soft wave over the forehead.
    double d = dir;
    p.smooth({{-d * (R - 2), 130},
              {-d * (R - 8), 40},
              {0, 4},
              {d * (R - 4), 40},
              {d * (R + 2), 130},
              {d * (R - 14), 106},
              {d * 40, 84},
              {-d * 10, 76},
              {-d * 55, 88},
              {-d * (R - 22), 112}},
             true, 0.9);
    mass();
    strand({d * 10, 20}, {d * 30, 50}, {d * 70, 90});
    strand({-d * 20, 24}, {-d * 40, 50}, {-d * 70, 96});
}

void HairKit::fringeCurly() {
    std::vector<Pt> pts{{-R - 2, 130}, {-R + 2, 40}, {0, 0}, {R - 2, 40}, {R + 2, 130}};
    const int n = 6;
    for (int i = n; i >= 0; --i) {
        double x = -R + 10 + (2 * R - 20) * i / n;
        pts.push_back({x, 80.0 + 6 * std::sin(i * 1.7)});
        if (i > 0) pts.push_back({x - (2 * R - 20) / n / 2, 66.0});
    }
    p.smooth(pts, true, 1.0);
    mass();
}

void HairKit::fringe(const std::vector<Pt>& edge, double tension) {
    std::vector<Pt> pts{{R + 2, 130}, {R - 4, 40}, {0, 4}, {-R + 4, 40}, {-R - 2, 130}};
    for (auto it = edge.rbegin(); it != edge.rend(); ++it) pts.push_back(*it);
    p.smooth(pts, true, tension);
    mass();
    for (size_t i = 1; i + 1 < edge.size(); i += 2)
        strand({edge[i].x * 0.6, 24}, {edge[i].x * 0.9, 50}, edge[i] + Pt{0, -8}, 2);
}

void HairKit::tie(Pt at, Rgba accent) {
    p.ellipse(at, 11, 14);
    p.ink(accent, 2.5);
    shine(p, at + Pt{-3, -5}, 3);
}

void HairKit::lock(const std::vector<Pt>& outline, double tension) {
    p.smooth(outline, true, tension);
    mass();
    // The strand runs from midway between the first and last points to midway between the middle
    // two (points 2 and 3 of 6), so the outline must go down one side of the lock and come back up
    // the other.
    if (outline.size() >= 6) {
        size_t n = outline.size();
        Pt a = lerp(outline[0], outline[n - 1], 0.5), e = lerp(outline[n / 2 - 1], outline[n / 2], 0.5);
        strand(lerp(a, e, 0.1), lerp(a, e, 0.5) + Pt{6, 0}, lerp(a, e, 0.85));
    }
}

void HairKit::plait(Pt from, Pt to, int n, double w, double taper) {
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        Pt q = lerp(from, to, t);
        double ww = w * (1 - taper * t);
        // Minus 90 degrees, so that a plait hanging straight down gets angle 0 and its sections
        // lean only by the alternating 22.
        double ang = std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi - 90;
        p.ellipse(q, ww, (to.y - from.y) / n * 0.62 + 4, ang + ((i % 2 == 0) ? 22 : -22));
        mass();
        strand(q + Pt{-ww * 0.55, -4}, q, q + Pt{ww * 0.5, 6}, 2);
    }
}

// Needs paintHair's group around it: CLEAR erases whatever the current target holds, and without
// the group that would include the body. The warp is off during the cut because the face does not
// sway, and is set again for the hair that follows.
void HairKit::faceWindow(double chinClearHalf) {
    cairo_t* cr = p.cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    p.clearWarp();
    p.ellipse({0, 150}, R - 9, body::headRy - 12);
    p.fill(kWhite);
    if (chinClearHalf > 0) {
        p.poly({{-chinClearHalf, 200}, {chinClearHalf, 200}, {chinClearHalf + 10, 700}, {-chinClearHalf - 10, 700}});
        p.fill(kWhite);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    p.setWarp(swayWarp(sway));
}

void paintHair(Pen& p, const Character& c, Rgba col, double sway, const std::function<void(HairKit&)>& body) {
    cairo_t* cr = p.cr();
    p.setWarp(swayWarp(sway));
    HairKit k{p, c, col, c.headRx, sway};
    cairo_push_group(cr);
    body(k);
    p.clearWarp();
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace artgen
