// The game's application icon: the first fairy's face and shoulders, as she greets the child on
// the main menu, on a round badge of the sky blue of her wardrobe, which sets off her orange hair
// and pink dress.
#include <cmath>
#include <stdexcept>
#include <string>

#include "generate.hpp"
#include "wardrobe.hpp"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The part of her design space the badge shows: centred a little below the eyes, wide enough for
// the ears and the tops of the wings. Small icons come closer so the face still reads.
struct Framing {
    Pt centre;
    double radius;
};
Framing framingFor(double size) {
    if (size <= 24) return {{0, 150}, 165};
    if (size <= 48) return {{0, 162}, 185};
    return {{0, 172}, 215};
}

}  // namespace

void drawAppIcon(cairo_t* cr, double size) {
    const Character& c = characters()[0];
    const double mid = size / 2;
    // Big icons keep room for the rim's shadow; tiny ones use every pixel.
    const double margin = size <= 24 ? 0.5 : size * 0.04;
    const double R = mid - margin;
    const double rim = std::max(1.0, size * 0.045);

    cairo_save(cr);
    // Soft shadow below the badge.
    if (size > 24) {
        cairo_arc(cr, mid, mid + size * 0.015, R, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.15, 0.05, 0.2, 0.25);
        cairo_fill(cr);
    }
    // The badge: lighter in the middle, like the glow behind her on the menu.
    cairo_arc(cr, mid, mid, R, 0, 2 * kPi);
    const Rgba badge = c.palette[1];
    const Rgba inner = lighter(badge, 0.6), outer = badge;
    cairo_pattern_t* g = cairo_pattern_create_radial(mid, mid * 0.8, R * 0.1, mid, mid, R);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_clip(cr);

    Pen p(cr);
    if (size >= 64) {
        const Pt sparkles[] = {{0.2, 0.28}, {0.8, 0.22}, {0.86, 0.62}, {0.14, 0.7}};
        for (Pt s : sparkles) {
            sparklePath(p, {s.x * size, s.y * size}, size * 0.045);
            p.fill({1, 1, 1, 0.85});
        }
    }

    // Her portrait in design units, framed by the badge.
    const Framing f = framingFor(size);
    const double k = (R - rim) / f.radius;
    cairo_save(cr);
    cairo_translate(cr, mid, mid);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -f.centre.x, -f.centre.y);
    drawWings(p, c, 0);
    drawBody(p, c);
    drawMenuDress(p, c);
    drawHair(p, c, c.defaultHair, c.hair, 0);
    cairo_restore(cr);
    cairo_restore(cr);

    // A white rim with a darker edge, over the hair so the badge reads as one round shape.
    cairo_arc(cr, mid, mid, R - rim / 2, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
    const Rgba edge = darker(badge, 0.35);
    cairo_arc(cr, mid, mid, R - rim * 0.05, 0, 2 * kPi);
    cairo_set_source_rgba(cr, edge.r, edge.g, edge.b, 1);
    cairo_set_line_width(cr, std::max(0.5, rim * 0.2));
    cairo_stroke(cr);
}

// The icon a phone cuts to its own shape (circle, squircle, rounded square): the badge's colour
// fills the whole square and her portrait stays inside the middle circle of 80 % that every
// shape keeps.
void drawMaskableIcon(cairo_t* cr, double size) {
    const Character& c = characters()[0];
    const double mid = size / 2;
    const Rgba badge = c.palette[1];
    const Rgba inner = lighter(badge, 0.6), outer = badge;
    cairo_pattern_t* g = cairo_pattern_create_radial(mid, mid * 0.8, size * 0.05, mid, mid, size * 0.72);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 1);
    cairo_rectangle(cr, 0, 0, size, size);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    Pen p(cr);
    const Pt sparkles[] = {{0.24, 0.3}, {0.76, 0.26}, {0.8, 0.62}, {0.2, 0.68}};
    for (Pt s : sparkles) {
        sparklePath(p, {s.x * size, s.y * size}, size * 0.04);
        p.fill({1, 1, 1, 0.85});
    }
    const Framing f = framingFor(size);
    const double k = size * 0.4 / f.radius;
    cairo_save(cr);
    cairo_arc(cr, mid, mid, size * 0.4, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_translate(cr, mid, mid);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -f.centre.x, -f.centre.y);
    drawWings(p, c, 0);
    drawBody(p, c);
    drawMenuDress(p, c);
    drawHair(p, c, c.defaultHair, c.hair, 0);
    cairo_restore(cr);
}

Image maskableIcon(int size) {
    Image img(size, size);
    Context cr(img);
    drawMaskableIcon(cr, size);
    return img;
}

Image appIcon(int size) {
    Image img(size, size);
    Context cr(img);
    drawAppIcon(cr, size);
    return img;
}

void writeAppIcons(const std::filesystem::path& dir, const std::vector<int>& sizes) {
    std::filesystem::create_directories(dir);
    for (int s : sizes) {
        if (s < 16 || s > 1024) throw std::runtime_error("icon size " + std::to_string(s) + " out of 16..1024");
        savePng(appIcon(s), dir / (std::to_string(s) + ".png"));
    }
}

void writeMaskableIcons(const std::filesystem::path& dir, const std::vector<int>& sizes) {
    std::filesystem::create_directories(dir);
    for (int s : sizes) {
        if (s < 48 || s > 1024) throw std::runtime_error("icon size " + std::to_string(s) + " out of 48..1024");
        savePng(maskableIcon(s), dir / ("maskable-" + std::to_string(s) + ".png"));
    }
}

}  // namespace artgen
