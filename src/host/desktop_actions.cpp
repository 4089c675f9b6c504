/*
 * Carries out the picture and sharing requests that Perform receives by name: a copy in the
 * gallery folder, a picture or text to share, a new desktop wallpaper. Pictures pass through
 * ReadPicture first, and a request that cannot be met is logged and thrown as HostError by Fail.
 * The wallpaper is set by gsettings on a second thread, so its outcome comes later: Poll, called
 * repeatedly, picks it up, posts the note and collects what launcher_ started. Settle waits for
 * both within a limit. Browser builds hand the work to the page and start no such thread.
 */
#include "host/desktop_actions.hpp"

#include "host/browser_page.hpp"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.hpp"
#include "host/notes.hpp"
#include "platform/core/log.hpp"
#include "platform/io/application.hpp"
#include "platform/core/files.hpp"

// Passed to posix_spawn, so a program run by RunToEnd sees the game's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace host {
namespace {

// 67,108,864 bytes; ReadPicture passes it to the read as the limit.
constexpr std::size_t kMaxPictureBytes = 64u << 20;
// The last number SaveNew tries, as in "Picture (9999).png", before it gives up.
constexpr int kMaxNames = 9999;
const char* const kWallpaperFiles[2] = {"wallpaper-1.png", "wallpaper-2.png"};

#ifndef __EMSCRIPTEN__
constexpr const char* kBackgroundSchema = "org.gnome.desktop.background";
// Counted anew for every run, and SetAndReadBack makes up to three.
constexpr auto kProgramTime = std::chrono::seconds(10);

// Runs the program to its end (killed past kProgramTime) with nothing on its standard input:
// its exit status (-1 when it did not end by itself) and what it wrote to its standard output.
std::pair<int, std::string> RunToEnd(const fs::path& program, const std::vector<std::string>& args) {
    int fds[2];
    // Close-on-exec keeps both ends out of programs started meanwhile by other threads; a stray
    // copy of the write end would hold back the end of output that the loop below waits for.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {-1, {}};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The actions run in the child in the order they are added. The copy made here does not
    // inherit close-on-exec, so standard output stays open when the program starts.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The game's own descriptors (window, sound, logs) are none of the program's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<std::string> words{program.filename().string()};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of `words`, which must not grow or change until the
    // spawn has returned.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent then closes its own write end too: while that is open, read could never report
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // posix_spawn returns its error number instead of setting errno; no child exists here, so
    // there is nothing to wait for.
    if (rc != 0) {
        ::close(fds[0]);
        return {-1, {}};
    }
    std::string out;
    const auto end = std::chrono::steady_clock::now() + kProgramTime;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // Rounded down to whole milliseconds, so a remainder under one millisecond already counts
        // as time up.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A timeout goes back to the top, where the check of the time left kills the program.
        if (ready <= 0) continue;
        char buf[512];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the program has closed its output, normally by ending.
        if (n <= 0) break;
        // Output past the limit is still read but dropped, so the program never blocks on a full
        // pipe. The last piece is added whole: 4095 bytes held plus 512 read make 4607 at most.
        if (out.size() < 4096) out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    // Reaps the child, killed or not, so no zombie stays behind. A killed one did not exit by
    // itself and yields -1.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Sets both background keys, then reads the light one back. Empty when the desktop took the
// picture, else why not.
std::string SetAndReadBack(const fs::path& gsettings, const std::string& value) {
    const auto [status, ignored] = RunToEnd(gsettings, {"set", kBackgroundSchema, "picture-uri", value});
    if (status != 0) return "gsettings ended with status " + std::to_string(status);
    // Older desktops have no dark variant; the light key decides.
    RunToEnd(gsettings, {"set", kBackgroundSchema, "picture-uri-dark", value});
    // gsettings prints the value in the same quoted form it was given, followed by a newline; with
    // trailing newlines and spaces removed, the two texts can be compared directly.
    auto [got, text] = RunToEnd(gsettings, {"get", kBackgroundSchema, "picture-uri"});
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (got != 0 || text != value)
        return "the desktop still shows " + (text.empty() ? std::string("its old picture") : text);
    return {};
}
#endif

// Being noreturn, it may stand as the last statement of a function that returns a value, as at the
// end of SaveNew.
[[noreturn]] void Fail(const std::string& op, const std::string& why) {
    platform::Debug::LogError(op + ": " + why);
    throw HostError(op + ": " + why);
}

std::string ErrnoText(int e) { return std::strerror(e); }

// The picture the game hands over: an absolute path to a PNG file of sensible size.
std::vector<std::uint8_t> ReadPicture(const std::string& op, const std::string& picture) {
    const fs::path path(picture);
    if (picture.empty() || !path.is_absolute()) Fail(op, "no picture path");
    std::error_code ec;
    // The overload with an error code does not throw, so a path that cannot be examined is
    // reported like a missing file.
    if (!fs::is_regular_file(path, ec)) Fail(op, "no picture at " + picture);
    auto bytes = platform::Files::ReadAll(path, kMaxPictureBytes);
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes) Fail(op, "cannot read " + picture + " (or it is too large)");
    // The length is tested first, since memcmp would otherwise read past the end of a shorter
    // file. Only the signature is checked; the picture is not decoded.
    if (bytes->size() < 8 || std::memcmp(bytes->data(), kPng, 8) != 0) Fail(op, "not a PNG picture: " + picture);
    // Moved out of the optional, which spares a copy of what may be many megabytes.
    return std::move(*bytes);
}

bool WriteFully(int fd, std::span<const std::uint8_t> data) {
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take less than it was offered: of 1000 bytes it may accept 600, and the next
        // round offers the 400 left. A signal that interrupts it before anything is written just
        // repeats the round.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a whole new file at path; fails with EEXIST rather than touch a file already there.
// A partly written file (full disk) is removed again.
int WriteExclusive(const fs::path& path, std::span<const std::uint8_t> data, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Returns before the unlink below, so a file that was already there is never removed.
    if (fd < 0) return errno;
    int err = 0;
    // The sync is tried only after a complete write, and errno is read before another call can
    // change it.
    if (!WriteFully(fd, data) || (sync && ::fsync(fd) != 0)) err = errno;
    // close can be the first to report a failed write, so its error counts too, but it does not
    // replace an earlier one.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) ::unlink(path.c_str());
    return err;
}

std::string NameFor(const std::string& stem, const std::string& ext, int n) {
    // The first copy keeps the plain name: "Picture.png", then "Picture (2).png".
    return n == 1 ? stem + ext : stem + " (" + std::to_string(n) + ")" + ext;
}

// A copy appears whole under the first free name or not at all: it is written and flushed
// beside its place under a hidden name, then linked to the free name (a link never replaces a
// file). Folders without hard links get an exclusive create of the final name instead.
[[maybe_unused]] fs::path SaveNew(const std::string& op, const fs::path& folder, const std::string& stem,
                                  const std::string& ext, std::span<const std::uint8_t> data) {
    // Together with the process id this keeps hidden names apart, both between calls and between
    // two running games.
    static std::atomic<unsigned> counter{0};
    // It must lie in the target folder itself, because a hard link cannot cross file systems.
    const fs::path temp =
        folder / ("." + stem + ext + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    if (const int err = WriteExclusive(temp, data, true); err != 0)
        Fail(op, "cannot write in " + folder.string() + ": " + ErrnoText(err));

    bool linkable = true;
    // With "photo.png" and "photo (2).png" present, numbers 1 and 2 end in EEXIST and the copy
    // becomes "photo (3).png".
    for (int n = 1; n <= kMaxNames; ++n) {
        const fs::path target = folder / NameFor(stem, ext, n);
        int err;
        if (linkable) {
            err = ::link(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
            // These errors speak of the linking, not of the name, so the same number is tried
            // again at once with an exclusive create, and later numbers skip the link.
            if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK || err == EXDEV) {
                linkable = false;
                err = WriteExclusive(target, data, true);
            }
        } else {
            err = WriteExclusive(target, data, true);
        }
        // The hidden file stays for the next number, which links to it again. Once a link has
        // succeeded, removing the hidden name leaves the data under the final one.
        if (err == EEXIST) continue;
        ::unlink(temp.c_str());
        if (err != 0) Fail(op, "cannot write " + target.string() + ": " + ErrnoText(err));
        return target;
    }
    ::unlink(temp.c_str());
    Fail(op, "no free name for " + stem + ext + " in " + folder.string());
}

// Takes off one pair of surrounding double quotes, then drops the backslash before an escaped
// character. A lone backslash at the very end is kept.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) ++i;
        out += v[i];
    }
    return out;
}

// Notification bodies may be read as markup; a file name is shown as written.
std::string PlainText(const std::string& s) {
    // One pass over the input, so the ampersands that the replacements bring in are not escaped
    // again.
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Keeps a shared text to one log line of at most 300 bytes: a newline or other control character
// becomes a question mark, while bytes from 0x80 up, as in UTF-8 letters, pass unchanged.
std::string Printable(std::string s) {
    if (s.size() > 300) s.resize(300);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}

fs::file_time_type WrittenAt(const fs::path& p) {
    std::error_code ec;
    auto t = fs::last_write_time(p, ec);
    // A file that does not exist counts as the oldest possible, so Wallpaper picks an unused place
    // first.
    return ec ? fs::file_time_type::min() : t;
}

}  // namespace

std::string FileUri(const fs::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

DesktopSettings DesktopSettings::FromEnvironment(fs::path dataDir, std::string shareLink) {
    DesktopSettings s;
    const char* home = std::getenv("HOME");
    // A missing or relative HOME gives way to the user's entry in the password database. If that
    // has none either, `home` stays empty and SaveToGallery refuses.
    if (!home || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : nullptr;
    }
    if (home) s.home = home;
    // Relative values are ignored, as the XDG rules ask.
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && c[0] == '/')
        s.configHome = c;
    else if (!s.home.empty())
        s.configHome = s.home / ".config";
    const char* path = std::getenv("PATH");
    // An empty PATH is treated like a missing one.
    s.searchPath = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    s.wayland = wl && *wl;
    s.dataDir = std::move(dataDir);
    s.shareLink = std::move(shareLink);
    s.setClipboardText = [](const std::string& text) { return platform::Application::SetClipboardText(text); };
    return s;
}

DesktopActions::DesktopActions(DesktopSettings settings) : settings_(std::move(settings)) {}

// False means only that the name is unknown; a known operation that fails throws. A missing
// argument becomes an empty string, which the picture operations refuse and Share replaces with
// the share link.
bool DesktopActions::Perform(const std::string& op, const std::vector<std::string>& args) {
    const std::string arg = args.empty() ? std::string() : args[0];
    if (op == "SaveToGallery")
        SaveToGallery(arg);
    else if (op == "SharePhoto")
        SharePhoto(arg);
    else if (op == "Share")
        Share(arg);
    else if (op == "Wallpaper")
        Wallpaper(arg);
    else
        return false;
    return true;
}

bool DesktopActions::Offers(const std::string& op) {
#ifdef __EMSCRIPTEN__
    // Matches Wallpaper below, which always fails in a browser.
    return op != "Wallpaper";
#else
    (void)op;
    return true;
#endif
}

// Callers take an empty path to mean that the program is not installed.
fs::path DesktopActions::Tool(const char* name) const { return desktop::FindProgram(name, settings_.searchPath); }

void DesktopActions::Notify(const std::string& title, const std::string& body, const fs::path& icon) {
    const fs::path tool = Tool("notify-send");
    // Notifications are an extra: without the tool, nothing is shown and the operation still
    // succeeds.
    if (tool.empty()) return;
    std::vector<std::string> args = {"--app-name=" + settings_.gameName};
    if (!icon.empty()) args.push_back("--icon=" + icon.string());
    args.push_back(title);
    args.push_back(PlainText(body));
    launcher_.Start({tool, std::move(args), {}});
}

bool DesktopActions::CopyText(const std::string& text) {
    // An unset function counts as having no clipboard, so the callers can fall back or fail.
    return settings_.setClipboardText && settings_.setClipboardText(text);
}

fs::path DesktopActions::GalleryFolder() const {
    fs::path pictures;
    if (!settings_.configHome.empty()) {
        // Without this file, or without a usable entry in it, the "Pictures" folder under home is
        // taken. When several entries are usable, the last one wins.
        if (auto dirs = platform::Files::ReadText(settings_.configHome / "user-dirs.dirs")) {
            std::size_t start = 0;
            while (start < dirs->size()) {
                std::size_t end = dirs->find('\n', start);
                if (end == std::string::npos) end = dirs->size();
                std::string line = dirs->substr(start, end - start);
                start = end + 1;
                const std::string key = "XDG_PICTURES_DIR=";
                const auto first = line.find_first_not_of(" \t");
                // Only blanks may precede the key, so a line commented out with # does not match.
                if (first == std::string::npos || line.compare(first, key.size(), key) != 0) continue;
                std::string value = line.substr(first + key.size());
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
                    value.pop_back();
                value = Unquote(value);
                fs::path p;
                if (value.rfind("$HOME", 0) == 0 && !settings_.home.empty()) {
                    const std::string rest = value.substr(5);
                    // The name must end right after $HOME: "$HOMEPAGE/x" refers to something else
                    // and is skipped.
                    if (!rest.empty() && rest[0] != '/') continue;
                    // "$HOME/Slike" leaves "/Slike" here. Its leading slash has to go, since
                    // appending an absolute path would replace the home folder instead of
                    // extending it.
                    p = settings_.home / fs::path(rest).relative_path();
                } else if (!value.empty() && value[0] == '/') {
                    p = value;
                }
                // A pictures folder set to the home folder itself means the user switched it off.
                if (!p.empty() && (p / "").lexically_normal() != (settings_.home / "").lexically_normal()) pictures = p;
            }
        }
    }
    if (pictures.empty()) pictures = settings_.home / "Pictures";
    return pictures / settings_.gameName;
}

fs::path DesktopActions::SaveToGallery(const std::string& picture) {
    const char* op = "SaveToGallery";
    const auto bytes = ReadPicture(op, picture);
#ifndef __EMSCRIPTEN__
    if (settings_.home.empty()) Fail(op, "no home folder");
    const fs::path folder = GalleryFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Whether the folder is there decides, not the result of creating it; the error code only adds
    // the reason to the message.
    if (!fs::is_directory(folder)) Fail(op, "cannot make " + folder.string() + (ec ? ": " + ec.message() : ""));
#endif

    // A plain name from the picture's own: never a path, never hidden.
    std::string stem = fs::path(picture).stem().string();
    // ".photo" becomes "photo", and a name with nothing left becomes "Picture".
    std::erase_if(stem, [](char c) { return c == '/' || static_cast<unsigned char>(c) < 0x20; });
    while (!stem.empty() && stem.front() == '.') stem.erase(stem.begin());
    if (stem.empty()) stem = "Picture";
#ifdef __EMSCRIPTEN__
    // In a browser the picture is a download; the browser puts it where the user keeps them.
    browser::Download(bytes, stem + ".png", "image/png");
    platform::Debug::Log("SaveToGallery: offered as the download " + stem + ".png");
    PostNote(Note::Saved);
    return fs::path(stem + ".png");
#else
    const fs::path saved = SaveNew(op, folder, stem, ".png", bytes);
    platform::Debug::Log("SaveToGallery: saved " + saved.string());
    Notify("Picture saved", "Saved as " + saved.string(), saved);
    PostNote(Note::Saved);
    return saved;
#endif
}

void DesktopActions::SharePhoto(const std::string& picture) {
    const char* op = "SharePhoto";
#ifdef __EMSCRIPTEN__
    // The browser's share sheet with the picture where it can share files, else a download.
    const auto png = ReadPicture(op, picture);
    if (browser::SharePicture(png, "Fairy-Dress-Up.png", settings_.shareLink)) {
        platform::Debug::Log("SharePhoto: the browser's share sheet");
    } else {
        browser::Download(png, "Fairy-Dress-Up.png", "image/png");
        platform::Debug::Log("SharePhoto: no file sharing in this browser; offered as a download");
    }
    return;
#endif
    // Called for its checks alone: a bad path or a file that is not a PNG fails here, before the
    // clipboard is touched.
    ReadPicture(op, picture);
    // The picture itself where a clipboard program can hold it; else where it lies, as text.
    const char* order[2] = {"xclip", "wl-copy"};
    // Puts the program of the running display system first; the other remains as the second
    // choice.
    if (settings_.wayland) std::swap(order[0], order[1]);
    for (const char* name : order) {
        const fs::path tool = Tool(name);
        if (tool.empty()) continue;
        std::vector<std::string> args = std::string(name) == "xclip"
                                            ? std::vector<std::string>{"-selection", "clipboard", "-t", "image/png"}
                                            : std::vector<std::string>{"--type", "image/png"};
        // The arguments name just the clipboard and the format, so the picture is handed over
        // separately. A program that cannot be started leaves the turn to the next.
        if (!launcher_.Start({tool, std::move(args), picture})) continue;
        platform::Debug::Log(std::string("SharePhoto: picture on the clipboard (") + name + ")");
        Notify("Picture copied", "Paste it into a message or a document to share it.", picture);
        PostNote(Note::Copied);
        return;
    }
    // The operation fails only when this last way is closed too.
    if (!CopyText(picture)) Fail(op, "no clipboard");
    platform::Debug::Log("SharePhoto: the picture's path on the clipboard");
    Notify("Picture's place copied", picture, picture);
    PostNote(Note::Copied);
}

void DesktopActions::Share(const std::string& text) {
    // An empty text stands for the configured share link; it fails only if that is empty as well.
    const std::string shared = text.empty() ? settings_.shareLink : text;
    if (shared.empty()) Fail("Share", "nothing to share");
#ifdef __EMSCRIPTEN__
    if (!browser::ShareText(shared)) Fail("Share", "this browser can neither share nor copy");
    platform::Debug::Log("Share: handed to the browser: " + Printable(shared));
    return;
#endif
    if (!CopyText(shared)) Fail("Share", "no clipboard");
    platform::Debug::Log("Share: on the clipboard: " + Printable(shared));
    Notify("Copied", shared);
    PostNote(Note::LinkCopied);
}

fs::path DesktopActions::Wallpaper(const std::string& picture) {
    const char* op = "Wallpaper";
    const auto bytes = ReadPicture(op, picture);
#ifdef __EMSCRIPTEN__
    Fail(op, "a web page cannot set the wallpaper");
#endif
    // The earlier change has to be finished and reported before wallpaper_ and wallpaperFile_ are
    // reused, or its outcome would be told with the wrong file. A bad picture has already failed
    // by now, without this wait.
    SettleWallpaper();
    // Two files taken in turn: the desktop reloads a wallpaper when its address changes, and the
    // one on show is never rewritten under it.
    const fs::path a = settings_.dataDir / kWallpaperFiles[0], b = settings_.dataDir / kWallpaperFiles[1];
    // The older file is overwritten. With neither present both times are equal and wallpaper-1.png
    // is taken; the next call finds wallpaper-2.png missing and takes that, and from then on they
    // alternate.
    const fs::path file = WrittenAt(a) <= WrittenAt(b) ? a : b;
    std::string error;
    if (!platform::Files::WriteAtomic(file, bytes, &error)) Fail(op, "cannot write " + file.string() + ": " + error);

    const fs::path gsettings = Tool("gsettings");
    // Having no gsettings is not a failure: the picture is kept and the user is told where to find
    // it.
    if (gsettings.empty()) {
        platform::Debug::Log("Wallpaper: this desktop offers no way to set the wallpaper; the picture is at " +
                             file.string());
        Notify("Wallpaper picture ready", "Choose it in your desktop's settings: " + file.string(), file);
        PostNote(Note::WallpaperReady);
        return file;
    }
    // A GVariant string: the address is percent-encoded, so it holds no quote to escape.
    const std::string value = "'" + FileUri(file) + "'";
#ifndef __EMSCRIPTEN__
    // gsettings may say nothing when the desktop's settings service is not there to take the
    // change: the keys are read back afterwards, off the frame thread, and only a change counts.
    wallpaper_ = std::async(std::launch::async, [gsettings, value] { return SetAndReadBack(gsettings, value); });
    // Poll needs it for its messages. The thread works on its own copies of the program and the
    // value and touches no member.
    wallpaperFile_ = file;
#endif
    return file;
}

void DesktopActions::Poll() {
    launcher_.Collect();
#ifndef __EMSCRIPTEN__
    // A wait of zero only asks whether the thread is done, so a frame is never held up.
    if (!wallpaper_.valid() || wallpaper_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get leaves the future invalid, so each outcome is reported once and later calls stop at the
    // check above.
    const std::string why = wallpaper_.get();
    if (why.empty()) {
        platform::Debug::Log("Wallpaper: set to " + wallpaperFile_.string());
        Notify("Wallpaper set", "Your picture is now the desktop's wallpaper.", wallpaperFile_);
        PostNote(Note::WallpaperSet);
    } else {
        platform::Debug::LogWarning("Wallpaper: not set (" + why + "); the picture is at " + wallpaperFile_.string());
        PostNote(Note::WallpaperFailed);
    }
#endif
}

bool DesktopActions::Settle(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
#ifndef __EMSCRIPTEN__
    // If the thread is still busy at the deadline, nothing is reported and a later Poll can still
    // do it.
    if (wallpaper_.valid() && wallpaper_.wait_until(end) != std::future_status::ready) return false;
    // Comes before the wait for programs, because reporting a success may itself start
    // notify-send, which is then waited for as well.
    Poll();
#endif
    // Both waits share one limit: of 2000 ms, a wallpaper that takes 1500 leaves about 500 for the
    // programs. A deadline already passed is raised to zero rather than handed on as a negative
    // time.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return launcher_.WaitAll(std::max(left, std::chrono::milliseconds(0)));
}

void DesktopActions::SettleWallpaper() {
#ifndef __EMSCRIPTEN__
    // A second wallpaper while the first is still being told waits for it: it is over in moments.
    if (wallpaper_.valid()) {
        // This wait has no limit of its own; Poll then reports the outcome and frees wallpaper_
        // for the next change.
        wallpaper_.wait();
        Poll();
    }
#endif
}

DesktopActions::~DesktopActions() {
#ifndef __EMSCRIPTEN__
    // Waits without calling Poll, so an outcome that arrives this late is neither logged nor
    // shown.
    if (wallpaper_.valid()) wallpaper_.wait();
#endif
}

}  // namespace host
