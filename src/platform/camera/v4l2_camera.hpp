#pragma once
// Real cameras on Linux through the kernel's video interface. libv4l2 (with libv4lconvert behind
// it) opens the device and converts whatever it sends (YUYV, MJPEG, ...) to RGB; each started
// camera is read on its own thread, which cuts the upright view to portrait, lays it out as a
// phone's front camera would and hands the finished frame over with a buffer swap. Desktop
// cameras look at the person in front of the screen, so every device counts as front-facing.
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/webcam.hpp"

namespace platform {

class V4l2Cameras : public CaptureBackend {
public:
    // Looks for capture devices among /dev/video0 .. /dev/video63 once, now.
    V4l2Cameras();
    ~V4l2Cameras() override;

    std::vector<WebCamDevice> Devices() override;
    std::unique_ptr<CaptureSource> Open(const std::string& deviceName) override;
    void Poll() override;
    void Shutdown() override;

    struct Session;
    struct Runs;

private:
    struct Entry {
        WebCamDevice device;
        std::string path;
    };
    std::vector<Entry> entries_;
    std::shared_ptr<Runs> runs_;
};

}  // namespace platform
