/*
 * Builds the outlines and draws the shared pieces that clothes, gloves, shoes and jewellery are
 * made of, in the design units of the body. Garment outlines are right-half point lists that start
 * on the centre line and run down the side; withHem finishes one with a hem, and skirtFabric
 * mirrors it, paints it and puts the forearms back on top. Arm, leg and wrist pieces take s, 1 or
 * -1, to mirror them. Nothing is stored between calls except what is already drawn, so call order
 * is layer order: later pieces cover earlier ones.
 */
#include "garment.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

// ------------------------------------------------------------------ tops and dresses

std::vector<Pt> bodice(double neckY, double waistY, double waistHalf) {
    // The list ends at the side of the waist, not on the centre line, so hem points have to follow
    // before it is mirrored. A waistY above 392 would fold the side back on itself.
    return {{0, neckY}, {34, neckY - 8}, {60, 316}, {84, 322}, {88, 350}, {80, 392}, {waistHalf, waistY}};
}

std::vector<Pt> torso(double hem, double neck, double hemHalf) {
    return {{0, neck},          {30, neck - 12},      {60, 306},   {86, 318}, {92, 350}, {82, 392}, {66, 450},
            {hemHalf, hem - 6}, {hemHalf * 0.5, hem}, {0, hem + 2}};
}

std::vector<Pt> sleevelessTop() {
    return {{0, 350}, {42, 336}, {52, 304}, {70, 304}, {84, 340}, {82, 392}, {66, 450}, {74, 502}, {0, 508}};
}

// The slopes meet where they change: at y 400 the first gives 112 + 60 * 0.2 = 124, which is where
// the second starts. Long and bell sleeves, bands and gloves add their margins to this edge, so a
// change here moves them together.
double armOuter(double y) {
    if (y < 400) return 112 + (y - 340) * 0.2;
    if (y < 455) return 124 + (y - 400) * 0.18;
    return 134 + (y - 452) * 0.18;
}

double armInner(double y) {
    if (y < 400) return 80 + (y - 362) * 0.3;
    if (y < 456) return 92 + (y - 404) * 0.24;
    return 104 + (y - 456) * 0.22;
}

void longSleeve(Pen& p, double s, double toY, Rgba col, Print pr, Rgba pc) {
    std::vector<Pt> pts{{s * 62.0, 306}, {s * 98.0, 306}, {s * 118.0, 340}};
    // Points go down the outer edge, across the cuff and back up the inner edge, so the outline
    // never crosses itself. With toY 540 the outer points sit at 400, 450 and 500, the inner ones
    // at 490 and 440.
    for (double y = 400; y <= toY; y += 50) pts.push_back({s * (armOuter(y) + 7), y});
    pts.push_back({s * (armOuter(toY) + 8), toY});
    pts.push_back({s * (armInner(toY) - 6), toY + 4});
    for (double y = toY - 50; y >= 400; y -= 50) pts.push_back({s * (armInner(y) - 6), y});
    pts.push_back({s * 74.0, 360});
    smoothFabric(p, pts, 0.8, col, pr, pc);
}

