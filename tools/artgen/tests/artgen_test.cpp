// Checks of the generated assets tree: the paths the scenes ask for, sprites that land in place,
// items that sit on the right part of the body and differ by shape, icons in the right folders.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generate.hpp"
#include "wardrobe.hpp"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// A rectangle on a sheet in pixels, with y counted down from the sheet's top edge. The pivot is a
// fraction of the sprite's own width and height, and py counts up from the bottom edge, as
// placeOnCanvas reads it.
struct SpriteRec {
    int x, y, w, h;
    double px, py;
};

// Searches the text for sprite elements instead of parsing the XML, and returns them in file
// order, so index 0 is the first frame. A file that cannot be opened reads as empty text and gives
// an empty vector.
std::vector<SpriteRec> readSprites(const fs::path& file) {
    std::ifstream f(file);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string s = ss.str();
    std::vector<SpriteRec> out;
    size_t at = 0;
    while ((at = s.find("<sprite ", at)) != std::string::npos) {
        SpriteRec r{};
        auto num = [&](const char* key) {
            // The leading space and the trailing equals sign and quote make the key match a whole
            // attribute name. Without the space, a search for x would also match the end of px.
            // Attributes may come in any order, since each search starts again at the element.
            size_t k = s.find(std::string(" ") + key + "=\"", at);
            // Skips the key and the three characters around it, so for px the number starts 5
            // characters after the match. stod stops by itself at the closing quote.
            return std::stod(s.substr(k + std::strlen(key) + 3));
        };
        r.x = static_cast<int>(num("x"));
        r.y = static_cast<int>(num("y"));
        r.w = static_cast<int>(num("w"));
        r.h = static_cast<int>(num("h"));
        r.px = num("px");
        r.py = num("py");
        out.push_back(r);
        // Steps past this match, or the next find would return the same element for ever.
        ++at;
    }
    return out;
}

