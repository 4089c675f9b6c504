/*
 * Sends each log line to an in-memory capture, then to stderr and an optional file. All calls
 * share one state object, created on first use, so logging also works during static
 * initialization. It has no locking of its own.
 */
#include "platform/core/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace platform {
namespace {

struct LogState {
    std::vector<LogLine> capture;
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Info;
    bool console = true;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

// Keeps a long headless run from growing the capture without bound.
constexpr std::size_t kMaxCaptured = 200000;

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    auto& s = state();
    // At 200000 lines the oldest 100000 go at once, so the costly shift of the vector happens
    // rarely.
    if (s.capture.size() >= kMaxCaptured) s.capture.erase(s.capture.begin(), s.capture.begin() + kMaxCaptured / 2);
    s.capture.push_back({level, std::string(text)});
    if (s.console && level >= s.consoleLevel) {
        std::cerr << prefix(level) << text << '\n';
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << text << '\n';
        // Flushed per line so that the file is current even if the process then crashes.
        s.file.flush();
    }
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

// Refers to the live vector: a later Write may move or drop its lines.
const std::vector<LogLine>& Debug::Captured() { return state().capture; }
void Debug::ClearCapture() { state().capture.clear(); }

bool Debug::CapturedContains(std::string_view needle) {
    for (const auto& l : state().capture)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

bool Debug::SetLogFile(const std::string& path) {
    auto& s = state();
    // Closed first because opening an already open stream fails.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Debug::SetConsoleLevel(LogLevel level) { state().consoleLevel = level; }
void Debug::SetConsoleEnabled(bool enabled) { state().console = enabled; }

}  // namespace platform
