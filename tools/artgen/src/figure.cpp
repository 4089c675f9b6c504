/*
 * Holds the table of the four fairies and draws their bodies, faces, hair and wings as vector
 * shapes. Shapes are given in a design space centred on x = 0, with y growing downwards from 0 to
 * the ground line at 1000, which characterSpace maps onto the canvas by the fairy's height.
 * renderPart runs a drawing callback in that space on a full-size transparent canvas; writePart
 * then trims the result and stores it with a pivot on the shared origin. drawBody paints arms,
 * head and face itself, while wings and hair are separate calls, so the caller decides what lies
 * behind and in front.
 */
#include "figure.hpp"

#include <cmath>

#include "hair.hpp"

namespace artgen {

namespace {
const Rgba kWhite{1, 1, 1, 1};
}  // namespace

// Built once, on the first call, and shared by reference afterwards. index repeats the position in
// the array and must be kept equal to it when entries move. Each palette needs its six colours
// because drawHair picks from it modulo 6. The designated initialisers have to follow the order in
// which Character declares its members.
const std::array<Character, 4>& characters() {
    static const std::array<Character, 4> all = {{
        {.index = 0,
         .sheetName = "Zezav",
         .name = "Zezav",
         .height = 1400,
         .skin = hex(0xFFE2CC),
         .hair = hex(0xF0772E),
         .eyes = hex(0x3BA64F),
         .slip = hex(0xFFF4B0),
         .wing = hex(0xFF9BC8),
         .wingEdge = hex(0xFF7A3D),
         .blush = hex(0xFF8FA3),
         .defaultHair = HairStyle::Pigtails,
         .wings = WingStyle::Butterfly,
         .headRx = 110,
         .eyeGap = 42,
         .freckles = true,
         // garden: rose, sunflower, leaf, lavender, poppy, forget-me-not
         .palette = {hex(0xFF5C9E), hex(0xFFB52E), hex(0x36B868), hex(0x9B6BFF), hex(0xFF6A3D), hex(0x3FA2F0)},
         .hairTones = {hex(0xFF6FAE), hex(0xD8581C), hex(0xFFAE2A), hex(0xA57BFF), hex(0x9A4A2A), hex(0x38C48A)},
         .theme = Theme::Garden},
        {.index = 1,
         .sheetName = "Aria",
         .name = "Aria",
         .height = 1460,
         .skin = hex(0xF4C9A2),
         .hair = hex(0xFFD65C),
         .eyes = hex(0x3C8DFF),
         .slip = hex(0xD2EEFF),
         .wing = hex(0x94E6FF),
         .wingEdge = hex(0x3AA7E0),
         .blush = hex(0xFF8C9E),
         .defaultHair = HairStyle::LongWavy,
         .wings = WingStyle::Dragonfly,
         .headRx = 106,
         .eyeGap = 44,
         .freckles = false,
         // sea: deep blue, coral, sea green, shell pink, lagoon, pearl lilac
         .palette = {hex(0x2F7FE8), hex(0xFF6F61), hex(0x22B592), hex(0xFF6FB0), hex(0x19B5C8), hex(0x9A7BFF)},
         .hairTones = {hex(0x27B8C8), hex(0xE29A24), hex(0x3A6FE0), hex(0xFF7A8C), hex(0x3FCBA0), hex(0x8E6BFF)},
         .theme = Theme::Sea},
        {.index = 2,
         .sheetName = "Philip",
         .name = "Philip",
         .height = 1330,
         .skin = hex(0x9C6642),
         .hair = hex(0x2F1D19),
         .eyes = hex(0x6E3F1E),
         .slip = hex(0xE8D6FF),
         .wing = hex(0xC58FFF),
         .wingEdge = hex(0x8A4FE0),
         .blush = hex(0xD9606F),
         .defaultHair = HairStyle::Puffs,
         .wings = WingStyle::Round,
         .headRx = 114,
         .eyeGap = 43,
         .freckles = false,
         // night sky: midnight, violet, gold, magenta, teal, rocket red
         .palette = {hex(0x4446D8), hex(0x9A5CFF), hex(0xFFC73A), hex(0xF2509E), hex(0x1FC2B0), hex(0xFF5A4E)},
         .hairTones = {hex(0x7A4DFF), hex(0x1FB6A8), hex(0xFFB52E), hex(0x3A2A7A), hex(0xF25AA8), hex(0x5A7BFF)},
         .theme = Theme::Sky},
        {.index = 3,
         .sheetName = "Character4",
         .name = "Lindi",
         .height = 1260,
         .skin = hex(0xFFD6BA),
         .hair = hex(0xB98CF2),
         .eyes = hex(0x8E5CD9),
         .slip = hex(0xCBF6DF),
         .wing = hex(0x86E8B8),
         .wingEdge = hex(0x2FB87C),
         .blush = hex(0xFF8FA3),
         .defaultHair = HairStyle::Bob,
         .wings = WingStyle::Petal,
         .headRx = 112,
         .eyeGap = 40,
         .freckles = false,
         // forest: leaf, berry, mushroom orange, moss, acorn, blossom
         .palette = {hex(0x3FA856), hex(0xE0435C), hex(0xFF8A3D), hex(0x1E9C8C), hex(0xA8683A), hex(0xFF78AE)},
         .hairTones = {hex(0x9A6BE8), hex(0xE06A2A), hex(0x2F9E6A), hex(0x7A4A2A), hex(0xFF6F9A), hex(0xC8901E)},
         .theme = Theme::Forest},
    }};
    return all;
}

// Canvas pixels per design unit: a height of 1400 gives 1.4, so a shape 100 units wide covers 140
// pixels.
double unitScale(const Character& c) { return c.height / 1000.0; }

// Moves first and scales second, so the offset is in canvas pixels. With a height of 1260, k is
// 1.26: design y 0 lands 1260 pixels above kBaseline and y 1000 exactly on it, so taller fairies
// grow upwards from the same ground. The transform is not undone here and would pile up if applied
// twice to one context.
void characterSpace(cairo_t* cr, const Character& c) {
    double k = unitScale(c);
    cairo_translate(cr, kOriginX, kBaseline - 1000 * k);
    cairo_scale(cr, k, k);
}

// The canvas has the same size for every part, so pictures from separate calls for one fairy line
// up pixel for pixel until they are cropped.
Image renderPart(const Character& c, const std::function<void(Pen&)>& draw) {
    Image img(kCanvasW, kCanvasH);
    Context cr(img);
    characterSpace(cr, c);
    Pen p(cr);
    draw(p);
    return img;
}

Rect partCrop(const Image& canvas) {
    Rect r = contentBounds(canvas);
    // A part with nothing visible still yields a real sprite: a transparent 4 by 4 patch around
    // the origin, whose pivot falls about its middle. Without it, crop would be handed an empty
    // rectangle.
    if (r.empty()) r = {static_cast<int>(kOriginX) - 2, static_cast<int>(kOriginY) - 2, 4, 4};
    return r;
}

// Crop and pivot must come from the same rectangle, as that is what lets differently trimmed parts
// be stacked again on one point. A crop that starts 100 pixels left of kOriginX and is 400 wide
// gets a px of 0.25.
void writePart(Output& out, const std::string& path, const Image& canvas) {
    Rect r = partCrop(canvas);
    out.sprite(path, crop(canvas, r), pivotFor(r, kOriginX, kOriginY));
}

// ---------------------------------------------------------------- body

static void limb(Pen& p, const Character& c, const std::vector<Pt>& pts) {
    p.smooth(pts);
    p.inkFlat(c.skin, 3);
}

// Only the width follows headRx; the face always runs from y 14 to 256. The ears are placed
// relative to R as well, so they stay attached on wide and narrow heads: with R = 110 the ear tip
// is at x 144.
void drawHead(Pen& p, const Character& c) {
    const double R = c.headRx;
    const Rgba outline = darker(c.skin, 0.35);
    // Pointed fairy ears peek out from behind the head.
    for (double s : {-1.0, 1.0}) {
        p.smooth(
            {{s * (R - 14), 128}, {s * (R + 14), 104}, {s * (R + 34), 82}, {s * (R + 18), 130}, {s * (R - 6), 178}});
        // Inked before the face, whose skin then covers the inner edge of the ear.
        p.inkFlat(c.skin, 3);
        p.smooth({{s * (R - 2), 134}, {s * (R + 20), 106}, {s * (R + 8), 140}}, true);
        p.fill(withAlpha(c.blush, 0.35));
    }
    // Lists the right half only, from the top centre to the chin, and mirrored() supplies the
    // left. The first and last points sit on x = 0 so that the halves meet.
    p.mirrored({{0, 14}, {R * 0.72, 30}, {R, 105}, {R * 0.96, 172}, {R * 0.72, 232}, {0, 256}});
    // The second argument keeps the outline alive after filling, so the stroke below can use it
    // again.
    p.fill(c.skin, true);
    p.stroke(outline, 3);
}

// Works from back to front, each piece hiding the joins of those before it. The legs begin at y
// 560, under a torso that reaches 622, and the neck spans 200 to 320, so its ends vanish beneath
// the head and the torso. Changing the order would bring those seams into view.
void drawBody(Pen& p, const Character& c) {
    // legs
    for (double s : {-1.0, 1.0}) {
        limb(p, c,
             {{s * 8, 585},
              {s * 84, 560},
              {s * 78, 680},
              {s * 66, 780},
              {s * 58, 880},
              {s * 54, 962},
              {s * 26, 962},
              {s * 20, 880},
              {s * 14, 780},
              {s * 9, 680}});
        p.ellipse({s * body::foot.x, body::foot.y}, 29, 21);
        p.inkFlat(c.skin, 3);
    }
    // neck and torso
    p.rrect(-23, 200, 46, 120, 12);
    p.inkFlat(c.skin, 3);
    p.mirrored({{0, 296},
                {50, 298},
                {84, 312},
                {91, 336},
                {80, 385},
                {62, 462},
                {74, 522},
                {85, 566},
                {70, 606},
                {30, 622},
                {0, 616}});
    p.inkFlat(c.skin, 3);
    // the plain slip every fairy wears under her clothes
    Rgba slip = c.slip;
    // From the waist down this is slightly wider than the torso (63 against 62 at y 462, 95 near
    // the hem) and it ends a little lower, so the torso's edge doesn't show beside it. Widen both
    // together.
    p.mirrored(
        {{0, 345}, {38, 336}, {74, 340}, {82, 384}, {63, 462}, {75, 522}, {88, 572}, {95, 614}, {50, 620}, {0, 624}},
        0.9);
    p.ink(slip, 3);
    for (double s : {-1.0, 1.0}) {
        // The straps start at the slip's upper edge and run up to the shoulders. They come before
        // the arms, which may overlap them.
        p.move({s * 56, 340});
        p.curve({s * 58, 326}, {s * 62, 314}, {s * 64, 302});
        p.stroke(darker(slip, 0.25), 7);
    }
    p.move({-30, 348});
    p.curve({-10, 358}, {10, 358}, {30, 348});
    p.stroke(withAlpha(darker(slip, 0.3), 0.5), 2.5);
    // arms, slightly away from the body with the hands at hip height
    for (double s : {-1.0, 1.0}) drawArm(p, c, s);
    // Comes after the neck so the chin covers its upper end. drawFace paints features only and
    // relies on the skin laid down by drawHead.
    drawHead(p, c);
    drawFace(p, c);
}

// s is -1 or 1 and multiplies every x, which gives the left or right arm from one list of points.
// It also flips the tilt of the thumb; a new point without the factor would break the symmetry.
void drawArm(Pen& p, const Character& c, double s) {
    const Rgba outline = darker(c.skin, 0.35);
    limb(p, c,
         {{s * 70, 318},
          {s * 97, 311},
          {s * 112, 340},
          {s * 124, 400},
          {s * 134, 452},
          {s * 146, 505},
          {s * 153, 560},
          {s * 128, 567},
          {s * 117, 510},
          {s * 104, 456},
          {s * 92, 404},
          {s * 80, 362}});
    // The thumb goes first so that the hand, drawn next, overlaps its base.
    p.ellipse({s * 127, 588}, 9, 15, s * 20);
    p.inkFlat(c.skin, 2.5);
    p.ellipse({s * body::hand.x, body::hand.y}, 21, 27);
    p.inkFlat(c.skin, 3);
    p.move({s * 133, 602});
    p.curve({s * 137, 612}, {s * 143, 614}, {s * 149, 610});
    p.stroke(withAlpha(outline, 0.5), 2);
}

// eyeGap is the distance from the centre line to one eye, not between the eyes: a value of 42 puts
// the eye centres 84 apart. Cheeks, freckles and eyebrows are offset from it and move along with
// the eyes, while nose and mouth stay on the centre line.
void drawFace(Pen& p, const Character& c) {
    const double g = c.eyeGap, y = body::eyeY;
    const Rgba line = darker(c.skin, 0.55);
    // cheeks
    for (double s : {-1.0, 1.0}) {
        p.ellipse({s * (g + 20), 190}, 19, 11);
        p.fill(withAlpha(c.blush, 0.38));
    }
    if (c.freckles) {
        for (double s : {-1.0, 1.0})
            for (Pt f : {Pt{g + 8, 178}, Pt{g + 20, 174}, Pt{g + 30, 181}, Pt{g + 16, 185}}) {
                // The spots are listed for one cheek and mirrored through s.
                p.circle({s * f.x, f.y}, 2.4);
                p.fill(withAlpha(hex(0xC0703A), 0.55));
            }
    }
    // simple round eyes with a sparkle
    for (double s : {-1.0, 1.0}) {
        p.ellipse({s * g, y}, 11, 15);
        p.fill(darker(c.eyes, 0.55));
        // The coloured part sits 4 lower than the dark ellipse and is smaller, so it stays inside
        // (4 + 9 is less than 15) and leaves a thicker dark rim at the top, like a lid.
        p.ellipse({s * g, y + 4}, 8, 9);
        p.fill(withAlpha(c.eyes, 0.8));
        // The shift of 3.5 is not multiplied by s, so both eyes catch the light on the same side.
        shine(p, {s * g + 3.5, y - 6}, 4);
        // eyebrows
        p.move({s * (g - 14), 116});
        p.curve({s * (g - 6), 109}, {s * (g + 6), 109}, {s * (g + 14), 114});
        // Taken from her own hair colour; a colour passed to drawHair does not reach the eyebrows.
        p.stroke(withAlpha(darker(c.hair, 0.3), 0.8), 4);
    }
    // nose
    p.move({-5, 184});
    p.curve({-2, 188}, {2, 188}, {5, 184});
    p.stroke(withAlpha(line, 0.55), 2.5);
    // smile
    p.move({-13, body::mouthY - 3});
    p.curve({-7, body::mouthY + 6}, {7, body::mouthY + 6}, {13, body::mouthY - 3});
    p.stroke(hex(0xB8485A), 3.5);
}

// ---------------------------------------------------------------- hair

void drawHair(Pen& p, const Character& c, HairStyle style, Rgba col, double sway, int accentSeed) {
    // The styles share one scheme: outlines built on p are turned into hair by k.mass(), so each
    // outline needs its mass() before the next begins. Hair around the head comes first, then
    // faceWindow, then the fringe, which has to stay over the forehead and so must follow the
    // window. Ties and bows that sit on finished hair come last. Sideways positions are offsets
    // from R, which fits every style to each head.
    const double R = c.headRx;
    // Wraps around the six palette colours, so seed 8 picks entry 2. The seed must not be
    // negative, because the remainder would be too and the cast would turn it into a huge index.
    const Rgba accent = c.palette[static_cast<size_t>(accentSeed % 6)];
    paintHair(p, c, col, sway, [&](HairKit& k) {
        auto faceWindow = [&](double chinClearHalf) { k.faceWindow(chinClearHalf); };
        switch (style) {
            case HairStyle::Pigtails: {
                for (double s : {-1.0, 1.0}) {
                    // The tail is rooted at R - 4, just inside the edge of the head, and swings
                    // out to R + 84: with R = 110 that is from x 106 to 194.
                    p.smooth({{s * (R - 4), 120},
                              {s * (R + 40), 110},
                              {s * (R + 78), 190},
                              {s * (R + 84), 300},
                              {s * (R + 62), 400},
                              {s * (R + 70), 440},
                              {s * (R + 36), 420},
                              {s * (R + 28), 300},
                              {s * (R + 10), 190}},
                             true, 1.0);
                    k.mass();
                    k.strand({s * (R + 20), 150}, {s * (R + 60), 250}, {s * (R + 50), 380});
                    k.strand({s * (R + 35), 140}, {s * (R + 72), 240}, {s * (R + 66), 340});
                }
                // Follows the tails so that the cap can cover their roots; the ties then go on top
                // of the joint.
                k.cap(175);
                faceWindow(0);
                k.fringeSide(1);
                for (double s : {-1.0, 1.0}) k.tie({s * (R + 6), 126}, accent);
                break;
            }
            case HairStyle::LongWavy: {
                for (double s : {-1.0, 1.0}) {
                    // The outer edge goes in and out as it falls (R + 28, 46, 30, 44), and that
                    // alternation makes the wave.
                    p.smooth({{s * (R - 30), 60},
                              {s * (R + 22), 140},
                              {s * (R + 28), 250},
                              {s * (R + 46), 340},
                              {s * (R + 30), 430},
                              {s * (R + 44), 500},
                              {s * (R + 8), 540},
                              {s * (R - 10), 470},
                              {s * (R - 28), 390},
                              {s * (R - 22), 300},
                              {s * (R - 30), 230}},
                             true, 1.0);
                    k.mass();
                    k.strand({s * (R + 5), 200}, {s * (R + 30), 330}, {s * (R + 18), 480});
                    k.strand({s * (R - 10), 260}, {s * (R + 8), 380}, {s * (R + 2), 500});
                }
                k.cap(205);
                // LongWavy and Curly, whose hair hangs beside the chin, pass a width here; the
                // other styles pass 0.
                faceWindow(68);
                k.fringeSide(-1);
                break;
            }
            case HairStyle::Puffs: {
                for (double s : {-1.0, 1.0}) {
                    k.cloud({s * (R - 8), 8}, 62, 58, 9, 0.12);
                    for (int i = 0; i < 3; ++i) {
                        // Three curl rings on each puff, 2.1 radians apart, which is about a third
                        // of a turn, so they spread evenly round its centre.
                        p.circle({s * (R - 8) + std::cos(i * 2.1) * 26, 8 + std::sin(i * 2.1) * 22}, 9);
                        p.stroke(withAlpha(darker(col, 0.4), 0.6), 2);
                    }
                }
                // Laid over the inner sides of the puffs, so they seem to grow from behind the
                // head.
                k.cloud({0, 104}, R + 16, body::headRy + 6, 14, 0.07);
                faceWindow(0);
                // repaint the cloud bottom edge where it reaches below the ears
                k.fringeCurly();
                for (double s : {-1.0, 1.0}) k.tie({s * (R - 40), 46}, accent);
                break;
            }
            case HairStyle::Bob: {
                // One outline makes up both the crown and the sides, so this style needs no cap().
                // It closes straight across at y 200, and faceWindow has to open the part in front
                // of the face.
                p.mirrored({{0, -8},
                            {R + 4, 20},
                            {R + 24, 120},
                            {R + 24, 230},
                            {R + 12, 268},
                            {R - 22, 262},
                            {R - 26, 200},
                            {0, 200}},
                           0.9);
                k.mass();
                for (double s : {-1.0, 1.0}) {
                    k.strand({s * (R + 4), 80}, {s * (R + 16), 170}, {s * (R + 8), 255});
                    k.strand({s * (R - 12), 140}, {s * (R - 4), 200}, {s * (R - 10), 250});
                }
                faceWindow(0);
                k.fringeStraight();
                break;
            }
            case HairStyle::Bun: {
                // Stacked from the back: the knot, the band round its foot, then the cap over the
                // lower edge of both.
                k.cloud({0, -28}, 60, 52, 7, 0.06);
                k.strand({-30, -40}, {0, -60}, {30, -40});
                k.strand({-35, -20}, {0, -40}, {35, -15});
                p.ellipse({0, 18}, 52, 11);
                p.ink(accent, 2.5);
                k.cap(165);
                for (double s : {-1.0, 1.0}) {
                    p.smooth({{s * (R - 6), 120}, {s * (R + 6), 180}, {s * (R - 2), 250}, {s * (R - 12), 180}}, true);
                    k.mass();
                }
                faceWindow(0);
                k.fringeSide(1);
                break;
            }
            case HairStyle::Curly: {
                for (double s : {-1.0, 1.0}) {
                    // The side clouds come first so that the larger head cloud hides their upper
                    // ends.
                    k.cloud({s * (R + 18), 250}, 58, 110, 8, 0.14);
                    k.cloud({s * (R + 5), 350}, 48, 55, 7, 0.14);
                }
                k.cloud({0, 110}, R + 40, body::headRy + 30, 16, 0.08);
                faceWindow(70);
                k.fringeCurly();
                for (double s : {-1.0, 1.0})
                    for (int i = 0; i < 4; ++i) {
                        // The remainder shifts every second ring outwards by 24 while y steps by
                        // 55 (170, 225, 280, 335), giving a zigzag down each side.
                        p.circle({s * (R + 10 + (i % 2) * 24), 170.0 + i * 55}, 10);
                        p.stroke(withAlpha(darker(col, 0.35), 0.6), 2.2);
                    }
                break;
            }
            case HairStyle::Braid: {
                k.cap(190);
                for (double s : {-1.0, 1.0}) {
                    p.smooth({{s * (R - 6), 110}, {s * (R + 10), 170}, {s * (R + 4), 230}, {s * (R - 14), 190}}, true);
                    k.mass();
                }
                // one thick braid over the right shoulder
                for (int i = 0; i < 7; ++i) {
                    // Seven links, 48 apart but 30 in vertical radius, so each overlaps the one
                    // above. The centre drifts inwards by 6 per link and the width shrinks by 1.5:
                    // with R = 110 the braid runs from x 120 at y 200 to x 84 at y 488. The
                    // alternating tilt gives the plaited look.
                    double yy = 200 + i * 48, xx = R + 10 - i * 6;
                    p.ellipse({xx, yy}, 30 - i * 1.5, 30, (i % 2 == 0) ? 25 : -25);
                    k.mass();
                    k.strand({xx - 16, yy - 10}, {xx, yy}, {xx + 14, yy + 12}, 2);
                }
                p.smooth({{R - 34, 530}, {R - 20, 560}, {R - 30, 600}, {R - 50, 610}, {R - 60, 570}, {R - 50, 530}},
                         true);
                k.mass();
                faceWindow(0);
                k.fringeSide(-1);
                // Sits at y 520, over the gap between the last link, which ends near 518, and the
                // loose tuft that starts at 530. It is drawn last so nothing covers it.
                bow(p, {R - 34, 520}, 24, accent);
                break;
            }
        }
    });
}

// ---------------------------------------------------------------- wings

static void wingHalf(Pen& p, const Character& c) {
    // Draws the right-hand wings only, at positive x; drawWings mirrors them for the other side.
    Rgba fill = withAlpha(c.wing, 0.78), edge = c.wingEdge;
    // Finishes the current outline, so it must follow each wing shape directly. shade() is told to
    // keep the path, which the edge stroke then uses.
    auto done = [&] {
        p.shade(fill, true);
        p.stroke(edge, 4);
    };
    switch (c.wings) {
        case WingStyle::Butterfly:
            p.smooth({{10, 340}, {90, 220}, {200, 150}, {262, 180}, {250, 280}, {170, 360}, {40, 380}});
            done();
            p.smooth({{20, 390}, {150, 400}, {215, 470}, {190, 560}, {110, 560}, {30, 440}});
            done();
            // The comma joins both calls into the single statement of this loop, so each spot is
            // filled before the next one is started.
            for (Pt s : {Pt{185, 230}, Pt{140, 300}, Pt{150, 480}})
                p.circle(s, 20), p.fill(withAlpha(lighter(c.wingEdge, 0.3), 0.75));
            p.circle({215, 200}, 9), p.fill(withAlpha(kWhite, 0.8));
            break;
        case WingStyle::Dragonfly:
            p.ellipse({140, 270}, 130, 48, -28);
            done();
            p.ellipse({120, 430}, 112, 38, 22);
            done();
            // The veins are open curves and are only stroked, after the wing they run across is
            // finished.
            p.move({20, 345}), p.curve({100, 300}, {180, 240}, {245, 205}), p.stroke(withAlpha(edge, 0.5), 2.5);
            p.move({20, 390}), p.curve({100, 410}, {160, 440}, {220, 470}), p.stroke(withAlpha(edge, 0.5), 2.5);
            break;
        case WingStyle::Round:
            p.circle({150, 250}, 105);
            done();
            p.circle({120, 440}, 72);
            done();
            break;
        case WingStyle::Petal:
            p.smooth({{12, 350}, {70, 240}, {170, 150}, {250, 130}, {230, 240}, {150, 340}, {50, 380}});
            done();
            p.smooth({{15, 390}, {120, 420}, {200, 510}, {180, 560}, {90, 520}, {30, 440}});
            done();
            p.move({20, 355}), p.curve({90, 280}, {160, 200}, {240, 140}), p.stroke(withAlpha(edge, 0.6), 3);
            p.move({20, 400}), p.curve({90, 440}, {140, 480}, {185, 545}), p.stroke(withAlpha(edge, 0.6), 3);
            break;
    }
    // glitter
    for (Pt s : {Pt{110, 250}, Pt{200, 220}, Pt{90, 450}, Pt{170, 330}}) {
        // These four spots are shared by every wing style, so a new wing shape should cover them
        // or the sparkles will float beside it.
        sparklePath(p, s, 11);
        p.fill(withAlpha(kWhite, 0.9));
    }
}

// frame wraps modulo 3 and must not be negative. Frame 0 is the fully spread wing.
void drawWings(Pen& p, const Character& c, int frame) {
    // A flutter foreshortens the wings about their root and lifts them a little.
    static const double spread[] = {1.0, 0.8, 0.6};
    // Negative values move upwards, since y grows downwards.
    static const double lift[] = {0.0, -5.0, -9.0};
    const double f = spread[frame % 3];
    cairo_t* cr = p.cr();
    for (double s : {-1.0, 1.0}) {
        // Saved and restored for each side; otherwise the second wing would be mirrored and lifted
        // on top of the first one's transform.
        cairo_save(cr);
        cairo_translate(cr, 0, 360 + lift[frame % 3]);
        // The sign mirrors and f narrows towards x = 0, while heights keep their scale. Together
        // with the two moves, a point at (200, 150) in frame 2 lands at (120, 141) on the right
        // and (-120, 141) on the left.
        cairo_scale(cr, s * f, 1);
        cairo_translate(cr, 0, -360);
        wingHalf(p, c);
        cairo_restore(cr);
    }
}

}  // namespace artgen
