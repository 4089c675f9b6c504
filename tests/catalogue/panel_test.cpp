// The more-games panel: filling, the drag area, taps and drags, the zoom by screen shape.
#include <gtest/gtest.h>

#include <cmath>

#include "panel_fixture.hpp"
#include "support/jpeg_fixtures.hpp"

namespace {

class Panel : public PanelTest {
protected:
    // The shown list, with pictures in the cache for the entries that name one.
    void List(const std::vector<Item>& items, const std::vector<std::string>& cached) {
        UcitajSaServera::moreGamesDataPath = Cache().string() + "/";
        for (const Item& i : items) UcitajSaServera::igre.Add(IgraPodaci(i.naziv, i.slika, i.adresa));
        for (const std::string& name : cached) WriteCache(name, PngBytes(440, 220));
        UcitajSaServera::bAzurirano = true;
    }
    void TapAt(platform::Vector2 p) { h.TapAt(p.x, p.y); }
    float ContainerY() const { return Container()->transform().localPosition().y; }
};

TEST_F(Panel, ThreeEntriesTheSecondWithoutItsPicture) {
    List({{"Bunny", "a.png", "https://example.org/a"},
          {"Rocket", "b.png", "https://example.org/b"},
          {"Dino", "c.png", "https://example.org/c"}},
         {"a.png", "c.png"});
    Build();
    Open();
    const float heights[] = {5, 1, -3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GameObject* b = Banner(4 + i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parent(), Container());
        EXPECT_TRUE(b->activeInHierarchy());
        EXPECT_FLOAT_EQ(b->transform().localPosition().y, heights[i]);
        EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1.5f);
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.5f);
    }
    auto sprite = [&](int n) {
        return Banner(n)->transform().Find("slika")->gameObject().GetComponent<platform::SpriteRenderer>()->sprite;
    };
    EXPECT_EQ(sprite(4)->name, "a.png");
    EXPECT_EQ(sprite(6)->name, "c.png");
    EXPECT_FLOAT_EQ(sprite(4)->pivot().x, 0.7f);
    // The one without its picture keeps the template's look and box, and shows its title.
    EXPECT_EQ(sprite(5), templateSprite);
    EXPECT_FLOAT_EQ(Banner(5)->GetComponent<platform::BoxCollider>()->size.x, 4.4f);
    EXPECT_TRUE(Banner(5)->transform().Find("naziv")->gameObject().activeSelf());
    EXPECT_EQ(Banner(5)->transform().Find("naziv")->gameObject().GetComponent<platform::TextMesh>()->text, "Rocket");
    EXPECT_FALSE(Banner(4)->transform().Find("naziv")->gameObject().activeSelf());
    // A box from the picture's bounds: 4.4 x 2.2 around a pivot at 0.7 of each side.
    auto* box = Banner(4)->GetComponent<platform::BoxCollider>();
    EXPECT_NEAR(box->center.x, -0.88f, 1e-5);
    EXPECT_NEAR(box->center.y, -0.44f, 1e-5);
    EXPECT_EQ(Banner(6)->GetComponent<IgraPodaci>()->Adresa, "https://example.org/c");

    h.Seconds(1.1);
    EXPECT_FALSE(loader->activeSelf());
    for (int n : {4, 5, 6}) TapAt(ScreenOf(Banner(n)));
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{"https://example.org/a", "https://example.org/b", "https://example.org/c"}));
}

TEST_F(Panel, ScrollRangeAndDragArea) {
    struct Case {
        int entries;
        float range, height, offset;
    };
    for (const Case& c : {Case{10, 64, 58, -22}, Case{0, 24, 18, -2}}) {
        SCOPED_TRACE(c.entries);
        ResetCatalogue();
        std::vector<Item> items;
        for (int i = 0; i < c.entries; ++i)
            items.push_back({"Game " + std::to_string(i), "g.png", "https://example.org/"});
        List(items, {});
        Build();
        Open();
        auto* area = Container()->GetComponent<platform::BoxCollider2D>();
        EXPECT_FLOAT_EQ(PodesiMoreGamesWWW::pomRangeY, c.range);
        EXPECT_FLOAT_EQ(area->size.y, c.height);
        EXPECT_FLOAT_EQ(area->size.x, 10.5f);
        EXPECT_FLOAT_EQ(area->offset.y, c.offset);
        EXPECT_TRUE(area->enabled());
        if (c.entries == 10) {
            // Below the screen: there, but not shown.
            ASSERT_NE(GameObject::FindByName("13", true), nullptr);
            EXPECT_FLOAT_EQ(GameObject::FindByName("13", true)->transform().localPosition().y, -31);
        }
        platform::World::Get().Clear();
    }
}

