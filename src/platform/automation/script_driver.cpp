/*
 * Runs a text script against the running world and reports failures and a final tally to a stream.
 * Run reads a line, Tokenize splits it into words, and Context::Execute looks the words up in the
 * command table and calls the handler of the matching row. Handlers feed input, change state or
 * ask a question; questions end in Check, which counts a pass or a failure, while a command that
 * cannot run throws and counts as a failure too. Game time moves through Frame, which also keeps
 * the log window in step and turns a termination signal into quit_. The log and host checks look
 * at a window that starts at logStart_ or hostStart_, so the clear commands move that start and
 * leave the records alone.
 */
#include "platform/automation/script_driver.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/automation/expression.hpp"
#include "platform/automation/scene_dump.hpp"
#include "platform/automation/targets.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene_io/scene_loader.hpp"

namespace platform {

namespace {

// A command that cannot run: reported as ERROR and counted as a failed check.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns seconds into drag steps and sets the wall clock pace of `until`. Wait does not use it: it
// goes by the game clock.
constexpr double kFrameRate = 60;
// The capture of the log drops its oldest half when it grows past its limit (log.cpp).
constexpr std::size_t kLogDropped = 100000;

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// The whole text must be a number: "12px" stops at "p" and is refused. The empty test comes first
// in the condition because `end` is still null then and must not be read. isfinite refuses "inf",
// "nan" and overflow such as "1e999", so callers can compare and cast the result without further
// tests.
double number(const std::string& s, const char* what) {
    char* end = nullptr;
    double d = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(d)) throw ScriptError(std::string("not ") + what + ": " + quote(s));
    return d;
}

// Base 10 and the whole text, so "0x10" and "1.5" are refused. strtoll clamps a value that does
// not fit to the end of the long long range, and the range checks in RunFrames, fingerId and int32
// still reject it there.
long long integer(const std::string& s, const char* what) {
    char* end = nullptr;
    long long n = s.empty() ? 0 : std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') throw ScriptError(std::string("not ") + what + ": " + quote(s));
    return n;
}

// Lets TouchDown tell coordinates from a target's name without throwing. It is looser than
// number(): "inf" passes here and is then refused by pixels().
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
}

// Returns an object or throws, so callers need no null test. The second lookup, with inactive
// objects included, just picks the clearer message.
GameObject* activeTarget(const std::string& name) {
    if (GameObject* o = ResolveTarget(name, false)) return o;
    if (ResolveTarget(name, true)) throw ScriptError(quote(name) + " is inactive");
    throw ScriptError("no object " + quote(name));
}

// Finds where to put the finger for a named target, or throws. The second call, with false, drops
// the on-screen demand and serves the message alone: it tells the script's writer where the object
// ended up.
Vector2 screenPoint(const std::string& name) {
    GameObject* o = activeTarget(name);
    if (!Camera::main()) throw ScriptError("no main camera");
    if (auto p = TargetScreenPoint(*o, true)) return *p;
    auto at = TargetScreenPoint(*o, false);
    std::ostringstream m;
    m << quote(name) << " is not on screen";
    if (at) m << " (at " << at->x << " " << at->y << ")";
    throw ScriptError(m.str());
}

Vector2 pixels(const std::string& x, const std::string& y) {
    return {static_cast<float>(number(x, "a pixel x")), static_cast<float>(number(y, "a pixel y"))};
}

// Beyond these a script is mistaken, and running it out would look like a hang: the command
// fails instead, naming the value and the limit.
constexpr double kMaxWaitSeconds = 600;  // ten minutes of game time
constexpr long long kMaxFrames = 36000;  // the same at 60 frames a second
constexpr double kMaxDragSeconds = 60;
constexpr std::size_t kMaxQueuedDraws = 1000;

// A value equal to the maximum passes. `written` is the text for the message, so the report shows
// the value as the script has it: `wait 601` gives "wait: 601 seconds is over the limit of 600
// seconds".
void limit(const std::string& cmd, double value, const std::string& written, double max, const char* unit) {
    if (value <= max) return;
    std::ostringstream m;
    m << cmd << ": " << written << " " << unit << " is over the limit of " << max << " " << unit;
    throw ScriptError(m.str());
}

long long framesFor(double seconds) {
    if (seconds < 0) throw ScriptError("a duration cannot be negative");
    return std::llround(seconds * kFrameRate);
}

// A recorded host call as a script would write it, for example: open "a" "b".
std::string callText(const std::pair<std::string, std::vector<std::string>>& call) {
    std::string s = call.first;
    for (const auto& a : call.second) s += " " + quote(a);
    return s;
}

}  // namespace

using Args = std::vector<std::string>;

// One script run's position and its commands. Each command is a row of the table below: its
// name (and second word, for commands with forms), how many arguments it takes, its usage, and
// the small handler that runs it. Handlers get every word of the line, the name at [0].
struct ScriptDriver::Context {
    explicit Context(ScriptDriver& driver) : d(driver) {}
    ScriptDriver& d;
    std::string label;
    // Counts from 1 and includes blank and comment lines, so that reports match the line numbers
    // of an editor.
    int line = 0;
    std::string command;
    // Borrowed from Run, which sets it before the first command; Check writes through it.
    std::ostream* out = nullptr;

