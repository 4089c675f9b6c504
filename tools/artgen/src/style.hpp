// Shared fabric helpers for clothes and make-up.
#pragma once

#include <functional>

#include "figure.hpp"

namespace artgen {

enum class Print { None, Dots, Stripes, Hearts, Stars, Flowers, Checks, Sparkles, Scales, Waves, Leaves };

// Fills the shape made by `shape`, lays a print inside it and outlines it.
void fabric(Pen& p, const std::function<void()>& shape, Rgba colour, Print print = Print::None,
            Rgba printColour = {1, 1, 1, 0.8}, double scale = 1.0);
// The same for a symmetric shape cut from its right half (as Pen::mirrored draws it).
void mirroredFabric(Pen& p, const std::vector<Pt>& rightHalf, double tension, Rgba colour, Print print = Print::None,
                    Rgba printColour = {1, 1, 1, 0.8}, double scale = 1.0);
// The same for a closed smooth outline (as Pen::smooth draws it).
void smoothFabric(Pen& p, const std::vector<Pt>& outline, double tension, Rgba colour, Print print = Print::None,
                  Rgba printColour = {1, 1, 1, 0.8}, double scale = 1.0);

// Item colours of the character, by item number 1..6.
Rgba tone(const Character& c, int item);
// Hair colours of her wardrobe's hair items, by item number 1..6.
Rgba hairTone(const Character& c, int item);
// A second colour that goes well with the first.
Rgba partner(const Character& c, int item);

// Perceived colour difference (CIE76 on Lab, D65): about 2 is barely seen, 20 reads at a glance.
double deltaE(Rgba a, Rgba b);
double lightness(Rgba c);  // L of Lab, 0 black .. 100 white
// `col` darkened (on a light ground) or lightened (on a dark one) until it stands out from
// `ground` by at least `minDelta`, so an item never melts into the skin or clothes beneath it.
Rgba visibleOn(Rgba col, Rgba ground, double minDelta = 28);

// Scalloped lace trim along a horizontal hem from x0 to x1 at y.
void lace(Pen& p, double x0, double x1, double y, double r, Rgba colour);

}  // namespace artgen
