#pragma once
// The parts of the game's files that a browser fetches after the start-up screen has drawn (the
// pack rules of the web build, web/packs.txt, use the same names): the main menu's art and
// sounds, what the dress-up screen needs for every fairy, then each fairy's wardrobe.
#include <string>

inline constexpr const char* kMenuPart = "menu";
inline constexpr const char* kPlayPart = "play";
// The wardrobe of the fairy in place `fairy` of the menu (0 for the first).
inline std::string WardrobePart(int fairy) { return "fairy" + std::to_string(fairy + 1); }
