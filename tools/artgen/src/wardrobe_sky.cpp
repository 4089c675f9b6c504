// Philip's wardrobe: the night sky. Stars, moons, comets, planets, rockets and galaxies.
#include <cmath>

#include "garment.hpp"
#include "hair.hpp"
#include "motifs.hpp"

namespace artgen {

namespace {

// Draws the night-sky set of clothes, hair and ornaments as vector shapes, one function per
// wardrobe slot. Each function switches on an item number from 1 to 6, and another number draws
// nothing. Painting runs in code order, so a later shape covers an earlier one, and much of the
// sequencing below exists to hide edges. Shapes are first traced on the pen and then inked, filled
// or stroked. Coordinates are shared by the slots: x is 0 on the figure's midline, y grows
// downwards, and a factor s of -1 or 1 picks the side. The table at the end hands the functions
// over as one wardrobe.
const Rgba kNight = hex(0x2A2F86);
// Like kNight this shade is fixed, so the parts painted with it look the same whatever col and two
// are passed in.
const Rgba kMoon = hex(0xFFF0A8);

// A spiral of little stars, the galaxy print.
void galaxy(Pen& p, Pt c, double r, Rgba col) {
    // Leaves the path without a current point, so no line can join the spiral to something traced
    // before it.
    cairo_new_sub_path(p.cr());
    for (int i = 0; i <= 40; ++i) {
        // The angle runs to 3 pi, one and a half turns, while the radius grows evenly from 0 to r.
        // The 0.7 on y flattens the spiral. With r = 70, step 20 has t = 0.5, a = 1.5 pi and rr =
        // 35, which puts the point 24.5 above the centre.
        double t = i / 40.0, a = t * 3 * kPi, rr = r * t;
        Pt q{c.x + std::cos(a) * rr, c.y + std::sin(a) * rr * 0.7};
        i == 0 ? p.move(q) : p.line(q);
    }
    // The line width follows the size, 8.4 for r = 70, but does not drop below 2, so a tiny galaxy
    // still shows.
    p.stroke(withAlpha(col, 0.8), std::max(2.0, r * 0.12));
    // Five sparkles at sixths of the way along, with both ends of the spiral left out. The
    // position formula repeats the one above, so the sparkles sit on the arm; change the turns or
    // the flattening in both places.
    for (int i = 1; i < 6; ++i) {
        double t = i / 6.0, a = t * 3 * kPi;
        sparklePath(p, {c.x + std::cos(a) * r * t, c.y + std::sin(a) * r * t * 0.7}, r * 0.14), p.fill(kWhite);
    }
}

// ------------------------------------------------------------------ dresses

void dress(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // starry night gown, short in front and sweeping to the ankles behind
            // This is half an outline: it starts on the midline at the waist and comes back to it
            // at the hem. The hem is at 730 in the middle and at 930 out at x = 210, which makes
            // the short front and the long sweep.
            std::vector<Pt> pts{{0, 462},   {62, 462}, {118, 580}, {178, 760}, {210, 930},
                                {150, 900}, {90, 800}, {40, 740},  {0, 730}};
            skirtFabric(p, c, pts, kNight, Print::Stars, withAlpha(kMoon, 0.9), 1.1, 0.85);
            crescent(p, {-150, 850}, 36, 200, kMoon);
            // The height 466 is shared by the bodice, the sash and the star, and the skirt starts
            // slightly higher at 462. Move these together, or a gap may open at the waist.
            mirroredFabric(p, bodice(330, 466, 60), 0.9, kNight, Print::Sparkles, withAlpha(kWhite, 0.8), 0.8);
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(kNight, 0.3), 1.05);
            sash(p, 466, 62, kGold, false);
            star(p, {0, 466}, 16, kGold);
            break;
        }
        case 2: {  // a galaxy swing dress: short and flared, with wide bell sleeves
            // The sleeves are painted before the dress so that its body covers their inner edges.
            for (double s : {-1.0, 1.0}) bellSleeve(p, s, 520, lighter(col, 0.2));
            std::vector<Pt> pts{{0, 330},   {40, 322},  {66, 312}, {88, 330}, {88, 390},
                                {110, 480}, {170, 640}, {90, 668}, {0, 672}};
            // The outline starts at the neckline, at 330, and not at the waist, so bodice and
            // skirt are one piece of fabric with no seam to cover.
            skirtFabric(p, c, pts, col, Print::None, kWhite, 1, 0.8);
            galaxy(p, {-30, 560}, 70, lighter(col, 0.6));
            galaxy(p, {50, 400}, 34, lighter(col, 0.6));
            // Gives five stars, at -56, -28, 0, 28 and 56. These values are exact in a double, so
            // the <= test reliably includes the last one.
            for (double x = -56; x <= 56; x += 28) star(p, {x, 468}, 11, kGold);
            break;
        }
        case 3: {  // comet dress: long on one side, with a streaming tail
            // The dress is lopsided, so it needs its whole outline, left and right, where the
            // symmetrical pieces give only half. The outline is passed as a lambda that traces the
            // path when garmentFabric calls it.
            garmentFabric(
                p, c,
                [&] {
                    p.smooth({{-64, 466},
                              {64, 466},
                              {100, 560},
                              {120, 650},
                              {60, 660},
                              {-20, 700},
                              {-100, 800},
                              {-150, 880},
                              {-130, 700},
                              {-100, 560}},
                             true, 0.8);
                },
                col);
            // Four streamers that draw together towards the tail: they start 30 apart in x but end
            // only 8 apart. The first runs from (80, 560) to (-110, 820), the last from (-10, 590)
            // to (-134, 862). The commas join the calls into one statement, so the loop without
            // braces repeats the whole chain; a semicolon would leave only the first call inside
            // it.
            for (int i = 0; i < 4; ++i)
                p.move({80.0 - i * 30, 560.0 + i * 10}),
                    p.curve({40.0 - i * 30, 640}, {-40.0 - i * 20, 720}, {-110.0 - i * 8, 820.0 + i * 14}),
                    p.stroke(withAlpha(kGold, 0.8), 4);
            mirroredFabric(p, bodice(330, 470, 62), 0.9, col);
            // Sits exactly on the start of the first streamer, as the comet's head. Move both
            // together.
            star(p, {80, 560}, 26, kGold);
            for (double s : {-1.0, 1.0}) strap(p, s, lighter(col, 0.3));
            break;
        }
        case 4: {  // a long straight column with a round collar and the moon's phases
            skirtFabric(p, c,
                        {{0, 330},
                         {40, 322},
                         {66, 312},
                         {80, 322},
                         {80, 390},
                         {72, 462},
                         {86, 560},
                         {90, 700},
                         {86, 850},
                         {40, 856},
                         {0, 854}},
                        col, Print::None, kWhite, 1, 0.7);
            p.smooth({{-56, 314}, {0, 324}, {56, 314}, {60, 346}, {0, 366}, {-60, 346}}, true, 0.8), p.ink(kMoon, 2);
            // Five discs in a row, 32 apart from x = -64 to 64. The middle one stays full and the
            // others get a shadow.
            for (int i = 0; i < 5; ++i) {
                Pt q{-64.0 + i * 32, 600};
                p.circle(q, 12), p.ink(kMoon, 1.5);
                if (i != 2) {
                    // The shadow is a second disc that sticks out past the moon, so it is clipped
                    // to the moon's own circle. The circle is traced again because the earlier one
                    // has already been inked. The restore must pair with this save, or everything
                    // drawn later would be cut to this small disc as well.
                    cairo_save(p.cr());
                    p.circle(q, 12);
                    cairo_clip(p.cr());
                    // The shift sets the phase, and its sign puts the shadow on the right before
                    // the middle moon and on the left after it. Both discs have radius 12, so a
                    // shift of 10 leaves a lit strip 10 wide and a shift of 16 leaves one 16 wide.
                    // Across the row the lit widths are 10, 16, 24, 16 and 10.
                    p.circle(q + Pt{(i < 2 ? 1 : -1) * (i == 0 || i == 4 ? 10 : 16.0), 0}, 12),
                        p.fill(darker(col, 0.25));
                    cairo_restore(p.cr());
                }
            }
            break;
        }
        case 5: {  // a round dress with a planet's ring round the hips
            // Here the bodice goes first and the skirt overlaps it from 458 down, since this dress
            // has no sash to cover the join.
            mirroredFabric(p, bodice(332, 462, 60), 0.9, col);
            // Round, but inside her arms, and the ring too: reaching out past them it would be
            // seen crossing them.
            skirtFabric(p, c, {{0, 458}, {62, 458}, {92, 520}, {98, 580}, {82, 630}, {44, 640}, {0, 640}}, col,
                        Print::Dots, withAlpha(lighter(col, 0.5), 0.8), 0.9, 1.0);
            // The same ellipse is painted twice, dark and 12 wide, then gold and 7 wide, which
            // leaves a dark rim of 2.5 on either side. The two calls must keep the same shape.
            // This wide-then-narrow pair is the way outlined lines are made in the other slots
            // too.
            p.ellipse({0, 550}, 114, 20, -8), p.stroke(darker(kGold, 0.4), 12);
            p.ellipse({0, 550}, 114, 20, -8), p.stroke(kGold, 7);
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.3), 0.9);
            planet(p, {0, 390}, 14, two, kGold);
            break;
        }
        case 6: {  // rocket dress: a pointed collar, a round window and fins at the hem
            // The fins come before the skirt. Their inner edges, at 60 to 70 from the midline, lie
            // under fabric that is about 100 wide there, so only the outer tips show and they seem
            // to grow from the hem.
            for (double s : {-1.0, 1.0})
                garmentFabric(
                    p, c,
                    [&] {
                        p.poly({{s * 70.0, 600}, {s * 140.0, 700}, {s * 128.0, 740}, {s * 60.0, 700}});
                    },
                    kGold);
            skirtFabric(p, c,
                        {{0, 330},
                         {40, 322},
                         {66, 312},
                         {88, 330},
                         {88, 400},
                         {76, 462},
                         {96, 580},
                         {104, 700},
                         {50, 710},
                         {0, 706}},
                        col, Print::None, kWhite, 1, 0.7);
            p.poly({{-60, 312}, {0, 380}, {60, 312}, {30, 322}, {0, 350}, {-30, 322}}), p.ink(kGold, 2);
            p.circle({0, 460}, 30), p.ink(kSilver, 3);
            // The glass has radius 20 on a silver disc of radius 30, so 10 units of silver remain
            // as the frame.
            p.circle({0, 460}, 20), p.ink(hex(0x7FD0FF), 2);
            // The flame starts at 704, just above the hem's 706 on the midline, so no gap shows
            // between dress and flame.
            p.poly({{-26, 704}, {26, 704}, {0, 760}}), p.ink(hex(0xFF8A3D), 2);
            for (double s : {-1.0, 1.0}) capSleeve(p, s, lighter(col, 0.2));
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ tops

void top(Pen& p, const Character&, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1: {  // a tee with a big star and pointed star sleeves
            // Each sleeve is a polygon with outer points at 150 and 132 from the midline. The
            // sleeves are painted first so that the body of the tee covers their inner ends. Only
            // x is multiplied by s, which mirrors the shape.
            for (double s : {-1.0, 1.0})
                fabric(
                    p,
                    [&] {
                        p.poly({{s * 60.0, 302},
                                {s * 104.0, 300},
                                {s * 150.0, 330},
                                {s * 118.0, 350},
                                {s * 132.0, 390},
                                {s * 96.0, 376},
                                {s * 78.0, 366}});
                    },
                    col);
            mirroredFabric(p,
                           withHem({{0, 326}, {30, 314}, {60, 306}, {86, 318}, {92, 350}, {82, 392}, {66, 450}}, 76,
                                   500, 2, 26, Hem::Zigzag),
                           0.3, col);
            star(p, {0, 420}, 46, kGold);
            break;
        }
        case 2: {  // a little cape over the shoulders with a star clasp
            // A plain top in a lighter shade goes underneath, because the cape ends at about 400
            // to 430 and the body below it would otherwise have no garment. The clasp comes last,
            // over the cape's neckline.
            mirroredFabric(p, sleevelessTop(), 0.8, lighter(col, 0.35));
            mirroredFabric(p, {{0, 296}, {60, 290}, {120, 330}, {160, 420}, {120, 430}, {80, 410}, {40, 420}, {0, 400}},
                           0.8, col, Print::Stars, withAlpha(kMoon, 0.9), 0.8);
            star(p, {0, 312}, 18, kGold);
            break;
        }
        case 3: {  // a blouse with a crescent collar and wide bell sleeves
            for (double s : {-1.0, 1.0}) bellSleeve(p, s, 470, col);
            mirroredFabric(p, torso(510, 322, 76), 0.8, col);
            crescent(p, {0, 340}, 30, 90, kMoon);
            for (double y : {400.0, 440.0, 480.0}) p.circle({0, y}, 5), p.ink(kGold, 1.5);
            break;
        }
        case 4: {  // a tank top with a sequin planet
            // The half outline dips to 344 in the middle, then climbs to 302 between x = 56 and x
            // = 72. That narrow rise is the shoulder strap, 16 wide.
            mirroredFabric(
                p, {{0, 344}, {44, 334}, {56, 302}, {72, 302}, {86, 340}, {84, 392}, {68, 450}, {80, 506}, {0, 512}},
                0.8, col, Print::Sparkles, withAlpha(kWhite, 0.6), 0.8);
            planet(p, {0, 424}, 30, two, kGold);
            break;
        }
        case 5: {  // a space hoodie: a round helmet collar and a zip
            for (double s : {-1.0, 1.0}) longSleeve(p, s, 548, kSilver);
            // A rectangle is placed by its left edge, so multiplying by s would not mirror it. The
            // two starts are written out: 124 to 164 on one side and -164 to -124 on the other.
            for (double s : {-1.0, 1.0}) p.rrect(s > 0 ? 124 : -164, 530, 40, 20, 8), p.ink(col, 2);
            mirroredFabric(p, torso(530, 318, 82), 0.8, kSilver);
            // Painted after the torso so the ring lies over its neckline. The stroke widths of 14
            // and 10 leave a dark rim of 2 on either side.
            p.ellipse({0, 316}, 84, 24), p.stroke(darker(col, 0.4), 14), p.ellipse({0, 316}, 84, 24), p.stroke(col, 10);
            // The zip starts at 330, above the collar's lowest line at 316 + 24 = 340, so it runs
            // over the front of the collar. It stops at 528, just short of the 530 given to the
            // torso.
            p.move({0, 330}), p.line({0, 528}), p.stroke(darker(kSilver, 0.45), 4);
            p.rrect(24, 420, 40, 30, 6), p.ink(col, 2);
            star(p, {-40, 440}, 16, kGold);
            break;
        }
        case 6: {  // a halter crop top tied behind the neck, with a constellation
            mirroredFabric(p,
                           {{0, 344},
                            {20, 316},
                            {30, 290},
                            {44, 292},
                            {44, 330},
                            {86, 356},
                            {88, 420},
                            {70, 470},
                            {36, 478},
                            {0, 482}},
                           0.5, col);
            // The dots and the joining line below list the same four points separately. Change a
            // point in both, or a star comes off its line.
            for (Pt q : {Pt{-40, 370}, Pt{-10, 396}, Pt{30, 366}, Pt{54, 400}}) p.circle(q, 4), p.fill(kMoon);
            p.move({-40, 370}), p.line({-10, 396}), p.line({30, 366}), p.line({54, 400}),
                p.stroke(withAlpha(kMoon, 0.8), 2);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ skirts

void skirt(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    // The skirts paint their fabric and its decoration first and the waistband after it, so that
    // the band lies over the top edge. In the comet skirt a star goes on top of the band as well.
    switch (item) {
        case 1: {  // a starburst tutu: long rays of tulle
            // The wide, paler layer of 190 is painted first and the 150 layer in col goes over it,
            // leaving the pale tips showing around the edge.
            for (int layer = 0; layer < 2; ++layer) {
                std::vector<Pt> pts;
                const int n = 12;
                double w = 190 - layer * 40;
                for (int i = 0; i <= n; ++i) {
                    // The angle runs from 9 to 171 degrees, a fan opening downwards. Even steps
                    // are ray tips and odd steps are notches at 0.6 of the length, 114 for the
                    // outer layer. Because n is 12, step 6 is a tip pointing straight down, at 470
                    // + 171 = 641.
                    double a = kPi * (0.05 + 0.9 * i / n), r = (i % 2) ? w * 0.6 : w;
                    // The side rays end inside her arms, so none is seen crossing them.
                    const double reach = armInner(470 + std::sin(a) * r * 0.9) - 12;
                    // Shortens the ray along its own direction until its sideways reach equals the
                    // limit. If the limit were 120, the first ray, at 9 degrees, would go from 190
                    // to about 121.5. The limit is taken at the height the ray had before
                    // shortening. A ray pointing straight down has a cosine of nearly 0, so with a
                    // positive limit it fails the test and the division is not reached.
                    if (std::abs(std::cos(a)) * r > reach) r = reach / std::abs(std::cos(a));
                    pts.push_back({std::cos(a) * r, 470 + std::sin(a) * r * 0.9});
                }
                garmentFabric(
                    p, c, [&] { p.poly(pts); }, layer ? col : lighter(col, 0.45));
            }
            for (double x : {-60.0, 0.0, 60.0}) star(p, {x, 520}, 12, kGold);
            waistband(p, kGold);
            break;
        }
        case 2:  // a skirt whose hem curves up like a crescent moon
            // The hem lies at 630 on the midline and falls to 700 at x = 132, and this rise
            // towards the middle is the crescent curve.
            skirtFabric(p, c, {{0, 462}, {66, 462}, {104, 560}, {132, 700}, {96, 680}, {50, 640}, {0, 630}}, col,
                        Print::Stars, withAlpha(kMoon, 0.9), 0.8, 0.9);
            waistband(p, kMoon);
            break;
        case 3:  // a slim galaxy maxi skirt with a slit
            // The slit is a notch in the outline: the hem goes up at x = 56 to 780, across to x =
            // 30 and down again at x = 10. It lies off centre, so the whole outline is written out
            // and not just half.
            garmentFabric(
                p, c,
                [&] {
                    p.smooth({{-66, 462},
                              {66, 462},
                              {90, 600},
                              {84, 780},
                              {80, 920},
                              {56, 924},
                              {50, 780},
                              {30, 780},
                              {10, 926},
                              {-80, 930},
                              {-86, 780},
                              {-90, 600}},
                             true, 0.7);
                },
                kNight, Print::Sparkles, withAlpha(kWhite, 0.7), 0.8);
            galaxy(p, {-20, 640}, 60, lighter(col, 0.5));
            waistband(p, col);
            break;
        case 4: {  // a mini skirt with a planet ring round it
            // The ring stays inside her arms (past them it would be seen crossing them).
            skirtFabric(p, c, {{0, 462}, {66, 462}, {84, 540}, {90, 590}, {46, 600}, {0, 598}}, col, Print::None,
                        kWhite, 1, 0.6);
            // The ring reaches 116 from the centre while the skirt is about 90 wide there, so
            // roughly 26 units stand clear on each side. That overhang is what makes it read as a
            // ring.
            p.ellipse({0, 572}, 116, 20, 4), p.stroke(darker(two, 0.4), 12), p.ellipse({0, 572}, 116, 20, 4),
                p.stroke(lighter(two, 0.2), 8);
            waistband(p, darker(col, 0.2));
            break;
        }
        case 5:  // a comet skirt, long at one side, with a star at the waist
            garmentFabric(
                p, c,
                [&] {
                    p.smooth({{-66, 462},
                              {66, 462},
                              {100, 560},
                              {150, 720},
                              {170, 860},
                              {100, 760},
                              {30, 700},
                              {-60, 660},
                              {-100, 640},
                              {-92, 540}},
                             true, 0.8);
                },
                col);
            // Three streamers that start 30 apart and end 16 apart, at x = 120, 136 and 152, so
            // they narrow towards the long side of the hem.
            for (int i = 0; i < 3; ++i)
                p.move({-40.0 + i * 30, 500}),
                    p.curve({0.0 + i * 30, 600}, {60.0 + i * 30, 700}, {120.0 + i * 16, 800}),
                    p.stroke(withAlpha(kGold, 0.8), 4);
            waistband(p, kGold);
            star(p, {-40, 464}, 20, kGold);
            break;
        case 6:  // a straight skirt with rocket fins at the hem
            // The fins start 70 from the midline, inside the skirt's width at that height, and are
            // painted first so the skirt hides their inner edges.
            for (double s : {-1.0, 1.0})
                garmentFabric(
                    p, c,
                    [&] {
                        p.poly({{s * 70.0, 600}, {s * 134.0, 690}, {s * 124.0, 720}, {s * 70.0, 690}});
                    },
                    kSilver);
            skirtFabric(p, c, {{0, 462}, {66, 462}, {84, 560}, {92, 700}, {50, 706}, {0, 704}}, col, Print::None,
                        kWhite, 1, 0.4);
            for (double y : {530.0, 620.0}) p.circle({0, y}, 14), p.ink(hex(0x7FD0FF), 2);
            waistband(p, col);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ gloves

void gloves(Pen& p, const Character& c, int item, double s, Rgba col, Rgba two) {
    // One call draws one hand. Multiplying by s mirrors positions and small tilts, but not a
    // direction angle, so the cases that need one choose it by the sign of s: a crescent turned to
    // 0 on one side is turned to 180 on the other.
    switch (item) {
        case 1:  // chunky astronaut gloves with ribbed cuffs
            glove(p, s, 530, kSilver, GloveCut::Fingers, 1.25);
            p.ellipse({s * 138.0, 540}, 42, 20, s * 10), p.stroke(darker(col, 0.4), 12),
                p.ellipse({s * 138.0, 540}, 42, 20, s * 10), p.stroke(col, 8);
            break;
        case 2:  // gloves with a star on the back
            glove(p, s, 560, col);
            star(p, {s * 142.0, 592}, 13, kGold);
            break;
        case 3:  // long night gloves with a moon at the top
            // gauntlets flaring wide at the elbow
            glove(p, s, 430, kNight);
            // The cuff goes over the glove, 30 wide at its lower edge and 78 wide at the top.
            p.poly({{s * 92.0, 416}, {s * 170.0, 400}, {s * 140.0, 480}, {s * 110.0, 480}}), p.ink(kNight, 2.5);
            crescent(p, {s * 136.0, 430}, 16, s > 0 ? 0 : 180, kMoon);
            break;
        case 4:  // fingerless mitts with star holes
            glove(p, s, 566, col, GloveCut::Fingerless);
            // Nothing is cut out of the mitt. The hole is a star filled with the character's skin
            // colour, so it has to be painted after the glove.
            starPath(p, {s * 144.0, 592}, 8, 3.6), p.fill(c.skin);
            star(p, {s * 164.0, 560}, 20, kGold);
            break;
        case 5:  // comet gloves trailing streamers from the cuff
            // The streamers come before the glove, which then covers their ends at the cuff. They
            // shorten from 60 to 50 to 40. The angles are -20, -6 and 8 on one side and 200, 186
            // and 172 on the other, which is 180 minus the first set, a left-to-right mirror.
            for (int i = 0; i < 3; ++i)
                comet(p, {s * 156.0, 548.0 + i * 8}, 60 - i * 10, s > 0 ? -20 + i * 14 : 200 - i * 14,
                      i % 2 ? two : kGold);
            glove(p, s, 546, col);
            break;
        case 6:  // moon mittens
            glove(p, s, 552, col, GloveCut::Mitten, 1.12);
            armBand(p, s, 556, 16, kMoon);
            crescent(p, {s * 166.0, 596}, 26, s > 0 ? 0 : 180, kMoon);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ shoes

void shoes(Pen& p, const Character&, int item, double s, Rgba col, Rgba) {
    // The centre of this foot. Offsets written as fx plus or minus a number are the same for both
    // feet, while those multiplied by s swap sides from one foot to the other.
    const double fx = s * body::foot.x, fy = body::foot.y;
    switch (item) {
        case 1:  // puffy moon boots
            p.smooth({{fx - 34, 880},
                      {fx + 38, 880},
                      {fx + 44, 950},
                      {fx + 44, fy + 10},
                      {fx - 44, fy + 10},
                      {fx - 42, 940}},
                     true, 0.9);
            p.ink(kSilver, 3);
            // Three shallow creases whose control points lie 6 lower than their ends, so they sag
            // as if wrapped round the boot.
            for (double y : {905.0, 935.0, 965.0})
                p.move({fx - 40, y}), p.curve({fx - 10, y + 6}, {fx + 10, y + 6}, {fx + 40, y}),
                    p.stroke(withAlpha(darker(kSilver, 0.3), 0.7), 2);
            shoeSole(p, fx, col, 46, 11);
            break;
        case 2:  // mary janes with a star buckle
            // a T-bar up to an ankle strap with a big star
            shoeToe(p, fx, 952, col);
            // The bar and the ankle strap meet at (fx, 920). They follow the toe so that they lie
            // over it, and the star then covers the strap's end on the s side.
            p.move({fx, 958}), p.line({fx, 920}), p.stroke(darker(col, 0.3), 6);
            p.move({fx - 26, 920}), p.line({fx + 26, 920}), p.stroke(darker(col, 0.3), 6);
            star(p, {fx + s * 24, 916}, 14, kGold);
            shoeSole(p, fx, darker(col, 0.35));
            break;
        case 3:  // sneakers with little wings
            // The wing is painted before the shoe so that the shoe can cover its root.
            p.smooth({{fx - s * 24, 948}, {fx - s * 56, 922}, {fx - s * 64, 944}, {fx - s * 40, 962}}),
                p.ink(kWhite, 2);
            shoeToe(p, fx, 940, col);
            for (double y : {950.0, 960.0, 970.0}) p.move({fx - 12, y}), p.line({fx + 12, y}), p.stroke(kWhite, 3);
            shoeSole(p, fx, kWhite, 35);
            break;
        case 4:  // tall galaxy boots to the knee
            // The height 810 given to the shaft falls within the star-pointed cuff, which spans
            // 774 to 836. The cuff is painted later and so hides the shaft's upper edge; raise or
            // lower the two together.
            shoeShaft(p, s, 810, kNight, 6);
            shoeToe(p, fx, 945, kNight);
            for (Pt d : {Pt{14, 860}, Pt{-8, 900}, Pt{12, 940}}) sparklePath(p, {fx + s * d.x, d.y}, 8), p.fill(kMoon);
            // a folded-down cuff cut into star points
            p.poly({{fx - 44, 800},
                    {fx - 30, 778},
                    {fx - 16, 800},
                    {fx, 774},
                    {fx + 16, 800},
                    {fx + 30, 778},
                    {fx + 46, 800},
                    {fx + 40, 836},
                    {fx - 40, 836}});
            p.ink(col, 2);
            shoeSole(p, fx, col);
            break;
        case 5:  // sandals tied round the ankle, with a crescent
            // The sole comes first here, while the closed shoes add it last, because the straps
            // have to lie on top of it.
            shoeSole(p, fx, darker(col, 0.3), 34, 12);
            p.move({fx - 26, fy + 8}), p.line({fx, 950}), p.line({fx + 26, fy + 8}), p.stroke(col, 6);
            p.ellipse({fx, 918}, 30, 9), p.stroke(col, 6);
            crescent(p, {fx, 944}, 13, -90, kMoon);
            break;
        case 6:  // pointed slippers trailing sparkles
            p.smooth({{fx - 30, 958},
                      {fx + 30, 958},
                      {fx + s * 62, fy + 2},
                      {fx + 26, fy + 18},
                      {fx - 30, fy + 18},
                      {fx - 36, fy + 2}},
                     true, 0.7);
            p.ink(col, 3);
            star(p, {fx + s * 60, fy - 2}, 9, kGold);
            // The three sparkles move away from the toe star's side, at 40, 54 and 68 from the
            // foot's centre. They climb by 10 and shrink from 7 to 5, which gives the trail its
            // direction.
            for (int i = 0; i < 3; ++i)
                sparklePath(p, {fx - s * (40.0 + i * 14), 950.0 - i * 10}, 7 - i), p.fill(kGold);
            shoeSole(p, fx, darker(col, 0.3), 30, 10);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ bracelets

void bracelets(Pen& p, const Character& c, int item, double s, Rgba col, Rgba two) {
    // Beads and charms are placed with acrossWrist, whose second argument runs from about -1 at
    // one edge of the wrist to 1 at the other. Bands are painted before the beads that sit on
    // them.
    switch (item) {
        case 1:  // a chain of little stars
            wristBand(p, s, 0, 3, kGold);
            for (double t : {-0.8, -0.27, 0.27, 0.8}) star(p, acrossWrist(s, t), 9, kGold);
            break;
        case 2:  // moon and star charms
            wristBand(p, s, 0, 4, kSilver);
            // The extra 18 and 16 on y drop the charms below the band, so they seem to hang from
            // it.
            crescent(p, acrossWrist(s, -0.3) + Pt{0, 18}, 11, -90, kMoon);
            star(p, acrossWrist(s, 0.4) + Pt{0, 16}, 9, kGold);
            break;
        case 3:  // planet beads of different sizes
            wristBand(p, s, 0, 3, kSilver);
            // The beads sit at -0.8, 0 and 0.8, with the larger one in the middle. They take
            // palette entries 1 to 3, so the palette needs at least four colours.
            for (int i = 0; i <= 2; ++i)
                planet(p, acrossWrist(s, -0.8 + i * 0.8), i == 1 ? 10 : 7, c.palette[static_cast<size_t>(i + 1)],
                       kGold);
            break;
        case 4:  // two tilted rings like a planet's
            wristBand(p, s, -6, 5, kGold);
            wristBand(p, s, 8, 5, col);
            p.circle(acrossWrist(s, 0, 1), 8), p.ink(two, 1.5);
            break;
        case 5: {  // a coil wound round the wrist
            std::vector<Pt> pts;
            // The sine makes three full swings across the wrist while the offset moves steadily
            // from -16 to 16, which turns a zigzag into a coil. The factor 1.05 carries the turns
            // just past the wrist's edges. With 24 steps a swing gets eight samples, enough for
            // the smoothing to keep it round.
            for (int i = 0; i <= 24; ++i) {
                double t = i / 24.0;
                pts.push_back(acrossWrist(s, std::sin(t * 6 * kPi) * 1.05, -16 + 32 * t, 0));
            }
            p.smooth(pts, false), p.stroke(darker(col, 0.4), 7);
            p.smooth(pts, false), p.stroke(col, 4);
            break;
        }
        case 6: {  // a constellation: stars joined by fine lines
            std::vector<Pt> pts;
            // The first two stars are offset by -6 and the last three by 6, so the chain steps
            // across the wrist once instead of running straight.
            for (double t : {-0.9, -0.4, 0.1, 0.6, 0.95}) pts.push_back(acrossWrist(s, t, (t > 0 ? 6.0 : -6.0)));
            // Comparing i + 1 with the size avoids size() - 1, which would wrap to a huge unsigned
            // number on an empty list. The lines are painted before the stars, which then cover
            // the joints.
            for (size_t i = 0; i + 1 < pts.size(); ++i) p.move(pts[i]), p.line(pts[i + 1]), p.stroke(kMoon, 3.5);
            for (Pt q : pts) star(p, q, 10, kMoon);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ accessories

void accessory(Pen& p, const Character& c, int item, Rgba col, Rgba) {
    // Props for the right hand stand at negative x and those for the left at positive x. Each case
    // ends with grip, after the prop is finished, so that what grip paints lies over the prop.
    const Pt rh = kRightHand, lh = kLeftHand;
    switch (item) {
        case 1: {  // a telescope
            // Moves the origin to the hand and turns the axes, so the telescope can be drawn lying
            // along x. A negative angle lifts the far end: at x = 136 it ends up about 85 to the
            // right of the hand and 107 above it.
            cairo_save(p.cr());
            cairo_translate(p.cr(), rh.x, rh.y);
            cairo_rotate(p.cr(), -0.9);
            // The parts overlap by 4 units, the tube ending at 60 and the next starting at 56, so
            // no gap opens at the joints. Their heights grow from 28 to 36 to 44 towards the far
            // end.
            p.rrect(-20, -14, 80, 28, 8), p.ink(col, 2.5);
            p.rrect(56, -18, 60, 36, 8), p.ink(lighter(col, 0.2), 2.5);
            p.rrect(112, -22, 24, 44, 6), p.ink(kGold, 2);
            p.rrect(-40, -10, 24, 20, 6), p.ink(kGold, 2);
            star(p, {30, 0}, 9, kGold);
            // Has to come before grip, whose position is given in figure coordinates and would
            // otherwise be shifted and turned a second time.
            cairo_restore(p.cr());
            grip(p, c, rh + Pt{4, 0});
            break;
        }
        case 2: {  // a star wand with ribbons
            p.move(rh + Pt{6, 16}), p.line({-196, 420}), p.stroke(darker(col, 0.4), 12);
            p.move(rh + Pt{6, 16}), p.line({-196, 420}), p.stroke(lighter(col, 0.5), 7);
            // The ribbons share the stick's end as their start and fan out from there. The star is
            // painted after them and covers that knot.
            for (int i = 0; i < 3; ++i) {
                p.move({-196, 420}), p.curve({-170.0 + i * 10, 440}, {-160.0 + i * 16, 470}, {-150.0 + i * 20, 480});
                p.stroke(c.palette[static_cast<size_t>(i + 1) % 6], 4);
            }
            starPath(p, {-204, 392}, 44, 20, 5, -90), p.ink(kGold, 3.5);
            starPath(p, {-204, 394}, 20, 9, 5, -90), p.fill(withAlpha(kWhite, 0.7));
            grip(p, c, rh + Pt{2, 0});
            break;
        }
        case 3: {  // a lantern with a moon window, on a stick
            // The centre of the lantern. The body, window and caps are placed from it, but the
            // stick's bend at (-230, 470) is written out, so moving the lantern means moving that
            // as well.
            Pt l{-230, 566};
            p.move(rh + Pt{0, 10}), p.line({-190, 470}), p.line({-230, 470}), p.stroke(darker(kGold, 0.45), 10);
            p.move(rh + Pt{0, 10}), p.line({-190, 470}), p.line({-230, 470}), p.stroke(kGold, 6);
            p.move({-230, 470}), p.line(l + Pt{0, -50}), p.stroke(kSilver, 3);
            p.rrect(l.x - 40, l.y - 46, 80, 96, 18), p.ink(col, 3);
            p.circle(l, 30), p.ink(kMoon, 2);
            crescent(p, l, 24, 0, hex(0xFFC73A));
            // The caps go on last to cover the body's edges. The body spans 520 to 616, the top
            // cap 510 to 526 and the bottom one 610 to 624. The top cap also hides the end of the
            // wire at 516.
            p.rrect(l.x - 46, l.y - 56, 92, 16, 6), p.ink(kGold, 2);
            p.rrect(l.x - 46, l.y + 44, 92, 14, 6), p.ink(kGold, 2);
            grip(p, c, rh + Pt{0, 4});
            break;
        }
        case 4: {  // a toy rocket, held round its middle, its nose tipped away from her
            Pt b = lh + Pt{8, 0};
            cairo_save(p.cr());
            // The rocket is drawn upright round the origin and then turned by 0.4 radians, about
            // 23 degrees. That carries the nose from (0, -90) to about (35, -83), to the outer
            // side of the hand.
            cairo_translate(p.cr(), b.x, b.y);
            cairo_rotate(p.cr(), 0.4);
            // Painted before the hull, which covers the inner edges of the fins.
            for (double s : {-1.0, 1.0}) p.poly({{s * 24.0, 20}, {s * 46.0, 60}, {s * 24.0, 56}}), p.ink(col, 2);
            p.mirrored({{0, -90}, {22, -50}, {26, 30}, {18, 58}, {0, 58}}, 0.8), p.ink(kSilver, 2.5);
            p.circle({0, -20}, 12), p.ink(hex(0x7FD0FF), 2);
            p.poly({{-14, 58}, {14, 58}, {0, 90}}), p.ink(hex(0xFF8A3D), 2);
            cairo_restore(p.cr());
            grip(p, c, lh + Pt{2, 0});
            break;
        }
        case 5: {  // a book of stars, open
            Pt b{-200, 600};
            for (double s : {-1.0, 1.0}) {
                p.poly({b + Pt{0, -40}, b + Pt{s * 60, -50}, b + Pt{s * 60, 30}, b + Pt{0, 40}}), p.ink(kWhite, 2);
                star(p, b + Pt{s * 30, -8}, 12, s > 0 ? kGold : col);
            }
            // The cover's outline reaches 64 from the spine where the pages reach 60, so a border
            // shows past the paper.
            p.poly({b + Pt{0, -36}, b + Pt{-64, -46}, b + Pt{-64, 36}, b + Pt{0, 46}, b + Pt{64, 36}, b + Pt{64, -46}});
            p.stroke(darker(col, 0.3), 5);
            grip(p, c, rh + Pt{-8, 4});
            break;
        }
        case 6: {  // a sleepy owl friend
            Pt b{192, 620};
            p.ellipse(b + Pt{0, 20}, 42, 54), p.ink(col, 2.5);
            p.ellipse(b + Pt{0, 34}, 26, 34), p.ink(lighter(col, 0.5), 2);
            for (double s : {-1.0, 1.0}) {
                p.poly({b + Pt{s * 24, -26}, b + Pt{s * 40, -52}, b + Pt{s * 38, -18}}), p.ink(col, 2);
                p.circle(b + Pt{s * 16, -4}, 13), p.ink(kWhite, 2);
                // The pupils sit 2 units lower than the whites, which gives the downcast, sleepy
                // look.
                p.circle(b + Pt{s * 16, -2}, 6), p.fill(kInk);
            }
            p.poly({b + Pt{-6, 8}, b + Pt{6, 8}, b + Pt{0, 20}}), p.ink(kGold, 1.5);
            grip(p, c, lh + Pt{-10, 0});
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ hair ornaments

void ornament(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    // Positions come from aroundHead, which takes an angle in degrees with -90 at the top of the
    // head. Angles nearer 0 lie towards positive x.
    switch (item) {
        case 1: {  // a tiara of golden star points
            std::vector<Pt> arc;
            for (int d = -150; d <= -30; d += 10) arc.push_back(aroundHead(c, d, 0));
            p.smooth(arc, false), p.stroke(darker(kGold, 0.45), 10), p.smooth(arc, false), p.stroke(kGold, 6);
            // The steps land on -140, -115, -90, -65 and -40. The test for the large middle star
            // needs an exact hit on -90, so a new start or step must still pass through it.
            for (int d = -140; d <= -40; d += 25) star(p, aroundHead(c, d, 14), d == -90 ? 24 : 15, kGold);
            break;
        }
        case 2:  // a crescent moon clip
            crescent(p, aroundHead(c, -40, 14), 34, -30, kMoon);
            star(p, aroundHead(c, -62, 14), 11, kGold);
            break;
        case 3: {  // a band with a planet orbiting over it
            std::vector<Pt> arc;
            for (int d = -168; d <= -12; d += 12) arc.push_back(aroundHead(c, d, 2));
            p.smooth(arc, false), p.stroke(darker(col, 0.45), 13), p.smooth(arc, false), p.stroke(col, 8);
            // Painted after the band, so the planet stays in front where the two come close.
            planet(p, aroundHead(c, -120, 22), 16, two, kGold);
            break;
        }
        case 4:  // a shooting star pin
            comet(p, aroundHead(c, -145, 18), 70, -20, kGold);
            break;
        case 5: {  // a constellation chain draped over the hair
            std::vector<Pt> pts;
            for (int d = -160; d <= -20; d += 28) pts.push_back(aroundHead(c, d, d % 56 == 0 ? 8 : -4));
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                p.move(pts[i]), p.line(pts[i + 1]), p.stroke(darker(kMoon, 0.4), 7), p.move(pts[i]), p.line(pts[i + 1]),
                    p.stroke(kMoon, 4);
            // The stars follow the chain and cover its joints, where the dark edge of one segment
            // runs over the end of the one before.
            for (Pt q : pts) star(p, q, 19, kMoon);
            break;
        }
        case 6:  // two hair sticks topped with stars
            for (double s : {-1.0, 1.0}) {
                // The bases stand at -130 and -50 degrees, 40 to either side of the top. The tips
                // move a further 46 outwards and 66 up, so the sticks spread apart.
                Pt b = aroundHead(c, -90 + s * 40, -6), t = b + Pt{s * 46, -66};
                p.move(b), p.line(t), p.stroke(darker(col, 0.45), 11), p.move(b), p.line(t), p.stroke(col, 7);
                star(p, t, 25, s > 0 ? kGold : two);
            }
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ hair

void hair(Pen& p, HairKit& k, int item, Rgba col, Rgba two) {
    // The order of calls matters: the hair behind comes first, then faceWindow, then the fringe. A
    // fringe painted before faceWindow would lie under whatever that call does. Sizes built on k.R
    // follow the width of the head.
    switch (item) {
        case 1: {  // a high ponytail streaming out like a comet's tail
            k.cap(190);
            k.lock(
                {{20, -10}, {80, -40}, {170, -10}, {240, 60}, {260, 150}, {230, 120}, {180, 70}, {120, 40}, {60, 30}},
                0.9);
            for (double y : {0.0, 40.0}) k.strand({60, y}, {150, y - 10}, {230, y + 70});
            k.faceWindow(0);
            k.fringeSide(1);
            star(p, {40, -8}, 18, kGold);
            break;
        }
        case 2: {  // a rounded bob curling under like a crescent
            p.mirrored({{0, -12},
                        {k.R + 8, 20},
                        {k.R + 34, 110},
                        {k.R + 38, 200},
                        {k.R + 20, 256},
                        {k.R - 10, 262},
                        {k.R - 2, 226},
                        {k.R - 14, 200},
                        {0, 200}},
                       1.0);
            // The call takes no shape of its own: it paints the path just traced on the pen, so
            // nothing may be traced in between.
            k.mass();
            for (double s : {-1.0, 1.0}) k.strand({s * (k.R + 10), 90}, {s * (k.R + 30), 180}, {s * (k.R + 4), 250});
            k.faceWindow(0);
            k.fringe({{k.R - 10, 92}, {k.R - 40, 78}, {0, 70}, {-k.R + 40, 78}, {-k.R + 10, 92}});
            break;
        }
        case 3: {  // a big round afro with five soft star points
            std::vector<Pt> pts;
            // Ten points 36 degrees apart, the even ones at full radius and the odd ones at 0.8.
            // Starting at -90 puts one star point straight up. The smoothing below rounds the
            // corners, which is why the points look soft.
            for (int i = 0; i < 10; ++i) {
                double a = (-90 + i * 36) * kPi / 180, r = (i % 2 == 0) ? 1.0 : 0.8;
                pts.push_back({std::cos(a) * (k.R + 80) * r, 120 + std::sin(a) * (body::headRy + 70) * r});
            }
            p.smooth(pts, true, 1.0);
            k.mass();
            k.faceWindow(0);
            k.fringeCurly();
            break;
        }
        case 4: {  // long box braids down past the shoulders
            k.cap(200);
            for (double s : {-1.0, 1.0})
                for (int i = 0; i < 4; ++i) {
                    double x = s * (k.R - 18 + i * 14);
                    p.rrect(x - 7, 150 + i * 6, 14, 300 - i * 20, 7), k.mass();
                    for (double y = 170 + i * 6; y < 430 - i * 14; y += 22)
                        p.move({x - 6, y}), p.line({x + 6, y + 8}), p.stroke(withAlpha(darker(col, 0.4), 0.6), 2);
                }
            k.faceWindow(0);
            k.fringe({{k.R - 10, 96},
                      {k.R - 36, 84},
                      {k.R - 60, 96},
                      {20, 84},
                      {-20, 96},
                      {-k.R + 60, 84},
                      {-k.R + 36, 96},
                      {-k.R + 10, 84}},
                     0.5);
            // The beads sit at 452 - 14i, two units below the braid ends, and repeat the x formula
            // from the loop above. A change to the braids' length or spacing must be made here
            // too.
            for (double s : {-1.0, 1.0})
                for (int i = 0; i < 4; ++i)
                    p.circle({s * (k.R - 18 + i * 14), 452.0 - i * 14}, 6), p.ink(i % 2 ? kGold : two, 1.5);
            break;
        }
        case 5: {  // a swirling galaxy bun high at the back
            // The bun is painted before the cap, so the cap covers its base and the bun seems to
            // sit behind the head.
            k.cloud({-30, -24}, 66, 54, 9, 0.05);
            cairo_new_sub_path(p.cr());
            for (int i = 0; i <= 40; ++i) {
                // Two and a quarter turns, with the radius growing from 4 to 54. Starting at 4
                // keeps the middle of the swirl open, and the 0.8 on y matches the flattened shape
                // of the bun. The centre repeats the bun's own (-30, -24).
                double t = i / 40.0, a = t * 4.5 * kPi, rr = 4 + 50 * t;
                Pt q{-30 + std::cos(a) * rr, -24 + std::sin(a) * rr * 0.8};
                i == 0 ? p.move(q) : p.line(q);
            }
            p.stroke(withAlpha(lighter(col, 0.5), 0.8), 4);
            k.cap(190);
            k.faceWindow(0);
            k.fringeSide(-1);
            for (Pt q : {Pt{-70, -40}, Pt{0, -60}, Pt{-20, 0}}) sparklePath(p, q, 8), p.fill(kWhite);
            break;
        }
        case 6: {  // twin low pigtails of corkscrew curls
            k.cap(200);
            for (double s : {-1.0, 1.0}) {
                // The curls are 40 apart and 44 high before tilting, so they overlap slightly, and
                // the shift of 10 on every second one makes the corkscrew. The tie follows them
                // and covers the top of the first.
                for (int i = 0; i < 6; ++i)
                    p.ellipse({s * (k.R + 28 + (i % 2) * 10), 220.0 + i * 40}, 26, 22, s * 20), k.mass();
                k.tie({s * (k.R + 14), 200}, two);
            }
            k.faceWindow(0);
            k.fringeCurly();
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ necklaces

void necklace(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // a star pendant
            chainLine(p, neckChain(50, 32), kGold, 2.5);
            // The pendant's place is written out and not taken from the chain, so a longer or
            // shorter chain needs a new y here.
            star(p, {0, 360}, 22, kGold);
            break;
        case 2:  // a choker with a crescent moon
            p.rrect(-28, 266, 56, 16, 7), p.ink(kNight, 2);
            crescent(p, {0, 296}, 16, -90, kMoon);
            break;
        case 3: {  // beads like planets
            auto pts = neckChain(44, 40, 8);
            for (size_t i = 0; i < pts.size(); ++i) {
                // Large and small beads alternate, and the remainder keeps the colour index below
                // 6 however many points the chain has.
                p.circle(pts[i], i % 2 ? 8 : 11), p.ink(c.palette[i % 6], 1.5);
                shine(p, pts[i] + Pt{-3, -3}, 2.5);
            }
            break;
        }
        case 4: {  // three strands of a constellation
            for (int k = 0; k < 3; ++k) {
                auto pts = neckChain(30 + k * 22, 30 + k * 6, 6);
                for (size_t i = 0; i + 1 < pts.size(); ++i) p.move(pts[i]), p.line(pts[i + 1]), p.stroke(kMoon, 2);
                // Stars go on every second point and leave out both ends of the strand. With seven
                // points they would be at 1, 3 and 5.
                for (size_t i = 1; i + 1 < pts.size(); i += 2) star(p, pts[i], 7, kMoon);
            }
            break;
        }
        case 5:  // a comet on a long chain
            chainLine(p, neckChain(96, 30), kSilver, 2.5);
            comet(p, {0, 392}, 48, -60, col);
            break;
        case 6:  // a wide collar full of stars
            p.smooth({{-70, 300},
                      {-30, 290},
                      {0, 296},
                      {30, 290},
                      {70, 300},
                      {78, 330},
                      {40, 352},
                      {0, 360},
                      {-40, 352},
                      {-78, 330}},
                     true, 0.8);
            p.ink(kNight, 2.5);
            for (Pt q : {Pt{-50, 318}, Pt{-20, 336}, Pt{14, 334}, Pt{46, 318}}) star(p, q, 9, kGold);
            (void)two;
            break;
        default: break;
    }
}

}  // namespace

// The functions are matched to the slots by position alone. Dress, top, skirt, accessory, ornament
// and necklace share one signature, and gloves, shoes and bracelets share another, so swapping two
// within a group would still compile and draw the wrong piece. A const at namespace scope is also
// private to its file unless an earlier declaration marks it extern.
const ThemeWardrobe kSkyWardrobe{dress, top, skirt, gloves, shoes, bracelets, accessory, ornament, hair, necklace};

}  // namespace artgen
