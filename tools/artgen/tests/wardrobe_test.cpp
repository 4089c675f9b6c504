// Each fairy's wardrobe as a child sees it: every item shows up on her, stands out from her skin
// and her slip, keeps her hands in sight, and no other fairy owns an item of the same shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "garment.hpp"
#include "style.hpp"
#include "wardrobe.hpp"

using namespace artgen;

namespace {

Rgba colourAt(const Image& img, int x, int y) {
    unsigned p = img.pixel(x, y), a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    auto ch = [&](int shift) { return std::min(1.0, ((p >> shift) & 0xff) / static_cast<double>(a)); };
    return {ch(16), ch(8), ch(0), a / 255.0};
}

// The picture as it shows on a plain mid-grey stage.
Rgba onStage(const Image& img, int x, int y) {
    Rgba c = colourAt(img, x, y);
    return mix({0.55, 0.55, 0.6, 1}, {c.r, c.g, c.b, 1}, c.a);
}

const Category& category(const char* folder) {
    for (const Category& cat : categories())
        if (std::string(cat.folder) == folder) return cat;
    throw std::runtime_error(folder);
}

int categoryIndex(const Category& cat) { return static_cast<int>(&cat - categories().data()); }

// Seen at a glance on a small screen: lighter or darker, or a clearly other colour.
bool standsOut(Rgba a, Rgba b) { return std::abs(lightness(a) - lightness(b)) >= 15 || deltaE(a, b) >= 40; }

struct Visibility {
    long changed = 0;    // pixels that look different once the item is on
    long over = 0;       // opaque item pixels over the opaque figure
    long standsOut = 0;  // ... of those, clearly unlike what lies beneath
};

// Compares the fairy with and without the item, and the item with what lies under it.
Visibility measure(const Character& c, const Category& cat, int item, const Image& bare, const Image& ground) {
    Outfit o;
    o.items[static_cast<size_t>(categoryIndex(cat))] = item;
    Image worn = renderOutfit(c, o);
    Image alone = renderItem(c, cat, item);
    // Nothing changes outside the item, or the hair it takes the place of.
    Rect r = contentBounds(alone);
    if (cat.layer == Layer::Hair) {
        Rect h = contentBounds(renderPart(c, [&](Pen& p) { drawHair(p, c, c.defaultHair, c.hair, 0); }));
        int x1 = std::max(r.x + r.w, h.x + h.w), y1 = std::max(r.y + r.h, h.y + h.h);
        r.x = std::min(r.x, h.x), r.y = std::min(r.y, h.y), r.w = x1 - r.x, r.h = y1 - r.y;
    }
    Visibility v;
    for (int y = r.y & ~1; y < r.y + r.h; y += 2)
        for (int x = r.x & ~1; x < r.x + r.w; x += 2) {
            if (standsOut(onStage(bare, x, y), onStage(worn, x, y))) ++v.changed;
            Rgba it = colourAt(alone, x, y), under = colourAt(ground, x, y);
            if (it.a < 0.98 || under.a < 0.98) continue;
            // The skin an item draws back over itself (a hand round a handle) is not the item.
            if (deltaE(it, c.skin) < 3 && deltaE(under, c.skin) < 3) continue;
            ++v.over;
            if (standsOut(it, under)) ++v.standsOut;
        }
    return v;
}

}  // namespace

