// The whole assets tree, piece by piece.
#pragma once

#include "canvas.hpp"

namespace artgen {

void generateCharacters(Output& out);
void generateBackgrounds(Output& out);
void generateInterface(Output& out);
void generateAll(Output& out);
// Background picture n (1..6), for the splash and the contact sheets.
Image backgroundPicture(int n);

// Review sheets: each item worn one category at a time, a few outfits, icons beside their items.
void writeContactSheets(const std::filesystem::path& dir);

}  // namespace artgen
