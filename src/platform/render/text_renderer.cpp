/*
 * Draws text into white RGBA textures with SDL_ttf and keeps the recent ones. Render clamps its
 * arguments, builds a key from them and looks in the cache; on a miss it takes a font from font(),
 * and rasterise breaks the text into lines, cuts what is too large, turns right-to-left lines and
 * blends the line surfaces into one image. Measure follows the same layout without drawing. Fonts,
 * cache and the SDL_ttf start-up flag live in one State, built on first use and not locked, so
 * calls must not overlap between threads. After Shutdown the next call that needs a font starts
 * SDL_ttf again.
 */
#include "platform/render/text_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"

namespace platform {

namespace {

constexpr int kMaxPixelSize = 512;
constexpr int kMaxTextureSide = 8192;  // larger than any screen; beyond it the text is cut

// The key is stored here as well as in the index, so that evicting the last entry of the list can
// find its index item.
struct Entry {
    std::string key;
    std::shared_ptr<Texture> texture;
};

struct State {
    bool ttfReady = false;
    bool fontMissingLogged[2] = {false, false};
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::list<Entry> lru;  // most recently used first
    // List iterators stay valid while other entries move or go, which is what lets the index hold
    // them. An item must leave the index together with its entry.
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    std::size_t limit = 256;

    // Shutdown closes them in order; this is for a program that ends without it.
    ~State() { CloseAll(); }
    // Fonts have to be closed before TTF_Quit. Clearing ttfReady lets font() start SDL_ttf again
    // and makes a second call do nothing, as when the destructor runs after Shutdown.
    void CloseAll() {
        index.clear();
        lru.clear();
        for (auto& [key, f] : fonts) TTF_CloseFont(f);
        fonts.clear();
        if (ttfReady) TTF_Quit();
        ttfReady = false;
    }
};

State& st() {
    static State s;
    return s;
}

// Looks among the resources first, then in the assets folder fixed at build time, then in the
// system's font folder. The last path is returned unchecked; if nothing is there, opening it fails
// in font().
std::filesystem::path fontFile(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    if (auto f = Resources::FindFile(std::string("fonts/") + name, {".ttf"})) return *f;
    std::filesystem::path built = std::filesystem::path(DRESSUP_ASSETS_DIR) / "fonts" / (std::string(name) + ".ttf");
    if (std::filesystem::exists(built)) return built;
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / (std::string(name) + ".ttf");
}

// Keeps one open font per size and weight. The State owns the pointer: callers must not close it,
// nor hold it past Shutdown.
TTF_Font* font(int size, bool bold) {
    State& s = st();
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("Text cannot be drawn: ") + TTF_GetError());
            return nullptr;
        }
        s.ttfReady = true;
    }
    auto key = std::make_pair(size, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    auto path = fontFile(bold);
    TTF_Font* f = TTF_OpenFont(path.string().c_str(), size);
    // The inner call has bold false, so this goes one level deep at most, and the regular font is
    // stored under its own key.
    if (!f && bold) return font(size, false);  // bold is a nicety; regular text still shows
    if (!f) {
        if (!s.fontMissingLogged[bold]) Debug::LogError("Font " + path.string() + " not opened: " + TTF_GetError());
        s.fontMissingLogged[bold] = true;
        return nullptr;
    }
    s.fonts[key] = f;
    return f;
}