TEST(WardrobeVisibility, EveryItemShowsAndStandsOutFromSkinSlipAndHair) {
    // Area a child needs to see change, in square design units (so a small fairy needs no less).
    struct Need {
        const char* folder;
        double area;
    } needs[] = {{"Haljine", 25000},  {"Majice", 15000}, {"Suknje", 15000},        {"Rukavice", 3000}, {"Cipele", 3000},
                 {"Narukvice", 1000}, {"Dodaci", 4000},  {"Ukrasi za kosu", 1200}, {"Kosa", 15000},    {"Oci", 1500},
                 {"Trepavice", 1100}, {"Usne", 550},     {"Face Paint", 700},      {"Ogrlice", 1000}};
    for (const Character& c : characters()) {
        // Pixels are sampled every second one both ways: each stands for 4 / k^2 square units.
        const double unitsPerSample = 4 / (unitScale(c) * unitScale(c));
        Image bare = renderOutfit(c, Outfit{});
        Image body = renderPart(c, [&](Pen& p) { drawBody(p, c); });
        Image bodyAndHair = renderPart(c, [&](Pen& p) {
            drawBody(p, c);
            drawHair(p, c, c.defaultHair, c.hair, 0);
        });
        for (const Need& n : needs) {
            const Category& cat = category(n.folder);
            // A hair item takes the place of her own hair, everything else lies on it.
            const Image& ground = cat.layer == Layer::Hair ? body : bodyAndHair;
            for (int item = 1; item <= 6; ++item) {
                Visibility v = measure(c, cat, item, bare, ground);
                SCOPED_TRACE(c.sheetName + " " + n.folder + " " + std::to_string(item));
                EXPECT_GE(v.changed * unitsPerSample, n.area);
                if (v.over >= 40) {
                    EXPECT_GE(static_cast<double>(v.standsOut) / v.over, 0.5) << v.standsOut << "/" << v.over;
                }
            }
        }
    }
}

namespace {

// The item's silhouette scaled into a square, so fairies of different heights compare by shape.
std::vector<bool> silhouette(const Character& c, const Category& cat, int item) {
    Image full = renderItem(c, cat, item);
    const int n = 96;
    Image fitted = fitInto(crop(full, contentBounds(full)), n, n, 0);
    std::vector<bool> mask(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) mask[static_cast<size_t>(y * n + x)] = fitted.alpha(x, y) > 100;
    return mask;
}

double difference(const std::vector<bool>& a, const std::vector<bool>& b) {
    long uni = 0, diff = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        uni += a[i] || b[i];
        diff += a[i] != b[i];
    }
    return uni ? static_cast<double>(diff) / uni : 0.0;
}

}  // namespace

TEST(WardrobeShapes, NoTwoFairiesShareAnItemShape) {
    // Eyes, lashes, lips and face paint are make-up every fairy may try; the rest is her own.
    const char* own[] = {"Haljine",   "Majice", "Suknje",         "Rukavice", "Cipele",
                         "Narukvice", "Dodaci", "Ukrasi za kosu", "Kosa",     "Ogrlice"};
    for (const char* folder : own) {
        const Category& cat = category(folder);
        std::vector<std::vector<std::vector<bool>>> shapes;
        for (const Character& c : characters()) {
            shapes.emplace_back();
            for (int item = 1; item <= 6; ++item) shapes.back().push_back(silhouette(c, cat, item));
        }
        for (size_t a = 0; a < shapes.size(); ++a)
            for (size_t b = a + 1; b < shapes.size(); ++b)
                for (size_t i = 0; i < 6; ++i)
                    for (size_t j = 0; j < 6; ++j) {
                        double d = difference(shapes[a][i], shapes[b][j]);
                        EXPECT_GT(d, 0.15) << folder << ": " << characters()[a].sheetName << " " << i + 1 << " and "
                                           << characters()[b].sheetName << " " << j + 1;
                    }
    }
}

