/*
 * Each save is a job whose outcome is shared with the caller. Save queues it, Run takes the oldest
 * and Write fills in the outcome. The mutex guards the queue and the stop flag, while the result
 * crosses threads through the atomic done flag.
 */
#include "catalogue/picture_saver.hpp"

#include <utility>

#include "platform/assets/png_encode.hpp"
#include "platform/core/files.hpp"

namespace catalogue {

namespace {
// Banner pictures are written once and read rarely: the quickest setting, a few per cent larger
// than the default.
constexpr platform::PngEncoding kBannerPng{platform::PngEncoding::Encoder::Deflate, 1, false};
}  // namespace

PictureSaver::~PictureSaver() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // The outcomes of dropped jobs never become done, so nobody may wait on them past this
        // point.
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PictureSaver::Write(Job& job) {
    const auto png = platform::EncodePngWith(job.image, kBannerPng);
    job.outcome->saved = !png.empty() && platform::Files::WriteAtomic(job.path, png);
    // Stored last with release order, so a reader that acquires done as true also sees saved.
    job.outcome->done.store(true, std::memory_order_release);
}

std::shared_ptr<const PictureSaver::Outcome> PictureSaver::Save(platform::Image image, std::string path) {
    Job job{std::move(image), std::move(path), std::make_shared<Outcome>()};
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

void PictureSaver::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so Save does not wait for a disk write.
        Write(job);
    }
}

}  // namespace catalogue
