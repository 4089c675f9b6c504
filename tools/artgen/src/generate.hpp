// The whole assets tree, piece by piece.
#pragma once

#include "canvas.hpp"

namespace artgen {

void generateCharacters(Output& out);
void generateBackgrounds(Output& out);
void generateInterface(Output& out);
void generateAll(Output& out);
// The start-up picture (1080 x 1920): the emblem over the four fairies; without the sky behind
// them when `sky` is false, so a check can see where they lie.
Image splashPicture(bool sky = true);
// The main menu's background (1200 x 2000): the sky, a hill and a castle far off; only the
// castle when `sky` is false.
Image menuBackground(bool sky = true);
// Background picture n (1..6), for the splash and the contact sheets.
Image backgroundPicture(int n);

// The application icon, size x size pixels: the first fairy's portrait on a round badge.
void drawAppIcon(cairo_t* cr, double size);
Image appIcon(int size);
// The same fairy for a phone's home screen, full-bleed, her portrait inside the safe circle.
Image maskableIcon(int size);
// DIR/<size>.png for each size. No SVG: the hair cuts the face's window out with a compositing
// step that an SVG file could only hold as an embedded bitmap.
void writeAppIcons(const std::filesystem::path& dir, const std::vector<int>& sizes);
// DIR/maskable-<size>.png for each size.
void writeMaskableIcons(const std::filesystem::path& dir, const std::vector<int>& sizes);

// Review sheets: each item worn one category at a time, a few outfits, icons beside their items.
void writeContactSheets(const std::filesystem::path& dir);

}  // namespace artgen
