// Path building and painting in design units, with an optional warp (used for the hair sway).
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace artgen {

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
inline Pt lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }

class Pen {
public:
    explicit Pen(cairo_t* cr) : cr_(cr) {}
    cairo_t* cr() const { return cr_; }
    void setWarp(std::function<Pt(Pt)> w) { warp_ = std::move(w); }
    void clearWarp() { warp_ = nullptr; }

    void newPath() { cairo_new_path(cr_); }
    void move(Pt p);
    void line(Pt p);
    void curve(Pt c1, Pt c2, Pt p);
    void close() { cairo_close_path(cr_); }

    void ellipse(Pt c, double rx, double ry, double rotDeg = 0);
    void circle(Pt c, double r) { ellipse(c, r, r); }
    void rrect(double x, double y, double w, double h, double r);
    void poly(const std::vector<Pt>& pts);
    // Smooth closed (or open) curve through the points (Catmull-Rom).
    void smooth(const std::vector<Pt>& pts, bool closed = true, double tension = 1.0);
    // A symmetric closed smooth shape from its right half, listed from the top centre downwards.
    void mirrored(const std::vector<Pt>& rightHalf, double tension = 1.0);

    void fill(Rgba c, bool keep = false);
    // Fill with a soft top-to-bottom light so flat shapes look plump.
    void shade(Rgba c, bool keep = false);
    void stroke(Rgba c, double w, bool keep = false);
    // The house style: shaded fill and a darker outline of the same colour.
    void ink(Rgba c, double w = 3.0);
    void inkFlat(Rgba c, double w = 3.0);
    // Runs `draw` with painting clipped to the current path, which it uses up; the clip ends with it.
    void clipped(const std::function<void()>& draw);

private:
    Pt map(Pt p) const { return warp_ ? warp_(p) : p; }
    cairo_t* cr_;
    std::function<Pt(Pt)> warp_;
};

// Reusable little motifs, all centred on `c`.
void heartPath(Pen& p, Pt c, double size);
void starPath(Pen& p, Pt c, double rOut, double rIn, int points = 5, double rotDeg = -90);
void sparklePath(Pen& p, Pt c, double r);
void flower(Pen& p, Pt c, double r, int petals, Rgba petal, Rgba middle);
void bow(Pen& p, Pt c, double size, Rgba colour, double rotDeg = 0);
void gem(Pen& p, Pt c, double r, Rgba colour);
void shine(Pen& p, Pt c, double r);  // small white highlight dot

// Text in the game's rounded bold style, centred on (x, y).
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba fill, Rgba outline,
          double outlineWidth);
// Largest size <= `size` at which the text fits `maxWidth`.
double fitText(cairo_t* cr, const std::string& s, double size, double maxWidth);

}  // namespace artgen
