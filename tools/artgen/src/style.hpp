// Shared fabric helpers for clothes and make-up.
#pragma once

#include <functional>

#include "figure.hpp"

namespace artgen {

enum class Print { None, Dots, Stripes, Hearts, Stars, Flowers, Checks, Sparkles };

// Fills the shape made by `shape`, lays a print inside it and outlines it.
void fabric(Pen& p, const std::function<void()>& shape, Rgba colour, Print print = Print::None,
            Rgba printColour = {1, 1, 1, 0.8}, double scale = 1.0);

// Item colours of the character, by item number 1..6.
Rgba tone(const Character& c, int item);
// A second colour that goes well with the first.
Rgba partner(const Character& c, int item);

// Scalloped lace trim along a horizontal hem from x0 to x1 at y.
void lace(Pen& p, double x0, double x1, double y, double r, Rgba colour);

}  // namespace artgen
