// The packaged language files and the sounds that the build synthesises.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/fairies.hpp"
#include "platform/audio/audio.hpp"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game reads entries by position among the root's children, so every node there counts.
constexpr int kEntries = 47;

TEST(LanguageFiles, RootFirstAndAllPositionsFilled) {
    for (const char* code : {"en", "sr", "ar", "de", "es", "fr", "ru", "pt", "it", "tr"}) {
        SCOPED_TRACE(code);
        const fs::path file = fs::path(DRESSUP_CONTENT_DIR) / "Lokalizacija" / ("local_" + std::string(code) + ".xml");
        const std::string text = readAll(file);
        ASSERT_FALSE(text.empty()) << file;

        // Keep declarations, comments and instructions as nodes, so anything before the root or
        // among the entries shows up here as it would shift the game's positions.
        pugi::xml_document doc;
        const auto parsed = doc.load_buffer(text.data(), text.size(),
                                            pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                                pugi::parse_pi | pugi::parse_doctype);
        ASSERT_TRUE(parsed) << parsed.description();
        const pugi::xml_node root = doc.first_child();
        ASSERT_EQ(root.type(), pugi::node_element);
        EXPECT_FALSE(root.next_sibling()) << "nothing may follow the root";

        int count = 0;
        for (const pugi::xml_node entry : root.children()) {
            SCOPED_TRACE(count);
            EXPECT_EQ(entry.type(), pugi::node_element);
            std::string value;
            for (const pugi::xpath_node& n : entry.select_nodes(".//text()")) value += n.node().value();
            EXPECT_NE(value.find_first_not_of(" \t\r\n"), std::string::npos) << "empty entry";
            ++count;
        }
        EXPECT_EQ(count, kEntries);
    }
}

struct WavInfo {
    bool ok = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
};

uint32_t le(const std::string& s, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

WavInfo parseWav(const std::string& s) {
    WavInfo w;
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return w;
    bool haveFmt = false;
    for (size_t at = 12; at + 8 <= s.size();) {
        const std::string id = s.substr(at, 4);
        const uint32_t len = le(s, at + 4, 4);
        if (at + 8 + len > s.size()) return w;  // a chunk running past the end of the file
        if (id == "fmt " && len >= 16) {
            w.format = static_cast<uint16_t>(le(s, at + 8, 2));
            w.channels = static_cast<uint16_t>(le(s, at + 10, 2));
            w.rate = le(s, at + 12, 4);
            w.bits = static_cast<uint16_t>(le(s, at + 22, 2));
            haveFmt = true;
        } else if (id == "data") {
            w.dataBytes = len;
            w.ok = haveFmt;
            return w;
        }
        at += 8 + len + (len & 1);
    }
    return w;
}

struct SoundCase {
    const char* path;
    double minSec, maxSec;
};

// Every sound the scenes refer to, with the length it must have to do its job (loops long
// enough not to be tiresome, effects short enough to stay out of the way).
const SoundCase kSounds[] = {
    {"Zvuci/klik", 0.01, 0.5},
    {"Zvuci/kamera", 0.05, 1.0},
    {"Zvuci/swipe", 0.1, 1.0},
    {"Zvuci/postavi", 0.1, 1.5},
    {"Zvuci/loading", 1.0, 3.0},
    {"Muzika/meni", 60, 90},
    {"Muzika/igra", 60, 90},
    {"Zvuci/Pozadine/1", 6, 12},
    {"Zvuci/Pozadine/2", 6, 12},
    {"Zvuci/Pozadine/3", 6, 12},
    {"Zvuci/Pozadine/4", 6, 12},
    {"Zvuci/Pozadine/5", 6, 12},
    {"Zvuci/Pozadine/6", 6, 12},
    {"Glasovi/Uvod/Zezav", 0.5, 5},
    {"Glasovi/Uvod/Aria", 0.5, 5},
    {"Glasovi/Uvod/Philip", 0.5, 5},
    {"Glasovi/Uvod/Character4", 0.5, 5},
    {"Glasovi/Prica/Zezav/1", 0.5, 5},
    {"Glasovi/Prica/Zezav/2", 0.5, 5},
    {"Glasovi/Prica/Zezav/3", 0.5, 5},
    {"Glasovi/Prica/Aria/1", 0.5, 5},
    {"Glasovi/Prica/Aria/2", 0.5, 5},
    {"Glasovi/Prica/Aria/3", 0.5, 5},
    {"Glasovi/Prica/Philip/1", 0.5, 5},
    {"Glasovi/Prica/Philip/2", 0.5, 5},
    {"Glasovi/Prica/Philip/3", 0.5, 5},
    {"Glasovi/Prica/Character4/1", 0.5, 5},
    {"Glasovi/Prica/Character4/2", 0.5, 5},
    {"Glasovi/Prica/Character4/3", 0.5, 5},
};

TEST(GeneratedSounds, MonoPcmOfSensibleLength) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.path);
        const fs::path file = fs::path(DRESSUP_SOUND_MASTERS_DIR) / (std::string(c.path) + ".wav");
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_LE(fs::file_size(file), 4u << 20);
        const WavInfo w = parseWav(readAll(file));
        ASSERT_TRUE(w.ok) << "not a readable WAV";
        EXPECT_EQ(w.format, 1);  // plain PCM
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 22050u);
        EXPECT_EQ(w.bits, 16);
        const double seconds = w.dataBytes / 2.0 / 22050.0;
        EXPECT_GE(seconds, c.minSec);
        EXPECT_LE(seconds, c.maxSec);
    }
}