// The list and the knob both stop where the last banner stands in the window's bottom, and
// agree on the way: by dragging the list to its end, the knob is at the bottom of its track; by
// the knob at the bottom, the list is at its end. Short lists that fit do not scroll.
TEST_F(Panel, ListAndKnobStopWithTheLastBannerInView) {
    for (int entries : {1, 3, 5, 50}) {
        SCOPED_TRACE(std::to_string(entries) + " banners");
        ResetCatalogue();
        std::vector<Item> items;
        for (int i = 0; i < entries; ++i) items.push_back({"Game " + std::to_string(i), "", "https://example.org/"});
        List(items, {});
        Build();
        Open();
        platform::Transform& knobT = slider->gameObject().transform();
        const float bottom = dialog->transform().position().y - 2.6f;  // the window's bottom edge
        auto lastInView = [&](const char* how) {
            GameObject* last = GameObject::FindByName(std::to_string(3 + entries), true);
            ASSERT_NE(last, nullptr);
            auto* box = last->GetComponent<platform::BoxCollider>();
            const float low = last->transform().TransformPoint(box->center - box->size * 0.5f).y;
            const float high = last->transform().TransformPoint(box->center + box->size * 0.5f).y;
            // A list that scrolls stops with the last banner just at the window's bottom.
            if (entries > 1)
                EXPECT_NEAR(low, bottom, 1e-3f) << how;
            else
                EXPECT_GE(low, bottom) << how;
            EXPECT_GT(high, low) << how;
            EXPECT_TRUE(last->activeInHierarchy()) << how;
        };
        // By drag: upwards until the list stops.
        float before = -1;
        for (int i = 0; i < 40 && ContainerY() != before; ++i) {
            before = ContainerY();
            Drag(Screen({0, -1, 0}), 9);
        }
        const float end = ContainerY();
        EXPECT_EQ(end > 0, entries > 1) << "only a list that does not fit scrolls";
        lastInView("dragged to the end");
        EXPECT_NEAR(slider->SliderVal(), entries > 1 ? 1.0f : 0.0f, 1e-5);
        EXPECT_NEAR(knobT.localPosition().y, entries > 1 ? slider->MinPosY : slider->MaxPosY, 1e-3);

        // By knob: to the top, then to the bottom of its track.
        auto knobTo = [&](float worldY) {
            Drag(Screen(knobT.TransformPoint({0, -1.3f, 0})), worldY - knobT.position().y);
        };
        knobTo(40);
        EXPECT_NEAR(ContainerY(), 0, 1e-3);
        knobTo(-40);
        EXPECT_NEAR(ContainerY(), end, 1e-3);
        EXPECT_NEAR(slider->SliderVal(), entries > 1 ? 1.0f : 0.0f, 1e-5);
        lastInView("knob at the bottom");
        platform::World::Get().Clear();
    }
}

TEST_F(Panel, ListNotRefreshedYetShowsNoBanners) {
    UcitajSaServera::igre.Add(IgraPodaci("Cached", "a.png", "https://example.org/a"));
    Build();
    Open();
    EXPECT_EQ(Banner(4), nullptr);
    EXPECT_TRUE(loader->activeSelf());
    h.Seconds(1);
    EXPECT_FALSE(loader->activeSelf());
    EXPECT_FLOAT_EQ(PodesiMoreGamesWWW::pomRangeY, 0);
    EXPECT_NE(panel->info->text.find("\n1\n"), std::string::npos);
}