void puffSleeve(Pen& p, double s, Rgba col, double size) {
    p.ellipse({s * 100.0, 338}, 32 * size, 30 * size, s * 20);
    p.ink(col, 3);
    // Only the ellipse follows size; the three folds keep their place between y 314 and 362.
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

void bellSleeve(Pen& p, double s, double toY, Rgba col) {
    smoothFabric(p,
                 {{s * 62.0, 306},
                  {s * 98.0, 306},
                  {s * 120.0, 350},
                  {s * 132.0, 440},
                  {s * (armOuter(toY) + 30), toY},
                  {s * (armOuter(toY) - 10), toY + 12},
                  {s * (armInner(toY) - 16), toY + 2},
                  {s * 96.0, 430},
                  {s * 78.0, 362}},
                 0.8, col);
}

void strap(Pen& p, double s, Rgba col, double width) {
    p.move({s * 50.0, 348}), p.curve({s * 54.0, 330}, {s * 60.0, 314}, {s * 66.0, 300});
    // The wider dark stroke goes first and leaves 1.5 units showing on each side of the strap as
    // its edge.
    p.stroke(darker(col, 0.45), width + 3);
    p.move({s * 50.0, 348}), p.curve({s * 54.0, 330}, {s * 60.0, 314}, {s * 66.0, 300});
    p.stroke(col, width);
}

void sash(Pen& p, double y, double halfW, Rgba col, bool withBow) {
    p.rrect(-halfW, y - 9, 2 * halfW, 18, 7);
    p.ink(col, 2.5);
    if (withBow) bow(p, {30, y}, 22, col);
}

void waistband(Pen& p, Rgba col) {
    p.rrect(-68, 452, 136, 24, 10);
    p.ink(col, 2.5);
}

std::vector<Pt> hemRight(double xOuter, double y, int n, double depth, Hem kind) {
    std::vector<Pt> pts;
    // A straight hem needs only three points and ignores n; the slight drop towards the centre
    // makes it curve like cloth round a body.
    if (kind == Hem::Straight) return {{xOuter, y}, {xOuter * 0.5, y + depth * 0.3}, {0, y + depth * 0.4}};
    // The other kinds give 2n + 1 points, odd ones low, so the centre line always falls on a high
    // point. For xOuter 200 and n 2, x runs 200, 150, 100, 50, 0 with the low points at 150 and
    // 50. n must be at least 1, or t becomes 0 / 0.
    for (int i = 0; i <= 2 * n; ++i) {
        double t = static_cast<double>(i) / (2 * n);
        double x = xOuter * (1 - t);
        bool low = i % 2 == 1;
        switch (kind) {
            case Hem::Zigzag: pts.push_back({x, y + (low ? depth : 0)}); break;
            case Hem::Scallop:
                if (low)
                    pts.push_back({x, y + depth});
                else
                    pts.push_back({x, y});
                break;
            // Low points shift outwards by half a step, which makes the waves lean instead of
            // hanging evenly.
            case Hem::Wave: pts.push_back({x + (low ? xOuter / (4.0 * n) : 0), y + (low ? depth : depth * 0.2)}); break;
            case Hem::Petal:
                if (low)
                    pts.push_back({x, y + depth});
                else
                    pts.push_back({x, y - depth * 0.25});
                break;
            default: break;
        }
    }
    return pts;
}

// The hem brings its own corner at xOuter, so top should stop before it. top is a copy, and the
// caller's list stays as it was.
std::vector<Pt> withHem(std::vector<Pt> top, double xOuter, double y, int n, double depth, Hem kind) {
    for (Pt q : hemRight(xOuter, y, n, depth, kind)) top.push_back(q);
    return top;
}

// shape must only lay a path, without painting, because the path is filled and stroked here to
// make a mask.
void armsInFront(Pen& p, const Character& c, const std::function<void()>& shape) {
    if (drawingIcon()) return;
    cairo_t* cr = p.cr();
    // The first group collects the covered area as a mask. The 18 wide stroke extends it 9 units
    // beyond the path.
    cairo_push_group(cr);
    shape();
    p.fill(kWhite, true);
    p.stroke(kWhite, 18);  // wide enough for a thick trim or ring along the edge
    cairo_pattern_t* mask = cairo_pop_group(cr);
    // The second group holds the arms alone. Pushing a group saves the cairo state and popping
    // restores it, so the clip below ends with the group.
    cairo_push_group(cr);
    // Only the forearms and hands: the upper arm stays behind the bodice.
    cairo_rectangle(cr, -400, 430, 800, 400);
    cairo_clip(cr);
    for (double s : {-1.0, 1.0}) drawArm(p, c, s);
    cairo_pop_group_to_source(cr);
    // The arms show only where the mask is opaque, so skin outside the garment is not painted
    // twice. The popped mask belongs to this function and has to be destroyed.
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
}

void skirtFabric(Pen& p, const Character& c, const std::vector<Pt>& rightHalf, Rgba col, Print pr, Rgba pc,
                 double scale, double tension) {
    garmentFabric(
        p, c, [&] { p.mirrored(rightHalf, tension); }, col, pr, pc, scale);
}

void garmentFabric(Pen& p, const Character& c, const std::function<void()>& shape, Rgba col, Print pr, Rgba pc,
                   double scale) {
    // Fabric has to come first, since the arms are painted over it. Both calls receive shape, so
    // it must lay the same path each time.
    fabric(p, shape, col, pr, pc, scale);
    armsInFront(p, c, shape);
}

// ------------------------------------------------------------------ gloves

void armBand(Pen& p, double s, double y, double h, Rgba col) {
    p.smooth({{s * (armInner(y) - 5), y - h / 2},
              {s * (armOuter(y) + 5), y - h / 2 - 2},
              {s * (armOuter(y + h / 2) + 6), y + h / 2},
              {s * (armInner(y + h / 2) - 6), y + h / 2 + 2}},
             true, 0.5);
    p.ink(col, 2.5);
}

void glove(Pen& p, double s, double top, Rgba col, GloveCut cut, double grow) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // Mirroring the whole space lets the rest of the glove use right-side coordinates for either
    // hand.
    cairo_scale(cr, s, 1);
    const Pt h = body::hand;
    // Offsets grow from the centre of the hand, so a larger glove stays centred on it.
    auto at = [&](double dx, double dy) { return Pt{h.x + dx * grow, h.y + dy * grow}; };
    // up the forearm
    if (top < 566) {
        // The sleeve of the glove bends through a midpoint to follow the arm: top 466 gives mid
        // 516. It ends near y 566, where the palm, drawn later, overlaps it. With top at 566 or
        // below only the hand is drawn.
        const double mid = (top + 566) / 2;
        p.smooth({{armOuter(top) + 5, top},
                  {armOuter(mid) + 5, mid},
                  {h.x + 21 * grow, 566},
                  {h.x - 19 * grow, 570},
                  {armInner(mid) - 5, mid},
                  {armInner(top) - 5, top}},
                 true, 0.6);
        p.ink(col, 3);
    }
    // the hand: thumb on the inner side, then the palm with its fingers
    p.ellipse(at(-19, -4), 10, 17, 28);
    p.ink(darker(col, 0.04), 2.5);
    std::vector<Pt> palm{at(-17, -30), at(19, -30), at(24, -6), at(23, 14)};
    if (cut == GloveCut::Fingers) {
        // Each finger adds a tip and then the gap beside it; the two middle tips reach 5 units
        // further.
        for (double fx : {16.0, 6.0, -4.0, -13.0}) {
            palm.push_back(at(fx + 3, 30 + (fx == 6.0 || fx == -4.0 ? 5 : 0)));
            palm.push_back(at(fx - 2.5, 24));
        }
        // The last finger has no neighbour, so its gap point is replaced by one on the side of the
        // palm.
        palm.back() = at(-17, 18);
    } else if (cut == GloveCut::Mitten) {
        palm.push_back(at(14, 34));
        palm.push_back(at(-4, 36));
        palm.push_back(at(-16, 22));
    } else {
        palm.push_back(at(16, 18));
        palm.push_back(at(-2, 19));
        palm.push_back(at(-16, 14));
    }
    palm.push_back(at(-21, -6));
    // The lower tension keeps the fingers apart, where the fuller curve of the other cuts would
    // round them together.
    p.smooth(palm, true, cut == GloveCut::Fingers ? 0.55 : 0.9);
    p.ink(col, 3);
    if (cut == GloveCut::Fingers) {
        for (double fx : {11.0, 1.0, -9.0})
            p.move(at(fx, 26)), p.line(at(fx, 12)), p.stroke(withAlpha(darker(col, 0.4), 0.8), 2);
    }
    if (cut == GloveCut::Fingerless) {
        for (double fx : {13.0, 4.0, -5.0, -13.0})
            p.ellipse(at(fx, 24), 4.5, 7), p.fill(withAlpha(darker(col, 0.3), 0.7));
    }
    // a seam across the back of the hand
    p.move(at(-12, -18)), p.curve(at(-2, -14), at(8, -14), at(18, -18));
    p.stroke(withAlpha(lighter(col, 0.5), 0.8), 2);
    cairo_restore(cr);
}

