#pragma once
// The parts of the game's files that a browser fetches after the start-up screen has drawn (the
// pack rules of the web build, web/packs.txt, use the same names): the main menu's art and
// sounds, then everything the dress-up screen needs.
inline constexpr const char* kMenuPart = "menu";
inline constexpr const char* kPlayPart = "play";
