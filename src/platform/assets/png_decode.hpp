#pragma once
// The fast path for reading the pictures the game ships: 8-bit RGB or RGBA, palettes and greys
// (the packed pictures), not interlaced,
// inflated in one go by libdeflate. Anything else, and any file that is not entirely sound, is
// left to the general decoder (libpng), which then reads or refuses it as it always did.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/assets/image.hpp"

namespace platform {

// The picture, or nullopt when this path does not take the file (never a partial picture).
std::optional<Image> DecodePngFast(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);

}  // namespace platform
