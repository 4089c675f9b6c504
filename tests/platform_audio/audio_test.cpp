#include "platform/audio/audio.hpp"
#include "platform/core/visibility.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"

using namespace platform;

namespace {

// Describes a silent PCM file for wavBytes to build. The defaults are 16-bit mono at 22050 Hz, so
// a test names just the fields that matter to it.
struct Wav {
    int rate = 22050, channels = 1, bits = 16;
    std::uint32_t frames = 0;
    std::uint32_t claimedDataBytes = 0;  // 0: the true size; larger: a truncated file
    bool oddChunkFirst = false;          // a padded odd-sized chunk before the samples
};

// Writes the lowest byte first, as RIFF requires on any host: 16 becomes 10 00 00 00 in hex.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// The body is built first because the RIFF header in front of it states its size, counted from
// "WAVE" on.
std::string wavBytes(const Wav& w) {
    // Bytes in one frame over all channels: 2 channels of 16 bits give 2 * 16 / 8 = 4.
    const std::uint16_t block = static_cast<std::uint16_t>(w.channels * w.bits / 8);
    const std::uint32_t data = w.frames * block;
    std::string body = "WAVE";
    if (w.oddChunkFirst) {
        body += "LIST";
        // The stated size is 3 although four bytes follow: chunks start at even offsets, and the
        // padding byte is not counted. A reader that skips only 3 bytes misses the "fmt " chunk.
        put32(body, 3);
        body += std::string("abc") + '\0';
    }
    body += "fmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, static_cast<std::uint16_t>(w.channels));
    put32(body, static_cast<std::uint32_t>(w.rate));
    put32(body, static_cast<std::uint32_t>(w.rate) * block);
    put16(body, block);
    put16(body, static_cast<std::uint16_t>(w.bits));
    body += "data";
    // With claimedDataBytes set, the header promises that many bytes while the samples written
    // below keep their true size.
    put32(body, w.claimedDataBytes ? w.claimedDataBytes : data);
    body += std::string(data, '\0');
    std::string out = "RIFF";
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

// A clip of half a second on a source called "Voice", the device opened (headless) or not.
class AudioFixture : public ::testing::Test {
protected:
    void Prepare(bool openDevice) {
        RegisterCoreTypes();
        RegisterAudioTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-audio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Resources::SetRoots({root_});
        Resources::ClearCache();
        World::Get().Clear();
        World::Get().SetFixedFrameTime(1.0 / 60.0);
        if (openDevice) Audio::Init(true);
        World::Get().pollers.push_back([] { Audio::Update(); });
        Audio::ClearHistory();
        Debug::ClearCapture();
        AudioListener::volume = 1.0f;

        Write("Zvuci/half", {.frames = 11025});  // 0.5 s
        obj = GameObject::Create("Voice");
        src = obj->AddComponent<AudioSource>();
        src->playOnAwake = false;
        src->SetClip(Resources::Load<AudioClip>("Zvuci/half"));
        ASSERT_TRUE(src->clip());
    }
    void TearDown() override {
        World::Get().Clear();
        World::Get().pollers.clear();
        Resources::ClearCache();
        Audio::Shutdown();
        AudioListener::volume = 1.0f;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& path, const Wav& w) {
        auto file = root_ / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << wavBytes(w);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step();
    }

    std::filesystem::path root_;
    std::shared_ptr<GameObject> obj;
    AudioSource* src = nullptr;
};

class AudioTest : public AudioFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Prepare(GetParam()); }
};

