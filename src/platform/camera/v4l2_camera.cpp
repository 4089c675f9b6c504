/*
 * Finds capture devices once, then runs each started camera on a thread of its own. Start creates
 * a Session and its thread, which waits for the device's previous run, opens the device, streams
 * RGB pictures and publishes the newest one under a mutex. The frame thread swaps that picture out
 * with TakeFrame. Stop only raises a flag; Poll later joins threads that have finished, while
 * Shutdown stops and joins them all. The backend and its sources share one Runs, so sources may
 * outlive the backend.
 */
#include "platform/camera/v4l2_camera.hpp"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/camera/sensor_layout.hpp"

namespace platform {

namespace {

constexpr int kMaxDeviceNodes = 64;
constexpr unsigned kBufferCount = 4;
constexpr int kPollMilliseconds = 200;  // how soon a stop is noticed

std::string errnoText() { return std::strerror(errno); }

// A signal can interrupt the call before it has done its work, so EINTR means try again; other
// errors go to the caller with errno intact.
int xioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = v4l2_ioctl(fd, request, arg);
    while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

// One run of one camera: from opening the device to closing it, on its own thread. The frame
// thread and the capture thread share only the finished frame, the error text and two flags.
struct V4l2Cameras::Session {
    std::string path;
    std::atomic<bool> stop{false};
    // Raised as the thread's last step, so Reap can join without waiting on the device.
    std::atomic<bool> finished{false};
    // Not valid for the first run on a device, which then has nothing to wait for.
    std::shared_future<void> previous;  // the run before this one on the same device
    std::promise<void> done;
    std::thread thread;

    std::mutex m;
    // The mutex guards ready, fresh and error; the two flags are atomic and need no lock.
    Image ready;
    bool fresh = false;
    std::string error;

    void Fail(std::string text) {
        std::lock_guard lock(m);
        error = std::move(text);
    }

    // Swapping keeps the lock short and gives the capture thread the old buffer to fill next. A
    // picture not yet taken is simply replaced by the newer one.
    void Publish(Image& frame) {
        std::lock_guard lock(m);
        std::swap(frame, ready);
        fresh = true;
    }

    void Run();
    void Capture(int fd);
};

void V4l2Cameras::Session::Run() {
    // A camera restarted at once must wait until its last run has let the device go.
    if (previous.valid()) previous.wait();
    if (!stop) {
        const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            Fail("cannot open " + path + ": " + errnoText());
        } else {
            Capture(fd);
            v4l2_close(fd);
        }
    }
    // Reached after the device is closed, and also when opening failed or stop came first, because
    // the next run on this device blocks until it is set.
    done.set_value();
    finished = true;
}

void V4l2Cameras::Session::Capture(int fd) {
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (xioctl(fd, VIDIOC_G_FMT, &fmt) < 0) return Fail("cannot read the picture format: " + errnoText());
    // The device's own size; libv4lconvert turns its pixels into RGB.
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    // A driver may accept the request yet substitute another pixel format, so the format it
    // returned is checked as well.
    if (xioctl(fd, VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24)
        return Fail("the camera gives no pictures that can be turned into RGB");
    const int w = static_cast<int>(fmt.fmt.pix.width), h = static_cast<int>(fmt.fmt.pix.height);
    // A driver that reports no row length is taken to pack its rows: 640 pixels make 1920 bytes.
    const int stride = fmt.fmt.pix.bytesperline ? static_cast<int>(fmt.fmt.pix.bytesperline) : w * 3;

    v4l2_requestbuffers req{};
    req.count = kBufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    // The driver may grant fewer buffers than asked for and writes the number back, so the code
    // below goes by req.count.
    if (xioctl(fd, VIDIOC_REQBUFS, &req) < 0 || req.count < 2) return Fail("no capture buffers: " + errnoText());

    struct Mapped {
        // MAP_FAILED marks a buffer that was never mapped, which the cleanup at the end skips.
        void* start = MAP_FAILED;
        std::size_t length = 0;
    };
    std::vector<Mapped> buffers(req.count);
    bool ok = true;
    for (unsigned i = 0; i < req.count && ok; ++i) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = i;
        if (xioctl(fd, VIDIOC_QUERYBUF, &b) < 0) {
            ok = false;
            break;
        }
        buffers[i].length = b.length;
        buffers[i].start = v4l2_mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, b.m.offset);
        // A buffer is queued only once it is mapped. A failure ends the loop and still passes
        // through the unmapping below.
        ok = buffers[i].start != MAP_FAILED && xioctl(fd, VIDIOC_QBUF, &b) >= 0;
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (!ok || xioctl(fd, VIDIOC_STREAMON, &type) < 0) {
        Fail("cannot start the camera: " + errnoText());
    } else {
        Image back;
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            // The timeout lets the loop look at stop again even when the camera sends nothing.
            const int r = ::poll(&p, 1, kPollMilliseconds);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
                Fail("the camera stopped delivering pictures");
                break;
            }
            if (r == 0) continue;
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            if (xioctl(fd, VIDIOC_DQBUF, &b) < 0) {
                // The device is opened non-blocking, so a wake-up without a finished buffer is no
                // failure.
                if (errno == EAGAIN) continue;
                Fail("the camera stopped delivering pictures: " + errnoText());
                break;
            }
            // The index is checked before it is used, and the byte count is capped at the mapped
            // length. At 640 x 480 with 1920-byte rows a picture needs 921600 bytes; a shorter one
            // is dropped.
            const bool whole =
                b.index < buffers.size() &&
                CutToSensorLayout(static_cast<const std::uint8_t*>(buffers[b.index].start),
                                  std::min<std::size_t>(b.bytesused, buffers[b.index].length), w, h, stride, back);
            // The pixels were copied into back above, so the driver may refill this buffer before
            // the frame is published.
            xioctl(fd, VIDIOC_QBUF, &b);
            if (whole) Publish(back);
        }
        xioctl(fd, VIDIOC_STREAMOFF, &type);
    }
    for (auto& m : buffers)
        if (m.start != MAP_FAILED) v4l2_munmap(m.start, m.length);
}

