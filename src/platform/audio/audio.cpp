#include "platform/audio/audio.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include <SDL.h>
// Declarations and constants only: the desktop opens the library at the first sound (dynlib).
#include <SDL_mixer.h>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/visibility.hpp"
#include "platform/dynlib/library.hpp"

#ifndef DRESSUP_MIXER_LIBRARY
#define DRESSUP_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace platform {

namespace {

constexpr int kChannels = 32;
constexpr int kMixRate = 22050;
// Plays are events, not frames, but a long session should not grow the record forever.
constexpr std::size_t kHistoryLimit = 4096;

// Every mixer function the engine calls: the table's field, the library's name.
#define DRESSUP_MIXER_CALLS(X)                \
    X(Init, Mix_Init)                         \
    X(Quit, Mix_Quit)                         \
    X(OpenAudioDevice, Mix_OpenAudioDevice)   \
    X(CloseAudio, Mix_CloseAudio)             \
    X(AllocateChannels, Mix_AllocateChannels) \
    X(QuerySpec, Mix_QuerySpec)               \
    X(LoadWAV_RW, Mix_LoadWAV_RW)             \
    X(FreeChunk, Mix_FreeChunk)               \
    X(PlayChannelTimed, Mix_PlayChannelTimed) \
    X(HaltChannel, Mix_HaltChannel)           \
    X(Playing, Mix_Playing)                   \
    X(GetChunk, Mix_GetChunk)                 \
    X(Volume, Mix_Volume)                     \
    X(Pause, Mix_Pause)                       \
    X(Resume, Mix_Resume)

struct Mixer {
#define DRESSUP_MIXER_FIELD(field, name) decltype(&::name) field = nullptr;
    DRESSUP_MIXER_CALLS(DRESSUP_MIXER_FIELD)
#undef DRESSUP_MIXER_FIELD
};

// The mixer's functions from `file`, or why there are none. The browser links its mixer.
std::optional<Mixer> loadMixer([[maybe_unused]] const std::string& file, std::string& error) {
    Mixer m;
#ifdef __EMSCRIPTEN__
#define DRESSUP_MIXER_LINKED(field, name) m.field = &::name;
    DRESSUP_MIXER_CALLS(DRESSUP_MIXER_LINKED)
#undef DRESSUP_MIXER_LINKED
    error.clear();
    return m;
#else
    SharedLibrary lib(file);
#define DRESSUP_MIXER_BIND(field, name) &&lib.Bind(m.field, #name)
    const bool all = lib.ok() DRESSUP_MIXER_CALLS(DRESSUP_MIXER_BIND);
#undef DRESSUP_MIXER_BIND
    if (!all) {
        error = lib.error();
        return std::nullopt;
    }
    lib.Keep();
    return m;
#endif
}
#undef DRESSUP_MIXER_CALLS

// What opening the device came to; made on whichever thread opened it, taken in on the frame's.
struct Opening {
    std::optional<Mixer> mixer;
    bool sdlAudio = false;  // the audio subsystem is up (and must be quit)
    bool open = false;
    int channels = 0;
    std::string library;  // the file tried
    std::string error;    // why there is no sound
    bool libraryMissing = false;
};

// Closing the device waits two buffers for the sound to drain: headless, where nobody listens,
// the buffer is short, so a run ends 12 ms after its last frame rather than 46.
constexpr int kWindowSamples = 512, kHeadlessSamples = 128;

Opening openDevice(const std::string& library, std::optional<Mixer> mixer, int samples) {
    Opening o;
    o.library = library;
    if (!mixer) {
        std::string error;
        mixer = loadMixer(library, error);
        if (!mixer) {
            o.libraryMissing = true;
            o.error = error;
            return o;
        }
    }
    o.mixer = mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o.error = SDL_GetError();
        return o;
    }
    o.sdlAudio = true;
    mixer->Init(MIX_INIT_OGG);  // Ogg clips need it; WAV plays without
    // The mixer runs at the rate and layout of the game's sounds (22050 Hz, mono, 16 bits), so a
    // clip is held as its file has it; a 44.1 kHz stereo mixer (in floats where the device asks
    // for them) held every clip at four to eight times that, the menu's music alone at 27 MB.
    // SDL converts to the device's own format as it plays.
    if (mixer->OpenAudioDevice(kMixRate, AUDIO_S16SYS, 1, samples, nullptr, 0) != 0) {
        o.error = SDL_GetError();
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        o.sdlAudio = false;
        return o;
    }
    o.channels = std::max(mixer->AllocateChannels(kChannels), 0);
    o.open = true;
    return o;
}

