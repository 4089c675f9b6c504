#pragma once
// Frame sheets of the hair and wing animations, by character index, and the frame order of one
// swing. The fourth fairy's wardrobe folder carries her name, so her hair 1 and shoes 1 would sit
// on the sheets' usual paths: her hair and wings have folders of their own.
#include <array>
#include <string>

namespace frame_sheets {

inline const std::array<std::string, 4> kHair{"Odeca/Zezav/Kosa/1", "Odeca/Aria/Kosa/1", "Odeca/Philip/Kosa/1",
                                              "Odeca/Character4/Frizura/1"};
inline const std::array<std::string, 4> kWings{"Odeca/Zezav/Cipele/1", "Odeca/Aria/Cipele/1", "Odeca/Philip/Cipele/1",
                                               "Odeca/Character4/Krila/1"};
inline constexpr std::array<std::size_t, 4> kCycle{0, 1, 2, 1};

// The character's sheet, or "" when the index names no character.
inline std::string ForCharacter(const std::array<std::string, 4>& sheets, int index) {
    return index >= 0 && index < 4 ? sheets[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace frame_sheets
