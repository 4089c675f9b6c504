/*
 * Queues requests for the screen and serves them together at the end of a frame. Both request
 * functions append to one queue and ask the world to draw; EndOfFrame takes the queue, reads the
 * screen once through the current backend and hands that one image to callbacks and files in the
 * order they were asked for. ReadScreenImage goes straight to the backend, past the queue.
 */
#include "platform/backend/screen_capture.hpp"

#include <string>
#include <vector>

#include "platform/backend/backend.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/io/application.hpp"

namespace platform {

namespace {
struct Pending {
    std::filesystem::path file;  // empty: delivered to done
    std::function<void(Image)> done;
};
std::vector<Pending>& pending() {
    static std::vector<Pending> p;
    return p;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& file) {
    if (file.empty()) {
        Debug::LogError("Screen capture without a file name");
        return;
    }
    std::filesystem::path target = file.is_relative() ? Application::persistentDataPath() / file : file;
    pending().push_back({std::move(target), nullptr});
    World::Get().RequestDraw();
}

void ScreenCapture::CaptureToImage(std::function<void(Image)> done) {
    if (!done) return;
    pending().push_back({{}, std::move(done)});
    World::Get().RequestDraw();
}

Image ScreenCapture::ReadScreenImage() {
    Backend* b = Backend::Current();
    if (!b) {
        Debug::LogWarning("Screen read without a backend");
        return {};
    }
    return b->ReadPixels();
}

std::size_t ScreenCapture::pendingCount() { return pending().size(); }

void ScreenCapture::Reset() { pending().clear(); }

void ScreenCapture::EndOfFrame() {
    if (pending().empty()) return;
    // Callbacks may ask for new captures; those belong to the next frame.
    std::vector<Pending> now;
    now.swap(pending());
    Image screen = ReadScreenImage();
    std::vector<std::uint8_t> png;
    for (auto& p : now) {
        // A callback gets the image even when it is empty, so it has to check; only file captures
        // are dropped with an error.
        if (p.done) {
            World::Guard(nullptr, "screen capture", [&] { p.done(screen); });
            continue;
        }
        if (screen.empty()) {
            Debug::LogError("Screen capture " + p.file.string() + " not written: nothing to read");
            continue;
        }
        // Encoded when the first file needs it, then reused: two files and a callback cost one
        // read and one encoding.
        if (png.empty()) png = EncodePng(screen);
        std::string error;
        if (png.empty() || !Files::WriteAtomic(p.file, png, &error))
            Debug::LogError("Screen capture " + p.file.string() +
                            " not written: " + (png.empty() ? "encoding failed" : error));
    }
}

}  // namespace platform
