#pragma once
// Text rasterised through SDL_ttf with a font that covers Latin, Cyrillic and Arabic letters.
// Glyphs are drawn white on transparent and tinted by the quad's colour, so a colour change
// never rasterises again; results are cached by (text, size, alignment, spacing, wrap, bold)
// with a bound on the number kept.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/assets/texture.hpp"

namespace platform {

enum class TextAlign { Left, Center, Right };

// "left", "center" (or "centre", "middle"), "right", case-insensitive; anything else is Left.
TextAlign ParseTextAlign(const std::string& name);

class TextRenderer {
public:
    // A texture of the text, one row of lines per '\n', lines aligned within the widest one.
    // lineSpacing multiplies the font's line height; wrapWidth > 0 breaks lines at spaces so no
    // line is wider than that many pixels (a single longer word stays whole). Null when the
    // font cannot be opened; an empty text gives a 1x1 transparent texture.
    static std::shared_ptr<Texture> Render(const std::string& text, int pixelSize,
                                           TextAlign align = TextAlign::Left, float lineSpacing = 1.0f,
                                           int wrapWidth = 0, bool bold = false);

    // The font's line height in pixels at a size (0 when no font).
    static int LineHeight(int pixelSize, bool bold = false);

    static void SetCacheLimit(std::size_t entries);
    static std::size_t cacheSize();
    // Closes the fonts and drops the cache (shutdown, tests).
    static void Shutdown();
};

}  // namespace platform
