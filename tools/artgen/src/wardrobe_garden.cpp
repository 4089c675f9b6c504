// Zezav's wardrobe: a flower garden. Petals, tulips, roses, daisies, ladybirds, bees and leaves.
#include <cmath>

#include "garment.hpp"
#include "hair.hpp"
#include "motifs.hpp"

namespace artgen {

namespace {

// Draws ten kinds of flower-garden clothing and ornament as layered vector shapes, six designs of
// each, and exposes them through a single table of functions at the end. A caller picks a design
// by number from 1 to 6; other numbers fall through to the default and draw nothing. Each design
// lays a path on the shared Pen and paints it at once, so the order of statements is the stacking
// order and later shapes cover earlier ones. Coordinates centre on x = 0 with y growing downwards,
// and a factor s of -1 or 1 mirrors a shape to the other side.
const Rgba kLeaf = hex(0x3FAE5A);
const Rgba kRed = hex(0xE8334F);
const Rgba kBeeYellow = hex(0xFFD23D);

// ------------------------------------------------------------------ dresses

void dress(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // tulip dress: three petals make the skirt
            // Multiplying every x by s gives the left petal from the same points as the right. The
            // lambda only lays down the outline; garmentFabric receives it as a callback and takes
            // the colour separately.
            auto back = [&](double s) {
                p.smooth({{s * 30.0, 470},
                          {s * 76.0, 468},
                          {s * 118.0, 590},
                          {s * 138.0, 700},
                          {s * 92.0, 694},
                          {s * 30.0, 680}},
                         true, 0.8);
            };
            // The side petals go down before the front one, which reaches x = 102 and so covers
            // their inner edges at x = 30. Painted the other way round, they would cut across the
            // front petal.
            for (double s : {-1.0, 1.0})
                garmentFabric(
                    p, c, [&] { back(s); }, darker(col, 0.08));
            garmentFabric(
                p, c,
                [&] {
                    // Only the right half is listed. It starts and ends on x = 0 so that the
                    // mirrored half joins it without a gap.
                    p.mirrored({{0, 466}, {66, 468}, {102, 570}, {92, 660}, {44, 712}, {0, 736}}, 0.9);
                },
                lighter(col, 0.1));
            // Painted before the bodice, whose side reaches about x = 88, so the inner ends of
            // these petals, from x = 62, are tucked beneath it.
            for (double s : {-1.0, 1.0})
                p.smooth({{s * 62.0, 304}, {s * 104.0, 300}, {s * 128.0, 342}, {s * 112.0, 374}, {s * 84.0, 356}}),
                    p.ink(lighter(col, 0.25), 2.5);
            mirroredFabric(p, {{0, 334}, {34, 326}, {60, 316}, {84, 322}, {88, 350}, {80, 392}, {64, 470}, {0, 476}},
                           0.9, col);
            // The bodice runs down to 476 and the front petal starts at 466; a sash centred on 470
            // lies over that overlap and hides the seam.
            sash(p, 470, 66, kLeaf, false);
            // Angles are in degrees, and the mirror image of an angle a is 180 - a. For -20 that
            // is 200, the same direction as -160, which is why the two sides use this pair.
            for (double s : {-1.0, 1.0}) leaf(p, {s * 20.0, 470}, 44, 12, s > 0 ? -20 : -160, kLeaf);
            break;
        }
        case 2: {  // rose ball gown to the ankles, roses round the hem
            // petal swags puff out at the hips, the hem is edged with big roses
            auto skirt = withHem({{0, 462}, {62, 462}, {150, 560}, {176, 640}, {150, 720}, {196, 860}}, 206, 900, 5, 24,
                                 Hem::Scallop);
            skirtFabric(p, c, skirt, col, Print::Hearts, withAlpha(lighter(col, 0.55), 0.8), 0.9);
            for (double s : {-1.0, 1.0})
                garmentFabric(
                    p, c,
                    [&] {
                        p.smooth(
                            {{s * 60.0, 470}, {s * 160.0, 540}, {s * 186.0, 640}, {s * 130.0, 680}, {s * 80.0, 600}},
                            true, 0.9);
                    },
                    lighter(col, 0.3));
            // Nine roses from x = -200 to 200. The small |x| term lifts the outer ones, 920 in the
            // middle against 910 at the ends, so the row bends with the hem.
            for (double x = -200; x <= 200; x += 50) rose(p, {x, 920.0 - std::abs(x) * 0.05}, 24, darker(col, 0.08));
            // Starting at -175 with a step of 100 puts leaves at -175, -75, 25 and 125, each
            // halfway between two neighbouring roses. They are painted after the roses and so lie
            // over them.
            for (double x = -175; x <= 175; x += 100) leaf(p, {x, 900}, 34, 10, -70, kLeaf);
            mirroredFabric(p, bodice(330, 466, 60), 0.9, col);
            // The sleeves follow the bodice so that their puffed edges sit on top of its
            // shoulders; the rose and leaves then go over the bodice front.
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.3), 1.1);
            rose(p, {0, 372}, 20, lighter(col, 0.2));
            for (double s : {-1.0, 1.0}) leaf(p, {s * 14.0, 378}, 30, 9, s > 0 ? 20 : 160, kLeaf);
            break;
        }
        case 3: {  // daisy sundress on straps with a scalloped hem
            // The outline starts at the neckline, y = 356, and runs to the hem in one piece, so
            // this dress needs no separate bodice.
            auto skirt = withHem({{0, 356}, {46, 346}, {80, 386}, {66, 462}, {90, 560}, {128, 700}}, 140, 790, 5, 16,
                                 Hem::Scallop);
            skirtFabric(p, c, skirt, col, Print::Flowers, withAlpha(kWhite, 0.9), 1.1);
            for (double s : {-1.0, 1.0}) strap(p, s, col);
            // With no join between bodice and skirt, a darker, slightly sagging line marks the
            // waist. The comma operators keep path and stroke in one statement, a form used
            // throughout for loop bodies without braces.
            p.move({-78, 468}), p.curve({-30, 480}, {30, 480}, {78, 468}),
                p.stroke(withAlpha(darker(col, 0.35), 0.6), 3);
            for (double s : {-1.0, 1.0}) daisy(p, {s * 44.0, 370}, 18);
            break;
        }
        case 4: {  // bluebell dress: a round bell skirt that opens at the hem
            // Replaces the colour passed in with one of the character's own tones. The parameter
            // is a copy, so the change lasts for this call only.
            col = tone(c, 6);
            mirroredFabric(p, bodice(328, 462, 60), 0.9, col, Print::Dots, withAlpha(kWhite, 0.6), 0.7);
            std::vector<Pt> bell{{0, 458}, {64, 458}, {104, 500}, {118, 560}, {112, 620}, {150, 668}};
            // hemRight is given 150 and 668, the last point of the bell, so its points continue
            // the outline without a jump. Moving that last point means changing these arguments as
            // well.
            for (Pt q : hemRight(150, 668, 4, 26, Hem::Petal)) bell.push_back(q);
            // The print is off; white and 1 are passed only because the last argument can't be
            // reached without filling the positions before it.
            skirtFabric(p, c, bell, lighter(col, 0.1), Print::None, kWhite, 1, 0.7);
            // Seven fold lines that fan out with the skirt: the outermost, i = 3, starts at x = 48
            // near the waist and ends at 120 by the hem, while i = 0 runs straight down.
            for (int i = -3; i <= 3; ++i)
                p.move({i * 16.0, 480}), p.curve({i * 26.0, 560}, {i * 30.0, 620}, {i * 40.0, 684}),
                    p.stroke(withAlpha(darker(col, 0.3), 0.5), 2.5);
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.3));
            bow(p, {0, 340}, 20, two);
            break;
        }
        case 5: {  // sunflower dress: a ring of petals round the neck and a petal hem
            auto skirt = withHem({{0, 460}, {64, 460}, {102, 560}, {132, 650}}, 136, 676, 4, 30, Hem::Petal);
            skirtFabric(p, c, skirt, col, Print::None, kWhite, 1, 0.6);
            mirroredFabric(p, bodice(330, 466, 62), 0.9, col);
            for (int i = 0; i < 13; ++i) {
                // Sweeps slightly more than a half circle, from -14.4 to 194.4 degrees in steps of
                // 17.4, so the end petals climb a little above the ring's centre at y = 318. Since
                // 1.16 * i is evaluated first, the division by 12 is not an integer one.
                double a = kPi * (-0.08 + 1.16 * i / 12);
                // The negative radius runs the ring from left to right. The middle petal, i = 6 at
                // 90 degrees, lands at (0, 364), the lowest point of the collar.
                Pt q{std::cos(a) * -96, 318 + std::sin(a) * 46};
                p.ellipse(q, 30, 11, a * 180 / kPi + 90), p.ink(i % 2 ? hex(0xFFD84D) : hex(0xFFB830), 1.5);
            }
            p.circle({0, 404}, 24), p.ink(hex(0x8A5A33), 2);
            // Steps of 1.05 radians are close to 60 degrees, and six of them make 6.3, just over a
            // full turn, so the seeds look evenly spaced.
            for (int i = 0; i < 6; ++i)
                p.circle({std::cos(i * 1.05) * 11, 404 + std::sin(i * 1.05) * 11}, 3), p.fill(hex(0x5A3A20));
            sash(p, 464, 64, kLeaf, false);
            break;
        }
        case 6: {  // lavender maxi with long flared sleeves and sprigs down the skirt
            col = tone(c, 4);
            // The sleeves come before the dress so that its shoulders cover their upper ends.
            for (double s : {-1.0, 1.0}) bellSleeve(p, s, 540, lighter(col, 0.2));
            skirtFabric(p, c,
                        {{0, 330},
                         {40, 322},
                         {66, 312},
                         {88, 330},
                         {84, 392},
                         {70, 462},
                         {96, 600},
                         {118, 780},
                         {128, 930},
                         {60, 940},
                         {0, 934}},
                        col, Print::None, kWhite, 1, 0.8);
            for (double x : {-70.0, -24.0, 24.0, 70.0}) {
                // The top of each stem is pulled in to 0.8 of its foot, for example 70 at the hem
                // and 56 at y = 700, so the sprigs lean with the flare of the skirt.
                p.move({x, 930}), p.line({x * 0.8, 700}), p.stroke(kLeaf, 3);
                // Six buds climb the upper part of the stem, from y = 700 to 760, stepping 5 to
                // the left and right in turn.
                for (int i = 0; i < 6; ++i)
                    p.ellipse({x * 0.8 + (i % 2 ? 5 : -5), 700.0 + i * 12}, 5, 7), p.fill(darker(col, 0.25));
            }
            sash(p, 466, 72, lighter(col, 0.5), true);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ tops

void top(Pen& p, const Character&, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // blouse with a petal collar and puff sleeves
            mirroredFabric(p, torso(508, 326, 72), 0.8, col);
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, col);
            for (int i = 0; i < 6; ++i) {
                // Six petals from 21.6 to 158.4 degrees. An even count leaves the centre front
                // between the third and fourth petal, at about 76 and 104 degrees, so the collar
                // opens in the middle.
                double a = kPi * (0.12 + 0.76 * i / 5);
                p.ellipse({std::cos(a) * -40, 318 + std::sin(a) * 30}, 20, 12, a * 180 / kPi + 90), p.ink(kWhite, 2);
            }
            for (double y : {400.0, 440.0, 480.0}) daisy(p, {0, y}, 9, lighter(two, 0.6));
            break;
        }
        case 2: {  // ladybird tee
            // This design keeps its own red and ignores both colours passed in, so recolouring the
            // outfit does not alter it.
            Rgba red = kRed;
            for (double s : {-1.0, 1.0})
                smoothFabric(p,
                             {{s * 62.0, 304}, {s * 100.0, 306}, {s * 128.0, 372}, {s * 100.0, 392}, {s * 78.0, 366}},
                             1.0, red);
            mirroredFabric(p, torso(480, 322, 76), 0.8, red);
            // The two wing cases start 4 either side of the centre and part to 20 each at the
            // bottom. They hang to 556, below the body of the tee at 480, so they have to be
            // painted after it.
            for (double s : {-1.0, 1.0})
                smoothFabric(p, {{s * 4.0, 420}, {s * 80.0, 420}, {s * 112.0, 500}, {s * 80.0, 556}, {s * 20.0, 540}},
                             0.9, red);
            p.move({0, 330}), p.line({0, 540}), p.stroke(kInk, 4);
            // The lower spots fall on the wing cases and would be hidden if they were drawn any
            // earlier. The points are listed in left and right pairs; move both of a pair to keep
            // the tee symmetrical.
            for (Pt d : {Pt{-40, 380}, Pt{40, 380}, Pt{-60, 470}, Pt{60, 470}, Pt{-44, 520}, Pt{44, 520}})
                p.circle(d, 12), p.fill(kInk);
            p.move({-34, 318}), p.curve({-14, 336}, {14, 336}, {34, 318}), p.stroke(kInk, 7);
            break;
        }
        case 3: {  // leaf crop top with a pointed leafy hem
            auto pts =
                withHem({{0, 340}, {40, 330}, {64, 304}, {86, 320}, {92, 352}, {84, 400}}, 84, 440, 3, 26, Hem::Petal);
            mirroredFabric(p, pts, 0.5, col);
            // Five veins that spread slightly, from 28 to 32 per step, painted over the finished
            // fabric.
            for (int i = -2; i <= 2; ++i)
                p.move({i * 28.0, 360}), p.line({i * 32.0, 450}), p.stroke(withAlpha(darker(col, 0.35), 0.6), 2);
            for (double s : {-1.0, 1.0}) leaf(p, {s * 56.0, 300}, 30, 10, s > 0 ? 70 : 110, lighter(col, 0.2));
            break;
        }
        case 4: {  // a little bolero with long sleeves and flower buttons
            // The sleeves go first so that the front panels overlap them at the shoulder.
            for (double s : {-1.0, 1.0}) longSleeve(p, s, 545, col);
            // Each panel stops 14 short of the centre at its nearest point, which leaves the
            // bolero open down the front and shows whatever was painted before it.
            for (double s : {-1.0, 1.0})
                smoothFabric(p,
                             {{s * 14.0, 334},
                              {s * 36.0, 318},
                              {s * 62.0, 304},
                              {s * 88.0, 320},
                              {s * 92.0, 352},
                              {s * 84.0, 400},
                              {s * 60.0, 424},
                              {s * 24.0, 400}},
                             0.8, col);
            for (double s : {-1.0, 1.0}) {
                // A rectangle is placed by its left edge, so multiplying by s would not mirror it.
                // The right cuff covers 122 to 162, and the left one has to start at -162 to cover
                // -162 to -122.
                p.rrect(s > 0 ? 122 : -162, 530, 40, 20, 8), p.ink(darker(col, 0.15), 2);
            }
            for (double s : {-1.0, 1.0}) flower(p, {s * 30.0, 376}, 14, 5, two, kGold);
            break;
        }
        case 5: {  // bee top: stripes, and little wings on the shoulders
            // The wings are painted before the top, so their inner ends disappear behind it and
            // only the tips show at the shoulders.
            for (double s : {-1.0, 1.0}) {
                p.smooth({{s * 60.0, 334}, {s * 96.0, 290}, {s * 136.0, 296}, {s * 118.0, 340}, {s * 80.0, 354}});
                p.ink(withAlpha(hex(0xE6F6FF), 0.9), 2.5);
            }
            mirroredFabric(p, sleevelessTop(), 0.8, kBeeYellow, Print::Stripes, withAlpha(kInk, 0.85), 1.2);
            for (double s : {-1.0, 1.0}) p.move({s * 60.0, 340}), p.line({s * 62.0, 300}), p.stroke(kInk, 11);
            break;
        }
        case 6: {  // off-shoulder top with tulip sleeves
            mirroredFabric(p, {{0, 350}, {70, 346}, {86, 360}, {82, 394}, {66, 452}, {76, 506}, {0, 512}}, 0.8, col,
                           Print::Dots, withAlpha(lighter(col, 0.6), 0.9), 0.7);
            // The tulips are centred at x = 106, outside the top's widest point of 86, and are
            // painted over its side edge so that they read as sleeves.
            for (double s : {-1.0, 1.0}) tulip(p, {s * 106.0, 366}, 32, lighter(col, 0.25));
            p.move({-74, 350}), p.curve({-30, 362}, {30, 362}, {74, 350}), p.stroke(kLeaf, 6);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ skirts

void skirt(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // petal skirt
            // Every skirt starts near y = 460 and paints its waistband after the fabric, which
            // covers the upper edge. Keep that order in a new design, with any bow coming after
            // the band.
            skirtFabric(p, c, withHem({{0, 462}, {66, 462}, {104, 560}, {128, 640}}, 128, 660, 3, 38, Hem::Petal), col,
                        Print::None, kWhite, 1, 0.7);
            for (double x : {-86.0, -30.0, 30.0, 86.0})
                p.move({x * 0.45, 480}), p.line({x, 680}), p.stroke(withAlpha(darker(col, 0.3), 0.5), 2.5);
            waistband(p, kLeaf);
            break;
        }
        case 2: {  // daisy tutu: rings of white petals round a golden middle
            // The widest ring is painted first and each following one is 20 narrower and 20
            // shorter, so a rim of the ring beneath stays visible. The half-widths are 150, 130
            // and 110.
            for (int layer = 0; layer < 3; ++layer) {
                double w = 150 - layer * 20, y1 = 640 - layer * 20;  // inside her arms
                std::vector<Pt> pts;
                const int n = 18;
                for (int i = 0; i <= n; ++i) {
                    double x = -w + 2 * w * i / n;
                    // Even points are petal tips and odd ones the notches between them, giving ten
                    // tips and nine notches. In the first layer a notch sits at 614, while the
                    // tips rise from near 646 in the middle to 631 at the sides.
                    pts.push_back({x, (i % 2) ? y1 - 26 : y1 + 6 - std::abs(x) * 0.1});
                }
                // Two points at the waist close the ring, running back from right to left. At 0.42
                // of the half-width, the first layer is 63 wide on each side there.
                pts.push_back({w * 0.42, 466}), pts.push_back({-w * 0.42, 466});
                // The colour deepens towards the top layer: lightened by 0.8, then by 0.6, then
                // the plain colour, which is also the only layer not made slightly transparent.
                garmentFabric(
                    p, c, [&] { p.smooth(pts, true, 0.9); },
                    layer == 2 ? col : withAlpha(lighter(col, 0.8 - layer * 0.2), 0.95));
            }
            waistband(p, hex(0xFFC83D));
            break;
        }
        case 3: {  // a long skirt whose hem is a border of big flowers
            skirtFabric(p, c, {{0, 462}, {66, 462}, {100, 600}, {124, 780}, {136, 900}, {70, 896}, {0, 900}}, col);
            for (int i = -2; i <= 2; ++i)
                p.move({i * 16.0, 480}), p.curve({i * 26.0, 640}, {i * 50.0, 800}, {i * 56.0, 896}),
                    p.stroke(withAlpha(darker(col, 0.2), 0.35), 3);
            // Seven flowers, 42 apart, are painted over the hem line at about 896 to 900 and hide
            // it. The outer ones sit some 5 units higher to follow its curve.
            for (double x = -126; x <= 126; x += 42) flower(p, {x, 912.0 - std::abs(x) * 0.04}, 26, 5, two, kGold);
            waistband(p, darker(col, 0.08));
            break;
        }
        case 4: {  // ladybird bubble skirt
            // The widest point, 150 at y = 610, lies above the hem, which draws in to 124; that
            // gathering makes the bubble. The colours are fixed, so col and two have no effect on
            // this design.
            skirtFabric(p, c, {{0, 462}, {66, 462}, {128, 540}, {150, 610}, {124, 668}, {60, 672}, {0, 666}}, kRed,
                        Print::None, kWhite, 1, 1.0);
            p.move({0, 476}), p.line({0, 668}), p.stroke(kInk, 4);
            for (Pt d : {Pt{-60, 530}, Pt{60, 530}, Pt{-96, 600}, Pt{96, 600}, Pt{-40, 630}, Pt{40, 630}})
                p.circle(d, 14), p.fill(kInk);
            waistband(p, kInk);
            break;
        }
        case 5: {  // ivy wrap skirt: longer on one side, a vine along the wrap
            // The two sides differ, with the hem at about 700 on the right and 840 on the left, so
            // the whole outline is listed instead of a mirrored half.
            garmentFabric(
                p, c,
                [&] {
                    p.smooth({{-66, 462},
                              {66, 462},
                              {104, 560},
                              {126, 700},
                              {70, 740},
                              {-10, 800},
                              {-104, 840},
                              {-140, 760},
                              {-110, 580}},
                             true, 0.8);
                },
                col);
            // The same points shape the vine and place its leaves, so moving one moves both. The
            // curve is left open, and leaves alternate between 160 and 20 degrees to point left
            // and right.
            std::vector<Pt> vine{{40, 470}, {60, 560}, {70, 650}, {30, 740}, {-40, 790}, {-110, 830}};
            p.smooth(vine, false), p.stroke(darker(kLeaf, 0.2), 4);
            for (size_t i = 0; i < vine.size(); ++i) leaf(p, vine[i], 30, 10, i % 2 ? 20 : 160, kLeaf);
            waistband(p, darker(col, 0.15));
            break;
        }
        case 6: {  // a gingham picnic skirt with a flower pocket and a big bow
            skirtFabric(p, c, {{0, 460}, {70, 460}, {96, 560}, {112, 680}, {60, 686}, {0, 684}}, col, Print::Checks,
                        withAlpha(lighter(col, 0.6), 0.45), 1.1, 0.4);
            // The pocket spans -42 to 42 and 560 to 620, which puts the flower at (0, 590) exactly
            // in its middle.
            p.rrect(-42, 560, 84, 60, 12), p.ink(lighter(col, 0.3), 2);
            flower(p, {0, 590}, 20, 5, two, kGold);
            waistband(p, darker(col, 0.2));
            bow(p, {0, 462}, 34, two);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ gloves

void gloves(Pen& p, const Character& c, int item, double s, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // short gloves with a petal cuff
            // The number after s sets where the glove ends on the arm. As y grows downwards, a
            // smaller value makes a longer glove: 566 here is short, while 456 reaches the elbow.
            glove(p, s, 566, col);
            for (int i = -2; i <= 2; ++i) {
                // Five places across the wrist, from -0.9 to 0.9. The tilt runs from -36 to 36
                // degrees and is multiplied by s, so the fan opens the same way on both hands.
                Pt q = acrossWrist(s, i * 0.45, 10);
                p.ellipse(q + Pt{0, -8}, 8, 14, i * 18.0 * s), p.ink(lighter(two, 0.2), 1.5);
            }
            break;
        case 2:  // garden gloves with a turned-down cuff and a flower patch
            // The glove is always based on leaf green, and the outfit colour goes to the flower
            // patch instead. This is the one design that needs the Character, which onSkin takes
            // along with the colour.
            glove(p, s, 540, onSkin(c, kLeaf), GloveCut::Fingers, 1.12);
            // The folded cuff spans roughly 516 to 566, across the glove's edge at 540, and must
            // be painted after it to look turned down over the hand.
            p.smooth({{s * 112.0, 522}, {s * 168.0, 516}, {s * 180.0, 560}, {s * 106.0, 566}}, true, 0.5),
                p.ink(lighter(kLeaf, 0.35), 2.5);
            flower(p, {s * 142.0, 590}, 13, 5, col, kGold);
            break;
        case 3:  // gloves to the elbow with a big rose at the wrist
            glove(p, s, 456, col);
            // The leaf goes before the rose so that the flower covers its base.
            leaf(p, {s * 160.0, 560}, 34, 11, s > 0 ? 20 : 160, kLeaf);
            rose(p, {s * 168.0, 548}, 22, lighter(col, 0.2));
            break;
        case 4:  // fingerless mitts with a leafy edge
            glove(p, s, 510, col, GloveCut::Fingerless);
            for (int i = -2; i <= 2; ++i) leaf(p, acrossWrist(s, i * 0.45, -40), 22, 7, -90 + i * 15.0, kLeaf);
            break;
        case 5:  // tulip mittens with a fluffy cuff
            // Unlike the petal cuff of the first design, these petals are painted before the
            // mitten, so their lower ends are hidden inside it and only the tops stick out.
            for (int i = -1; i <= 1; ++i)
                p.ellipse(acrossWrist(s, i * 0.7, -6) + Pt{0, -14}, 11, 24, s * i * 25.0), p.ink(lighter(col, 0.3), 2);
            glove(p, s, 552, col, GloveCut::Mitten, 1.15);
            tulip(p, {s * 144.0, 598}, 12, two);
            break;
        case 6:  // gloves with a butterfly perched at the cuff
            glove(p, s, 500, col);
            armBand(p, s, 504, 10, lighter(col, 0.4));
            butterfly(p, {s * 150.0, 516}, 16, two, hex(0xFFD84D), s * 20);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ shoes

void shoes(Pen& p, const Character&, int item, double s, Rgba col, Rgba two) {
    // Horizontal centre of the foot being drawn. Positions are offsets from it, and an offset
    // multiplied by s is mirrored between the left and right shoe.
    const double fx = s * body::foot.x;
    switch (item) {
        case 1:  // petal flats: petals folded over the toe
            shoeToe(p, fx, 958, col);
            shoeSole(p, fx, darker(col, 0.2), 30);
            for (int i = 0; i < 5; ++i) {
                // Five petals fan around straight up, -90 degrees, in steps of 0.55 radians, or
                // about 31.5 degrees, so they run from -153 to -27. Rotating each ellipse by the
                // same angle makes it point away from the centre, where the gold disc covers the
                // inner ends.
                double a = -kPi / 2 + (i - 2) * 0.55;
                p.ellipse({fx + std::cos(a) * 18, 950 + std::sin(a) * 18}, 16, 9, a * 180 / kPi),
                    p.ink(lighter(col, 0.3), 1.5);
            }
            p.circle({fx, 950}, 7), p.ink(kGold, 1.2);
            break;
        case 2:  // flowery wellies with a folded top
            shoeShaft(p, s, 850, col, 6);
            shoeToe(p, fx, 950, col);
            // The spots are uneven from side to side, so their x is multiplied by s to make the
            // second boot a mirror image and not a copy.
            for (Pt d : {Pt{-12, 880}, Pt{12, 915}, Pt{-8, 945}}) flower(p, {fx + s * d.x, d.y}, 11, 5, two, kGold);
            // This ellipse sits at 852, over the top of the shaft at 850, and hides its edge as
            // the fold would.
            p.ellipse({fx, 852}, 40, 12), p.ink(lighter(col, 0.35), 2);
            shoeSole(p, fx, darker(col, 0.35));
            break;
        case 3:  // daisy sandals
            // The sole comes first here, unlike in the other shoes, because the straps have to lie
            // on top of it and leave the foot open between them.
            shoeSole(p, fx, darker(col, 0.3), 35, 12);
            for (double y : {962.0, 936.0})
                p.move({fx - 26, y + 10}), p.curve({fx - 10, y - 6}, {fx + 10, y - 6}, {fx + 26, y + 10}),
                    p.stroke(col, 7);
            p.move({fx - 24, 910}), p.line({fx + 24, 910}), p.stroke(col, 6);
            daisy(p, {fx, 946}, 17);
            break;
        case 4:  // ladybird shoes with a strap
            // Here d picks one of the two feelers and not the foot, so each shoe gets both. They
            // are drawn before the toe, which covers their lower ends.
            for (double d : {-1.0, 1.0}) {
                p.move({fx + d * 8, 956}), p.curve({fx + d * 12, 930}, {fx + d * 24, 920}, {fx + d * 30, 916}),
                    p.stroke(kInk, 3);
                p.circle({fx + d * 30, 914}, 6), p.fill(kInk);
            }
            shoeToe(p, fx, 952, kRed);
            for (Pt d : {Pt{-14, 972}, Pt{10, 966}, Pt{22, 984}, Pt{-4, 988}})
                p.circle({fx + s * d.x, d.y}, 4.5), p.fill(kInk);
            p.move({fx - 28, 958}), p.line({fx + 28, 958}), p.stroke(kInk, 5);
            shoeSole(p, fx, kInk);
            break;
        case 5:  // slippers with ribbons laced up the leg like a climbing vine
            shoeToe(p, fx, 958, col);
            for (int i = 0; i < 4; ++i) {
                // The crossings start at 950, 914, 878 and 842, and each rises by 30. The last
                // therefore ends at 812, where the leaf is placed; changing the count or the step
                // means moving the leaf too.
                double y = 950.0 - i * 36;
                p.move({fx - 24, y}), p.line({fx + 22, y - 30}), p.stroke(darker(kLeaf, 0.1), 5);
                p.move({fx + 24, y}), p.line({fx - 22, y - 30}), p.stroke(kLeaf, 5);
            }
            leaf(p, {fx, 812}, 26, 8, s > 0 ? -40 : -140, kLeaf);
            shoeSole(p, fx, darker(col, 0.25), 30);
            break;
        case 6:  // bee booties with little wings at the heel
            // The wings are painted before the shaft so that it covers their roots. Every offset
            // carries -s, which keeps the pair of shoes mirrored.
            p.smooth({{fx - s * 30, 904}, {fx - s * 64, 880}, {fx - s * 66, 914}, {fx - s * 36, 926}}),
                p.ink(withAlpha(hex(0xE6F6FF), 0.95), 2);
            shoeShaft(p, s, 900, kBeeYellow);
            shoeToe(p, fx, 950, kBeeYellow);
            // The stripes cross both shaft and toe, so they wait until both are painted; the sole
            // then closes off the bottom.
            for (double y : {920.0, 946.0, 972.0}) p.move({fx - 30, y}), p.line({fx + 30, y}), p.stroke(kInk, 8);
            shoeSole(p, fx, kInk);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ bracelets

void bracelets(Pen& p, const Character&, int item, double s, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // daisy chain
            wristBand(p, s, 0, 4, kLeaf);
            // acrossWrist takes a position across the band, with 0 in the middle and about -1 and
            // 1 at the edges. Daisies on the positive half get yellow as their last colour, the
            // others the outfit colour.
            for (double t : {-0.9, -0.3, 0.3, 0.9}) daisy(p, acrossWrist(s, t), 13, t > 0 ? hex(0xFFD84D) : col);
            break;
        case 2:  // vine bangle with leaves
            wristBand(p, s, 0, 6, darker(kLeaf, 0.15));
            // The angles 60 and -120 are 180 degrees apart, so neighbouring leaves point in
            // opposite directions from the vine.
            for (int i = 0; i < 5; ++i)
                leaf(p, acrossWrist(s, -0.9 + i * 0.45), 18, 6, (i % 2 ? 60 : -120) + s * 10, lighter(kLeaf, 0.1));
            break;
        case 3:  // gold chain with a ladybird charm
            wristBand(p, s, 0, 4, kGold);
            p.move(acrossWrist(s, 0.2)), p.line(acrossWrist(s, 0.2) + Pt{0, 12}), p.stroke(kGold, 2.5);
            // The link hangs 12 down and the charm is centred at 24, a further 12 that matches its
            // size, so the ladybird meets the end of the chain.
            ladybird(p, acrossWrist(s, 0.2) + Pt{0, 24}, 12);
            break;
        case 4:  // wide cuff with a rose
            wristBand(p, s, 0, 18, col);
            rose(p, acrossWrist(s, 0), 13, two);
            break;
        case 5:  // a ruff of petals round the wrist
            for (int i = 0; i < 7; ++i) {
                // Dividing by 3.0 keeps the fraction: i = 0, 3 and 6 give -1, 0 and 1, whereas an
                // integer division would bunch the petals at three or so places.
                Pt q = acrossWrist(s, -1 + i / 3.0);
                for (double d : {-1.0, 1.0})
                    p.ellipse(q + Pt{0, d * 9}, 6, 10), p.ink(i % 2 ? col : lighter(col, 0.45), 1.2);
            }
            // Each petal is centred 9 from the middle with a half-height of 10, so the upper and
            // lower rows meet there. The band is painted last to cover that join.
            wristBand(p, s, 0, 5, hex(0xFFC83D));
            break;
        case 6:  // honeycomb bangle with a bee
            wristBand(p, s, 0, 16, kBeeYellow);
            for (double t : {-0.6, 0.0, 0.6}) {
                Pt q = acrossWrist(s, t);
                std::vector<Pt> hx;
                // Corners every 60 degrees at a distance of 6, starting directly to the right,
                // which gives each cell a flat top and bottom.
                for (int k = 0; k < 6; ++k)
                    hx.push_back({q.x + std::cos(k * kPi / 3) * 6, q.y + std::sin(k * kPi / 3) * 6});
                p.poly(hx), p.stroke(darker(kBeeYellow, 0.4), 1.5);
            }
            bee(p, acrossWrist(s, 0.3) + Pt{s * 16, 14}, 10, s * 20);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ accessories

void accessory(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    // Each prop is drawn first and grip comes last, so that the fingers close over it. Several
    // props are placed by fixed coordinates and not from the hand, so moving one means checking
    // that its handle still passes under the grip.
    const Pt rh = kRightHand, lh = kLeftHand;
    switch (item) {
        case 1: {  // watering can, carried by its handle
            // Local origin of the can: the parts below are offsets from it, so the can moves as a
            // whole. The grip follows the hand and does not move with it.
            Pt b{151, 690};
            // the long spout with its sprinkler, then the can, then the arched handle on top
            p.move(b + Pt{36, 24}), p.line(b + Pt{104, -44}), p.stroke(darker(col, 0.45), 13);
            p.move(b + Pt{36, 24}), p.line(b + Pt{104, -44}), p.stroke(col, 9);
            // The spout runs 68 across and 68 up, a slope of -45 degrees, and the sprinkler is
            // turned by the same angle to sit square on its end.
            p.ellipse(b + Pt{110, -50}, 20, 11, -45), p.ink(lighter(col, 0.25), 2);
            for (Pt d : {Pt{128, -30}, Pt{140, -16}, Pt{132, -2}}) p.ellipse(b + d, 3, 6), p.fill(hex(0x3A9BD0));
            p.poly({b + Pt{-40, -30}, b + Pt{40, -30}, b + Pt{50, 46}, b + Pt{-50, 46}}), p.ink(col, 3);
            p.rrect(b.x - 44, b.y - 38, 88, 14, 6), p.ink(lighter(col, 0.3), 2);
            p.move(b + Pt{-30, -36}), p.curve(b + Pt{-30, -100}, b + Pt{20, -100}, b + Pt{24, -36}),
                p.stroke(darker(col, 0.45), 11);
            p.move(b + Pt{-30, -36}), p.curve(b + Pt{-30, -100}, b + Pt{20, -100}, b + Pt{24, -36}), p.stroke(col, 7);
            flower(p, b + Pt{0, 10}, 22, 5, two, kGold);
            grip(p, c, lh + Pt{-8, 6});
            break;
        }
        case 2: {  // a bunch of flowers with a ribbon
            Pt h = rh + Pt{4, -8};
            // Stems are painted before the paper cone, which hides their lower part, and their fan
            // of i * 16 spreads them towards the flower heads.
            for (int i = -2; i <= 2; ++i)
                p.move(h + Pt{0, 30}), p.line(h + Pt{i * 16.0, -70}), p.stroke(hex(0x4CAF50), 5);
            p.poly({h + Pt{-34, -50}, h + Pt{34, -50}, h + Pt{10, 30}, h + Pt{-10, 30}});
            p.ink(withAlpha(lighter(two, 0.5), 0.95), 2.5);
            const Pt fl[] = {{-30, -90}, {0, -110}, {30, -90}, {-16, -70}, {16, -70}, {0, -84}};
            // Reads palette entries 0 to 5, so the character needs at least six colours. The last
            // flower, near the centre, is painted on top of the others.
            for (int i = 0; i < 6; ++i) flower(p, h + fl[i], 22, 5 + (i % 2), c.palette[static_cast<size_t>(i)], kGold);
            bow(p, h, 18, col);
            grip(p, c, rh + Pt{2, 6});
            break;
        }
        case 3: {  // butterfly net swept low through the grass
            Pt ring{-250, 540};
            p.move(rh + Pt{0, 10}), p.line(ring + Pt{40, 10}), p.stroke(hex(0x8A5A33), 9);
            p.move(ring + Pt{10, 30}), p.curve(ring + Pt{30, 110}, ring + Pt{-30, 130}, ring + Pt{-40, 40}), p.close();
            // The stroke has no path of its own: it depends on the true argument leaving the net's
            // outline in place after the fill.
            p.fill(withAlpha(kWhite, 0.55), true), p.stroke(withAlpha(hex(0x9AA0B0), 0.9), 2);
            // The hoop follows the bag so that its rim covers the top of the netting. The ellipse
            // is repeated because the first stroke uses up the path.
            p.ellipse(ring, 44, 34, -20), p.stroke(darker(col, 0.45), 7), p.ellipse(ring, 44, 34, -20),
                p.stroke(col, 4);
            butterfly(p, {-210, 440}, 24, two, hex(0xFFD84D), -15);
            grip(p, c, rh + Pt{0, 6});
            break;
        }
        case 4: {  // sunflower wand
            Pt tip{-236, 456};
            // The stem begins 16 below the hand, so it shows beneath the fist once the grip is
            // painted over it.
            p.move(rh + Pt{6, 16}), p.line(tip), p.stroke(darker(kLeaf, 0.4), 11);
            p.move(rh + Pt{6, 16}), p.line(tip), p.stroke(kLeaf, 7);
            leaf(p, lerp(rh, tip, 0.5), 34, 10, 200, kLeaf);
            for (int i = 0; i < 14; ++i) {
                double a = i * 2 * kPi / 14;
                // The petals are centred 30 from the tip with a half-length of 16, so they reach
                // from 14 to 46. The disc of radius 20 painted next covers their inner ends.
                p.ellipse(tip + Pt{std::cos(a) * 30, std::sin(a) * 30}, 16, 7, a * 180 / kPi),
                    p.ink(hex(0xFFC93C), 1.5);
            }
            p.circle(tip, 20), p.ink(hex(0x8A5A33), 2);
            for (int i = 0; i < 7; ++i)
                p.circle(tip + Pt{std::cos(i * 0.9) * 9, std::sin(i * 0.9) * 9}, 2.5), p.fill(hex(0x5A3A20));
            for (Pt s : {Pt{-280, 400}, Pt{-190, 404}}) sparklePath(p, s, 10), p.fill(kGold);
            grip(p, c, rh + Pt{2, 2});
            break;
        }
        case 5: {  // a basket of flowers hanging from her hand
            Pt b{176, 680};
            // A curve with control points at -110 and ends at -20 peaks at 0.75 * -110 + 0.25 *
            // -20 = -87.5, so the top of the handle is at y = 592.5. That is the part to keep in
            // line with the grip.
            p.move(b + Pt{-50, -20}), p.curve(b + Pt{-50, -110}, b + Pt{50, -110}, b + Pt{50, -20}),
                p.stroke(darker(hex(0xC58B5A), 0.4), 10);
            p.move(b + Pt{-50, -20}), p.curve(b + Pt{-50, -110}, b + Pt{50, -110}, b + Pt{50, -20}),
                p.stroke(hex(0xC58B5A), 6);
            // The flowers sit 24 or 36 above the basket's centre in turn, and the body painted
            // after them starts at -22, so they seem to stand inside it. Palette entries 0 to 4
            // are used.
            for (int i = 0; i < 5; ++i)
                flower(p, b + Pt{-40.0 + i * 20, -24.0 - (i % 2) * 12}, 16, 5, c.palette[static_cast<size_t>(i)],
                       kGold);
            p.smooth({b + Pt{-60, -22}, b + Pt{60, -22}, b + Pt{46, 40}, b + Pt{-46, 40}}, true, 0.4);
            p.ink(hex(0xD9A066), 3);
            for (int i = 0; i < 3; ++i)
                p.move(b + Pt{-52, -4.0 + i * 16}), p.line(b + Pt{52, -4.0 + i * 16}),
                    p.stroke(withAlpha(hex(0x8A5A33), 0.6), 2.5);
            grip(p, c, lh + Pt{0, -4});
            break;
        }
        case 6: {  // a flower pot with a seedling, carried by its rim
            Pt b{172, 650};
            // The plant is painted before the pot, whose top edge at -42 hides the foot of the
            // stem at -40; the rim then covers the edge of the pot itself.
            p.move(b + Pt{0, -40}), p.curve(b + Pt{-6, -80}, b + Pt{4, -110}, b + Pt{0, -140}), p.stroke(kLeaf, 6);
            leaf(p, b + Pt{0, -96}, 40, 14, -20, kLeaf);
            leaf(p, b + Pt{0, -120}, 36, 12, -60, lighter(kLeaf, 0.15));
            tulip(p, b + Pt{0, -150}, 20, col);
            p.poly({b + Pt{-44, -42}, b + Pt{44, -42}, b + Pt{32, 44}, b + Pt{-32, 44}}), p.ink(hex(0xE07A45), 3);
            p.rrect(b.x - 50, b.y - 50, 100, 20, 8), p.ink(hex(0xEE8A55), 2.5);
            heartPath(p, b + Pt{0, 6}, 14), p.ink(two, 1.5);
            grip(p, c, lh + Pt{4, 4});
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ hair ornaments

void ornament(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // a crown of roses and leaves
            // Positions around the head are in degrees, with -90 at the crown, and the last
            // argument moves a point outwards. Seven leaves go down first, and the six roses,
            // alternating in size and colour, are painted over them.
            for (int d = -165; d <= -15; d += 25) leaf(p, aroundHead(c, d + 12, 6), 28, 9, d + 100, kLeaf);
            for (int i = 0, d = -160; d <= -20; d += 28, ++i)
                rose(p, aroundHead(c, d, 8), i % 2 ? 15 : 19, i % 2 ? two : col);
            break;
        case 2:  // a big daisy clip
            daisy(p, aroundHead(c, -40, 10), 40);
            daisy(p, aroundHead(c, -68, 8), 22, lighter(col, 0.55));
            break;
        case 3:  // a butterfly resting on her hair
            butterfly(p, aroundHead(c, -140, 14), 38, col, two, -25);
            break;
        case 4:  // two ladybird slides with a leaf
            // The leaf goes first because the first ladybird, only 5 degrees further round, sits
            // on it.
            leaf(p, aroundHead(c, -150, 4), 40, 12, -40, kLeaf);
            ladybird(p, aroundHead(c, -155, 10), 17, -30);
            ladybird(p, aroundHead(c, -118, 10), 14, 10);
            break;
        case 5: {  // a headband with three tulips standing up
            std::vector<Pt> arc;
            // Fourteen samples from -168 to -12 degrees follow the shape of the head. The curve is
            // kept open and painted twice, 14 dark under 9 light, for an outline of 2.5 on each
            // side.
            for (int d = -168; d <= -12; d += 12) arc.push_back(aroundHead(c, d, 2));
            p.smooth(arc, false), p.stroke(darker(kLeaf, 0.4), 14);
            p.smooth(arc, false), p.stroke(kLeaf, 9);
            for (int d : {-125, -90, -55}) {
                // The stem runs from 4 to 26 outside the head and the tulip sits at 34. Starting
                // at 4 puts the foot of the stem on the band, whose centre line is at 2, so no gap
                // shows.
                Pt b = aroundHead(c, d, 4), u = aroundHead(c, d, 26);
                p.move(b), p.line(u), p.stroke(kLeaf, 4);
                tulip(p, aroundHead(c, d, 34), 15, d == -90 ? col : two);
            }
            break;
        }
        case 6: {  // a bee headband: springy feelers with yellow bobbles
            std::vector<Pt> arc;
            for (int d = -168; d <= -12; d += 12) arc.push_back(aroundHead(c, d, 2));
            p.smooth(arc, false), p.stroke(darker(kInk, 0.2), 12);
            p.smooth(arc, false), p.stroke(hex(0x4A3A50), 8);
            for (double s : {-1.0, 1.0}) {
                // The feelers spring from -118 and -62 degrees, equally far from the crown. All
                // sideways offsets below carry s, so they bend as mirror images, and each bobble
                // is painted after its stalk to cover the end.
                Pt b = aroundHead(c, -90 + s * 28, 2);
                Pt t = b + Pt{s * 26, -62};
                p.move(b), p.curve(b + Pt{s * 2, -30}, t + Pt{-s * 14, 10}, t), p.stroke(kInk, 4);
                p.circle(t, 13), p.ink(kBeeYellow, 2);
                p.move(t + Pt{-9, 2}), p.line(t + Pt{9, 2}), p.stroke(kInk, 4);
            }
            bee(p, aroundHead(c, -150, 10), 16, -20);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ hair

void hair(Pen& p, HairKit& k, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // two rose buns at the sides of the head
            k.cap(200);
            for (double s : {-1.0, 1.0}) {
                Pt b{s * (k.R + 26), 176};
                // The path goes onto the Pen and mass then paints it, so the kit and the Pen have
                // to work on the same drawing.
                p.circle(b, 40), k.mass();
                // A direct Cairo call that leaves no current point, so nothing links the spiral to
                // the bun; the first pass of the loop then sets the starting point with a move.
                cairo_new_sub_path(p.cr());
                for (int i = 0; i <= 36; ++i) {
                    // Two full turns in 36 steps of 20 degrees, while the radius grows from 6 to
                    // 36 and so stays inside the bun's 40.
                    double t = i / 36.0, a = t * 4 * kPi, rr = 6 + 30 * t;
                    Pt q{b.x + std::cos(a) * rr, b.y + std::sin(a) * rr};
                    i == 0 ? p.move(q) : p.line(q);
                }
                p.stroke(withAlpha(darker(col, 0.35), 0.7), 3);
            }
            k.faceWindow(0);
            k.fringeSide(1);
            for (double s : {-1.0, 1.0}) leaf(p, {s * (k.R + 4), 140}, 30, 9, s > 0 ? -60 : -120, kLeaf);
            break;
        }
        case 2: {  // long hair flipped out at the ends like tulip petals
            for (double s : {-1.0, 1.0}) {
                // The lock swings from R + 20 at y = 300 out to R + 74 at 470 and back again,
                // which forms the flick. Both locks precede the cap so that it covers their roots.
                k.lock({{s * (k.R - 30), 60},
                        {s * (k.R + 22), 150},
                        {s * (k.R + 20), 300},
                        {s * (k.R + 30), 420},
                        {s * (k.R + 74), 470},
                        {s * (k.R + 50), 500},
                        {s * (k.R + 6), 492},
                        {s * (k.R - 20), 420},
                        {s * (k.R - 24), 260}});
            }
            k.cap(210);
            // The only style that passes something other than 0 here.
            k.faceWindow(70);
            k.fringe({{k.R - 16, 100}, {k.R - 50, 80}, {10, 70}, {-k.R + 50, 80}, {-k.R + 16, 100}});
            break;
        }
        case 3: {  // a bob with a petal-scalloped edge
            std::vector<Pt> bob{{0, -10}, {k.R + 6, 20}, {k.R + 30, 120}, {k.R + 32, 200}};
            for (int i = 0; i <= 6; ++i) {
                double t = i / 6.0;
                // Seven points move inwards from R + 32 to R - 18 while y alternates between 208
                // and 238. The three low points, at i = 1, 3 and 5, become the scallops of each
                // half.
                double x = k.R + 32 - t * 50, y = 200 + (i % 2 ? 38 : 8);
                bob.push_back({x, y});
            }
            bob.push_back({k.R - 24, 200}), bob.push_back({0, 200});
            // The outline was built for the right side only, from x = 0 back to x = 0, and
            // mirroring completes the bob.
            p.mirrored(bob, 0.8);
            k.mass();
            k.faceWindow(0);
            std::vector<Pt> edge;
            // Nine points from right to left, between R - 8 and its negative, alternate between 82
            // and 100 to give the fringe four dips.
            for (int i = 0; i <= 8; ++i) edge.push_back({k.R - 8 - (2 * k.R - 16) * i / 8.0, (i % 2) ? 100.0 : 82.0});
            k.fringe(edge, 0.9);
            break;
        }
        case 4: {  // high ponytail curling down one side like a stem
            k.cap(196);
            // The tail falls on the positive side only, so its x values carry no s. It starts
            // inside the head at R - 40, and the daisy painted last sits near the place where it
            // leaves the hair.
            k.lock({{k.R - 40, 10},
                    {k.R + 30, -10},
                    {k.R + 90, 60},
                    {k.R + 110, 180},
                    {k.R + 100, 300},
                    {k.R + 60, 380},
                    {k.R + 30, 360},
                    {k.R + 66, 280},
                    {k.R + 70, 170},
                    {k.R + 40, 80},
                    {k.R - 10, 50}});
            for (double s : {-1.0, 1.0})
                k.lock({{s * (k.R - 6), 120}, {s * (k.R + 8), 180}, {s * (k.R - 2), 240}, {s * (k.R - 12), 180}});
            k.faceWindow(0);
            k.fringeSide(-1);
            daisy(p, {k.R + 6, 6}, 24);
            break;
        }
        case 5: {  // twin plaits with flowers at their tips
            k.cap(200);
            for (double s : {-1.0, 1.0}) {
                k.plait({s * (k.R + 8), 190}, {s * (k.R + 24), 500}, 7, 24);
                // The loose tuft starts at y = 500, exactly where the plait ends. The flower at
                // the same height hides the join, so all three have to move together.
                k.lock({{s * (k.R + 14), 500},
                        {s * (k.R + 34), 506},
                        {s * (k.R + 40), 548},
                        {s * (k.R + 24), 560},
                        {s * (k.R + 10), 540}});
            }
            k.faceWindow(0);
            k.fringeStraight();
            for (double s : {-1.0, 1.0}) flower(p, {s * (k.R + 22), 500}, 22, 5, two, kGold);
            break;
        }
        case 6: {  // a round, soft dandelion puff
            k.cloud({0, 112}, k.R + 66, body::headRy + 44, 22, 0.06);
            for (int i = 0; i < 14; ++i) {
                double a = i * 2 * kPi / 14;
                // The circles sit on an ellipse 26 inside the puff's width and 24 inside its
                // height, and are only stroked, so they read as texture on the hair and not as
                // beads.
                p.circle({std::cos(a) * (k.R + 40), 112 + std::sin(a) * (body::headRy + 20)}, 7);
                p.stroke(withAlpha(darker(col, 0.35), 0.6), 2);
            }
            k.faceWindow(0);
            k.fringeCurly();
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ necklaces

void necklace(Pen& p, const Character&, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // a chain of daisies
            auto pts = neckChain(42, 42);
            chainLine(p, pts, kLeaf, 3);
            // Every second chain point gets a daisy. As i is always even, the test uses 4: points
            // 0, 4 and 8 take the outfit colour, 2 and 6 the yellow.
            for (size_t i = 0; i < pts.size(); i += 2) daisy(p, pts[i], 13, i % 4 ? hex(0xFFD84D) : col);
            break;
        }
        case 2:  // a ribbon choker with a rose
            p.rrect(-28, 266, 56, 16, 7), p.ink(col, 2);
            rose(p, {0, 290}, 16, two);
            for (double s : {-1.0, 1.0}) leaf(p, {s * 10.0, 296}, 22, 7, s > 0 ? 30 : 150, kLeaf);
            break;
        case 3: {  // a garland of leaves
            auto pts = neckChain(52, 48, 14);
            chainLine(p, pts, darker(kLeaf, 0.2), 2.5);
            for (size_t i = 0; i < pts.size(); ++i)
                leaf(p, pts[i], 24, 8, i % 2 ? 60 : 120, i % 3 ? kLeaf : lighter(kLeaf, 0.3));
            break;
        }
        case 4:  // a ladybird locket on a gold chain
            chainLine(p, neckChain(62, 34), kGold, 2.5);
            // The charm's position is fixed and not read from the chain, so a longer chain needs a
            // lower charm. The butterfly design shows the relation: its first value is 104 against
            // 62 here, and its pendant hangs at 406 against 366.
            ladybird(p, {0, 366}, 19);
            break;
        case 5:  // a collar of petals spread round the neck like a flower
            for (int i = 0; i < 9; ++i) {
                // Nine petals from 10.8 to 169.2 degrees, with the middle one at 90 and therefore
                // at (0, 336). Using the same angle as rotation points their long sides outwards,
                // and the disc at 340 covers the middle petal's centre.
                double a = kPi * (0.06 + 0.88 * i / 8);
                Pt q{std::cos(a) * 54, 290 + std::sin(a) * 46};
                p.ellipse(q, 20, 10, a * 180 / kPi), p.ink(i % 2 ? col : lighter(col, 0.45), 1.8);
            }
            p.circle({0, 340}, 12), p.ink(hex(0xFFC83D), 2);
            break;
        case 6:  // a butterfly on a long chain
            chainLine(p, neckChain(104, 30), kGold, 2.5);
            butterfly(p, {0, 406}, 26, col, two);
            break;
        default: break;
    }
}

}  // namespace

// The entries are matched to the fields by position. Dress, top, skirt, accessory, ornament and
// necklace share one signature, and gloves, shoes and bracelets another, so swapping two within a
// group would still compile and draw the wrong item. The functions are private to this file, and
// this table is how they are reached from outside.
const ThemeWardrobe kGardenWardrobe{dress, top, skirt, gloves, shoes, bracelets, accessory, ornament, hair, necklace};

}  // namespace artgen
