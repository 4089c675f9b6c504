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

struct Entry {
    std::string key;
    std::shared_ptr<Texture> texture;
};

struct State {
    bool ttfReady = false;
    bool fontMissingLogged[2] = {false, false};
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::list<Entry> lru;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    std::size_t limit = 256;

    // Shutdown closes them in order; this is for a program that ends without it.
    ~State() { CloseAll(); }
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

std::filesystem::path fontFile(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    if (auto f = Resources::FindFile(std::string("fonts/") + name, {".ttf"})) return *f;
    std::filesystem::path built = std::filesystem::path(DRESSUP_ASSETS_DIR) / "fonts" / (std::string(name) + ".ttf");
    if (std::filesystem::exists(built)) return built;
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / (std::string(name) + ".ttf");
}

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
    if (!f && bold) return font(size, false);  // bold is a nicety; regular text still shows
    if (!f) {
        if (!s.fontMissingLogged[bold]) Debug::LogError("Font " + path.string() + " not opened: " + TTF_GetError());
        s.fontMissingLogged[bold] = true;
        return nullptr;
    }
    s.fonts[key] = f;
    return f;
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
    std::string current;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t sp = line.find(' ', pos);
        std::string word = line.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        std::string candidate = current.empty() ? word : current + " " + word;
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

std::shared_ptr<Texture> rasterise(TTF_Font* f, const std::string& text, TextAlign align, float spacing, int wrap) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        wrapLine(f, line, wrap, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    const int fontHeight = TTF_FontHeight(f);
    const int step = std::max(0, static_cast<int>(std::lround(TTF_FontLineSkip(f) * spacing)));
    std::vector<SDL_Surface*> surfaces(lines.size(), nullptr);
    int width = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* raw = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!raw) continue;
        surfaces[i] = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (surfaces[i]) width = std::max(width, surfaces[i]->w);
    }
    int height = std::max(1, step * static_cast<int>(lines.size() - 1) + fontHeight);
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
                if (dx < 0 || dx >= width) continue;
                std::uint8_t* d = img.pixel(dx, y0 + y);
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
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "center" || n == "centre" || n == "middle") return TextAlign::Center;
    if (n == "right") return TextAlign::Right;
    return TextAlign::Left;
}

std::shared_ptr<Texture> TextRenderer::Render(const std::string& text, int pixelSize, TextAlign align,
                                              float lineSpacing, int wrapWidth, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!std::isfinite(lineSpacing)) lineSpacing = 1;
    wrapWidth = std::clamp(wrapWidth, 0, kMaxTextureSide);
    State& s = st();
    std::string key = std::to_string(pixelSize) + '|' + std::to_string(static_cast<int>(align)) + '|' +
                      std::to_string(lineSpacing) + '|' + std::to_string(wrapWidth) + '|' + (bold ? 'b' : 'r') +
                      '|' + text;
    if (auto it = s.index.find(key); it != s.index.end()) {
        s.lru.splice(s.lru.begin(), s.lru, it->second);
        return it->second->texture;
    }
    std::shared_ptr<Texture> tex;
    if (text.empty()) {
        tex = Texture::Create(1, 1, "text:");
    } else {
        TTF_Font* f = font(pixelSize, bold);
        if (!f) return nullptr;
        tex = rasterise(f, text, align, lineSpacing, wrapWidth);
    }
    s.lru.push_front({key, tex});
    s.index[key] = s.lru.begin();
    while (s.lru.size() > s.limit) {
        s.index.erase(s.lru.back().key);
        s.lru.pop_back();
    }
    return tex;
}

int TextRenderer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(std::clamp(pixelSize, 1, kMaxPixelSize), bold);
    return f ? TTF_FontLineSkip(f) : 0;
}

void TextRenderer::SetCacheLimit(std::size_t entries) {
    State& s = st();
    s.limit = std::max<std::size_t>(entries, 1);
    while (s.lru.size() > s.limit) {
        s.index.erase(s.lru.back().key);
        s.lru.pop_back();
    }
}

std::size_t TextRenderer::cacheSize() { return st().lru.size(); }

void TextRenderer::Shutdown() { st().CloseAll(); }

}  // namespace platform
