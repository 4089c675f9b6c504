// Buttons, pictograms, panels, frames, title art and the other interface pictures.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "generate.hpp"
#include "pen.hpp"
#include "style.hpp"
#include "wardrobe.hpp"

namespace artgen {

namespace {
// Cairo measures angles in radians and y grows downwards here, so a growing angle turns clockwise
// on the picture: kPi / 2 points down, and an arc from kPi to 2 * kPi is the upper half of a
// circle.
constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kPink = hex(0xFF6FAE), kPurple = hex(0xA77BFF), kGold = hex(0xFFC83D);

// ------------------------------------------------------------------ pictograms
// Drawn white in a box from -50 to 50 around the centre.

// A round badge centred on c: a soft shadow `drop` below it, a white rim and a shaded face of
// radius `face` inside the radius r.
void roundBadge(Pen& p, Pt c, double r, double face, double drop, Rgba shadow, Rgba col) {
    // Painted from back to front: the face covers the middle of the white disc and leaves a rim of
    // r - face, 12 pixels for the buttons' 100 and 88. The shadow has the same radius r, so no
    // more of it shows than the crescent that `drop` pushes out below; the image needs r + drop of
    // room under the centre.
    p.circle({c.x, c.y + drop}, r), p.fill(shadow);
    p.circle(c, r), p.fill(kWhite);
    p.circle(c, face), p.shade(col);
}

// `ang` is the way the arrow points. The two back corners lie `s` from the tip, 0.5 radians to
// either side of the reversed direction, so the head is about 0.88 * s long: 24.6 for s = 28.
// Callers place the tip and let the shaft end inside that length.
void arrowHead(Pen& p, Pt tip, double ang, double s) {
    p.poly({tip,
            {tip.x - std::cos(ang - 0.5) * s, tip.y - std::sin(ang - 0.5) * s},
            {tip.x - std::cos(ang + 0.5) * s, tip.y - std::sin(ang + 0.5) * s}});
    p.fill(kWhite);
}

// Two tilted heads, then both stems and the beam as one outline, so the beam joins the stems
// without a seam.
void note(Pen& p) {
    p.ellipse({-18, 26}, 15, 11, -20), p.fill(kWhite);
    p.ellipse({22, 16}, 15, 11, -20), p.fill(kWhite);
    p.poly({{-6, 24}, {-4, -34}, {36, -44}, {34, 14}, {30, 14}, {30, -28}, {0, -20}, {0, 24}});
    p.fill(kWhite);
}

void speaker(Pen& p) {
    p.poly({{-40, -14}, {-20, -14}, {4, -36}, {4, 36}, {-20, 14}, {-40, 14}});
    p.fill(kWhite);
}

void slash(Pen& p) { p.move({-40, -40}), p.line({40, 40}), p.stroke(kWhite, 11); }

void cross(Pen& p, double s = 30) {
    p.move({-s, -s}), p.line({s, s}), p.stroke(kWhite, 14);
    p.move({s, -s}), p.line({-s, s}), p.stroke(kWhite, 14);
}

void check(Pen& p) { p.move({-34, 2}), p.line({-10, 28}), p.line({36, -26}), p.stroke(kWhite, 15); }

void camera(Pen& p) {
    p.rrect(-44, -24, 88, 62, 14), p.fill(kWhite);
    p.rrect(-18, -36, 36, 16, 5), p.fill(kWhite);
    // The clear operator wipes whatever the shape covers to transparent and ignores the fill's
    // colour. It is a setting of the shared context, so it must go back to OVER before the next
    // shape, or that shape would erase as well. The smaller disc drawn afterwards leaves a clear
    // ring between radius 12 and 20.
    cairo_set_operator(p.cr(), CAIRO_OPERATOR_CLEAR);
    p.circle({0, 7}, 20), p.fill(kWhite);
    cairo_set_operator(p.cr(), CAIRO_OPERATOR_OVER);
    p.circle({0, 7}, 12), p.fill(kWhite);
}

void picture(Pen& p) {
    p.rrect(-44, -36, 88, 72, 12), p.stroke(kWhite, 9);
    p.poly({{-36, 28}, {-12, -4}, {4, 14}, {16, 2}, {36, 28}}), p.fill(kWhite);
    p.circle({18, -16}, 9), p.fill(kWhite);
}

// The shaft stops 14 above y1 while the tip lies 4 below it. With a head of 28 the back edge is
// near y1 - 20.6, so the shaft ends inside the head. For "save", y1 = 10 puts the shaft's end at
// -4 and the tip at 14.
void downArrow(Pen& p, double y0, double y1) {
    p.move({0, y0}), p.line({0, y1 - 14}), p.stroke(kWhite, 12);
    arrowHead(p, {0, y1 + 4}, kPi / 2, 28);
}

void circleArrow(Pen& p, double r, double from, double to) {
    // Cairo joins an arc to the current point with a straight line when there is one; a new
    // sub-path prevents that stray line.
    cairo_new_sub_path(p.cr());
    cairo_arc(p.cr(), 0, 0, r, from, to);
    p.stroke(kWhite, 10);
    // Adding a quarter turn to `to` gives the direction of travel at the arc's end. The tip is
    // pushed 10 along it, so the head covers the end of the stroke instead of stopping short of
    // it. "play_again" sweeps from -63 to 243 degrees and leaves a gap of 54 degrees for the head
    // to point across.
    arrowHead(p, {std::cos(to) * r + std::cos(to + kPi / 2) * 10, std::sin(to) * r + std::sin(to + kPi / 2) * 10},
              to + kPi / 2, 26);
}

void dress(Pen& p) {
    // The right half of the outline, from the neckline to the hem; like the other outlines given
    // to mirrored() it starts and ends on x = 0, so the halves meet. emblem() repeats these points
    // for its own dress, so a new cut has to be made in both places.
    p.mirrored({{0, -36}, {12, -38}, {14, -48}, {22, -48}, {24, -30}, {16, -6}, {42, 44}, {0, 48}}, 0.5);
    p.fill(kWhite);
}

// Declared ahead of its body because pictureWithCornerSign() and, through it, glyph() need the
// colour before the table further down.
Rgba buttonColour(const std::string& n);

// The picture glyph moved by `shift` and shrunk, with a white disc of radius `discR` on its lower
// right corner for a sign; returns the button's colour, in which the sign is drawn (cleared, it
// would cut a hole through the button).
Rgba pictureWithCornerSign(Pen& p, const std::string& n, Pt shift, double scale, double discR) {
    // The shift and the scale hold for the picture alone; after the restore the disc and the
    // caller's sign are placed in the plain -50 to 50 box. With a shift of -8 and a scale of 0.8
    // the picture's lower right corner lies near (27, 21), so the disc at (26, 26) covers it.
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, shift.x, shift.y);
    cairo_scale(cr, scale, scale);
    picture(p);
    cairo_restore(cr);
    p.circle({26, 26}, discR), p.fill(kWhite);
    return buttonColour(n);
}

// Draws at the context's current origin and scale, so the caller moves and sizes the box first.
// Names are compared one after another, and a name that matches no branch draws nothing and
// reports nothing: every new button or category needs a branch here as well as its entry in the
// caller's list.
void glyph(Pen& p, const std::string& n) {
    cairo_t* cr = p.cr();
    if (n == "music_on")
        note(p);
    else if (n == "music_off")
        note(p), slash(p);
    else if (n == "sound_on") {
        speaker(p);
        // Two sound waves of radius 30 and 44 around the speaker's mouth at x = 4, each opening
        // about 52 degrees above and below the middle.
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 4, 0, 16.0 + i * 14, -0.9, 0.9);
            p.stroke(kWhite, 8);
        }
    } else if (n == "sound_off") {
        speaker(p);
        p.move({18, -16}), p.line({44, 14}), p.stroke(kWhite, 9);
        p.move({44, -16}), p.line({18, 14}), p.stroke(kWhite, 9);
    } else if (n == "settings") {
        // The cog is an eight-pointed star with a disc on top: the disc's radius of 36 is a little
        // more than the star's inner 34, so it fills the valleys and leaves the tips as teeth. The
        // hole is cut last, through both.
        starPath(p, {0, 0}, 46, 34, 8, -90), p.fill(kWhite);
        p.circle({0, 0}, 36), p.fill(kWhite);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        p.circle({0, 0}, 15), p.fill(kWhite);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (n == "about") {
        p.circle({0, -32}, 9), p.fill(kWhite);
        p.rrect(-9, -16, 18, 56, 7), p.fill(kWhite);
        p.rrect(-20, -16, 20, 12, 4), p.fill(kWhite);
    } else if (n == "home") {
        p.poly({{0, -44}, {46, -4}, {32, -4}, {32, 40}, {-32, 40}, {-32, -4}, {-46, -4}}), p.fill(kWhite);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        p.rrect(-10, 12, 20, 28, 5), p.fill(kWhite);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (n == "menu") {
        // Each bar is 14 high and starts 7 above its centre line at -26, 0 or 26, which leaves 12
        // between neighbours.
        for (int i = -1; i <= 1; ++i) p.rrect(-38, i * 26 - 7, 76, 14, 7), p.fill(kWhite);
    } else if (n == "shuffle") {
        p.rrect(-38, -38, 76, 76, 16), p.fill(kWhite);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (Pt d : {Pt{-18, -18}, Pt{18, 18}, Pt{0, 0}, Pt{18, -18}, Pt{-18, 18}}) p.circle(d, 8), p.fill(kWhite);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (n == "camera")
        camera(p);
    else if (n == "gallery")
        picture(p);
    else if (n == "save") {
        downArrow(p, -44, 10);
        p.move({-40, 14}), p.line({-40, 40}), p.line({40, 40}), p.line({40, 14}), p.stroke(kWhite, 10);
    } else if (n == "finish") {
        p.move({-30, 46}), p.line({-30, -44}), p.stroke(kWhite, 9);
        p.poly({{-30, -44}, {40, -30}, {-30, -2}}), p.fill(kWhite);
        starPath(p, {24, 26}, 18, 8), p.fill(kWhite);
    } else if (n == "share") {
        Pt a{-28, 0}, b{26, -28}, c{26, 28};
        p.move(a), p.line(b), p.stroke(kWhite, 8);
        p.move(a), p.line(c), p.stroke(kWhite, 8);
        // The discs come after the lines so that they cover the line ends.
        for (Pt q : {a, b, c}) p.circle(q, 15), p.fill(kWhite);
    } else if (n == "wallpaper") {
        p.rrect(-28, -46, 56, 92, 12), p.stroke(kWhite, 8);
        p.poly({{-20, 30}, {-4, 6}, {6, 18}, {12, 10}, {20, 30}}), p.fill(kWhite);
        p.circle({8, -14}, 7), p.fill(kWhite);
    } else if (n == "save_gallery") {
        // The sign is drawn in the button's colour on the white disc, which looks like a cut-out
        // while the button stays whole.
        const Rgba face = pictureWithCornerSign(p, n, {-8, -8}, 0.8, 22);
        p.move({26, 12}), p.line({26, 34}), p.stroke(face, 7);
        p.poly({{14, 28}, {38, 28}, {26, 42}}), p.fill(face);
    } else if (n == "play_again") {  // a little dress inside a turning arrow: dress her again
        circleArrow(p, 40, -kPi * 0.35, kPi * 1.35);
        cairo_save(cr);
        cairo_scale(cr, 0.5, 0.5);
        dress(p);
        cairo_restore(cr);
    } else if (n == "share_photo") {  // the picture, with the share sign on its corner
        const Rgba face = pictureWithCornerSign(p, n, {-10, -8}, 0.78, 24);
        // The share sign again, shrunk to fit the corner disc of radius 24 around (26, 26). The
        // dot at (34, 16) lies 12.8 from that centre and is 5.5 in radius, so it reaches 18.3 and
        // keeps a white margin.
        Pt a{16, 27}, b{34, 16}, c{34, 38};
        p.move(a), p.line(b), p.stroke(face, 4);
        p.move(a), p.line(c), p.stroke(face, 4);
        for (Pt q : {a, b, c}) p.circle(q, 5.5), p.fill(face);
    } else if (n == "share_link") {  // two chain links
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            // The move comes before the turn, so it runs along the box's own axes: one link goes
            // up to the right, the other down to the left. Their centres end up 39.6 apart while a
            // link is 52 long, so the two overlap by about 12 and look joined.
            cairo_translate(cr, s * 14, -s * 14);
            cairo_rotate(cr, -kPi / 4);
            p.rrect(-26, -14, 52, 28, 14), p.stroke(kWhite, 10);
            cairo_restore(cr);
        }
    } else if (n == "rate")
        starPath(p, {0, 4}, 48, 21), p.fill(kWhite);
    else if (n == "more_games") {
        // Three tiles, and in the place of the fourth a plus sign: its two bars share the centre
        // (22, 22) that the missing tile would have had.
        for (Pt q : {Pt{-22, -22}, Pt{22, -22}, Pt{-22, 22}}) p.rrect(q.x - 18, q.y - 18, 36, 36, 9), p.fill(kWhite);
        p.rrect(14, 4, 16, 36, 5), p.fill(kWhite);
        p.rrect(4, 14, 36, 16, 5), p.fill(kWhite);
    } else if (n == "close" || n == "no")
        cross(p);
    else if (n == "take") {
        p.circle({0, 0}, 42), p.stroke(kWhite, 8);
        p.circle({0, 0}, 28), p.fill(kWhite);
    } else if (n == "retake")
        circleArrow(p, 34, -kPi * 0.4, kPi * 1.3);
    else if (n == "done" || n == "yes")
        check(p);
    else if (n == "switch_camera") {
        cairo_save(cr);
        cairo_scale(cr, 0.7, 0.7);
        camera(p);
        cairo_restore(cr);
        // The two arcs are half a turn apart, 198 to 306 degrees and 18 to 126. Each head points
        // along its arc's end, the end angle plus a quarter turn: 1.7 + 0.5 gives 2.2, the same as
        // 0.2 times kPi. A change to an end angle must be carried into the head's place and
        // direction.
        cairo_new_sub_path(cr), cairo_arc(cr, 0, 0, 44, kPi * 1.1, kPi * 1.7), p.stroke(kWhite, 7);
        arrowHead(p, {std::cos(kPi * 1.7) * 44 + 6, std::sin(kPi * 1.7) * 44 + 2}, kPi * 0.2, 20);
        cairo_new_sub_path(cr), cairo_arc(cr, 0, 0, 44, kPi * 0.1, kPi * 0.7), p.stroke(kWhite, 7);
        arrowHead(p, {std::cos(kPi * 0.7) * 44 - 6, std::sin(kPi * 0.7) * 44 - 2}, kPi * 1.2, 20);
    } else if (n == "back") {
        p.move({38, 0}), p.line({-20, 0}), p.stroke(kWhite, 14);
        // The tip at -42 and a size of 44 put the head's back edge near x = -3, so the shaft's end
        // at -20 is hidden inside it.
        arrowHead(p, {-42, 0}, kPi, 44);
    } else if (n == "dress_up" || n == "dress")
        dress(p);
    else if (n == "make_up") {  // lipstick
        p.rrect(-20, 4, 40, 42, 6), p.fill(kWhite);
        p.rrect(-15, -20, 30, 22, 4), p.fill(kWhite);
        p.poly({{-15, -22}, {-15, -40}, {15, -50}, {15, -22}}), p.fill(kWhite);
    } else if (n == "background") {
        p.rrect(-46, -38, 92, 76, 12), p.stroke(kWhite, 8);
        p.poly({{-40, 32}, {-14, 0}, {0, 14}, {18, -8}, {40, 18}, {40, 32}}), p.fill(kWhite);
        p.circle({-18, -16}, 9), p.fill(kWhite);
    } else if (n == "play") {
        p.smooth({{-22, -40}, {42, 0}, {-22, 40}}, true, 0.25), p.fill(kWhite);
    } else if (n == "top") {
        p.mirrored({{0, -26}, {16, -40}, {48, -24}, {38, 2}, {26, -4}, {26, 42}, {0, 42}}, 0.3);
        p.fill(kWhite);
    } else if (n == "skirt") {
        p.mirrored({{0, -32}, {24, -32}, {46, 34}, {0, 38}}, 0.3), p.fill(kWhite);
        p.rrect(-26, -42, 52, 14, 5), p.fill(kWhite);
    } else if (n == "gloves") {
        p.rrect(-22, 2, 44, 44, 8), p.fill(kWhite);
        // Four fingers 10 wide at steps of 11.5, with the outer two starting 10 lower. All are 48
        // long and end at y 10 or 20, below the palm's upper edge at 2, so no gap opens between
        // hand and fingers.
        for (int i = 0; i < 4; ++i)
            p.rrect(-22 + i * 11.5, -38 + (i == 0 || i == 3 ? 10 : 0), 10, 48, 5), p.fill(kWhite);
        p.ellipse({-30, 4}, 9, 18, -30), p.fill(kWhite);
    } else if (n == "shoes") {
        p.smooth({{-40, 0}, {-22, -6}, {-2, 16}, {40, 18}, {44, 36}, {-40, 36}}, true, 0.4), p.fill(kWhite);
        p.rrect(-42, -34, 22, 50, 8), p.fill(kWhite);
    } else if (n == "bracelet") {
        p.ellipse({0, 0}, 42, 26), p.stroke(kWhite, 12);
        for (int i = 0; i < 8; ++i)
            p.circle({std::cos(i * kPi / 4) * 42, std::sin(i * kPi / 4) * 26}, 9), p.fill(kWhite);
    } else if (n == "accessory") {
        p.move({-34, 42}), p.line({10, -8}), p.stroke(kWhite, 10);
        starPath(p, {18, -20}, 30, 13), p.fill(kWhite);
    } else if (n == "hair_ornament") {
        cairo_save(cr);
        // One half of the bow is written once and mirrored by multiplying each x by s; the knot
        // drawn afterwards covers the point where the halves meet.
        for (double s : {-1.0, 1.0}) {
            p.move({0, 0}), p.curve({s * 20.0, -36}, {s * 52.0, -30}, {s * 48.0, 0}),
                p.curve({s * 48.0, 26}, {s * 20.0, 30}, {0, 0});
            p.fill(kWhite);
            p.poly({{s * 4.0, 4}, {s * 30.0, 46}, {s * 14.0, 44}, {0, 8}}), p.fill(kWhite);
        }
        p.circle({0, 0}, 12), p.fill(kWhite);
        cairo_restore(cr);
    } else if (n == "hair") {
        p.mirrored({{0, -46}, {34, -36}, {44, 0}, {44, 44}, {26, 44}, {26, 0}, {0, -14}}, 0.8), p.fill(kWhite);
    } else if (n == "eyes" || n == "lashes") {
        p.move({-46, 4}), p.curve({-20, -30}, {20, -30}, {46, 4}), p.curve({20, 34}, {-20, 34}, {-46, 4}), p.close();
        p.fill(kWhite);
        // The iris is cut out of the white eye and a pupil of half its radius is put back, so
        // whatever lies beneath shows as a ring. OVER has to return before the pupil, and before
        // the lashes that follow for "lashes".
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        p.circle({0, 4}, 14), p.fill(kWhite);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        p.circle({0, 4}, 7), p.fill(kWhite);
        if (n == "lashes")
            for (int i = -2; i <= 2; ++i) {
                // Five lashes fan out from straight up in steps of 0.45 radians, about 26 degrees.
                // Each runs from a small flat ellipse along the lid to a larger one above: the
                // middle one goes from (0, -22) to (0, -46), and its foot meets the lid's highest
                // point near y -21.5.
                double a = -kPi / 2 + i * 0.45;
                p.move({std::cos(a) * 28, -8 + std::sin(a) * 14}), p.line({std::cos(a) * 44, -12 + std::sin(a) * 34});
                p.stroke(kWhite, 6);
            }
    } else if (n == "lips") {
        p.move({-46, 0}), p.curve({-24, -30}, {-8, -26}, {0, -14}), p.curve({8, -26}, {24, -30}, {46, 0});
        p.curve({24, 34}, {-24, 34}, {-46, 0}), p.close(), p.fill(kWhite);
    } else if (n == "facepaint") {
        heartPath(p, {-10, 6}, 32), p.fill(kWhite);
        sparklePath(p, {32, -30}, 16), p.fill(kWhite);
        sparklePath(p, {34, 26}, 10), p.fill(kWhite);
    } else if (n == "necklace") {
        p.move({-40, -40}), p.curve({-40, 10}, {40, 10}, {40, -40}), p.stroke(kWhite, 7);
        heartPath(p, {0, 22}, 20), p.fill(kWhite);
    }
}

// ------------------------------------------------------------------ faces

Rgba buttonColour(const std::string& n) {
    // Names whose colour carries a meaning, such as one green for "yes", "done" and "play"; the
    // others take theirs from the hash below. The table is static and therefore built once, at the
    // first call.
    static const std::map<std::string, unsigned> fixed = {
        {"close", 0xFF5A6E},     {"no", 0xFF5A6E},   {"yes", 0x3ECF7A},        {"done", 0x3ECF7A},
        {"play", 0x3ECF7A},      {"take", 0xFF6FAE}, {"finish", 0xFFB020},     {"rate", 0xFFB020},
        {"home", 0x4DA8FF},      {"back", 0x4DA8FF}, {"play_again", 0x3ECF7A}, {"share_photo", 0x2FC7A0},
        {"share_link", 0xFF8A5B}};
    auto it = fixed.find(n);
    if (it != fixed.end()) return hex(it->second);
    static const unsigned cycle[] = {0xFF6FAE, 0xA77BFF, 0x4DB3FF, 0x2FC7A0, 0xFF8A5B, 0xE86BE0};
    // A hash of the name picks one of six colours, so a button keeps its colour however the list
    // of buttons is ordered, and may change it when it is renamed. The unsigned sum may wrap
    // without harm, and the cast keeps a char from counting as negative. "menu" gives 3347807,
    // which leaves 5 after division by 6: the last colour.
    unsigned h = 0;
    for (char ch : n) h = h * 31 + static_cast<unsigned char>(ch);
    return hex(cycle[h % 6]);
}

// Builds one button from its name: the name chooses the colour and the pictogram and is also the
// file's name. The gloss goes on before the pictogram, so it brightens the face without veiling
// the sign.
void roundButton(Output& out, const std::string& name) {
    const int S = 220;
    Image img(S, S);
    Context cr(img);
    Pen p(cr);
    Rgba col = buttonColour(name);
    roundBadge(p, {110, 108}, 100, 88, 8, {0, 0, 0, 0.18}, col);
    p.ellipse({110, 60}, 62, 30), p.fill({1, 1, 1, 0.28});
    // Moving first and scaling second makes the pictogram grow around (110, 110). At 1.15 the
    // corners of its 100-wide box lie about 81 from the middle, inside the face's radius of 88.
    // Nothing is drawn after it, so the transform needs no restore.
    cairo_translate(cr, 110, 110);
    cairo_scale(cr, 1.15, 1.15);
    glyph(p, name);
    out.picture("UI/buttons/" + name, img);
}

// Every measure except a few fixed pixels follows from S. For S = 180 the margin is 9, the rim's
// square 162 wide, and the face starts another 10.8 further in. Shadow, rim, face and gloss are
// painted in that order.
void roundedFace(Output& out, const std::string& path, int S, Rgba fill, Rgba rim, bool glow) {
    Image img(S, S);
    Context cr(img);
    Pen p(cr);
    double m = S * 0.05;
    if (glow) {
        // Four squares, the widest first, each 2.5 larger on every side than the next. Their faint
        // layers add up towards the rim, to about 0.55 opacity where all four overlap, which makes
        // a soft falloff without a blur. For S = 200 the widest one starts at 10 - 10 = 0 and just
        // fills the image.
        for (int i = 4; i >= 1; --i) {
            p.rrect(m - i * 2.5, m - i * 2.5, S - 2 * m + i * 5, S - 2 * m + i * 5, S * 0.24 + i * 2.5);
            p.fill(withAlpha(hex(0xFFF2A0), 0.18));
        }
    }
    p.rrect(m, m + 4, S - 2 * m, S - 2 * m, S * 0.24), p.fill({0, 0, 0, 0.15});
    p.rrect(m, m, S - 2 * m, S - 2 * m, S * 0.24), p.fill(rim);
    double r = S * 0.06;
    p.rrect(m + r, m + r, S - 2 * (m + r), S - 2 * (m + r), S * 0.2), p.shade(fill);
    p.rrect(m + r + 6, m + r + 4, S - 2 * (m + r + 6), S * 0.22, S * 0.1), p.fill({1, 1, 1, 0.3});
    if (glow) {
        sparklePath(p, {S - m - r - 10, m + r + 10}, S * 0.08), p.fill(kWhite);
    }
    out.picture(path, img);
}

// The body lies 16 inside the rim on all four sides: the rim ends at H - 12 and the body at H -
// 28. The image must be large enough for these fixed insets. The shadow sits 8 lower and ends at H
// - 4.
void panel(Output& out, const std::string& path, int W, int H, double radius, Rgba body, Rgba rim, bool stars) {
    Image img(W, H);
    Context cr(img);
    Pen p(cr);
    p.rrect(6, 14, W - 12, H - 18, radius), p.fill({0, 0, 0, 0.18});
    p.rrect(6, 6, W - 12, H - 18, radius), p.fill(rim);
    p.rrect(22, 22, W - 44, H - 50, radius * 0.8), p.shade(body);
    if (stars) {
        // W and H are integers, and braces refuse to narrow an integer variable to a
        // floating-point coordinate; subtracting 50.0 or 70.0 makes the value a double first.
        for (Pt s : {Pt{50, 50}, Pt{W - 50.0, 50}, Pt{50, H - 70.0}, Pt{W - 50.0, H - 70.0}}) {
            starPath(p, s, 24, 10), p.ink(kGold, 2);
        }
    }
    out.picture(path, img);
}

Image solid(int w, int h, Rgba c) {
    Image img(w, h);
    Context cr(img);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_paint(cr);
    return img;
}

// The ribbon that carries the game's name: the menu writes the name on it in the player's
// language, so the picture itself holds no words. Centred on (cx, cy), `width` wide.
void titleRibbon(cairo_t* cr, double cx, double cy, double width) {
    // All sizes hang on `width`: the band takes 0.7 of it and each folded end adds 0.6 * h, so the
    // ribbon spans about 0.96 of the width. For the title's 860 the height h is 189 and the ends
    // reach 414 from the centre, inside the 900-wide picture.
    Pen p(cr);
    const double h = width * 0.22, body = width * 0.7;
    const Rgba deep = darker(kPink, 0.3);
    // the folded ends behind the band
    for (double s : {-1.0, 1.0}) {
        const double x = cx + s * body / 2;
        // One end, mirrored by s. Its inner edge reaches 0.2 * h under the band, which is painted
        // later and hides the join; the notch lies at 0.2 * h, halfway between the end's upper and
        // lower corners.
        p.poly({{x - s * h * 0.2, cy - h * 0.22},
                {x + s * h * 0.6, cy - h * 0.22},
                {x + s * h * 0.38, cy + h * 0.2},
                {x + s * h * 0.6, cy + h * 0.62},
                {x - s * h * 0.2, cy + h * 0.62}});
        p.ink(deep, 3);
    }
    // Both long edges arch upwards by nearly the same amount. In the middle the curves pass
    // through -0.665 * h and 0.25 * h, a height of 0.915 * h against 0.9 * h at the sides, so the
    // band looks bent rather than swollen.
    p.move({cx - body / 2, cy - h / 2});
    p.curve({cx - body / 6, cy - h * 0.72}, {cx + body / 6, cy - h * 0.72}, {cx + body / 2, cy - h / 2});
    p.line({cx + body / 2, cy + h * 0.4});
    p.curve({cx + body / 6, cy + h * 0.2}, {cx - body / 6, cy + h * 0.2}, {cx - body / 2, cy + h * 0.4});
    p.close();
    p.ink(kPink, 4);
    p.move({cx - body / 2 + 10, cy - h * 0.36});
    p.curve({cx - body / 6, cy - h * 0.56}, {cx + body / 6, cy - h * 0.56}, {cx + body / 2 - 10, cy - h * 0.36});
    p.stroke(withAlpha(kWhite, 0.7), 3);
    for (Pt st : {Pt{-0.44, -0.62}, Pt{0.43, -0.66}, Pt{0.46, 0.6}, Pt{-0.42, 0.64}}) {
        starPath(p, {cx + st.x * width, cy + st.y * h}, h * 0.16, h * 0.07);
        p.ink(kGold, 2);
    }
    sparklePath(p, {cx + width * 0.3, cy - h * 0.82}, h * 0.12), p.fill(kWhite);
    sparklePath(p, {cx - width * 0.28, cy + h * 0.6}, h * 0.08), p.fill(kWhite);
}

// The game's emblem without words, for the start-up screen and the pictures' corner: a fairy's
// dress with wings in a starry ring. Centred on (cx, cy), `r` its radius.
void emblem(cairo_t* cr, double cx, double cy, double r, double alpha = 1) {
    Pen p(cr);
    // The emblem is painted into a group at full strength and laid down once with `alpha` at the
    // end. Fading each shape by itself would let the badge show through the wings and the dress.
    // Each push needs its pop, which also brings back the context's earlier state.
    cairo_push_group(cr);
    roundBadge(p, {cx, cy}, r, r * 0.9, r * 0.05, {0.5, 0.15, 0.45, 0.25}, hex(0xFFB3D9));
    p.ellipse({cx, cy - r * 0.45}, r * 0.6, r * 0.28), p.fill({1, 1, 1, 0.3});
    // wings
    for (double s : {-1.0, 1.0}) {
        p.ellipse({cx + s * r * 0.34, cy - r * 0.12}, r * 0.3, r * 0.4, s * 25),
            p.ink(withAlpha(hex(0x9FE3FF), 0.9), 2);
        p.ellipse({cx + s * r * 0.28, cy + r * 0.28}, r * 0.2, r * 0.26, -s * 20),
            p.ink(withAlpha(hex(0x9FE3FF), 0.9), 2);
    }
    // the dress
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.05);
    // The dress keeps the pictograms' units, so the scale turns its 96 units of height into a
    // share of the emblem: r = 210 gives a factor of 3 and a dress 288 pixels tall. The dots are
    // placed in the same units and therefore move with it.
    cairo_scale(cr, r / 70, r / 70);
    p.mirrored({{0, -36}, {12, -38}, {14, -48}, {22, -48}, {24, -30}, {16, -6}, {42, 44}, {0, 48}}, 0.5);
    p.ink(hex(0xFF4F9A), 3);
    for (Pt d : {Pt{-14, 24}, Pt{10, 14}, Pt{22, 34}, Pt{-2, 38}, Pt{0, -20}}) p.circle(d, 3.5), p.fill(kWhite);
    cairo_restore(cr);
    // the ring of stars
    for (int i = 0; i < 7; ++i) {
        // Seven stars 0.42 radians (24 degrees) apart, counted from the middle one: i = 3 stands
        // straight up and is the largest, the outer two lie 72 degrees to either side. The top
        // star reaches 1.13 * r above the centre, so callers need more room there than r.
        const double a = -kPi / 2 + (i - 3) * 0.42;
        starPath(p, {cx + std::cos(a) * r * 0.96, cy + std::sin(a) * r * 0.96}, r * (i == 3 ? 0.17 : 0.11),
                 r * (i == 3 ? 0.075 : 0.05));
        p.ink(kGold, 2);
    }
    sparklePath(p, {cx + r * 0.75, cy + r * 0.55}, r * 0.1), p.fill(kWhite);
    sparklePath(p, {cx - r * 0.78, cy + r * 0.4}, r * 0.07), p.fill(kWhite);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A dreamy sky with soft clouds and sparkles, shared by several screens.
void dreamySky(cairo_t* cr, int W, int H, Rgba top, Rgba bottom, int seed) {
    // Both ends of the gradient are given full opacity, so the alpha of `top` and `bottom` has no
    // effect and the sky hides what was beneath it. Callers that need another shape clip first.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source; this gives up the
    // reference that came from creating it.
    cairo_pattern_destroy(g);
    Pen p(cr);
    // The seed fixes the whole series of numbers, so a screen gets its clouds in the same places
    // on every run. Adding or removing one call of rnd() shifts everything drawn after it.
    uint32_t s = static_cast<uint32_t>(seed);
    auto rnd = [&] {
        // The multiplication wraps at 32 bits by design. The low bits of such a generator repeat
        // quickly, so they are shifted away; the 24 that stay, divided by 2 to the power 24, give
        // a value from 0 up to but not including 1.
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0;
    };
    for (int i = 0; i < 7; ++i) {
        Pt c{rnd() * W, rnd() * H};
        double r = 60 + rnd() * 80;
        // The three puffs are gathered in one path and filled once, so the thin white does not
        // grow denser where they overlap. A cloud's centre may fall anywhere in the picture, and
        // the edge then cuts the cloud.
        for (Pt b : {Pt{-1, 0.2}, Pt{0, -0.3}, Pt{1, 0.1}}) p.circle(c + b * r, r * 0.8);
        p.fill({1, 1, 1, 0.35});
    }
    for (int i = 0; i < 40; ++i) {
        sparklePath(p, {rnd() * W, rnd() * H}, 6 + rnd() * 14);
        p.fill({1, 1, 1, 0.8});
    }
}

Image portrait(const Character& c) {
    // The order is the depth: wings behind the body, the dress over it and the hair on top. The
    // last argument 0 leaves the hair at rest.
    return renderPart(c, [&](Pen& p) {
        drawWings(p, c, 0);
        drawBody(p, c);
        drawMenuDress(p, c);
        drawHair(p, c, c.defaultHair, c.hair, 0);
    });
}

// Four portraits in a row, the tallest in the middle so they read as a group, their feet on y:
// as big as they can be (each at most w wide) with nothing of them, wings included, outside
// x0..x1.
void placeFairies(cairo_t* cr, double y, double w, double x0, double x1) {
    // Indices into characters(), from left to right. Portraits are painted in this order, so each
    // one may overlap the neighbour on its left.
    const int order[4] = {3, 0, 1, 2};
    std::array<Image, 4> img;
    // The two start values lie far outside any real extent, so the first portrait replaces both.
    double left = 1e9, right = -1e9;  // the row's content, in portrait widths from its middle
    for (int i = 0; i < 4; ++i) {
        img[static_cast<size_t>(i)] = portrait(characters()[static_cast<size_t>(order[i])]);
        const Rect r = contentBounds(img[static_cast<size_t>(i)]);
        // Slots are half a portrait apart and a portrait is 1 wide, so slot i starts at (i - 1.5)
        // * 0.5 - 0.5: -1.25 for the first and 0.25 for the last. Working in widths lets the row
        // be measured before its scale is known.
        const double at = (i - 1.5) * 0.5 - 0.5;
        left = std::min(left, at + static_cast<double>(r.x) / kCanvasW);
        right = std::max(right, at + static_cast<double>(r.x + r.w) / kCanvasW);
    }
    // The row may shrink but never exceeds the width asked for. If the drawings filled their
    // canvases, the row would span 2.5 widths, and the splash's range of 940 would reduce 470 to
    // 376; empty margins in the portraits allow more.
    w = std::min(w, (x1 - x0) / (right - left));
    // What is centred in the range is the painted content, not the canvases, whose margins may
    // differ between left and right. The same offset is added to all four, so their spacing stays
    // even.
    const double mid = (x0 + x1) / 2 - (left + right) / 2 * w;
    for (int i = 0; i < 4; ++i) {
        const double s = w / kCanvasW;
        const double x = mid + (i - 1.5) * w * 0.5 - kCanvasW * s / 2;
        cairo_save(cr);
        // Places the scaled canvas with its lower edge on y, so the fairies keep their differences
        // in height.
        cairo_translate(cr, x, y - kCanvasH * s);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img[static_cast<size_t>(i)].surface(), 0, 0);
        // The filter belongs to the source pattern, and setting a surface as the source makes a
        // new pattern; the filter therefore has to be set after it, for each portrait.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// The three fixed games' mascots, drawn in banner coordinates around (150, 150).
void mascot(Pen& p, int n) {
    // Any number other than 1 or 2 draws the third mascot. Both callers count from 1 to 3, and the
    // tiles shift and shrink these same coordinates, so moving a mascot here moves it on its tile
    // too.
    if (n == 1) {
        for (double s : {-1.0, 1.0}) p.ellipse({150 + s * 28.0, 80}, 20, 55, s * 10), p.ink(kWhite, 3);
        p.circle({150, 170}, 80), p.ink(kWhite, 3);
        for (double s : {-1.0, 1.0}) p.circle({150 + s * 28.0, 160}, 9), p.fill(hex(0x3A2A40));
        p.ellipse({150, 190}, 10, 7), p.fill(kPink);
    } else if (n == 2) {
        p.smooth({{150, 30}, {210, 130}, {200, 230}, {100, 230}, {90, 130}}, true), p.ink(kWhite, 3);
        p.circle({150, 130}, 30), p.ink(hex(0x7FD0FF), 3);
        p.poly({{110, 250}, {190, 250}, {150, 290}}), p.ink(hex(0xFFB020), 2);
        for (double s : {-1.0, 1.0})
            p.poly({{150 + s * 50.0, 180}, {150 + s * 95.0, 250}, {150 + s * 50.0, 230}}), p.ink(hex(0xFF5A6E), 2);
    } else {
        p.smooth({{70, 240}, {90, 140}, {160, 100}, {230, 120}, {250, 200}, {220, 250}}, true), p.ink(hex(0x7FE08A), 3);
        p.circle({210, 140}, 10), p.fill(hex(0x2A3A2A));
        for (int i = 0; i < 4; ++i) starPath(p, {100.0 + i * 30, 115.0 - i * 6}, 14, 6, 3), p.ink(hex(0xFFD84D), 2);
    }
}

// The maker's games: colours only. Their pictures carry no names, which the player could not
// read in every language; the mascot says which game it is.
struct FixedGameArt {
    // The sky's colours behind the game's mascot, `a` at the top and `b` at the bottom, as numbers
    // for hex().
    unsigned a, b;
};
// Game n uses entry n - 1, for its wide banner as well as its tile, so the order must follow the
// branches of mascot().
const FixedGameArt kFixedGames[3] = {{0xFFB3D1, 0xFF6FAE}, {0x7FD0FF, 0x5A4FE0}, {0xB8F28A, 0x2FB87C}};

// The play badge of every banner, centred on (cx, cy): a play sign, which needs no language.
void playBadge(Pen& p, double cx, double cy, double w, double h) {
    // A corner radius of half the height makes the badge a pill. The play sign is drawn twice:
    // first dark, then white and moved by 0.1 * t to the left and 0.08 * t up, which leaves a thin
    // dark edge at the lower right. At h = 80 that is about 2 pixels.
    p.rrect(cx - w / 2, cy - h / 2, w, h, h / 2), p.ink(hex(0xFFC83D), 3);
    const double t = h * 0.3;
    p.smooth({{cx - t * 0.7, cy - t}, {cx + t * 1.05, cy}, {cx - t * 0.7, cy + t}}, true, 0.25);
    p.fill(darker(hex(0xFFC83D), 0.35));
    p.smooth({{cx - t * 0.8, cy - t * 1.08}, {cx + t * 0.95, cy - t * 0.08}, {cx - t * 0.8, cy + t * 0.92}}, true,
             0.25);
    p.fill(kWhite);
    sparklePath(p, {cx + w / 2 - 6, cy - h / 2 + 4}, h * 0.22), p.fill(kWhite);
}

void banner(Output& out, int n) {
    // n must lie between 1 and 3, since it is used as an index without a check.
    const FixedGameArt& g = kFixedGames[n - 1];
    Image img(800, 300);
    Context cr(img);
    Pen p(cr);
    p.rrect(0, 0, 800, 300, 40);
    // dreamySky() fills a whole rectangle, so the rounded outline is made the clip first. The
    // frame is stroked outside the clip: inset by 4 and 8 wide, it reaches exactly to the
    // picture's edge.
    p.clipped([&] { dreamySky(cr, 800, 300, hex(g.a), hex(g.b), 100 + n); });
    mascot(p, n);
    for (int i = 0; i < 3; ++i) starPath(p, {440.0 + i * 80, 110.0 - (i % 2) * 24}, 26, 11), p.ink(kGold, 3);
    playBadge(p, 520, 215, 220, 80);
    p.rrect(4, 4, 792, 292, 38), p.stroke(kWhite, 8);
    out.picture("UI/banners/" + std::to_string(n), img);
}

// ------------------------------------------------------------------ more-games panel
// Banners are 440 x 220 with their pivot at 0.7 of each side, as the panel places them.
constexpr int kBannerW = 440, kBannerH = 220;
const Pivot kBannerPivot{0.7, 0.7};

// A framed banner face with a round picture spot on the left; `motif` draws in it around (110, 110).
template <class F>
Image bannerFace(unsigned a, unsigned b, int seed, bool forTitle, F motif) {
    // The layers are shadow, sky clipped to the rounded card, pale disc, motif, badge and frame.
    // The motif is not clipped and may stick out of the disc. F accepts a lambda as well as a
    // plain function, which is how the template and the demonstration banners share this code.
    Image img(kBannerW, kBannerH);
    Context cr(img);
    Pen p(cr);
    p.rrect(4, 10, kBannerW - 8, kBannerH - 12, 30), p.fill({0.3, 0.1, 0.35, 0.25});
    p.rrect(4, 4, kBannerW - 8, kBannerH - 12, 30);
    p.clipped([&] { dreamySky(cr, kBannerW, kBannerH, hex(a), hex(b), seed); });
    p.circle({110, 104}, 82), p.fill({1, 1, 1, 0.45});
    motif(p);
    if (!forTitle) {  // no words on a picture: sparkles where the template leaves room for a title
        starPath(p, {262, 62}, 16, 7), p.ink(kGold, 2);
        sparklePath(p, {316, 50}, 14), p.fill(kWhite);
        starPath(p, {370, 70}, 12, 5), p.ink(kGold, 2);
    }
    playBadge(p, 316, 146, 150, 58);
    p.rrect(6, 6, kBannerW - 12, kBannerH - 16, 28), p.stroke(kWhite, 6);
    return img;
}

// Motifs are drawn for the disc of bannerFace(), whose centre is (110, 104) and radius 82. It
// covers y 22 to 186, so the horn's tip at 22 touches its upper edge.
void unicornMotif(Pen& p) {
    p.ellipse({110, 118}, 50, 42), p.ink(kWhite, 3);
    p.poly({{96, 80}, {110, 22}, {124, 80}}), p.ink(kGold, 2);
    p.smooth({{140, 78}, {176, 96}, {170, 140}, {150, 120}}, true), p.ink(hex(0xC58CFF), 2);
    p.circle({96, 114}, 7), p.fill(hex(0x3A2A40));
    p.ellipse({84, 134}, 9, 5), p.fill({1, 0.5, 0.7, 0.7});
    flower(p, {62, 62}, 16, 6, hex(0xFF8CC4), kGold);
}

void mermaidMotif(Pen& p) {
    p.smooth({{110, 40}, {140, 90}, {128, 150}, {110, 176}, {92, 150}, {80, 90}}, true), p.ink(hex(0x39C6B6), 3);
    p.poly({{110, 168}, {70, 196}, {110, 184}, {150, 196}}), p.ink(hex(0x39C6B6), 2);
    // The gems step down from (68, 62) to (96, 122), following the slope of the tail's left side.
    for (int i = 0; i < 3; ++i) gem(p, {68.0 + i * 14, 62.0 + i * 30}, 9, hex(0xB388FF));
    for (Pt c : {Pt{160, 60}, Pt{172, 92}, Pt{150, 128}}) p.circle(c, 8), p.stroke({1, 1, 1, 0.9}, 3);
}

void ponyMotif(Pen& p) {
    p.ellipse({112, 120}, 48, 40), p.ink(hex(0xFFE1A8), 3);
    p.smooth({{80, 86}, {100, 56}, {140, 60}, {150, 100}}, false), p.stroke(hex(0xFF6FAE), 14);
    p.circle({98, 114}, 7), p.fill(hex(0x3A2A40));
    // Hearts at x 58, 108 and 158, the middle one 10 higher.
    for (int i = 0; i < 3; ++i) heartPath(p, {58.0 + i * 50, 178.0 - (i % 2) * 10}, 14), p.ink(hex(0xFF5A8C), 2);
    p.move({150, 150}), p.line({186, 60}), p.stroke(hex(0x8D5A3B), 8);
    p.circle({186, 56}, 10), p.fill(hex(0x4FC3F7));
}

void chefMotif(Pen& p) {
    p.rrect(70, 100, 80, 60, 16), p.ink(kWhite, 3);
    // Each puff of the hat is outlined by itself, so the lines between puffs stay visible. They
    // reach down to y 116, well into the box that starts at 100, and the pink band at 128 lies
    // clear of them.
    for (double x : {80.0, 110.0, 140.0}) p.circle({x, 92}, 24), p.ink(kWhite, 3);
    p.rrect(70, 128, 80, 16, 6), p.fill(hex(0xFFB3D1));
    for (int i = 0; i < 3; ++i) starPath(p, {60.0 + i * 50, 184}, 14, 6), p.ink(kGold, 2);
}

void gardenMotif(Pen& p) {
    flower(p, {84, 100}, 30, 6, hex(0xFF8CC4), kGold);
    flower(p, {140, 130}, 24, 5, hex(0xB388FF), kWhite);
    // The stems are painted over the flowers but begin at their lower edge: 100 + 30 = 130 for the
    // first and 130 + 24 = 154 for the second. Moving or resizing a flower means moving its stem.
    p.move({84, 130}), p.line({84, 186}), p.stroke(hex(0x4CAF50), 7);
    p.move({140, 154}), p.line({140, 190}), p.stroke(hex(0x4CAF50), 7);
    bow(p, {70, 52}, 22, hex(0xFF5A8C));
}

void moreGamesArt(Output& out) {
    // The template: what a banner shows until its picture is on the device; the panel writes the
    // game's title over the empty space at the top right.
    out.sprite("UI/more_games/template",
               bannerFace(0xE9DDFF, 0xB79CFF, 41, true,
                          [](Pen& p) {
                              starPath(p, {110, 104}, 56, 24), p.ink(kGold, 3);
                              sparklePath(p, {164, 48}, 16), p.fill(kWhite);
                              sparklePath(p, {54, 160}, 12), p.fill(kWhite);
                          }),
               kBannerPivot);

    // The fixed games as tiles for the panel's bottom row.
    for (int n = 1; n <= 3; ++n) {
        const FixedGameArt& g = kFixedGames[n - 1];
        Image img(270, 200);
        Context cr(img);
        Pen p(cr);
        p.rrect(4, 10, 262, 188, 28), p.fill({0.3, 0.1, 0.35, 0.25});
        p.rrect(4, 4, 262, 188, 28);
        p.clipped([&] { dreamySky(cr, 270, 200, hex(g.a), hex(g.b), 200 + n); });
        cairo_save(cr);
        // Read from the last call back: the mascot's point (150, 160) goes to the origin, is
        // shrunk to 0.56 and lands on (110, 96). The third mascot's right side at x 250 thus comes
        // to 166 and stays clear of the play badge, which starts at 176.
        cairo_translate(cr, 110, 96);
        cairo_scale(cr, 0.56, 0.56);
        cairo_translate(cr, -150, -160);
        mascot(p, n);
        cairo_restore(cr);
        playBadge(p, 214, 160, 76, 44);
        p.rrect(6, 6, 258, 184, 26), p.stroke(kWhite, 5);
        out.picture("UI/more_games/fixed" + std::to_string(n), img);
    }

    // Bands above and below the banner window: they cover banners that scroll past it. Drawn at
    // half size and shown at twice that; the header's pivot is its bottom edge, the footer's its top.
    {
        Image img(700, 600);
        Context cr(img);
        // The header's sky ends in the same pink with which the footer's begins, so the two edges
        // that face the list match. Changing one colour means changing the other.
        dreamySky(cr, 700, 600, hex(0xD9C2FF), hex(0xFFD6EC), 43);
        Pen p(cr);
        p.rrect(-20, 560, 740, 60, 0), p.fill(withAlpha(kWhite, 0.6));
        p.move({0, 596}), p.line({700, 596}), p.stroke(hex(0xB88CFF), 8);
        out.sprite("UI/more_games/header", img, {0.5, 0.0});
    }
    {
        Image img(700, 600);
        Context cr(img);
        dreamySky(cr, 700, 600, hex(0xFFD6EC), hex(0xD9C2FF), 44);
        Pen p(cr);
        // Centred on y 4 and 8 wide, the line fills the topmost 8 rows; the header's line fills
        // its lowest 8 in the same way.
        p.move({0, 4}), p.line({700, 4}), p.stroke(hex(0xB88CFF), 8);
        for (int i = 0; i < 9; ++i) heartPath(p, {40.0 + i * 78, 560}, 12), p.fill(withAlpha(kWhite, 0.8));
        out.sprite("UI/more_games/footer", img, {0.5, 1.0});
    }
    {  // the knob and its track
        Image track(40, 520);
        Context ct(track);
        Pen pt(ct);
        pt.rrect(4, 4, 32, 512, 16), pt.fill(withAlpha(kWhite, 0.9));
        pt.rrect(11, 11, 18, 498, 9), pt.shade(hex(0xD6B8FF));
        out.picture("UI/more_games/track", track);
        Image knob(100, 100);
        Context ck(knob);
        Pen pk(ck);
        roundBadge(pk, {50, 50}, 44, 36, 3, {0, 0, 0, 0.18}, kPink);
        starPath(pk, {50, 51}, 22, 10), pk.fill(kWhite);
        out.picture("UI/more_games/knob", knob);
    }
    {  // in place of the banner list when there is none: a smiling cloud under a rainbow, the
       // maker's own games below it in the panel's bottom row
        Image img(700, 600);
        Context cr(img);
        Pen p(cr);
        const unsigned bows[] = {0xFF8CC4, 0xFFB86B, 0xFFE07A, 0x8EDB7A, 0x7FD0FF, 0xB88CFF};
        // Six half circles from radius 270 down to 140. The step of 26 against a stroke of 24
        // leaves a gap of 2 between the colours. The cloud is painted later and covers the feet of
        // the bow.
        for (int i = 0; i < 6; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 350, 380, 270.0 - i * 26, kPi, 2 * kPi);
            p.stroke(hex(bows[i]), 24);
        }
        // All shadows come before all puffs, so no puff casts a shadow on its neighbour and the
        // seven merge into one white cloud. The two lists of centres must stay alike.
        for (Pt c : {Pt{200, 420}, Pt{280, 360}, Pt{380, 350}, Pt{470, 400}, Pt{330, 440}, Pt{430, 450}, Pt{250, 450}})
            p.circle({c.x, c.y + 8}, 82), p.fill({0.45, 0.25, 0.6, 0.12});
        for (Pt c : {Pt{200, 420}, Pt{280, 360}, Pt{380, 350}, Pt{470, 400}, Pt{330, 440}, Pt{430, 450}, Pt{250, 450}})
            p.circle(c, 80), p.fill(kWhite);
        // the cloud's face
        p.circle({290, 410}, 14), p.fill(hex(0x6B2A7F));
        p.circle({410, 410}, 14), p.fill(hex(0x6B2A7F));
        p.circle({295, 405}, 5), p.fill(kWhite);
        p.circle({415, 405}, 5), p.fill(kWhite);
        p.ellipse({262, 446}, 22, 13), p.fill(withAlpha(kPink, 0.6));
        p.ellipse({438, 446}, 22, 13), p.fill(withAlpha(kPink, 0.6));
        cairo_new_sub_path(cr);
        // From 0.15 to 0.85 of a half turn is the lower part of the circle, since y grows
        // downwards: a smile, lowest at y 474.
        cairo_arc(cr, 350, 440, 34, 0.15 * kPi, 0.85 * kPi);
        p.stroke(hex(0x6B2A7F), 9);
        for (Pt c : {Pt{90, 120}, Pt{610, 150}, Pt{560, 60}, Pt{130, 540}, Pt{600, 540}})
            sparklePath(p, c, 22), p.fill(kGold);
        heartPath(p, {350, 560}, 22), p.fill(kPink);
        out.picture("UI/more_games/friendly", img);
    }
    {  // the loading indicator: a ring of dots that the panel turns
        Image img(160, 160);
        Context cr(img);
        Pen p(cr);
        // Each dot is larger and denser than the one before, from radius 8 to 19.2 and opacity
        // 0.35 to 0.91, so the ring shows a direction when it turns. The largest reaches 56 + 19.2
        // = 75.2 from the centre, less than half the image, and nothing is cut off at any angle.
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4;
            p.circle({80 + std::cos(a) * 56, 80 + std::sin(a) * 56}, 8 + i * 1.6);
            p.fill(withAlpha(i % 2 ? kPurple : kPink, 0.35 + i * 0.08));
        }
        out.picture("UI/more_games/loader", img);
    }

    // Banners of a demonstration banner server (content/demo/banners), pictures only.
    struct Demo {
        // `file` is the name under demo/banners, `a` and `b` the sky's upper and lower colours,
        // and `motif` one of the drawing functions above.
        const char* file;
        unsigned a, b;
        void (*motif)(Pen&);
    };
    const Demo demos[] = {
        {"unicorn_salon", 0xFFD1EC, 0xC58CFF, unicornMotif}, {"mermaid_match", 0xA7F0E6, 0x3FA7D6, mermaidMotif},
        {"pony_painter", 0xFFE7A8, 0xFF8A65, ponyMotif},     {"star_chef", 0xFFF0B3, 0xF06292, chefMotif},
        {"garden_friends", 0xD4F7C5, 0x43A047, gardenMotif},
    };
    // Raised before each use, so the banners get seeds 61 to 65 in list order. An entry put in the
    // middle changes the clouds of all that follow; one added at the end leaves them alone.
    int seed = 60;
    for (const Demo& d : demos)
        out.sprite(std::string("demo/banners/") + d.file, bannerFace(d.a, d.b, ++seed, false, d.motif), kBannerPivot);
}

