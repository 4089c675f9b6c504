/*
 * Lets the player pick a picture without stopping the frame loop. Open starts a native chooser
 * with its standard output on a pipe; Poll, called once a frame, gathers that output, notices the
 * chooser's end and lets Finish turn the text into one path for the deliver callback. Dropped
 * files go straight to the same callback. A pid_ above zero means a chooser is running and out_ is
 * its pipe. A web build asks the browser in Open and takes the answer in Poll instead.
 */
#include "host/desktop_picker.hpp"

#include "host/browser_page.hpp"
#include "platform/core/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/host.hpp"
#include "platform/backend/backend.hpp"
#include "host/notes.hpp"
#include "platform/core/log.hpp"
#include "platform/io/programs.hpp"

extern char** environ;

namespace host {

namespace {

constexpr const char* kTitle = "Choose a picture";
constexpr std::size_t kMaxOutput = 64 * 1024;                        // a path, not a stream
[[maybe_unused]] constexpr std::size_t kMaxPickedBytes = 64u << 20;  // a picture, not a film

// Where the chooser opens: the pictures folder when there is one.
std::string startFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "/";
    std::error_code ec;
    const std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
    return std::filesystem::is_directory(pictures, ec) ? pictures.string() : std::string(home);
}

}  // namespace

DesktopPicker::DesktopPicker(Deliver deliver, std::string searchPath) : deliver_(std::move(deliver)) {
    for (const char* name : {"zenity", "kdialog"}) {
        program_ = platform::Programs::Find(name, searchPath).string();
        if (!program_.empty()) break;
    }
}

// The drop handler holds this object's address, so it is taken back first. A chooser still open is
// told to end and then waited for, so it leaves no zombie process; the wait blocks, and resumes
// when a signal interrupts it.
DesktopPicker::~DesktopPicker() {
    if (listening_) platform::Backend::SetFileDropHandler(nullptr);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    }
    if (out_ >= 0) ::close(out_);
}

std::vector<std::string> DesktopPicker::Arguments() const {
    const std::string name = std::filesystem::path(program_).filename().string();
    const std::string folder = startFolder();
    if (name == "kdialog")
        return {name,   "--title",
                kTitle, "--getopenfilename",
                folder, "*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG|Pictures (PNG, JPEG)"};
    // The slash after the folder makes zenity open inside it rather than select it in its parent.
    return {name, "--file-selection", std::string("--title=") + kTitle, "--filename=" + folder + "/",
            "--file-filter=Pictures (PNG, JPEG) | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
}

void DesktopPicker::Open() {
#ifdef __EMSCRIPTEN__
    browser::PickPicture();  // the answer, if any, is taken in Poll
    platform::Debug::Log("pickImage: the browser's file picker");
    return;
#endif
    if (pid_ > 0) {
        platform::Debug::Log("pickImage: the file chooser is open already");
        return;
    }
    if (program_.empty()) {
        platform::Debug::LogWarning(
            "pickImage: no file chooser (zenity or kdialog) found; drop a picture on the window");
        PostNote(Note::DropPicture);
        return;
    }
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of started programs; the copy that dup2
    // makes as the chooser's standard output lacks the flag and stays open there.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        platform::Debug::LogError(std::string("pickImage: no pipe: ") + std::strerror(errno));
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // Toolkit chatter on the chooser's error output would only clutter the game's log.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> args = Arguments();
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn has
    // returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        platform::Debug::LogError("pickImage: cannot start " + program_ + ": " + std::strerror(rc));
        return;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    out_ = fds[0];
    output_.clear();
    platform::Debug::Log("pickImage: " + program_);
}

void DesktopPicker::Poll() {
#ifdef __EMSCRIPTEN__
    // A picked picture goes into the page's own file system under a name of ours, then on.
    if (auto bytes = browser::TakePickedPicture()) {
        const bool png = bytes->size() >= 4 && (*bytes)[0] == 0x89 && (*bytes)[1] == 'P';
        const std::string file = std::string("/tmp/picked") + (png ? ".png" : ".jpg");
        std::string error;
        if (bytes->size() > kMaxPickedBytes || !platform::Files::WriteAtomic(file, *bytes, &error)) {
            platform::Debug::LogError("pickImage: the picked picture was not taken (too large or not written) " +
                                      error);
            return;
        }
        deliver_(file);
    }
    return;
#endif
    if (pid_ <= 0) return;
    char buf[4096];
    // Bytes past the cap are thrown away but still read: a chooser facing a full pipe would block
    // and never end. The pipe is non-blocking, so an empty one gives control back to the frame.
    auto drain = [&] {
        for (;;) {
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n > 0) {
                if (output_.size() < kMaxOutput) output_.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;  // nothing more for now (EAGAIN) or the end (0)
        }
    };
    drain();
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) return;
    // Between the first drain and the chooser's end more may have been written, the path itself
    // included, so the pipe is read once more before Finish closes it.
    drain();
    Finish(r == pid_ ? status : -1);
}

void DesktopPicker::Finish(int status) {
    ::close(out_);
    out_ = -1;
    // The state is cleared before deliver_ runs, so a callback that calls Open again can start
    // another chooser.
    pid_ = -1;
    std::string path = std::move(output_);
    output_.clear();
    // The chooser ends its answer with a newline that is not part of the path. Just one is cut,
    // since a file name may itself end in one.
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (!path.empty() && path.back() == '\r') path.pop_back();
    // A status of -1 stands for a wait that failed; a cancelled chooser exits with a non-zero
    // code.
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || path.empty()) {
        platform::Debug::Log("pickImage: no picture chosen");
        return;
    }
    deliver_(path);
}

void DesktopPicker::Dropped(const std::string& path) {
    platform::Debug::Log("Picture dropped: " + path);
    deliver_(path);
}

void DesktopPicker::ListenForDrops() {
    platform::Backend::SetFileDropHandler([this](const std::string& path) { Dropped(path); });
    listening_ = true;
}

std::unique_ptr<DesktopPicker> MakeGalleryPicker(Host& host) {
    const char* path = std::getenv("PATH");
    // The callback keeps a reference to host, so host must outlive the picker.
    auto picker = std::make_unique<DesktopPicker>(
        [&host](const std::string& picked) { host.Callback("Komunikacija", "PutanjaSlike", picked); },
        path ? path : "");
    picker->ListenForDrops();
    return picker;
}

}  // namespace host
