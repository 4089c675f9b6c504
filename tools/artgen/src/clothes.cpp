// Dresses, tops, skirts, gloves, shoes, bracelets and hand-held accessories: each fairy's own,
// from her themed wardrobe (wardrobe_*.cpp).
#include "garment.hpp"

namespace artgen {

void drawDress(Pen& p, const Character& c, int item) { drawThemed(wardrobeOf(c).dress, p, c, item); }
void drawTop(Pen& p, const Character& c, int item) { drawThemed(wardrobeOf(c).top, p, c, item); }
void drawSkirt(Pen& p, const Character& c, int item) { drawThemed(wardrobeOf(c).skirt, p, c, item); }
void drawGloves(Pen& p, const Character& c, int item) {
    // They lie on her skin, so their tone is kept off it.
    const Rgba col = onSkin(c, tone(c, item)), two = partner(c, item);
    for (double s : {-1.0, 1.0}) wardrobeOf(c).gloves(p, c, item, s, col, two);
}
void drawShoes(Pen& p, const Character& c, int item) {
    for (double s : {-1.0, 1.0}) drawThemed(wardrobeOf(c).shoes, p, c, item, s);
}
void drawBracelets(Pen& p, const Character& c, int item) {
    // Each wrist's on its own, grown about the wrist so it stays round it.
    for (double s : {-1.0, 1.0}) {
        const Pt wrist{s * body::wrist.x, body::wrist.y - 10};
        drawAtLeast(p, c, kBraceletMinSize, 0, s, &wrist,
                    [&](Pen& q) { drawThemed(wardrobeOf(c).bracelets, q, c, item, s); });
    }
}
void drawAccessory(Pen& p, const Character& c, int item) { drawThemed(wardrobeOf(c).accessory, p, c, item); }

void drawMenuDress(Pen& p, const Character& c) {
    // The portrait wears her signature colour in a sweet A-line dress with a lace hem.
    Rgba col = c.palette[0], two = c.palette[2];
    auto pts = bodice(334, 466, 64);
    for (Pt q : {Pt{104, 560}, Pt{150, 720}, Pt{162, 780}, Pt{110, 790}, Pt{60, 784}, Pt{0, 792}}) pts.push_back(q);
    for (double s : {-1.0, 1.0}) puffSleeve(p, s, lighter(col, 0.3), 0.95);
    mirroredFabric(p, pts, 0.9, col, Print::Hearts, withAlpha(kWhite, 0.6), 0.9);
    sash(p, 468, 66, two, true);
    lace(p, -158, 158, 786, 9, kWhite);
}

}  // namespace artgen