// Repaints the PNG into an Image so that files and fresh renders can be compared with the same
// helpers. The status check is an EXPECT because the fatal ASSERT forms only work in functions
// returning void. Cairo reports a failed read through the surface's status, not through a null
// pointer.
Image load(const fs::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << file;
    Image img(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    Context cr(img);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    // Drops only this function's reference. The context still holds the surface as its source
    // until it goes away itself.
    cairo_surface_destroy(s);
    return img;
}

// Binary mode keeps line endings untouched, which the byte-for-byte comparison needs. A file that
// cannot be opened gives an empty string.
std::string bytes(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Puts sprite `r` of `sheet` with its pivot on the character origin of an empty design canvas.
Image placeOnCanvas(const Image& sheet, const SpriteRec& r) {
    Image canvas(kCanvasW, kCanvasH);
    Context cr(canvas);
    // Moves the sprite left by the pivot's share of its width: with px 0.5 and w 200 the left edge
    // is 100 pixels left of the origin.
    double left = kOriginX - r.px * r.w;
    // The y axis points down but py is measured up from the bottom. With h 100 and py 0.25 the top
    // is 75 above the origin and the bottom 25 below it, which puts the pivot exactly on it.
    double top = kOriginY + r.py * r.h - r.h;
    // The clip lets only this sprite's rectangle through. Without it the other frames of a sheet
    // would be painted around it.
    cairo_rectangle(cr, left, top, r.w, r.h);
    cairo_clip(cr);
    // Shifts the whole sheet so that its pixel (r.x, r.y) falls on (left, top).
    cairo_set_source_surface(cr, sheet.surface(), left - r.x, top - r.y);
    cairo_paint(cr);
    return canvas;
}

// Share of differing alpha over the union of two pictures' shapes (sampled).
double shapeDifference(const Image& a, const Image& b) {
    // Looks at every third pixel both ways, and counts a pixel as part of the shape when its alpha
    // is above 40, so faint edges do not matter. Both pictures must be the same size, because the
    // loops run over the first one's. Colour plays no part: a recoloured copy scores 0.
    long uni = 0, diff = 0;
    for (int y = 0; y < a.height(); y += 3)
        for (int x = 0; x < a.width(); x += 3) {
            bool ia = a.alpha(x, y) > 40, ib = b.alpha(x, y) > 40;
            uni += (ia || ib);
            diff += (ia != ib);
        }
    // With 200 samples in the union and 10 of them in only one picture the result is 0.05. Two
    // empty pictures count as equal, which also avoids dividing by zero.
    return uni ? static_cast<double>(diff) / uni : 0.0;
}

// Generates the complete tree once for the whole suite. The tests share it through root_ and only
// read from it, so they can run in any order.
class AssetsTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time out of each other's
        // directories. Leftovers under the same name are removed before generating, so stale files
        // cannot satisfy a check.
        root_ = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Output out(root_);
        generateAll(out);
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    static fs::path root_;
};
fs::path AssetsTree::root_;

// The paths are written out by hand, not taken from the generator, so a renamed output fails here.
// The generator may produce more than this list.
TEST_F(AssetsTree, EveryPathTheScenesUseExistsAndIsInTheManifest) {
    std::vector<std::string> want = {"prazna",
                                     "prazno",
                                     "UI/overlay",
                                     "UI/white",
                                     "UI/frame",
                                     "UI/watermark",
                                     "UI/splash",
                                     "UI/menu_background",
                                     "UI/loading",
                                     "UI/title",
                                     "UI/curtain",
                                     "UI/panel_strip",
                                     "UI/items_panel",
                                     "UI/slider/track",
                                     "UI/slider/handle",
                                     "UI/sparkle",
                                     "UI/banners/1",
                                     "UI/banners/3",
                                     "UI/dialog/panel",
                                     "UI/dialog/panel_tall",
                                     "UI/dots/on",
                                     "UI/dots/off",
                                     "UI/category/normal",
                                     "UI/category/active",
                                     "UI/category/hair_ornament",
                                     "UI/item/normal",
                                     "UI/item/selected",
                                     "UI/buttons/switch_camera",
                                     "UI/buttons/save_gallery",
                                     "Odeca/Zezav/Kosa/1",
                                     "Odeca/Aria/Cipele/1",
                                     "Odeca/Philip/Kosa/1",
                                     "Odeca/Character4/Krila/1",
                                     "Odeca/Character4/Frizura/1",
                                     "Odeca/Character4/Cipele/1",
                                     "Odeca/Character2/Suknje/4",
                                     "Odeca/Character1/Kosa/3",
                                     "Odeca/Character3/Face Paint/6",
                                     "Odeca/Character4/Ukrasi za kosu/1",
                                     "Likovi/Character4/meni",
                                     "Ikone/Character2/Suknje/1",
                                     "Ikone/Character0/Rukavice/6",
                                     "Ikone/Character3/Plast/2",
                                     "Ikone/Character1/Usi/5",
                                     "Ikone/Pozadine/6"};
    // Character folders under Likovi count from 1, so this adds eight paths, from Character1 to
    // Character4 with two parts each.
    for (int c = 1; c <= 4; ++c)
        for (const char* part : {"telo", "kosa_def"})
            want.push_back("Likovi/Character" + std::to_string(c) + "/" + part);
    for (int n = 1; n <= 6; ++n) want.push_back("Pozadine/" + std::to_string(n));

    std::string manifest = bytes(root_ / "manifest.txt");
    for (const std::string& p : want) {
        EXPECT_TRUE(fs::exists(root_ / (p + ".png"))) << p;
        // The newline ties the match to the end of a manifest line. Without it, UI/banners/1 would
        // also be found in a longer name such as UI/banners/10.
        EXPECT_NE(manifest.find(p + "\n"), std::string::npos) << p;
    }
    // and nothing in the manifest is missing on disk
    std::istringstream lines(manifest);
    for (std::string p; std::getline(lines, p);) EXPECT_TRUE(fs::exists(root_ / (p + ".png"))) << p;
}

TEST_F(AssetsTree, PicturesHaveTheSizesTheScreensAreLaidOutFor) {
    struct Case {
        const char* path;
        int w, h;
    } cases[] = {{"UI/buttons/play", 220, 220},
                 {"UI/category/normal", 180, 180},
                 {"UI/category/lips", 120, 120},
                 {"UI/item/selected", 200, 200},
                 {"UI/dialog/panel", 900, 700},
                 {"UI/dialog/panel_tall", 900, 1300},
                 {"UI/dots/on", 48, 48},
                 {"UI/overlay", 64, 64},
                 {"UI/white", 16, 16},
                 {"UI/frame", 1000, 1400},
                 {"UI/watermark", 400, 120},
                 {"UI/splash", 1080, 1920},
                 {"UI/title", 900, 360},
                 {"UI/banners/2", 800, 300},
                 {"UI/slider/handle", 90, 90},
                 {"Pozadine/5", 1200, 2000},
                 {"Ikone/Pozadine/1", 160, 160},
                 {"Ikone/Character3/Oci/4", 160, 160},
                 {"prazno", 4, 4}};
    for (const Case& c : cases) {
        Image img = load(root_ / (std::string(c.path) + ".png"));
        EXPECT_EQ(img.width(), c.w) << c.path;
        EXPECT_EQ(img.height(), c.h) << c.path;
    }
    // The empty pictures must be fully see-through, the overlay fully opaque.
    for (const char* p : {"prazna", "prazno"}) {
        Image img = load(root_ / (std::string(p) + ".png"));
        // Reads a 4 by 4 block, which is the whole of prazno by the size table above.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(img.alpha(x, y), 0u) << p;
    }
    EXPECT_EQ(load(root_ / "UI/overlay.png").alpha(10, 10), 255u);
}

TEST_F(AssetsTree, BodyPartsLandExactlyWhereTheyWereDrawn) {
    // Each cropped sprite, put back with its pivot on the origin, must reproduce the full design canvas.
    const Character& c = characters()[2];
    struct Case {
        // The path has no extension, because both the .png and the .sprites file are read from it.
        // The full picture is rendered directly, without the cropping and the pivot that the test
        // wants to check.
        std::string path;
        Image full;
    };
    std::vector<Case> cases;
    cases.push_back({"Likovi/Character3/telo", renderPart(c, [&](Pen& p) { drawBody(p, c); })});
    cases.push_back(
        {"Likovi/Character3/kosa_def", renderPart(c, [&](Pen& p) { drawHair(p, c, c.defaultHair, c.hair, 0); })});
    // Takes item 3 from a handful of categories as a sample. The numbers are positions in
    // categories(), so reordering that list changes what is tested here.
    for (size_t k : {0u, 4u, 6u, 8u, 11u})
        cases.push_back({itemPath(c, categories()[k], 3), renderItem(c, categories()[k], 3)});
    for (const Case& cs : cases) {
        Image sheet = load(root_ / (cs.path + ".png"));
        auto recs = readSprites(root_ / (cs.path + ".sprites"));
        // Has to be fatal, as recs[0] is read right after it.
        ASSERT_EQ(recs.size(), 1u) << cs.path;
        Image placed = placeOnCanvas(sheet, recs[0]);
        // The exact bounds catch a shift of a single pixel, which the sampled shape comparison
        // below could let through. That comparison in turn catches changes inside the bounds.
        Rect a = contentBounds(cs.full), b = contentBounds(placed);
        EXPECT_EQ(a.x, b.x) << cs.path;
        EXPECT_EQ(a.y, b.y) << cs.path;
        EXPECT_EQ(a.w, b.w) << cs.path;
        EXPECT_EQ(a.h, b.h) << cs.path;
        EXPECT_LT(shapeDifference(cs.full, placed), 0.001) << cs.path;
    }
}

TEST_F(AssetsTree, FrameSheetsHoldThreePlacedFramesAndStartWithTheDefaultHair) {
    for (const Character& c : characters()) {
        for (const std::string& path : {hairSheetPath(c), wingSheetPath(c)}) {
            auto recs = readSprites(root_ / (path + ".sprites"));
            // More than three frames are accepted, but frames 0 and 2 must exist because both are
            // read below.
            ASSERT_GE(recs.size(), 3u) << path;
            Image sheet = load(root_ / (path + ".png"));
            Image f0 = placeOnCanvas(sheet, recs[0]), f2 = placeOnCanvas(sheet, recs[2]);
            // Both frames are placed by their own pivots first, so the difference comes from the
            // figure on the canvas and not from where each frame sits in the sheet.
            EXPECT_GT(shapeDifference(f0, f2), 0.01) << path << ": the frames should move";
        }
        // frame 0 of the sway is the default hair, pixel for pixel and pivot for pivot
        std::string lik = "Likovi/Character" + std::to_string(c.index + 1) + "/kosa_def";
        Image def = load(root_ / (lik + ".png"));
        auto defRec = readSprites(root_ / (lik + ".sprites"));
        auto hairRecs = readSprites(root_ / (hairSheetPath(c) + ".sprites"));
        Image hair = load(root_ / (hairSheetPath(c) + ".png"));
        EXPECT_EQ(shapeDifference(placeOnCanvas(def, defRec[0]), placeOnCanvas(hair, hairRecs[0])), 0.0) << c.sheetName;
        // The silhouettes can agree while the pivots are stored differently, so the pivots are
        // compared as well.
        EXPECT_DOUBLE_EQ(defRec[0].px, hairRecs[0].px);
        EXPECT_DOUBLE_EQ(defRec[0].py, hairRecs[0].py);
        // Her hair 1 on disk is a hairstyle of its own, not her default hair under another name.
        std::string hair1 = itemPath(c, categories()[8], 1);  // Kosa
        auto itemRecs = readSprites(root_ / (hair1 + ".sprites"));
        ASSERT_EQ(itemRecs.size(), 1u) << hair1;
        // More than a tenth of the joined area must differ, ten times what is asked of two sway
        // frames.
        EXPECT_GT(
            shapeDifference(placeOnCanvas(def, defRec[0]), placeOnCanvas(load(root_ / (hair1 + ".png")), itemRecs[0])),
            0.1)
            << hair1;
    }
}

TEST_F(AssetsTree, IconFoldersHoldTheIconsOfWhatTheirButtonPutsOn) {
    // The menu's folder names do not match the items; e.g. the dress icons live in "Ukrasi za kosu".
    struct Case {
        const char* iconFolder;
        const char* itemFolder;
    } cases[] = {{"Ukrasi za kosu", "Haljine"}, {"Plast", "Rukavice"},       {"Usi", "Ukrasi za kosu"},
                 {"Rukavice", "Kosa"},          {"Facepaint", "Face Paint"}, {"Suknje", "Suknje"}};
    // Icon folders use the index as it is, so characters()[1] goes with Ikone/Character1, whereas
    // the same fairy's folder under Likovi is Character2.
    const Character& c = characters()[1];
    for (const Case& cs : cases) {
        const Category* cat = nullptr;
        for (const Category& k : categories())
            if (std::string(k.folder) == cs.itemFolder) cat = &k;
        // Stops the test when no category has that folder, before the pointer is used.
        ASSERT_NE(cat, nullptr);
        for (int item = 1; item <= 6; ++item) {
            Image onDisk =
                load(root_ / ("Ikone/Character1/" + std::string(cs.iconFolder) + "/" + std::to_string(item) + ".png"));
            // The expected icon is rendered from the item's category, not the icon folder's name.
            // That is how a folder filled from the wrong category shows up.
            EXPECT_EQ(shapeDifference(onDisk, renderIcon(c, *cat, item)), 0.0) << cs.iconFolder << " " << item;
        }
    }
}

}  // namespace