TEST_F(Panel, OnlyATapOnOneBannerOpensIt) {
    List({{"A", "", "https://example.org/a"}, {"B", "", "https://example.org/b"}, {"C", "", "https://example.org/c"}},
         {});
    Build();
    Open();
    // Pressed on one, released on the next.
    platform::Vector2 five = ScreenOf(Banner(5)), six = ScreenOf(Banner(6));
    h.PressAt(five.x, five.y);
    h.ReleaseAt(six.x, six.y);
    // A drag of the container that comes back over the banner it started on, and one too short
    // to scroll.
    for (float dy : {0.5f, 0.8f}) {
        SCOPED_TRACE(dy);
        const float before = Container()->transform().localPosition().y;
        platform::Vector2 p = ScreenOf(Banner(5));
        Drag(p, dy);
        EXPECT_NEAR(MGSlider::distance, dy, 0.01);
        EXPECT_FLOAT_EQ(Container()->transform().localPosition().y, before);
    }
    EXPECT_TRUE(Opened().empty());
    TapAt(ScreenOf(Banner(5)));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.org/b"}));

    // The slider's knob shares the name "1" with a banner: a tap on it opens nothing and reports
    // no failed address.
    platform::Debug::ClearCapture();
    TapAt(ScreenOf(h.Find("MoreGames/Meni/1")));
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_FALSE(h.Logged("openURL error"));
}

TEST_F(Panel, OnlyWebAddressesAreOpened) {
    List({{"Web", "", "https://example.org/ok"},
          {"Script", "", "javascript:alert(1)"},
          {"File", "", "file:///etc/passwd"},
          {"App", "", "intent://scan/#Intent;end"}},
         {});
    Build();
    Open();
    for (int n = 4; n <= 7; ++n) TapAt(ScreenOf(Banner(n)));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.org/ok"}));
    int errors = 0;
    for (const auto& line : platform::Debug::Captured())
        errors += line.level == platform::LogLevel::Error && line.text == "PodesiMoreGamesWWW: openURL error";
    EXPECT_EQ(errors, 3);
}

TEST_F(Panel, FixedEntriesBackControlAndTheCamera) {
    Build();
    Open();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.5f);
    TapAt(ScreenOf(GameObject::FindByName("test2")));
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], DRESSUP_MORE_GAME2_LINK);
    EXPECT_EQ(h.host().Count("callFlurry", std::string("More games***") + DRESSUP_MORE_GAME2_LABEL), 1u);
    // A drag that ends on a fixed entry opens nothing.
    Drag(ScreenOf(GameObject::FindByName("test3")), 0.3f);
    EXPECT_EQ(Opened().size(), 1u);

    // The back control closes the panel; a camera that nobody else has set since gets its size
    // back, while a screen that sets its own size keeps it.
    TapAt(ScreenOf(GameObject::FindByName("DugmeBack")));
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 14);
    dialog->SetActive(true);
    camera->orthographicSize = 14;
    dialog->SetActive(false);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 14);
    camera->orthographicSize = 9;
    dialog->SetActive(true);
    camera->orthographicSize = 12;
    dialog->SetActive(false);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12);
}

// A long list: the banners on the screen show their pictures, those well off it are inactive and
// hold none; scrolling brings the others in, a few pictures a frame, and lets the old ones go.
TEST_F(Panel, ALongListShowsOnlyWhatIsNearTheScreen) {
    std::vector<Item> items;
    std::vector<std::string> cached;
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        items.push_back({"Game " + n, "g" + n + ".png", "https://example.org/" + n});
        cached.push_back("g" + n + ".png");
    }
    List(items, cached);
    Build();
    Open();
    auto banner = [](int i) { return GameObject::FindByName(std::to_string(4 + i), true); };
    auto picture = [&](int i) {
        return banner(i)->transform().Find("slika")->gameObject().GetComponent<platform::SpriteRenderer>()->sprite;
    };
    // Whole steps of the column between a banner and the screen's middle, in screen heights.
    auto offScreen = [&](int i) {
        return std::fabs(banner(i)->transform().position().y - camera->transform().position().y) /
               camera->orthographicSize;
    };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        int shown = 0;
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(banner(i), nullptr);
            if (offScreen(i) <= 1) {  // on the screen
                EXPECT_TRUE(banner(i)->activeSelf());
                EXPECT_EQ(picture(i)->name, items[static_cast<std::size_t>(i)].slika);
                ++shown;
            } else if (offScreen(i) > 2) {  // a screen away and more
                EXPECT_FALSE(banner(i)->activeSelf());
                EXPECT_EQ(picture(i), templateSprite);
            }
        }
        EXPECT_GE(shown, 3);
    };
    check("opened");

    // The column scrolled by a hundred units in one go: the banners now on the screen come in,
    // their pictures two a frame.
    Container()->transform().SetLocalPosition({0, 100, -3});
    h.Frames(1);
    int pictured = 0;
    for (int i = 0; i < 40; ++i) pictured += banner(i)->activeSelf() && picture(i) != templateSprite;
    EXPECT_LE(pictured, 2);
    h.Frames(10);
    check("scrolled");
    EXPECT_FALSE(banner(0)->activeSelf());
    EXPECT_EQ(picture(0), templateSprite);
    // Its title, shown until its picture is put on again, comes back with it.
    Container()->transform().SetLocalPosition({0, 0, -3});
    h.Frames(10);
    check("back at the top");
    EXPECT_FALSE(banner(0)->transform().Find("naziv")->gameObject().activeSelf());
}

