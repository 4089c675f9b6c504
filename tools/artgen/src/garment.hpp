// The tailor's patterns every wardrobe cuts its items from: bodices, sleeves, hems, gloves, shoes,
// wrist bands, chains and hand holds, in design units on the body of `figure.hpp`.
#pragma once

#include <functional>
#include <vector>

#include "style.hpp"
#include "wardrobe.hpp"

namespace artgen {

inline constexpr double kPi = 3.14159265358979323846;
inline const Rgba kWhite{1, 1, 1, 1};
inline const Rgba kGold = hex(0xFFC83D);
inline const Rgba kSilver = hex(0xDCE3F0);
inline const Rgba kInk = hex(0x2B1B2E);

// ---- tops and dresses
// Bodice right half from the neckline centre to the waist; the skirt continues from there.
std::vector<Pt> bodice(double neckY, double waistY, double waistHalf);
// Top right half from the neckline centre over the shoulder to a hem at `hem`, `hemHalf` wide there.
std::vector<Pt> torso(double hem, double neck, double hemHalf);
// Right half of a sleeveless top: a low round neck, narrow shoulders, down to the hips.
std::vector<Pt> sleevelessTop();
void longSleeve(Pen& p, double s, double toY, Rgba col, Print pr = Print::None, Rgba pc = kWhite);
void puffSleeve(Pen& p, double s, Rgba col, double size = 1.0);
void capSleeve(Pen& p, double s, Rgba col);
// Widening from the elbow to a wide open cuff at `toY`.
void bellSleeve(Pen& p, double s, double toY, Rgba col);
void strap(Pen& p, double s, Rgba col, double width = 9);
void sash(Pen& p, double y, double halfW, Rgba col, bool withBow);
// The waistband a skirt hangs from.
void waistband(Pen& p, Rgba col);

// Hem shapes, as right-half points from the outer corner (xOuter, y) to the centre line.
enum class Hem { Straight, Zigzag, Scallop, Wave, Petal };
std::vector<Pt> hemRight(double xOuter, double y, int n, double depth, Hem kind);
// A mirrored garment: right half `top` (from the top centre down the side), then the hem.
std::vector<Pt> withHem(std::vector<Pt> top, double xOuter, double y, int n, double depth, Hem kind);

// Wide skirts pass behind the arms: the forearms and hands are drawn again wherever `shape`
// (a path) covers them, so the hands stay in front. Left out of icons.
void armsInFront(Pen& p, const Character& c, const std::function<void()>& shape);

// A skirt or dress part cut from a mirrored right half, with the arms kept in front of it.
void skirtFabric(Pen& p, const Character& c, const std::vector<Pt>& rightHalf, Rgba col, Print pr = Print::None,
                 Rgba pc = kWhite, double scale = 1.0, double tension = 0.9);
// The same for any shape.
void garmentFabric(Pen& p, const Character& c, const std::function<void()>& shape, Rgba col, Print pr = Print::None,
                   Rgba pc = kWhite, double scale = 1.0);

// ---- gloves: over the hand with a thumb (and fingers unless a mitten), up the arm to `top`
enum class GloveCut { Fingers, Mitten, Fingerless };
void glove(Pen& p, double s, double top, Rgba col, GloveCut cut = GloveCut::Fingers, double grow = 1.0);
// A band round the forearm at height y (cuffs, frills' base).
void armBand(Pen& p, double s, double y, double height, Rgba col);
// Outer and inner edge of the arm at height y, right side.
double armOuter(double y);
double armInner(double y);

// ---- shoes, for the foot centred at fx (one of ±body::foot.x)
void shoeToe(Pen& p, double fx, double top, Rgba col);
void shoeSole(Pen& p, double fx, Rgba col, double halfW = 34, double thick = 14);
// A boot shaft or sock from `top` down to the ankle.
void shoeShaft(Pen& p, double s, double top, Rgba col, double flare = 0);

// ---- bracelets: t runs -1..1 across the wrist of side s, `off` moves along the forearm
Pt acrossWrist(double s, double t, double off = 0, double sag = 7);
void wristBand(Pen& p, double s, double off, double width, Rgba col);

// ---- necklaces: a U round the neck
std::vector<Pt> neckChain(double depth, double spread, int n = 12);
void chainLine(Pen& p, const std::vector<Pt>& pts, Rgba col, double width = 3);

// ---- hair ornaments: a point on the outline of the hair round the head
// (degrees, 0 = her left, -90 = the top)
Pt aroundHead(const Character& c, double deg, double extra);

// ---- accessories: the hands, and fingers closed over a handle (left out of icons)
inline constexpr Pt kRightHand{-141, 594};
inline constexpr Pt kLeftHand{141, 594};
void grip(Pen& p, const Character& c, Pt at, double rotDeg = 0);

// ---- small worn things: their icons are big, so on her they must be big enough to see too
// (design units, her height being 1000): a bracelet across one wrist, a hair ornament overall
inline constexpr double kBraceletMinSize = 85;
inline constexpr double kOrnamentMinSize = 110;
inline constexpr double kOrnamentMinArea = 2500;  // square design units of what it covers
// Runs `draw` scaled up about `about` (design units) until what it draws on side s (-1 her
// right, 1 her left, 0 both) is minSize across its larger side and covers minArea; never more
// than 2.5 times its size. Without `about`, the middle of what it draws stays in place. With a
// side, only that side is drawn.
void drawAtLeast(Pen& p, const Character& c, double minSize, double minArea, double s, const Pt* about,
                 const std::function<void(Pen&)>& draw);

// Item colours that never melt into her skin or slip.
Rgba onSkin(const Character& c, Rgba col);

}  // namespace artgen
