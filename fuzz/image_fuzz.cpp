// The PNG and JPEG decoders (the signature picks one), under the game's default limits, and again
// for a place: scaled in decoding, shrunk to lie within it, turned upright by EXIF.
#include "fuzz_support.hpp"
#include "platform/assets/image.hpp"

namespace {

// A decoded picture is whole: its buffer matches its size.
void checkWhole(const std::optional<platform::Image>& img) {
    if (img && img->rgba.size() != static_cast<std::size_t>(img->width) * img->height * 4) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // Small limits keep each run quick; the checks are the same ones the defaults go through.
    platform::DecodeLimits limits;
    limits.maxWidth = 2048;
    limits.maxHeight = 2048;
    limits.maxPixels = 1u << 20;
    auto img = platform::DecodeImage({data, size}, &error, limits);
    checkWhole(img);
    if (img && !img->empty()) (void)platform::EncodePng(*img);

    platform::DecodeLimits place = limits;
    place.fitWidth = 37;
    place.fitHeight = 23;
    place.fitWithin = size % 2 == 0;
    place.upright = true;
    place.maxSourceSide = 4096;
    place.maxSourcePixels = 4u << 20;
    auto fitted = platform::DecodeImage({data, size}, &error, place);
    checkWhole(fitted);
    if (fitted && place.fitWithin && (fitted->width > 37 || fitted->height > 23)) __builtin_trap();
    return 0;
}