// A line's drawn height: the font's, or more where a letter reaches below it (Arabic descenders).
int lineHeight(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return TTF_FontHeight(f);
    return std::max(h, TTF_FontHeight(f));
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy breaking at spaces; a word longer than the width keeps its own line.
void wrapLine(TTF_Font* f, const std::string& line, int width, std::vector<std::string>& out) {
    if (width <= 0 || textWidth(f, line) <= width) {
        out.push_back(line);
        return;
    }
    // With room for two words, "aa bb cc" grows current to "aa bb"; adding "cc" is too wide, so
    // "aa bb" is pushed and current restarts as "cc", which the push after the loop adds. Spaces
    // before the first word are lost here, while a line that fits whole keeps them.
    std::string current;
    std::size_t pos = 0;
    // After a trailing space pos equals the size; find then gives npos and the last word is empty.
    while (pos <= line.size()) {
        std::size_t sp = line.find(' ', pos);
        std::string word = line.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        std::string candidate = current.empty() ? word : current + " " + word;
        // An empty current takes any word, however wide; otherwise an empty line would be pushed
        // ahead of a long first word.
        if (!current.empty() && textWidth(f, candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = std::move(candidate);
        }
        if (sp == std::string::npos) break;
        pos = sp + 1;
    }
    out.push_back(current);
}

// The text broken into lines: at each '\n', then at spaces to the wrap width.
std::vector<std::string> layoutLines(TTF_Font* f, const std::string& text, int wrap) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The body runs once even for an empty text, and a trailing '\n' adds an empty line. So there
    // is at least one line, and lines.size() - 1 in the callers cannot wrap below zero.
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        wrapLine(f, line, wrap, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

int lineStep(TTF_Font* f, float spacing) {
    // A line skip of 70 at spacing 0.5 gives 35. Negative spacing gives 0, so lines then lie on
    // top of one another and no row lands above the image.
    return std::max(0, static_cast<int>(std::lround(TTF_FontLineSkip(f) * spacing)));
}

// Decodes one UTF-8 character at i (advancing i); malformed bytes count as one character each.
char32_t nextChar(const std::string& s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a character. For
    // the bytes C3 A9, C3 >> 5 is 6, so len is 2, cp starts as 3 and ends as (3 << 6) | 0x29 =
    // 0xE9.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) {
            // Only the lead byte is passed over, so the byte that broke the sequence is decoded
            // afresh as a possible lead.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// The Arabic-Indic digits 0x0660 to 0x0669 are left out, so a number at the start of a line does
// not settle its direction.
bool rightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x05FF) || (c >= 0x0600 && c <= 0x06FF && !(c >= 0x0660 && c <= 0x0669)) ||
           (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFC);
}

// 0x00D7 and 0x00F7 are the multiplication and division signs, which sit among the Latin letters.
bool leftToRightLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x0370 && c <= 0x052F) ||
           (c >= 0x1E00 && c <= 0x1FFF);
}

