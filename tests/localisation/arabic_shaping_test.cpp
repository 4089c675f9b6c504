// Arabic labels read as joined words: every text of the Arabic language file, turned around as
// the game turns its 3D labels and drawn by the game's text renderer, looks like the same words
// written plainly and shaped by HarfBuzz (right to left, Arabic joining) in the same font.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "localisation/lokalizuj.hpp"
#include "platform/assets/image.hpp"
#include "platform/render/text_renderer.hpp"
#include "support/game_harness.hpp"

namespace {

constexpr int kPixels = 48;
const std::filesystem::path kContent = DRESSUP_CONTENT_DIR;
const std::filesystem::path kFont = std::filesystem::path(DRESSUP_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf";

std::vector<std::string> Texts(const std::filesystem::path& file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    std::vector<std::string> out;
    for (auto n : doc.first_child().children()) out.push_back(n.text().get());
    return out;
}

// Coverage 0..255 of a line of text, left to right.
struct Coverage {
    int width = 0, height = 0;
    std::vector<int> a;
    int at(int x, int y) const { return a[static_cast<std::size_t>(y) * width + x]; }
};

// The ink's box: columns and rows that hold any coverage above a trace.
struct Box {
    int x0, y0, x1, y1;
};
Box Ink(const Coverage& c) {
    Box b{c.width, c.height, -1, -1};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) > 40) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
}

Coverage FromTexture(const platform::Image& img) {
    Coverage c{img.width, img.height, std::vector<int>(static_cast<std::size_t>(img.width) * img.height)};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) c.a[static_cast<std::size_t>(y) * img.width + x] = img.pixel(x, y)[3];
    return c;
}

// The words shaped by HarfBuzz and drawn glyph by glyph with FreeType.
class Reference {
public:
    Reference() {
        EXPECT_EQ(FT_Init_FreeType(&lib_), 0);
        EXPECT_EQ(FT_New_Face(lib_, kFont.c_str(), 0, &face_), 0) << kFont;
        FT_Set_Pixel_Sizes(face_, 0, kPixels);
        font_ = hb_ft_font_create_referenced(face_);
        hb_ft_font_set_load_flags(font_, FT_LOAD_DEFAULT);  // hinted advances, as the game's renderer
    }
    ~Reference() {
        hb_font_destroy(font_);
        FT_Done_Face(face_);
        FT_Done_FreeType(lib_);
    }
    Coverage Draw(const std::string& logical) {
        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_add_utf8(buf, logical.c_str(), -1, 0, -1);
        hb_buffer_set_direction(buf, HB_DIRECTION_RTL);
        hb_buffer_set_script(buf, HB_SCRIPT_ARABIC);
        hb_buffer_set_language(buf, hb_language_from_string("ar", -1));
        hb_shape(font_, buf, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        Coverage c{0, kPixels * 2, {}};
        int total = 0;
        for (unsigned i = 0; i < n; ++i) total += pos[i].x_advance;
        c.width = total / 64 + kPixels;
        c.a.assign(static_cast<std::size_t>(c.width) * c.height, 0);
        const int baseline = kPixels * 3 / 2;
        int penX = kPixels / 2 * 64;
        for (unsigned i = 0; i < n; ++i) {  // HarfBuzz gives right-to-left runs in screen order
            if (FT_Load_Glyph(face_, info[i].codepoint, FT_LOAD_DEFAULT) == 0 &&
                FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bm = face_->glyph->bitmap;
                const int gx = (penX + pos[i].x_offset) / 64 + face_->glyph->bitmap_left;
                const int gy = baseline - pos[i].y_offset / 64 - face_->glyph->bitmap_top;
                for (unsigned y = 0; y < bm.rows; ++y)
                    for (unsigned x = 0; x < bm.width; ++x) {
                        const int px = gx + static_cast<int>(x), py = gy + static_cast<int>(y);
                        if (px < 0 || py < 0 || px >= c.width || py >= c.height) continue;
                        int& d = c.a[static_cast<std::size_t>(py) * c.width + px];
                        d = std::min(255, d + bm.buffer[y * bm.pitch + x]);
                    }
            }
            penX += pos[i].x_advance;
        }
        hb_buffer_destroy(buf);
        return c;
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

// How far the drawn ink is from the reference's, 0 (the same) to 1. The inks' boxes must agree in
// size to a few pixels (a mark may sit a little higher in one font table than in the other); the
// two are then laid over each other at the best of a few small shifts and compared softened by a
// 3 x 3 average, so a half-pixel shift of a thin stroke does not count and a letter in another
// form, a gap between letters or a word out of place does.
double Difference(const Coverage& drawn, const Coverage& ref) {
    const Box a = Ink(drawn), b = Ink(ref);
    if (a.x1 < 0 || b.x1 < 0) return 1;
    const int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
    if (std::abs((a.x1 - a.x0 + 1) - w) > 3 || std::abs((a.y1 - a.y0 + 1) - h) > 3) return 1;
    auto soft = [](const Coverage& c, int x, int y) {
        double sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < c.width && py < c.height) sum += c.at(px, py);
            }
        return sum / 9;
    };
    double best = 1;
    for (int sy = -3; sy <= 3; ++sy)
        for (int sx = -3; sx <= 3; ++sx) {
            double diff = 0, ink = 0;
            for (int y = -1; y <= h; ++y)
                for (int x = -1; x <= w; ++x) {
                    const double theirs = soft(ref, b.x0 + x, b.y0 + y);
                    diff += std::abs(soft(drawn, a.x0 + x + sx, a.y0 + y + sy) - theirs);
                    ink += theirs;
                }
            if (ink > 0) best = std::min(best, diff / ink);
        }
    return best;
}

TEST(ArabicShaping, EveryLabelMatchesTheWordsShapedByHarfBuzz) {
    GameHarness h;
    const auto shaped = Texts(kContent / "Lokalizacija" / "local_ar.xml");
    const auto plain = Texts(kContent.parent_path() / "tools" / "arabic" / "local_ar.source.xml");
    ASSERT_EQ(shaped.size(), plain.size());
    ASSERT_EQ(shaped.size(), 47u);
    Reference ref;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i) + ": " + plain[i]);
        const std::string label = lokalizacija::ReverseUtf16(shaped[i]);  // what the 3D label holds
        auto tex = platform::TextRenderer::Render(label, kPixels);
        ASSERT_TRUE(tex);
        const Coverage want = ref.Draw(plain[i]);
        EXPECT_LT(Difference(FromTexture(tex->image()), want), 0.08);
        // The dialogs' interface texts hold the file's text as it is; the renderer turns their
        // lines, to the same picture.
        auto dialog = platform::TextRenderer::Render(shaped[i], kPixels, platform::TextAlign::Left, 1, 0, false, true);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->image().rgba, tex->image().rgba);
        // The check tells them apart: the plain letters turned around (as the file used to hold
        // them: loose letters) and the joined forms left unturned (the words backwards) are far
        // from it.
        if (plain[i].size() > 4) {
            auto loose = platform::TextRenderer::Render(lokalizacija::ReverseUtf16(plain[i]), kPixels);
            auto backwards = platform::TextRenderer::Render(shaped[i], kPixels);
            EXPECT_GT(Difference(FromTexture(loose->image()), want), 0.2);
            EXPECT_GT(Difference(FromTexture(backwards->image()), want), 0.2);
        }
    }
}

}  // namespace
