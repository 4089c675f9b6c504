/*
 * Queues requests for the screen's picture and serves them together when the frame ends. The two
 * file captures and CaptureToImage each add an entry to one function-local list and ask the world
 * for a draw. EndOfFrame then takes the whole list, gets the pixels and at most one PNG for the
 * batch, and delivers entry by entry in request order. ReadScreenImage bypasses the list and asks
 * the current backend at once. The list has no lock.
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
    std::function<void(ScreenCapture::Written, std::string)> written;  // set: a new file only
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
    // The path is resolved when the capture is asked for, not when the file is written.
    std::filesystem::path target = file.is_relative() ? Application::persistentDataPath() / file : file;
    pending().push_back({std::move(target), nullptr, nullptr});
    World::Get().RequestDraw();
}

void ScreenCapture::CaptureNewFile(const std::filesystem::path& file, std::function<void(Written, std::string)> done) {
    if (file.empty()) {
        if (done) done(Written::Failed, "no file name");
        return;
    }
    std::filesystem::path target = file.is_relative() ? Application::persistentDataPath() / file : file;
    // A missing callback becomes one that does nothing, because a set `written` is also what makes
    // EndOfFrame choose WriteNew over WriteAtomic.
    pending().push_back({std::move(target), nullptr, done ? std::move(done) : [](Written, std::string) {}});
    World::Get().RequestDraw();
}

void ScreenCapture::CaptureToImage(std::function<void(Image)> done) {
    if (!done) return;
    pending().push_back({{}, std::move(done), nullptr});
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

// Dropped requests end silently: neither kind of callback is called for them.
void ScreenCapture::Reset() { pending().clear(); }

void ScreenCapture::EndOfFrame() {
    if (pending().empty()) return;
    // Callbacks may ask for new captures; those belong to the next frame.
    std::vector<Pending> now;
    now.swap(pending());
    // The screen is copied only for a caller that takes the picture; a file is encoded from the
    // backend's pixels in place.
    std::size_t images = 0;
    for (const auto& p : now) images += p.done ? 1 : 0;
    // Entries without `done` want a file, so fewer takers than entries means a PNG is needed. With
    // two takers and one file, images is 2 of 3 and the PNG is encoded from the copied screen.
    const bool toFile = images < now.size();
    Image screen = images > 0 ? ReadScreenImage() : Image{};
    std::vector<std::uint8_t> png;
    if (toFile) {
        if (images > 0) {
            if (!screen.empty()) png = EncodePng(screen);
        } else if (Backend* b = Backend::Current()) {
            png = b->ScreenPng();
        } else {
            Debug::LogWarning("Screen read without a backend");
        }
    }
    // The PNG already exists here, so moving the screen out to the last taker cannot spoil a file.
    // With three takers images falls to 2, 1 and 0, and only the third gets the move.
    for (auto& p : now) {
        if (p.done) {
            // The last taker gets the screen itself, the others a copy.
            Image mine = --images == 0 ? std::move(screen) : screen;
            World::Guard(nullptr, "screen capture", [&] { p.done(std::move(mine)); });
            continue;
        }
        auto report = [&p](Written w, const std::string& why) {
            if (w != Written::Yes) Debug::LogError("Screen capture " + p.file.string() + " not written: " + why);
            if (p.written) World::Guard(nullptr, "screen capture", [&] { p.written(w, why); });
        };
        // An empty PNG stands for a missing backend, an empty read and a failed encoding alike;
        // each waiting file entry then reports its own failure.
        if (png.empty()) {
            report(Written::Failed, "nothing read or encoded");
            continue;
        }
        std::string error;
        if (p.written) {
            const auto status = Files::WriteNew(p.file, png, &error);
            report(status == Files::WriteNewStatus::Written  ? Written::Yes
                   : status == Files::WriteNewStatus::Exists ? Written::Exists
                                                             : Written::Failed,
                   error);
        } else if (!Files::WriteAtomic(p.file, png, &error)) {
            report(Written::Failed, error);
        }
    }
}

}  // namespace platform