// The start of a line that `width` pixels can show, in whole characters, and whether that is all
// of it. No letter of the font is narrower than a fifth of its size (spaces, 'i' and 'l' are a
// quarter), so only that many characters are ever measured, however long the line.
// With `more`, something follows the line that is left out, so the mark is always added.
std::pair<std::string, bool> visiblePart(TTF_Font* f, const std::string& line, int pixelSize, int width,
                                         const std::string& mark = {}, bool more = false) {
    // At size 60 and width 8192 a character counts as at least 12 pixels, so 8192 / 12 + 1 = 683
    // characters are enough. The loop below collects up to one more, and reaching 684 is the sign
    // that the line goes on.
    const std::size_t most = static_cast<std::size_t>(std::max(width, 0)) / std::max(pixelSize / 5, 1) + 1;
    std::vector<std::size_t> ends;  // byte end of each character, up to `most`
    for (std::size_t i = 0; i < line.size() && ends.size() <= most;) {
        nextChar(line, i);
        ends.push_back(i);
    }
    const bool whole = ends.size() <= most;
    if (whole && !more && textWidth(f, line) <= width) return {line, true};
    // The most characters that fit with the mark after them.
    std::size_t lo = 0, hi = std::min(ends.size(), most);
    // Here lo is 0 or a count measured to fit with the mark, and hi drops below each count that
    // did not. Mid rounds up, or lo = mid would stop moving once hi is lo + 1.
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (textWidth(f, line.substr(0, ends[mid - 1]) + mark) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Not even one character fits beside the mark, so the mark stands alone if there is room for
    // it.
    if (lo == 0) return {textWidth(f, mark) <= width ? mark : std::string(), false};
    return {line.substr(0, ends[lo - 1]) + mark, false};
}

std::shared_ptr<Texture> rasterise(TTF_Font* f, int pixelSize, const std::string& text, TextAlign align, float spacing,
                                   int wrap, bool rtlLines) {
    std::vector<std::string> lines = layoutLines(f, text, wrap);
    // What lies past the largest texture is cut before it is drawn: a line of 100 KB drawn whole
    // took seconds and gigabytes only to be cut afterwards.
    const std::size_t shown = static_cast<std::size_t>(kMaxTextureSide / std::max(lineStep(f, spacing), 1)) + 1;
    // A step of 70 gives 8192 / 70 + 1 = 118 lines; the last starts at 117 * 70 = 8190, still
    // inside the texture. A step of 0 is counted as 1 to avoid dividing by zero.
    if (lines.size() > shown) lines.resize(shown);
    for (auto& line : lines) line = visiblePart(f, line, pixelSize, kMaxTextureSide).first;
    // Turning comes after the cut, which keeps the start of the line in reading order; once
    // turned, that start is at the end of the string.
    if (rtlLines)
        for (auto& line : lines) line = TextRenderer::RightToLeftLine(line);

    const int fontHeight = TTF_FontHeight(f);
    const int step = lineStep(f, spacing);
    // These surfaces are freed one by one in the blending loop, so a return added before it would
    // leak them.
    std::vector<SDL_Surface*> surfaces(lines.size(), nullptr);
    int width = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line keeps a null surface but still takes up its step in the height.
        if (lines[i].empty()) continue;
        SDL_Surface* raw = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!raw) continue;
        // RGBA32 means the bytes R, G, B, A in that order on any platform, which the alpha read at
        // x * 4 + 3 relies on.
        surfaces[i] = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (surfaces[i]) width = std::max(width, surfaces[i]->w);
    }
    // Every line's whole surface, so deep descenders of the last line are not cut off.
    int height = std::max(1, step * static_cast<int>(lines.size() - 1) + fontHeight);
    // With step 70, font height 70 and three lines the height starts at 2 * 70 + 70 = 210; a last
    // surface 75 high raises it to 140 + 75 = 215.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (surfaces[i]) height = std::max(height, step * static_cast<int>(i) + surfaces[i]->h);
    width = std::min(width, kMaxTextureSide);
    height = std::min(height, kMaxTextureSide);

    Image img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        int x0 = 0;
        if (align == TextAlign::Center) x0 = (width - s->w) / 2;
        if (align == TextAlign::Right) x0 = width - s->w;
        const int y0 = static_cast<int>(i) * step;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h && y0 + y < height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                int dx = x0 + x;
                // x0 is negative when a centred or right-aligned surface is wider than the clamped
                // texture; its outer columns are dropped here.
                if (dx < 0 || dx >= width) continue;
                std::uint8_t* d = img.pixel(dx, y0 + y);
                // Alpha 128 over 128 gives 128 + 128 * 127 / 255 = 191. The sum cannot pass 255,
                // and over an untouched pixel it is simply a.
                const unsigned a = row[x * 4 + 3];
                // Overlapping lines (tight spacing) combine as white over white.
                const unsigned out = a + d[3] * (255 - a) / 255;
                d[0] = d[1] = d[2] = 255;
                d[3] = static_cast<std::uint8_t>(out);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return Texture::FromImage(std::move(img), "text:" + text);
}

}  // namespace

TextAlign ParseTextAlign(const std::string& name) {
    std::string n;
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold.
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "center" || n == "centre" || n == "middle") return TextAlign::Center;
    if (n == "right") return TextAlign::Right;
    return TextAlign::Left;
}

// Reverses whole characters and keeps the bytes within each: D7 90 D7 91 becomes D7 91 D7 90.
// Digits, spaces and signs before the first letter do not decide the direction, and a line without
// a letter of either kind comes back as it was. Malformed bytes are copied, not replaced.
std::string TextRenderer::RightToLeftLine(const std::string& line) {
    std::vector<std::pair<std::size_t, std::size_t>> chars;  // byte offset and length of each
    bool rtl = false, decided = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t at = i;
        const char32_t c = nextChar(line, i);
        chars.emplace_back(at, i - at);
        if (!decided && (rightToLeftLetter(c) || leftToRightLetter(c))) {
            rtl = rightToLeftLetter(c);
            decided = true;
        }
    }
    if (!rtl) return line;
    std::string out;
    out.reserve(line.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out.append(line, it->first, it->second);
    return out;
}

