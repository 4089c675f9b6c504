#include "platform/assets/decode_pool.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/files.hpp"

// The browser build has no threads unless it is built for them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define DRESSUP_DECODE_SERIAL 1
#endif

namespace platform {

namespace {

void decodeOne(DecodeJob& job) {
    DecodeLimits limits = job.limits;
    limits.reservedBytes = job.reservedBytes;
    job.image = LoadImageFile(job.file, &job.error, limits);
}

constexpr std::uint64_t kLargeDecodeBytes = 64u << 20;
std::mutex g_largeDecode;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

// A background job: read and decoded off the frame loop, the reasons without the path (its
// caller says which picture it was).
void decodeInBackground(DecodeJob& job) {
    DecodeLimits limits = job.limits;
    limits.reservedBytes = job.reservedBytes;
    Files::ReadResult read;
    const auto bytes = Files::ReadAll(job.file, limits.maxInputBytes, &read);
    if (!bytes) {
        job.unread = true;
        job.error = read.error;
        return;
    }
    // A PNG is decoded whole before it is scaled to its place: large ones go one at a time, so a
    // list of banners of 8192 px holds one such picture at once, not one per worker.
    const auto& b = *bytes;
    const bool large = b.size() >= 24 && std::memcmp(b.data() + 12, "IHDR", 4) == 0 &&
                       std::uint64_t{bigEndian32(b.data() + 16)} * bigEndian32(b.data() + 20) * 4 > kLargeDecodeBytes;
    std::unique_lock<std::mutex> one(g_largeDecode, std::defer_lock);
    if (large) one.lock();
    job.image = DecodeImage(b, &job.error, limits);
}

std::atomic<bool> g_waitAtFirstLook{false};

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
            busy_ -= background_.size();
            background_.clear();  // not begun: nobody is left to look at them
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

    void Queue(std::shared_ptr<PendingDecode> pending) {
        {
            std::lock_guard lock(mutex_);
            background_.push_back(std::move(pending));
            ++busy_;
        }
        wake_.notify_one();
    }

    void Await(const PendingDecode& pending) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return pending.finished_.load(); });
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return busy_ == 0; });
    }

    std::size_t busy() {
        std::lock_guard lock(mutex_);
        return busy_;
    }

    void Hold(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        wake_.notify_all();
    }

private:
    // One background decode; skipped when nobody waits for it any more.
    void RunBackground(std::shared_ptr<PendingDecode> pending) {
        if (pending.use_count() > 1)
            decodeInBackground(pending->job_);
        else
            pending->job_.error = "dropped";
        {
            std::lock_guard lock(mutex_);
            pending->finished_.store(true, std::memory_order_release);
            --busy_;
        }
        finished_.notify_all();
    }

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

    // A batch first (a frame waits for it), else the oldest background decode.
    void Work() {
        std::uint64_t seen = 0;
        for (;;) {
            std::shared_ptr<PendingDecode> pending;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen || (!background_.empty() && !held_); });
                if (stop_) return;
                if (generation_ != seen) {
                    seen = generation_;
                } else {
                    pending = std::move(background_.front());
                    background_.pop_front();
                }
            }
            if (pending)
                RunBackground(std::move(pending));
            else
                Drain();
        }
    }

    std::mutex batch_;  // one batch at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_, finished_;
    std::deque<std::shared_ptr<PendingDecode>> background_;
    std::size_t busy_ = 0;  // background decodes queued or running
    bool held_ = false;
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

#ifndef DRESSUP_DECODE_SERIAL
namespace {
// Started on first need, joined at exit; one worker at least, for the background decodes.
Pool& pool() {
    static Pool p(std::max(DecodePool::threads(), 2u) - 1);
    return p;
}
}  // namespace
#endif

void DecodePool::DecodeAll(std::span<DecodeJob> jobs) {
#ifndef DRESSUP_DECODE_SERIAL
    if (jobs.size() > 1 && threads() > 1) {
        pool().Run(jobs);
        return;
    }
#endif
    for (auto& job : jobs) decodeOne(job);
}

bool PendingDecode::done() const {
    if (finished_.load(std::memory_order_acquire)) return true;
#ifndef DRESSUP_DECODE_SERIAL
    if (g_waitAtFirstLook.load()) {
        pool().Await(*this);
        return true;
    }
#endif
    return false;
}

std::shared_ptr<PendingDecode> DecodePool::Start(DecodeJob job) {
    auto pending = std::make_shared<PendingDecode>();
    pending->job_ = std::move(job);
#ifdef DRESSUP_DECODE_SERIAL
    decodeInBackground(pending->job_);
    pending->finished_.store(true);
#else
    pool().Queue(pending);
#endif
    return pending;
}

std::size_t DecodePool::busy() {
#ifdef DRESSUP_DECODE_SERIAL
    return 0;
#else
    return pool().busy();
#endif
}

void DecodePool::WaitIdle() {
#ifndef DRESSUP_DECODE_SERIAL
    pool().WaitIdle();
#endif
}

void DecodePool::SetWaitAtFirstLook(bool wait) { g_waitAtFirstLook.store(wait); }

void DecodePool::Hold(bool held) {
#ifndef DRESSUP_DECODE_SERIAL
    pool().Hold(held);
#else
    (void)held;
#endif
}

}  // namespace platform