// ------------------------------------------------------------------ shoes

void shoeToe(Pen& p, double fx, double top, Rgba col) {
    const double fy = body::foot.y;
    p.smooth(
        {{fx - 30, top}, {fx + 30, top}, {fx + 35, fy + 4}, {fx + 26, fy + 18}, {fx - 26, fy + 18}, {fx - 35, fy + 4}},
        true, 0.8);
    p.ink(col, 3);
}

void shoeSole(Pen& p, double fx, Rgba col, double w, double thick) {
    // The sole starts at 978 + 8 = 986, so the default thickness of 14 ends exactly at 1000, the
    // ground line. A thicker one reaches below it.
    p.rrect(fx - w, body::foot.y + 8, 2 * w, thick, thick / 2);
    p.ink(col, 2);
}

void shoeShaft(Pen& p, double s, double top, Rgba col, double flare) {
    // Leg edges for side 1, each with a bend at y 880 where both formulas agree (58 outside, 20
    // inside). The ankle end of the shaft is fixed at 940 to 965, so top has to lie above that.
    auto outer = [](double y) { return y < 880 ? 66 - (y - 780) * 0.08 : 58 - (y - 880) * 0.05; };
    auto inner = [](double y) { return y < 880 ? 14 + (y - 780) * 0.06 : 20 + (y - 880) * 0.08; };
    p.smooth({{s * (inner(top) - 5 - flare * 0.4), top},
              {s * (outer(top) + 5 + flare), top},
              {s * (outer(940) + 6), 940},
              {s * (outer(940) + 6), 965},
              {s * (inner(940) - 6), 965},
              {s * (inner(940) - 6), 940}},
             true, 0.5);
    p.ink(col, 3);
}