TextRenderer::Extent TextRenderer::Measure(const std::string& text, int pixelSize, float lineSpacing, int wrapWidth,
                                           bool bold, bool rightToLeftLines) {
    // Agrees with the 1 x 1 texture Render makes for an empty text, and like it needs no font.
    if (text.empty()) return {1, 1};
    TTF_Font* f = font(std::clamp(pixelSize, 1, kMaxPixelSize), bold);
    if (!f) return {};
    // NaN or infinity could not be rounded to a pixel step.
    if (!std::isfinite(lineSpacing)) lineSpacing = 1;
    const auto lines = layoutLines(f, text, std::clamp(wrapWidth, 0, kMaxTextureSide));
    Extent e;
    e.width = 1;
    // Turned lines are measured as drawn: the letters' overhangs depend on their order.
    for (const auto& line : lines)
        e.width = std::max(e.width, textWidth(f, rightToLeftLines ? RightToLeftLine(line) : line));
    const int step = lineStep(f, lineSpacing);
    e.height = std::max(1, step * static_cast<int>(lines.size() - 1) + TTF_FontHeight(f));
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            e.height = std::max(e.height, step * static_cast<int>(i) +
                                              lineHeight(f, rightToLeftLines ? RightToLeftLine(lines[i]) : lines[i]));
    e.width = std::min(e.width, kMaxTextureSide);
    e.height = std::min(e.height, kMaxTextureSide);
    return e;
}

std::shared_ptr<Texture> TextRenderer::Render(const std::string& text, int pixelSize, TextAlign align,
                                              float lineSpacing, int wrapWidth, bool bold, bool rightToLeftLines) {
    // Clamping comes before the key is built, so requests that draw alike, such as sizes 600 and
    // 512, share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!std::isfinite(lineSpacing)) lineSpacing = 1;
    wrapWidth = std::clamp(wrapWidth, 0, kMaxTextureSide);
    State& s = st();
    // The text goes last because it may contain '|' itself, which the fields before it cannot.
    std::string key = std::to_string(pixelSize) + '|' + std::to_string(static_cast<int>(align)) + '|' +
                      std::to_string(lineSpacing) + '|' + std::to_string(wrapWidth) + '|' + (bold ? 'b' : 'r') +
                      (rightToLeftLines ? 'r' : 'l') + '|' + text;
    if (auto it = s.index.find(key); it != s.index.end()) {
        // splice moves the node itself, so the iterator held by the index stays valid.
        s.lru.splice(s.lru.begin(), s.lru, it->second);
        return it->second->texture;
    }
    std::shared_ptr<Texture> tex;
    if (text.empty()) {
        tex = Texture::Create(1, 1, "text:");
    } else {
        TTF_Font* f = font(pixelSize, bold);
        // Nothing is cached without a font, so a later call tries to open it again.
        if (!f) return nullptr;
        tex = rasterise(f, pixelSize, text, align, lineSpacing, wrapWidth, rightToLeftLines);
    }
    s.lru.push_front({key, tex});
    s.index[key] = s.lru.begin();
    // Eviction drops the cache's share only; a caller's shared_ptr keeps its texture alive. The
    // limit is at least 1, so the entry just added at the front stays.
    while (s.lru.size() > s.limit) {
        s.index.erase(s.lru.back().key);
        s.lru.pop_back();
    }
    return tex;
}

std::string TextRenderer::FitLine(const std::string& text, int pixelSize, int maxWidth, bool bold) {
    TTF_Font* f = font(std::clamp(pixelSize, 1, kMaxPixelSize), bold);
    if (!f) return {};
    const std::size_t end = text.find_first_of("\r\n");
    // Blanks and line breaks alone do not count as more: "Title\n " stays "Title", while
    // "Title\nNext" gets the ellipsis even if "Title" fits.
    const bool more = end != std::string::npos && text.find_first_not_of(" \r\n", end) != std::string::npos;
    return visiblePart(f, text.substr(0, end), std::clamp(pixelSize, 1, kMaxPixelSize),
                       std::clamp(maxWidth, 0, kMaxTextureSide), "\u2026", more)
        .first;
}

int TextRenderer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(std::clamp(pixelSize, 1, kMaxPixelSize), bold);
    // This is the font's own line skip, the value lineStep multiplies by the spacing.
    return f ? TTF_FontLineSkip(f) : 0;
}

void TextRenderer::SetCacheLimit(std::size_t entries) {
    State& s = st();
    // A limit of 0 is raised to 1; lowering the limit evicts the least recently used entries at
    // once.
    s.limit = std::max<std::size_t>(entries, 1);
    while (s.lru.size() > s.limit) {
        s.index.erase(s.lru.back().key);
        s.lru.pop_back();
    }
}

std::size_t TextRenderer::cacheSize() { return st().lru.size(); }

void TextRenderer::Shutdown() { st().CloseAll(); }

}  // namespace platform