    struct Command {
        const char* name;
        const char* form;              // the second word that picks this form, or null
        std::size_t minArgs, maxArgs;  // after the name and the form
        const char* usage;
        // A member pointer, so that several rows can share one handler. Such a handler reads a[1]
        // to learn which form it runs, as ExpectHost, ExpectLog and ExpectFile do.
        void (Context::*run)(const Args&);
    };
    static const std::vector<Command>& Table();
    static const Command& Find(const Args& a);  // the form this line names; usage errors throw
    void Execute(const Args& a) { (this->*Find(a).run)(a); }

    void Check(bool ok, const std::string& got);
    // While `until` asks its check, Check records the outcome here instead of counting it.
    struct Probe {
        bool ok = false;
        std::string got;
    };
    Probe* probe = nullptr;
    void Tap(Vector2 p);

    // time and scenes
    void Wait(const Args& a);
    void RunFrames(const Args& a);
    void Draw(const Args&);
    void Load(const Args& a);
    void Until(const Args& a);
    // input
    void TapTarget(const Args& a) { Tap(screenPoint(a[1])); }
    void TapPixels(const Args& a) { Tap(pixels(a[1], a[2])); }
    void ClickTarget(const Args& a) { d.Click(screenPoint(a[1])); }
    void ClickPixels(const Args& a) { d.Click(pixels(a[1], a[2])); }
    // Press and release are separate commands so that a script can run frames or checks while the
    // pointer is down.
    void PressTarget(const Args& a) { d.Pointer(true, screenPoint(a[1])); }
    void PressPixels(const Args& a) { d.Pointer(true, pixels(a[1], a[2])); }
    void ReleaseTarget(const Args& a) { d.Pointer(false, screenPoint(a[1])); }
    void ReleasePixels(const Args& a) { d.Pointer(false, pixels(a[1], a[2])); }
    // Both ends are worked out before the finger goes down. A missing FROM or TO therefore fails
    // without touching the input, and a target that moves during the drag is not followed.
    void DragTargets(const Args& a) { Drag(a, screenPoint(a[1]), screenPoint(a[2]), a[3]); }
    void DragPixels(const Args& a) { Drag(a, pixels(a[1], a[2]), pixels(a[3], a[4]), a[5]); }
    void Drag(const Args& a, Vector2 from, Vector2 to, const std::string& seconds);
    void TouchDown(const Args& a);
    void TouchEnd(const Args& a);
    void Key(const Args& a);
    // acting on the game
    void Call(const Args& a);
    void Set(const Args& a);
    void RandomQueue(const Args& a);
    void RandomSeed(const Args& a);
    void PrefSetInt(const Args& a);
    // For a command with a second word the arguments start at a[2], since a[1] is that word.
    void PrefSetString(const Args& a) { Prefs::SetString(a[2], a[3]); }
    void PrefDelete(const Args& a) { Prefs::DeleteKey(a[2]); }
    void HostAnswer(const Args& a);
    void HostFail(const Args& a);
    void HostClear(const Args&);
    void LogClear(const Args&);
    void Screenshot(const Args& a);
    void Dump(const Args& a);
    // Sets a flag that stops the frame loops and Run's reading loop. The summary line is still
    // printed and the exit code still depends on the failures so far.
    void Quit(const Args&) { d.quit_ = true; }
    // checks
    void ExpectScene(const Args& a);
    void ExpectActive(const Args& a);
    void ExpectInactive(const Args& a);
    void ExpectPref(const Args& a);
    void ExpectNoPref(const Args& a);
    void ExpectHost(const Args& a);
    void ExpectLog(const Args& a);
    void ExpectFile(const Args& a);
    void ExpectValue(const Args& a);
};

ScriptDriver::ScriptDriver(DriverHooks hooks) : hooks_(std::move(hooks)) {
    // Like the host window, the log window opens at the start of the run: what the first scene
    // logged while it was created and activated counts too.
    logStart_ = 0;
    // SyncLog compares against this size, so it has to start at the present one for the first cut
    // of the log to be noticed.
    logSeen_ = Debug::Captured().size();
}

// Splits a line at blanks. Quotes group text inside a word without ending it: a"b c"d is the
// single argument ab cd. When it returns false, `out` holds just the words before the one with the
// open quote.
bool ScriptDriver::Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::string cur;
    bool have = false, inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            // Inside quotes a backslash escapes a quote or another backslash and is otherwise
            // ordinary text, so "C:\dir" keeps its backslash. Outside quotes it has no special
            // meaning.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                cur += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            // Setting `have` on the opening quote lets "" through as an empty argument; without it
            // the word would be dropped and the argument count would be off by one.
            inQuotes = have = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // `cur` has been moved from, so it is cleared before the next word is gathered.
            if (have) out.push_back(std::move(cur));
            cur.clear();
            have = false;
        } else if (c == '#' && !have) {
            break;  // a comment; '#' inside an argument (sprite "Set#2") is text
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuotes) {
        error = "unterminated quote";
        return false;
    }
    if (have) out.push_back(std::move(cur));
    return true;
}

// ---- frames and input ---------------------------------------------------------------------------

void ScriptDriver::Frame() {
    if (hooks_.step)
        hooks_.step();
    else
        World::Get().Step();
    // The captured log is compared after each frame because SyncLog recognises a cut by a size
    // smaller than at its last look. With a longer gap the log could grow back and hide it.
    SyncLog();
    // SIGTERM or Ctrl+C: the script ends here, whatever it was waiting for.
    if (Application::TerminationSignal() != 0) quit_ = true;
}

