#pragma once
// The camera in a browser: getUserMedia into a hidden video element, whose newest picture the
// frame loop copies out (through a canvas) and lays out as a phone's front camera frame. The
// browser asks the user for permission on the first Start; a refusal is reported as an error.
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/webcam.hpp"

namespace platform {

class BrowserCameras : public CaptureBackend {
public:
    // One device: the browser picks the user-facing camera, the list of others needs permission.
    std::vector<WebCamDevice> Devices() override;
    std::unique_ptr<CaptureSource> Open(const std::string& deviceName) override;
};

}  // namespace platform