TEST(WardrobeFit, HandsStayInFrontOfEverythingWornOnTheBody) {
    // A wide skirt passes behind the arms; were it drawn over them the hands would vanish.
    const char* body[] = {"Haljine", "Majice", "Suknje", "Ogrlice"};
    for (const Character& c : characters()) {
        const double k = unitScale(c), top = kBaseline - 1000 * k;
        Image bare = renderOutfit(c, Outfit{});
        std::vector<std::pair<int, int>> hand;
        for (double s : {-1.0, 1.0})
            for (int y = static_cast<int>(top + (body::hand.y - 24) * k); y <= top + (body::hand.y + 24) * k; ++y)
                for (int x = static_cast<int>(kOriginX + (s * body::hand.x - 18) * k);
                     x <= kOriginX + (s * body::hand.x + 18) * k; ++x) {
                    double dx = (x - kOriginX) / k - s * body::hand.x, dy = (y - top) / k - body::hand.y;
                    if (dx * dx / (18.0 * 18) + dy * dy / (24.0 * 24) <= 1) hand.push_back({x, y});
                }
        for (const char* folder : body) {
            const Category& cat = category(folder);
            for (int item = 1; item <= 6; ++item) {
                Outfit o;
                o.items[static_cast<size_t>(categoryIndex(cat))] = item;
                Image worn = renderOutfit(c, o);
                long same = 0;
                for (auto [x, y] : hand) same += deltaE(onStage(bare, x, y), onStage(worn, x, y)) < 3;
                EXPECT_GE(static_cast<double>(same) / hand.size(), 0.9) << c.sheetName << " " << folder << " " << item;
            }
        }
    }
}

TEST(WardrobeFit, AccessoriesAreHeldAwayFromHeadAndHair) {
    // Hand-held things stay off her head (where the hair ornaments sit) and off her hair.
    for (const Character& c : characters()) {
        Image head = renderPart(c, [&](Pen& p) {
            drawHead(p, c);
            drawHair(p, c, c.defaultHair, c.hair, 0);
        });
        for (int item = 1; item <= 6; ++item) {
            Image acc = renderItem(c, category("Dodaci"), item);
            long area = 0, onHead = 0;
            for (int y = 0; y < kCanvasH; y += 2)
                for (int x = 0; x < kCanvasW; x += 2) {
                    if (acc.alpha(x, y) < 128) continue;
                    ++area;
                    onHead += head.alpha(x, y) >= 128;
                }
            EXPECT_LE(static_cast<double>(onHead) / area, 0.03) << c.sheetName << " " << item;
        }
    }
}

TEST(WardrobeFit, FacePaintLeavesTheEyesFree) {
    // Paint over the corners of the eyes looks like a smudge, and would sit under every eye item.
    for (const Character& c : characters()) {
        const double k = unitScale(c), top = kBaseline - 1000 * k;
        for (int item = 1; item <= 6; ++item) {
            Image paint = renderItem(c, category("Face Paint"), item);
            long onEyes = 0;
            for (double s : {-1.0, 1.0})
                for (int y = static_cast<int>(top + (body::eyeY - 26) * k); y <= top + (body::eyeY + 26) * k; ++y)
                    for (int x = static_cast<int>(kOriginX + (s * c.eyeGap - 26) * k);
                         x <= kOriginX + (s * c.eyeGap + 26) * k; ++x) {
                        double dx = (x - kOriginX) / k - s * c.eyeGap, dy = (y - top) / k - body::eyeY;
                        if (dx * dx / (26.0 * 26) + dy * dy / (26.0 * 26) <= 1) onEyes += paint.alpha(x, y) > 60;
                    }
            EXPECT_EQ(onEyes, 0) << c.sheetName << " face paint " << item;
        }
    }
}