// quit_ is tested before each frame, so a signal seen by Frame ends a long run early.
void ScriptDriver::Frames(long long n) {
    for (long long i = 0; i < n && !quit_; ++i) Frame();
}

// The pointer is finger 0, so the pointer commands and `touch ... 0` share one finger and one
// remembered position.
void ScriptDriver::Pointer(bool down, Vector2 at) { Finger(0, down, at); }

void ScriptDriver::Click(Vector2 at) {
    // Queued, as a window delivers a quick click: the frame sees both changes.
    fingers_[0] = at;
    Input::QueuePointer(true, at);
    Input::QueuePointer(false, at);
    Frame();
}

// Remembers the position so that `touch end` can lift the finger where it last was. The frame
// follows at once, so one change of a finger takes one frame and the next command sees its effect.
void ScriptDriver::Finger(int id, bool down, Vector2 at) {
    fingers_[id] = at;
    Input::SetFinger(id, down, at);
    Frame();
}

// Keeps logStart_ on the same line of text after the front of the capture is cut off. With 100000
// lines dropped, a start at 150000 becomes 50000; a start at 40000 pointed at a dropped line and
// becomes 0. If fewer than 100000 lines had been seen, the shrinking cannot be such a drop, so the
// log was cleared and what it holds now is new.
void ScriptDriver::SyncLog() {
    std::size_t n = Debug::Captured().size();
    if (n < logSeen_) {
        // Fewer lines than last time: the capture dropped its oldest half, or someone cleared it.
        if (logSeen_ >= kLogDropped)
            logStart_ = logStart_ >= kLogDropped ? logStart_ - kLogDropped : 0;
        else
            logStart_ = 0;
    }
    // Keeps the start inside the list, for instance after a clear of a long log. The window is
    // then empty rather than past the end.
    if (logStart_ > n) logStart_ = n;
    logSeen_ = n;
}

// Relative names go under shotsDir when the hooks give one; absolute names stay as they are. The
// parent folders are created on the way. The result of that is not looked at here: Screenshot and
// Dump report a file that was not written.
std::filesystem::path ScriptDriver::OutputPath(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_relative() && !hooks_.shotsDir.empty()) p = hooks_.shotsDir / p;
    if (p.has_parent_path()) Files::CreateDirectories(p.parent_path());
    return p;
}

// ---- running ------------------------------------------------------------------------------------

int ScriptDriver::RunFile(const std::string& pathOrDash, std::ostream& out) {
    // With an error code these calls do not throw; a failure leaves an empty path, and Run then
    // leaves ${SCRIPT_DIR} in the arguments untouched.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    // For standard input the script's folder is the working directory. For a file it is the file's
    // absolute folder with dots resolved: a/../b/s.txt started from /w gives /w/b.
    scriptDir_ = pathOrDash == "-"
                     ? here.string()
                     : std::filesystem::absolute(pathOrDash, ec).parent_path().lexically_normal().string();
    if (pathOrDash == "-") return Run(std::cin, "-", out);
    // Binary, so the bytes arrive unchanged; a carriage return at the end of a line is dropped by
    // Tokenize as a blank.
    std::ifstream in(pathOrDash, std::ios::binary);
    if (!in) {
        out << "ERROR " << pathOrDash << ":0: cannot read the script\n";
        ++failed_;
        out << passed_ << " passed, " << failed_ << " failed" << std::endl;
        return 1;
    }
    return Run(in, pathOrDash, out);
}

int ScriptDriver::Run(std::istream& script, const std::string& fileLabel, std::ostream& out) {
    // The context lasts for one run, but passed_ and failed_ belong to the driver and are not
    // reset here: a second run on the same driver adds to the first. The result is 0 just when
    // failed_ is 0, which an empty script also gives.
    Context ctx(*this);
    ctx.label = fileLabel;
    ctx.out = &out;
    quit_ = false;
    SyncLog();
    std::string line;
    std::vector<std::string> args;
    while (!quit_ && std::getline(script, line)) {
        // Catches a signal that came while getline was waiting for input. The line just read is
        // not run, and since the counter has not moved yet the report names the line before it.
        if (const int signal = Application::TerminationSignal()) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": stopped by " << Application::SignalName(signal)
                << "\n";
            ++failed_;
            break;
        }
        ++ctx.line;
        // A UTF-8 byte order mark would stick to the first word and make it an unknown command, or
        // hide a # that starts a comment.
        if (ctx.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        std::string error;
        bool ok = Tokenize(line, args, error);
        // The command as written, without its comment, for the report.
        ctx.command.clear();
        // Words that are empty or hold a blank or # get their quotes back. This happens before
        // ${SCRIPT_DIR} is replaced, so reports show the placeholder and read the same whatever
        // folder the script is in.
        for (const auto& a : args) {
            if (!ctx.command.empty()) ctx.command += ' ';
            ctx.command += a.find_first_of(" \t#") != std::string::npos || a.empty() ? quote(a) : a;
        }
        // The raw line is shown here, because the words gathered so far stop short of the open
        // quote. The script goes on with the next line.
        if (!ok) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": " << line << " -- " << error << "\n";
            ++failed_;
            continue;
        }
        if (args.empty()) continue;
        // Done after splitting, so a folder with blanks in its name stays one argument. 13 is the
        // length of the placeholder. `at` moves past the inserted text, so a folder whose name
        // contains the placeholder is not expanded again and the loop ends.
        if (!scriptDir_.empty())
            for (auto& a : args)
                for (std::size_t at = a.find("${SCRIPT_DIR}"); at != std::string::npos;
                     at = a.find("${SCRIPT_DIR}", at))
                    a.replace(at, 13, scriptDir_), at += scriptDir_.size();
        // One failing command costs one failure and the script carries on. The second handler
        // takes exceptions that are not ScriptError, such as those a standard library call throws.
        try {
            ctx.Execute(args);
        } catch (const ScriptError& e) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": " << ctx.command << " -- " << e.what() << "\n";
            ++failed_;
        } catch (const std::exception& e) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": " << ctx.command << " -- " << e.what() << "\n";
            ++failed_;
        }
        // Flushed after each command so that the reports are out even if a later command brings
        // the process down.
        out.flush();
        // Frame has set quit_ when a signal arrives during a command, which makes a wait return
        // early as if it were done. This adds a failure, so that an interrupted run cannot end
        // with exit code 0.
        if (const int signal = Application::TerminationSignal()) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": " << ctx.command << " -- stopped by "
                << Application::SignalName(signal) << "\n";
            ++failed_;
            break;
        }
    }
    out << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_ == 0 ? 0 : 1;
}

