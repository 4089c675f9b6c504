#pragma once
// Whole-file reads and atomic writes. Every file the game reads goes through ReadAll, which
// refuses anything but a regular file of bounded size before it can block on it (a FIFO, a
// device, a folder). Every file the game writes goes through WriteAtomic, so a reader that polls
// for a file never sees half of it and a crash leaves the old or the new one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Files {

// Reads bigger than this are refused unless the caller asks for more.
inline constexpr std::size_t kDefaultMaxReadBytes = std::size_t{64} << 20;

// Why a read failed. Missing, NotAFile and TooLarge say what is at the path; Failed is a
// permission or input error, where the file may be fine and must be left alone.
enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string error;  // the reason alone ("not a regular file"); callers name the file
};

// The file's bytes, or nothing (with the reason in result). The type and size are checked
// before the file is opened and again on the open descriptor, which is opened non-blocking, so
// a FIFO put in place of a file never stalls the game.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path,
                                                 std::size_t maxBytes = kDefaultMaxReadBytes,
                                                 ReadResult* result = nullptr);
std::optional<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxReadBytes,
                                    ReadResult* result = nullptr);

// Temporary file in the same folder, write, flush + fsync, rename over the target. The folder
// must exist. On failure the target is untouched and no temporary file is left behind.
bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data, std::string* error = nullptr);
bool WriteAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

// Writes a whole new file at path, never replacing one: the data is written and flushed beside
// it, then moved to the name only if nothing is there. On failure nothing is left behind.
enum class WriteNewStatus { Written, Exists, Failed };
WriteNewStatus WriteNew(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                        std::string* error = nullptr);

// Removes the temporary files that WriteAtomic calls of crashed processes left in folder (not
// in its subfolders): only names of WriteAtomic's own pattern, only when the process that made
// one is gone. Returns how many were removed; each removal is logged.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Moves file to the first free name of file + suffix, file + suffix + ".1", ".2", ... without
// ever replacing an existing file. The new path, or nothing (error says why) when no name is
// free or the move fails; then the file stays where it was.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::string& suffix,
                                               std::string* error = nullptr);

bool Exists(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
// True when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);
// Removes a file or an empty folder. True when nothing is at the path afterwards.
bool Delete(const std::filesystem::path& path);

// An advisory lock on a folder (flock on folder/.lock) so that two copies of the game never
// write over each other's files. Never waits. Held until destroyed; a crash releases it.
class FolderLock {
public:
    static constexpr const char* kFileName = ".lock";
    enum class Status { Held, Busy, Failed };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return status_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Busy: who holds it ("process 1234"); Failed: why the lock file could not be used.
    const std::string& detail() const { return detail_; }

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string detail_;
};

}  // namespace platform::Files
