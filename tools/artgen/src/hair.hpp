// The hairdresser's kit: hair is painted as one group (so locks merge into one shape), with the
// face cut free and an optional sway that bends the locks the further they lie from the head.
#pragma once

#include <functional>
#include <vector>

#include "figure.hpp"

namespace artgen {

struct HairKit {
    Pen& p;
    const Character& c;
    Rgba col;
    double R;     // half the face width
    double sway;  // 0 resting .. 1 far end of the sway

    Rgba line() const { return darker(col, 0.45); }
    void mass() { p.ink(col, 3); }
    void strand(Pt a, Pt b, Pt e, double w = 2.5);
    // Skull cover down to `bottom`; clipped so it never wraps round the jaw.
    void cap(double bottom);
    // Curly outline: a ring of bumps around an ellipse.
    void cloud(Pt ctr, double rx, double ry, int bumps, double bump);
    void fringeStraight();
    void fringeSide(int dir);
    void fringeCurly();
    // A fringe whose lower edge runs through `edge` (from her right temple to her left), above the brows.
    void fringe(const std::vector<Pt>& edge, double tension = 0.8);
    void tie(Pt at, Rgba accent);
    // A lock as a closed smooth outline, with a strand or two drawn along it.
    void lock(const std::vector<Pt>& outline, double tension = 1.0);
    // A plait from `from` to `to`, `n` crossed sections of half width `w` narrowing by `taper`.
    void plait(Pt from, Pt to, int n, double w, double taper = 0.3);
    // Clears the face, and below the chin a band of half width `chinClearHalf` (0: none),
    // so hair painted so far never covers the face or the neck.
    void faceWindow(double chinClearHalf);
};

// Paints `body` as one hair group in `col`.
void paintHair(Pen& p, const Character& c, Rgba col, double sway, const std::function<void(HairKit&)>& body);

}  // namespace artgen