// Items are judged on the design canvas, no files needed.
TEST(Wardrobe, ItemsSitOnTheirPartOfTheBody) {
    // Allowed band of each category's content, in design units from the top of the head (soles at 1000).
    struct Band {
        const char* folder;
        // Negative values lie above the top of the head, as with hair and its ornaments.
        double top, bottom;
    } bands[] = {{"Haljine", 250, 1000},        {"Majice", 280, 600},  {"Suknje", 430, 960},
                 {"Rukavice", 380, 650},        {"Cipele", 760, 1000}, {"Narukvice", 500, 640},
                 {"Ukrasi za kosu", -120, 300}, {"Kosa", -120, 650},   {"Oci", 100, 200},
                 {"Trepavice", 90, 200},        {"Usne", 180, 240},    {"Face Paint", 90, 240},
                 {"Ogrlice", 250, 440}};
    for (const Character& c : characters()) {
        // k is the number of canvas pixels per design unit, and top is the canvas row of the
        // head's top, 1000 units above the baseline. With k 0.5, content starting 250 pixels above
        // the baseline is at 500 units, whatever the fairy's height.
        const double k = unitScale(c), top = kBaseline - 1000 * k;
        for (const Band& b : bands) {
            for (const Category& cat : categories()) {
                // A category without a band in the table is not checked here.
                if (std::string(cat.folder) != b.folder) continue;
                for (int item = 1; item <= 6; ++item) {
                    Rect r = contentBounds(renderItem(c, cat, item));
                    // An empty picture has no position to judge, so this comes before the band
                    // checks.
                    ASSERT_FALSE(r.empty()) << b.folder << item;
                    // The 2 units of slack here and below leave room for soft edges.
                    EXPECT_GE((r.y - top) / k, b.top - 2) << c.sheetName << " " << b.folder << " " << item;
                    EXPECT_LE((r.y + r.h - top) / k, b.bottom + 2) << c.sheetName << " " << b.folder << " " << item;
                }
            }
        }
    }
}

