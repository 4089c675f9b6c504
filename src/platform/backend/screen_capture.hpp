#pragma once
// Captures of the whole screen. A capture asks for the current frame to be drawn and is taken
// at the end of that frame, after the end-of-frame routines, so what it holds is what the frame
// showed. Files are written atomically: a reader polling for the file never sees half of it.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/assets/image.hpp"

namespace platform {

class ScreenCapture {
public:
    // Writes the screen of this frame as a PNG file at the end of the frame. A relative path is
    // taken from the persistent data folder. The folder must exist; a failure is logged.
    static void CaptureScreenshot(const std::filesystem::path& file);
    // Writes the screen of this frame as a new PNG file at the end of the frame, never over a file
    // already there, and tells done how that went (on the frame thread).
    enum class Written { Yes, Exists, Failed };
    static void CaptureNewFile(const std::filesystem::path& file, std::function<void(Written, std::string)> done);
    // Hands the screen of this frame to done at the end of the frame.
    static void CaptureToImage(std::function<void(Image)> done);
    // The screen as it is now (drawn first when this frame was not drawn yet): for code running
    // at the end of a frame. Empty when no backend is open.
    static Image ReadScreenImage();

    // Captures waiting for the end of the frame.
    static std::size_t pendingCount();
    // Called by the backends at the end of every frame.
    static void EndOfFrame();
    // Drops what is pending (tests, shutdown).
    static void Reset();
};

}  // namespace platform