// ---- the commands -------------------------------------------------------------------------------

const std::vector<ScriptDriver::Context::Command>& ScriptDriver::Context::Table() {
    // As maxArgs it means no upper limit.
    constexpr std::size_t kAny = SIZE_MAX;
    // Built once and kept until the program ends, so the references Find returns stay valid; Until
    // holds one across its whole wait. A new command needs a row here and a handler, and the row's
    // counts must cover the a[] indices that handler reads.
    static const std::vector<Command> table = {
        // time and scenes
        {"wait", nullptr, 1, 1, "wait SECONDS", &Context::Wait},
        {"frames", nullptr, 1, 1, "frames N", &Context::RunFrames},
        {"draw", nullptr, 0, 0, "draw", &Context::Draw},
        {"load", nullptr, 1, 1, "load SCENE", &Context::Load},
        {"until", nullptr, 2, kAny, "until SECONDS CHECK (CHECK: anything that may follow expect)", &Context::Until},
        // input
        {"tap", nullptr, 1, 1, "tap TARGET", &Context::TapTarget},
        {"tapat", nullptr, 2, 2, "tapat X Y", &Context::TapPixels},
        {"click", nullptr, 1, 1, "click TARGET", &Context::ClickTarget},
        {"clickat", nullptr, 2, 2, "clickat X Y", &Context::ClickPixels},
        {"press", nullptr, 1, 1, "press TARGET", &Context::PressTarget},
        {"pressat", nullptr, 2, 2, "pressat X Y", &Context::PressPixels},
        {"release", nullptr, 1, 1, "release TARGET", &Context::ReleaseTarget},
        {"releaseat", nullptr, 2, 2, "releaseat X Y", &Context::ReleasePixels},
        {"drag", nullptr, 3, 3, "drag FROM TO SECONDS", &Context::DragTargets},
        {"dragat", nullptr, 5, 5, "dragat X1 Y1 X2 Y2 SECONDS", &Context::DragPixels},
        {"touch", "begin", 2, 4, "touch begin ID X Y|TARGET [DX DY]", &Context::TouchDown},
        {"touch", "move", 2, 4, "touch move ID X Y|TARGET [DX DY]", &Context::TouchDown},
        {"touch", "end", 1, 1, "touch end ID", &Context::TouchEnd},
        {"key", nullptr, 1, 1, "key escape|space|return|f12", &Context::Key},
        // acting on the game
        {"call", nullptr, 2, 3, "call TARGET METHOD [ARG]", &Context::Call},
        {"set", nullptr, 2, 2, "set EXPR VALUE", &Context::Set},
        {"random", "queue", 1, kAny, "random queue N...", &Context::RandomQueue},
        {"random", "seed", 1, 1, "random seed N", &Context::RandomSeed},
        {"pref", "set-int", 2, 2, "pref set-int KEY N", &Context::PrefSetInt},
        {"pref", "set-string", 2, 2, "pref set-string KEY TEXT", &Context::PrefSetString},
        {"pref", "delete", 1, 1, "pref delete KEY", &Context::PrefDelete},
        {"host", "answer", 2, 2, "host answer OP true|false", &Context::HostAnswer},
        {"host", "fail", 1, 1, "host fail OP", &Context::HostFail},
        {"host", "clear", 0, 0, "host clear", &Context::HostClear},
        {"log", "clear", 0, 0, "log clear", &Context::LogClear},
        {"screenshot", nullptr, 1, 1, "screenshot FILE", &Context::Screenshot},
        {"dump", nullptr, 1, 1, "dump FILE", &Context::Dump},
        {"quit", nullptr, 0, 0, "quit", &Context::Quit},
        // checks
        {"expect", "scene", 1, 1, "expect scene NAME", &Context::ExpectScene},
        {"expect", "active", 1, 1, "expect active TARGET", &Context::ExpectActive},
        {"expect", "inactive", 1, 1, "expect inactive TARGET", &Context::ExpectInactive},
        {"expect", "pref", 2, 2, "expect pref KEY VALUE", &Context::ExpectPref},
        {"expect", "no-pref", 1, 1, "expect no-pref KEY", &Context::ExpectNoPref},
        {"expect", "host", 1, 2, "expect host OP [ARG]", &Context::ExpectHost},
        {"expect", "host-count", 2, 3, "expect host-count N OP [ARG]", &Context::ExpectHost},
        {"expect", "no-host", 1, 2, "expect no-host OP [ARG]", &Context::ExpectHost},
        {"expect", "log", 1, 1, "expect log TEXT", &Context::ExpectLog},
        {"expect", "no-log", 1, 1, "expect no-log TEXT", &Context::ExpectLog},
        {"expect", "file", 1, 1, "expect file RELPATH", &Context::ExpectFile},
        {"expect", "no-file", 1, 1, "expect no-file RELPATH", &Context::ExpectFile},
        {"expect", nullptr, 2, 3, "expect EXPR VALUE [TOLERANCE] (quote a vector: \"1 2 3\")", &Context::ExpectValue},
    };
    return table;
}

