#pragma once
// The desktop's picture picker, standing in for a phone's gallery: a native file chooser
// (zenity, else kdialog, found on the search path) started as a child process with an argument
// vector, never through a shell, and offering PNG and JPEG pictures. The frame loop polls the
// child and its output, so no frame waits for the player. A file dropped on the window counts as
// a pick too. Each pick is handed on as one path; a cancelled chooser hands on nothing.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Host;

class DesktopPicker {
public:
    using Deliver = std::function<void(const std::string& path)>;

    // searchPath: a PATH-style list of folders to look for the chooser in.
    DesktopPicker(Deliver deliver, std::string searchPath);
    ~DesktopPicker();  // closes a chooser that is still open
    DesktopPicker(const DesktopPicker&) = delete;
    DesktopPicker& operator=(const DesktopPicker&) = delete;

    // Opens the chooser, unless one is open already or none is installed (then logged).
    void Open();
    // Once per frame: the chooser's output, and its answer once it has closed.
    void Poll();
    // A file dropped on the window.
    void Dropped(const std::string& path);
    // From now on until it is destroyed, files dropped on the window come here.
    void ListenForDrops();

    bool choosing() const { return pid_ > 0; }
    // The chooser program this picker starts ("" when none was found), and its arguments.
    const std::string& program() const { return program_; }
    std::vector<std::string> Arguments() const;

private:
    void Finish(int status);

    Deliver deliver_;
    std::string program_;
    pid_t pid_ = -1;
    int out_ = -1;  // read end of the chooser's standard output
    std::string output_;
    bool listening_ = false;
};

// The gallery picker of a desktop host: each pick reaches the game as the host's callback
// PutanjaSlike on the object "Komunikacija", on the frame thread; dropped files count as picks.
std::unique_ptr<DesktopPicker> MakeGalleryPicker(Host& host);

}  // namespace host
