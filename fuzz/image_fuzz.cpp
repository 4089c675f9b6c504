// The PNG and JPEG decoders (the signature picks one), under the game's default limits.
#include "fuzz_support.hpp"
#include "platform/assets/image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // Small limits keep each run quick; the checks are the same ones the defaults go through.
    platform::DecodeLimits limits;
    limits.maxWidth = 2048;
    limits.maxHeight = 2048;
    limits.maxPixels = 1u << 20;
    auto img = platform::DecodeImage({data, size}, &error, limits);
    if (img && !img->empty()) {
        // A decoded picture is whole: its buffer matches its size.
        if (img->rgba.size() != static_cast<std::size_t>(img->width) * img->height * 4) __builtin_trap();
        (void)platform::EncodePng(*img);
    }
    return 0;
}