// Picks the row, then checks the argument count, so handlers can index `a` without testing its
// size. `expect pref coins 5` has 4 words, less the name and the form leaves 2, which fits 2..2.
// `expect @T.f 10 0.5` matches no form, takes the plain row and has 3, within 2..3. A matching
// form wins even if its count is wrong: `expect pref coins` is a usage error and is not read as an
// expression.
const ScriptDriver::Context::Command& ScriptDriver::Context::Find(const Args& a) {
    // A form named by the second word wins; otherwise the command's plain form, if it has one.
    const Command* found = nullptr;
    const Command* plain = nullptr;
    std::string forms;
    for (const Command& c : Table()) {
        if (a[0] != c.name) continue;
        // Gathers the usage of the rows with this name. If it stays empty the command is unknown;
        // if no row fits, as for `random` alone, the message lists the forms.
        if (!forms.empty()) forms += ", ";
        forms += c.usage;
        if (!c.form)
            plain = &c;
        else if (!found && a.size() > 1 && a[1] == c.form)
            found = &c;
    }
    if (!found) found = plain;
    if (forms.empty()) throw ScriptError("unknown command " + quote(a[0]));
    if (!found) throw ScriptError("usage: " + forms);
    const std::size_t n = a.size() - 1 - (found->form ? 1 : 0);
    if (n < found->minArgs || n > found->maxArgs) throw ScriptError(std::string("usage: ") + found->usage);
    return *found;
}

// Every `expect` handler ends here unless it throws. `got` describes what was found and is printed
// on failure; an empty one is shown as "" so that the report line does not just stop.
void ScriptDriver::Context::Check(bool ok, const std::string& got) {
    if (probe) {
        *probe = {ok, got};
        return;
    }
    if (ok) {
        ++d.passed_;
        return;
    }
    ++d.failed_;
    *out << "FAIL " << label << ":" << line << ": " << command << " -- got " << (got.empty() ? "\"\"" : got) << "\n";
}

// ---- time and scenes

void ScriptDriver::Context::Wait(const Args& a) {
    // Waits on the game clock, so the number of frames depends on how far a step moves Time::time.
    double s = number(a[1], "a number of seconds");
    if (s < 0) throw ScriptError("a duration cannot be negative");
    limit(a[0], s, a[1], kMaxWaitSeconds, "seconds");
    // If a frame adds 1/60, thirty of them may sum to slightly under 0.5; without the small
    // allowance `wait 0.5` would then run a 31st frame.
    const double until = Time::time + s - 1e-6;  // float error must not add a frame
    int stalled = 0;
    while (!d.quit_ && Time::time < until) {
        double before = Time::time;
        d.Frame();
        // Counts frames in a row that left the clock where it was. The 101st ends the wait with an
        // error; otherwise a stopped clock would keep this loop going for good.
        stalled = Time::time > before ? 0 : stalled + 1;
        if (stalled > 100) throw ScriptError("the clock does not advance");
    }
}

// Up to and including 36000 frames. Unlike Wait it does not look at the clock, so it also works
// while game time stands still.
void ScriptDriver::Context::RunFrames(const Args& a) {
    long long n = integer(a[1], "a frame count");
    if (n < 0) throw ScriptError("a frame count cannot be negative");
    limit(a[0], static_cast<double>(n), a[1], static_cast<double>(kMaxFrames), "frames");
    d.Frames(n);
}

// One frame, drawn as a window draws each of its frames (headless draws only the frames whose
// pixels are looked at): what a first frame costs, with its pictures decoded and drawn.
void ScriptDriver::Context::Draw(const Args&) {
    World::Get().RequestDraw();
    d.Frame();
}

void ScriptDriver::Context::Load(const Args& a) {
    // The name is checked first so that a bad one gets its own message. After one frame the active
    // scene is compared with the request, since a load that failed shows up here just as a
    // different scene name.
    if (std::string error; !SceneLoader::CheckSceneName(a[1], error)) throw ScriptError(error);
    World::Get().LoadScene(a[1]);
    d.Frame();
    if (World::Get().activeSceneName() != a[1])
        throw ScriptError("the scene " + quote(a[1]) + " was not loaded (see the log)");
}