// The device's way from closed to open. A window opens it on a worker as the game starts, so
// the first sound (the start-up screen's) finds it ready or waits only for the rest; headless
// nobody listens, and the first sound opens it where it is asked for.
enum class Device { Closed, OnFirstSound, Opening, Open, Unavailable };

struct AudioState {
    Device device = Device::Closed;
    bool open = false;
    bool paused = false;  // every channel paused because the game is out of sight
    bool sdlAudio = false;
    std::string library = DRESSUP_MIXER_LIBRARY;
    std::optional<Mixer> mixer;  // loaded once, for `library`
    std::thread opener;
    std::atomic<bool> openerDone{false};
    Opening opened;                    // the opener's result, read once it is done
    std::vector<AudioSource*> owners;  // by mixer channel: the source that plays on it
    std::vector<AudioClip*> loaded;    // clips holding a mixer chunk
    std::vector<Audio::Played> history;
};

// Never destroyed: a source or clip still alive while the program's statics are torn down
// (one that outlived Audio::Shutdown and the world) still finds it.
AudioState& st() {
    static auto* s = new AudioState();
    return *s;
}

// 0..1; anything that is not a number counts as silence.
float clamp01(float v) {
    // The negated test also catches NaN, which fails every comparison; v < 0 would let it through.
    if (!(v >= 0)) return 0;
    return v > 1 ? 1 : v;
}

// The top byte is widened before the shift because 128 or more would reach the sign bit of an int.
// The bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Walks the RIFF chunks until it meets the sample data, which must come after the format chunk.
// The outputs are written only on success, so the caller can try another format afterwards.
bool wavLength(std::ifstream& in, std::uint64_t fileSize, double& seconds, int& frequency, int& channels) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    std::uint16_t format = 0, chans = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0, factFrames = 0;
    bool haveFmt = false, haveFact = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
        // Held in 64 bits so that adding a size near 4 GB to the position cannot wrap.
        const std::uint64_t size = le32(head + 4);
        const std::uint64_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char f[16];
            // A longer format chunk is fine: the next seek goes by the chunk's size, not by what
            // was read.
            if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return false;
            format = le16(f);
            chans = le16(f + 2);
            rate = le32(f + 4);
            byteRate = le32(f + 8);
            blockAlign = le16(f + 12);
            haveFmt = true;
        } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
            unsigned char f[4];
            if (!in.read(reinterpret_cast<char*>(f), 4)) return false;
            factFrames = le32(f);
            haveFact = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFmt || rate == 0 || chans == 0) return false;
            // A truncated file (or a streaming writer's placeholder size) holds only what is there.
            const std::uint64_t bytes = std::min(size, fileSize - body);
            const bool pcm = format == 1 || format == 3 || format == 0xFFFE;
            // In compressed formats one block can hold many frames, so the stored frame count is
            // preferred. Otherwise bytes are divided by the block size: 176400 bytes in blocks of
            // 4 are 44100 frames, one second at 44100 Hz.
            if (!pcm && haveFact)
                seconds = static_cast<double>(factFrames) / rate;
            else if (blockAlign > 0)
                seconds = static_cast<double>(bytes / blockAlign) / rate;
            else if (byteRate > 0)
                seconds = static_cast<double>(bytes) / byteRate;
            else
                return false;
            frequency = static_cast<int>(rate);
            channels = chans;
            return true;
        }
        // A chunk of 5 bytes whose body starts at 20 puts the next header at 26, not 25.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

