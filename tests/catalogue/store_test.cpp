// The banner list store against a real HTTP server on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "catalogue/banner_xml.hpp"
#include "catalogue_fixture.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/loopback_server.hpp"

namespace {

// Drives the banner list loader through whole sync passes and checks what each leaves behind. A
// test seeds the cache folder, sets replies on a loopback HTTP server, starts the loader and runs
// frames until its routines and transfers are done; then it compares the static list, the cached
// files and the server's request counts. The list and its refreshed flag are static in
// UcitajSaServera, so tests with several passes call ResetCatalogue between them. The BannerXml
// tests call the reader directly, with neither server nor frames.
const std::vector<Item> kCached = {{"Bunny Bakery", "bunny.png", "https://example.org/bunny"},
                                   {"Rocket Pets", "rocket.png", "https://example.org/rocket"}};

class Store : public CatalogueTest {
protected:
    // The loader as the start-up scene has it, pointed at the server's folder "/b/".
    UcitajSaServera& StartLoader(const std::string& folder = "") {
        auto obj = platform::GameObject::Create("UcitajSaServera");
        loader = obj->AddComponent<UcitajSaServera>();
        // An empty folder means this fixture's own server. No frame has run yet, so a test can
        // still set timeouts or the transfer limit on the returned loader.
        loader->serverPath = folder.empty() ? server.url("/b/") : folder;
        return *loader;
    }
    // Until the list transfer has ended one way or the other (the loader's routines are done).
    void RunSync(double realSeconds = 10) {
        // The loader gets one frame to start its routines; without it both counts below could
        // still be zero and the wait would end before anything had begun.
        h.Frames(1);
        RunUntil([&] { return loader->runningRoutineCount() == 0 && platform::WebRequest::ActiveCount() == 0; },
                 realSeconds);
    }
    void CacheTwo() {
        WriteCache("banner.xml", ListXml(kCached));
        WriteCache("bunny.png", PngBytes(4, 2));
        WriteCache("rocket.png", PngBytes(4, 2));
    }

