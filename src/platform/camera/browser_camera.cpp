/*
 * Offers the browser's camera as a capture source by polling a video element. Starting creates a
 * JavaScript entry under a numeric id and asks for the stream, which arrives later or fails; the
 * C++ side holds only that id. Each poll copies a new picture into the wasm heap, drops its alpha
 * and passes it to the sensor layout conversion. Failures wait as text in the entry until they are
 * fetched, so they have to be read before stopping, which deletes the entry.
 */
#include "platform/camera/browser_camera.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/camera/sensor_layout.hpp"

namespace {

constexpr const char* kDeviceName = "Browser camera";

// Cameras live in Module.dressupCameras[id]: the stream, the video element, the last frame time
// and the error text, if any.
// The JavaScript inside EM_JS and EM_ASM is not C++: it stays as written.
// clang-format off
EM_JS(int, dressup_camera_start, (), {
    Module.dressupCameras = Module.dressupCameras || {};
    const id = (Module.dressupCameraNext = (Module.dressupCameraNext || 0) + 1);
    const cam = {video: document.createElement("video"), stream: null, last: -1, error: ""};
    cam.video.muted = true;
    cam.video.playsInline = true;
    Module.dressupCameras[id] = cam;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
        // The id is returned even here, so the caller learns of the failure through
        // dressup_camera_error like any later one.
        cam.error = "this browser has no camera access";
        return id;
    }
    navigator.mediaDevices.getUserMedia({video: {facingMode: "user"}, audio: false})
        .then(function(stream) {
            // The camera may be stopped while the permission prompt is still open. The entry is
            // gone by then, so the late stream is ended here; otherwise the camera would stay on
            // with nobody holding it.
            if (!Module.dressupCameras[id]) { stream.getTracks().forEach(function(t) { t.stop(); }); return; }
            cam.stream = stream;
            cam.video.srcObject = stream;
            return cam.video.play();
        })
        .catch(function(e) { cam.error = "camera not available: " + (e && e.name ? e.name : e); });
    return id;
});

EM_JS(void, dressup_camera_stop, (int id), {
    const cam = Module.dressupCameras && Module.dressupCameras[id];
    if (!cam) return;
    if (cam.stream) cam.stream.getTracks().forEach(function(t) { t.stop(); });
    delete Module.dressupCameras[id];
});

// The newest picture as RGBA in a malloc'd buffer (the caller frees it); null when nothing new.
EM_JS(std::uint8_t*, dressup_camera_frame, (int id, int* w, int* h), {
    const cam = Module.dressupCameras && Module.dressupCameras[id];
    if (!cam || cam.video.readyState < 2 || !cam.video.videoWidth) return 0;
    if (cam.video.currentTime === cam.last) return 0;
    cam.last = cam.video.currentTime;
    const vw = cam.video.videoWidth, vh = cam.video.videoHeight;
    cam.canvas = cam.canvas || document.createElement("canvas");
    if (cam.canvas.width !== vw || cam.canvas.height !== vh) { cam.canvas.width = vw; cam.canvas.height = vh; }
    const ctx = cam.canvas.getContext("2d", {willReadFrequently: true});
    ctx.drawImage(cam.video, 0, 0, vw, vh);
    const data = ctx.getImageData(0, 0, vw, vh).data;
    const ptr = _malloc(data.length);
    if (!ptr) return 0;
    HEAPU8.set(data, ptr);
    HEAP32[w >> 2] = vw;
    HEAP32[h >> 2] = vh;
    return ptr;
});

// The error since the last call in a malloc'd string, or null.
EM_JS(char*, dressup_camera_error, (int id), {
    const cam = Module.dressupCameras && Module.dressupCameras[id];
    if (!cam || !cam.error) return 0;
    const text = cam.error;
    cam.error = "";
    const n = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(n);
    if (ptr) stringToUTF8(text, ptr, n);
    return ptr;
});

class BrowserSource : public platform::CaptureSource {
public:
    ~BrowserSource() override { Stop(); }
    // Ids count up from 1, so 0 means not started. A start that failed keeps its id: calling again
    // does nothing until Stop has cleared it.
    void Start() override {
        if (id_ == 0) id_ = dressup_camera_start();
    }
    void Stop() override {
        if (id_ != 0) dressup_camera_stop(id_);
        id_ = 0;
    }
    bool TakeFrame(platform::Image& frame) override {
        if (id_ == 0) return false;
        int w = 0, h = 0;
        // Null until the video has a picture, and again while its time has not moved since the
        // last one taken. The sizes are set only together with a buffer.
        std::uint8_t* rgba = dressup_camera_frame(id_, &w, &h);
        if (!rgba) return false;
        // Tightly packed RGB without row padding: 640 x 480 gives 921600 bytes and a stride of
        // 1920. The vector is kept between frames so that its memory is reused.
        rgb_.resize(static_cast<std::size_t>(w) * h * 3);
        for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i) {
            rgb_[i * 3] = rgba[i * 4];
            rgb_[i * 3 + 1] = rgba[i * 4 + 1];
            rgb_[i * 3 + 2] = rgba[i * 4 + 2];
        }
        std::free(rgba);
        return platform::CutToSensorLayout(rgb_.data(), rgb_.size(), w, h, w * 3, frame);
    }
    std::string TakeError() override {
        if (id_ == 0) return {};
        char* text = dressup_camera_error(id_);
        if (!text) return {};
        // Copied before the free, since the malloc'd text belongs to this call. Reading also
        // cleared it on the JavaScript side, so each error is reported once.
        std::string out = text;
        std::free(text);
        return out;
    }

private:
    int id_ = 0;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace

namespace platform {

std::vector<WebCamDevice> BrowserCameras::Devices() { return {{kDeviceName, true}}; }

std::unique_ptr<CaptureSource> BrowserCameras::Open(const std::string& deviceName) {
    if (deviceName != kDeviceName) throw CameraError("no camera named \"" + deviceName + "\"");
    return std::make_unique<BrowserSource>();
}

}  // namespace platform
// clang-format on
