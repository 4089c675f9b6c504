#pragma once
// The script driver: runs a text script of input, actions and checks against the running game,
// frame by frame, and reports each failed check. Everything the game's host side offers
// (frames, screenshots, the recording host) comes in through hooks, so the engine stays free of
// game code.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

struct DriverHooks {
    std::function<void()> step;  // runs exactly one whole frame (backend events, World::Step, present)
    // Draws the current state now (no frame) and writes a PNG atomically; false on failure.
    std::function<bool(const std::filesystem::path&)> screenshot;
    std::function<void(const std::string& op, bool answer)> hostAnswer;  // `host answer OP true|false`
    std::function<void(const std::string& op)> hostFail;                 // `host fail OP`
    // Every host call so far (op, args).
    std::function<std::vector<std::pair<std::string, std::vector<std::string>>>()> hostCalls;
    // Relative screenshot and dump paths resolve against it (empty: the current folder).
    std::filesystem::path shotsDir;
};

class ScriptDriver {
public:
    explicit ScriptDriver(DriverHooks hooks);

    // Runs the script; prints each failed check as `FAIL FILE:LINE: COMMAND -- got VALUE`, each
    // command that cannot run as `ERROR FILE:LINE: COMMAND -- WHY`, and at the end
    // `N passed, M failed`. Returns 0 when M is 0, else 1. `quit` ends early.
    int Run(std::istream& script, const std::string& fileLabel, std::ostream& out);
    // "-" reads standard input. In the script's arguments `${SCRIPT_DIR}` stands for the absolute
    // folder of the script file (the current folder for standard input), so a script can name
    // files that lie beside it wherever it is run from.
    int RunFile(const std::string& pathOrDash, std::ostream& out);

    // Splits a script line into arguments: spaces separate, double quotes keep spaces (\" and
    // \\ inside quotes), a `#` at the start of an argument begins a comment. False on an
    // unterminated quote.
    static bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error);

private:
    struct Context;  // a run's position and the table of commands (script_driver.cpp)

    void Frame();
    void Frames(long long n);
    void Pointer(bool down, Vector2 at);
    void Click(Vector2 at);  // down and up within one frame
    void Finger(int id, bool down, Vector2 at);

    void SyncLog();
    std::filesystem::path OutputPath(const std::string& file) const;

    DriverHooks hooks_;
    std::string scriptDir_;  // what ${SCRIPT_DIR} stands for
    int passed_ = 0;
    int failed_ = 0;
    bool quit_ = false;
    // Windows for `expect host` and `expect log`: the first call / line that counts.
    std::size_t hostStart_ = 0;
    std::size_t logStart_ = 0;
    std::size_t logSeen_ = 0;  // capture size at the last look, to notice when it drops lines
    Vector2 fingers_[10] = {};
};

}  // namespace platform
