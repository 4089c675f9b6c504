#pragma once
// The capture devices: the list of cameras (name, front-facing flag) and a live camera texture
// that the frame loop draws and reads. Frames come in a phone camera's sensor layout: landscape,
// a quarter turn away from the upright portrait view (back cameras one way, front cameras the
// other), so a quad turned by 270 degrees shows them upright and a negative x scale shows a front
// camera as a mirror would. Backends: none; synthetic:N (moving test pictures, made on the frame
// loop); v4l2 (real cameras, captured on their own thread; the frame loop only takes the newest
// finished frame and never waits for the device).
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/texture.hpp"

namespace platform {

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

class CameraError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One opened device as a backend delivers it. Every call comes from the frame thread.
class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Puts the newest finished frame into `frame` (the buffer it replaces may be kept for reuse)
    // and returns true; false when nothing new has arrived.
    virtual bool TakeFrame(Image& frame) = 0;
    // A failure since the last call ("" when none): the device could not be opened, it vanished.
    virtual std::string TakeError() { return {}; }
};

class CaptureBackend {
public:
    virtual ~CaptureBackend() = default;
    virtual std::vector<WebCamDevice> Devices() = 0;
    // Throws CameraError when no device has that name.
    virtual std::unique_ptr<CaptureSource> Open(const std::string& deviceName) = 0;
    // Once per frame, and at the end of the run (stop everything, wait for capture threads).
    virtual void Poll() {}
    virtual void Shutdown() {}
};

// A live picture. Until its first frame it is 16 x 16 and black; after Stop it keeps its last
// frame. Its size and pixels are those of the newest frame taken by the frame loop.
class WebCamTexture : public Texture {
public:
    // Opens the named device at its default size, not yet playing. Throws CameraError.
    static std::shared_ptr<WebCamTexture> Open(const std::string& deviceName);
    ~WebCamTexture() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    const std::string& deviceName() const { return device_; }

    // Takes the newest frame (WebCam::PollAll runs it once per frame for every open texture).
    void Poll();

private:
    std::string device_;
    std::unique_ptr<CaptureSource> source_;
    bool playing_ = false;
};

class WebCam {
public:
    static std::vector<WebCamDevice> devices();
    // "none", "synthetic" (one device), "synthetic:N" or "v4l2". False with a reason otherwise.
    static bool Configure(const std::string& kind, std::string* error = nullptr);
    static void SetBackend(std::unique_ptr<CaptureBackend> backend);
    // The frame loop's poller: new frames into the open textures.
    static void PollAll();
    // Stops every camera and waits for the capture threads.
    static void Shutdown();
};

}  // namespace platform
