// Interface text with best fit: the label shrinks until its broken lines fit its rectangle.
#include "ui_fixture.hpp"

namespace uitest {
namespace {

class TextFit : public UiTest {
protected:
    Text* label = nullptr;
    GameObject* holder = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        // 8 x 2.6 units: the rate prompt's rectangle (80 x 26 at a tenth).
        holder = Rect(canvas.get(), "Prompt", {0, 0, 0}, {80, 26, 0});
        holder->transform().SetLocalScale({0.1f, 0.1f, 1});
        label = holder->AddComponent<Text>();
        label->fontSize = 9;
        label->alignment = "center";
    }
    // The drawn quad's extent in the rectangle's local units.
    Vector2 Drawn() {
        DrawList list;
        label->CollectDraw(list);
        if (list.quads().empty()) return {};
        const auto& q = list.quads().front();
        return {(q.corners[1].x - q.corners[0].x) / 0.1f, (q.corners[3].y - q.corners[0].y) / 0.1f};
    }
};

TEST_F(TextFit, BestFitKeepsEveryPromptInsideItsRectangle) {
    struct Case {
        const char* text;
        bool fitsAtFullSize;
    };
    const Case cases[] = {
        {"Do you like the game?", true},
        {"Тебе нравится игра? Пожалуйста, оцени нас! Тебе нравится игра? Пожалуйста, оцени нас!", false},
        {"Oyunu beğendin mi? Lütfen bizi değerlendir! Oyunu beğendin mi? Lütfen bizi değerlendir!", false},
    };
    for (const auto& c : cases) {
        label->text = c.text;
        label->resizeTextForBestFit = false;
        const Vector2 natural = Drawn();
        EXPECT_EQ(natural.y <= 26, c.fitsAtFullSize) << c.text;
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 2;
        const Vector2 fitted = Drawn();
        EXPECT_LE(fitted.x, 80.01f) << c.text;
        EXPECT_LE(fitted.y, 26.01f) << c.text;
        if (c.fitsAtFullSize) {
            EXPECT_FLOAT_EQ(label->drawnFontSize(), 9) << c.text;
        } else {
            EXPECT_LT(label->drawnFontSize(), 9) << c.text;
        }
    }
}

// Not below the smallest size allowed, even when that still overflows.
TEST_F(TextFit, BestFitStopsAtItsSmallestSize) {
    label->text = std::string(400, 'W');
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 6;
    Drawn();
    EXPECT_FLOAT_EQ(label->drawnFontSize(), 6);
}

}  // namespace
}  // namespace uitest
