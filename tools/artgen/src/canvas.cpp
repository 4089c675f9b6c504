/*
 * Owns cairo ARGB32 surfaces as movable pictures, measures and cuts them, and writes the results
 * to disk. The usual path is to find the non-transparent rectangle, copy it out with crop, and ask
 * pivotFor where a canvas point falls in that rectangle, so a trimmed sprite can still be placed
 * as if it were the whole canvas. The Output methods save the PNG, then write or remove the
 * .sprites description beside it, then record the path. writeManifest lists what has been recorded
 * so far, so it belongs after them.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

// Each byte becomes a fraction of 255, so 0xFF8000 gives r 1.0, g about 0.502 and b 0.
Rgba hex(unsigned rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba lighter(Rgba c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgba darker(Rgba c, double t) { return mix(c, {0.1, 0.05, 0.15, c.a}, t); }
Rgba withAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

Image::Image(int w, int h) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), w_(w), h_(h) {
    // Cairo reports a failed allocation through the surface status rather than a null pointer, so
    // the status is what has to be checked.
    if (cairo_surface_status(s_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a picture");
}
Image::~Image() {
    if (s_) cairo_surface_destroy(s_);
}
// The source loses its surface, so its destructor frees nothing, but it still reports its old
// width and height.
Image::Image(Image&& o) noexcept : s_(o.s_), w_(o.w_), h_(o.h_) { o.s_ = nullptr; }
Image& Image::operator=(Image&& o) noexcept {
    if (this != &o) {
        if (s_) cairo_surface_destroy(s_);
        s_ = o.s_;
        w_ = o.w_;
        h_ = o.h_;
        o.s_ = nullptr;
    }
    return *this;
}

unsigned Image::pixel(int x, int y) const {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(s_);
    const unsigned char* data = cairo_image_surface_get_data(s_);
    int stride = cairo_image_surface_get_stride(s_);
    // The stride counts bytes, so the row offset is added before the pointer is read as 32-bit
    // pixels. The coordinates are not checked and must lie inside the picture.
    return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
}

Rect contentBounds(const Image& img, Rect within) {
    cairo_surface_flush(img.surface());
    const unsigned char* data = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    int x0 = std::max(0, within.x), y0 = std::max(0, within.y);
    int x1 = std::min(img.width(), within.x + within.w), y1 = std::min(img.height(), within.y + within.h);
    // The minimums start at the far edges and the maximums at -1, so the first visible pixel sets
    // all four, and a maxx still at -1 means nothing was found.
    int minx = x1, miny = y1, maxx = -1, maxy = -1;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = x0; x < x1; ++x) {
            if (row[x] >> 24) {
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
                miny = std::min(miny, y);
                maxy = std::max(maxy, y);
            }
        }
    }
    if (maxx < 0) return {};
    // Both ends are inclusive, hence the + 1: content in columns 10 to 14 is 5 wide.
    return {minx, miny, maxx - minx + 1, maxy - miny + 1};
}

Rect contentBounds(const Image& img) { return contentBounds(img, {0, 0, img.width(), img.height()}); }

Image crop(const Image& img, Rect r) {
    // An empty rectangle still yields a 1 by 1 picture.
    Image out(std::max(1, r.w), std::max(1, r.h));
    Context cr(out);
    cairo_set_source_surface(cr, img.surface(), -r.x, -r.y);
    // SOURCE copies colour and alpha as they are instead of blending them, and any part of r
    // outside the picture comes out transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return out;
}

Image fitInto(const Image& img, int w, int h, int pad, double maxScale) {
    Image out(w, h);
    Rect b = contentBounds(img);
    if (b.empty()) return out;
    // The tightest limit wins: content of 200 by 100 in a 160 by 160 picture with a pad of 10
    // gives min(0.7, 1.4, maxScale), so 0.7 by default.
    double s = std::min({(w - 2.0 * pad) / b.w, (h - 2.0 * pad) / b.h, maxScale});
    Context cr(out);
    // Points pass through these calls in reverse: the content's centre moves to zero, is scaled
    // there, and then lands on the centre of the new picture.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -(b.x + b.w / 2.0), -(b.y + b.h / 2.0));
    cairo_set_source_surface(cr, img.surface(), 0, 0);
    // The filter belongs to the current source pattern, so it can only be set once the source is
    // in place.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    return out;
}

// The y axis flips, because canvas rows count down while the pivot counts up. A crop at (100, 200)
// of 50 by 80 with the origin at (125, 260) gives px 0.5 and py (280 - 260) / 80 = 0.25. The
// origin may lie outside the crop, giving values below 0 or above 1, but the crop must not be
// empty or this divides by zero.
Pivot pivotFor(Rect c, double ox, double oy) { return {(ox - c.x) / c.w, (c.y + c.h - oy) / c.h}; }

void savePng(const Image& img, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // The picture is written beside its target and then renamed over it, so a failed write leaves
    // the previous file in place.
    auto tmp = file;
    tmp += ".tmp";
    if (cairo_surface_write_to_png(img.surface(), tmp.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(tmp, file);
}

void saveText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    auto tmp = file;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << text;
        // Flushing brings buffered write errors out here, before the rename; the end of the block
        // then closes the stream.
        if (!f.flush()) throw std::runtime_error("cannot write " + file.string());
    }
    std::filesystem::rename(tmp, file);
}

std::filesystem::path Output::file(const std::string& path, const char* ext) const { return root_ / (path + ext); }

static std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

void Output::writeSprites(const std::string& path, const std::vector<Frame>& frames) const {
    std::ostringstream o;
    o << "<sprites ppu=\"100\">\n";
    for (const Frame& f : frames)
        o << "  <sprite x=\"" << f.rect.x << "\" y=\"" << f.rect.y << "\" w=\"" << f.rect.w << "\" h=\"" << f.rect.h
          << "\" px=\"" << num(f.pivot.px) << "\" py=\"" << num(f.pivot.py) << "\"/>\n";
    o << "</sprites>\n";
    saveText(file(path, ".sprites"), o.str());
}

void Output::picture(const std::string& path, const Image& img) {
    savePng(img, file(path, ".png"));
    // A stale description from an older layout would change how the picture is cut.
    std::filesystem::remove(file(path, ".sprites"));
    paths_.insert(path);
}

void Output::sprite(const std::string& path, const Image& img, Pivot pivot) {
    savePng(img, file(path, ".png"));
    writeSprites(path, {{{0, 0, img.width(), img.height()}, pivot}});
    paths_.insert(path);
}

// Needs at least one pivot per frame, matched by index. Frames of width 30 and 40 add up to 74
// with their gaps; dropping the last gap gives a sheet 72 wide, with the second frame at x = 32.
// An empty list gives a 1 by 1 sheet.
void Output::sheet(const std::string& path, const std::vector<const Image*>& frames, const std::vector<Pivot>& pivots) {
    int w = 0, h = 0;
    const int gap = 2;  // keeps bilinear filtering from bleeding one frame into the next
    for (const Image* f : frames) {
        w += f->width() + gap;
        h = std::max(h, f->height());
    }
    Image out(std::max(1, w - gap), std::max(1, h));
    std::vector<Frame> rects;
    Context cr(out);
    int x = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i]->surface(), x, 0);
        cairo_paint(cr);
        rects.push_back({{x, 0, frames[i]->width(), frames[i]->height()}, pivots[i]});
        x += frames[i]->width() + gap;
    }
    savePng(out, file(path, ".png"));
    writeSprites(path, rects);
    paths_.insert(path);
}

void Output::writeManifest() const {
    std::string text;
    // The set keeps paths sorted and unique, so the manifest does not depend on the order of
    // writing.
    for (const std::string& p : paths_) text += p + "\n";
    saveText(root_ / "manifest.txt", text);
}

}  // namespace artgen