// Takes the sample rate from the first page and the sample count from the last one, without
// decoding any audio.
bool oggLength(std::ifstream& in, std::uint64_t fileSize, double& seconds, int& frequency, int& channels) {
    // The first page carries the Vorbis identification header with the sample rate.
    unsigned char first[27 + 255 + 16];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(first), 27)) return false;
    if (std::memcmp(first, "OggS", 4) != 0) return false;
    const int segments = first[26];
    // Reads the segment table, up to 255 bytes, and just enough of the first packet: a type byte,
    // "vorbis", a 4-byte version, the channel count at 11 and the rate at 12 to 15.
    if (!in.read(reinterpret_cast<char*>(first + 27), segments + 16)) return false;
    const unsigned char* id = first + 27 + segments;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return false;
    const int chans = id[11];
    const std::uint32_t rate = le32(id + 12);
    if (rate == 0 || chans == 0) return false;
    // The last page's granule position is the number of samples per channel.
    const std::uint64_t tail = std::min<std::uint64_t>(fileSize, 65536);
    // An Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes, so a 65536-byte tail contains the
    // whole last page when the file ends with it.
    std::vector<unsigned char> buf(tail);
    in.seekg(static_cast<std::streamoff>(fileSize - tail));
    if (!in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(tail))) return false;
    // Scans backwards so the last usable page is found first. With a tail of 100 the first i is
    // 86, whose granule position ends at byte 99, the last in the buffer.
    for (std::size_t i = tail >= 14 ? tail - 13 : 0; i-- > 0;) {
        if (std::memcmp(buf.data() + i, "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        // The position is stored low byte first from offset 6, so the loop starts at the highest
        // byte.
        for (int b = 7; b >= 0; --b) granule = (granule << 8) | buf[i + 6 + b];
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        seconds = static_cast<double>(granule) / rate;
        frequency = static_cast<int>(rate);
        channels = chans;
        return true;
    }
    return false;
}

}  // namespace

// Tries WAV first, then Ogg Vorbis, by content and not by extension.
bool ReadSoundLength(const std::filesystem::path& file, double& seconds, int& frequency, int& channels) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    if (wavLength(in, size, seconds, frequency, channels)) return true;
    // A failed read leaves the stream in an error state in which the seek and reads of the next
    // attempt would fail too.
    in.clear();
    return oggLength(in, size, seconds, frequency, channels);
}

// ---- device --------------------------------------------------------------------------------

namespace {

const Mixer& mix() { return *st().mixer; }  // only while the device is open

// Takes in what opening came to (on the frame's thread: the log is not shared between threads).
void adopt(AudioState& s, Opening o) {
    if (o.mixer) s.mixer = o.mixer;
    s.sdlAudio = o.sdlAudio;
    s.open = o.open;
    if (o.open) {
        s.owners.assign(static_cast<std::size_t>(o.channels), nullptr);
        s.device = Device::Open;
        return;
    }
    s.device = Device::Unavailable;
    if (o.libraryMissing)
        Debug::LogWarning("Audio unavailable: the sound library " + o.library + " cannot be used (" + o.error +
                          "); the game plays silent");
    else
        Debug::Log("Audio unavailable: " + o.error + "; the game plays silent");
}

// Waits for a worker that is opening the device; true when it is open.
bool settle(AudioState& s) {
    if (s.opener.joinable()) {
        s.opener.join();
        s.openerDone = false;
        adopt(s, std::move(s.opened));
    }
    return s.open;
}

// The first sound's way in: the device is opened now (headless) or awaited (window).
bool deviceForSound() {
    auto& s = st();
    switch (s.device) {
        case Device::Open: return true;
        case Device::Opening: return settle(s);
        case Device::OnFirstSound: adopt(s, openDevice(s.library, s.mixer, kHeadlessSamples)); return s.open;
        case Device::Closed:
        case Device::Unavailable: return false;
    }
    return false;
}

}  // namespace

bool Audio::Init(bool headless) {
    auto& s = st();
    if (s.device != Device::Closed) return s.device != Device::Unavailable;
    if (headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        s.device = Device::OnFirstSound;
        return true;
    }
#ifdef __EMSCRIPTEN__
    // No threads in the page: the browser opens its audio context at once.
    adopt(s, openDevice(s.library, s.mixer, kWindowSamples));
    return s.open;
#else
    s.device = Device::Opening;
    s.openerDone = false;
    s.opener = std::thread([&s, library = s.library, mixer = s.mixer] {
        s.opened = openDevice(library, mixer, kWindowSamples);
        SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread is not one of SDL's
        s.openerDone.store(true, std::memory_order_release);
    });
    return true;
#endif
}

void Audio::Shutdown() {
    auto& s = st();
    settle(s);
    if (s.open) {
        mix().HaltChannel(-1);
        for (AudioSource* src : s.owners)
            if (src) src->channel_ = -1;
        s.owners.clear();
        // Chunks die with the device; clips load them again if it is opened again.
        auto loaded = s.loaded;
        for (AudioClip* c : loaded) c->ReleaseChunk();
        mix().CloseAudio();
        mix().Quit();
        s.open = false;
    }
    if (s.sdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudio = false;
    }
    s.device = Device::Closed;
}

