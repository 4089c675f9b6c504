#include "platform/assets/decode_pool.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The browser build has no threads unless it is built for them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define DRESSUP_DECODE_SERIAL 1
#endif

namespace platform {

namespace {

void decodeOne(DecodeJob& job) {
    DecodeLimits limits;
    limits.reservedBytes = job.reservedBytes;
    job.image = LoadImageFile(job.file, &job.error, limits);
}

#ifndef DRESSUP_DECODE_SERIAL

// Workers sleep until a batch comes, take its jobs one index at a time, and the caller waits
// until the last job is done: every write a worker makes to a job happens before the caller's
// wait returns (both under the one mutex), so the caller reads finished results only.
class Pool {
public:
    explicit Pool(unsigned workers) {
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void Run(std::span<DecodeJob> jobs) {
        std::lock_guard batchLock(batch_);
        {
            std::lock_guard lock(mutex_);
            jobs_ = jobs;
            next_ = 0;
            left_ = jobs.size();
            ++generation_;
        }
        wake_.notify_all();
        Drain();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return left_ == 0; });
        jobs_ = {};
    }

private:
    // Takes jobs of the current batch until none is left. A job is claimed under the mutex, so a
    // worker that wakes late can only ever claim from the batch that is running.
    void Drain() {
        for (;;) {
            DecodeJob* job = nullptr;
            {
                std::lock_guard lock(mutex_);
                if (next_ >= jobs_.size()) return;
                job = &jobs_[next_++];
            }
            decodeOne(*job);
            std::lock_guard lock(mutex_);
            if (--left_ == 0) done_.notify_all();
        }
    }

    void Work() {
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
            }
            Drain();
        }
    }

    std::mutex batch_;  // one batch at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::span<DecodeJob> jobs_;
    std::size_t next_ = 0;
    std::size_t left_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

#endif

}  // namespace

unsigned DecodePool::threads() {
#ifdef DRESSUP_DECODE_SERIAL
    return 1;
#else
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
#endif
}

void DecodePool::DecodeAll(std::span<DecodeJob> jobs) {
#ifndef DRESSUP_DECODE_SERIAL
    if (jobs.size() > 1 && threads() > 1) {
        static Pool pool(threads() - 1);  // started on first need, joined at exit
        pool.Run(jobs);
        return;
    }
#endif
    for (auto& job : jobs) decodeOne(job);
}

}  // namespace platform
