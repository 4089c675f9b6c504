// The four fairies: who they are, where their body parts are, and how the body, face,
// default hair and wings are drawn.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "canvas.hpp"
#include "pen.hpp"

namespace artgen {

// Every character is designed on one canvas; the reference origin is its centre.
constexpr int kCanvasW = 800;
constexpr int kCanvasH = 1600;
constexpr double kOriginX = 400;
constexpr double kOriginY = 800;
constexpr double kBaseline = 1560;

enum class HairStyle { Pigtails, LongWavy, Puffs, Bob, Bun, Curly, Braid };
enum class WingStyle { Butterfly, Dragonfly, Round, Petal };
// What her wardrobe is about: every fairy's clothes are her own, drawn around one theme.
enum class Theme { Garden, Sea, Sky, Forest };

struct Character {
    int index;              // 0..3
    std::string sheetName;  // folder of the frame sheets
    std::string name;       // what the player calls her (the fourth fairy's folders say Character4)
    double height;          // canvas pixels from the soles to the top of the head
    Rgba skin, hair, eyes, slip, wing, wingEdge, blush;
    HairStyle defaultHair;
    WingStyle wings;
    double headRx;  // face width (design units)
    double eyeGap;  // half distance between the eyes
    bool freckles;
    // Six item colours in item order: each character has her own wardrobe tones.
    std::array<Rgba, 6> palette;
    // Six colours for the hair items of her wardrobe, in item order.
    std::array<Rgba, 6> hairTones;
    Theme theme;
};

const std::array<Character, 4>& characters();

// Design units: x from the body's centre line, y down from the top of the head; soles at y 1000.
namespace body {
constexpr Pt headC{0, 135};
constexpr double headRy = 120;
constexpr double eyeY = 150;
constexpr double mouthY = 211;
constexpr Pt shoulder{86, 312};
constexpr Pt elbow{119, 452};
constexpr Pt wrist{140, 560};
constexpr Pt hand{141, 594};
constexpr Pt knee{42, 775};
constexpr Pt ankle{40, 952};
constexpr Pt foot{40, 978};
constexpr double waistY = 470;
constexpr double hipY = 560;
}  // namespace body

// Scale from design units to canvas pixels for this character.
double unitScale(const Character& c);
// Puts the cairo context into the character's design space.
void characterSpace(cairo_t* cr, const Character& c);

// A full canvas with `draw` run in the character's design space.
Image renderPart(const Character& c, const std::function<void(Pen&)>& draw);

void drawBody(Pen& p, const Character& c);
void drawFace(Pen& p, const Character& c);
void drawHead(Pen& p, const Character& c);  // skin of the head and ears only
// One arm with its hand (s = 1 her left, on the right of the picture; -1 her right).
void drawArm(Pen& p, const Character& c, double s);
// sway 0 is the resting hair; 1 the far end of the sway.
void drawHair(Pen& p, const Character& c, HairStyle style, Rgba colour, double sway, int accentSeed = 0);
void drawWings(Pen& p, const Character& c, int frame);

// Crops a canvas to its content and writes it with the pivot that keeps it in place.
void writePart(Output& out, const std::string& path, const Image& canvas);
Rect partCrop(const Image& canvas);

}  // namespace artgen