// Pictures and titles from the server, whatever their size: a picture is decoded no larger than
// the banner's place (the template's picture, 440 x 220) and the banner's box follows it; a title
// is cut to its label's box before anything of it is drawn.
TEST_F(Panel, PicturesAndTitlesFromOutsideStayWithinTheirPlace) {
    jpeg_fixtures::Spec huge;
    huge.width = 8192;
    huge.height = 4394;
    huge.grey = true;
    const auto jpeg = jpeg_fixtures::Make(huge);
    std::string longTitle;
    while (longTitle.size() < 100'000) longTitle += "Fairy Party ";
    struct Case {
        const char* name;
        std::string title;
        std::string picture;  // as cached
        int w, h;             // of the banner's picture
    };
    const Case cases[] = {
        {"as the server means them", "Bunny", PngBytes(440, 220), 440, 220},
        {"a small picture", "Dino", PngBytes(300, 100), 300, 100},
        {"8192 x 4394, a title of 100 KB", longTitle, std::string(jpeg.begin(), jpeg.end()), 410, 220},
        {"a title of many lines", "First line\nsecond line\n" + longTitle, PngBytes(440, 220), 440, 220},
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        items.push_back({cases[i].title, "p" + std::to_string(i) + ".png", "https://example.org/"});
        WriteCache(items.back().slika, cases[i].picture);
    }
    List(items, {});
    Build();
    Open();
    const float unit = 0.0052f;  // the label's local units per font pixel
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        GameObject* banner = Banner(4 + static_cast<int>(i));
        ASSERT_NE(banner, nullptr);
        auto sprite = banner->transform().Find("slika")->gameObject().GetComponent<platform::SpriteRenderer>()->sprite;
        ASSERT_NE(sprite, templateSprite);
        EXPECT_EQ(sprite->texture()->width(), c.w);
        EXPECT_EQ(sprite->texture()->height(), c.h);
        auto* box = banner->GetComponent<platform::BoxCollider>();
        EXPECT_LE(box->size.x, 4.4f + 1e-4f);
        EXPECT_LE(box->size.y, 2.2f + 1e-4f);

        auto* label = banner->transform().Find("naziv")->gameObject().GetComponent<platform::TextMesh>();
        EXPECT_EQ(label->text.find('\n'), std::string::npos);
        EXPECT_LE(label->text.size(), 200u);
        if (c.title.size() < 20) {
            EXPECT_EQ(label->text, c.title);
        } else {
            EXPECT_TRUE(label->text.ends_with("\u2026")) << label->text;
        }
        auto texture = label->texture();
        ASSERT_TRUE(texture);
        EXPECT_LE(static_cast<float>(texture->width()) * unit, 2.2f) << "drawn at its own size, within its box";
    }
    EXPECT_EQ(Banner(7)->transform().Find("naziv")->gameObject().GetComponent<platform::TextMesh>()->text.rfind(
                  "First line", 0),
              0u);
}

TEST(PanelZoom, SizeByScreenShape) {
    struct Case {
        int w, h;
        float size;
    };
    // Single-precision shapes against decimal bounds: 0.48 and 0.53 are at or below theirs,
    // 0.8 is above its own.
    for (const Case& c : {Case{400, 1000, 11}, Case{480, 1000, 11}, Case{500, 1000, 9.5f}, Case{530, 1000, 9.5f},
                          Case{1080, 1920, 8.5f}, Case{630, 1000, 8.5f}, Case{650, 1000, 8.1f}, Case{700, 1000, 8.1f},
                          Case{750, 1000, 6.7f}, Case{800, 1000, 6.5f}, Case{900, 1000, 6.5f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_FLOAT_EQ(PodesiMoreGamesWWW::OrthographicSizeFor(aspect), c.size);
    }
}

}  // namespace