// What the frame thread knows of the runs of every camera of one backend.
struct V4l2Cameras::Runs {
    std::vector<std::shared_ptr<V4l2Cameras::Session>> sessions;
    std::map<std::string, std::shared_future<void>> lastOnDevice;
    bool closed = false;

    void Reap() {
        for (auto it = sessions.begin(); it != sessions.end();) {
            if ((*it)->finished) {
                (*it)->thread.join();
                it = sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    void StopAll() {
        // All flags go up before the first join, so the waits overlap: three idle cameras take
        // about one poll timeout, not three.
        for (auto& s : sessions) s->stop = true;
        for (auto& s : sessions) s->thread.join();
        sessions.clear();
    }
    // Destroying a thread that is still joinable would end the program.
    ~Runs() { StopAll(); }
};

namespace {

using Runs = V4l2Cameras::Runs;

class V4l2Source : public CaptureSource {
public:
    V4l2Source(std::shared_ptr<Runs> runs, std::string path) : runs_(std::move(runs)), path_(std::move(path)) {}
    ~V4l2Source() override { Stop(); }

    void Start() override {
        // A run that ended with an error still counts as started until Stop is called.
        if (session_) return;
        if (runs_->closed) {
            pendingError_ = "the cameras are shut down";
            return;
        }
        auto s = std::make_shared<V4l2Cameras::Session>();
        s->path = path_;
        // The first use of a path creates an invalid future here. Each run takes over the last
        // one's future and leaves its own, so quick restarts on one device queue up in order.
        auto& last = runs_->lastOnDevice[path_];
        s->previous = last;
        last = s->done.get_future().share();
        // The thread holds its own reference to the session, which stays valid after Stop lets go
        // of it.
        s->thread = std::thread([s] { s->Run(); });
        runs_->sessions.push_back(s);
        session_ = std::move(s);
    }

    // Does not wait for the thread; runs_ keeps the session until Reap or StopAll joins it. A
    // frame or error not yet taken is no longer reachable from here.
    void Stop() override {
        if (session_) session_->stop = true;
        session_.reset();
    }

    bool TakeFrame(Image& frame) override {
        if (!session_) return false;
        std::lock_guard lock(session_->m);
        if (!session_->fresh) return false;
        std::swap(frame, session_->ready);
        session_->fresh = false;
        return true;
    }

    std::string TakeError() override {
        std::string out = std::move(pendingError_);
        pendingError_.clear();
        if (session_) {
            std::lock_guard lock(session_->m);
            // An error from the running session takes precedence over one left by a refused Start.
            if (!session_->error.empty()) out = std::move(session_->error);
            session_->error.clear();
        }
        return out;
    }

private:
    std::shared_ptr<Runs> runs_;
    std::string path_;
    std::shared_ptr<V4l2Cameras::Session> session_;
    std::string pendingError_;
};

}  // namespace

V4l2Cameras::V4l2Cameras() : runs_(std::make_shared<Runs>()) {
    for (int i = 0; i < kMaxDeviceNodes; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        // Only the question "is this a camera" here: plain calls, no conversion library.
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability cap{};
        if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // capabilities describes the whole device and device_caps this one node, so the
            // narrower set is used where the driver offers it.
            const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
            if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING)) {
                std::string name(reinterpret_cast<const char*>(cap.card),
                                 strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
                if (name.empty()) name = path;
                // Open finds cameras by name, so a second "Cam" at /dev/video2 is listed as "Cam
                // (/dev/video2)".
                for (const auto& e : entries_)
                    if (e.device.name == name) name += " (" + path + ")";
                Entry& entry = entries_.emplace_back();
                entry.device = {std::move(name), true};
                entry.path = path;
            }
        }
        ::close(fd);
    }
}

V4l2Cameras::~V4l2Cameras() { Shutdown(); }

std::vector<WebCamDevice> V4l2Cameras::Devices() {
    std::vector<WebCamDevice> out;
    for (const auto& e : entries_) out.push_back(e.device);
    return out;
}

// The device itself is not opened until Start, so a busy camera shows up through TakeError and not
// as an exception here.
std::unique_ptr<CaptureSource> V4l2Cameras::Open(const std::string& deviceName) {
    for (const auto& e : entries_)
        if (e.device.name == deviceName) return std::make_unique<V4l2Source>(runs_, e.path);
    throw CameraError("no camera named \"" + deviceName + "\"");
}

void V4l2Cameras::Poll() { runs_->Reap(); }

// After this a source's Start leaves an error and makes no thread. A second call, as from the
// destructor, finds no sessions left.
void V4l2Cameras::Shutdown() {
    runs_->StopAll();
    runs_->closed = true;
}

}  // namespace platform