void Audio::SetMixerLibrary(const std::string& file) {
    auto& s = st();
    if (s.device != Device::Closed) {
        Debug::LogWarning("Audio: the sound library is chosen before the device opens; " + file + " not taken");
        return;
    }
    if (file == s.library) return;
    s.library = file;
    s.mixer.reset();
}

const std::string& Audio::MixerLibrary() { return st().library; }

bool Audio::isOpen() { return settle(st()); }

void Audio::Update() {
    auto& s = st();
    // A device still opening is not waited for here: the frame goes on.
    if (s.opener.joinable() && s.openerDone.load(std::memory_order_acquire)) settle(s);
    if (!s.open) return;
    // Unseen, nothing sounds: every channel waits where it is (one started meanwhile too) and
    // goes on from there when the game shows again.
    const bool hidden = Visibility::Hidden();
    if (hidden)
        mix().Pause(-1);
    else if (s.paused)
        mix().Resume(-1);
    s.paused = hidden;
    for (std::size_t ch = 0; ch < s.owners.size(); ++ch) {
        AudioSource* src = s.owners[ch];
        if (!src) continue;
        if (!src->isPlaying() || !mix().Playing(static_cast<int>(ch))) src->Halt();
    }
}

void Audio::ApplyVolumes() {
    for (AudioSource* src : st().owners)
        if (src) src->Refresh();
}

const std::vector<Audio::Played>& Audio::History() { return st().history; }
void Audio::ClearHistory() { st().history.clear(); }

void Audio::Record(const std::string& clip, const std::string& object) {
    auto& h = st().history;
    // Dropping the older half at once means entries are moved once in 2048 plays, not on each play
    // past the limit.
    if (h.size() >= kHistoryLimit) h.erase(h.begin(), h.begin() + kHistoryLimit / 2);
    h.push_back({clip, object, Time::time});
}

// ---- clips ---------------------------------------------------------------------------------

