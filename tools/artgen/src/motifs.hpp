// Small themed pictures the wardrobes are built from: garden, sea, night sky and forest motifs.
// Each is centred on `c` (or grows from `base`) in design units and inked in the house style.
#pragma once

#include "pen.hpp"

namespace artgen {

// garden
void leaf(Pen& p, Pt base, double len, double width, double angleDeg, Rgba col);
void tulip(Pen& p, Pt c, double r, Rgba col);
void rose(Pen& p, Pt c, double r, Rgba col);
void daisy(Pen& p, Pt c, double r, Rgba petals = {1, 1, 1, 1});
void ladybird(Pen& p, Pt c, double r, double rotDeg = 0);
void bee(Pen& p, Pt c, double r, double rotDeg = 0);
void butterfly(Pen& p, Pt c, double r, Rgba col, Rgba col2, double rotDeg = 0);
// sea
void shell(Pen& p, Pt c, double r, double rotDeg, Rgba col);
void starfish(Pen& p, Pt c, double r, double rotDeg, Rgba col);
void pearl(Pen& p, Pt c, double r, Rgba tint = {1, 1, 1, 1});
void fish(Pen& p, Pt c, double len, double rotDeg, Rgba col);
void bubble(Pen& p, Pt c, double r);
void anchor(Pen& p, Pt c, double r, Rgba col);
// night sky
void crescent(Pen& p, Pt c, double r, double rotDeg, Rgba col);
void planet(Pen& p, Pt c, double r, Rgba col, Rgba ring);
void comet(Pen& p, Pt head, double len, double angleDeg, Rgba col);
void star(Pen& p, Pt c, double r, Rgba col, double rotDeg = -90);
// forest
void mushroom(Pen& p, Pt c, double r, Rgba cap);
void acorn(Pen& p, Pt c, double r, double rotDeg = 0);
void berries(Pen& p, Pt c, double r, Rgba col);
void feather(Pen& p, Pt base, double len, double angleDeg, Rgba col);
void pinecone(Pen& p, Pt c, double r, double rotDeg = 0);

}  // namespace artgen
