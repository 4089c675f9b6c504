#pragma once
// Decodes picture files on a few worker threads, so a frame that meets many new pictures at once
// (a scene's first frame, a wardrobe page) waits for the slowest of them rather than for all in
// turn, and a picture from outside (a gallery photo, a banner) is decoded while frames go on.
// A build without threads (the browser's) decodes them one after another on the caller's.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/assets/image.hpp"
#include "platform/core/routine.hpp"

namespace platform {

struct DecodeJob {
    std::filesystem::path file;
    std::size_t reservedBytes = 0;  // its share of the decoded-pixels budget, set aside by the caller
    DecodeLimits limits;            // reservedBytes above is added to them
    std::optional<Image> image;     // the result
    std::string error;              // why there is none
    bool unread = false;            // the file itself could not be read (error says why)
};

// A decode running in the background for the frame loop, which looks at it each frame (or waits
// for it in a routine with `co_await decode`) and takes its job once done. Dropping the last
// handle of one not yet begun drops the decode.
class PendingDecode {
public:
    bool done() const;
    DecodeJob& job() { return job_; }  // the caller's alone once done

    // The pool's: its worker writes the job, then sets finished_.
    DecodeJob job_;
    std::atomic<bool> finished_{false};
};

class DecodePool {
public:
    // Threads that decode together, the caller's included: min(4, hardware threads), or 1.
    static unsigned threads();
    // Decodes every job, the calling thread taking its share, and returns when all are done; the
    // results are then the caller's alone. One batch at a time.
    static void DecodeAll(std::span<DecodeJob> jobs);

    // Reads and decodes job.file on a worker and returns at once; the batches above go first.
    // The error of a file that cannot be read is the reason alone, without the path.
    static std::shared_ptr<PendingDecode> Start(DecodeJob job);
    // Background decodes started and not finished yet.
    static std::size_t busy();
    // Returns once every background decode started so far is done.
    static void WaitIdle();
    // Headless runs, whose clock runs ahead of the wall clock: a background decode is waited for
    // the first time it is looked at, so a run sees it done on the same frame every time.
    static void SetWaitAtFirstLook(bool wait);
    // Keeps background decodes from beginning until released (tests that look at what shows
    // while a picture is on its way; not with SetWaitAtFirstLook, which would wait for ever).
    static void Hold(bool held);
};

// `co_await decode` in a routine resumes once the decode is done.
inline detail::WaitAwaiter operator co_await(const std::shared_ptr<PendingDecode>& decode) {
    return WaitUntil([decode] { return !decode || decode->done(); });
}

}  // namespace platform
