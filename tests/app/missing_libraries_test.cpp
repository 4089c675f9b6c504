// The sound mixer and the transfer library are opened when first needed. A machine that lacks
// them (or has something else under their names) still plays the whole start: silent and
// offline, with the same bookkeeping, and the log says why.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "catalogue/ucitaj_sa_servera.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/io/web_request.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(MissingLibraries, TheGameStartsSilentAndOffline) {
    const std::string mixer = platform::Audio::MixerLibrary();
    const std::string curl = platform::WebRequest::HttpLibrary();
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        platform::Audio::SetMixerLibrary("libdressup-no-such-mixer.so.0");
        platform::WebRequest::SetHttpLibrary("libdressup-no-such-curl.so.4");
        {
            GameHarness h;
            // Nothing listens there; without the library nothing would be sent anyway.
            UcitajSaServera::serverOverride = "http://127.0.0.1:9/";
            UcitajSaServera::bAzurirano = false;
            platform::Audio::Init(headless);
            platform::World::Get().pollers.push_back([] { platform::Audio::Update(); });
            ASSERT_TRUE(h.Load("Splash"));
            // The banner list is asked for at once; its library is looked for off the frame's
            // thread, so a few frames of real time pass before the answer.
            for (int i = 0; i < 400 && !platform::Debug::CapturedContains("the game stays offline"); ++i) {
                h.Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            h.Seconds(3);  // the menu, its music and the first fairy's introduction
            EXPECT_EQ(h.Scene(), "ScenaMain");
            auto* music = h.Find("MenuMuzika") ? h.Find("MenuMuzika")->GetComponent<platform::AudioSource>() : nullptr;
            ASSERT_NE(music, nullptr);
            EXPECT_TRUE(music->isPlaying());
            EXPECT_FALSE(platform::Audio::isOpen());
            bool heard = false;
            for (const auto& p : platform::Audio::History()) heard = heard || p.clip == "Muzika/meni";
            EXPECT_TRUE(heard);
            EXPECT_TRUE(platform::Debug::CapturedContains("the game plays silent"));
            EXPECT_TRUE(platform::Debug::CapturedContains("the game stays offline"));
            EXPECT_TRUE(platform::Debug::CapturedContains("ERROR: offline"));
            EXPECT_EQ(platform::WebRequest::ActiveCount(), 0u);
            platform::Audio::Shutdown();
        }
        UcitajSaServera::serverOverride.clear();
        UcitajSaServera::igre.clear();
        UcitajSaServera::bAzurirano = false;
        platform::Audio::SetMixerLibrary(mixer);
        platform::WebRequest::SetHttpLibrary(curl);
    }
}

}  // namespace
