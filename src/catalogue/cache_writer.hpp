#pragma once
// Writes the catalogue's cache away from the frame loop: the banner list and the downloaded
// banner pictures are written (each synced and renamed into place) on one worker thread, in the
// order they were handed over, and each picture is decoded there first (a download that is no
// sound PNG or JPEG is refused, not written), scaled down to a banner's size and written as
// PNG. A slow disk, where a flush can take tens of milliseconds on a phone's storage, never
// stalls a frame. The frame loop polls each write for its outcome. Without threads (the browser
// build) a write runs at once, where it is asked for.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace catalogue {

// The largest banner picture kept in the cache; a larger download is scaled down to lie within.
inline constexpr int kMaxBannerWidth = 880, kMaxBannerHeight = 440;

class CacheWriter {
public:
    struct Outcome {
        std::atomic<bool> done{false};
        // Read once done: written, or why not.
        bool written = false;
        std::string error;
    };

    CacheWriter() = default;
    ~CacheWriter();  // finishes the write under way; those not begun yet are dropped
    CacheWriter(const CacheWriter&) = delete;
    CacheWriter& operator=(const CacheWriter&) = delete;

    // The bytes as downloaded, decoded and written as PNG over `path`.
    std::shared_ptr<const Outcome> Picture(std::vector<std::uint8_t> bytes, std::string path);
    // The text written over `path` as it is.
    std::shared_ptr<const Outcome> Text(std::string text, std::string path);

private:
    struct Job {
        bool picture = false;
        std::vector<std::uint8_t> bytes;
        std::string text;
        std::string path;
        std::shared_ptr<Outcome> outcome;
    };
    static void Write(Job& job);
    std::shared_ptr<const Outcome> Hand(Job job);
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // started with the first write
};

}  // namespace catalogue