// The device left to each test.
class AudioDeviceTest : public AudioFixture {
protected:
    void SetUp() override {
        // A window's device too must be the silent one here, whatever machine runs the tests.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Prepare(false);
        linked_ = Audio::MixerLibrary();
    }
    void TearDown() override {
        AudioFixture::TearDown();
        Audio::SetMixerLibrary(linked_);
    }
    std::string linked_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(OpenAndClosed, AudioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DeviceOpen" : "NoDevice"; });

TEST_P(AudioTest, ClipLengthComesFromTheWavHeader) {
    struct Case {
        const char* name;
        Wav wav;
        double seconds;
    } cases[] = {
        {"mono16", {.frames = 11025}, 0.5},
        {"stereo16", {.rate = 44100, .channels = 2, .frames = 44100}, 1.0},
        {"mono8", {.rate = 8000, .bits = 8, .frames = 4000}, 0.5},
        {"oddChunk", {.frames = 2205, .oddChunkFirst = true}, 0.1},
        {"truncated", {.frames = 5512, .claimedDataBytes = 44100}, 5512.0 / 22050},
    };
    // Length is frames divided by rate: stereo16 has 44100 frames at 44100 Hz, 1 s. The truncated
    // file claims 44100 bytes, which would be 1 s, but holds 5512 * 2 = 11024, so about 0.25 s is
    // expected.
    for (const auto& c : cases) {
        Write(std::string("Zvuci/") + c.name, c.wav);
        auto clip = Resources::Load<AudioClip>(std::string("Zvuci/") + c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_NEAR(clip->length, c.seconds, 1e-6) << c.name;
    }
    // The RIFF and WAVE marks are in place but no valid chunk follows; the load gives null rather
    // than a clip of length 0.
    std::ofstream(root_ / "Zvuci/noise.wav") << "RIFF....WAVEjunk";
    EXPECT_EQ(Resources::Load<AudioClip>("Zvuci/noise"), nullptr);
}

TEST_P(AudioTest, PlayingFollowsTheGameClockAndIsRecorded) {
    Frames(1);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    const int channels = GetParam() ? 1 : 0;  // the dummy device mixes for real
    // Mix_Playing(-1) counts the busy channels of the whole mixer and is asked only while the
    // device is open.
    EXPECT_EQ(Audio::isOpen() ? Mix_Playing(-1) : 0, channels);
    // 29 frames are 0.483 s, still inside the half second; the 30th reaches 0.5 s and ends the
    // sound.
    Frames(29);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 29.0 / 60, 1e-4);
    Frames(1);  // 0.5 s of game time after the Play
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Audio::isOpen() ? Mix_Playing(-1) : 0, 0);  // its channel is free again
    ASSERT_EQ(Audio::History().size(), 1u);
    EXPECT_EQ(Audio::History()[0].clip, "Zvuci/half");
    EXPECT_EQ(Audio::History()[0].object, "Voice");
}

// Out of sight (a minimised window, a hidden page) every channel waits where it is, a sound
// started meanwhile too; shown again, they go on.
TEST_P(AudioTest, SoundPausesWhileTheGameIsOutOfSight) {
    // The mixer marks a paused channel with SDL's clock in milliseconds, which reads 0 at its first
    // reading: a pause then would not count (the game's window starts the clock long before).
    SDL_GetTicks();
    SDL_Delay(2);
    src->loop = true;
    src->Play();
    Frames(1);
    const int channels = GetParam() ? 1 : 0;
    platform::Visibility::SetHidden(true);
    Frames(1);
    EXPECT_EQ(Audio::isOpen() ? Mix_Paused(-1) : 0, channels);
    auto other = GameObject::Create("Other");
    auto* second = other->AddComponent<AudioSource>();
    second->SetClip(src->clip());
    second->Play();
    Frames(1);
    EXPECT_EQ(Audio::isOpen() ? Mix_Paused(-1) : 0, 2 * channels) << "a sound started while hidden";
    platform::Visibility::SetHidden(false);
    Frames(1);
    EXPECT_EQ(Audio::isOpen() ? Mix_Paused(-1) : 0, 0);
    EXPECT_EQ(Audio::isOpen() ? Mix_Playing(-1) : 0, 2 * channels);
    second->Stop();
}

TEST_P(AudioTest, PlayRestartsFromTheBeginning) {
    src->Play();
    Frames(20);
    src->Play();
    EXPECT_NEAR(src->time(), 0, 1e-6);
    EXPECT_EQ(Audio::isOpen() ? Mix_Playing(-1) : 0, GetParam() ? 1 : 0);  // one sound, not two
    // This is frame 49 since the first Play, well past its 30, so the source still plays only if
    // the restart reset its clock.
    Frames(29);
    EXPECT_TRUE(src->isPlaying());  // a full length from the restart
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Audio::History().size(), 2u);
}

TEST_P(AudioTest, SilentSourcesDoNotPlayAndSwitchingOffStops) {
    struct Case {
        const char* name;
        void (*off)(GameObject&, AudioSource&);
        void (*on)(GameObject&, AudioSource&);
    } cases[] = {
        {"disabled", [](GameObject&, AudioSource& s) { s.SetEnabled(false); },
         [](GameObject&, AudioSource& s) { s.SetEnabled(true); }},
        {"inactive", [](GameObject& o, AudioSource&) { o.SetActive(false); },
         [](GameObject& o, AudioSource&) { o.SetActive(true); }},
    };
    // Each case ends with the source switched on again, so the next one starts from the same
    // state. A Play while switched off leaves no history entry but does log a message.
    for (const auto& c : cases) {
        Audio::ClearHistory();
        Debug::ClearCapture();
        c.off(*obj, *src);
        src->Play();
        EXPECT_FALSE(src->isPlaying()) << c.name;
        EXPECT_TRUE(Audio::History().empty()) << c.name;
        EXPECT_TRUE(Debug::CapturedContains("AudioSource.Play on \"Voice\"")) << c.name;

        c.on(*obj, *src);
        src->Play();
        EXPECT_TRUE(src->isPlaying()) << c.name;
        c.off(*obj, *src);
        EXPECT_FALSE(src->isPlaying()) << c.name;
        c.on(*obj, *src);
        EXPECT_FALSE(src->isPlaying()) << c.name;  // a plain re-enable does not resume
    }
}

