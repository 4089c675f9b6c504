// Make-up every fairy may try (eyes, eyelashes, lips, face paint), and the hand-over to her own
// wardrobe for hair, hair ornaments and necklaces.
#include <cmath>

#include "garment.hpp"
#include "hair.hpp"

namespace artgen {

// ------------------------------------------------------------------ her own: hair, ornaments, necklaces

void drawHairOrnament(Pen& p, const Character& c, int item) {
    drawAtLeast(p, c, kOrnamentMinSize, kOrnamentMinArea, 0, nullptr,
                [&](Pen& q) { drawThemed(wardrobeOf(c).hairOrnament, q, c, item); });
}
void drawHairItem(Pen& p, const Character& c, int item) {
    const Rgba two = partner(c, item);
    paintHair(p, c, hairTone(c, item), 0, [&](HairKit& k) { wardrobeOf(c).hair(p, k, item, k.col, two); });
}
void drawNecklace(Pen& p, const Character& c, int item) { drawThemed(wardrobeOf(c).necklace, p, c, item); }

// ------------------------------------------------------------------ eyes

void drawEyes(Pen& p, const Character& c, int item) {
    static const unsigned iris[6] = {0x3C8DFF, 0x38B05A, 0x9B5CFF, 0xFF5FA2, 0x8A5230, 0xE0A21A};
    Rgba ic = hex(iris[(item - 1 + c.index) % 6]);
    const double y = body::eyeY;
    for (double s : {-1.0, 1.0}) {
        // Each eye is drawn as the right one and mirrored, so corners and flicks point outwards.
        cairo_save(p.cr());
        cairo_translate(p.cr(), s * c.eyeGap, y);
        cairo_scale(p.cr(), s, 1);
        const Pt e{0, 0};
        auto sclera = [&](double rx, double ry) {
            p.ellipse(e, rx, ry);
            p.inkFlat(kWhite, 2.5);
        };
        auto lid = [&](double rx, double ry) {
            cairo_new_sub_path(p.cr());
            cairo_save(p.cr());
            cairo_translate(p.cr(), e.x, e.y);
            cairo_scale(p.cr(), rx, ry);
            cairo_arc(p.cr(), 0, 0, 1, kPi * 1.08, kPi * 1.92);
            cairo_restore(p.cr());
            p.stroke(kInk, 4);
        };
        switch (item) {
            case 1:  // big round
                sclera(19, 22);
                p.ellipse(e + Pt{0, 2}, 14, 17), p.shade(ic);
                p.circle(e + Pt{0, 3}, 7), p.fill(kInk);
                shine(p, e + Pt{5, -6}, 5), shine(p, e + Pt{-5, 8}, 2.5);
                lid(19, 22);
                break;
            case 2: {  // almond
                p.move(e + Pt{-24, 2});
                p.curve(e + Pt{-14, -22}, e + Pt{14, -22}, e + Pt{24, -2});
                p.curve(e + Pt{14, 22}, e + Pt{-14, 22}, e + Pt{-24, 2});
                p.close();
                p.inkFlat(kWhite, 2.5);
                p.circle(e, 13), p.shade(ic);
                p.circle(e, 6), p.fill(kInk);
                shine(p, e + Pt{4, -5}, 4);
                p.move(e + Pt{-24, 2}), p.curve(e + Pt{-14, -22}, e + Pt{14, -22}, e + Pt{26, -4}), p.stroke(kInk, 4.5);
                break;
            }
            case 3:  // sparkly star eyes
                sclera(21, 21);
                sparklePath(p, e + Pt{27.0, -20}, 9), p.fill(kGold);
                sparklePath(p, e + Pt{33.0, -4}, 5), p.fill(kGold);
                p.ellipse(e + Pt{0, 2}, 15, 18), p.shade(ic);
                starPath(p, e + Pt{0, 2}, 11, 5), p.fill(kWhite);
                shine(p, e + Pt{7, -8}, 3);
                lid(21, 21);
                break;
            case 4:  // heart pupils
                sclera(23, 18);
                p.ellipse(e + Pt{0, 2}, 14, 15), p.shade(ic);
                heartPath(p, e + Pt{0, 3}, 9), p.fill(lighter(ic, 0.7));
                shine(p, e + Pt{6, -7}, 3.5);
                lid(23, 18);
                heartPath(p, e + Pt{30.0, 16}, 7), p.ink(ic, 1.2);
                break;
            case 5:  // big shiny eyes with three lights
                sclera(21, 25);
                p.ellipse(e + Pt{0, 3}, 17, 21), p.shade(ic);
                p.ellipse(e + Pt{0, 4}, 10, 13), p.fill(darker(ic, 0.5));
                shine(p, e + Pt{6, -8}, 6), shine(p, e + Pt{-7, 10}, 3), shine(p, e + Pt{8, 10}, 2);
                lid(21, 25);
                break;
            case 6: {  // cat eyes with a slit
                p.move(e + Pt{-24, 4});
                p.curve(e + Pt{-14, -20}, e + Pt{14, -22}, e + Pt{28, -10});
                p.curve(e + Pt{14, 22}, e + Pt{-14, 22}, e + Pt{-24, 4});
                p.close();
                p.inkFlat(kWhite, 2.5);
                p.ellipse(e, 14, 17), p.shade(ic);
                p.ellipse(e, 3.5, 13), p.fill(kInk);
                shine(p, e + Pt{5, -6}, 3.5);
                p.move(e + Pt{-24, 4}), p.curve(e + Pt{-14, -20}, e + Pt{14, -22}, e + Pt{30, -12}),
                    p.stroke(kInk, 4.5);
                break;
            }
            default: break;
        }
        cairo_restore(p.cr());
    }
}

// ------------------------------------------------------------------ eyelashes

void drawLashes(Pen& p, const Character& c, int item) {
    const double y = body::eyeY;
    // Lashes stand out on every skin: black on light skin, with a pale rim on dark skin so they
    // do not melt into a dark eye.
    const bool darkSkin = lightness(c.skin) < 60;
    for (double s : {-1.0, 1.0}) {
        const Pt e{s * c.eyeGap, y};
        // The upper lid line, from the inner corner outwards.
        auto lidPt = [&](double t) {
            double a = kPi * (1.05 + 0.9 * (s > 0 ? t : 1 - t));
            return Pt{e.x + std::cos(a) * 22, e.y + std::sin(a) * 24};
        };
        // Lashes lean outwards the nearer they are to the outer corner, and never reach the brows.
        auto lash = [&](double t, double len, double curl, Rgba col, double w) {
            Pt a = lidPt(t);
            double ang = std::atan2(a.y - e.y, a.x - e.x) + s * 0.55 * t;
            // ... but always a little upwards: drooping lashes read as tears or whiskers
            if (std::sin(ang) > -0.3) ang = s > 0 ? -std::asin(0.3) : kPi + std::asin(0.3);
            double dy = std::sin(ang) * len;
            if (a.y + dy < 120) len *= (a.y - 120) / -dy;
            Pt tip{a.x + std::cos(ang) * len + s * curl, a.y + std::sin(ang) * len - curl * 0.3};
            auto path = [&] {
                p.move(a);
                p.curve(a + Pt{std::cos(ang) * len * 0.5, std::sin(ang) * len * 0.5},
                        tip + Pt{-s * curl * 0.6, curl * 0.2}, tip);
            };
            if (darkSkin) path(), p.stroke(withAlpha(lighter(c.skin, 0.6), 0.9), w + 3);
            path(), p.stroke(col, w);
        };
        auto lidLine = [&](Rgba col, double w) {
            std::vector<Pt> pts;
            for (int i = 0; i <= 8; ++i) pts.push_back(lidPt(i / 8.0));
            if (darkSkin) p.smooth(pts, false), p.stroke(withAlpha(lighter(c.skin, 0.6), 0.9), w + 3);
            p.smooth(pts, false);
            p.stroke(col, w);
        };
        auto lower = [&](int n, double len, Rgba col, double w) {
            for (int i = 0; i < n; ++i) {
                double t = 0.3 + 0.6 * i / std::max(1, n - 1);
                double a = kPi * (0.15 + 0.7 * (s > 0 ? 1 - t : t));
                Pt b{e.x + std::cos(a) * 20, e.y + std::sin(a) * 23};
                if (darkSkin)
                    p.move(b), p.line(b + Pt{std::cos(a) * len, std::sin(a) * len}),
                        p.stroke(withAlpha(lighter(c.skin, 0.6), 0.9), w + 3);
                p.move(b), p.line(b + Pt{std::cos(a) * len, std::sin(a) * len}), p.stroke(col, w);
            }
        };
        switch (item) {
            case 1:  // natural, but bold: a dark lid line and lashes growing longer to the outer corner
                lidLine(kInk, 5.5);
                for (int i = 0; i < 5; ++i) lash(0.55 + i * 0.11, 10 + i * 3, 2, kInk, 3.5);
                break;
            case 2:  // long and curly
                lidLine(kInk, 5);
                for (int i = 0; i < 7; ++i) lash(0.25 + i * 0.125, 22, 8, kInk, 3.5);
                break;
            case 3: {  // winged liner with a long flick
                lidLine(kInk, 7);
                Pt o = lidPt(1.0);
                p.poly({o + Pt{-s * 6.0, -4}, o + Pt{s * 30.0, -16}, o + Pt{s * 2.0, 6}});
                p.fill(kInk);
                for (double t : {0.75, 0.9}) lash(t, 12, 3, kInk, 3.5);
                break;
            }
            case 4: {  // coloured lashes fanning out at the outer corner
                Rgba col = visibleOn(darker(tone(c, 4), 0.1), c.skin, 40);
                lidLine(col, 5);
                for (int i = 0; i < 5; ++i) lash(0.6 + i * 0.1, 16 + i * 2, 5, col, 4);
                break;
            }
            case 5:  // doll lashes, top and bottom
                lidLine(kInk, 5);
                for (int i = 0; i < 6; ++i) lash(0.3 + i * 0.14, 15, 4, kInk, 3.5);
                lower(4, 10, kInk, 3);
                break;
            case 6: {  // lashes with glitter gems
                lidLine(kInk, 5);
                for (int i = 0; i < 4; ++i) lash(0.5 + i * 0.16, 14, 4, kInk, 3.5);
                Pt o = lidPt(1.0);
                gem(p, o + Pt{s * 12.0, 10}, 7, visibleOn(tone(c, 2), c.skin, 30));
                sparklePath(p, o + Pt{s * 4.0, 26}, 8), p.fill(kGold);
                sparklePath(p, o + Pt{s * 22.0, -8}, 7), p.fill(kGold);
                break;
            }
            default: break;
        }
    }
}

// ------------------------------------------------------------------ lips

void drawLips(Pen& p, const Character& c, int item) {
    static const unsigned shades[6] = {0xF0407A, 0xD81E3C, 0xFF5A4A, 0x9B3FD0, 0xFF3F86, 0xC8306A};
    // Deep enough to read on her skin: a pale shade on pale skin would vanish.
    Rgba col = visibleOn(hex(shades[(item - 1 + c.index) % 6]), c.skin, 45);
    Rgba line = darker(col, 0.45);
    const Pt m{0, body::mouthY};
    // Cover the default smile first so only the new lips show (an icon has no smile to cover).
    if (!drawingIcon()) {
        p.ellipse(m + Pt{0, 1}, 18, 8);
        p.fill(c.skin);
    }
    auto fullLips = [&](double w, double top, double bottom, double dip) {
        p.move(m + Pt{-w, 0});
        p.curve(m + Pt{-w * 0.6, -top}, m + Pt{-w * 0.3, -top}, m + Pt{0, -top + dip});
        p.curve(m + Pt{w * 0.3, -top}, m + Pt{w * 0.6, -top}, m + Pt{w, 0});
        p.curve(m + Pt{w * 0.6, bottom}, m + Pt{-w * 0.6, bottom}, m + Pt{-w, 0});
        p.close();
        p.ink(col, 2.2);
        p.move(m + Pt{-w + 2, 0}), p.curve(m + Pt{-w * 0.3, 3}, m + Pt{w * 0.3, 3}, m + Pt{w - 2, 0}),
            p.stroke(line, 2.2);
    };
    switch (item) {
        case 1:  // a round rosebud pout
            fullLips(23, 16, 18, 6);
            p.ellipse(m + Pt{-5, 6}, 5, 2.5), p.fill(withAlpha(kWhite, 0.7));
            break;
        case 2:  // full lips with a sharp cupid's bow and a gloss
            fullLips(26, 12, 15, 7);
            p.ellipse(m + Pt{-8, 7}, 7, 2.8), p.fill(withAlpha(kWhite, 0.8));
            p.ellipse(m + Pt{9, -6}, 4, 1.8), p.fill(withAlpha(kWhite, 0.7));
            break;
        case 3:  // a big open smile
            p.move(m + Pt{-24, -6});
            p.curve(m + Pt{-8, -2}, m + Pt{8, -2}, m + Pt{24, -6});
            p.curve(m + Pt{18, 24}, m + Pt{-18, 24}, m + Pt{-24, -6});
            p.close();
            p.ink(darker(col, 0.35), 2.5);
            p.move(m + Pt{-17, -3}), p.curve(m + Pt{-6, 0}, m + Pt{6, 0}, m + Pt{17, -3}), p.line(m + Pt{13, 3}),
                p.curve(m + Pt{4, 5}, m + Pt{-4, 5}, m + Pt{-13, 3}), p.close(), p.fill(kWhite);
            p.ellipse(m + Pt{0, 12}, 10, 5), p.fill(lighter(col, 0.3));
            break;
        case 4:  // a kiss: puckered lips and a little heart flying off
            p.ellipse(m + Pt{0, 2}, 12, 11), p.ink(col, 2.2);
            p.ellipse(m + Pt{0, 2}, 4.5, 4), p.fill(line);
            for (int i = -1; i <= 1; ++i)
                p.move(m + Pt{i * 5.0, -7}), p.line(m + Pt{i * 6.0, -3}), p.stroke(withAlpha(line, 0.6), 1.5);
            heartPath(p, m + Pt{24, -10}, 9), p.ink(col, 1.5);
            break;
        case 5:  // heart-shaped lips
            heartPath(p, m + Pt{0, 0}, 22);
            p.ink(col, 2.2);
            p.move(m + Pt{-15, 0}), p.curve(m + Pt{-5, 4}, m + Pt{5, 4}, m + Pt{15, 0}), p.stroke(line, 2.2);
            shine(p, m + Pt{-9, -7}, 3);
            break;
        case 6:  // a wide grin turned up at the corners, with a star
            p.move(m + Pt{-28, -8});
            p.curve(m + Pt{-16, 2}, m + Pt{16, 2}, m + Pt{28, -8});
            p.curve(m + Pt{20, 16}, m + Pt{-20, 16}, m + Pt{-28, -8});
            p.close();
            p.ink(col, 2.2);
            p.move(m + Pt{-26, -7}), p.curve(m + Pt{-12, 5}, m + Pt{12, 5}, m + Pt{26, -7}), p.stroke(line, 2.2);
            starPath(p, m + Pt{34, -14}, 9, 4), p.ink(kGold, 1.2);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ face paint

void drawFacePaint(Pen& p, const Character& c, int item) {
    Rgba col = visibleOn(tone(c, item), c.skin, 35), two = visibleOn(partner(c, item), c.skin, 35);
    const double g = c.eyeGap;
    switch (item) {
        case 1:  // heart on the cheek
            heartPath(p, {g + 24, 198}, 21);
            p.ink(col, 2);
            shine(p, {g + 16, 190}, 3.5);
            break;
        case 2:  // stars by the eyes
            for (double s : {-1.0, 1.0}) {
                starPath(p, {s * (g + 36), 132}, 12, 5), p.ink(col, 1.5);
                starPath(p, {s * (g + 44), 160}, 8, 3.5), p.ink(two, 1.2);
                starPath(p, {s * (g + 30), 180}, 6, 2.6), p.ink(kGold, 1);
            }
            break;
        case 3:  // butterfly wings on the cheeks, below the eyes
            for (double s : {-1.0, 1.0}) {
                p.smooth({{s * (g + 6), 186}, {s * (g + 40), 174}, {s * (g + 62), 184}, {s * (g + 44), 202}}, true);
                p.ink(col, 2);
                p.smooth({{s * (g + 6), 192}, {s * (g + 38), 206}, {s * (g + 30), 222}, {s * (g + 10), 210}}, true);
                p.ink(two, 2);
                p.circle({s * (g + 44), 188}, 4), p.fill(withAlpha(kWhite, 0.8));
            }
            break;
        case 4: {  // rainbow on one cheek
            const unsigned bands[] = {0xFF5A6E, 0xFFB33D, 0xFFE14D, 0x4FD67A, 0x4DB3FF};
            for (int i = 0; i < 5; ++i) {
                cairo_new_sub_path(p.cr());
                cairo_arc(p.cr(), -(g + 20), 206, 24 - i * 4, kPi, 2 * kPi);
                p.stroke(hex(bands[i]), 4);
            }
            p.circle({-(g + 44), 206}, 6), p.fill(kWhite);
            p.circle({-(g - 4), 206}, 6), p.fill(kWhite);
            break;
        }
        case 5:  // kitten whiskers and a pink nose
            p.ellipse({0, 183}, 9, 6), p.ink(hex(0xFF7FA8), 1.5);
            for (double s : {-1.0, 1.0})
                for (int i = -1; i <= 1; ++i) {
                    p.move({s * 30.0, 196.0 + i * 8}), p.line({s * 68.0, 190.0 + i * 14}),
                        p.stroke(visibleOn(darker(col, 0.45), c.skin, 40), 3);
                }
            break;
        case 6:  // flowers and glitter
            for (double s : {-1.0, 1.0}) {
                flower(p, {s * (g + 46), 126}, 13, 5, s > 0 ? col : two, kGold);
                for (Pt d : {Pt{g + 22, 192}, Pt{g + 34, 200}, Pt{g + 14, 204}, Pt{g + 44, 184}}) {
                    p.circle({s * d.x, d.y}, 2.8), p.fill(kGold);
                }
            }
            break;
        default: break;
    }
}

}  // namespace artgen
