#pragma once
// Text rasterised through SDL_ttf with a font that covers Latin, Cyrillic and Arabic letters.
// Glyphs are drawn white on transparent and tinted by the quad's colour, so a colour change
// never rasterises again; results are cached by (text, size, alignment, spacing, wrap, bold,
// direction) with a bound on the number kept.
//
// Letters are drawn as given, left to right: Arabic arrives already joined (its presentation
// forms), either in the order of the screen (3D labels, which the game turns around itself) or,
// with rightToLeftLines, in reading order, each line of it turned around once it is broken.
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
    // line is wider than that many pixels (a single longer word stays whole). rightToLeftLines:
    // a line whose first letter is of a right-to-left script (Arabic, Hebrew) has its
    // characters reversed after the breaking, so reading order becomes the order on screen.
    // Null when the font cannot be opened; an empty text gives a 1x1 transparent texture.
    static std::shared_ptr<Texture> Render(const std::string& text, int pixelSize, TextAlign align = TextAlign::Left,
                                           float lineSpacing = 1.0f, int wrapWidth = 0, bool bold = false,
                                           bool rightToLeftLines = false);

    // The size in pixels that Render would give the text (0 x 0 when no font).
    struct Extent {
        int width = 0, height = 0;
    };
    static Extent Measure(const std::string& text, int pixelSize, float lineSpacing = 1.0f, int wrapWidth = 0,
                          bool bold = false, bool rightToLeftLines = false);

    // The text's first line as a box maxWidth pixels wide shows it at this size: whole when it
    // fits and is all there is, else its longest start, in whole characters, followed by an
    // ellipsis. Only the start the box could ever show is measured, however long the text (a
    // title from outside).
    static std::string FitLine(const std::string& text, int pixelSize, int maxWidth, bool bold = false);

    // The text's characters in reverse order when its first letter is of a right-to-left script,
    // else the text unchanged (UTF-8 in and out).
    static std::string RightToLeftLine(const std::string& line);

    // The font's line height in pixels at a size (0 when no font).
    static int LineHeight(int pixelSize, bool bold = false);

    static void SetCacheLimit(std::size_t entries);
    static std::size_t cacheSize();
    // Closes the fonts and drops the cache (shutdown, tests).
    static void Shutdown();
};

}  // namespace platform