// The game ships every sound as Ogg Vorbis, encoded from its master: no WAV left among the assets
// (the loader would take it first), each one as long as its master as the engine reads it, and
// all of them together a small part of the download.
TEST(GeneratedSounds, ShippedAsOggAsLongAsTheirMasters) {
    std::uintmax_t oggBytes = 0, wavBytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(DRESSUP_ASSETS_DIR))
        EXPECT_NE(e.path().extension(), ".wav") << e.path();
    for (const auto& e : fs::recursive_directory_iterator(DRESSUP_SOUND_MASTERS_DIR)) {
        if (e.path().extension() != ".wav") continue;
        const fs::path rel = fs::relative(e.path(), DRESSUP_SOUND_MASTERS_DIR);
        SCOPED_TRACE(rel.string());
        const fs::path ogg = (fs::path(DRESSUP_ASSETS_DIR) / rel).replace_extension(".ogg");
        ASSERT_TRUE(fs::is_regular_file(ogg));
        double master = 0, shipped = 0;
        int rate = 0, channels = 0;
        ASSERT_TRUE(platform::ReadSoundLength(e.path(), master, rate, channels));
        ASSERT_TRUE(platform::ReadSoundLength(ogg, shipped, rate, channels));
        EXPECT_EQ(rate, 22050);
        EXPECT_EQ(channels, 1);
        EXPECT_NEAR(shipped, master, 0.01);
        oggBytes += fs::file_size(ogg);
        wavBytes += e.file_size();
    }
    EXPECT_GT(wavBytes, 0u);
    EXPECT_LT(oggBytes, wavBytes / 6) << "the sounds are barely compressed";
}

// The samples of a 16-bit mono WAV as floats in -1..1 (empty when it is not one).
std::vector<float> samples(const std::string& s) {
    std::vector<float> out;
    for (size_t at = 12; at + 8 <= s.size();) {
        const uint32_t len = le(s, at + 4, 4);
        if (s.compare(at, 4, "data") == 0) {
            for (size_t i = at + 8; i + 1 < at + 8 + len && i + 1 < s.size(); i += 2)
                out.push_back(static_cast<int16_t>(le(s, i, 2)) / 32768.0f);
            break;
        }
        at += 8 + len + (len & 1);
    }
    return out;
}

// Loudness (RMS, dB) of what a phone's small speaker plays: everything under 350 Hz cut with
// two second-order high-pass filters.
double phoneLevel(const std::vector<float>& x, double rate) {
    const double w = 2 * 3.14159265358979 * 350 / rate, alpha = std::sin(w) / (2 * 0.7071), cw = std::cos(w);
    const double a0 = 1 + alpha, b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = b0, a1 = -2 * cw / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<double> y(x.begin(), x.end());
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : y) {
            const double out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = out, v = out;
        }
    }
    double sum = 0;
    for (double v : y) sum += v * v;
    return 10 * std::log10(sum / std::max<size_t>(1, y.size()) + 1e-12);
}

