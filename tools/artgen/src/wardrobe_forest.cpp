// The fourth fairy's wardrobe: the forest. Leaves, mushrooms, acorns, berries, ferns, feathers, foxes.
#include <cmath>

#include "garment.hpp"
#include "hair.hpp"
#include "motifs.hpp"

namespace artgen {

namespace {

// Paints the forest fairy's dresses, tops, skirts, gloves, shoes, bracelets, accessories, hair
// ornaments, hair and necklaces straight onto a Pen. One function per category switches on the
// item number, 1 to 6, and draws nothing for any other number. The table at the end of the file
// carries these functions out as pointers, which is the only way in, since they sit in an unnamed
// namespace. A caller passes the item's tone and a partner colour, while the constants here keep
// leaves, bark, toadstools and foxes in the same colours throughout. Later strokes cover earlier
// ones, so the order of statements within a case is the layering of the garment.
const Rgba kLeaf = hex(0x3FA856);
const Rgba kBark = hex(0x8A5A33);
const Rgba kToadstool = hex(0xE8433C);
const Rgba kFox = hex(0xF07A2A);
const Rgba kCream = hex(0xFFF4E0);

// A row of leaves hanging down from y, their tips pointing down and out.
void leafRow(Pen& p, double y, double halfW, int n, double len, Rgba col, Rgba col2) {
    // The first leaf, and every second one after it, takes col2; the others take col.
    for (int i = 0; i < n; ++i) {
        // t runs from 0 at the left end to 1 at the right. A single leaf gets 0.5, which centres
        // it and avoids dividing by zero.
        double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
        double x = -halfW + 2 * halfW * t;
        // 90 degrees points straight down, and the tilt grows with the distance from the middle:
        // at x = 60 the angle is 75, at x = -60 it is 105, so both tips lean outwards.
        leaf(p, {x, y}, len, len * 0.36, 90 - x * 0.25, i % 2 ? col : col2);
    }
}

// ------------------------------------------------------------------ dresses

void dress(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // a dress of overlapping leaves
            skirtFabric(p, c, {{0, 462}, {62, 462}, {96, 560}, {120, 660}, {60, 668}, {0, 664}}, darker(col, 0.15));
            armsInFront(p, c, [&] { p.rrect(-150, 500, 300, 220, 20); });
            // The rows start at y 480, 542 and 604 with 5, 6 and 7 leaves and half widths of 60,
            // 78 and 96. Leaves 80 long reach past the start of the next row, and going downwards
            // lets each lower row lie over the tips above it.
            for (int r = 0; r < 3; ++r) leafRow(p, 480 + r * 62, 60 + r * 18, 5 + r, 80, col, lighter(col, 0.2));
            mirroredFabric(p, bodice(330, 470, 62), 0.9, col, Print::Leaves, withAlpha(lighter(col, 0.4), 0.9), 0.9);
            // An angle is mirrored across the body's middle by taking it from 180, so 20 on her
            // left becomes 160 on her right. The same pairing returns wherever a leaf depends on
            // the sign of s.
            for (double s : {-1.0, 1.0}) leaf(p, {s * 70.0, 310}, 50, 18, s > 0 ? 20 : 160, lighter(col, 0.1));
            break;
        }
        case 2: {  // a toadstool dress: a wide red cap over a white frill
            const Rgba gills = hex(0xC8965A);
            skirtFabric(p, c, withHem({{0, 560}, {90, 560}, {104, 680}}, 104, 720, 5, 14, Hem::Scallop), gills);
            // The comma chain makes path and stroke one statement, so the unbraced loop strokes
            // each line by itself. The lines spread a little, from x = 80 at the top to 88 at the
            // hem for i = 4, and start at y 600 so that the cap painted next hides their upper
            // ends.
            for (int i = -4; i <= 4; ++i)
                p.move({i * 20.0, 600}), p.line({i * 22.0, 716}), p.stroke(withAlpha(darker(gills, 0.3), 0.6), 2);
            skirtFabric(p, c,
                        // the cap's rim hangs on below her hands, so they are seen in front of it
                        {{0, 440}, {70, 444}, {160, 500}, {204, 600}, {194, 668}, {120, 654}, {60, 632}, {0, 636}},
                        kToadstool, Print::None, kWhite, 1, 0.9);
            // The spots have fixed places on the cap and go down before the bodice, which is
            // therefore free to cover any that reach up under it.
            for (Pt d : {Pt{-130, 556}, Pt{-70, 500}, Pt{0, 540}, Pt{70, 500}, Pt{130, 556}, Pt{-20, 472}, Pt{30, 580}})
                p.circle(d, 15), p.fill(kWhite);
            mirroredFabric(p, bodice(330, 452, 60), 0.9, kToadstool, Print::Dots, withAlpha(kWhite, 0.95), 0.7);
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, kToadstool, 0.9);
            break;
        }
        case 3: {  // a woodland pinafore with acorn pockets over a puff-sleeved blouse
            // The blouse has to come first: sleeves, then its body, then the pinafore, straps and
            // pockets on top of it.
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, kCream);
            mirroredFabric(p, bodice(322, 470, 64), 0.9, kCream);
            skirtFabric(p, c, {{0, 360}, {50, 356}, {62, 420}, {64, 470}, {96, 580}, {110, 760}, {50, 768}, {0, 766}},
                        col, Print::None, kWhite, 1, 0.6);
            for (double s : {-1.0, 1.0}) p.move({s * 46.0, 360}), p.line({s * 56.0, 306}), p.stroke(col, 10);
            for (double s : {-1.0, 1.0}) {
                // The corner given to rrect is its left edge, so half the width is subtracted on
                // both sides rather than mirrored: the pockets span 26 to 78 and -78 to -26. The
                // acorn is drawn after the pocket and so shows on its front.
                p.rrect(s * 52 - 26, 600, 52, 50, 10), p.ink(lighter(col, 0.2), 2);
                acorn(p, {s * 52, 616}, 14);
            }
            p.rrect(-40, 380, 80, 60, 10), p.ink(lighter(col, 0.2), 2);
            break;
        }
        case 4: {  // a fairy dress with a jagged hem and long pointed sleeves
            // The sleeves are painted before the gown, so the gown's shoulders cover their inner
            // edges.
            for (double s : {-1.0, 1.0}) {
                smoothFabric(p,
                             {{s * 62.0, 306},
                              {s * 98.0, 306},
                              {s * 122.0, 350},
                              {s * 140.0, 460},
                              {s * 180.0, 560},  // the points end at the wrist, not beside the hand
                              {s * 146.0, 546},
                              {s * 118.0, 524},
                              {s * 100.0, 450},
                              {s * 78.0, 362}},
                             0.6, lighter(col, 0.2));
            }
            // Bodice and skirt are one outline here, narrowing to a half width of 66 at y 462. The
            // sash below is given the same 66 at y 466, so moving the waist means changing both.
            skirtFabric(
                p, c,
                withHem({{0, 330}, {40, 322}, {66, 312}, {88, 330}, {84, 392}, {66, 462}, {104, 580}, {130, 700}}, 130,
                        700, 4, 70, Hem::Zigzag),
                col, Print::None, kWhite, 1, 0.2);
            sash(p, 466, 66, kBark, false);
            break;
        }
        case 5: {  // an ivy gown whose train sweeps out to one side
            // Replaces the tone that was passed in, for this dress only. It has to happen before
            // the first fabric call, because skirt, bodice and sleeves all read col afterwards;
            // the caller's value is untouched, since col is a copy.
            col = tone(c, 6);
            // The train reaches x = -220 on one side while the other stops at 130, so the whole
            // outline is spelled out here instead of the half outline that skirtFabric gets
            // elsewhere.
            garmentFabric(
                p, c,
                [&] {
                    p.smooth({{-62, 462},
                              {62, 462},
                              {100, 580},
                              {120, 760},
                              {130, 900},
                              {60, 936},
                              {-60, 940},
                              {-180, 960},
                              {-220, 930},
                              {-150, 760},
                              {-100, 580}},
                             true, 0.85);
                },
                col);
            std::vector<Pt> vine{{-40, 470}, {-90, 600}, {-60, 720}, {-130, 820}, {-80, 920}};
            p.smooth(vine, false), p.stroke(darker(kLeaf, 0.3), 5);
            // A pair of leaves grows at each point that shapes the vine. The two angles are
            // swapped between odd and even points, and within a pair they lean to opposite sides,
            // so moving a point of the vine moves its leaves as well.
            for (size_t i = 0; i < vine.size(); ++i) {
                leaf(p, vine[i], 36, 14, i % 2 ? 20 : 160, kLeaf);
                leaf(p, vine[i] + Pt{0, 20}, 30, 11, i % 2 ? 150 : 30, lighter(kLeaf, 0.2));
            }
            mirroredFabric(p, bodice(330, 466, 60), 0.9, col);
            // The sleeve colour is slightly see-through, at 0.85, so what lies beneath still tints
            // it.
            for (double s : {-1.0, 1.0}) longSleeve(p, s, 470, withAlpha(lighter(col, 0.5), 0.85));
            berries(p, {30, 380}, 12, kToadstool);
            break;
        }
        case 6: {  // an acorn dress: a cup-shaped cape and a round little dress
            skirtFabric(p, c, {{0, 330}, {66, 320}, {92, 400}, {96, 500}, {112, 600}, {90, 660}, {40, 676}, {0, 680}},
                        hex(0xD9974A), Print::None, kWhite, 1, 1.0);
            // The cape is painted over the finished little dress and hides its shoulders, as the
            // cup of an acorn sits on the nut.
            p.smooth({{-100, 396},
                      {-96, 320},
                      {-50, 290},
                      {0, 286},
                      {50, 290},
                      {96, 320},
                      {100, 396},
                      {60, 410},
                      {0, 400},
                      {-60, 410}},
                     true, 0.9);
            p.ink(kBark, 3);
            // Three rows of seven short slanting ticks give the cup its texture. They cover x from
            // -86 to 86 and y from 316 to 386, which keeps them inside the cape's outline without
            // a clip; a smaller cape would need smaller ranges.
            for (int r = 0; r < 3; ++r)
                for (int i = -3; i <= 3; ++i)
                    p.move({i * 26.0 - 8, 316.0 + r * 28}), p.line({i * 26.0 + 8, 330.0 + r * 28}),
                        p.stroke(withAlpha(hex(0x5A3A20), 0.6), 2.5);
            p.move({0, 286}), p.curve({4, 270}, {14, 262}, {26, 258}), p.stroke(hex(0x5A3A20), 8);
            (void)two;
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ tops

void top(Pen& p, const Character&, int item, Rgba col, Rgba two) {
    // The character is left unnamed because no top needs her, but the parameter must stay for the
    // function to fit the ThemedItem type.
    switch (item) {
        case 1:  // a leaf poncho, pointed all round
            mirroredFabric(p, withHem({{0, 300}, {50, 294}, {110, 340}, {150, 420}}, 150, 440, 4, 40, Hem::Zigzag), 0.3,
                           col, Print::Leaves, withAlpha(lighter(col, 0.4), 0.9), 1.0);
            p.circle({0, 312}, 10), p.ink(kBark, 2);
            break;
        case 2: {  // a laced bodice on straps with a pointed front
            // Straps first, so that the top edge of the bodice lies over them.
            for (double s : {-1.0, 1.0}) strap(p, s, darker(col, 0.1), 10);
            mirroredFabric(p, {{0, 356}, {40, 350}, {76, 352}, {84, 392}, {68, 460}, {74, 500}, {30, 520}, {0, 548}},
                           0.5, col);
            // Six crosses, at y 370 to 490 in steps of 24. Each is 14 high, which leaves a gap of
            // 10 before the next, and both diagonals are gathered into one path and stroked once.
            for (double y = 370; y < 510; y += 24)
                p.move({-12, y}), p.line({12, y + 14}), p.move({12, y}), p.line({-12, y + 14}), p.stroke(kCream, 3);
            // The eyelets repeat the heights of the laces exactly, so the two loops must keep the
            // same start, end and step. Coming second, they sit on top of the lace ends.
            for (double y = 370; y < 510; y += 24)
                for (double s : {-1.0, 1.0}) p.circle({s * 14, y}, 3), p.ink(kGold, 1);
            break;
        }
        case 3: {  // a mossy turtleneck jumper with a mushroom on the front
            for (double s : {-1.0, 1.0}) longSleeve(p, s, 545, col);
            mirroredFabric(p, torso(590, 318, 104), 0.8, col, Print::Dots, withAlpha(lighter(col, 0.3), 0.7), 0.5);
            p.rrect(-36, 284, 72, 50, 16), p.ink(darker(col, 0.08), 2.5);
            for (double y : {298.0, 314.0})
                p.move({-32, y}), p.line({32, y}), p.stroke(withAlpha(darker(col, 0.3), 0.6), 2);
            // The two left edges, 122 and -162, are mirror images once the width of 40 is added.
            // The cuffs span y 530 to 550, across the 545 given to the sleeves.
            for (double s : {-1.0, 1.0}) p.rrect(s > 0 ? 122 : -162, 530, 40, 20, 8), p.ink(darker(col, 0.15), 2);
            // This band reaches from y 570 to 592 and is 104 wide to each side, the same figures
            // as the 590 and 104 given to the torso, so it finishes the jumper's lower edge.
            p.rrect(-104, 570, 208, 22, 10), p.ink(darker(col, 0.15), 2);
            mushroom(p, {0, 440}, 38, kToadstool);
            break;
        }
        case 4: {  // a fox hoodie: a hood collar with ears, and a bushy tail
            // The tail hangs on her left only. It is painted before the torso, whose half width of
            // 80 hides the root at x 60 to 80 and makes the tail seem to come from behind.
            p.smooth({{60, 460}, {120, 470}, {176, 530}, {160, 586}, {120, 560}, {80, 510}}, true, 0.9),
                p.ink(kFox, 2.5);
            p.smooth({{150, 552}, {176, 536}, {166, 584}, {150, 578}}, true, 0.9), p.ink(kCream, 2);
            for (double s : {-1.0, 1.0}) capSleeve(p, s, kFox);
            mirroredFabric(p, torso(520, 322, 80), 0.8, kFox);
            p.mirrored({{0, 300}, {60, 290}, {96, 320}, {70, 350}, {0, 360}}, 0.9), p.ink(lighter(kFox, 0.2), 2.5);
            // The inner ear is a smaller triangle filled over the outer one, and both follow the
            // hood so that the ears stand in front of it.
            for (double s : {-1.0, 1.0})
                p.poly({{s * 84.0, 300}, {s * 132.0, 292}, {s * 96.0, 330}}), p.ink(kFox, 2),
                    p.poly({{s * 92.0, 302}, {s * 120.0, 298}, {s * 98.0, 320}}), p.fill(kCream);
            p.mirrored({{0, 400}, {40, 420}, {30, 470}, {0, 480}}, 0.9), p.ink(kCream, 2);
            break;
        }
        case 5: {  // a tiered tunic like a little pine tree
            for (double s : {-1.0, 1.0}) capSleeve(p, s, col);
            // Tiers are painted from the lowest up, so each zigzag hem falls over the tier
            // beneath. The top tier ends at y 396 while the middle one starts at 390; counting
            // upwards instead would bury the points.
            for (int t = 2; t >= 0; --t) {
                double top = 320 + t * 70, w = 76 + t * 16;
                mirroredFabric(p, withHem({{0, top}, {40, top}, {w * 0.85, top + 60}}, w, top + 76, 3, 14, Hem::Zigzag),
                               0.3, t % 2 ? lighter(col, 0.2) : col);
            }
            star(p, {0, 324}, 14, kGold);
            break;
        }
        case 6: {  // a blouse with a ruffled peplum and a big berry-red bow
            // Blouse and peplum are one outline: it narrows to 64 at y 452 and flares to 126 at
            // the hem. The bow comes last and lies over the neckline.
            mirroredFabric(
                p,
                withHem({{0, 326}, {30, 314}, {60, 306}, {86, 318}, {92, 350}, {82, 392}, {64, 452}, {120, 520}}, 126,
                        540, 5, 12, Hem::Scallop),
                0.8, col, Print::Flowers, withAlpha(kCream, 0.85), 0.8);
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.2), 0.9);
            bow(p, {0, 340}, 30, kToadstool);
            (void)two;
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ skirts

void skirt(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // layers of leaves
            armsInFront(p, c, [&] { p.rrect(-150, 470, 300, 200, 20); });
            // The rows start at y 470, 522 and 574, and the leaves are 74 long, so every row
            // overlaps the one after it. The band painted at the end finishes the upper edge, as
            // it does for all six skirts.
            for (int r = 0; r < 3; ++r) leafRow(p, 470 + r * 52, 56 + r * 16, 5 + r, 74, col, lighter(col, 0.2));
            armsInFront(p, c, [&] { p.rrect(-160, 470, 320, 220, 20); });
            waistband(p, kBark);
            break;
        case 2: {  // a patchwork skirt
            skirtFabric(p, c, {{0, 462}, {66, 462}, {96, 560}, {120, 680}, {60, 690}, {0, 686}}, col, Print::None,
                        kWhite, 1, 0.4);
            // The clip below stays in force for everything drawn later, so it must be enclosed by
            // this save and the matching restore.
            cairo_save(p.cr());
            // Same outline and same 0.4 as the skirt above, used as a clip so that square patches
            // stop at the skirt's curved edge. The two lists have to be changed together.
            p.mirrored({{0, 462}, {66, 462}, {96, 560}, {120, 680}, {60, 690}, {0, 686}}, 0.4);
            cairo_clip(p.cr());
            for (int r = 0; r < 4; ++r)
                for (int i = -3; i <= 3; ++i) {
                    // Leaves out every other square as on a chessboard. For a negative odd sum the
                    // remainder is -1, which still counts as true, so the pattern holds to the
                    // left of the middle.
                    if ((r + i) % 2) continue;
                    // The last row runs down to y 700 and the outer squares to x = 140, both
                    // beyond the skirt; the clip trims them. Adding 9 keeps the palette index from
                    // going negative, since r * 3 + i can be as low as -3: for r = 1 and i = -1 it
                    // is 11 % 6 = 5.
                    p.rrect(i * 40.0 - 20, 480.0 + r * 55, 40, 55, 0),
                        p.fill(c.palette[static_cast<size_t>((r * 3 + i + 9) % 6)]);
                }
            cairo_restore(p.cr());
            for (int i = -3; i <= 3; ++i)
                p.move({i * 40.0 - 20, 480}), p.line({i * 44.0 - 22, 690}), p.stroke(withAlpha(kCream, 0.8), 2);
            waistband(p, kBark);
            break;
        }
        case 3: {  // a long prairie skirt with three ruffles, each wider than the last
            // Top, bottom and half width of each ruffle. Neighbours overlap by 20: the first ends
            // at 640 where the second starts at 620, the second at 790 where the third starts at
            // 770.
            const double tiers[3][3] = {{462, 640, 100}, {620, 790, 150}, {770, 930, 200}};
            // From the lowest ruffle up, so that each scalloped hem lies over the top of the
            // ruffle below.
            for (int t = 2; t >= 0; --t) {
                double top = tiers[t][0], bot = tiers[t][1], w = tiers[t][2];
                // Only the first ruffle begins at the waist's half width of 66. The others begin
                // at 0.78 of their own width, which gives 117 and 156.
                skirtFabric(
                    p, c,
                    withHem({{0, top}, {t == 0 ? 66 : w * 0.78, top}, {w, bot - 10}}, w, bot - 10, 6, 12, Hem::Scallop),
                    t == 1 ? lighter(col, 0.3) : col, Print::Flowers, withAlpha(kCream, 0.8), 0.8, 0.9);
            }
            waistband(p, darker(col, 0.2));
            break;
        }
        case 4: {  // a pine-cone skirt of pointed scales
            skirtFabric(p, c, {{0, 462}, {66, 462}, {118, 530}, {122, 590}, {80, 650}, {40, 676}, {0, 690}}, kBark,
                        Print::None, kWhite, 1, 1.0);
            for (int r = 0; r < 4; ++r)
                for (int i = -3; i <= 3; ++i) {
                    // Odd rows are shifted by half a scale, so points fall between those of the
                    // row above. Rows are 42 apart and scales 34 high, which leaves a strip of
                    // bark showing between them.
                    double x = i * 30.0 + (r % 2) * 15, y = 490.0 + r * 42;
                    // The limit grows by 12 per row along with the cone. In the first row it is
                    // 70, so x = 60 is drawn and x = 90 is not.
                    if (std::abs(x) > 70 + r * 12) continue;
                    p.poly({{x - 16, y}, {x + 16, y}, {x, y + 34}}), p.ink(hex(0xC58B5A), 1.5);
                }
            waistband(p, darker(kBark, 0.2));
            break;
        }
        case 5:  // a tartan wrap kilt, fringed at the wrap, with an acorn pin
            garmentFabric(
                p, c,
                [&] {
                    p.poly({{-66, 462}, {66, 462}, {90, 560}, {100, 700}, {-92, 610}, {-86, 540}});
                },
                col, Print::Checks, withAlpha(two, 0.55), 1.3);
            for (int i = 0; i < 9; ++i) {
                // The fringe follows the slanting hem between the same two corners as the kilt's
                // outline, so both must move together. Dividing by 8.0 makes the nine tufts
                // include both ends; the middle one hangs from (4, 655).
                Pt q = lerp(Pt{100, 700}, Pt{-92, 610}, i / 8.0);
                p.move(q), p.line(q + Pt{0, 18}), p.stroke(darker(col, 0.2), 4);
            }
            p.move({60, 520}), p.line({64, 600}), p.stroke(kGold, 4);
            acorn(p, {62, 620}, 12);
            waistband(p, darker(col, 0.2));
            break;
        case 6: {  // a short tutu of long leaves standing straight out
            armsInFront(p, c, [&] { p.rrect(-220, 470, 440, 110, 20); });
            for (int i = 0; i < 9; ++i) {
                // The leaves share one root at the waist. The formula comes to 135 degrees minus
                // half of a, so the angles run from about 131 through 90 to about 49: a fan
                // centred on straight down, turned by some 41 degrees to either side.
                double a = kPi * (0.04 + 0.92 * i / 8);
                leaf(p, {0, 470}, 200, 30, 180 - a * 180 / kPi * 0.5 - 45, i % 2 ? col : lighter(col, 0.3));
            }
            armsInFront(p, c, [&] { p.rrect(-220, 470, 440, 110, 20); });
            for (double x : {-50.0, 0.0, 50.0}) berries(p, {x, 500}, 10, kToadstool);
            waistband(p, kLeaf);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ gloves

void gloves(Pen& p, const Character&, int item, double s, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // gloves with a leaf cuff
            glove(p, s, 560, col);
            for (int i = -1; i <= 1; ++i)
                leaf(p, acrossWrist(s, i * 0.6, 10), 30, 10, -90 + i * 25.0, lighter(kLeaf, i == 0 ? 0.0 : 0.2));
            break;
        case 2:  // knitted mittens with long ribbed cuffs
            // Two gloves make one mitten: the paler fingerless one is the ribbed cuff, starting at
            // 520, and the mitten starting at 566 is painted over its lower end.
            glove(p, s, 520, lighter(col, 0.3), GloveCut::Fingerless);
            // Ribs at y 528 to 564. Their ends are worked out from the arm's edges at that height
            // and stand out by 4 on both sides, so they follow the taper of the arm.
            for (double y = 528; y < 566; y += 9)
                p.move({s * (armInner(y) - 4), y}), p.line({s * (armOuter(y) + 4), y}),
                    p.stroke(withAlpha(col, 0.8), 3);
            glove(p, s, 566, col, GloveCut::Mitten, 1.28);
            for (double y : {580.0, 596.0, 612.0})
                p.move({s * 130.0, y}), p.line({s * 154.0, y}), p.stroke(withAlpha(lighter(col, 0.4), 0.9), 2);
            break;
        case 3:  // an archer's arm guard, laced, with fingerless gloves
            glove(p, s, 470, kBark, GloveCut::Fingerless);
            for (double y = 480; y < 560; y += 16) {
                // The middle of the arm at this height, which keeps the lacing centred as the arm
                // narrows.
                double x = (armInner(y) + armOuter(y)) / 2;
                p.move({s * (x - 10), y}), p.line({s * (x + 10), y + 10}), p.move({s * (x + 10), y}),
                    p.line({s * (x - 10), y + 10}), p.stroke(kCream, 2.5);
            }
            break;
        case 4: {  // fox paws with fluffy cuffs
            glove(p, s, 560, kFox, GloveCut::Mitten, 1.2);
            // The tilt is multiplied by s too; without it both cuffs would lean the same way
            // instead of mirroring each other.
            p.ellipse({s * 140.0, 556}, 40, 20, s * 8), p.inkFlat(kCream, 2);
            for (int i = -1; i <= 1; ++i) p.circle({s * 140.0 + i * 18, 556}, 8), p.fill(kWhite);
            Pt h = body::hand;
            // One large pad and three small toe pads are placed from the body's hand position, so
            // they follow if that changes. Its x is for her left side and needs the sign of s.
            p.ellipse({s * h.x, h.y + 10}, 9, 7), p.fill(hex(0x5A3A30));
            for (double d : {-10.0, 0.0, 10.0}) p.circle({s * (h.x + d), h.y - 6}, 4), p.fill(hex(0x5A3A30));
            break;
        }
        case 5: {  // long gloves with an ivy vine winding up
            glove(p, s, 430, col);
            std::vector<Pt> vine;
            // The vine swings 8 to either side of the arm's middle. Whole-number division picks
            // the side: 440 / 30 is 14, even, so -8; 470 / 30 is 15, odd, so 8. It alternates only
            // while step and divisor are the same.
            for (double y = 440; y <= 590; y += 30)
                vine.push_back({s * ((armInner(y) + armOuter(y)) / 2 + ((static_cast<int>(y) / 30) % 2 ? 8 : -8)), y});
            p.smooth(vine, false), p.stroke(darker(kLeaf, 0.3), 3);
            for (size_t i = 0; i < vine.size(); ++i)
                leaf(p, vine[i], 34, 11, (i % 2 ? 10 : 170) + (s > 0 ? 0 : 180), kLeaf);
            break;
        }
        case 6:  // gloves with a pompom at the cuff
            glove(p, s, 540, col);
            armBand(p, s, 546, 12, lighter(col, 0.35));
            // Set on the outer side of the wrist, and drawn after the band so that it lies on top.
            p.circle({s * 164.0, 542}, 13), p.ink(two, 2);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ shoes

void shoes(Pen& p, const Character&, int item, double s, Rgba col, Rgba two) {
    // fx already carries the side. Below, an offset added plainly to fx is the same on both feet,
    // while one multiplied by s points outwards on both, so use s for whatever has an inner and an
    // outer side.
    const double fx = s * body::foot.x, fy = body::foot.y;
    switch (item) {
        case 1:  // boots wrapped in leaves
            shoeShaft(p, s, 870, darker(kLeaf, 0.1));
            shoeToe(p, fx, 948, darker(kLeaf, 0.1));
            // The leaves start on the inner side of the leg and wrap outwards, one every 24 down
            // the boot. The angles -12, -8, -4 and 0 become 192, 188, 184 and 180 on her right
            // foot.
            for (int i = 0; i < 4; ++i)
                leaf(p, {fx - s * 24, 880.0 + i * 24}, 56, 15, s > 0 ? -12 + i * 4 : 192 - i * 4,
                     i % 2 ? kLeaf : lighter(kLeaf, 0.25));
            shoeSole(p, fx, kBark);
            break;
        case 2:  // toadstool clogs
            // This outline is symmetrical about fx and needs no s; the spots that follow are not,
            // so theirs is mirrored.
            p.smooth(
                {{fx - 30, 924}, {fx + 30, 924}, {fx + 50, 960}, {fx + 52, fy + 6}, {fx - 52, fy + 6}, {fx - 50, 960}},
                true, 0.8);
            p.ink(kToadstool, 3);
            for (Pt d : {Pt{-18, 966}, Pt{8, 960}, Pt{22, 980}, Pt{-4, 984}})
                p.circle({fx + s * d.x, d.y}, 5), p.fill(kWhite);
            shoeSole(p, fx, kCream, 40, 12);
            break;
        case 3:  // laced walking boots
            shoeShaft(p, s, 880, kBark);
            shoeToe(p, fx, 946, kBark);
            for (double y = 892; y < 950; y += 14)
                p.move({fx - 10, y}), p.line({fx + 10, y + 8}), p.move({fx + 10, y}), p.line({fx - 10, y + 8}),
                    p.stroke(kCream, 2.5);
            shoeSole(p, fx, darker(kBark, 0.4), 36, 12);
            break;
        case 4:  // tall fox boots with fluffy tops
            shoeShaft(p, s, 840, kFox, 6);
            shoeToe(p, fx, 945, kFox);
            // The fluff is centred at y 842, right over the shaft's start at 840, and hides that
            // edge, so it has to follow the shaft.
            p.ellipse({fx, 842}, 58, 24), p.inkFlat(kCream, 2);
            for (int i = -2; i <= 2; ++i) p.circle({fx + i * 18.0, 846}, 8), p.fill(kWhite);
            shoeSole(p, fx, hex(0x5A3A30));
            break;
        case 5:  // woven sandals criss-crossed up the ankle
            // The sole comes first here, unlike in the other shoes, because the straps have to
            // pass over it.
            shoeSole(p, fx, kBark, 34, 12);
            for (int i = 0; i < 4; ++i) {
                // The crosses climb from y 970 to 904 in steps of 22 and are 18 high, so 4 remains
                // between one and the next.
                double y = 970.0 - i * 22;
                p.move({fx - 24, y}), p.line({fx + 22, y - 18}), p.stroke(hex(0xD9974A), 5);
                p.move({fx + 24, y}), p.line({fx - 22, y - 18}), p.stroke(hex(0xC58B5A), 5);
            }
            berries(p, {fx, 954}, 7, two);
            break;
        case 6:  // elf shoes with curled toes and a bell
            p.smooth({{fx - 30, 950},
                      {fx + 24, 950},
                      {fx + s * 54, 964},
                      {fx + s * 70, 936},
                      {fx + s * 60, fy + 6},
                      {fx + s * 20, fy + 18},
                      {fx - s * 30, fy + 18},
                      {fx - s * 36, fy + 2}},
                     true, 0.8);
            p.ink(col, 3);
            // Hung at the tip of the toe, which is at fx + s * 70 in the outline above.
            p.circle({fx + s * 70, 932}, 8), p.ink(kGold, 1.5);
            shoeSole(p, fx, darker(col, 0.35), 30, 10);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ bracelets

void bracelets(Pen& p, const Character& c, int item, double s, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // a string of red berries
            wristBand(p, s, 0, 3, kLeaf);
            for (double t : {-0.6, 0.6}) berries(p, acrossWrist(s, t) + Pt{0, 6}, 11, kToadstool);
            break;
        case 2:  // a twig bangle with sprouting leaves
            wristBand(p, s, 0, 6, kBark);
            // The angle turns with the place on the wrist, giving -36, -68 and -92 degrees, so the
            // three leaves spread instead of standing parallel.
            for (double t : {-0.6, 0.2, 0.8}) leaf(p, acrossWrist(s, t), 22, 8, -60 - t * 40, kLeaf);
            break;
        case 3:  // an acorn charm on a cord
            wristBand(p, s, 0, 3, kBark);
            acorn(p, acrossWrist(s, 0.2) + Pt{0, 22}, 13);
            break;
        case 4:  // a band with a toadstool charm
            wristBand(p, s, 0, 10, col);
            mushroom(p, acrossWrist(s, 0) + Pt{0, 2}, 13, kToadstool);
            break;
        case 5: {  // a braided friendship bracelet
            // Three wavy strands of 13 points each. Their waves are shifted by 2.1 radians, about
            // a third of a turn, and their heights by 6, so they keep crossing one another. Later
            // strands always lie over earlier ones.
            for (int k = 0; k < 3; ++k) {
                std::vector<Pt> pts;
                for (int i = 0; i <= 12; ++i)
                    pts.push_back(acrossWrist(s, -1.05 + 2.1 * i / 12) +
                                  Pt{0, std::sin(i * 1.6 + k * 2.1) * 9 + (k - 1) * 6});
                // The path is laid twice: a dark stroke 7 wide, then the colour 4.5 wide, which
                // leaves an edge of 1.25 on both sides. Strands 0, 1 and 2 take palette entries 0,
                // 2 and 4.
                p.smooth(pts, false), p.stroke(darker(c.palette[static_cast<size_t>(k * 2)], 0.35), 7);
                p.smooth(pts, false), p.stroke(c.palette[static_cast<size_t>(k * 2)], 4.5);
            }
            break;
        }
        case 6:  // a cuff hung with feathers
            wristBand(p, s, 0, 8, kBark);
            // Tilts are 102, 90 and 78 degrees on her left and reversed on her right. Comparing t
            // with 0 is exact, because the middle value is written as 0.0 and never calculated.
            for (double t : {-0.6, 0.0, 0.6})
                feather(p, acrossWrist(s, t) + Pt{0, 4}, 34, 90 - s * t * 20, t == 0 ? two : col);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ accessories

void accessory(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    // Her right hand is on the negative x side. Each accessory ends with grip, which draws the
    // fingers back over the thing held; anything painted after it would cover them.
    const Pt rh = kRightHand, lh = kLeftHand;
    switch (item) {
        case 1: {  // a basket of acorns
            Pt b{180, 686};
            // The handle is stroked twice along the same curve, 9 wide in dark and then 5 in bark,
            // which leaves an outline of 2. The wand and the toadstool's stem use the same method.
            p.move(b + Pt{-48, -20}), p.curve(b + Pt{-48, -100}, b + Pt{48, -100}, b + Pt{48, -20}),
                p.stroke(darker(kBark, 0.3), 9);
            p.move(b + Pt{-48, -20}), p.curve(b + Pt{-48, -100}, b + Pt{48, -100}, b + Pt{48, -20}), p.stroke(kBark, 5);
            // Painted before the basket, whose body then hides the lower halves so the acorns seem
            // to lie inside. Their tilt goes from -30 to 30 degrees across the row.
            for (int i = 0; i < 4; ++i) acorn(p, b + Pt{-33.0 + i * 22, -28.0 - (i % 2) * 8}, 13, i * 20.0 - 30);
            p.ellipse(b + Pt{0, 8}, 58, 38), p.ink(hex(0xC58B5A), 3);
            for (int i = -2; i <= 2; ++i)
                p.move(b + Pt{i * 20.0, -24}), p.line(b + Pt{i * 16.0, 42}), p.stroke(withAlpha(kBark, 0.6), 2.5);
            grip(p, c, lh + Pt{0, -4});
            break;
        }
        case 2: {  // a lantern on a crooked stick, with a firefly inside
            // The lantern's middle; glass, cap, base and glow are all placed from it. The stick's
            // end and the cord are tied to x = -230 by hand, so moving l sideways means moving
            // those as well.
            Pt l{-230, 560};
            p.move(rh + Pt{0, 10}), p.curve({-170, 520}, {-200, 470}, {-230, 476}), p.stroke(kBark, 8);
            p.move({-230, 476}), p.line(l + Pt{0, -34}), p.stroke(kBark, 3);
            // The glass is half-transparent and keeps its path for the frame stroke that follows.
            // The glow is painted after it and stays bright.
            p.rrect(l.x - 26, l.y - 34, 52, 70, 10), p.fill(withAlpha(hex(0xFFF2A0), 0.8), true),
                p.stroke(darker(kBark, 0.2), 4);
            p.circle(l, 12), p.fill(hex(0xFFE34D));
            p.rrect(l.x - 30, l.y - 44, 60, 12, 5), p.ink(kBark, 2);
            p.rrect(l.x - 30, l.y + 32, 60, 10, 5), p.ink(kBark, 2);
            grip(p, c, rh + Pt{0, 4});
            break;
        }
        case 3: {  // a twig wand sprouting leaves and a flower
            Pt tip{-220, 430};
            p.move(rh + Pt{6, 16}), p.curve({-170, 520}, {-200, 480}, tip), p.stroke(darker(kBark, 0.3), 11);
            p.move(rh + Pt{6, 16}), p.curve({-170, 520}, {-200, 480}, tip), p.stroke(kBark, 7);
            // Both leaves and the flower start from the wand's tip, and the flower comes last to
            // cover their stems.
            leaf(p, tip, 40, 14, -140, kLeaf);
            leaf(p, tip, 36, 12, -50, lighter(kLeaf, 0.2));
            flower(p, tip + Pt{-4, -18}, 32, 5, col, kGold);
            for (Pt s : {Pt{-270, 400}, Pt{-180, 390}}) sparklePath(p, s, 10), p.fill(kGold);
            grip(p, c, rh + Pt{2, 2});
            break;
        }
        case 4: {  // a hedgehog friend, held against her hand
            Pt b{166, 628};
            std::vector<Pt> spikes;
            for (int i = 0; i <= 14; ++i) {
                // a goes from pi to two pi, which is the upper half of a circle because y grows
                // downwards. The radius switches between 40 and 52 to make the spikes: i = 0 lies
                // at (-40, 10) from b, and i = 7 is the top spike at about (0, -37).
                double a = kPi * (1.0 + i / 14.0), r = (i % 2) ? 52 : 40;
                spikes.push_back(b + Pt{std::cos(a) * r, std::sin(a) * r * 0.9 + 10});
            }
            // Two lower corners close the back into a body; the pale face drawn next overlaps that
            // flat edge, and the nose sits at its far right end, x = 50.
            spikes.push_back(b + Pt{44, 30}), spikes.push_back(b + Pt{-44, 30});
            p.poly(spikes), p.ink(hex(0x7A5A40), 2.5);
            p.ellipse(b + Pt{10, 26}, 40, 22), p.ink(hex(0xF2D2B0), 2);
            p.circle(b + Pt{30, 18}, 5), p.fill(kInk);
            p.circle(b + Pt{50, 26}, 5), p.fill(hex(0x3A2A30));
            berries(p, b + Pt{-20, -26}, 8, kToadstool);
            grip(p, c, lh + Pt{-6, 4});
            break;
        }
        case 5: {  // a big toadstool held like a little umbrella at her side
            Pt b{-214, 470};
            p.move(rh + Pt{0, 8}), p.curve({-170, 560}, {-200, 520}, b + Pt{0, 40}), p.stroke(darker(kCream, 0.3), 14);
            p.move(rh + Pt{0, 8}), p.curve({-170, 560}, {-200, 520}, b + Pt{0, 40}), p.stroke(kCream, 10);
            // The cap goes on after the stem and covers its upper end.
            mushroom(p, b, 62, kToadstool);
            grip(p, c, rh + Pt{2, 2});
            break;
        }
        case 6: {  // a fox cub to cuddle
            Pt b{184, 636};
            // The cub is built from back to front: tail, body, belly, ears, head, muzzle, eyes.
            // The head must follow the ears, since it hides their bases.
            p.smooth({b + Pt{30, 60}, b + Pt{80, 40}, b + Pt{96, -10}, b + Pt{70, 10}, b + Pt{40, 40}}), p.ink(kFox, 2);
            p.ellipse(b + Pt{0, 44}, 36, 40), p.ink(kFox, 2.5);
            p.ellipse(b + Pt{0, 54}, 18, 24), p.ink(kCream, 1.5);
            for (double s : {-1.0, 1.0})
                p.poly({b + Pt{s * 12, -28}, b + Pt{s * 34, -62}, b + Pt{s * 38, -18}}), p.ink(kFox, 2);
            p.ellipse(b + Pt{0, -10}, 36, 26), p.ink(kFox, 2.5);
            p.ellipse(b + Pt{0, 2}, 18, 12), p.ink(kCream, 1.5);
            for (double s : {-1.0, 1.0}) p.circle(b + Pt{s * 14, -14}, 4.5), p.fill(kInk);
            p.circle(b + Pt{0, -2}, 4), p.fill(kInk);
            grip(p, c, lh + Pt{-12, 2});
            (void)two;
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ hair ornaments

void ornament(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // a crown of autumn leaves
            // Steps of 18 degrees from -165 give nine leaves, the last at -21. Neighbours lean 10
            // degrees to either side of their place on the head, and the three colours repeat in
            // turn.
            for (int i = 0, d = -165; d <= -15; d += 18, ++i)
                leaf(p, aroundHead(c, d, 2), 40, 14, d - 10 + (i % 2) * 20,
                     i % 3 == 0 ? kFox : (i % 3 == 1 ? kLeaf : hex(0xFFC83D)));
            break;
        case 2:  // two acorn clips
            acorn(p, aroundHead(c, -150, 10), 17, -30);
            acorn(p, aroundHead(c, -126, 12), 15, 10);
            // At -138, halfway between the acorns at -150 and -126, so it spans the gap between
            // the clips.
            leaf(p, aroundHead(c, -138, 4), 30, 10, -80, kLeaf);
            break;
        case 3:  // a toadstool clip
            mushroom(p, aroundHead(c, -38, 22), 30, kToadstool);
            break;
        case 4:  // little antlers on a band
            for (double s : {-1.0, 1.0}) {
                // -90 is the top of the head, so the antlers stand 42 degrees to either side of
                // it.
                Pt b = aroundHead(c, -90 + s * 42, 0);
                // Each piece is stroked dark and then light, the antler's stem before its side
                // branches, so the branches lie over the stem where they fork.
                auto branch = [&](Pt a, Pt e) {
                    p.move(a), p.line(e), p.stroke(darker(kBark, 0.3), 10);
                    p.move(a), p.line(e), p.stroke(hex(0xC58B5A), 6);
                };
                Pt t = b + Pt{s * 24, -64};
                branch(b, t);
                // The lower fork, 0.4 of the way up, points outwards; the upper one, at 0.7,
                // points inwards. The leaf covers the foot of the antler last.
                branch(lerp(b, t, 0.4), lerp(b, t, 0.4) + Pt{s * 24, -14});
                branch(lerp(b, t, 0.7), lerp(b, t, 0.7) + Pt{-s * 16, -20});
                leaf(p, b + Pt{0, -4}, 26, 9, s > 0 ? -20 : -160, kLeaf);
            }
            break;
        case 5:  // a sprig of berries tucked above the ear
            for (int i = 0; i < 3; ++i)
                leaf(p, aroundHead(c, -158, 6), 44, 14, -100 + i * 30.0, i == 1 ? kLeaf : lighter(kLeaf, 0.2));
            berries(p, aroundHead(c, -150, 16), 12, col);
            (void)two;
            break;
        case 6:  // a feather clip
            // Both feathers start from the same spot, and the gold stud has to come last to cover
            // where they meet.
            feather(p, aroundHead(c, -40, 6), 76, -70, col);
            feather(p, aroundHead(c, -40, 6), 60, -40, two);
            p.circle(aroundHead(c, -40, 6), 8), p.ink(kGold, 1.5);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ hair

void hair(Pen& p, HairKit& k, int item, Rgba, Rgba two) {
    // The first colour is unnamed because the kit already paints the hair in it. A shape is laid
    // as a path on p and then handed over with k.mass(), so nothing may be drawn between the two.
    // In all six styles the hair round the head comes first, then the face window, then the
    // fringe.
    switch (item) {
        case 1: {  // long straight hair ending in leaf points
            for (double s : {-1.0, 1.0}) {
                std::vector<Pt> lock{{s * (k.R - 30), 60}, {s * (k.R + 24), 140}, {s * (k.R + 30), 420}};
                // The hem goes inwards from R + 30 to R - 22 in steps of 13 while y alternates
                // between 470 and 430, which leaves three points hanging on each side.
                for (int i = 0; i <= 4; ++i) lock.push_back({s * (k.R + 30 - i * 13.0), (i % 2) ? 430.0 : 470.0});
                lock.push_back({s * (k.R - 26), 300});
                p.smooth(lock, true, 0.4), k.mass();
            }
            k.cap(210);
            k.faceWindow(70);
            k.fringeStraight();
            break;
        }
        case 2: {  // a short cap like an acorn's with a top knot
            k.cap(190);
            p.mirrored({{0, -14}, {k.R + 10, 14}, {k.R + 22, 110}, {k.R + 14, 176}, {k.R - 14, 170}, {0, 160}}, 0.9),
                k.mass();
            k.faceWindow(0);
            k.fringe({{k.R - 16, 92}, {k.R - 46, 80}, {0, 74}, {-k.R + 46, 80}, {-k.R + 16, 92}});
            // The knot comes after the cap and rises from y -10 to -64, above the head.
            k.lock({{-6, -10}, {-10, -40}, {4, -64}, {22, -56}, {10, -30}, {8, -8}});
            break;
        }
        case 3: {  // a wide mushroom-cap bob
            p.mirrored(
                {{0, -16}, {k.R + 20, 0}, {k.R + 60, 110}, {k.R + 64, 170}, {k.R + 30, 176}, {k.R - 14, 160}, {0, 160}},
                0.9),
                k.mass();
            for (double s : {-1.0, 1.0}) k.strand({s * 20, 0}, {s * (k.R + 20), 60}, {s * (k.R + 50), 160});
            k.faceWindow(0);
            k.fringe({{k.R - 12, 98}, {k.R - 40, 96}, {0, 92}, {-k.R + 40, 96}, {-k.R + 12, 98}});
            break;
        }
        case 4: {  // one bushy fox tail of hair over the shoulder
            k.cap(200);
            // All points are on the positive side, so the tail falls over her left shoulder only.
            k.lock({{k.R - 20, 140},
                    {k.R + 40, 190},
                    {k.R + 80, 300},
                    {k.R + 70, 420},
                    {k.R + 30, 470},
                    {k.R + 10, 430},
                    {k.R + 30, 330},
                    {k.R - 4, 240}},
                   1.0);
            // Painted with ink rather than handed to the kit as hair, so the tip stays cream
            // whatever the hair colour.
            p.smooth({{k.R + 24, 420}, {k.R + 66, 410}, {k.R + 50, 470}, {k.R + 30, 476}}, true), p.ink(kCream, 2.5);
            // The list holds only -1, so this single lock hangs on the side opposite the tail.
            for (double s : {-1.0})
                k.lock({{s * (k.R - 6), 120}, {s * (k.R + 8), 180}, {s * (k.R - 2), 240}, {s * (k.R - 12), 180}});
            k.faceWindow(0);
            k.fringeSide(1);
            k.tie({k.R + 2, 190}, two);
            break;
        }
        case 5: {  // twin clusters of little round buns like berries
            k.cap(196);
            // Four buns of radius 26 per side, each handed over as its own mass. Centres lie at R,
            // R + 26, R and R + 28, near enough to overlap into a cluster.
            for (double s : {-1.0, 1.0})
                for (Pt d : {Pt{30, 40}, Pt{56, 70}, Pt{30, 90}, Pt{58, 112}})
                    p.circle({s * (k.R + d.x - 30), d.y}, 26), k.mass();
            k.faceWindow(0);
            k.fringeStraight();
            for (double s : {-1.0, 1.0}) leaf(p, {s * (k.R + 10), 20}, 30, 10, s > 0 ? -40 : -140, kLeaf);
            break;
        }
        case 6: {  // wild woodland waves to the waist
            // The side clouds are centred at y 330 and are placed before the one round the head,
            // so the head's hair joins over them.
            for (double s : {-1.0, 1.0}) k.cloud({s * (k.R + 20), 330}, 60, 200, 9, 0.12);
            k.cloud({0, 100}, k.R + 34, body::headRy + 26, 14, 0.06);
            k.faceWindow(72);
            k.fringeSide(-1);
            for (double s : {-1.0, 1.0}) k.strand({s * (k.R + 10), 200}, {s * (k.R + 40), 330}, {s * (k.R + 20), 480});
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ necklaces

void necklace(Pen& p, const Character&, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // an acorn pendant on a cord
            chainLine(p, neckChain(52, 32), kBark, 2.5);
            acorn(p, {0, 364}, 20);
            break;
        case 2: {  // a garland of leaves in autumn colours
            auto pts = neckChain(48, 44, 12);
            // Leaves lean left and right in turn while the colours change in threes, so the
            // pattern repeats every six points of the chain.
            for (size_t i = 0; i < pts.size(); ++i)
                leaf(p, pts[i], 26, 9, i % 2 ? 70 : 110, i % 3 == 0 ? kFox : (i % 3 == 1 ? kLeaf : hex(0xFFC83D)));
            break;
        }
        case 3: {  // berry beads
            auto pts = neckChain(42, 40, 12);
            chainLine(p, pts, kLeaf, 2.5);
            // The cord runs through all the points but beads sit on every second one, which leaves
            // cord visible between them. The small shine goes up and to the left of each bead.
            for (size_t i = 0; i < pts.size(); i += 2)
                p.circle(pts[i], 9), p.ink(kToadstool, 1.5), shine(p, pts[i] + Pt{-3, -3}, 2.2);
            break;
        }
        case 4:  // a toadstool locket
            chainLine(p, neckChain(60, 32), kGold, 2.5);
            mushroom(p, {0, 364}, 22, col);
            break;
        case 5:  // a twig with a feather on a cord
            chainLine(p, neckChain(50, 34), kBark, 2.5);
            feather(p, {0, 350}, 54, 80, two);
            // The twig crosses the top of the feather at y 350 and is drawn after it, so the quill
            // seems tied behind.
            p.move({-24, 348}), p.line({24, 352}), p.stroke(kBark, 6);
            break;
        case 6:  // a pine cone on a long cord
            chainLine(p, neckChain(92, 30), kBark, 2.5);
            pinecone(p, {0, 400}, 22);
            leaf(p, {0, 380}, 26, 8, -30, kLeaf);
            (void)col;
            break;
        default: break;
    }
}

}  // namespace

// Filled by position, so the order must match the members of ThemeWardrobe. Several share a type,
// and swapping dress with top, or gloves with shoes, would still compile and draw the wrong item.
// The extern declaration in the header is what makes this constant visible to other files.
const ThemeWardrobe kForestWardrobe{dress, top, skirt, gloves, shoes, bracelets, accessory, ornament, hair, necklace};

}  // namespace artgen
