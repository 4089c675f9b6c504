#pragma once
// The three games of the maker that every more-games panel shows whatever the banner list holds
// (the objects "test1".."test3"): their store pages and analytics names are deployment settings
// (CMake cache variables DRESSUP_MORE_GAME1_LINK, DRESSUP_MORE_GAME1_LABEL, ...).
namespace catalogue {

struct FixedGame {
    const char* object;  // the panel's object name
    const char* link;    // the store page
    const char* label;   // sent as "More games***" + label
};

inline constexpr FixedGame kFixedGames[3] = {
    {"test1", DRESSUP_MORE_GAME1_LINK, DRESSUP_MORE_GAME1_LABEL},
    {"test2", DRESSUP_MORE_GAME2_LINK, DRESSUP_MORE_GAME2_LABEL},
    {"test3", DRESSUP_MORE_GAME3_LINK, DRESSUP_MORE_GAME3_LABEL},
};

}  // namespace catalogue