TEST(GeneratedSounds, AmbiencesCanBeHeardBesideTheMusicOnAPhone) {
    // On the dress-up screen the music and the background sound play at the same volume.
    auto level = [](const char* path) {
        return phoneLevel(samples(readAll(fs::path(DRESSUP_SOUND_MASTERS_DIR) / (std::string(path) + ".wav"))), 22050);
    };
    const double music = level("Muzika/igra");
    for (int n = 1; n <= 6; ++n) {
        const std::string path = "Zvuci/Pozadine/" + std::to_string(n);
        SCOPED_TRACE(path);
        const double ambience = level(path.c_str());
        EXPECT_GE(ambience, music - 8) << "drowned by the music";
        EXPECT_LE(ambience, music) << "louder than the music";
    }
}

// Every fairy speaks every language of the game: her introduction and her three talk lines.
TEST(GeneratedSounds, VoicesInEveryLanguageAtOneLevelWithTheClick) {
    auto wave = [](const std::string& path) {
        return samples(readAll(fs::path(DRESSUP_SOUND_MASTERS_DIR) / (path + ".wav")));
    };
    const double music = phoneLevel(wave("Muzika/igra"), 22050);
    std::vector<double> levels;
    for (const char* lang : {"", "sr/", "ar/", "de/", "es/", "fr/", "ru/", "pt/", "it/", "tr/"}) {
        for (const fairies::Fairy& f : fairies::kFairies) {
            const std::string fairy = f.name;
            std::vector<std::string> clips = {std::string("Glasovi/") + lang + "Uvod/" + fairy};
            for (int k = 1; k <= 3; ++k)
                clips.push_back(std::string("Glasovi/") + lang + "Prica/" + fairy + "/" + std::to_string(k));
            for (const std::string& clip : clips) {
                SCOPED_TRACE(clip);
                const std::vector<float> x = wave(clip);
                ASSERT_FALSE(x.empty()) << "missing";
                const double seconds = x.size() / 22050.0;
                EXPECT_GE(seconds, 0.5);
                EXPECT_LE(seconds, 5);
                float peak = 0;
                for (float v : x) peak = std::max(peak, std::abs(v));
                EXPECT_LE(20 * std::log10(peak), -0.9) << "peaks over -1 dB";
                const double level = phoneLevel(x, 22050);
                EXPECT_GE(level, music - 3) << "lost under the music";
                EXPECT_LE(level, music + 4) << "far over the music";
                levels.push_back(level);
            }
        }
    }
    std::sort(levels.begin(), levels.end());
    const double voices = levels[levels.size() / 2];
    // The tap click sounds as loud as a voice, not over every other sound.
    const double click = phoneLevel(wave("Zvuci/klik"), 22050);
    EXPECT_NEAR(click, voices, 3);
}

// Median pitch (Hz) of a voice clip's voiced parts: autocorrelation over 40 ms frames at half
// the rate, 110 to 400 Hz; 0 when nothing is voiced.
double medianPitch(const std::vector<float>& x22) {
    std::vector<float> x;
    for (size_t i = 0; i + 1 < x22.size(); i += 2) x.push_back((x22[i] + x22[i + 1]) / 2);
    const double rate = 11025;
    const int n = 441, minLag = static_cast<int>(rate / 400), maxLag = static_cast<int>(rate / 110);
    std::vector<double> pitches;
    for (size_t at = 0; at + n + maxLag < x.size(); at += n / 2) {
        double energy = 0;
        for (int i = 0; i < n; ++i) energy += x[at + i] * x[at + i];
        if (energy < n * 0.02 * 0.02) continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double c = 0;
            for (int i = 0; i < n; ++i) c += x[at + i] * x[at + i + lag];
            if (c > best) best = c, bestLag = lag;
        }
        if (best / energy > 0.5) pitches.push_back(rate / bestLag);
    }
    if (pitches.empty()) return 0;
    std::sort(pitches.begin(), pitches.end());
    return pitches[pitches.size() / 2];
}

