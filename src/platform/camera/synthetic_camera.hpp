#pragma once
// Made-up cameras for runs without real ones (tests, the guided tour, a desktop without a
// camera): N devices whose 640 x 480 frames show a moving test picture (a bouncing sun, a
// turning clock hand, drifting stripes), so a live picture is plainly live. The second device is
// front-facing. Frames are made on the frame loop from the game clock, 30 a second, the first one
// a few frames after the start as a real camera's would; the same clock gives the same pictures.
#include "platform/camera/webcam.hpp"

namespace platform {

class SyntheticCameras : public CaptureBackend {
public:
    static constexpr int kFrameWidth = 640, kFrameHeight = 480;

    explicit SyntheticCameras(int count) : count_(count) {}
    std::vector<WebCamDevice> Devices() override;
    std::unique_ptr<CaptureSource> Open(const std::string& deviceName) override;

    // The picture of device `index` at game time `t`, in the sensor layout.
    static void Render(int index, bool front, double t, Image& frame);

private:
    int count_;
};

}  // namespace platform
