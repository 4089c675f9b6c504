#pragma once
// Sound: clips, sources and the listener volume over SDL2_mixer. When the audio device cannot
// be opened (or is the dummy driver headless) everything keeps the same bookkeeping, so what
// plays and for how long reads the same with or without speakers. A source plays for its
// clip's length on the game clock (Time::time), never on the mixer's clock, so a headless run
// and a window agree. The mixer library is opened with the device, not linked: a game without
// it (or without a sound card) plays silent.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

struct Mix_Chunk;

namespace platform {

class AudioSource;

class Audio {
public:
    // Asks for the audio device. A window opens it on a worker thread at once, so the first
    // sound finds it open (or waits for the rest of the opening); headless, on the dummy driver,
    // the first sound opens it. False (logged, not fatal) when there is none.
    static bool Init(bool headless);
    static void Shutdown();
    // True once the device is open (an opening under way is waited for).
    static bool isOpen();
    // The mixer library to open (default: the one the game was built against); only while
    // the device is closed. A library that cannot be opened leaves the game silent.
    static void SetMixerLibrary(const std::string& file);
    static const std::string& MixerLibrary();
    // Per-frame poller: frees the mixer channels of sources whose sound has ended.
    static void Update();

    struct Played {
        std::string clip;    // the clip's resource path
        std::string object;  // the source's object path
        double time = 0;     // game time of the Play
    };
    static const std::vector<Played>& History();
    static void ClearHistory();

    // Channel volume of every playing source, after the listener volume changed.
    static void ApplyVolumes();

private:
    friend class AudioSource;
    static void Record(const std::string& clip, const std::string& object);
};

class AudioClip : public Asset {
public:
    static constexpr const char* kKind = "AudioClip";
    const char* kind() const override { return kKind; }
    ~AudioClip() override;

    double length = 0;  // seconds
    int frequency = 0;  // samples per second, 0 when unknown
    int channels = 0;
    std::filesystem::path file;

    // Loads PATH.wav or PATH.ogg from the resource tree (the registered loader).
    static std::shared_ptr<AudioClip> LoadResource(const std::string& path);
    // The clip of a file; its length comes from the file's header. Null when the file is not
    // a sound this engine can read.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);

    // The mixer's copy of the samples, loaded on first use while audio is open.
    Mix_Chunk* chunk();
    void ReleaseChunk();

private:
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

// Length in seconds from a WAV or Ogg Vorbis file's header; false when it cannot be read.
bool ReadSoundLength(const std::filesystem::path& file, double& seconds, int& frequency, int& channels);

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    bool loop = false;
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the sound of the old one.
    void SetClip(std::shared_ptr<AudioClip> c);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Plays the clip from its beginning (restarting it); a disabled source, or one whose object
    // is inactive, stays silent and warns.
    void Play();
    void Stop();
    // From Play until the clip's length has passed on the game clock, or Stop; always while
    // looping.
    bool isPlaying() const;
    // Seconds into the clip (0 when not playing).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    friend class Audio;
    friend class AudioClip;
    void Halt();     // stops the mixer channel, keeps the bookkeeping
    void Refresh();  // channel volume from volume, mute and the listener
    int MixVolume() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    double startTime_ = 0;
    int channel_ = -1;
};

// The overall volume, 0..1: clamped on every write and applied at once to what is playing.
class ListenerVolume {
public:
    ListenerVolume& operator=(float v);
    operator float() const { return value_; }

private:
    float value_ = 1;
};

class AudioListener : public Behaviour {
public:
    // Lives for the whole run (survives scene loads); the game keeps it as a preference of its own.
    static inline ListenerVolume volume;
    static void Describe(TypeBuilder<AudioListener>& t);
};

template <>
struct FieldTraits<ListenerVolume> {
    static constexpr Value::Kind kind = Value::Kind::Float;
    static std::string refType() { return {}; }
    static Value to(const ListenerVolume& x) { return Value::Float(x); }
    static float from(const Value& v) { return FieldTraits<float>::from(v); }
};

}  // namespace platform