// Waits for the world outside the game clock (a transfer, a worker thread, a child process):
// headless, frames cost no time at all, so they are paced at the wall clock's rate here. The
// check is asked before each frame; an object it names may not exist yet, so its errors count
// only when the time is up.
void ScriptDriver::Context::Until(const Args& a) {
    double s = number(a[1], "a number of seconds");
    if (s < 0) throw ScriptError("a duration cannot be negative");
    limit(a[0], s, a[1], kMaxWaitSeconds, "seconds");
    // `until 5 scene Main` becomes `expect scene Main`. Find runs once before the wait, so an
    // unknown form or a wrong count fails at once instead of after the full time.
    Args check{"expect"};
    check.insert(check.end(), a.begin() + 2, a.end());
    const Command& ask = Find(check);
    if (std::string(ask.name) != "expect") throw ScriptError("usage: until SECONDS CHECK");

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kFrameRate));
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    auto next = start;
    // Overwritten at each try; the last outcome is the one that gets counted.
    Probe result;
    std::string error;
    for (;;) {
        probe = &result;
        try {
            (this->*ask.run)(check);
            // Forgets the error of an earlier try: once the object exists and the check can run, a
            // later failure is reported as a failed check.
            error.clear();
        } catch (const ScriptError& e) {
            result = {false, ""};
            error = e.what();
        }
        probe = nullptr;
        // The time is tested after the check has been asked, so `until 0` still asks once, and a
        // longer wait asks once more after its last frame.
        if (result.ok || d.quit_ || Clock::now() >= end) break;
        // One frame per frame time of the wall clock; a slow frame is not made up with a burst.
        next = std::max(next + frame, Clock::now());
        // Sleeps no further than the end of the wait, so a frame's pause does not stretch the
        // given time.
        std::this_thread::sleep_until(std::min(next, end));
        d.Frame();
    }
    // An error left from the last try is thrown and reported as ERROR; otherwise this one call
    // counts the whole wait as a single pass or failure.
    if (!error.empty()) throw ScriptError(error);
    Check(result.ok, result.got);
}

// ---- input

void ScriptDriver::Context::Tap(Vector2 p) {
    // Down in one frame and up in the next, whereas Click puts both changes into the same frame.
    d.Pointer(true, p);
    d.Pointer(false, p);
}