TEST(Wardrobe, SiblingItemsDifferByShapeNotOnlyByColour) {
    for (const Character& c : characters()) {
        for (const Category& cat : categories()) {
            std::vector<Image> items;
            // Each item is rendered once and then reused for the 15 pairs that six items make.
            for (int item = 1; item <= 6; ++item) items.push_back(renderItem(c, cat, item));
            for (int i = 0; i < 6; ++i)
                for (int j = i + 1; j < 6; ++j)
                    EXPECT_GT(shapeDifference(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]), 0.05)
                        << c.sheetName << " " << cat.folder << " items " << i + 1 << " and " << j + 1;
        }
    }
}

TEST(Wardrobe, TheFourFairiesStandOnOneBaselineAtDifferentHeights) {
    std::vector<int> tops;
    for (const Character& c : characters()) {
        Rect r = contentBounds(renderPart(c, [&](Pen& p) { drawBody(p, c); }));
        // The lowest drawn row may be up to 4 pixels off the baseline.
        EXPECT_NEAR(r.y + r.h, kBaseline, 4) << c.sheetName;
        tops.push_back(r.y);
    }
    // Since the feet share a line, the top rows alone show the heights. Each pair must be more
    // than 30 canvas pixels apart.
    for (size_t i = 0; i < tops.size(); ++i)
        for (size_t j = i + 1; j < tops.size(); ++j) EXPECT_GT(std::abs(tops[i] - tops[j]), 30);
}

