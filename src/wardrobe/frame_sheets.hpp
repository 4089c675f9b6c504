#pragma once
// The frame order of one swing of the hair and wing animations, and the fairy's sheet (her row
// in the fairy table names it).
#include <array>
#include <string>

#include "common/fairies.hpp"

namespace frame_sheets {

inline constexpr std::array<std::size_t, 4> kCycle{0, 1, 2, 1};

// The fairy's sheet, `sheet` naming which (Fairy::hairSheet, Fairy::wingSheet), or "" when the
// index names no fairy.
inline std::string ForCharacter(const char* fairies::Fairy::*sheet, int index) {
    const fairies::Fairy* fairy = fairies::Find(index);
    return fairy ? std::string(fairy->*sheet) : std::string();
}

}  // namespace frame_sheets
