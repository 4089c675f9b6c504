#pragma once
// Writes the banner pictures the catalogue downloads away from the frame loop: the PNG encoding
// and the synced, atomic write of each picture run on one worker thread, in order, so a slow
// disk (a flush can take tens of milliseconds on a phone's storage) never stalls a frame. The
// frame loop polls each save for its outcome. Without threads (the browser build) a save runs at
// once, where it is asked for.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/assets/image.hpp"

namespace catalogue {

class PictureSaver {
public:
    struct Outcome {
        std::atomic<bool> done{false};
        bool saved = false;  // read once done
    };

    PictureSaver() = default;
    ~PictureSaver();  // finishes the save under way; those not begun yet are dropped
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

    // Encodes `image` as PNG and writes it over `path` atomically.
    std::shared_ptr<const Outcome> Save(platform::Image image, std::string path);

private:
    struct Job {
        platform::Image image;
        std::string path;
        std::shared_ptr<Outcome> outcome;
    };
    static void Write(Job& job);
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // started with the first save
};

}  // namespace catalogue
