#pragma once
// Logging: stderr, an optional log file, and an in-memory capture that tests and the script
// driver read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Everything written since the last ClearCapture().
    static const std::vector<LogLine>& Captured();
    static void ClearCapture();
    static bool CapturedContains(std::string_view needle);

    // Optional file that receives every line as well (empty path: none).
    static bool SetLogFile(const std::string& path);
    // Lines below this level are not printed to stderr (they are still captured).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace platform
