/*
 * Connects live camera textures to one backend shared by the whole program. Configure builds a
 * backend by name and installs it, WebCamTexture::Open asks it for a source and adds the texture
 * to a weak list, and PollAll lets each live texture take its newest frame before the backend does
 * its own upkeep. The list and the backend slot have no lock, so these calls belong on one thread.
 */
#include "platform/camera/webcam.hpp"

#include <algorithm>
#include <charconv>

#include "platform/camera/synthetic_camera.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/camera/browser_camera.hpp"
#else
#include "platform/camera/v4l2_camera.hpp"
#endif
#include "platform/core/log.hpp"

namespace platform {

namespace {

// Fills the slot when there is no other backend, so callers can use it without a null test.
class NoCameras : public CaptureBackend {
public:
    std::vector<WebCamDevice> Devices() override { return {}; }
    std::unique_ptr<CaptureSource> Open(const std::string& name) override {
        throw CameraError("no camera named \"" + name + "\" (this run has no cameras)");
    }
};

std::unique_ptr<CaptureBackend>& backendSlot() {
    static std::unique_ptr<CaptureBackend> b = std::make_unique<NoCameras>();
    return b;
}

// Every texture still alive; expired entries are dropped while polling.
std::vector<std::weak_ptr<WebCamTexture>>& openTextures() {
    static std::vector<std::weak_ptr<WebCamTexture>> list;
    return list;
}

constexpr int kFirstFrameSide = 16;
constexpr int kMaxSyntheticDevices = 8;

}  // namespace

// ---- WebCamTexture ---------------------------------------------------------------------------

std::shared_ptr<WebCamTexture> WebCamTexture::Open(const std::string& deviceName) {
    auto source = backendSlot()->Open(deviceName);
    if (!source) throw CameraError("camera \"" + deviceName + "\" could not be opened");
    auto t = std::make_shared<WebCamTexture>();
    t->name = "WebCam " + deviceName;
    t->device_ = deviceName;
    t->source_ = std::move(source);
    Image first;
    first.width = first.height = kFirstFrameSide;
    first.rgba.assign(static_cast<std::size_t>(kFirstFrameSide) * kFirstFrameSide * 4, 0);
    // The fill above also zeroed the alpha bytes; this makes the black picture opaque.
    for (std::size_t i = 3; i < first.rgba.size(); i += 4) first.rgba[i] = 255;
    t->SetImage(std::move(first));
    // The list does not own the texture, which dies with its last user.
    openTextures().push_back(t);
    return t;
}

WebCamTexture::~WebCamTexture() {
    if (source_ && playing_) source_->Stop();
}

void WebCamTexture::Play() {
    if (playing_ || !source_) return;
    playing_ = true;
    source_->Start();
}

void WebCamTexture::Stop() {
    if (!playing_ || !source_) return;
    playing_ = false;
    source_->Stop();
}

void WebCamTexture::Poll() {
    if (!source_) return;
    // Errors are asked for even while stopped, and before the frame is taken.
    if (std::string error = source_->TakeError(); !error.empty()) Debug::LogError("Camera " + device_ + ": " + error);
    if (playing_ && source_->TakeFrame(pixels())) Apply();
}

// ---- WebCam ----------------------------------------------------------------------------------

std::vector<WebCamDevice> WebCam::devices() { return backendSlot()->Devices(); }

void WebCam::SetBackend(std::unique_ptr<CaptureBackend> backend) {
    // The old backend stops its captures before it is replaced. Textures opened from it keep their
    // sources and are not moved to the new one.
    if (backendSlot()) backendSlot()->Shutdown();
    backendSlot() = backend ? std::move(backend) : std::make_unique<NoCameras>();
}

bool WebCam::Configure(const std::string& kind, std::string* error) {
    if (kind == "none") {
        SetBackend(nullptr);
        return true;
    }
    if (kind == "v4l2") {
#ifdef __EMSCRIPTEN__
        auto v4l2 = std::make_unique<BrowserCameras>();  // the device cameras, as the browser offers them
#else
        auto v4l2 = std::make_unique<V4l2Cameras>();
#endif
        // Finding no camera is only logged: the backend is installed with an empty list and the
        // call still succeeds.
        if (v4l2->Devices().empty()) Debug::Log("No camera found");
        SetBackend(std::move(v4l2));
        return true;
    }
    if (kind == "synthetic" || kind.rfind("synthetic:", 0) == 0) {
        int n = 1;
        // The prefix "synthetic:" is 10 characters long; with nothing after it the count stays 1.
        if (kind.size() > 10) {
            const char* first = kind.data() + 10;
            const char* last = kind.data() + kind.size();
            auto [end, ec] = std::from_chars(first, last, n);
            // Requiring the number to end the text rejects "synthetic:3x". A count of 0 is
            // accepted and gives a backend without devices.
            if (ec != std::errc{} || end != last || n < 0 || n > kMaxSyntheticDevices) {
                if (error) *error = "bad camera count in \"" + kind + "\" (0 to 8)";
                return false;
            }
        }
        SetBackend(std::make_unique<SyntheticCameras>(n));
        return true;
    }
    if (error) *error = "unknown camera kind \"" + kind + "\" (none, synthetic[:N] or v4l2)";
    return false;
}

void WebCam::PollAll() {
    auto& list = openTextures();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
    // The size is read again each round, so the loop stays valid if the list grows during a Poll.
    // The lock keeps each texture alive while it is polled.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto t = list[i].lock()) t->Poll();
    backendSlot()->Poll();
}

void WebCam::Shutdown() {
    for (auto& w : openTextures())
        if (auto t = w.lock()) t->Stop();
    // Dropped textures are no longer polled, even if their owners still hold them.
    openTextures().clear();
    backendSlot()->Shutdown();
}

}  // namespace platform