TEST(Generator, SameSourcesGiveTheSameBytes) {
    fs::path a = fs::temp_directory_path() / ("artgen_det_a_" + std::to_string(::getpid()));
    fs::path b = fs::temp_directory_path() / ("artgen_det_b_" + std::to_string(::getpid()));
    // Each pass has its own Output, which goes out of scope before the files are compared. Only
    // the interface and the backgrounds are generated, not the fairies' items.
    for (const fs::path& d : {a, b}) {
        fs::remove_all(d);
        Output out(d);
        generateInterface(out);
        generateBackgrounds(out);
    }
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        // Finds the file at the same relative place in the second tree. If it is absent, it reads
        // as empty and differs from any file with content.
        fs::path other = b / fs::relative(e.path(), a);
        EXPECT_EQ(bytes(e.path()), bytes(other)) << e.path();
        ++compared;
    }
    // Without this, a generator that wrote nothing would pass, as the loop would have nothing to
    // compare.
    EXPECT_GT(compared, 0);
    fs::remove_all(a);
    fs::remove_all(b);
}

// The menu shows the icon on any background at any size: a round badge, see-through outside the
// circle, with her face (not her hair or the badge) in the middle so even 16 px reads as a face.
TEST(AppIcon, RoundBadgeWithHerFaceInTheMiddleAtEverySize) {
    const Rgba skin = characters()[0].skin;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        Image icon = appIcon(size);
        // The pixel positions below are worked out from size, so a wrong width ends the test
        // first.
        ASSERT_EQ(icon.width(), size);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(icon.alpha(x, y), 0u) << size << ": corner " << x << "," << y;
        // A tenth of the way in must already be solid badge. At size 16 that is pixel (8, 1), at
        // 512 it is (256, 51).
        EXPECT_EQ(icon.alpha(size / 2, size / 10), 255u) << size << ": the badge's top";
        EXPECT_EQ(icon.alpha(size / 10, size / 2), 255u) << size << ": the badge's side";
        const unsigned p = icon.pixel(size / 2, size / 2);
        // Red, green and blue sit in bits 16, 8 and 0 of the pixel and are scaled to 0..1 to match
        // the skin colour.
        const double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0, b = (p & 0xff) / 255.0;
        // The limit is on the sum over the three channels: 0.08 off in each gives 0.24 and passes,
        // 0.09 in each gives 0.27 and fails.
        EXPECT_LT(std::abs(r - skin.r) + std::abs(g - skin.g) + std::abs(b - skin.b), 0.25)
            << size << ": the middle is " << std::hex << p;
    }
}