// The short notes the game shows after saving, sharing and the like: a soft card, and for each
// note a round badge with its pictogram, green when it worked, coral when it did not, lilac for
// a hint. A small mark on the badge's corner says which.
void noteArt(Output& out) {
    // A radius of 110 on a rim 222 high makes the card's ends almost half circles.
    panel(out, "UI/note/card", 1000, 240, 110, withAlpha(hex(0xFFF8FC), 0.97), hex(0xFF8CC4), false);
    enum class Mark { Done, Failed, Hint };
    struct Badge {
        // `name` is the file the badge is written to, `pictogram` the sign on it. The two are
        // separate because one sign serves several notes: "wallpaper" appears with all three
        // marks.
        const char* name;
        const char* pictogram;
        Mark mark;
    };
    static const Badge badges[] = {{"saved", "save", Mark::Done},
                                   {"save_failed", "save", Mark::Failed},
                                   {"copied", "share_photo", Mark::Done},
                                   {"share_failed", "share", Mark::Failed},
                                   {"wallpaper", "wallpaper", Mark::Done},
                                   {"wallpaper_failed", "wallpaper", Mark::Failed},
                                   {"wallpaper_ready", "wallpaper", Mark::Hint},
                                   {"load_failed", "gallery", Mark::Failed},
                                   {"drop", "drop", Mark::Hint},
                                   {"read_only", "lock", Mark::Hint},
                                   {"picture_failed", "camera", Mark::Failed},
                                   {"no_room", "gallery", Mark::Failed},
                                   {"link_copied", "share_link", Mark::Done}};
    for (const Badge& b : badges) {
        const int S = 220;
        Image img(S, S);
        Context cr(img);
        Pen p(cr);
        const Rgba face = b.mark == Mark::Done ? hex(0x3ECF7A) : b.mark == Mark::Failed ? hex(0xFF7A6B) : hex(0xA77BFF);
        roundBadge(p, {110, 108}, 100, 88, 8, {0, 0, 0, 0.16}, face);
        p.ellipse({110, 60}, 62, 30), p.fill({1, 1, 1, 0.28});
        cairo_save(cr);
        // The sign sits a little left of and below the badge's centre; the restore further down
        // returns to image coordinates, in which the corner mark is placed.
        cairo_translate(cr, 104, 112);
        const std::string pict = b.pictogram;
        // "drop" and "lock" are drawn here because glyph() has no branch for them and would leave
        // the badge empty.
        if (pict == "drop") {  // a picture falling into a window
            p.rrect(-44, -4, 88, 50, 10), p.stroke(kWhite, 8);
            // An inner save, so the half-size scale applies to the falling picture and not to the
            // arrow under it.
            cairo_save(cr);
            cairo_translate(cr, 0, -22);
            cairo_scale(cr, 0.5, 0.5);
            picture(p);
            cairo_restore(cr);
            arrowHead(p, {0, 30}, kPi / 2, 22);
        } else if (pict == "lock") {
            p.rrect(-34, -6, 68, 52, 10), p.fill(kWhite);
            cairo_new_sub_path(cr);
            // The shackle is the upper half of a circle with two short legs, stroked as one path.
            // The legs run down to y -4, past the body's upper edge at -6, so shackle and body
            // join.
            cairo_arc(cr, 0, -10, 22, kPi, 2 * kPi);
            p.move({-22, -10}), p.line({-22, -4}), p.move({22, -10}), p.line({22, -4});
            p.stroke(kWhite, 10);
            // The keyhole is painted in the badge's own colour instead of being cleared, which
            // would cut through the badge.
            p.circle({0, 16}, 8), p.fill(face);
        } else {
            cairo_scale(cr, 0.95, 0.95);
            glyph(p, pict);
        }
        cairo_restore(cr);
        // The mark on the corner: a tick, a cross or a sparkle.
        p.circle({168, 168}, 36), p.fill(kWhite);
        // The face's colour repeated inside a white ring 7 wide, which separates the mark from the
        // badge it overlaps.
        p.circle({168, 168}, 29), p.fill(face);
        cairo_save(cr);
        cairo_translate(cr, 168, 168);
        // Brings the signs down to the small disc: the tick's 36 units to the right become about
        // 15 pixels, and the sparkle's 40 become 17, against a radius of 29. The cross is asked
        // for with 24 in place of its usual 30 and ends at 10.
        cairo_scale(cr, 0.42, 0.42);
        if (b.mark == Mark::Done)
            check(p);
        else if (b.mark == Mark::Failed)
            cross(p, 24);
        else
            sparklePath(p, {0, 0}, 40), p.fill(kWhite);
        cairo_restore(cr);
        out.picture(std::string("UI/note/") + b.name, img);
    }
}

}  // namespace