TEST(GeneratedSounds, EachFairyKeepsHerPitchInEveryLanguage) {
    // From the lowest voice to the highest, in every language: a child who knows Aria's voice in
    // one language knows it in another.
    const char* low_to_high[] = {"Aria", "Zezav", "Character4", "Philip"};
    for (const char* lang : {"", "sr/", "ar/", "de/", "es/", "fr/", "ru/", "pt/", "it/", "tr/"}) {
        SCOPED_TRACE(lang);
        double last = 0;
        for (const char* fairy : low_to_high) {
            std::vector<double> clips;
            clips.push_back(medianPitch(samples(readAll(fs::path(DRESSUP_SOUND_MASTERS_DIR) / "Glasovi" /
                                                        (std::string(lang) + "Uvod/" + fairy + ".wav")))));
            for (int k = 1; k <= 3; ++k)
                clips.push_back(medianPitch(
                    samples(readAll(fs::path(DRESSUP_SOUND_MASTERS_DIR) / "Glasovi" /
                                    (std::string(lang) + "Prica/" + fairy + "/" + std::to_string(k) + ".wav")))));
            std::sort(clips.begin(), clips.end());
            const double pitch = (clips[1] + clips[2]) / 2;
            EXPECT_GT(pitch, 150) << fairy << ": not a girl's voice";
            EXPECT_GT(pitch, last * 1.03) << fairy << " at " << pitch << " Hz, the voice below her at " << last;
            last = pitch;
        }
    }
}

// The rows of one of soundgen.sh's lists (`NAME=(` to `)`), each row's words.
std::vector<std::vector<std::string>> SoundgenList(const std::string& script, const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(script);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line == name + "=(") {
            inside = true;
        } else if (inside && line == ")") {
            break;
        } else if (inside) {
            const auto open = line.find('"'), close = line.rfind('"');
            if (open == std::string::npos || close <= open) continue;
            std::istringstream words(line.substr(open + 1, close - open - 1));
            rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
        }
    }
    return rows;
}

// soundgen speaks for exactly the table's fairies, in its order, under the clip names the
// players read from her row (the English clips; the other languages sit beside them), and every
// fairy has her introduction and her three talk lines in every language it speaks.
TEST(SoundSources, SoundgenSpeaksForEveryFairyOfTheTable) {
    const fs::path dir = DRESSUP_SOUNDGEN_DIR;
    const std::string script = readAll(dir / "soundgen.sh");
    const auto fairyRows = SoundgenList(script, "FAIRIES");
    const auto languageRows = SoundgenList(script, "LANGUAGES");
    ASSERT_EQ(fairyRows.size(), fairies::kFairies.size()) << "soundgen.sh's FAIRIES and common/fairies.hpp";
    ASSERT_FALSE(languageRows.empty());
    for (std::size_t i = 0; i < fairyRows.size(); ++i) {
        const fairies::Fairy& f = fairies::kFairies[i];
        EXPECT_EQ(fairyRows[i].front(), f.name) << "row " << i;
        // soundgen.sh's `voices`: Uvod/FAIRY and Prica/FAIRY/N under Glasovi/.
        EXPECT_EQ(std::string(f.introductionClip), std::string("Glasovi/Uvod/") + f.name);
        EXPECT_EQ(std::string(f.talkClips), std::string("Glasovi/Prica/") + f.name);
    }
    std::map<std::string, std::set<std::string>> spoken;  // "lang fairy" -> clips
    std::istringstream lines(readAll(dir / "voices.tsv"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string lang, fairy, clip;
        std::getline(cells, lang, '\t');
        std::getline(cells, fairy, '\t');
        std::getline(cells, clip, '\t');
        spoken[lang + " " + fairy].insert(clip);
    }
    for (const auto& language : languageRows)
        for (const fairies::Fairy& f : fairies::kFairies) {
            const std::string who = language.front() + " " + f.name;
            EXPECT_EQ(spoken[who], (std::set<std::string>{"Uvod", "1", "2", "3"})) << who;
        }
}

}  // namespace
