// Text that must fit and read the right way: right-to-left lines turned around after breaking,
// 3D labels shrunk into the box their control leaves them, and titles from outside cut to a box.
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/text_renderer.hpp"

using namespace platform;

namespace {

// Arabic presentation forms: "ﻻ" (lam-alef), "ﺷﻜﺮﺍ" as the screen shows it, and so on.
const std::string kLamAlef = "\xEF\xBB\xBB";  // U+FEFB
const std::string kBeh = "\xEF\xBA\x91";      // U+FE91 beh, initial
const std::string kTeh = "\xEF\xBA\x96";      // U+FE96 teh, final

TEST(RightToLeftLine, TurnsAroundOnlyLinesThatStartRightToLeft) {
    struct Case {
        const char* name;
        std::string in, out;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"Latin stays", "Rate us", "Rate us"},
        {"Cyrillic stays", "Ещё игры", "Ещё игры"},
        {"Arabic turns", kBeh + kTeh + " " + kLamAlef, kLamAlef + " " + kTeh + kBeh},
        {"neutral first, Arabic decides", "! " + kBeh + kTeh, kTeh + kBeh + " !"},
        {"digits are not letters", "12" + kBeh, kBeh + "21"},
        {"Latin first decides", "OK " + kBeh + kTeh, "OK " + kBeh + kTeh},
        {"base letters count too", "\xD9\x84\xD8\xA7", "\xD8\xA7\xD9\x84"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextRenderer::RightToLeftLine(c.in), c.out) << c.name;
}

// Broken first, then turned: the first line holds the first words, each read from the right.
TEST(RightToLeftLine, BreaksInReadingOrderThenTurnsEachLine) {
    const std::string word1 = kBeh + kTeh + kBeh + kTeh, word2 = kLamAlef + kLamAlef;
    const auto one = TextRenderer::Measure(word1 + " " + word2, 40);
    ASSERT_GT(one.width, 0);
    const int wrap = one.width - 4;  // too narrow for both words on one line
    auto drawn = TextRenderer::Render(word1 + " " + word2, 40, TextAlign::Center, 1, wrap, false, true);
    auto expect = TextRenderer::Render(
        TextRenderer::RightToLeftLine(word1) + "\n" + TextRenderer::RightToLeftLine(word2), 40, TextAlign::Center);
    ASSERT_TRUE(drawn && expect);
    ASSERT_EQ(drawn->width(), expect->width());
    ASSERT_EQ(drawn->height(), expect->height());
    EXPECT_EQ(drawn->image().rgba, expect->image().rgba);
    const auto m = TextRenderer::Measure(word1 + " " + word2, 40, 1, wrap, false, true);
    EXPECT_EQ(m.width, drawn->width());
    EXPECT_EQ(m.height, drawn->height());
}

TEST(TextMeshBox, ShrinksTheWholeBlockIntoItsBox) {
    RegisterCoreTypes();
    RegisterRenderTypes();
    World::Get().Clear();
    auto o = GameObject::Create("Label");
    auto* t = o->AddComponent<TextMesh>();
    t->fontSize = 60;
    t->characterSize = 0.1f;  // 0.01 units a texel
    struct Case {
        const char* text;
        float maxWidth, maxHeight;
        bool shrinks;
    };
    const Case cases[] = {
        {"Fotoğraf", 0, 0, false},                // no box
        {"Fotoğraf", 10, 10, false},              // room enough
        {"Hintergrundbild", 2.0f, 0, true},       // too wide
        {"Ja\nNein\nVielleicht", 0, 1.2f, true},  // too tall
        {"Поделиться", 1.5f, 0.3f, true},         // both
    };
    for (const auto& c : cases) {
        t->text = c.text;
        t->maxWidth = c.maxWidth;
        t->maxHeight = c.maxHeight;
        Vector2 a, b;
        ASSERT_TRUE(t->LocalBlock(a, b)) << c.text;
        const float natural = static_cast<float>(t->texture()->width()) * 0.01f;
        EXPECT_EQ(b.x - a.x < natural - 1e-4f, c.shrinks) << c.text;
        if (c.maxWidth > 0) {
            EXPECT_LE(b.x - a.x, c.maxWidth + 1e-4f) << c.text;
        }
        if (c.maxHeight > 0) {
            EXPECT_LE(b.y - a.y, c.maxHeight + 1e-4f) << c.text;
        }
        // the block keeps its shape and its anchor: centred on the origin
        EXPECT_NEAR((b.x - a.x) / (b.y - a.y), static_cast<float>(t->texture()->width()) / t->texture()->height(),
                    1e-3f);
        EXPECT_NEAR(a.x + b.x, 0, 1e-4f);
    }
    World::Get().Clear();
}

// A line cut to what a box shows, however long it is; the cut is marked, and what is left fits.
TEST(FitLine, CutsToTheBoxAndMarksTheCut) {
    std::string run(100'000, 'W'), words;
    while (words.size() < 100'000) words += "Fairy party ";
    const std::string kEllipsis = "\u2026";
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string fits;  // the whole answer, or "" when only its end and width are checked
    };
    const Case cases[] = {
        {"fits", "Bunny", 400, "Bunny"},
        {"empty", "", 400, ""},
        {"a run of 100 KB without a space", run, 400, ""},
        {"words of 100 KB", words, 400, ""},
        {"the first of several lines", "Bunny\nBakery", 400, "Bunny" + kEllipsis},
        {"a line ending in a break only", "Bunny\r\n", 400, "Bunny"},
        {"a box too small for the mark", "Bunny", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cut = TextRenderer::FitLine(c.text, 60, c.width);
        if (c.text.size() < 100) {
            EXPECT_EQ(cut, c.fits);
        } else {
            EXPECT_TRUE(cut.ends_with(kEllipsis)) << cut;
            EXPECT_GT(cut.size(), 3u);
        }
        EXPECT_LE(TextRenderer::Measure(cut, 60).width, std::max(c.width, 1));
    }
}

}  // namespace