// A phone masks the home-screen icon to its own shape: every pixel of the square is opaque (no
// see-through corner turns black or white under the mask) and her face is in the middle, well
// inside the safe circle that every mask keeps.
TEST(AppIcon, MaskableIconIsFullBleedWithHerFaceInTheSafeCircle) {
    const Rgba skin = characters()[0].skin;
    for (int size : {192, 512}) {
        Image icon = maskableIcon(size);
        ASSERT_EQ(icon.width(), size);
        for (int y = 0; y < size; y += 7)
            for (int x = 0; x < size; x += 7) ASSERT_EQ(icon.alpha(x, y), 255u) << size << ": " << x << "," << y;
        const unsigned p = icon.pixel(size / 2, size / 2);
        const double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0, b = (p & 0xff) / 255.0;
        EXPECT_LT(std::abs(r - skin.r) + std::abs(g - skin.g) + std::abs(b - skin.b), 0.25)
            << size << ": the middle is " << std::hex << p;
    }
}

namespace {

// What a screen of this shape (width / height) shows of a picture of w x h pixels at 100 pixels
// a unit, drawn at `scale` in the middle of a view `viewHeight` units high.
Rect shownOf(int w, int h, double aspect, double viewHeight, double scale) {
    const double halfW = std::min(w / 2.0, viewHeight * aspect / 2 * 100 / scale),
                 halfH = std::min(h / 2.0, viewHeight / 2 * 100 / scale);
    return {static_cast<int>(std::ceil(w / 2.0 - halfW)), static_cast<int>(std::ceil(h / 2.0 - halfH)),
            static_cast<int>(2 * halfW), static_cast<int>(2 * halfH)};
}

bool inside(const Rect& in, const Rect& r) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The shapes the game is played on; a landscape window shows a portrait view of 0.75.
const struct Shape {
    const char* name;
    double aspect;
} kShapes[] = {{"540x960", 540.0 / 960},
               {"1080x2400", 1080.0 / 2400},
               {"1536x2048", 1536.0 / 2048},
               {"1920x1080", 0.75},
               {"600x1000", 0.6},
               {"650x1000", 0.65}};

}  // namespace

TEST(StartUpArt, EmblemAndFairiesWholeOnEveryScreenShape) {
    // The start-up screen's fit of its 1080 x 1920 picture in a view 10 units high: 0.52 under
    // 0.6 (shrunk to the view's width when wider than it), the scene's 0.6 up to 0.63, 0.62 up
    // to 0.7, 0.7 above.
    const Rect art = contentBounds(splashPicture(false));
    ASSERT_FALSE(art.empty());
    for (const Shape& s : kShapes) {
        double scale = s.aspect < 0.6 ? 0.52 : s.aspect <= 0.63 ? 0.6 : s.aspect <= 0.7 ? 0.62 : 0.7;
        if (s.aspect < 0.6) scale = std::min(scale, 10 * s.aspect / 10.8);
        const Rect shown = shownOf(1080, 1920, s.aspect, 10, scale);
        EXPECT_TRUE(inside(shown, art)) << s.name << ": shows x " << shown.x << ".." << shown.x + shown.w << ", y "
                                        << shown.y << ".." << shown.y + shown.h;
    }
}

TEST(MenuArt, CastleWholeAndClearOfTheControlsOnEveryScreenShape) {
    // The menu's fit of its 1200 x 2000 background in a view 28 units high: 1.47 under 0.6, the
    // scene's 1.6 up to 0.63, 1.75 up to 0.7, 1.95 above. The controls in the view's units: the
    // page dots, the bottom row (quit, more games, settings). The fairy may stand in front of it.
    struct Box {
        double x0, y0, x1, y1;
    };
    const Rect castle = contentBounds(menuBackground(false));
    ASSERT_FALSE(castle.empty());
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const double scale = s.aspect < 0.6 ? 1.47 : s.aspect <= 0.63 ? 1.6 : s.aspect <= 0.7 ? 1.75 : 1.95;
        EXPECT_TRUE(inside(shownOf(1200, 2000, s.aspect, 28, scale), castle)) << "cut off";
        const double edge = 14 * s.aspect;
        const Box controls[] = {{-2.9, -10.5, 2.9, -9.3},
                                {-1.2, -13.2, 1.2, -10.8},
                                {-edge, -13.2, -edge + 2.6, -10.8},
                                {edge - 2.6, -13.2, edge, -10.8}};
        for (const Box& b : controls) {
            const Rect r{static_cast<int>(600 + b.x0 * 100 / scale), static_cast<int>(1000 - b.y1 * 100 / scale),
                         static_cast<int>((b.x1 - b.x0) * 100 / scale), static_cast<int>((b.y1 - b.y0) * 100 / scale)};
            EXPECT_FALSE(overlap(r, castle)) << "under the control at " << b.x0 << ", " << b.y0;
        }
    }
}