TEST_P(AudioTest, PlayOnAwakePlaysOnEachActivation) {
    src->playOnAwake = true;
    // The source was already active when playOnAwake was set, so it takes a switch off and on to
    // trigger the sound.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(Audio::History().size(), 1u);
}

TEST_P(AudioTest, LoopingKeepsPlayingAndWrapsItsTime) {
    src->loop = true;
    src->Play();
    Frames(100);  // more than three lengths
    EXPECT_TRUE(src->isPlaying());
    // 100 frames are 1.667 s; three full lengths of 0.5 s are taken off, which leaves 0.167 s.
    EXPECT_NEAR(src->time(), 100.0 / 60 - 1.5, 1e-3);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_P(AudioTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float in, out;
    } cases[] = {{1.2f, 1}, {0.9f, 0.9f}, {-0.5f, 0}, {std::nanf(""), 0}};
    // The registry is a second way to write both volumes, so it has to clamp like the direct one.
    // NaN fails every comparison, yet it must come out as 0.
    const FieldInfo* field = Registry::Get().Find("AudioSource")->FindField("volume");
    const StaticFieldInfo* listener = Registry::Get().FindStatic("AudioListener", "volume");
    ASSERT_TRUE(field && listener);
    src->Play();  // clamping applies to a playing channel too
    for (const auto& c : cases) {
        src->SetVolume(c.in);
        EXPECT_FLOAT_EQ(src->volume(), c.out) << c.in;
        field->set(src, Value::Float(c.in));
        EXPECT_FLOAT_EQ(field->get(src).f, c.out) << c.in;

        AudioListener::volume = c.in;
        EXPECT_FLOAT_EQ(AudioListener::volume, c.out) << c.in;
        listener->set(Value::Float(c.in));
        EXPECT_FLOAT_EQ(listener->get().f, c.out) << c.in;
    }
}

// A window opens the device on a worker while the game starts; headless, where nobody listens,
// the first sound opens it. Either way that first sound is mixed at once, not a frame later.
TEST_F(AudioDeviceTest, TheFirstSoundPlaysAtOnceHowEverTheDeviceOpens) {
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        ASSERT_TRUE(Audio::Init(headless));
        if (headless) {
            EXPECT_FALSE(Audio::isOpen());  // nothing opened before a sound
        }
        src->Play();
        EXPECT_TRUE(Audio::isOpen());
        EXPECT_EQ(Mix_Playing(-1), 1);
        Frames(31);
        EXPECT_EQ(Mix_Playing(-1), 0);  // its channel freed after its half second
        Audio::Shutdown();
        EXPECT_FALSE(Audio::isOpen());
    }
}

// A machine without the mixer library (or with something else under its name) still plays the
// game: every sound is kept in the books as if it were heard, and the log says why it is not.
TEST_F(AudioDeviceTest, WithoutTheMixerLibraryTheGamePlaysSilent) {
    struct Case {
        const char* name;
        const char* file;
        const char* why;
    } cases[] = {
        {"missing", "libdressup-no-such-mixer.so.0", "libdressup-no-such-mixer.so.0"},
        {"not the mixer", "libm.so.6", "has no Mix_"},
    };
    for (const auto& c : cases)
        for (const bool headless : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (headless ? ", headless" : ", window"));
            Audio::SetMixerLibrary(c.file);
            Audio::ClearHistory();
            Debug::ClearCapture();
            Audio::Init(headless);
            Frames(1);
            src->Play();
            EXPECT_TRUE(src->isPlaying());
            EXPECT_FALSE(Audio::isOpen());
            Frames(31);
            EXPECT_FALSE(src->isPlaying());
            ASSERT_EQ(Audio::History().size(), 1u);
            EXPECT_EQ(Audio::History()[0].clip, "Zvuci/half");
            EXPECT_TRUE(Debug::CapturedContains("Audio unavailable: the sound library"));
            EXPECT_TRUE(Debug::CapturedContains(c.why));
            EXPECT_TRUE(Debug::CapturedContains("the game plays silent"));
            Audio::Shutdown();
        }
    // The library it was built with plays again.
    Audio::SetMixerLibrary(linked_);
    Audio::Init(true);
    src->Play();
    EXPECT_TRUE(Audio::isOpen());
    EXPECT_EQ(Mix_Playing(-1), 1);
}
