#pragma once
// Decodes picture files on a few worker threads, so a frame that meets many new pictures at once
// (a scene's first frame, a wardrobe page) waits for the slowest of them rather than for all in
// turn. A build without threads (the browser's) decodes them one after another on the caller's.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/assets/image.hpp"

namespace platform {

struct DecodeJob {
    std::filesystem::path file;
    std::size_t reservedBytes = 0;  // its share of the decoded-pixels budget, set aside by the caller
    std::optional<Image> image;     // the result
    std::string error;              // why there is none
};

class DecodePool {
public:
    // Threads that decode together, the caller's included: min(4, hardware threads), or 1.
    static unsigned threads();
    // Decodes every job, the calling thread taking its share, and returns when all are done; the
    // results are then the caller's alone. One batch at a time.
    static void DecodeAll(std::span<DecodeJob> jobs);
};

}  // namespace platform