// ------------------------------------------------------------------ bracelets

Pt acrossWrist(double s, double t, double off, double sag) {
    const Pt w{s * 140.0, 550 + off};
    // The angle is square to the slanting forearm, about -11 degrees for s 1 and +11 for s -1. t
    // moves 25 units along it to either edge, and sag bows the middle towards the hand, fading to
    // nothing at t = -1 and 1.
    const double a = std::atan2(110.0, s * 21.0) - kPi / 2;
    return {w.x + std::cos(a) * 25 * t - std::sin(a) * sag * (1 - t * t),
            w.y + std::sin(a) * 25 * t + std::cos(a) * sag * (1 - t * t)};
}

void wristBand(Pen& p, double s, double off, double width, Rgba col) {
    std::vector<Pt> pts;
    // Running t slightly past 1 carries the band 26.25 units from the middle, just over the edges
    // of the wrist.
    for (int i = 0; i <= 8; ++i) pts.push_back(acrossWrist(s, -1.05 + 2.1 * i / 8, off));
    p.smooth(pts, false);
    p.stroke(darker(col, 0.4), width + 3);
    p.smooth(pts, false);
    p.stroke(col, width);
}

// ------------------------------------------------------------------ necklaces

std::vector<Pt> neckChain(double depth, double spread, int n) {
    std::vector<Pt> pts;
    for (int i = 0; i <= n; ++i) {
        double t = -1 + 2.0 * i / n;
        // A parabola: the ends stay at y 294 and the middle hangs depth lower. With depth 60, t =
        // 0.5 gives 294 + 45 = 339. An even n puts a point at the lowest spot, where a pendant can
        // hang.
        pts.push_back({t * spread, 294 + depth * (1 - t * t)});
    }
    return pts;
}