Image splashPicture(bool sky) {
    Image img(1080, 1920);
    Context cr(img);
    if (sky) dreamySky(cr, 1080, 1920, hex(0xFFC8E6), hex(0xB9A8FF), 7);
    // A tablet's (and a landscape window's) shape shows the picture's middle from y 246 to 1674,
    // the screens between 0.6 and 0.63 from x 40 to 1040: emblem and fairies stay inside both.
    emblem(cr, 540, 510, 210);
    // The 470 is an upper limit; the range from 70 to 1010 decides when the row is wider and
    // leaves 30 pixels to each of the limits named above. The feet at 1600 stay above 1674, and
    // the emblem's top star ends near y 273, below 246.
    placeFairies(cr, 1600, 470, 70, 1010);
    return img;
}

Image menuBackground(bool sky) {
    Image img(1200, 2000);
    Context cr(img);
    Pen p(cr);
    if (sky) dreamySky(cr, 1200, 2000, hex(0x9FDBFF), hex(0xFFD1EC), 8);
    // The hill runs under the page dots and the bottom buttons; the castle stands far away on
    // a knoll to the left, clear of the fairy, the dots and the buttons on every screen shape,
    // and high enough that a tablet's shape (which shows the picture down to y 1718) keeps its base.
    if (sky) {
        // The hill is the top of a large ellipse whose centre lies below the picture, so its crest
        // is at y 1630. The knoll's crest is at 1505, above the castle's base at 1535, so the
        // castle appears to stand in the grass and not on its edge.
        p.ellipse({600, 2150}, 900, 520), p.shade(hex(0x9BE27A));
        p.ellipse({262, 1615}, 260, 110), p.shade(hex(0x8FDA6E));
    }
    // The castle is written in its own units around the middle of its base and multiplied by k, so
    // these three values move and resize all of it. At 0.4 the middle tower is 168 high with a
    // roof of 52 and ends at y 1315.
    const double cx = 262, base = 1535, k = 0.4;
    for (double dx : {-130.0, 0.0, 130.0}) {
        const double x = cx + dx * k, h = (dx == 0 ? 420 : 300) * k;
        p.rrect(x - 50 * k, base - h, 100 * k, h, 8 * k), p.ink(hex(0xFFF0FA), 3);
        p.poly({{x - 64 * k, base - h}, {x, base - h - 130 * k}, {x + 64 * k, base - h}}), p.ink(hex(0xB07CFF), 3);
    }
    // Painted after the towers, so the wall hides their feet and ties them together; it reaches 10
    // * k below the base.
    p.rrect(cx - 170 * k, base - 180 * k, 340 * k, 190 * k, 10 * k), p.ink(hex(0xFFF0FA), 3);
    // The gate closes along the wall's lower edge. Its arch is pulled towards 110 * k but peaks at
    // 100 * k, which is 40 pixels above the base.
    p.move({cx - 40 * k, base + 10 * k}), p.line({cx - 40 * k, base - 70 * k}),
        p.curve({cx - 40 * k, base - 110 * k}, {cx + 40 * k, base - 110 * k}, {cx + 40 * k, base - 70 * k}),
        p.line({cx + 40 * k, base + 10 * k}), p.close();
    p.ink(hex(0xD98BE0), 3);
    return img;
}

