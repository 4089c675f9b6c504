#include "platform/core/files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.hpp"

namespace platform::Files {
namespace {

// Reads errno at the moment of the call, so callers build the message before the close or unlink
// that could overwrite it.
std::string errnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Callers may pass null when they do not want the reason.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string tooLarge(std::size_t limit, std::uintmax_t size) {
    return "larger than the limit of " + std::to_string(limit) + " bytes (" + std::to_string(size) + " bytes)";
}

// Shared by temporaryFor, which writes it, and temporaryOwner, which searches for it.
constexpr std::string_view kTempMark = ".tmp-";

// "." + name + ".tmp-" + pid + "-" + n: the temporary name WriteAtomic uses.
std::filesystem::path temporaryFor(const std::filesystem::path& folder, const std::filesystem::path& target,
                                   unsigned n) {
    // For target "save.json", process 1234 and n 0 this gives ".save.json.tmp-1234-0". It lies in
    // the target's own folder because rename cannot cross file systems.
    return folder / ("." + target.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                     std::to_string(n));
}

// An empty string does not count as digits, so a name with its process id or counter left out is
// rejected.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when name is one of WriteAtomic's temporary names.
std::optional<pid_t> temporaryOwner(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    // The last mark is the one temporaryFor added; the target's own name may contain the same
    // text. A mark at index 1 would mean an empty target name, so anything below 2 is refused.
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    const std::string_view rest = name.substr(mark + kTempMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pid = rest.substr(0, dash), n = rest.substr(dash + 1);
    // Nine digits reach at most 999999999, which fits a 32-bit integer, so neither stol nor the
    // cast to pid_t can overflow.
    if (!allDigits(pid) || !allDigits(n) || pid.size() > 9) return std::nullopt;
    const long value = std::stol(std::string(pid));
    // Zero must not reach kill, where it means the caller's whole process group and not one
    // process.
    if (value <= 0) return std::nullopt;
    return static_cast<pid_t>(value);
}

// Signal 0 delivers nothing and only tests whether the process exists. If the id has been reused
// by another process, it counts as alive and the file is kept.
bool processAlive(pid_t pid) {
    if (pid == ::getpid()) return true;
    // EPERM: it exists but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Loops because write may accept only part of the data. On false, errno still holds the reason for
// the caller's message.
bool writeFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 60 of 100 bytes were accepted, the next call starts at byte 60 with 40 left.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                                                 ReadResult* result) {
    ReadResult local;
    ReadResult& r = result ? *result : local;
    // Clears what an earlier call left in a reused result, so success reads as Ok with no error
    // text.
    r = {};
    auto fail = [&r](ReadStatus status, std::string error) {
        r.status = status;
        r.error = std::move(error);
        return std::nullopt;
    };
    // ENOTDIR means a parent in the path is itself not a folder, so nothing can exist at the path
    // and it counts as Missing. Other codes, such as a permission error, become Failed.
    auto failErrno = [&fail](int err) {
        const ReadStatus status = err == ENOENT || err == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        return fail(status, std::strerror(err));
    };
    // Returns only the text of the problem. The callers choose the status from the same st: a
    // non-regular file is NotAFile, otherwise the size was the cause.
    auto checkType = [&](const struct stat& st) -> std::optional<std::string> {
        if (!S_ISREG(st.st_mode)) return std::string("not a regular file");
        if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge(maxBytes, st.st_size);
        return std::nullopt;
    };

    // Looked at before opening: opening a FIFO waits for a writer, and opening a device may
    // have effects of its own.
    struct stat st {};
    // stat follows links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) return failErrno(errno);
    if (auto bad = checkType(st)) return fail(S_ISREG(st.st_mode) ? ReadStatus::TooLarge : ReadStatus::NotAFile, *bad);

    // Non-blocking in case something else took the file's place since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failErrno(errno);
    if (::fstat(fd, &st) != 0) {
        // Saved first because close may change errno.
        const int err = errno;
        ::close(fd);
        return failErrno(err);
    }
    // This check is about the file actually opened, which can no longer be swapped for another one
    // by renaming.
    if (auto bad = checkType(st)) {
        ::close(fd);
        return fail(S_ISREG(st.st_mode) ? ReadStatus::TooLarge : ReadStatus::NotAFile, *bad);
    }
    // The flag was only needed for the open itself; the reads below use ordinary blocking mode.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    std::vector<std::uint8_t> bytes;
    // The size has passed the limit check by now, so the reservation never exceeds maxBytes.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[64 * 1024];
    // Reads to end of file and does not rely on st_size, so a file that shrank or grew since the
    // check yields what is there now.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail(ReadStatus::Failed, std::strerror(err));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            // The size reported here is what has been read so far, not the file's full length.
            return fail(ReadStatus::TooLarge, tooLarge(maxBytes, bytes.size() + static_cast<std::size_t>(n)));
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

// Copies the bytes unchanged: no encoding check, no line-ending conversion, and zero bytes are
// kept.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes, ReadResult* result) {
    auto bytes = ReadAll(path, maxBytes, result);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

namespace {

// Writes data to a new hidden temporary file beside path, flushed to the disk; its name, or
// nothing (error says why, and no temporary file is left).
std::optional<std::filesystem::path> writeTemporary(const std::filesystem::path& path,
                                                    std::span<const std::uint8_t> data, std::string* error) {
    // Unique per process and call, and hidden, so two writers never share a temporary file and
    // folder listings skip it.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::filesystem::path temp = temporaryFor(folder, path, counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText("cannot create", temp));
        return std::nullopt;
    }
    if (!writeFully(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        setError(error, errnoText("cannot write", temp));
        ::close(fd);
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    if (::close(fd) != 0) {
        setError(error, errnoText("cannot write", temp));
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

// Makes a rename or link in the folder durable; a failure here does not undo the write.
void syncFolder(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data, std::string* error) {
    const auto temp = writeTemporary(path, data, error);
    if (!temp) return false;
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        setError(error, errnoText("cannot replace", path));
        ::unlink(temp->c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

WriteNewStatus WriteNew(const std::filesystem::path& path, std::span<const std::uint8_t> data, std::string* error) {
    const auto temp = writeTemporary(path, data, error);
    if (!temp) return WriteNewStatus::Failed;
    int err = 0;
#ifdef __EMSCRIPTEN__
    // The browser's file system has no no-replace rename and no hard links; this page is its only
    // writer, so a name seen free stays free until the rename.
    if (::access(path.c_str(), F_OK) == 0)
        err = EEXIST;
    else if (::rename(temp->c_str(), path.c_str()) != 0)
        err = errno;
#else
    if (::renameat2(AT_FDCWD, temp->c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        err = errno;
        // A file system without the no-replace rename: a hard link never replaces either.
        if (err == EINVAL || err == ENOSYS) err = ::link(temp->c_str(), path.c_str()) == 0 ? 0 : errno;
    }
#endif
    ::unlink(temp->c_str());  // a no-op after the rename; the spare name after a link or a refusal
    if (err == EEXIST) {
        setError(error, path.string() + " exists already");
        return WriteNewStatus::Exists;
    }
    if (err != 0) {
        errno = err;
        setError(error, errnoText("cannot write", path));
        return WriteNewStatus::Failed;
    }
    syncFolder(path);
    return WriteNewStatus::Written;
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    // A listing error, including a missing folder, ends the loop without throwing, and the count
    // so far is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto owner = temporaryOwner(name);
        // This process counts as alive, so a write still in progress on another thread keeps its
        // temporary file.
        if (!owner || processAlive(*owner)) continue;
        // Never follows a link, never touches a folder.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            Debug::Log("Removed the leftover temporary file \"" + it->path().string() + "\" of process " +
                       std::to_string(*owner) + ", which is gone");
        } else {
            Debug::LogWarning("Cannot remove the leftover temporary file \"" + it->path().string() +
                              "\": " + std::strerror(errno));
        }
    }
    return removed;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::string& suffix,
                                               std::string* error) {
    // Enough for any real history of bad files; past it the file stays where it is.
    constexpr int kMaxNames = 1000;
    // With file "a.json" and suffix ".bad" the tries are "a.json.bad", "a.json.bad.1" and so on up
    // to "a.json.bad.999".
    for (int i = 0; i < kMaxNames; ++i) {
        std::filesystem::path aside = file;
        aside += suffix;
        if (i > 0) aside += "." + std::to_string(i);
#ifdef __EMSCRIPTEN__
        // The browser's file system has no no-replace rename and no hard links; this page is its
        // only writer, so a name seen free stays free until the rename.
        if (::access(aside.c_str(), F_OK) == 0) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        setError(error, errnoText("cannot move aside", file));
        return std::nullopt;
#else
        // The kernel checks for an existing name and renames in one step, so no other process can
        // take the name in between. EEXIST just moves on to the next name.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        // EINVAL and ENOSYS mean the flag or the call is unsupported here, so they fall through to
        // the hard link; other errors end the search.
        if (errno != EINVAL && errno != ENOSYS) {
            setError(error, errnoText("cannot move aside", file));
            return std::nullopt;
        }
        // A file system without the no-replace rename: a hard link never replaces either.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        setError(error, errnoText("cannot move aside", file));
        return std::nullopt;
#endif
    }
    setError(error, "no free name for " + file.string() + suffix + " (" + std::to_string(kMaxNames) + " taken)");
    return std::nullopt;
}

// A path that cannot be examined, for example for lack of permission, reads as not existing.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool CreateDirectories(const std::filesystem::path& path) {
    std::error_code ec;
    // The outcome is judged by the check below, because create_directories also returns false when
    // the folder was already there.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Removing a missing path is not an error, so it yields true, while a folder with contents
    // sets ec and yields false. symlink_status looks at a link itself, so a dangling link still
    // counts as present.
    return !ec && !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// status_ starts as Failed, so the early returns need only fill in detail_. On success fd_ stays
// open for the object's lifetime, because closing it would drop the lock.
FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder) {
    const std::filesystem::path file = folder / kFileName;
    // No link followed, no wait on whatever might sit at that name.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        detail_ = errnoText("cannot open", file);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        detail_ = file.string() + " is not a regular file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            status_ = Status::Busy;
            char text[32] = {};
            const ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
            const std::string pid = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
            // A file holding "1234" and a newline gives "process 1234". An empty or non-numeric
            // file, as when the holder has locked but not yet written its id, gives "another
            // process".
            detail_ = allDigits(pid.substr(0, pid.find('\n'))) ? "process " + pid.substr(0, pid.find('\n'))
                                                               : "another process";
        } else {
            detail_ = errnoText("cannot lock", file);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    status_ = Status::Held;
    // Only for the message the next copy shows; the lock itself is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first keeps digits of a longer earlier id from staying behind. A failure here
    // costs only the message, so it does not change the status.
    if (::ftruncate(fd_, 0) == 0) [[maybe_unused]]
        auto n = ::pwrite(fd_, pid.data(), pid.size(), 0);
}

// The lock file itself stays in the folder; its presence alone does not mean that the folder is
// locked.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
}

}  // namespace platform::Files
