// Aria's wardrobe: the sea. Mermaid tails, waves, shells, starfish, pearls and sailor stripes.
#include <cmath>

#include "garment.hpp"
#include "hair.hpp"
#include "motifs.hpp"

namespace artgen {

namespace {

// Draws the sea wardrobe as flat painted shapes: clothes, hand and foot wear, jewellery, props,
// ornaments and hairstyles. Callers reach the ten drawing functions through the table at the end;
// each switches on an item number from 1 to 6 and paints nothing for any other number. The
// functions keep no state between calls, so everything passes through the Pen, or the HairKit for
// hair. Order of calls matters throughout, because later paint covers earlier paint. The clothes
// and jewellery share one coordinate system in which x = 0 is the body's centre line and y grows
// downwards.
const Rgba kNavy = hex(0x24407A);
// The named colours here are fixed accents. They stay the same whatever col and two the caller
// passes, so anchors are navy or coral and cords are sand on every recolouring.
const Rgba kSeaweed = hex(0x2E9E6A);
const Rgba kCoralRed = hex(0xFF5A5F);
const Rgba kSand = hex(0xF2C46D);

// A wavy ribbon hanging from `top` down to `bottom` (tentacles, seaweed).
void ribbon(Pen& p, Pt top, double bottom, double width, double swing, Rgba col) {
    std::vector<Pt> l, r;
    const int n = 6;
    // The loop runs from 0 to n inclusive, which gives seven points on each edge and puts the last
    // pair exactly at bottom.
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n, y = top.y + (bottom - top.y) * t;
        // The sine is zero at t = 0, so the ribbon starts exactly at top.x, then sways through 1.1
        // full waves. Here w is a half width that tapers to 40 percent: a width of 9 gives a
        // ribbon 18 across at the top and 7.2 at the end.
        double x = top.x + std::sin(t * kPi * 2.2) * swing, w = width * (1 - 0.6 * t);
        l.push_back({x - w, y});
        r.push_back({x + w, y});
    }
    std::vector<Pt> pts = l;
    // The right edge is added backwards, so the outline runs down the left side and up the right.
    // In forward order the closed shape would cross itself.
    for (auto it = r.rbegin(); it != r.rend(); ++it) pts.push_back(*it);
    p.smooth(pts, true, 0.8);
    p.ink(col, 2);
}

// ------------------------------------------------------------------ dresses

void dress(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    // Of the dresses, the mermaid gown and the ball gown use two, for their shells and pearls. The
    // others are coloured from col and the fixed accents.
    switch (item) {
        case 1: {  // mermaid gown: fitted to the knee, then a fin to the ankles
            // The points describe the right half alone, from the centre line at the neck to the
            // centre line at the hem. The half width narrows to 70 at y 760 and then flares to 168
            // at y 940 for the fin.
            skirtFabric(p, c,
                        {{0, 330},
                         {40, 322},
                         {66, 312},
                         {88, 330},
                         {86, 380},
                         {66, 462},
                         {88, 570},
                         {78, 690},
                         {70, 760},
                         {120, 860},
                         {168, 940},
                         {110, 930},
                         {60, 946},
                         {0, 930}},
                        col, Print::Scales, withAlpha(lighter(col, 0.55), 0.9), 0.7, 0.8);
            // These are the rays of the fin. They start just below the narrow point at y 760 and
            // stop short of the hem, the outer one at x 150 where the fin reaches 168.
            for (double s : {-1.0, 1.0}) {
                p.move({s * 68.0, 770}), p.curve({s * 100.0, 840}, {s * 130.0, 890}, {s * 150.0, 930}),
                    p.stroke(withAlpha(darker(col, 0.3), 0.6), 3);
                p.move({s * 30.0, 790}), p.curve({s * 40.0, 850}, {s * 50.0, 900}, {s * 56.0, 940}),
                    p.stroke(withAlpha(darker(col, 0.3), 0.6), 3);
            }
            // The tilt is multiplied by s as well as the position, so the two shells lean as
            // mirror images.
            for (double s : {-1.0, 1.0}) shell(p, {s * 36.0, 360}, 26, s * 20, lighter(two, 0.2));
            // The band ends at x 70 on both sides, the same half width as the gown at y 760, so it
            // marks the line where the fin begins.
            p.move({-70, 764}), p.curve({-30, 744}, {30, 744}, {70, 764}), p.stroke(kSand, 7);
            break;
        }
        case 2: {  // sailor dress with a big collar and a pleated skirt
            auto pts = bodice(326, 474, 66);
            // These points carry the bodice outline on down to the hem and finish at x = 0, so
            // bodice and skirt are filled as one piece with no seam at the waist.
            for (Pt q : {Pt{90, 560}, Pt{128, 690}, Pt{60, 706}, Pt{0, 700}}) pts.push_back(q);
            // The sleeves go down before the dress so that the body of the dress covers their
            // inner ends.
            for (double s : {-1.0, 1.0}) capSleeve(p, s, col);
            skirtFabric(p, c, pts, col, Print::None, kWhite, 1, 0.6);
            // The pleats fan out: i = 3 runs from x 36 at the waist to x 102 at the hem, while i =
            // 0 hangs straight. The commas make move, line and stroke a single statement, which is
            // the whole loop body. A semicolon among them would push the rest out of the loop. The
            // same form is used all through these functions.
            for (int i = -3; i <= 3; ++i)
                p.move({i * 12.0, 500}), p.line({i * 34.0, 700}), p.stroke(withAlpha(darker(col, 0.3), 0.45), 2.5);
            // The collar goes on after the skirt and pleats so that it lies on top. The lambda
            // lays down the path and fabric is handed the colour to paint it with. Both sides of
            // the collar are listed, so nothing has to be mirrored.
            fabric(
                p,
                [&] {
                    p.poly({{-70, 306},
                            {-94, 336},
                            {-80, 396},
                            {0, 410},
                            {80, 396},
                            {94, 336},
                            {70, 306},
                            {40, 318},
                            {0, 372},
                            {-40, 318}});
                },
                kWhite);
            // The navy trim keeps a little inside the collar's edge, for example x 84 where the
            // collar reaches 94, so a white margin shows.
            for (double s : {-1.0, 1.0})
                p.move({s * 84.0, 346}), p.line({s * 72.0, 388}), p.line({s * 6.0, 400}), p.stroke(kNavy, 4);
            bow(p, {0, 392}, 26, kCoralRed);
            // The band runs from x -128 to 128, matching the skirt's half width of 128 at y 690.
            // Widening the skirt means changing both.
            p.rrect(-128, 682, 256, 16, 8), p.ink(kWhite, 2);
            break;
        }
        case 3: {  // wave dress: the hem rolls like a wave
            std::vector<Pt> pts = bodice(330, 466, 62);
            for (Pt q : {Pt{98, 560}, Pt{128, 650}}) pts.push_back(q);
            std::vector<Pt> hem;
            // Nine points step from x 136 to the centre in strides of 17, and the odd ones sit 22
            // lower: i = 1 gives (119, 722). The last index is even, so the hem meets the centre
            // line at (0, 700) and the halves join on a crest.
            for (int i = 0; i <= 8; ++i) {
                double t = i / 8.0, x = 136 - t * 136;
                hem.push_back({x, 700 + ((i % 2) ? 22.0 : 0.0)});
            }
            for (Pt q : hem) pts.push_back(q);
            skirtFabric(p, c, pts, col, Print::Waves, withAlpha(kWhite, 0.75), 0.9, 0.9);
            for (double x = -110; x <= 110; x += 55) {
                // cairo_arc draws a straight line from the current point, if there is one, to the
                // start of the arc. Opening a new sub path first drops that point, so each curl
                // stands alone.
                cairo_new_sub_path(p.cr());
                // Cairo's angles run clockwise on screen because y points down. This sweep goes
                // from the left over the top to the lower right and leaves the gap underneath,
                // like a curling crest.
                cairo_arc(p.cr(), x, 690, 14, kPi * 0.9, kPi * 2.3);
                p.stroke(kWhite, 5);
            }
            // Unlike the cap sleeves, these puffs are painted after the dress and so sit on top of
            // its shoulders.
            for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.35), 0.9);
            sash(p, 468, 64, kWhite, false);
            starfish(p, {40, 468}, 18, 10, kCoralRed);
            break;
        }
        case 4: {  // jellyfish dress: a round bell with ribbons floating below
            // The ribbons are drawn first so that the bell hides their upper ends. The middle one
            // hangs to y 790 and each step outwards is 22 shorter, so the outermost end at 724.
            // They also grow paler towards the sides, from 0.35 to 0.5.
            for (int i = -3; i <= 3; ++i)
                ribbon(p, {i * 34.0, 600}, 790 - std::abs(i) * 22, 9, 10,
                       withAlpha(lighter(col, 0.35 + 0.05 * std::abs(i)), 0.95));
            std::vector<Pt> bell{{0, 440}, {60, 440}, {120, 500}, {148, 570}};
            // The bell's side stops at (148, 570), just above where the hem starts at half width
            // 148. The hem points then complete the outline, so the two 148s must stay equal.
            for (Pt q : hemRight(148, 600, 5, 14, Hem::Scallop)) bell.push_back(q);
            skirtFabric(p, c, bell, col, Print::Dots, withAlpha(lighter(col, 0.6), 0.8), 0.8, 0.8);
            // The bell starts at y 440, higher than the waist at 462, so the bodice painted over
            // it overlaps and leaves no gap.
            mirroredFabric(p, bodice(332, 462, 60), 0.9, lighter(col, 0.3));
            for (double s : {-1.0, 1.0}) strap(p, s, lighter(col, 0.3));
            for (double x : {-60.0, 0.0, 60.0}) bubble(p, {x, 520}, 10);
            break;
        }
        case 5: {  // seashell ball gown: fan pleats and a scalloped hem, to the ankles
            std::vector<Pt> pts{{0, 462}, {62, 462}, {120, 580}, {180, 740}, {214, 900}};
            // The hem uses the same half width, 214, as the last side point. If one changes
            // without the other, the outline gets a step at the corner.
            for (Pt q : hemRight(214, 920, 7, 22, Hem::Scallop)) pts.push_back(q);
            skirtFabric(p, c, pts, col, Print::None, kWhite, 1, 0.85);
            // Thirteen pleats spread from 6 apart at the waist to 32 apart at the hem. The
            // outermost reaches x 192, inside the skirt's 214.
            for (int i = -6; i <= 6; ++i)
                p.move({i * 6.0, 480}), p.line({i * 32.0, 920}), p.stroke(withAlpha(darker(col, 0.25), 0.5), 3);
            for (double x = -160; x <= 160; x += 80) pearl(p, {x, 890}, 9, lighter(two, 0.4));
            mirroredFabric(p, bodice(336, 466, 60), 0.9, lighter(col, 0.15));
            // a fan-shaped shell cape over the shoulders
            fabric(
                p,
                [&] {
                    std::vector<Pt> fan{{0, 300}};
                    for (int i = 0; i <= 6; ++i) {
                        double a = kPi * (0.5 - 0.45 * i / 6.0);
                        // Odd steps are pulled in by 6 percent, so the horizontal radius
                        // alternates between 150 and 141 and the edge looks scalloped.
                        fan.push_back({std::cos(a) * 150 * ((i % 2) ? 0.94 : 1.0),
                                       300 + std::sin(a) * 110 * ((i % 2) ? 0.94 : 1.0) - 40});
                    }
                    fan.push_back({40, 372});
                    fan.push_back({0, 380});
                    p.mirrored(fan, 0.8);
                },
                lighter(col, 0.4));
            // All eleven ribs start from (0, 340). The middle one ends at y 370 and the outer ones
            // climb to y 330 at x 130, since each step sideways raises the end by 8.
            for (int i = -5; i <= 5; ++i)
                p.move({0, 340}), p.line({i * 26.0, 300 + 70 - std::abs(i) * 8.0}),
                    p.stroke(withAlpha(darker(col, 0.2), 0.5), 2.5);
            // The pearl is drawn last, over the point where all the ribs meet.
            pearl(p, {0, 344}, 10);
            break;
        }
        case 6: {  // coral sundress: one shoulder, a slanted ruffle hem
            // The two sides differ, with one bare shoulder and a slanted hem, so the outline is
            // listed all the way round in body coordinates. Mirroring half of it would lose the
            // slant.
            garmentFabric(
                p, c,
                [&] {
                    p.smooth({{-74, 356},
                              {-20, 340},
                              {40, 322},
                              {66, 304},
                              {88, 330},
                              {80, 392},
                              {66, 462},
                              {100, 580},
                              {126, 660},
                              {60, 700},
                              {-20, 750},
                              {-110, 800},
                              {-120, 700},
                              {-100, 560},
                              {-70, 462},
                              {-80, 392}},
                             true, 0.8);
                },
                col);
            // The ruffle is eight discs along the slanted hem, each about 34 further left and 19
            // lower than the one before. Dividing by 7.0 puts a disc at each end; an integer 7
            // would leave the first seven on the same spot.
            for (int i = 0; i < 8; ++i) {
                Pt q = lerp(Pt{126, 664}, Pt{-114, 800}, i / 7.0);
                p.circle(q + Pt{0, 6}, 16), p.ink(lighter(col, 0.35), 1.5);
            }
            // Each b is the foot of a coral sprig. Negative y offsets go up, so the stem rises 40
            // and two side twigs leave it at 20 and 12.
            for (Pt b : {Pt{-40, 520}, Pt{30, 600}, Pt{-60, 660}}) {
                p.move(b), p.line(b + Pt{0, -40}), p.stroke(kWhite, 5);
                p.move(b + Pt{0, -20}), p.line(b + Pt{14, -40}), p.stroke(kWhite, 4);
                p.move(b + Pt{0, -12}), p.line(b + Pt{-14, -30}), p.stroke(kWhite, 4);
            }
            // A single strap on the positive x side makes the dress one-shouldered.
            p.move({60, 306}), p.line({70, 336}), p.stroke(darker(col, 0.2), 10);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ tops

void top(Pen& p, const Character&, int item, Rgba col, Rgba two) {
    // The character is not used here. The second colour matters to the shell crop top alone.
    switch (item) {
        case 1: {  // sailor top with a square collar and a tie
            // The sleeves are painted first and the torso then covers their inner edges.
            // Multiplying x by s turns one list of points into both sleeves.
            for (double s : {-1.0, 1.0})
                smoothFabric(p,
                             {{s * 62.0, 304}, {s * 100.0, 306}, {s * 124.0, 362}, {s * 100.0, 380}, {s * 78.0, 366}},
                             1.0, col);
            mirroredFabric(p, torso(520, 326, 80), 0.8, col);
            fabric(
                p,
                [&] {
                    p.poly({{-64, 304},
                            {-100, 330},
                            {-92, 380},
                            {0, 376},
                            {92, 380},
                            {100, 330},
                            {64, 304},
                            {30, 318},
                            {0, 366},
                            {-30, 318}});
                },
                kNavy);
            for (double s : {-1.0, 1.0})
                p.move({s * 90.0, 340}), p.line({s * 84.0, 372}), p.line({s * 8.0, 370}), p.stroke(kWhite, 3);
            // The tie comes after the collar and starts at y 372, just above the collar's lower
            // edge at 376, so the two overlap.
            p.poly({{-10, 372}, {10, 372}, {22, 440}, {0, 428}, {-22, 440}}), p.ink(kCoralRed, 2);
            p.move({-80, 506}), p.line({80, 506}), p.stroke(kNavy, 6);
            break;
        }
        case 2: {  // striped long-sleeved top with a boat neck
            // This top ignores both passed colours: it is white with navy stripes and a coral
            // anchor on every recolouring.
            for (double s : {-1.0, 1.0}) longSleeve(p, s, 470, kWhite, Print::Stripes, withAlpha(kNavy, 0.9));
            mirroredFabric(p, torso(524, 318, 78), 0.8, kWhite, Print::Stripes, withAlpha(kNavy, 0.9));
            p.move({-54, 312}), p.curve({-20, 324}, {20, 324}, {54, 312}), p.stroke(kNavy, 6);
            anchor(p, {-40, 430}, 16, kCoralRed);
            break;
        }
        case 3: {  // crop top with a shell on the front and a scalloped edge
            mirroredFabric(p,
                           withHem({{0, 348}, {40, 336}, {52, 306}, {70, 306}, {84, 340}, {84, 400}}, 84, 420, 4, 14,
                                   Hem::Scallop),
                           0.8, col);
            // The straps are painted after the top and run over its upper points at y 306, hiding
            // the join.
            for (double s : {-1.0, 1.0})
                p.move({s * 60.0, 340}), p.line({s * 62.0, 302}), p.stroke(darker(col, 0.1), 10);
            shell(p, {0, 382}, 30, 0, lighter(two, 0.3));
            break;
        }
        case 4: {  // long tunic with a wavy hem
            for (double s : {-1.0, 1.0}) capSleeve(p, s, col);
            fabric(
                p,
                [&] {
                    // The hem is joined to the side points first and the whole half is then
                    // mirrored in one go, so the wave meets the side seam without a break.
                    auto pts =
                        withHem({{0, 326}, {30, 314}, {60, 306}, {86, 318}, {92, 350}, {82, 392}, {70, 450}, {96, 540}},
                                100, 570, 4, 18, Hem::Wave);
                    p.mirrored(pts, 0.8);
                },
                col, Print::Waves, withAlpha(lighter(col, 0.6), 0.8), 0.8);
            p.move({-30, 324}), p.curve({-14, 354}, {14, 354}, {30, 324}), p.stroke(kWhite, 5);
            break;
        }
        case 5: {  // sparkly fish-scale top with fluttering cap sleeves
            // As with the other tops, the sleeves come first so the torso can cover their inner
            // edges.
            for (double s : {-1.0, 1.0}) {
                p.smooth({{s * 60.0, 304},
                          {s * 110.0, 302},
                          {s * 140.0, 350},
                          {s * 120.0, 372},
                          {s * 100.0, 358},
                          {s * 80.0, 366}});
                p.ink(lighter(col, 0.3), 2.5);
            }
            mirroredFabric(p, torso(500, 330, 72), 0.8, col, Print::Scales, withAlpha(lighter(col, 0.6), 0.95), 0.6);
            p.move({-34, 326}), p.curve({-14, 340}, {14, 340}, {34, 326}), p.stroke(lighter(col, 0.4), 5);
            break;
        }
        case 6: {  // a short-sleeved beach hoodie: a hood round the shoulders, drawstrings and a starfish patch
            for (double s : {-1.0, 1.0}) capSleeve(p, s, col);
            mirroredFabric(p, torso(520, 322, 84), 0.8, col);
            // The hood is laid over the finished torso. Its outline goes across the top edge and
            // back along the lower one, which dips to y 350 at the front.
            p.smooth({{-126, 356}, {-110, 296}, {0, 286}, {110, 296}, {126, 356}, {70, 336}, {0, 350}, {-70, 336}},
                     true, 0.9);
            p.ink(lighter(col, 0.2), 2.5);
            // Each drawstring starts at y 338, on the hood, so the strings have to follow it. The
            // small disc at the lower end is a knot.
            for (double s : {-1.0, 1.0})
                p.move({s * 14.0, 338}), p.line({s * 18.0, 400}), p.stroke(kWhite, 3), p.circle({s * 18.0, 404}, 4),
                    p.fill(kWhite);
            p.rrect(-50, 456, 100, 44, 14), p.ink(darker(col, 0.1), 2);
            starfish(p, {-30, 430}, 22, 0, kCoralRed);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ skirts

void skirt(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    // Where a skirt has a waistband, it is painted after the skirt, and buttons or shells come
    // after that. The sarong has no waistband. The second colour is used for the sarong's print
    // and the seaweed skirt's shells.
    switch (item) {
        case 1: {  // mermaid tail skirt with a fin at the ankles
            skirtFabric(
                p, c,
                {{0, 462}, {68, 462}, {90, 570}, {72, 720}, {62, 800}, {110, 880}, {150, 950}, {80, 936}, {0, 950}},
                col, Print::Scales, withAlpha(lighter(col, 0.55), 0.9), 0.65, 0.8);
            for (double s : {-1.0, 1.0})
                p.move({s * 60.0, 806}), p.curve({s * 90.0, 860}, {s * 120.0, 900}, {s * 140.0, 940}),
                    p.stroke(withAlpha(darker(col, 0.3), 0.6), 3);
            waistband(p, kSand);
            break;
        }
        case 2: {  // three tiers of waves
            // Each row holds the top, the bottom and the half width of one tier. Neighbouring
            // tiers share 20 units of height, for example 540 to 560, so no gap can open between
            // them.
            const double tiers[3][3] = {{462, 560, 100}, {540, 640, 126}, {620, 720, 152}};
            // The tiers are painted from the lowest to the highest, so each hem hangs over the top
            // of the tier below. Counting upwards would hide the hems.
            for (int t = 2; t >= 0; --t) {
                // The local name top hides the function of the same name inside this loop.
                double top = tiers[t][0], bot = tiers[t][1], w = tiers[t][2];
                // The first tier starts at the waist's half width of 66, and the others at 72
                // percent of their own width. The second therefore starts at about 91, narrower
                // than the first tier's hem at 100, which covers it.
                skirtFabric(
                    p, c,
                    withHem({{0, top}, {t == 0 ? 66 : w * 0.72, top}, {w, bot - 14}}, w, bot - 14, 4, 16, Hem::Wave),
                    t == 1 ? lighter(col, 0.35) : col, Print::None, kWhite, 1, 0.9);
            }
            waistband(p, kWhite);
            break;
        }
        case 3: {  // sarong tied at the hip, hanging in a slant
            garmentFabric(
                p, c,
                [&] {
                    // The hem falls from y 680 on the left to y 820 on the right. The sides
                    // differ, so the full outline is listed.
                    p.smooth({{-66, 462},
                              {66, 462},
                              {96, 560},
                              {118, 700},
                              {100, 820},
                              {40, 780},
                              {-40, 720},
                              {-110, 680},
                              {-100, 560}},
                             true, 0.7);
                },
                col, Print::Flowers, withAlpha(lighter(two, 0.3), 0.85), 1.1);
            p.move({80, 480}), p.curve({100, 540}, {90, 600}, {110, 640}), p.stroke(darker(col, 0.3), 8);
            // The knot is painted after the hanging end and covers the place where it starts.
            p.circle({78, 478}, 14), p.ink(darker(col, 0.1), 2);
            break;
        }
        case 4: {  // sailor pleated skirt with a stripe at the hem
            // This skirt is fixed in navy, white and gold and takes neither passed colour.
            skirtFabric(p, c, {{0, 462}, {66, 462}, {100, 560}, {132, 664}, {66, 672}, {0, 668}}, kNavy, Print::None,
                        kWhite, 1, 0.4);
            for (int i = -4; i <= 4; ++i)
                p.move({i * 14.0, 478}), p.line({i * 30.0, 668}), p.stroke(withAlpha(lighter(kNavy, 0.3), 0.7), 2.5);
            // The stripe stops at x 124 because the skirt is only about 126 wide from the centre
            // at this height. A longer line would stick out past the sides.
            p.move({-124, 644}), p.line({124, 644}), p.stroke(kWhite, 6);
            waistband(p, kNavy);
            for (double x : {-30.0, 30.0}) p.circle({x, 464}, 6), p.ink(kGold, 1.5);
            break;
        }
        case 5: {  // seaweed fringe over a short skirt
            skirtFabric(p, c, {{0, 462}, {66, 462}, {92, 540}, {50, 560}, {0, 556}}, col);
            // Eleven strands alternate between two lengths and two greens. In C++ a negative odd i
            // gives -1 for i % 2, which still counts as true, so the left side alternates like the
            // right. Odd strands end at y 660 and even ones at 700.
            for (int i = -5; i <= 5; ++i)
                ribbon(p, {i * 17.0, 480}, 690 + (i % 2 ? -30 : 10), 8, 8, i % 2 ? kSeaweed : lighter(kSeaweed, 0.25));
            waistband(p, darker(col, 0.1));
            for (double x : {-40.0, 40.0}) shell(p, {x, 466}, 14, 0, lighter(two, 0.3));
            break;
        }
        case 6: {  // a scallop-shell skirt: ribbed and fanned out
            std::vector<Pt> pts{{0, 462}, {64, 462}, {130, 580}, {176, 690}};
            for (Pt q : hemRight(176, 700, 6, 24, Hem::Scallop)) pts.push_back(q);
            skirtFabric(p, c, pts, col, Print::None, kWhite, 1, 0.8);
            // The ribs fan out from 6 apart at the waist to 27 apart at the hem, so the outermost
            // ends at x 162, inside the skirt's 176.
            for (int i = -6; i <= 6; ++i)
                p.move({i * 6.0, 476}), p.line({i * 27.0, 712}), p.stroke(withAlpha(lighter(col, 0.5), 0.8), 4);
            waistband(p, lighter(col, 0.3));
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ gloves

void gloves(Pen& p, const Character&, int item, double s, Rgba col, Rgba) {
    // One call draws one glove. The side s is 1 or -1 and multiplies x alone, so every shape is
    // written for the positive side and flipped for the other hand. The sailor gloves and the crab
    // mittens ignore col.
    switch (item) {
        case 1:  // short gloves with little fins at the wrist
            // The fin is painted before the glove, which then covers its base.
            p.smooth({{s * 156.0, 556}, {s * 180.0, 540}, {s * 186.0, 562}, {s * 166.0, 578}}),
                p.ink(lighter(col, 0.3), 2);
            glove(p, s, 560, col);
            break;
        case 2:  // long gloves above the elbow with pearl buttons
            glove(p, s, 420, col);
            // The x comes from the arm's inner edge at each height, so the pearls follow the slope
            // of the arm instead of standing in a straight column.
            for (double y : {470.0, 500.0, 530.0}) pearl(p, {s * (armInner(y) + 4), y}, 5);
            // a ruffle flares round the top
            p.smooth({{s * 88.0, 412}, {s * 118.0, 396}, {s * 160.0, 400}, {s * 150.0, 428}, {s * 90.0, 434}}, true,
                     0.8),
                p.ink(lighter(col, 0.4), 2);
            break;
        case 3:  // scaly gloves to mid-forearm
            glove(p, s, 490, col);
            // This gives four rows, at 500, 516, 532 and 548; the next would be 564, past the
            // limit.
            for (double y = 500; y < 560; y += 16)
                for (double d = -1; d <= 1; d += 1) {
                    // Each row is centred midway between the arm's two edges. The three scales are
                    // 11 apart and 12 wide, so neighbours overlap by 1 and leave no gaps.
                    double x = (armInner(y) + armOuter(y)) / 2 + d * 11;
                    p.move({s * (x - 6), y}), p.curve({s * (x - 6), y + 7}, {s * (x + 6), y + 7}, {s * (x + 6), y}),
                        p.stroke(withAlpha(lighter(col, 0.6), 0.9), 2);
                }
            break;
        case 4:  // sailor gloves: navy with white stripes at the cuff and a gold button
            glove(p, s, 540, kNavy);
            armBand(p, s, 548, 7, kWhite);
            armBand(p, s, 562, 5, kWhite);
            bow(p, {s * 168.0, 548}, 16, kCoralRed, s * 20);
            break;
        case 5: {  // crab-claw mittens
            // two big pincers that open at the tip
            Pt h = body::hand;
            glove(p, s, 556, kCoralRed, GloveCut::Mitten, 1.1);
            // Both pincers are placed relative to the hand, so they move with it. They are painted
            // over the mitten, and a narrow gap between them forms the open claw.
            p.smooth({{s * (h.x - 26), h.y},
                      {s * (h.x - 30), h.y + 34},
                      {s * (h.x - 14), h.y + 50},
                      {s * (h.x - 6), h.y + 28}},
                     true, 0.8),
                p.ink(kCoralRed, 2.5);
            p.smooth({{s * (h.x + 4), h.y},
                      {s * (h.x + 30), h.y + 26},
                      {s * (h.x + 14), h.y + 52},
                      {s * (h.x + 2), h.y + 34}},
                     true, 0.8),
                p.ink(kCoralRed, 2.5);
            // The eyes are a pair at equal distances from the hand's centre, so d needs no factor
            // s. The pupil follows the white because it lies on top of it.
            for (double d : {-8.0, 8.0})
                p.circle({s * (h.x + d), h.y - 20}, 5), p.fill(kWhite), p.circle({s * (h.x + d), h.y - 20}, 2.5),
                    p.fill(kInk);
            break;
        }
        case 6:  // gloves whose cuff curls like a breaking wave
            glove(p, s, 516, col);
            for (double d : {-1.0, 0.0, 1.0}) {
                // The middle of the arm is measured at y 520, close to the glove's edge at 516.
                // The crests span y 494 to 524 and so straddle that edge.
                double x = (armInner(520) + armOuter(520)) / 2 + d * 16;
                p.smooth({{s * (x - 10), 522},
                          {s * (x - 6), 500},
                          {s * (x + 10), 494},
                          {s * (x + 14), 510},
                          {s * (x + 4), 512},
                          {s * (x + 4), 524}},
                         true, 0.8);
                p.ink(lighter(col, 0.55), 1.8);
            }
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ shoes

void shoes(Pen& p, const Character&, int item, double s, Rgba col, Rgba two) {
    // The side is already part of fx. Parts that are even about the foot are written as fx plus or
    // minus a number, while parts that belong to one side of it need s again.
    const double fx = s * body::foot.x, fy = body::foot.y;
    switch (item) {
        case 1:  // flip-flops with a starfish
            // Open shoes lay the sole first and put the straps over it.
            shoeSole(p, fx, col, 36, 12);
            p.move({fx - 26, fy + 6}), p.line({fx, fy - 22}), p.line({fx + 26, fy + 6}), p.stroke(lighter(col, 0.3), 6);
            starfish(p, {fx, fy - 20}, 13, 0, kCoralRed);
            break;
        case 2:  // boat shoes with laces
            shoeToe(p, fx, 944, col);
            p.smooth({{fx - 30, 950}, {fx + 30, 950}, {fx + 24, 968}, {fx - 24, 968}}, true, 0.5),
                p.ink(lighter(col, 0.25), 2);
            for (double y : {954.0, 962.0}) p.move({fx - 14, y}), p.line({fx + 14, y + 4}), p.stroke(kWhite, 3);
            // On closed shoes the sole comes after the toe, so that it covers the lower edge of
            // the upper.
            shoeSole(p, fx, kWhite, 36, 14);
            bow(p, {fx + s * 34, 950}, 14, kWhite, s * 30);
            break;
        case 3:  // jelly sandals: a cage of bright straps
            shoeSole(p, fx, darker(col, 0.2), 34, 12);
            // The straps lean inwards as they rise, because the upper end uses 80 percent of the
            // offset: 22 at the sole becomes 17.6 at y 940.
            for (double x : {-22.0, -8.0, 8.0, 22.0})
                p.move({fx + x, fy + 10}), p.line({fx + x * 0.8, 940}), p.stroke(withAlpha(col, 0.9), 5);
            for (double y : {944.0, 962.0})
                p.move({fx - 28, y}), p.line({fx + 28, y}), p.stroke(withAlpha(col, 0.9), 5);
            p.move({fx - 24, 922}), p.line({fx + 24, 922}), p.stroke(withAlpha(col, 0.9), 6);
            break;
        case 4: {  // tall boots with a wave round the top
            shoeShaft(p, s, 840, col, 4);
            shoeToe(p, fx, 945, col);
            // the cuff breaks outwards like a wave
            p.smooth({{fx - s * 36, 840},
                      {fx + s * 40, 830},
                      {fx + s * 76, 800},
                      {fx + s * 74, 836},
                      {fx + s * 48, 862},
                      {fx - s * 34, 866}},
                     true, 0.8);
            p.ink(lighter(col, 0.45), 2.5);
            shoeSole(p, fx, darker(col, 0.3));
            break;
        }
        case 5:  // slippers with a little heel and a shell on the toe
            // The rectangle is placed by its left edge, so subtracting 7, half its width of 14,
            // centres the heel on fx - s * 30. It goes first so that the shoe covers its top.
            p.rrect(fx - s * 30 - 7, fy - 4, 14, 24, 4), p.ink(darker(col, 0.3), 2);
            shoeToe(p, fx, 956, col);
            shell(p, {fx + s * 6, 968}, 17, 0, lighter(two, 0.3));
            shoeSole(p, fx, darker(col, 0.3), 32, 10);
            break;
        case 6:  // ankle boots with fins at the ankles
            // Both fins belong to the same ankle, one on each side, so d stands in for s here. The
            // boot shaft is painted afterwards and hides their bases.
            for (double d : {-1.0, 1.0})
                p.smooth({{fx + d * 30, 906}, {fx + d * 62, 874}, {fx + d * 66, 910}, {fx + d * 34, 930}}),
                    p.ink(lighter(col, 0.35), 2);
            shoeShaft(p, s, 890, col);
            shoeToe(p, fx, 950, col);
            shoeSole(p, fx, darker(col, 0.35));
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ bracelets

void bracelets(Pen& p, const Character&, int item, double s, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // a strand of tinted pearls
            // The position across the wrist runs from -1 to 1, giving seven evenly spaced pearls.
            // The 2.0 keeps the division in floating point; with whole numbers the steps would be
            // lost.
            for (int i = 0; i <= 6; ++i) pearl(p, acrossWrist(s, -1 + 2.0 * i / 6), 8.5, col);
            break;
        case 2:  // a shell on a cord
            wristBand(p, s, 0, 4, kSand);
            shell(p, acrossWrist(s, 0.1) + Pt{0, 18}, 19, 0, col);
            break;
        case 3:  // a cuff with wave crests curling up the arm
            wristBand(p, s, 0, 10, col);
            for (double t : {-0.7, 0.0, 0.7}) {
                // The third argument lifts the crests by 10, so they rise from the band's upper
                // side.
                Pt q = acrossWrist(s, t, -10);
                p.smooth({q + Pt{-10, 6}, q + Pt{-6, -10}, q + Pt{8, -14}, q + Pt{10, -2}, q + Pt{2, 0}, q + Pt{4, 6}},
                         true, 0.8);
                p.ink(lighter(col, 0.5), 1.5);
            }
            break;
        case 4:  // a rope bracelet with an anchor
            wristBand(p, s, 0, 6, kSand);
            // Short slanted strokes across the band suggest the twist of a rope.
            for (double t = -0.9; t <= 0.9; t += 0.3)
                p.move(acrossWrist(s, t) + Pt{-3, -3}), p.line(acrossWrist(s, t) + Pt{3, 3}),
                    p.stroke(darker(kSand, 0.3), 2);
            // Adding 20 to y hangs the anchor below the band.
            anchor(p, acrossWrist(s, 0.2) + Pt{0, 20}, 12, kNavy);
            break;
        case 5:  // a wide cuff with a starfish charm hanging from it
            wristBand(p, s, 0, 16, col);
            starfish(p, acrossWrist(s, 0.3) + Pt{0, 22}, 20, 0, kCoralRed);
            break;
        case 6:  // chunky sea-glass beads
            // drops of sea glass dangling from a thin cord
            wristBand(p, s, 0, 3, kSand);
            for (int i = 0; i <= 2; ++i) {
                // Each q is the top of a drop, 12 below the band, and the cord is drawn back up by
                // the same 12. Changing one number means changing the other.
                Pt q = acrossWrist(s, -0.7 + i * 0.7) + Pt{0, 12};
                p.move(q + Pt{0, -12}), p.line(q), p.stroke(kSand, 2);
                p.poly({q + Pt{-8, 0}, q + Pt{0, -6}, q + Pt{8, 2}, q + Pt{6, 16}, q + Pt{0, 24}, q + Pt{-7, 14}});
                // The middle drop has i = 1 and takes the fixed green-blue, while the outer two
                // take the lightened second colour.
                p.ink(withAlpha(i % 2 ? hex(0x3CC8B4) : lighter(two, 0.1), 0.95), 1.8);
                shine(p, q + Pt{-2, 4}, 2.2);
            }
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ accessories

void accessory(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    // Each prop ends with a call to grip, so that the hand is painted over whatever it holds.
    // Props for the right hand stand at negative x and those for the left hand at positive x. The
    // second colour is used for the spade alone.
    const Pt rh = kRightHand, lh = kLeftHand;
    switch (item) {
        case 1: {  // a golden trident
            Pt top{-214, 400};
            // The same line is stroked twice, 11 wide in a dark tone and then 7 wide in gold. That
            // leaves a dark rim of 2 on each side, and the prongs get the same rim with 9 and 5.
            p.move(rh + Pt{4, 40}), p.line(top), p.stroke(darker(kGold, 0.45), 11);
            p.move(rh + Pt{4, 40}), p.line(top), p.stroke(kGold, 7);
            for (double d : {-26.0, 0.0, 26.0}) {
                // The prongs leave the shaft close together, at -7.8, 0 and 7.8, and spread to
                // tips at -32, -6 and 20. The middle one is 12 taller.
                Pt b = top + Pt{d * 0.3, 0}, t = top + Pt{d - 6, d == 0 ? -76.0 : -64.0};
                p.move(b), p.curve(b + Pt{d * 0.8, -10}, t + Pt{0, 24}, t), p.stroke(darker(kGold, 0.45), 9);
                p.move(b), p.curve(b + Pt{d * 0.8, -10}, t + Pt{0, 24}, t), p.stroke(kGold, 5);
                p.poly({t + Pt{-7, 6}, t + Pt{0, -12}, t + Pt{7, 6}}), p.ink(kGold, 1.5);
            }
            // The gem hides the spot where the three prongs join the shaft.
            gem(p, top + Pt{0, 10}, 10, col);
            grip(p, c, rh + Pt{2, 2});
            break;
        }
        case 2: {  // bucket and spade, the bucket's handle in her hand
            // The bucket has a fixed position, not an offset from the hand. If the hand moves,
            // this point must move too or the handle will no longer meet it.
            Pt b{146, 688};
            // The handle comes first so that the bucket and its rim cover the two ends.
            p.move(b + Pt{-40, -40}), p.curve(b + Pt{-40, -110}, b + Pt{40, -110}, b + Pt{40, -40}),
                p.stroke(darker(col, 0.4), 6);
            p.poly({b + Pt{-46, -40}, b + Pt{46, -40}, b + Pt{36, 40}, b + Pt{-36, 40}}), p.ink(col, 3);
            p.rrect(b.x - 50, b.y - 48, 100, 16, 6), p.ink(lighter(col, 0.3), 2);
            starfish(p, b + Pt{0, 4}, 18, 10, kSand);
            p.move(b + Pt{20, -46}), p.line(b + Pt{56, -150}), p.stroke(hex(0x8A5A33), 6);
            p.smooth({b + Pt{50, -150}, b + Pt{70, -176}, b + Pt{58, -196}, b + Pt{40, -168}}), p.ink(two, 2);
            grip(p, c, lh + Pt{0, -2});
            break;
        }
        case 3: {  // a purse shaped like a scallop shell
            Pt b{176, 700};
            // The straps run from either side of the hand to this fixed point, and the shell
            // painted afterwards hides their lower ends.
            p.move(lh + Pt{-10, 0}), p.curve({lh.x - 20, 640}, {b.x - 40, 650}, {b.x - 30, b.y - 30}),
                p.stroke(darker(kGold, 0.2), 4);
            p.move(lh + Pt{10, 0}), p.curve({lh.x + 30, 640}, {b.x + 40, 650}, {b.x + 30, b.y - 30}),
                p.stroke(darker(kGold, 0.2), 4);
            shell(p, b, 56, 0, col);
            pearl(p, b + Pt{0, 40}, 8);
            grip(p, c, lh);
            break;
        }
        case 4: {  // a striped swim ring, its rim in her hand
            // The ring's centre is 50 away from the hand, as 30 and 40 make a right triangle with
            // a long side of 50. The band covers distances 35 to 61, so the hand lands on the rim.
            Pt b = lh + Pt{30, 40};
            // Eight arcs of 45 degrees alternate between col and white. The stroke is 26 wide on a
            // radius of 48, which is why the outlines below have radii 61 and 35.
            for (int i = 0; i < 8; ++i) {
                cairo_new_sub_path(p.cr());
                cairo_arc(p.cr(), b.x, b.y, 48, i * kPi / 4, (i + 1) * kPi / 4);
                p.stroke(i % 2 ? kWhite : col, 26);
            }
            p.circle(b, 61), p.stroke(darker(col, 0.45), 2.5);
            p.circle(b, 35), p.stroke(darker(col, 0.45), 2.5);
            grip(p, c, lh);
            break;
        }
        case 5: {  // a big conch shell to listen to the sea
            Pt b{-206, 560};
            p.smooth(
                {b + Pt{-50, -40}, b + Pt{10, -70}, b + Pt{60, -30}, b + Pt{50, 30}, b + Pt{0, 60}, b + Pt{-60, 20}},
                true, 0.9);
            p.ink(lighter(col, 0.3), 3);
            p.smooth({b + Pt{-30, -10}, b + Pt{20, -30}, b + Pt{40, 10}, b + Pt{0, 30}}, true, 0.9);
            p.ink(hex(0xFFD9E8), 2);
            for (int i = 0; i < 3; ++i)
                p.move(b + Pt{-40.0 + i * 20, -46.0 + i * 4}),
                    p.curve(b + Pt{-30.0 + i * 20, -20}, b + Pt{-20.0 + i * 20, 10}, b + Pt{-30.0 + i * 20, 40}),
                    p.stroke(withAlpha(darker(col, 0.3), 0.6), 2.5);
            grip(p, c, rh + Pt{0, -6});
            break;
        }
        case 6: {  // a little octopus friend
            Pt b{190, 640};
            // The arms are painted before the body, which covers their tops. They end at y 750 and
            // 762 in turn.
            for (int i = 0; i < 5; ++i)
                ribbon(p, b + Pt{-32.0 + i * 16, 30}, b.y + 110 + (i % 2) * 12, 8, 10, lighter(col, 0.1));
            // The body is mirrored about x = 0, so the origin is moved to the octopus first. It
            // has to be restored before the face is drawn, because those points already include b
            // and would be shifted twice.
            cairo_save(p.cr());
            cairo_translate(p.cr(), b.x, b.y);
            p.mirrored({{0, -60}, {40, -50}, {50, 0}, {40, 36}, {0, 40}}, 1.0);
            p.ink(lighter(col, 0.1), 2.5);
            cairo_restore(p.cr());
            for (double d : {-1.0, 1.0}) {
                // The pupil sits 2 lower than the white of the eye, so the octopus looks slightly
                // down.
                p.circle(b + Pt{d * 16, -6}, 8), p.fill(kWhite), p.circle(b + Pt{d * 16, -4}, 4.5), p.fill(kInk);
                p.ellipse(b + Pt{d * 28, 14}, 7, 4), p.fill(withAlpha(hex(0xFF8FB0), 0.7));
            }
            p.move(b + Pt{-8, 16}), p.curve(b + Pt{-3, 22}, b + Pt{3, 22}, b + Pt{8, 16}), p.stroke(kInk, 2.5);
            grip(p, c, lh + Pt{-8, 0});
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ hair ornaments

void ornament(Pen& p, const Character& c, int item, Rgba col, Rgba two) {
    switch (item) {
        case 1:  // a tiara of shells
            // Angles around the head are in degrees with -90 at the top. Adding 90 gives each
            // shell's tilt, so the shell at -150 leans 60 one way and the one at -30 leans 60 the
            // other.
            for (int i = 0, d = -150; d <= -30; d += 24, ++i)
                shell(p, aroundHead(c, d, 12), d == -90 ? 28 : 19, d + 90, i % 2 ? two : lighter(col, 0.2));
            break;
        case 2:  // a starfish clip
            starfish(p, aroundHead(c, -38, 12), 34, 15, kCoralRed);
            pearl(p, aroundHead(c, -62, 10), 8);
            break;
        case 3: {  // a headband of pearls
            for (int d = -166; d <= -14; d += 8) pearl(p, aroundHead(c, d, 4), 8, col);
            // The steps from -166 go through -94 and -86, so the large pearl sits between two
            // small ones. It is placed further out and painted last.
            pearl(p, aroundHead(c, -90, 10), 13, lighter(two, 0.2));
            break;
        }
        case 4: {  // a little sailor hat, worn at a tilt
            Pt t = aroundHead(c, -110, -8);
            // The hat is drawn around its own origin, which is moved to the head and turned by
            // -0.25 radians, about 14 degrees anticlockwise on screen. The restore afterwards
            // keeps the tilt from reaching later drawing.
            cairo_save(p.cr());
            cairo_translate(p.cr(), t.x, t.y);
            cairo_rotate(p.cr(), -0.25);
            p.ellipse({0, 10}, 70, 18), p.ink(kWhite, 2.5);
            p.mirrored({{0, -34}, {40, -28}, {48, 6}, {0, 14}}, 0.9), p.ink(kWhite, 2.5);
            p.rrect(-46, -6, 92, 12, 4), p.ink(kNavy, 2);
            anchor(p, {0, -18}, 9, kNavy);
            cairo_restore(p.cr());
            break;
        }
        case 5:  // a crown of coral branches
            // The branches stand at -140, -115, -90, -65 and -40. The step of 25 has to land on
            // -90 for the middle branch to get its extra height.
            for (int d = -140; d <= -40; d += 25) {
                Pt b = aroundHead(c, d, 2);
                double len = d == -90 ? 30 : 24;
                // The cosine makes each branch lean away from the middle: at -140 the tip moves
                // about 7 to the left, and at -90 it stays straight up.
                Pt t = b + Pt{std::cos(d * kPi / 180) * len * 0.4, -len};
                // Each branch is stroked in a dark tone 3 wider and then in coral, which leaves a
                // rim of 1.5 on each side.
                auto branch = [&](Pt a, Pt e, double w) {
                    p.move(a), p.line(e), p.stroke(darker(kCoralRed, 0.35), w + 3);
                    p.move(a), p.line(e), p.stroke(kCoralRed, w);
                };
                branch(b, t, 8);
                branch(lerp(b, t, 0.5), lerp(b, t, 0.5) + Pt{-16, -18}, 6);
                branch(lerp(b, t, 0.65), lerp(b, t, 0.65) + Pt{16, -14}, 6);
            }
            break;
        case 6:  // a fish clip with bubbles rising
            fish(p, aroundHead(c, -150, 16), 64, -20, col);
            // The bubbles move further from the head and grow from 9 to 12 to 15.
            for (int i = 0; i < 3; ++i) bubble(p, aroundHead(c, -150 + i * 10, 28 + i * 16), 9 + i * 3);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ hair

void hair(Pen& p, HairKit& k, int item, Rgba col, Rgba two) {
    // All six styles keep one order: the main mass of hair, then faceWindow, then whatever falls
    // across the forehead. The second colour is used for the ponytail's tie alone.
    switch (item) {
        case 1: {  // mermaid waves, all swept over one shoulder
            k.lock({{k.R - 40, 40},
                    {k.R + 30, 120},
                    {k.R + 44, 240},
                    {k.R + 70, 360},
                    {k.R + 40, 460},
                    {k.R + 70, 560},
                    {k.R + 30, 610},
                    {k.R - 10, 560},
                    {k.R - 4, 460},
                    {k.R - 26, 360},
                    {k.R - 26, 240},
                    {k.R - 40, 180}});
            k.lock({{-k.R + 10, 60}, {-k.R - 20, 140}, {-k.R - 10, 230}, {-k.R + 16, 250}, {-k.R + 6, 160}});
            k.cap(205);
            k.faceWindow(66);
            k.fringeSide(1);
            for (double y : {300.0, 420.0, 520.0}) k.strand({k.R + 20, y - 40}, {k.R + 50, y}, {k.R + 30, y + 40});
            break;
        }
        case 2: {  // a spiral shell bun on top, two loose locks
            k.cap(190);
            std::vector<Pt> bun;
            // The points make one full turn, starting at the top. The radius dips from 50 to 37.5
            // three times on the way round, which gives the bun its lobes, and 0.72 flattens it.
            for (int i = 0; i <= 28; ++i) {
                double t = i / 28.0, a = -kPi / 2 + t * 2 * kPi;
                double rr = 50 * (1 - 0.25 * std::fabs(std::sin(t * 3 * kPi)));
                bun.push_back({std::cos(a) * rr, -2 + std::sin(a) * rr * 0.72});
            }
            // mass takes no shape of its own and works on the path just laid through the pen, so
            // the two calls must stay next to each other.
            p.smooth(bun, true, 0.9), k.mass();
            cairo_new_sub_path(p.cr());
            for (int i = 0; i <= 40; ++i) {
                // The spiral makes two turns while its radius grows from 4 to 42.
                double t = i / 40.0, a = t * 4 * kPi, rr = 4 + 38 * t;
                Pt q{std::cos(a) * rr, -2 + std::sin(a) * rr * 0.7};
                i == 0 ? p.move(q) : p.line(q);
            }
            // The whole spiral is stroked once, after the loop. Stroking piece by piece would
            // darken the joints, because the colour is partly transparent.
            p.stroke(withAlpha(darker(col, 0.35), 0.7), 3);
            for (double s : {-1.0, 1.0})
                k.lock({{s * (k.R - 4), 130},
                        {s * (k.R + 12), 200},
                        {s * (k.R + 2), 300},
                        {s * (k.R + 16), 360},
                        {s * (k.R - 8), 320},
                        {s * (k.R - 12), 200}});
            k.faceWindow(0);
            k.fringeSide(-1);
            break;
        }
        case 3: {  // a bob that curls out at the ends like little waves
            p.mirrored({{0, -10},
                        {k.R + 6, 20},
                        {k.R + 26, 120},
                        {k.R + 22, 200},
                        {k.R + 46, 236},
                        {k.R + 30, 262},
                        {k.R + 4, 240},
                        {k.R - 20, 220},
                        {0, 212}},
                       0.9);
            k.mass();
            for (double s : {-1.0, 1.0}) {
                cairo_new_sub_path(p.cr());
                cairo_arc(p.cr(), s * (k.R + 30), 246, 10, s > 0 ? kPi * 1.0 : 0, s > 0 ? kPi * 2.4 : kPi * 1.4);
                p.stroke(withAlpha(darker(col, 0.35), 0.7), 3);
            }
            k.faceWindow(0);
            k.fringeCurly();
            break;
        }
        case 4: {  // a low side ponytail ending in a forked fish tail
            k.cap(200);
            // The lowest points, at y 470 and 490 with a notch at 446 between them, form the fork
            // of the tail.
            k.lock({{-k.R + 20, 150},
                    {-k.R - 30, 200},
                    {-k.R - 56, 300},
                    {-k.R - 50, 400},
                    {-k.R - 80, 470},
                    {-k.R - 40, 446},
                    {-k.R - 20, 490},
                    {-k.R - 10, 400},
                    {-k.R - 16, 300},
                    {-k.R + 4, 220}},
                   0.8);
            k.faceWindow(0);
            k.fringeSide(-1);
            k.tie({-k.R - 18, 214}, two);
            break;
        }
        case 5: {  // bubbly ringlets to the shoulders
            k.cap(200);
            // This makes sixteen curls, and mass runs after each circle so that each gets its own
            // outline. Rows are 48 apart, twice the radius, so they barely touch, while the two
            // columns are 30 apart and overlap.
            for (double s : {-1.0, 1.0})
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 2; ++j)
                        p.circle({s * (k.R - 6 + j * 30 + (i % 2) * 8), 170.0 + i * 48}, 24), k.mass();
            k.faceWindow(0);
            k.fringeCurly();
            // The bubbles wait until the fringe is done so that no hair covers them.
            for (double s : {-1.0, 1.0})
                for (int i = 0; i < 4; ++i) bubble(p, {s * (k.R + 24 + (i % 2) * 8), 164.0 + i * 48}, 4);
            break;
        }
        case 6: {  // a big wave crest over the forehead, long straight hair behind
            // The long locks are laid first, so the cap covers their upper ends.
            for (double s : {-1.0, 1.0})
                k.lock({{s * (k.R - 20), 80},
                        {s * (k.R + 18), 150},
                        {s * (k.R + 20), 480},
                        {s * (k.R - 12), 500},
                        {s * (k.R - 20), 300}});
            k.cap(205);
            k.faceWindow(68);
            // The crest takes the place of a fringe call and comes after faceWindow, because it
            // has to lie over the forehead.
            p.smooth({{k.R + 4, 120},
                      {k.R - 4, 30},
                      {30, -30},
                      {-30, -40},
                      {-70, -20},
                      {-60, 20},
                      {-20, 10},
                      {20, 40},
                      {40, 90},
                      {k.R - 20, 110}},
                     true, 0.9);
            k.mass();
            cairo_new_sub_path(p.cr());
            cairo_arc(p.cr(), -40, -8, 18, kPi * 0.5, kPi * 2.1);
            p.stroke(withAlpha(darker(col, 0.35), 0.7), 3);
            break;
        }
        default: break;
    }
}

// ------------------------------------------------------------------ necklaces

void necklace(Pen& p, const Character&, int item, Rgba col, Rgba two) {
    // The character is not used. The anchor chain and the scarf ignore both colours, and the
    // sea-glass beads are the one design that takes two.
    switch (item) {
        case 1:  // tinted pearls
            for (Pt b : neckChain(40, 36, 14)) pearl(p, b, 7.5, col);
            break;
        case 2:  // a shell pendant on a cord
            // The cord is drawn before the shell so that the pendant covers its lowest part.
            chainLine(p, neckChain(46, 32), kSand, 2.5);
            shell(p, {0, 354}, 24, 0, lighter(col, 0.2));
            break;
        case 3:  // an anchor on a chain
            chainLine(p, neckChain(70, 32), kSilver, 2.5);
            anchor(p, {0, 384}, 20, kNavy);
            break;
        case 4:  // a choker with a starfish
            p.rrect(-28, 268, 56, 14, 6), p.ink(col, 2);
            starfish(p, {0, 292}, 18, 0, kCoralRed);
            break;
        case 5: {  // sea-glass beads
            auto pts = neckChain(44, 40, 10);
            for (size_t i = 0; i < pts.size(); ++i) {
                // Each bead is turned 37 more than the one before, so neighbours do not look
                // alike. Even beads take the lightened second colour and odd ones the fixed
                // green-blue.
                p.ellipse(pts[i], 10, 8, i * 37.0),
                    p.ink(withAlpha(i % 2 ? hex(0x3CC8B4) : lighter(two, 0.1), 0.95), 1.8);
                shine(p, pts[i] + Pt{-3, -3}, 2.2);
            }
            break;
        }
        case 6:  // a knotted sailor scarf
            p.poly({{-62, 300}, {62, 300}, {0, 380}}), p.ink(kCoralRed, 2.5);
            // The knot lies over the scarf, and the two loose ends start at y 326, inside the
            // knot's lower edge, so they look tied into it.
            p.circle({0, 318}, 12), p.ink(darker(kCoralRed, 0.1), 2);
            for (double s : {-1.0, 1.0})
                p.poly({{s * 6.0, 326}, {s * 30.0, 372}, {s * 12.0, 380}}), p.ink(kCoralRed, 2);
            p.move({-50, 306}), p.line({50, 306}), p.stroke(kWhite, 3);
            break;
        default: break;
    }
}

}  // namespace

// The functions are matched to fields by position. Several have the same signature, for example
// dress, skirt and accessory, so swapping two of them would still compile and draw the wrong
// garment. In C++ a const at this level is private to its file unless an earlier declaration marks
// it extern.
const ThemeWardrobe kSeaWardrobe{dress, top, skirt, gloves, shoes, bracelets, accessory, ornament, hair, necklace};

}  // namespace artgen