TEST(WardrobeFit, NothingWornOnTheBodyCrossesTheArms) {
    // Her arms hang at her sides. A wide skirt may pass behind her hands, seen as a surface
    // round them; a ring, a ray or a flap that reaches out past her hands without going on below
    // them is seen crossing her arm.
    // A dress's sleeves may flare round the forearm down to the wrist; a skirt has none.
    const struct {
        const char* folder;
        double from;
    } body[] = {{"Haljine", body::wrist.y + 10}, {"Suknje", body::elbow.y + 20}};
    for (const Character& c : characters()) {
        const double k = unitScale(c), top = kBaseline - 1000 * k;
        auto at = [&](const Image& img, double s, double x, double y) {
            return img.alpha(static_cast<int>(kOriginX + s * x * k), static_cast<int>(top + y * k)) > 128;
        };
        for (const auto& [folder, from] : body) {
            const Category& cat = category(folder);
            for (int item = 1; item <= 6; ++item) {
                Image alone = renderItem(c, cat, item);
                for (double s : {-1.0, 1.0}) {
                    long beside = 0, below = 0, belowArea = 0;
                    for (double y = from; y <= body::hand.y + 24; y += 2)
                        for (double x = armOuter(y) + 6; x <= armOuter(y) + 60; x += 2) beside += at(alone, s, x, y);
                    for (double y = body::hand.y + 34; y <= body::hand.y + 50; y += 2)
                        for (double x = body::hand.x - 16; x <= body::hand.x + 16; x += 2, ++belowArea)
                            below += at(alone, s, x, y);
                    if (beside > 0) {
                        EXPECT_GE(static_cast<double>(below) / belowArea, 0.9)
                            << c.sheetName << " " << folder << " " << item << " side " << s << ": " << beside
                            << " samples beside the arm, nothing under the hand";
                    }
                }
            }
        }
    }
}

TEST(WardrobeFit, HeldThingsTouchTheHand) {
    // A thing she holds is in her hand, or hangs from it: one that floats beside the hand looks
    // dropped. The fingers closed round it are left out, so only the thing itself counts.
    for (const Character& c : characters()) {
        const double k = unitScale(c), top = kBaseline - 1000 * k;
        for (int item = 1; item <= 6; ++item) {
            Image alone = renderItemAlone(c, category("Dodaci"), item);
            long touching = 0;
            for (double s : {-1.0, 1.0})
                for (double dy = -30; dy <= 30; dy += 2)
                    for (double dx = -22; dx <= 22; dx += 2) {
                        if (dx * dx / (22.0 * 22) + dy * dy / (30.0 * 30) > 1) continue;
                        touching += alone.alpha(static_cast<int>(kOriginX + (s * body::hand.x + dx) * k),
                                                static_cast<int>(top + (body::hand.y + dy) * k)) > 128;
                    }
            // A string from the hand to a thing that floats below it covers about 20 samples.
            EXPECT_GE(touching, 30) << c.sheetName << " accessory " << item;
        }
    }
}

TEST(WardrobeFit, SmallWornThingsAreBigEnoughToSee) {
    // Their icons are big; on her, a bracelet or a hair clip of a few pixels is lost. As a share
    // of her height: a bracelet across one wrist, a hair ornament overall.
    const struct {
        const char* folder;
        double share;
        bool perSide;
        double minArea;  // square design units, her height being 1000
    } needs[] = {{"Narukvice", 0.085, true, 2 * 1300}, {"Ukrasi za kosu", 0.11, false, 2400}};
    for (const Character& c : characters()) {
        const double height = 1000 * unitScale(c);
        for (const auto& n : needs)
            for (int item = 1; item <= 6; ++item) {
                Image worn = renderItem(c, category(n.folder), item);
                const int half = static_cast<int>(kOriginX);
                std::vector<Rect> parts;
                if (n.perSide)
                    parts = {contentBounds(worn, {0, 0, half, kCanvasH}),
                             contentBounds(worn, {half, 0, kCanvasW - half, kCanvasH})};
                else
                    parts = {contentBounds(worn)};
                for (const Rect& r : parts)
                    EXPECT_GE(std::max(r.w, r.h), n.share * height) << c.sheetName << " " << n.folder << " " << item;
                // A band round the head is big but thin: what it carries must show as well.
                long area = 0;
                for (int y = 0; y < kCanvasH; y += 2)
                    for (int x = 0; x < kCanvasW; x += 2) area += worn.alpha(x, y) > 128;
                EXPECT_GE(area * 4 / (height * height / 1e6), n.minArea)
                    << c.sheetName << " " << n.folder << " " << item;
            }
    }
}
