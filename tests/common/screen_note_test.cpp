// The notes over the screens: every note of every language fits its card, inside the screen, at
// phone and tablet shapes, and keeps letters a child's parent can read (a long text is not
// shrunk to a whisper); the card takes no touches and is gone after two seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/screen_note.hpp"
#include "platform/io/prefs.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "support/game_harness.hpp"

namespace {

using platform::GameObject;

struct Box {
    float x0, y0, x1, y1;
    float h() const { return y1 - y0; }
};

Box Drawn(GameObject& o) {
    const platform::Camera* cam = platform::Camera::main();
    platform::DrawList list;
    list.camera = cam;
    for (auto* d : o.GetComponents<platform::Drawable>()) d->CollectDraw(list);
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& q : list.quads())
        for (const auto& c : q.corners) {
            const auto p = cam->WorldToScreenPoint(c);
            b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        }
    return b;
}

struct Shape {
    int w, h;
};

class NotesFit : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {};

TEST_P(NotesFit, EveryNoteFitsItsCardAndStaysReadable) {
    const auto [language, shape] = GetParam();
    GameHarness h(shape.w, shape.h);
    platform::Prefs::SetString("jezik", language);
    ASSERT_TRUE(h.Load("ScenaPlay"));
    h.Frames(2);
    const float screenH = static_cast<float>(platform::Screen::height);
    const float screenW = static_cast<float>(platform::Screen::width);
    for (int n = 0; n < host::kNoteCount; ++n) {
        const auto note = static_cast<host::Note>(n);
        SCOPED_TRACE(std::string(language) + " note " + std::to_string(n));
        ASSERT_EQ(screen::LookOf(note).note, note) << "every note has a row of its own";
        screen::ShowNote(note);
        h.Frames(1);
        GameObject* root = GameObject::FindByName(screen::kNoteObject);
        ASSERT_TRUE(root);
        const Box card = Drawn(root->transform().Find("Kartica")->gameObject());
        const Box picture = Drawn(root->transform().Find("Slika")->gameObject());
        GameObject& label = root->transform().Find("Tekst")->gameObject();
        const auto* text = label.GetComponent<platform::TextMesh>();
        ASSERT_FALSE(text->text.empty());
        const Box words = Drawn(label);
        for (const Box& b : {card, picture, words}) {
            EXPECT_GE(b.x0, 0);
            EXPECT_LE(b.x1, screenW);
            EXPECT_GE(b.y0, 0);
            EXPECT_LE(b.y1, screenH);
        }
        // Inside the card, clear of its rim and of the picture.
        const float rim = card.h() * 0.08f;
        EXPECT_GE(words.x0, picture.x1);
        EXPECT_LE(words.x1, card.x1 - rim);
        EXPECT_GE(words.y0, card.y0 + rim);
        EXPECT_LE(words.y1, card.y1 - rim);
        EXPECT_GE(picture.x0, card.x0);
        // Readable: the card is a good part of the screen, and a line keeps at least three fifths
        // of the letters' size (shrunk to fit a long text, never to a whisper).
        const int lines = 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
        EXPECT_GE(card.h(), std::min(screenH, screenW * 1.6f) / 10);
        EXPECT_GE(words.h() / static_cast<float>(lines), card.h() * 0.16f) << text->text;
        // No touch lands on it.
        EXPECT_TRUE(root->GetComponentsInChildren<platform::BoxCollider>(true).empty());
    }
    h.Seconds(2.1);
    EXPECT_FALSE(GameObject::FindByName(screen::kNoteObject));
}

const char* kLanguages[] = {"local_en", "local_sr", "local_ar", "local_de", "local_es",
                            "local_fr", "local_ru", "local_pt", "local_it", "local_tr"};
const Shape kShapes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};

INSTANTIATE_TEST_SUITE_P(AllLanguages, NotesFit,
                         ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             const Shape s = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(s.w) + "x" +
                                    std::to_string(s.h);
                         });

}  // namespace