void chainLine(Pen& p, const std::vector<Pt>& pts, Rgba col, double width) {
    p.smooth(pts, false), p.stroke(darker(col, 0.45), width + 2);
    p.smooth(pts, false), p.stroke(col, width);
}

// ------------------------------------------------------------------ hair ornaments

Pt aroundHead(const Character& c, double deg, double extra) {
    // y grows downwards, so negative degrees go up: -90 with extra 0 gives (0, -1), just above the
    // top of the head.
    double a = deg * kPi / 180;
    return {std::cos(a) * (c.headRx + extra), body::headC.y - 16 + std::sin(a) * (body::headRy + extra)};
}

// ------------------------------------------------------------------ accessories

void grip(Pen& p, const Character& c, Pt at, double rotDeg) {
    if (drawingIcon()) return;
    p.ellipse(at, 15, 11, rotDeg);
    p.inkFlat(c.skin, 2);
    p.move(at + Pt{-6, -4}), p.line(at + Pt{-6, 5}), p.stroke(withAlpha(darker(c.skin, 0.35), 0.6), 1.5);
    p.move(at + Pt{2, -5}), p.line(at + Pt{2, 5}), p.stroke(withAlpha(darker(c.skin, 0.35), 0.6), 1.5);
}

void drawAtLeast(Pen& p, const Character& c, double minSize, double minArea, double s, const Pt* about,
                 const std::function<void(Pen&)>& draw) {
    // draw runs once here to be measured and again at the end for real, so it must draw the same
    // thing both times.
    const Image alone = renderPart(c, draw);
    Rect area{0, 0, kCanvasW, kCanvasH};
    if (s > 0) area = {static_cast<int>(kOriginX), 0, kCanvasW - static_cast<int>(kOriginX), kCanvasH};
    if (s < 0) area = {0, 0, static_cast<int>(kOriginX), kCanvasH};
    const Rect r = contentBounds(alone, area);
    // Nothing visible on the chosen side means nothing to scale, and nothing is drawn.
    if (r.empty()) return;
    const double k = unitScale(c), top = kBaseline - 1000 * k;
    // Only pixels more than half opaque count as covered, so faint glows don't pass for size.
    long covered = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) covered += alone.alpha(x, y) > 128;
    // a little over, so the soft edge of the drawing still reaches the size
    const double size = std::max(r.w, r.h) / k, coveredArea = std::max(1.0, covered / (k * k));
    // Area grows with the square of the scale, hence the root. A 50 unit bracelet with minSize 85
    // needs 87.55 / 50 = 1.75; if its area asks for less, 1.75 wins. The lower limit of 1 means
    // large drawings are never shrunk.
    const double f = std::clamp(std::max(minSize * 1.03 / size, std::sqrt(minArea * 1.05 / coveredArea)), 1.0, 2.5);
    const Pt mid = about ? *about : Pt{(r.x + r.w / 2.0 - kOriginX) / k, (r.y + r.h / 2.0 - top) / k};
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // The clip is set before scaling, so its edge stays on the body's centre line however much the
    // drawing grows.
    if (s != 0) cairo_rectangle(cr, s > 0 ? 0 : -2000, -2000, 2000, 5000), cairo_clip(cr);
    cairo_translate(cr, mid.x, mid.y);
    cairo_scale(cr, f, f);
    cairo_translate(cr, -mid.x, -mid.y);
    draw(p);
    cairo_restore(cr);
}

// The slip is checked second, on the colour already adjusted for the skin.
Rgba onSkin(const Character& c, Rgba col) { return visibleOn(visibleOn(col, c.skin, 30), c.slip, 24); }

}  // namespace artgen
