#pragma once
// Shared by the catalogue's tests: a headless game with the banner list's process-wide state
// cleared, banner list documents, small pictures and a frame loop that runs in real time while
// a loopback server answers.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/ucitaj_sa_servera.hpp"
#include "platform/assets/image.hpp"
#include "platform/core/files.hpp"
#include "support/game_harness.hpp"

struct Item {
    std::string naziv, slika, adresa;
    std::string extra = {};  // more XML inside the item
};

// A banner list as the server writes it: one line, no indentation.
inline std::string ListXml(const std::vector<Item>& items, const std::string& top = "") {
    std::string s = "<?xml version=\"1.0\"?><velmora>" + top;
    for (const Item& i : items) {
        s += "<Igra>";
        if (!i.slika.empty()) s += "<Slika>" + i.slika + "</Slika>";
        if (!i.naziv.empty()) s += "<Naziv>" + i.naziv + "</Naziv>";
        if (!i.adresa.empty()) s += "<Adresa>" + i.adresa + "</Adresa>";
        s += i.extra + "</Igra>";
    }
    return s + "</velmora>";
}

// A w x h picture of one colour, as PNG bytes.
inline std::string PngBytes(int w, int h, std::uint8_t r = 200, std::uint8_t g = 80, std::uint8_t b = 160) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = 255;
    }
    auto png = platform::EncodePng(img);
    return std::string(png.begin(), png.end());
}

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() { ResetCatalogue(); }
    ~CatalogueTest() override { ResetCatalogue(); }

    static void ResetCatalogue() {
        UcitajSaServera::igre.clear();
        UcitajSaServera::bAzurirano = false;
        UcitajSaServera::moreGamesDataPath.clear();
        UcitajSaServera::serverOverride.clear();
    }

    std::filesystem::path Cache() const { return h.dataDir() / "MoreGamesData"; }
    void WriteCache(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(Cache());
        ASSERT_TRUE(platform::Files::WriteAtomic(Cache() / name, std::string_view(bytes)));
    }
    std::string ReadCache(const std::string& name) const {
        return platform::Files::ReadText(Cache() / name).value_or("<missing>");
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (const auto& g : UcitajSaServera::igre) out.push_back(g.Naziv);
        return out;
    }

    // Runs frames, a few milliseconds of real time apart, until the condition holds or the real
    // time runs out. Returns the number of frames run.
    int RunUntil(const std::function<bool()>& done, double realSeconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < end) {
            h.Frames(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    GameHarness h;
};
