// Pictures in memory, cropping, pivots and the writer of the assets tree.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
Rgba hex(unsigned rgb, double a = 1.0);
Rgba mix(Rgba a, Rgba b, double t);
Rgba lighter(Rgba c, double t);
Rgba darker(Rgba c, double t);
Rgba withAlpha(Rgba c, double a);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// An ARGB32 cairo surface that owns itself.
class Image {
public:
    Image() = default;
    Image(int w, int h);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& o) noexcept;
    Image& operator=(Image&& o) noexcept;

    int width() const { return w_; }
    int height() const { return h_; }
    cairo_surface_t* surface() const { return s_; }
    // Premultiplied ARGB of pixel (x, y).
    unsigned pixel(int x, int y) const;
    unsigned alpha(int x, int y) const { return pixel(x, y) >> 24; }

private:
    cairo_surface_t* s_ = nullptr;
    int w_ = 0, h_ = 0;
};

// A cairo context on an image, released with the scope.
class Context {
public:
    explicit Context(Image& img) : cr_(cairo_create(img.surface())) {}
    ~Context() { cairo_destroy(cr_); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    operator cairo_t*() const { return cr_; }
    cairo_t* get() const { return cr_; }

private:
    cairo_t* cr_;
};

// Smallest rectangle inside `within` that holds every pixel with some alpha; empty when none.
Rect contentBounds(const Image& img, Rect within);
Rect contentBounds(const Image& img);
Image crop(const Image& img, Rect r);
// The picture scaled (never enlarged past `maxScale`) and centred in a w x h transparent picture.
Image fitInto(const Image& img, int w, int h, int pad, double maxScale = 8.0);

// Pivot of a crop so that the pivot sits on `origin` of the design canvas
// (fraction of the rectangle, measured from its bottom-left corner).
struct Pivot {
    double px = 0.5, py = 0.5;
};
Pivot pivotFor(Rect crop, double originX, double originY);

struct Frame {
    Rect rect;  // where it lies in the sheet
    Pivot pivot;
};

// Writes PATH.png (+ PATH.sprites) under the output root and remembers every resource path.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // A whole picture with the default centre pivot.
    void picture(const std::string& path, const Image& img);
    // One sprite with its own pivot.
    void sprite(const std::string& path, const Image& img, Pivot pivot);
    // Several sprites laid side by side in one sheet, in order.
    void sheet(const std::string& path, const std::vector<const Image*>& frames, const std::vector<Pivot>& pivots);
    void writeManifest() const;
    const std::set<std::string>& paths() const { return paths_; }

private:
    std::filesystem::path file(const std::string& path, const char* ext) const;
    void writeSprites(const std::string& path, const std::vector<Frame>& frames) const;
    std::filesystem::path root_;
    std::set<std::string> paths_;
};

void savePng(const Image& img, const std::filesystem::path& file);
// Atomically replaces `file` with `text` so readers never see half a file.
void saveText(const std::filesystem::path& file, const std::string& text);

}  // namespace artgen
