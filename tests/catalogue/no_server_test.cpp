// The banner server is a setting: without one the game asks nothing of the network, and a panel
// with no banners to show (no server, or one that does not answer) shows a friendly picture with
// the maker's own games below it, never an empty box.
#include <gtest/gtest.h>

#include "catalogue/ucitaj_sa_servera.hpp"
#include "platform/io/web_request.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(NoBannerServer, NothingIsAskedAndThePanelShowsTheMakersGames) {
    struct Case {
        const char* name;
        const char* server;
        bool asks;
    } cases[] = {
        {"none set", "", false},
        {"one that does not answer", "http://127.0.0.1:9/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(540, 960);
        UcitajSaServera::serverOverride = c.server;
        UcitajSaServera::bAzurirano = false;
        UcitajSaServera::igre.clear();
        ASSERT_TRUE(h.Load("Splash"));  // where the banner list is fetched from
        h.Frames(2);
        EXPECT_EQ(platform::WebRequest::ActiveCount() > 0 || GameHarness::Logged("ERROR:"), c.asks);
        EXPECT_EQ(GameHarness::Logged("No banner server is set"), !c.asks);
        h.Seconds(2.5);
        ASSERT_EQ(h.Scene(), "ScenaMain");
        h.Find("Canvas/MoreGamesDialog")->SetActive(true);
        h.Seconds(1.5);
        EXPECT_TRUE(h.Find("Canvas/MoreGamesDialog/NemaBanera")->activeInHierarchy());
        for (const char* fixed : {"test1", "test2", "test3"})
            EXPECT_TRUE(h.Find(std::string("Canvas/MoreGamesDialog/") + fixed)->activeInHierarchy()) << fixed;
        EXPECT_FALSE(h.Find("Canvas/MoreGamesDialog/Loader")->activeInHierarchy());
        EXPECT_FALSE(h.Find("Canvas/MoreGamesDialog/Meni/1")->activeInHierarchy()) << "a knob that scrolls nothing";
        platform::WebRequest::AbortAll();
    }
}

}  // namespace