    LoopbackServer server;
    // Not owned: it points into the object that StartLoader made, so after the world is cleared it
    // must be set again before use.
    UcitajSaServera* loader = nullptr;
};

TEST_F(Store, FirstRunWithoutNetwork) {
    std::string offline;
    {
        // The URL is copied out inside the scope and the server ends with it, so the loader meets
        // a closed port.
        LoopbackServer gone;  // a port that nothing listens on any more
        offline = gone.url("/b/");
    }
    StartLoader(offline);
    RunSync();
    EXPECT_TRUE(std::filesystem::is_directory(Cache()));
    EXPECT_TRUE(UcitajSaServera::igre.empty());
    EXPECT_FALSE(UcitajSaServera::bAzurirano);
    EXPECT_EQ(UcitajSaServera::moreGamesDataPath, h.dataDir().string() + "/MoreGamesData/");
    EXPECT_TRUE(GameHarness::Logged("ERROR: "));
}

TEST_F(Store, ServerListReplacesTheCacheAndOnlyMissingPicturesAreFetched) {
    CacheTwo();
    server.Set("/b/banner.xml",
               ListXml({{"Bunny Bakery", "bunny.png", "https://example.org/bunny", "<Ocena>5</Ocena>"},
                        {"Rocket Pets", "rocket.png", "https://example.org/rocket"},
                        {"Dino Puzzle", "dino.png", "https://example.org/dino"}},
                       "<Verzija broj=\"7\"><Napomena>keep me</Napomena></Verzija>"),
               "text/xml");
    // 6 x 3, unlike the 4 x 2 of the seeded pictures, so the width checked below can only be that
    // of the download.
    server.Set("/b/dino.png", PngBytes(6, 3));
    StartLoader();
    RunSync();

    EXPECT_EQ(server.Count("/b/banner.xml"), 1);
    EXPECT_EQ(server.Count("/b/dino.png"), 1);
    EXPECT_EQ(server.Count("/b/bunny.png") + server.Count("/b/rocket.png"), 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Bunny Bakery", "Rocket Pets", "Dino Puzzle"}));
    EXPECT_TRUE(UcitajSaServera::bAzurirano);

    // The cache is the server's document, indented, elements the reader ignores included.
    const std::string cached = ReadCache("banner.xml");
    EXPECT_NE(cached.find("\n  <Igra>\n    <Slika>dino.png</Slika>"), std::string::npos) << cached;
    EXPECT_NE(cached.find("<Napomena>keep me</Napomena>"), std::string::npos);
    EXPECT_NE(cached.find("<Ocena>5</Ocena>"), std::string::npos);
    auto picture = platform::LoadImageFile(Cache() / "dino.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 6);
    EXPECT_FALSE(std::filesystem::exists(Cache() / "banner.xml.tmp"));

    // The next run reads the same list back from the cache.
    UcitajSaServera::igre.clear();
    // The list was emptied first, so the titles compared next can only come from the cache file.
    loader->PreuzmiLokalnuListu();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Bunny Bakery", "Rocket Pets", "Dino Puzzle"}));
}

// Whatever of these the server sends, nothing of it is used and the cache stays as it was.
TEST_F(Store, RefusedListsLeaveTheCache) {
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
    };
    // The item has all three of its texts and every tag is closed, so the hundred nested elements
    // are the only ground for refusing it.
    std::string nested = "<velmora><Igra><Slika>a.png</Slika><Naziv>A</Naziv><Adresa>https://example.org/a</Adresa>";
    for (int i = 0; i < 100; ++i) nested += "<x>";
    for (int i = 0; i < 100; ++i) nested += "</x>";
    nested += "</Igra></velmora>";
    // Most replies come with status 200 and fail on their content. The 500 reply carries a list
    // that would pass otherwise, so there the status alone must refuse it. The last one is a good
    // item padded with 1 << 20 = 1,048,576 spaces, which puts it over the size bound.
    const Case cases[] = {
        {"second item without Adresa",
         {200, ListXml({{"A", "a.png", "https://example.org/a"}, {"B", "b.png", ""}}), "text/xml"}},
        {"repeated title", {200, ListXml({{"A", "a.png", "https://example.org/a"}, {"A", "b.png", "https://x.org"}})}},
        {"server error", {500, ListXml({{"A", "a.png", "https://example.org/a"}})}},
        {"not found", {404, "gone"}},
        {"not XML", {200, "Sorry, we are down for maintenance.", "text/plain"}},
        {"half a document", {200, ListXml({{"A", "a.png", "https://example.org/a"}}).substr(0, 60)}},
        {"another root", {200, "<html><body><p>Sign in to the wifi</p></body></html>", "text/html"}},
        {"declared entities",
         {200,
          "<?xml version=\"1.0\"?><!DOCTYPE velmora [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
          "<velmora><Igra><Slika>a.png</Slika><Naziv>&b;</Naziv><Adresa>https://example.org/a</Adresa></Igra>"
          "</velmora>"}},
        {"absurd nesting", {200, nested}},
        {"larger than the list may be",
         {200, ListXml({{"A", "a.png", "https://example.org/a", std::string(1 << 20, ' ')}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCatalogue();
        CacheTwo();
        const std::string before = ReadCache("banner.xml");
        server.Set("/b/banner.xml", c.reply);
        // A message left from the case before would satisfy the log check below.
        platform::Debug::ClearCapture();
        StartLoader();
        RunSync();
        // A failed transfer and a refused document are logged in different words; either will do,
        // but silence will not.
        EXPECT_TRUE(GameHarness::Logged("Banner list from the server refused: ") || GameHarness::Logged("ERROR: "))
            << "refused without a word";
        EXPECT_EQ(ReadCache("banner.xml"), before);
        // A refusal is all or nothing: in the first two cases item A is good, yet it must not join
        // or replace the cached entries.
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Bunny Bakery", "Rocket Pets"}));
        EXPECT_FALSE(UcitajSaServera::bAzurirano);
        EXPECT_EQ(server.Count("/b/a.png") + server.Count("/b/b.png"), 0);
        platform::World::Get().Clear();
    }
}

TEST_F(Store, ThousandsOfItemsAndAHugeTitleAreKeptWhole) {
    CacheTwo();  // every item shows the cached picture: nothing to fetch
    std::vector<Item> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back({"Game " + std::to_string(i), "bunny.png", "https://example.org/" + std::to_string(i)});
    // 300 * 1024 = 307,200 bytes in a single title, to show that no shorter limit applies to one
    // text.
    many[0].naziv = std::string(300 * 1024, 'x');  // within the list's size bound
    const std::string list = ListXml(many);
    // If the bound were lowered below this list, the test would stop here instead of failing later
    // as a puzzling refusal.
    ASSERT_LT(list.size(), catalogue::kMaxXmlBytes);
    server.Set("/b/banner.xml", {200, list, "text/xml"});
    StartLoader();
    RunSync();
    const auto titles = Titles();
    ASSERT_EQ(titles.size(), many.size());
    EXPECT_EQ(titles.front(), many.front().naziv);
    EXPECT_EQ(titles.back(), many.back().naziv);
    EXPECT_TRUE(UcitajSaServera::bAzurirano);
    // The cache holds the whole list: a fresh start reads every item back.
    platform::World::Get().Clear();
    // The cached files have to outlive this reset, because the second loader has no server to take
    // the list from.
    ResetCatalogue();
    StartLoader(h.dataDir().string() + "/no-server/");
    RunSync();
    EXPECT_EQ(Titles().size(), many.size());
}

TEST_F(Store, CachedListUpToARepeatedTitle) {
    // The third entry repeats the first title with another picture and address. In a server list
    // that refuses the whole document; in the cached one the entries before the repeat are kept.
    WriteCache("banner.xml", ListXml({kCached[0], kCached[1], {"Bunny Bakery", "other.png", "https://example.org/x"}}));
    // No reply is set on this server, so the entries can only come from the cache.
    LoopbackServer gone;
    const std::string offline = gone.url("/b/");
    StartLoader(offline);
    // One frame is enough: the cached list must be there without waiting for the transfer to end.
    h.Frames(1);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Bunny Bakery", "Rocket Pets"}));
}

TEST_F(Store, OnlyPlainPictureNamesAreFetched) {
    // The first four names would lead out of the picture folder or into another one. "banner.xml"
    // is a plain name, but a picture saved under it would overwrite the cached list.
    server.Set("/b/banner.xml", ListXml({{"Up", "../up.png", "https://example.org/1"},
                                         {"Down", "sub/down.png", "https://example.org/2"},
                                         {"Back", "sub\\back.png", "https://example.org/3"},
                                         {"Dots", "..", "https://example.org/4"},
                                         {"List", "banner.xml", "https://example.org/5"},
                                         {"Not a picture", "text.png", "https://example.org/6"},
                                         {"Spaced", "my game.png", "https://example.org/7"}}));
    server.Set("/b/text.png", "<html>not a picture</html>", "text/html");
    server.Set("/b/my game.png", PngBytes(2, 2));  // the server sees the name decoded
    // This is where "../up.png" leads from "/b/", so a loader that asked for it would get a real
    // picture and the checks below would notice.
    server.Set("/up.png", PngBytes(2, 2));
    StartLoader();
    RunSync();
    ASSERT_TRUE(UcitajSaServera::bAzurirano);
    // Every entry stays in the list; only the plain names were asked for.
    EXPECT_EQ(UcitajSaServera::igre.size(), 7u);
    std::vector<std::string> asked = server.requests();
    // Pictures are fetched in parallel, so the order in which requests arrive is not fixed.
    std::sort(asked.begin(), asked.end());
    // "banner.xml" appears once, for the list itself; the entry of that name adds no second
    // request.
    EXPECT_EQ(asked, (std::vector<std::string>{"/b/banner.xml", "/b/my game.png", "/b/text.png"}));
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "up.png"));
    EXPECT_FALSE(std::filesystem::exists(Cache() / "sub"));
    EXPECT_FALSE(std::filesystem::exists(Cache() / "text.png"));  // not saved: it did not decode
    EXPECT_TRUE(std::filesystem::exists(Cache() / "my game.png"));
    EXPECT_NE(ReadCache("banner.xml").find("<Naziv>List</Naziv>"), std::string::npos);
}

TEST_F(Store, AListThatCannotBeCachedIsNotShownButItsPicturesStillCome) {
    CacheTwo();
    // The file must go first, since a directory cannot be created over it. With a directory under
    // that name, writing the list fails.
    std::filesystem::remove(Cache() / "banner.xml");
    std::filesystem::create_directories(Cache() / "banner.xml");  // nothing can be written there
    server.Set("/b/banner.xml", ListXml({{"Dino Puzzle", "dino.png", "https://example.org/dino"}}));
    server.Set("/b/dino.png", PngBytes(2, 2));
    StartLoader();
    RunSync();
    EXPECT_TRUE(GameHarness::Logged("ERROR"));
    EXPECT_TRUE(UcitajSaServera::igre.empty());
    // The flag tells that the server's list was accepted, not that it was stored or is shown.
    EXPECT_TRUE(UcitajSaServera::bAzurirano);
    EXPECT_TRUE(std::filesystem::exists(Cache() / "dino.png"));
}

TEST_F(Store, ASlowServerDoesNotHoldUpTheFrames) {
    server.Set("/b/banner.xml",
               {200, ListXml({{"Dino Puzzle", "dino.png", "https://example.org/dino"}}), "text/xml", 3.0});
    StartLoader();
    const auto start = std::chrono::steady_clock::now();
    // The count of frames run tells a waiting loader from a blocking one: over 200 frames in about
    // three seconds means 15 ms or less for each on average.
    const int frames = RunUntil([] { return UcitajSaServera::bAzurirano; }, 15);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(UcitajSaServera::bAzurirano);
    // Makes sure that the reply really was held back; the 0.1 s below the set delay is slack for
    // timing.
    EXPECT_GE(waited, 2.9);
    // Frames ran all along, a few milliseconds apart: none of them waited for the server.
    EXPECT_GT(frames, 200);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Dino Puzzle"}));
}

// A long list's pictures come a few at a time: never more transfers at once than the loader
// allows, each picture asked for once however many banners share it, and every one saved.
TEST_F(Store, PicturesComeAFewAtATimeAndEachOnce) {
    std::vector<Item> items;
    // Twelve entries share nine pictures: 9, 10 and 11 use p0, p1 and p2 again. The titles stay
    // distinct, because a repeated one would have the list refused.
    for (int i = 0; i < 12; ++i)
        items.push_back({"Game " + std::to_string(i), "p" + std::to_string(i % 9) + ".png", "https://example.org/"});
    server.Set("/b/banner.xml", ListXml(items));
    // The 0.05 delay keeps transfers open across frames, so that the sampling below can see them
    // overlap.
    for (int i = 0; i < 9; ++i)
        server.Set("/b/p" + std::to_string(i) + ".png", {200, PngBytes(4, 2), "image/png", 0.05});
    StartLoader().parallelDownloads = 3;
    h.Frames(1);
    std::size_t most = 0;
    RunUntil([&] {
        // Sampled inside the condition, which is why RunSync is not used here.
        most = std::max(most, platform::WebRequest::ActiveCount());
        return loader->runningRoutineCount() == 0 && platform::WebRequest::ActiveCount() == 0;
    });
    // Exactly three, not just at most three: a loader that fetched one picture after another would
    // fail too.
    EXPECT_EQ(most, 3u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "p" + std::to_string(i) + ".png";
        EXPECT_EQ(server.Count("/b/" + name), 1);
        auto picture = platform::LoadImageFile(Cache() / name);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 4);
    }
}

// A banner picture of 8192 x 4394 from the server is kept at a banner's size, so no visit to the
// panel decodes (or holds) 144 MB for it; one within that size is kept as it came.
TEST_F(Store, BannerPicturesAreKeptNoLargerThanABanner) {
    jpeg_fixtures::Spec huge;
    huge.width = 8192;
    huge.height = 4394;
    huge.grey = true;
    const auto jpeg = jpeg_fixtures::Make(huge);
    server.Set("/b/banner.xml",
               ListXml({{"Huge", "huge.png", "https://example.org/h"}, {"Fine", "fine.png", "https://example.org/f"}}));
    // JPEG bytes under a .png name, so the loader has to go by the content.
    server.Set("/b/huge.png", std::string(jpeg.begin(), jpeg.end()));
    server.Set("/b/fine.png", PngBytes(440, 220));
    StartLoader();
    RunSync();
    struct Case {
        const char* name;
        int w, h;
    };
    // Both sides of the huge picture shrink to about a tenth, 8192 to 819 and 4394 to 440, so its
    // shape is kept.
    for (const Case& c : {Case{"huge.png", 819, 440}, Case{"fine.png", 440, 220}}) {
        SCOPED_TRACE(c.name);
        // Read from the saved file, so the picture must have been made smaller before it was
        // stored.
        auto size = platform::ReadImageSize(Cache() / c.name);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.w);
        EXPECT_EQ(size->height, c.h);
    }
}

TEST_F(Store, AServerThatNeverAnswersTimesOut) {
    CacheTwo();
    server.Set("/b/banner.xml", {200, "", "text/xml", 0, true});
    auto& l = StartLoader();
    // Both limits are far below the ten seconds given to RunSync, so the loader's own timeout ends
    // the transfer.
    l.connectTimeout = 0.3f;
    l.timeout = 0.5f;
    RunSync(10);
    EXPECT_TRUE(GameHarness::Logged("ERROR: "));
    // RunSync may also return because its time is up; no running routine shows that the loader
    // finished by itself.
    EXPECT_EQ(loader->runningRoutineCount(), 0u);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Bunny Bakery", "Rocket Pets"}));
    EXPECT_FALSE(UcitajSaServera::bAzurirano);
}

TEST_F(Store, TheLoaderRunsOncePerRunAndSurvivesSceneChanges) {
    // Stands for a refresh already done in this run; a loader started after it must not ask for
    // the list again.
    UcitajSaServera::bAzurirano = true;
    StartLoader();
    h.Frames(1);
    EXPECT_TRUE(loader->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(server.Count("/b/banner.xml"), 0);
}

TEST_F(Store, CommandLineServerWinsAndGetsItsSlash) {
    // Given without its final slash: joined as it is, the list's address would end in
    // "/bbanner.xml".
    UcitajSaServera::serverOverride = server.url("/b");
    server.Set("/b/banner.xml", ListXml({{"Dino Puzzle", "dino.png", "https://example.org/dino"}}));
    StartLoader("https://example.org/elsewhere/");
    RunSync();
    EXPECT_EQ(loader->serverPath, server.url("/b/"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Dino Puzzle"}));
}

TEST(BannerXml, CarefulReader) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    // One level past the bound here and exactly at it below, so the pair fixes the limit as
    // inclusive.
    std::string deep;
    for (int i = 0; i < catalogue::kMaxXmlDepth + 1; ++i) deep += "<a>";
    for (int i = 0; i < catalogue::kMaxXmlDepth + 1; ++i) deep += "</a>";
    std::string allowed;
    for (int i = 0; i < catalogue::kMaxXmlDepth; ++i) allowed += "<a>";
    for (int i = 0; i < catalogue::kMaxXmlDepth; ++i) allowed += "</a>";
    // Entities are refused as soon as they are declared, even one that expands to a single letter.
    // The last text is kMaxXmlBytes spaces plus seven characters of tags, so seven over the bound.
    const Case cases[] = {
        {"a list", ListXml({{"A &amp; B", "a.png", "https://example.org/?a=1&amp;b=2"}}), true},
        {"escaped", "<velmora><Igra><Naziv>A &amp; B &#x263A;</Naziv></Igra></velmora>", true},
        {"nesting at the bound", allowed, true},
        {"nesting past the bound", deep, false},
        {"internal entities", "<!DOCTYPE v [<!ENTITY e \"x\">]><v>&e;</v>", false},
        {"external entity", "<!DOCTYPE v [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><v>&e;</v>", false},
        {"no element", "just text", false},
        {"too long", "<v>" + std::string(catalogue::kMaxXmlBytes, ' ') + "</v>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        std::string why;
        EXPECT_EQ(catalogue::ParseXmlSafely(c.text, doc, &why), c.ok) << why;
    }
    pugi::xml_document doc;
    // The title's text lies in three places, an escaped run, a child element and a CDATA section,
    // which join to "A & B C".
    ASSERT_TRUE(
        catalogue::ParseXmlSafely("<velmora><Igra><Naziv>A &amp; <b>B</b><![CDATA[ C]]></Naziv></Igra>"
                                  "<Igra/><x><Igra/></x></velmora>",
                                  doc));
    auto items = *catalogue::SelectItems(doc);
    // The empty Igra counts as an item, while the one inside x does not, as only those directly
    // under the root are taken.
    ASSERT_EQ(items.size(), 2u);
    std::string naziv;
    ASSERT_TRUE(catalogue::ItemText(items[0], "Naziv", naziv));
    EXPECT_EQ(naziv, "A & B C");
    // A missing element gives false, so a caller can tell it from a text that was read.
    EXPECT_FALSE(catalogue::ItemText(items[1], "Naziv", naziv));
    // Deeper nesting, empty elements and text after them: still every text in order, and
    // nothing of the item's next child.
    ASSERT_TRUE(catalogue::ParseXmlSafely(
        "<velmora><Igra><Naziv>1<b>2<i>3</i></b><i/>4<b><i><u/></i></b></Naziv><Slika>x</Slika></Igra></velmora>",
        doc));
    // The second parse replaced the document's contents, so nodes selected before it are no longer
    // valid and the items are selected anew.
    ASSERT_TRUE(catalogue::ItemText((*catalogue::SelectItems(doc))[0], "Naziv", naziv));
    EXPECT_EQ(naziv, "1234");
}

TEST(BannerXml, PlainFileNames) {
    // Dots are refused only when they are the whole name; leading, trailing or doubled ones within
    // a longer name are fine.
    for (const char* name : {"a.png", "My Game.jpg", "..a.png", ".hidden", "a..b"})
        EXPECT_TRUE(catalogue::IsPlainFileName(name)) << name;
    // Strings instead of char pointers, for the last name: its explicit length of 3 keeps the zero
    // byte, where a pointer would stop at it and give the plain name "a".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../a.png", "a/b.png", "/etc/passwd",
                                                            "a\\b.png", std::string("a\0b", 3)})
        EXPECT_FALSE(catalogue::IsPlainFileName(name)) << name;
    // Left as they are, # would start a fragment and ? a query, and the server would be asked for
    // a shorter name.
    EXPECT_EQ(catalogue::PercentEncoded("my game#1?.png"), "my%20game%231%3F.png");
}

}  // namespace

namespace {

TEST_F(Store, TheStartUpLoaderGoesOnIntoTheMenu) {
    // The scene creates this loader, not StartLoader, so the static override is the way to point
    // it at the loopback server.
    UcitajSaServera::serverOverride = server.url("/b/");
    server.Set("/b/banner.xml", ListXml({{"Dino Puzzle", "dino.png", "https://example.org/dino"}}));
    server.Set("/b/dino.png", PngBytes(4, 2));
    ASSERT_TRUE(h.Load("Splash"));
    h.Seconds(2.2);
    ASSERT_EQ(h.Scene(), "ScenaMain");
    platform::GameObject* survivor = platform::GameObject::Find("UcitajSaServera");
    ASSERT_NE(survivor, nullptr);
    // RunSync watches the fixture's pointer, which StartLoader would otherwise have set.
    loader = survivor->GetComponent<UcitajSaServera>();
    ASSERT_NE(loader, nullptr);
    RunSync();
    EXPECT_TRUE(UcitajSaServera::bAzurirano);
    EXPECT_TRUE(std::filesystem::exists(Cache() / "dino.png"));
}

}  // namespace