// Every block makes its own image and context and hands the result to `out`, so the blocks do not
// depend on each other and none inherits a transform or an operator. The paths given to `out` are
// the names by which a picture is found; renaming one changes where it is written.
void generateInterface(Output& out) {
    // Each name here needs a branch in glyph(), or its button comes out as an empty badge; its
    // colour comes from buttonColour() without an entry there.
    static const char* buttons[] = {
        "music_on",  "music_off",     "sound_on",   "sound_off",   "settings",  "about",      "home",
        "menu",      "shuffle",       "camera",     "gallery",     "save",      "finish",     "share",
        "wallpaper", "save_gallery",  "rate",       "more_games",  "close",     "take",       "retake",
        "done",      "switch_camera", "back",       "dress_up",    "make_up",   "background", "yes",
        "no",        "play",          "play_again", "share_photo", "share_link"};
    for (const char* b : buttons) roundButton(out, b);

    // The two states have the same size and margins, so one can take the other's place without the
    // face moving; the glow uses the margin that the plain state leaves empty.
    roundedFace(out, "UI/category/normal", 180, hex(0xFFF0F7), hex(0xFFB3D6), false);
    roundedFace(out, "UI/category/active", 180, hex(0xFF8CC4), hex(0xFFD84D), true);
    static const char* pictos[] = {"dress",    "top",       "skirt",         "gloves",   "shoes",
                                   "bracelet", "accessory", "hair_ornament", "hair",     "eyes",
                                   "lashes",   "lips",      "facepaint",     "necklace", "background"};
    for (const char* n : pictos) {
        Image img(120, 120);
        Context cr(img);
        Pen p(cr);
        // a faint shadow keeps the white pictogram readable on pale faces
        cairo_translate(cr, 60, 62);
        // The pictogram goes into a group of its own for two reasons: clearing, as in the eyes,
        // then cuts the pictogram alone, and the finished shape can serve twice, as the mask of
        // the shadow and as the picture.
        cairo_push_group(cr);
        glyph(p, n);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, 0.55, 0.2, 0.45, 0.35);
        cairo_save(cr);
        // The mask takes the pictogram's opacity and paints the shadow's colour through it, 3
        // pixels lower. The restore has to come before the shape becomes the source, or the
        // pictogram would be moved down as well and hide its shadow.
        cairo_translate(cr, 0, 3);
        cairo_mask(cr, shape);
        cairo_restore(cr);
        cairo_set_source(cr, shape);
        cairo_paint(cr);
        // Popping the group handed over a reference, which has to be given back once for each
        // pictogram.
        cairo_pattern_destroy(shape);
        out.picture(std::string("UI/category/") + n, img);
    }
    roundedFace(out, "UI/item/normal", 200, hex(0xFFFFFF), hex(0xC9B3FF), false);
    roundedFace(out, "UI/item/selected", 200, hex(0xFFF6C8), hex(0xFF6FAE), true);

    panel(out, "UI/dialog/panel", 900, 700, 70, hex(0xFFF4FA), hex(0xFF8CC4), true);
    panel(out, "UI/dialog/panel_tall", 900, 1300, 70, hex(0xFFF4FA), hex(0xB88CFF), true);
    {
        // Both dots use the same 48-pixel image although the "off" dot is smaller, so their
        // centres agree.
        Image on(48, 48), off(48, 48);
        Context c1(on), c2(off);
        Pen p1(c1), p2(c2);
        p1.circle({24, 24}, 20), p1.fill(kWhite), p1.circle({24, 24}, 15), p1.shade(kPink);
        p2.circle({24, 24}, 16), p2.fill({1, 1, 1, 0.55}), p2.circle({24, 24}, 16), p2.stroke({0.6, 0.4, 0.7, 0.6}, 3);
        out.picture("UI/dots/on", on);
        out.picture("UI/dots/off", off);
    }
    // Pictures in place of the about dialog's words that the texts of every language do not hold:
    // a film strip for the videos, a thumb, a heart and a star for following the maker.
    {
        Image img(400, 100);
        Context cr(img);
        Pen p(cr);
        p.rrect(8, 8, 384, 84, 16), p.ink(hex(0x8E5AD6), 3);
        // Twelve pairs of holes, 31 apart, from x 22 to 377, which leaves nearly equal margins
        // within the strip's 8 to 392.
        for (int i = 0; i < 12; ++i) {
            p.rrect(22.0 + i * 31, 14, 14, 10, 3), p.fill(withAlpha(kWhite, 0.85));
            p.rrect(22.0 + i * 31, 76, 14, 10, 3), p.fill(withAlpha(kWhite, 0.85));
        }
        const unsigned frames[3] = {0xFF8CC4, 0x7FD0FF, 0xFFD166};
        for (int i = 0; i < 3; ++i) {
            // Frames 100 wide with gaps of 20: they start at 30, 150 and 270. The play sign is
            // placed relative to its frame.
            const double x = 30 + i * 120;
            p.rrect(x, 28, 100, 44, 8), p.shade(hex(frames[i]));
            p.smooth({{x + 40, 36}, {x + 66, 50}, {x + 40, 64}}, true, 0.25), p.fill(kWhite);
        }
        out.picture("UI/about/videos", img);
    }
    {
        Image img(400, 100);
        Context cr(img);
        Pen p(cr);
        // a thumb up
        p.rrect(56, 44, 58, 48, 12), p.ink(hex(0xFFC83D), 3);
        p.smooth({{62, 48}, {78, 10}, {96, 14}, {92, 48}}, true, 0.6), p.ink(hex(0xFFC83D), 3);
        p.rrect(30, 46, 22, 46, 6), p.ink(hex(0x4DA8FF), 3);
        heartPath(p, {200, 50}, 40), p.ink(kPink, 3);
        starPath(p, {318, 52}, 40, 17), p.ink(kGold, 3);
        sparklePath(p, {240, 16}, 10), p.fill(kWhite);
        sparklePath(p, {360, 88}, 8), p.fill(kWhite);
        out.picture("UI/about/follow", img);
    }
    out.picture("UI/overlay", solid(64, 64, {0, 0, 0, 1}));
    out.picture("UI/white", solid(16, 16, {1, 1, 1, 1}));

    // The final screen's card that the picture sits on. It is stretched to the picture's shape
    // (sides about a seventh of its width, top and bottom a twentieth of its height stay
    // uncovered), so the decoration keeps to the rim and the side margins.
    {
        const int W = 1000, H = 1400;
        Image img(W, H);
        Context cr(img);
        Pen p(cr);
        p.rrect(10, 18, W - 20, H - 22, 54), p.fill({0.35, 0.1, 0.3, 0.25});  // soft shadow
        // Built from the outside in: pink card, darker edge, white line, then the pale sheet and
        // its gold line, each covering the middle of the one before. The inner boxes lose more
        // height than width because the card ends 10 above the image's lower edge to leave room
        // for the shadow.
        p.rrect(6, 6, W - 12, H - 16, 54), p.shade(hex(0xFF8CC4));
        p.rrect(6, 6, W - 12, H - 16, 54), p.stroke(hex(0xD0559A), 5);
        p.rrect(18, 18, W - 36, H - 40, 44), p.stroke(withAlpha(kWhite, 0.85), 5);
        p.rrect(34, 34, W - 68, H - 72, 30), p.shade(hex(0xFFF6FB));
        p.rrect(34, 34, W - 68, H - 72, 30), p.stroke(kGold, 6);
        // polka hearts along the rim, top and bottom
        for (int i = 0; i < 11; ++i) {
            // Eleven hearts from x 95 to 905, even about the middle at 500. The lower row lies 25
            // from the image's edge and the upper one 20, because the card itself ends 10 short at
            // the bottom and starts 6 from the top.
            heartPath(p, {95.0 + i * 81, 20}, 9), p.fill(kWhite);
            heartPath(p, {95.0 + i * 81, H - 25.0}, 9), p.fill(kWhite);
        }
        // the side margins: a climbing vine of little flowers, hearts and sparkles
        for (int side = 0; side < 2; ++side) {
            // The vine's centre line. Leaves and flowers reach at most 36 to either side, so they
            // keep between x 48 and 120: inside the gold line, and within the uncovered side
            // margin of about 143.
            const double x = side == 0 ? 84 : W - 84.0;
            p.move({x, 120});
            for (int k = 0; k < 12; ++k) {
                // Twelve bends of 97 each, from y 120 to 1284, leaning left and right in turn.
                // Each curve starts where the last one ended, so the vine is one path and is
                // stroked once after the loop. The controls lie 18 to the side, and the curve
                // itself swings out by 13.5.
                const double y0 = 120 + k * 97.0, sway = (k % 2 ? 18 : -18);
                p.curve({x + sway, y0 + 32}, {x + sway, y0 + 65}, {x, y0 + 97});
            }
            p.stroke(hex(0x7BCB6A), 5);
            for (int k = 0; k < 12; ++k) {
                // 48 below the start of bend k is its middle, where the vine swings out furthest.
                // The sign of dx follows the same odd and even rule as `sway`, so the leaf sits on
                // the outer side of the bend, and the ornament lies opposite it, 12 from the
                // centre line and 22 further down.
                const double y = 168 + k * 97.0, dx = (k % 2 ? 20 : -20);
                p.ellipse({x + dx, y - 10}, 14, 7, dx > 0 ? -30 : 30), p.ink(hex(0x8EDB7A), 2);
                if (k % 3 == 0)
                    flower(p, {x - dx * 0.6, y + 22}, 24, 5, k % 2 ? hex(0xFFB3D6) : hex(0xC9B3FF), hex(0xFFD84D));
                else if (k % 3 == 1)
                    heartPath(p, {x - dx * 0.6, y + 22}, 14), p.ink(hex(0xFF6FAE), 2);
                else
                    sparklePath(p, {x - dx * 0.6, y + 22}, 14), p.fill(kGold);
            }
        }
        // Painted last, so the corner flowers cover the corners of the gold line; with a radius of
        // 40 around 44 they stay 4 inside the image.
        for (Pt c : {Pt{44, 44}, Pt{W - 44.0, 44}, Pt{44, H - 50.0}, Pt{W - 44.0, H - 50.0}})
            flower(p, c, 40, 6, hex(0xFFD84D), kPink);
        out.picture("UI/frame", img);
    }
    // The final screen's waiting sign: a badge with the camera and a ring of dots that turns.
    {
        Image ring(360, 360);
        Context cr(ring);
        Pen p(cr);
        const Rgba dots[3] = {kPink, kPurple, kGold};
        for (int i = 0; i < 12; ++i) {
            // Dot 0 stands at the top and the rest follow clockwise. t rises from 1/12 to 1 and
            // drives size and opacity together: the white disc grows from radius 10 to 21, the
            // opacity from 0.40 to 1. The largest dot reaches 171 from the centre of a 360-pixel
            // image, so turning the ring cuts nothing off.
            const double a = i * kPi / 6 - kPi / 2, t = (i + 1) / 12.0;
            const Pt c{180 + std::cos(a) * 150, 180 + std::sin(a) * 150};
            p.circle(c, 9 + 12 * t), p.fill(withAlpha(kWhite, 0.35 + 0.65 * t));
            p.circle(c, 6 + 10 * t), p.shade(withAlpha(dots[i % 3], 0.35 + 0.65 * t));
        }
        out.picture("UI/photo_loading/ring", ring);
    }
    {
        Image badge(240, 240);
        Context cr(badge);
        Pen p(cr);
        roundBadge(p, {120, 120}, 110, 98, 6, {0.35, 0.1, 0.3, 0.2}, hex(0xFF8CC4));
        p.ellipse({120, 70}, 66, 30), p.fill({1, 1, 1, 0.3});
        cairo_translate(cr, 120, 124);
        cairo_scale(cr, 1.3, 1.3);
        // The body repeats that of camera(), but the lens is painted in purple instead of being
        // cleared, so the badge has no hole in it.
        p.rrect(-44, -24, 88, 62, 14), p.fill(kWhite);
        p.rrect(-18, -36, 36, 16, 5), p.fill(kWhite);
        p.circle({0, 7}, 21), p.shade(kPurple);
        p.circle({0, 7}, 12), p.fill(kWhite);
        p.circle({-5, 2}, 4), p.fill(withAlpha(kPurple, 0.6));
        p.circle({30, -12}, 5), p.fill(kGold);
        // Drops the move and the scale, so the two sparkles are given in plain image pixels.
        cairo_identity_matrix(cr);
        sparklePath(p, {190, 52}, 18), p.fill(kGold);
        sparklePath(p, {52, 184}, 12), p.fill(kWhite);
        out.picture("UI/photo_loading/badge", badge);
    }
    // The grown-up check's picture: a grown-up holding a child's hand, and the globe of the web
    // page the link leads to.
    {
        Image img(240, 240);
        Context cr(img);
        Pen p(cr);
        roundBadge(p, {120, 120}, 112, 101, 6, {0.35, 0.1, 0.3, 0.2}, hex(0xC9B3FF));
        const Rgba grownUp = hex(0x6B2A7F), child = hex(0xFF6FAE), skin = hex(0xFFE0C8);
        // the grown-up: tall, a head above a rounded coat
        p.move({58, 206}), p.line({66, 118}), p.curve({68, 98}, {118, 98}, {120, 118}), p.line({128, 206}), p.close();
        p.ink(grownUp, 3);
        p.circle({93, 76}, 24), p.ink(skin, 3);
        // the child: half as tall, in a dress
        p.move({138, 206}), p.line({150, 160}), p.curve({152, 150}, {176, 150}, {178, 160}), p.line({190, 206}),
            p.close();
        p.ink(child, 3);
        p.circle({164, 136}, 15), p.ink(skin, 3);
        // their hands held between them
        p.move({120, 136}), p.curve({132, 156}, {142, 164}, {152, 168}), p.stroke(grownUp, 9);
        p.circle({150, 168}, 7), p.fill(skin);
        // the globe of the web page
        const Pt g{178, 64};
        // The globe's centre lies about 81 from the badge's, so with its radius of 30 it ends at
        // 110.6, just inside the badge's 112.
        p.circle(g, 30), p.fill(kWhite);
        p.circle(g, 26), p.shade(hex(0x7FC8FF));
        p.ellipse(g, 12, 26), p.stroke(kWhite, 3);
        p.move({g.x - 26, g.y}), p.line({g.x + 26, g.y}), p.stroke(kWhite, 3);
        // The outer parallels lie 13 from the middle, where a circle of radius 26 is 22.5 wide to
        // each side, so lines of 22 end at the globe's edge.
        p.move({g.x - 22, g.y - 13}), p.line({g.x + 22, g.y - 13}), p.stroke(kWhite, 2);
        p.move({g.x - 22, g.y + 13}), p.line({g.x + 22, g.y + 13}), p.stroke(kWhite, 2);
        sparklePath(p, {44, 52}, 14), p.fill(kGold);
        out.picture("UI/grown_up", img);
    }
    {
        Image img(400, 120);
        Context cr(img);
        // The top star needs 1.13 times the radius, here 59 of the 60 pixels above the centre, so
        // a larger emblem would be cut off. The whole is laid down at 0.7 opacity.
        emblem(cr, 200, 60, 52, 0.7);
        out.picture("UI/watermark", img);
    }
    out.picture("UI/splash", splashPicture());
    out.picture("UI/menu_background", menuBackground());
    {
        Image img(1200, 2000);
        Context cr(img);
        dreamySky(cr, 1200, 2000, hex(0xC9A8FF), hex(0xFFB8DC), 9);
        Pen p(cr);
        starPath(p, {600, 860}, 170, 75), p.ink(kGold, 8);
        starPath(p, {600, 866}, 80, 35), p.fill({1, 1, 1, 0.6});
        p.move({600, 1040}), p.line({600, 1300}), p.stroke(kWhite, 24);
        // three dots rather than a word: the loading screen speaks every language
        for (int i = -1; i <= 1; ++i)
            p.circle({600.0 + i * 150, 1480}, 46), p.fill(kWhite), p.circle({600.0 + i * 150, 1480}, 46),
                p.stroke(kPurple, 10);
        out.picture("UI/loading", img);
    }
    {
        Image img(900, 360);
        Context cr(img);
        titleRibbon(cr, 450, 190, 860);
        out.picture("UI/title", img);
    }
    {  // stage-like curtain in soft pink
        Image img(1200, 2000);
        Context cr(img);
        Pen p(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 1200, 0);
        // Thirteen stops, dark at the even ones and light at the odd, make six folds of 200 pixels
        // across the width. Both edges of the picture are dark.
        for (int i = 0; i <= 12; ++i) {
            double t = i / 12.0;
            Rgba c = (i % 2) ? hex(0xFF7DB8) : hex(0xE84A95);
            cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, 1);
        }
        cairo_rectangle(cr, 0, 0, 1200, 2000);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        p.rrect(0, 0, 1200, 160, 0), p.shade(hex(0xD8357F));
        // Twenty gold balls 60 apart, the first at x 30 and the last at 1170. They are centred
        // just below the upper band's edge and painted over it.
        for (int x = 0; x < 1200; x += 60) p.circle({x + 30.0, 170}, 18), p.fill(kGold);
        p.rrect(0, 1940, 1200, 60, 0), p.fill(kGold);
        for (int i = 0; i < 20; ++i) {
            // Multiplying and taking the remainder scatters the sparkles without a random
            // generator, in the same places on every run. The results stay between x 60 and 1159
            // and y 300 and 1799, clear of the bands at top and bottom; i = 1 gives (397, 871).
            sparklePath(p, {60.0 + (i * 337) % 1100, 300.0 + (i * 571) % 1500}, 14), p.fill({1, 1, 1, 0.6});
        }
        out.picture("UI/curtain", img);
    }
    panel(out, "UI/panel_strip", 240, 1400, 60, withAlpha(hex(0xFFF4FA), 0.92), withAlpha(hex(0xFF8CC4), 0.95), false);
    panel(out, "UI/items_panel", 1300, 260, 60, withAlpha(hex(0xF6F0FF), 0.92), withAlpha(hex(0xB88CFF), 0.95), false);
    {
        Image img(600, 60);
        Context cr(img);
        Pen p(cr);
        p.rrect(4, 14, 592, 32, 16), p.fill(kWhite);
        p.rrect(10, 20, 580, 20, 10), p.shade(hex(0xFFB3D6));
        out.picture("UI/slider/track", img);
    }
    {
        Image img(90, 90);
        Context cr(img);
        Pen p(cr);
        // The shadow ends at 45 + 3 + 40 = 88, inside the 90-pixel image; the white rim is 8 wide.
        roundBadge(p, {45, 45}, 40, 32, 3, {0, 0, 0, 0.18}, kPink);
        heartPath(p, {45, 46}, 15), p.fill(kWhite);
        out.picture("UI/slider/handle", img);
    }
    {
        Image img(64, 64);
        Context cr(img);
        Pen p(cr);
        sparklePath(p, {32, 32}, 30), p.fill({1, 1, 0.85, 1});
        p.circle({32, 32}, 6), p.fill(kWhite);
        out.picture("UI/sparkle", img);
    }
    noteArt(out);
    out.picture("UI/ikona", appIcon(128));  // the window's icon, as the desktop entry's
    for (int n = 1; n <= 3; ++n) banner(out, n);
    moreGamesArt(out);
    // These two images are written just as they are created, 4 x 4 pixels, with nothing drawn on
    // them.
    out.picture("prazna", Image(4, 4));
    out.picture("prazno", Image(4, 4));
}

}  // namespace artgen
