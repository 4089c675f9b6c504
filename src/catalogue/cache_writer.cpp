/*
 * Carries out cache writes in the order they were handed over. Picture and Text wrap their input
 * in a Job, and Hand queues it and returns the shared Outcome at once; Run takes jobs one by one
 * and passes them to Write. The mutex guards the queue and the stop flag, while results travel
 * back through the Outcome's atomic done flag.
 */
#include "catalogue/cache_writer.hpp"

#include <utility>

#include "platform/assets/image.hpp"
#include "platform/core/files.hpp"

namespace catalogue {

CacheWriter::~CacheWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // The outcomes of dropped jobs never become done, so nobody should wait on them without
        // end.
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CacheWriter::Write(Job& job) {
    Outcome& out = *job.outcome;
    if (job.picture) {
        // Kept no larger than a banner is ever shown (twice its place in the panel): a picture of
        // 8192 px is not stored whole, to be decoded whole again on every visit to the panel.
        platform::DecodeLimits limits;
        limits.fitWidth = kMaxBannerWidth;
        limits.fitHeight = kMaxBannerHeight;
        limits.fitWithin = true;
        auto image = platform::DecodeImage(job.bytes, &out.error, limits);
        const auto png = image ? platform::EncodePng(*image) : std::vector<std::uint8_t>();
        // Set only when decoding succeeded, so a decoder's own reason is not overwritten.
        if (image && png.empty()) out.error = "not encoded";
        out.written = !png.empty() && platform::Files::WriteAtomic(job.path, png, &out.error);
    } else {
        out.written = platform::Files::WriteAtomic(job.path, job.text, &out.error);
    }
    // Must stay the last step: the release store publishes written and error to a thread that sees
    // done with an acquire load.
    out.done.store(true, std::memory_order_release);
}

std::shared_ptr<const CacheWriter::Outcome> CacheWriter::Picture(std::vector<std::uint8_t> bytes, std::string path) {
    Job job;
    job.picture = true;
    job.bytes = std::move(bytes);
    job.path = std::move(path);
    return Hand(std::move(job));
}

std::shared_ptr<const CacheWriter::Outcome> CacheWriter::Text(std::string text, std::string path) {
    Job job;
    job.text = std::move(text);
    job.path = std::move(path);
    return Hand(std::move(job));
}

std::shared_ptr<const CacheWriter::Outcome> CacheWriter::Hand(Job job) {
    job.outcome = std::make_shared<Outcome>();
    // Kept aside because job is moved into the queue below.
    auto outcome = job.outcome;
#ifdef __EMSCRIPTEN__
    Write(job);
#else
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
#endif
    return outcome;
}

void CacheWriter::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue, so stopping wins over waiting jobs.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so Hand never waits for a decode or the disk.
        Write(job);
    }
}

}  // namespace catalogue