AudioClip::~AudioClip() { ReleaseChunk(); }

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->file = path;
    bool header = ReadSoundLength(path, clip->length, clip->frequency, clip->channels);
    if (!header) {
        // Formats without a header this engine reads: the mixer's decoded length, when it is open.
        Mix_Chunk* c = clip->chunk();
        int freq = 0, chans = 0;
        Uint16 fmt = 0;
        if (!c || !mix().QuerySpec(&freq, &fmt, &chans) || freq <= 0 || chans <= 0) return nullptr;
        const int bytesPerSample = SDL_AUDIO_BITSIZE(fmt) / 8;
        clip->length = static_cast<double>(c->alen) / (static_cast<double>(freq) * chans * std::max(bytesPerSample, 1));
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
    auto file = Resources::FindFile(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    auto clip = FromFile(*file);
    if (!clip) Debug::LogError("Cannot read sound " + file->string());
    return clip;
}

Mix_Chunk* AudioClip::chunk() {
    if (chunk_ || chunkFailed_ || !deviceForSound()) return chunk_;
    chunk_ = mix().LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (!chunk_) {
        chunkFailed_ = true;  // warn once, then play silently
        Debug::LogWarning("Cannot decode sound " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    st().loaded.push_back(this);
    return chunk_;
}

void AudioClip::ReleaseChunk() {
    if (!chunk_) return;
    auto& s = st();
    // The mixer must not read a chunk after it is freed.
    for (std::size_t ch = 0; ch < s.owners.size(); ++ch)
        if (mix().GetChunk(static_cast<int>(ch)) == chunk_) {
            mix().HaltChannel(static_cast<int>(ch));
            if (s.owners[ch]) s.owners[ch]->channel_ = -1;
            s.owners[ch] = nullptr;
        }
    mix().FreeChunk(chunk_);
    chunk_ = nullptr;
    s.loaded.erase(std::remove(s.loaded.begin(), s.loaded.end(), this), s.loaded.end());
}

// ---- sources -------------------------------------------------------------------------------

AudioSource::AudioSource() = default;

// Clears the channel's entry, which would otherwise point to a destroyed source.
AudioSource::~AudioSource() { Halt(); }

// Setting the same clip again lets it play on. Another clip stops the sound while the old clip is
// still held, and the new one waits for Play().
void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    Stop();
    clip_ = std::move(c);
}

void AudioSource::SetVolume(float v) {
    volume_ = clamp01(v);
    Refresh();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    Refresh();
}

int AudioSource::MixVolume() const {
    if (mute_) return 0;
    // With source and listener both at 0.5 the result is 0.5 * 0.5 * 128 = 32.
    return static_cast<int>(std::lround(volume_ * static_cast<float>(AudioListener::volume) * MIX_MAX_VOLUME));
}

void AudioSource::Refresh() {
    if (channel_ >= 0) mix().Volume(channel_, MixVolume());
}

void AudioSource::Halt() {
    if (channel_ < 0) return;
    auto& s = st();
    const auto ch = static_cast<std::size_t>(channel_);
    if (ch < s.owners.size() && s.owners[ch] == this) {
        mix().HaltChannel(channel_);
        s.owners[ch] = nullptr;
    }
    channel_ = -1;
}

void AudioSource::Play() {
    if (!enabled() || !gameObject().activeInHierarchy()) {
        Debug::LogWarning("AudioSource.Play on \"" + gameObject().Path() +
                          "\": " + (enabled() ? "its object is inactive" : "the source is disabled"));
        return;
    }
    Halt();
    if (!clip_) {
        playing_ = false;
        Debug::LogWarning("AudioSource.Play on \"" + gameObject().Path() + "\": no clip");
        return;
    }
    playing_ = true;
    startTime_ = Time::time;
    Audio::Record(clip_->name, gameObject().Path());
    if (Mix_Chunk* chunk = clip_->chunk()) {
        const int ch = mix().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        auto& s = st();
        if (ch >= 0 && static_cast<std::size_t>(ch) < s.owners.size()) {
            // The channel may still be remembered by a source whose sound ended by itself.
            if (AudioSource* old = s.owners[static_cast<std::size_t>(ch)]; old && old != this) old->channel_ = -1;
            s.owners[static_cast<std::size_t>(ch)] = this;
            channel_ = ch;
            Refresh();
        } else if (ch >= 0) {
            mix().HaltChannel(ch);
        }
    }
}

void AudioSource::Stop() {
    playing_ = false;
    Halt();
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    // loop is read live: switching it off after the first pass makes the source count as finished
    // at once, and the next Update halts its channel.
    if (loop) return true;
    // The small margin keeps rounding from stretching a clip by one more frame. Started at 2 with
    // length 1, it has ended at 2.9999995 already.
    return Time::time + 1e-6 < startTime_ + clip_->length;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double elapsed = Time::time - startTime_;
    // Folds the elapsed time into one pass: 5 seconds into a 2-second loop reads 1. The length
    // test avoids fmod by zero, which gives NaN.
    if (loop && clip_->length > 0) elapsed = std::fmod(elapsed, clip_->length);
    return static_cast<float>(std::max(elapsed, 0.0));
}

void AudioSource::OnEnable() {
    // Runs at each enabling, not just the first. As OnDisable stops the source, the clip starts
    // over and does not resume.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    // clip, volume and mute go through their setters so that a change reaches the mixer or stops
    // the old clip; loop and playOnAwake are plain fields because they are read when needed.
    t.property<std::shared_ptr<AudioClip>>(
        "clip", [](const AudioSource& s) { return s.clip(); },
        [](AudioSource& s, const std::shared_ptr<AudioClip>& c) { s.SetClip(c); });
    t.property<float>(
        "volume", [](const AudioSource& s) { return s.volume(); },
        [](AudioSource& s, const float& v) { s.SetVolume(v); });
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.property<bool>(
        "mute", [](const AudioSource& s) { return s.mute(); }, [](AudioSource& s, const bool& m) { s.SetMute(m); });
    t.property<bool>(
        "isPlaying", [](const AudioSource& s) { return s.isPlaying(); }, nullptr);
    t.property<float>(
        "time", [](const AudioSource& s) { return s.time(); }, nullptr);
    t.op("Play", &AudioSource::Play);
    t.op("Stop", &AudioSource::Stop);
}

// ---- listener ------------------------------------------------------------------------------

ListenerVolume& ListenerVolume::operator=(float v) {
    value_ = clamp01(v);
    // Must follow the assignment, because each playing source computes its mixer volume from the
    // value just stored.
    Audio::ApplyVolumes();
    return *this;
}

void AudioListener::Describe(TypeBuilder<AudioListener>& t) { t.staticField("volume", &AudioListener::volume); }

}  // namespace platform
