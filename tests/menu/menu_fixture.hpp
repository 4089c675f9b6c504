#pragma once
// The main menu loaded headless, with helpers to reach its controller and carousel.
#include <string>

#include "menu/glavna_biranje.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/prefs.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/scrollbar.hpp"
#include "support/game_harness.hpp"

class MenuTest : public ::testing::Test {
protected:
    GameHarness h;
    GlavnaBiranje* gb = nullptr;
    platform::Scrollbar* bar = nullptr;

    // Loads the menu; with `open` the opening scroll has ended when this returns.
    void LoadMenu(bool open = true) {
        // The harness leaves the interface controls out; the menu's dialogs need them.
        platform::InstallEventSystem();
        platform::EventSystem::Reset();
        platform::Audio::ClearHistory();
        ASSERT_TRUE(h.Load("ScenaMain"));
        gb = h.Find("GlavnaSkripta")->GetComponent<GlavnaBiranje>();
        bar = h.Find("Characters/Holder/ScrollRect/Scrollbar")->GetComponent<platform::Scrollbar>();
        ASSERT_TRUE(gb && bar);
        if (open) {
            h.Seconds(1.6);
            ASSERT_FALSE(gb->startingSlider);
        }
    }

    // How many times a clip was started since the last clear.
    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& p : platform::Audio::History())
            if (p.clip == clip) ++n;
        return n;
    }

    bool Active(const std::string& path) { return h.Find(path)->activeSelf(); }
    int ActiveDot() {
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (gb->kruzici[i]->activeSelf()) found = found == -1 ? i : 99;
        return found;
    }
    std::size_t Reports(const std::string& label) { return h.host().Count("callFlurry", label); }
};
