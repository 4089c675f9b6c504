// Sprite sheet descriptions: any .sprites file beside a picture gives rectangles inside it.
#include <cmath>

#include "fuzz_support.hpp"
#include "platform/assets/image.hpp"
#include "platform/assets/resources.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto res = fuzz::Scratch() / "res";
    static const bool ready = [&res] {
        platform::Image img;
        img.width = 16;
        img.height = 8;
        img.rgba.assign(16 * 8 * 4, 200);
        const auto png = platform::EncodePng(img);
        fuzz::WriteFile(res / "sheet.png", png.data(), png.size());
        platform::Resources::SetRoots({res});
        return true;
    }();
    (void)ready;
    fuzz::WriteFile(res / "sheet.sprites", data, size);
    platform::Resources::ClearCache();
    for (const auto& sprite : platform::Resources::LoadAllSprites("sheet")) {
        const auto& s = *sprite;
        // Every rectangle is a real one inside the 16 x 8 picture, with a usable scale and pivot.
        if (!(s.x() >= 0 && s.y() >= 0 && s.w() >= 0 && s.h() >= 0 && s.x() + s.w() <= 16.0f && s.y() + s.h() <= 8.0f &&
              std::isfinite(s.pixelsPerUnit()) && s.pixelsPerUnit() > 0 && std::isfinite(s.pivot().x) &&
              std::isfinite(s.pivot().y)))
            __builtin_trap();
    }
    platform::Resources::ClearCache();
    platform::Debug::ClearCapture();
    return 0;
}