void ScriptDriver::Context::Drag(const Args& a, Vector2 from, Vector2 to, const std::string& seconds) {
    double s = number(seconds, "a number of seconds");
    limit(a[0], s, seconds, kMaxDragSeconds, "seconds");
    // The drag takes one frame to press, n to move and one to release. From x 0 to x 100 in 0.1
    // seconds n is 6, and step 3 has t = 0.5 and x = 50. With n = 0 the loop is skipped, so
    // nothing is divided by zero and the finger goes straight from press to release.
    long long n = framesFor(s);
    d.Pointer(true, from);
    for (long long k = 1; k <= n && !d.quit_; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(n);
        d.Pointer(true, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    // Runs even when quit_ stopped the moves, so the finger is not left down.
    d.Pointer(false, to);
}

namespace {
// Accepts 0 up to kMaxFingers - 1, which keeps the id usable as an index of fingers_. The message
// spells the range out and has to change along with kMaxFingers.
int fingerId(const std::string& s) {
    long long id = integer(s, "a finger id");
    if (id < 0 || id >= Input::kMaxFingers) throw ScriptError("a finger id is 0..9");
    return static_cast<int>(id);
}
}  // namespace

// Serves both `begin` and `move`: either way the finger is down at a point.
void ScriptDriver::Context::TouchDown(const Args& a) {
    int f = fingerId(a[2]);
    Vector2 p;
    // The word count picks the form: 5 words are X Y, 4 a target, 6 a target with an offset.
    // `touch begin 1 300 200` has 5. A target with one number after it also has 5 but fails
    // isNumber, so it gets the usage message.
    if (a.size() == 5 && isNumber(a[3]) && isNumber(a[4]))
        p = pixels(a[3], a[4]);
    else if (a.size() == 4)
        p = screenPoint(a[3]);
    else if (a.size() == 6 && isNumber(a[4]) && isNumber(a[5]))
        p = screenPoint(a[3]) + pixels(a[4], a[5]);  // a second finger beside the first, on any screen
    else
        throw ScriptError("usage: touch " + a[1] + " ID X Y|TARGET [DX DY]");
    d.Finger(f, true, p);
}

void ScriptDriver::Context::TouchEnd(const Args& a) {
    int f = fingerId(a[2]);
    // The command gives no position, so the finger is lifted where Finger or Click last recorded
    // it.
    d.Finger(f, false, d.fingers_[f]);
}

void ScriptDriver::Context::Key(const Args& a) {
    KeyCode k;
    if (a[1] == "escape" || a[1] == "back")
        k = KeyCode::Escape;
    else if (a[1] == "space")
        k = KeyCode::Space;
    else if (a[1] == "return")
        k = KeyCode::Return;
    else if (a[1] == "f12")
        k = KeyCode::F12;
    else
        throw ScriptError("no key " + quote(a[1]));
    // Down for one frame and up for one, so that the game sees the press and the release in
    // separate steps.
    Input::SetKey(k, true);
    d.Frame();
    Input::SetKey(k, false);
    d.Frame();
}

// ---- acting on the game

namespace {
// The component that answers METHOD on TARGET (`@Type`: the first of that type in the scene).
std::pair<Component*, const OpInfo*> receiverOf(const std::string& target, const std::string& method) {
    // With @Type the first component found decides: if it lacks the method, no other one is tried.
    // The method is looked up on the component's own type, which may be derived from the one
    // named.
    if (target.size() > 1 && target[0] == '@') {
        std::string type = target.substr(1);
        if (!Registry::Get().Find(type)) throw ScriptError("no type " + quote(type));
        Component* receiver = FindComponentInScene(type);
        if (!receiver) throw ScriptError("no " + type + " in the scene");
        const OpInfo* op = receiver->type()->FindOp(method);
        if (!op) throw ScriptError(type + " has no operation " + quote(method));
        return {receiver, op};
    }
    GameObject* o = ResolveTarget(target, false);
    if (!o) o = ResolveTarget(target, true);  // a message reaches an inactive object too
    if (!o) throw ScriptError("no object " + quote(target));
    // The first component in order that has the method gets the call; destroyed ones and those
    // without a registered type are passed over.
    for (const auto& c : o->components()) {
        if (c->destroyed() || !c->type()) continue;
        if (const OpInfo* op = c->type()->FindOp(method)) return {c.get(), op};
    }
    throw ScriptError("no component of " + quote(o->Path()) + " has " + quote(method));
}

// Turns the script's text into the value the method expects, and throws if the method takes none
// or the text does not convert. Call skips this when ARG is absent and passes an empty Value.
Value callArgument(const OpInfo& op, const std::string& method, const std::string& text) {
    if (op.paramKind == Value::Kind::None) throw ScriptError(method + " takes no argument");
    if (!op.params.empty()) {
        // Several parameters: Invoke splits the one argument and converts each item.
        if (SplitQuoted(text).size() != op.params.size())
            throw ScriptError(method + " takes " + std::to_string(op.params.size()) + " arguments in one: \"" + text +
                              "\"");
        return Value::String(text);
    }
    Value arg;
    std::string error;
    if (!ConvertValue(Value::String(text), op.paramKind, op.paramRefType, ScriptResolver(), arg, error))
        throw ScriptError(error);
    return arg;
}

// The range is checked before narrowing, so 3000000000 is an error and not a different number.
int int32(const std::string& s) {
    long long n = integer(s, "an integer");
    if (n < INT_MIN || n > INT_MAX) throw ScriptError("out of range: " + s);
    return static_cast<int>(n);
}
}  // namespace

// The argument is converted before Invoke, so a bad one leaves the game untouched. The frame
// afterwards lets the game react before the next command looks.
void ScriptDriver::Context::Call(const Args& a) {
    auto [receiver, op] = receiverOf(a[1], a[2]);
    Value arg = a.size() > 3 ? callArgument(*op, a[2], a[3]) : Value();
    Invoke(*receiver, *op, arg, ScriptResolver());
    d.Frame();
}

// The value is parsed for the kind of place the expression names, and nothing is written if that
// fails. No frame runs here, unlike Call, so several `set` lines can take effect together before
// the next frame.
void ScriptDriver::Context::Set(const Args& a) {
    ExprPlace place;
    std::string error;
    if (!EvaluateExpression(a[1], place, error)) throw ScriptError(error);
    if (!place.set) throw ScriptError(a[1] + " cannot be written");
    Value v;
    if (!ParseForPlace(a[2], place, v, error)) throw ScriptError(error);
    place.set(v);
}

void ScriptDriver::Context::RandomQueue(const Args& a) {
    // Less the two words of the command, `random queue 3 1 4` has 5 - 2 = 3 values.
    limit(a[0] + " " + a[1], static_cast<double>(a.size() - 2), std::to_string(a.size() - 2),
          static_cast<double>(kMaxQueuedDraws), "values");
    std::deque<int> values;
    // The values are all parsed before Random::Queue is called, so one bad value queues none of
    // them.
    for (std::size_t i = 2; i < a.size(); ++i) values.push_back(int32(a[i]));
    Random::Queue(values);
}

void ScriptDriver::Context::RandomSeed(const Args& a) {
    // A negative seed is allowed and wraps to unsigned: -1 becomes the largest 64-bit value.
    Random::Seed(static_cast<std::uint64_t>(integer(a[2], "a seed")));
}

void ScriptDriver::Context::PrefSetInt(const Args& a) { Prefs::SetInt(a[2], int32(a[3])); }

void ScriptDriver::Context::HostAnswer(const Args& a) {
    // Other words are refused, so that a typing slip is not taken for false.
    if (a[3] != "true" && a[3] != "false") throw ScriptError("host answer OP true|false");
    // The hooks are optional. An empty one means this run lacks the feature, and the command says
    // so instead of calling it.
    if (!d.hooks_.hostAnswer) throw ScriptError("this run has no host to answer");
    d.hooks_.hostAnswer(a[2], a[3] == "true");
}

void ScriptDriver::Context::HostFail(const Args& a) {
    if (!d.hooks_.hostFail) throw ScriptError("this run has no host to fail");
    d.hooks_.hostFail(a[2]);
}

// Moves the start of the window to the end of the record; the calls themselves stay in it.
void ScriptDriver::Context::HostClear(const Args&) {
    d.hostStart_ = d.hooks_.hostCalls ? d.hooks_.hostCalls().size() : 0;
}

void ScriptDriver::Context::LogClear(const Args&) {
    // Brings logSeen_ up to date first. If it kept an old, larger size, the next SyncLog would
    // take the difference for a new cut and move the start back over lines that were just cleared.
    d.SyncLog();
    d.logStart_ = Debug::Captured().size();
}

void ScriptDriver::Context::Screenshot(const Args& a) {
    if (!d.hooks_.screenshot) throw ScriptError("this run cannot take screenshots");
    auto path = d.OutputPath(a[1]);
    if (!d.hooks_.screenshot(path)) throw ScriptError("screenshot " + quote(path.string()) + " not written");
}

void ScriptDriver::Context::Dump(const Args& a) {
    auto path = d.OutputPath(a[1]);
    std::string error;
    if (!Files::WriteAtomic(path, SceneToJson(), &error))
        throw ScriptError("dump " + quote(path.string()) + " not written: " + error);
}

// ---- checks

void ScriptDriver::Context::ExpectScene(const Args& a) {
    const std::string& now = World::Get().activeSceneName();
    Check(now == a[2], now.empty() ? "none" : now);
}

void ScriptDriver::Context::ExpectActive(const Args& a) {
    bool found = ResolveTarget(a[2], false) != nullptr;
    // The second lookup just words the failure, telling an inactive object from a missing one.
    Check(found, found ? "active" : ResolveTarget(a[2], true) ? "inactive" : "missing");
}

void ScriptDriver::Context::ExpectInactive(const Args& a) {
    GameObject* o = ResolveTarget(a[2], true);
    // The object must exist: a missing one fails too. The text fits the failing case, the one in
    // which it is printed.
    Check(o && !o->activeInHierarchy(), o ? "active" : "missing");
}

void ScriptDriver::Context::ExpectPref(const Args& a) {
    const std::string& key = a[2];
    if (!Prefs::HasKey(key)) {
        Check(false, "missing");
        return;
    }
    // An int key reads the same whatever the default; a string key reads as the default.
    int lo = Prefs::GetInt(key, INT_MIN), hi = Prefs::GetInt(key, INT_MAX);
    if (lo == hi) {
        char* end = nullptr;
        long long want = std::strtoll(a[3].c_str(), &end, 10);
        // Compared as numbers, so 05 matches a stored 5, but the whole text must be a number.
        Check(!a[3].empty() && *end == '\0' && want == lo, std::to_string(lo));
    } else {
        std::string s = Prefs::GetString(key);
        Check(s == a[3], quote(s));
    }
}

void ScriptDriver::Context::ExpectNoPref(const Args& a) {
    bool has = Prefs::HasKey(a[2]);
    Check(!has, has ? "present" : "missing");
}

// Counts the calls of one operation since hostStart_ for three forms. In `expect host-count 2 open
// x` the count moves the operation to a[3], so first is 3; 5 - 3 = 2 words remain, which means an
// argument was given.
void ScriptDriver::Context::ExpectHost(const Args& a) {
    const std::string& what = a[1];
    std::size_t first = 2;
    long long want = 0;
    if (what == "host-count") {
        want = integer(a[2], "a count");
        first = 3;
    }
    if (!d.hooks_.hostCalls) throw ScriptError("this run records no host calls");
    const std::string& op = a[first];
    const bool withArg = a.size() - first == 2;
    auto calls = d.hooks_.hostCalls();
    if (d.hostStart_ > calls.size()) d.hostStart_ = 0;  // the record was reset under us
    long long count = 0;
    std::string seen;
    for (std::size_t i = d.hostStart_; i < calls.size(); ++i) {
        if (calls[i].first != op) continue;
        if (!seen.empty()) seen += ", ";
        // Lists the calls of this operation even when the argument differs, so that a failure
        // shows what was called instead.
        seen += callText(calls[i]);
        // Without ARG the operation's name is enough. With it, a call matches if it had exactly
        // that one argument.
        if (!withArg || (calls[i].second.size() == 1 && calls[i].second[0] == a[first + 1])) ++count;
    }
    std::string got = std::to_string(count) + " matching call" + (count == 1 ? "" : "s");
    if (!seen.empty()) got += " (" + seen + ")";
    if (what == "host")
        Check(count > 0, got);
    else if (what == "no-host")
        Check(count == 0, got);
    else
        Check(count == want, got);
}

void ScriptDriver::Context::ExpectLog(const Args& a) {
    // Commands that run no frame may have changed the log since the last look, so the window is
    // brought up to date before it is searched.
    d.SyncLog();
    const auto& lines = Debug::Captured();
    const std::string* hit = nullptr;
    // A plain, case-sensitive search for part of a line, ending at the first hit. `hit` points
    // into the captured list, so nothing may log before it has been used.
    for (std::size_t i = d.logStart_; i < lines.size() && !hit; ++i)
        if (lines[i].text.find(a[2]) != std::string::npos) hit = &lines[i].text;
    if (a[1] == "log")
        Check(hit != nullptr, "no such line");
    else
        Check(hit == nullptr, hit ? quote(*hit) : "");
}

void ScriptDriver::Context::ExpectFile(const Args& a) {
    // Looks under the persistent data folder, not where OutputPath puts screenshots and dumps.
    bool exists = Files::Exists(Application::persistentDataPath() / a[2]);
    Check(exists == (a[1] == "file"), exists ? "present" : "missing");
}

void ScriptDriver::Context::ExpectValue(const Args& a) {
    // With a tolerance the line has 4 words: expect, the expression, the value and the tolerance.
    double tolerance = a.size() == 4 ? number(a[3], "a tolerance") : 0.0001;
    ExprPlace place;
    std::string error;
    // An expression that cannot be evaluated is an ERROR, not a failed comparison; inside `until`
    // it is tried again while time remains.
    if (!EvaluateExpression(a[1], place, error)) throw ScriptError(error);
    Check(ValueMatches(place.value, a[2], tolerance), FormatValue(place.value));
}

}  // namespace platform
