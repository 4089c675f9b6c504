#include "platform/automation/script_driver.hpp"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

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

namespace platform {

namespace {

// A command that cannot run: reported as ERROR and counted as a failed check.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kFrameRate = 60;
// The capture of the log drops its oldest half when it grows past its limit (log.cpp).
constexpr std::size_t kLogDropped = 100000;

std::string quote(const std::string& s) { return "\"" + s + "\""; }

double number(const std::string& s, const char* what) {
    char* end = nullptr;
    double d = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(d)) throw ScriptError(std::string("not ") + what + ": " + quote(s));
    return d;
}

long long integer(const std::string& s, const char* what) {
    char* end = nullptr;
    long long n = s.empty() ? 0 : std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') throw ScriptError(std::string("not ") + what + ": " + quote(s));
    return n;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
}

void arity(const std::vector<std::string>& a, std::size_t min, std::size_t max, const char* usage) {
    std::size_t n = a.size() - 1;
    if (n < min || n > max) throw ScriptError(std::string("usage: ") + usage);
}

GameObject* activeTarget(const std::string& name) {
    if (GameObject* o = ResolveTarget(name, false)) return o;
    if (ResolveTarget(name, true)) throw ScriptError(quote(name) + " is inactive");
    throw ScriptError("no object " + quote(name));
}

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

long long framesFor(double seconds) {
    if (seconds < 0) throw ScriptError("a duration cannot be negative");
    return std::llround(seconds * kFrameRate);
}

std::string callText(const std::pair<std::string, std::vector<std::string>>& call) {
    std::string s = call.first;
    for (const auto& a : call.second) s += " " + quote(a);
    return s;
}

}  // namespace

struct ScriptDriver::Context {
    std::string label;
    int line = 0;
    std::string command;
    std::ostream* out = nullptr;
};

ScriptDriver::ScriptDriver(DriverHooks hooks) : hooks_(std::move(hooks)) {
    // Like the host window, the log window opens at the start of the run: what the first scene
    // logged while it was created and activated counts too.
    logStart_ = 0;
    logSeen_ = Debug::Captured().size();
}

bool ScriptDriver::Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::string cur;
    bool have = false, inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                cur += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            inQuotes = have = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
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
    SyncLog();
}

void ScriptDriver::Frames(long long n) {
    for (long long i = 0; i < n && !quit_; ++i) Frame();
}

void ScriptDriver::Pointer(bool down, Vector2 at) { Finger(0, down, at); }

void ScriptDriver::Finger(int id, bool down, Vector2 at) {
    fingers_[id] = at;
    Input::SetFinger(id, down, at);
    Frame();
}

void ScriptDriver::SyncLog() {
    std::size_t n = Debug::Captured().size();
    if (n < logSeen_) {
        // Fewer lines than last time: the capture dropped its oldest half, or someone cleared it.
        if (logSeen_ >= kLogDropped)
            logStart_ = logStart_ >= kLogDropped ? logStart_ - kLogDropped : 0;
        else
            logStart_ = 0;
    }
    if (logStart_ > n) logStart_ = n;
    logSeen_ = n;
}

std::filesystem::path ScriptDriver::OutputPath(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_relative() && !hooks_.shotsDir.empty()) p = hooks_.shotsDir / p;
    if (p.has_parent_path()) Files::CreateDirectories(p.parent_path());
    return p;
}

// ---- running ------------------------------------------------------------------------------------

int ScriptDriver::RunFile(const std::string& pathOrDash, std::ostream& out) {
    if (pathOrDash == "-") return Run(std::cin, "-", out);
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
    Context ctx;
    ctx.label = fileLabel;
    ctx.out = &out;
    quit_ = false;
    SyncLog();
    std::string line;
    std::vector<std::string> args;
    while (!quit_ && std::getline(script, line)) {
        ++ctx.line;
        if (ctx.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        std::string error;
        bool ok = Tokenize(line, args, error);
        // The command as written, without its comment, for the report.
        ctx.command.clear();
        for (const auto& a : args) {
            if (!ctx.command.empty()) ctx.command += ' ';
            ctx.command += a.find_first_of(" \t#") != std::string::npos || a.empty() ? quote(a) : a;
        }
        if (!ok) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": " << line << " -- " << error << "\n";
            ++failed_;
            continue;
        }
        if (args.empty()) continue;
        try {
            Execute(args, ctx);
        } catch (const ScriptError& e) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": " << ctx.command << " -- " << e.what() << "\n";
            ++failed_;
        } catch (const std::exception& e) {
            out << "ERROR " << ctx.label << ":" << ctx.line << ": " << ctx.command << " -- " << e.what() << "\n";
            ++failed_;
        }
        out.flush();
    }
    out << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_ == 0 ? 0 : 1;
}

void ScriptDriver::Execute(const std::vector<std::string>& a, Context& ctx) {
    const std::string& cmd = a[0];
    auto check = [&](bool ok, const std::string& got) {
        if (ok) {
            ++passed_;
        } else {
            ++failed_;
            *ctx.out << "FAIL " << ctx.label << ":" << ctx.line << ": " << ctx.command << " -- got "
                     << (got.empty() ? "\"\"" : got) << "\n";
        }
    };

    // ---- time and scenes
    if (cmd == "wait") {
        arity(a, 1, 1, "wait SECONDS");
        double s = number(a[1], "a number of seconds");
        if (s < 0) throw ScriptError("a duration cannot be negative");
        const double until = Time::time + s - 1e-6;  // float error must not add a frame
        int stalled = 0;
        while (!quit_ && Time::time < until) {
            double before = Time::time;
            Frame();
            stalled = Time::time > before ? 0 : stalled + 1;
            if (stalled > 100) throw ScriptError("the clock does not advance");
        }
        return;
    }
    if (cmd == "frames") {
        arity(a, 1, 1, "frames N");
        long long n = integer(a[1], "a frame count");
        if (n < 0) throw ScriptError("a frame count cannot be negative");
        Frames(n);
        return;
    }
    if (cmd == "load") {
        arity(a, 1, 1, "load SCENE");
        World::Get().LoadScene(a[1]);
        Frame();
        if (World::Get().activeSceneName() != a[1])
            throw ScriptError("the scene " + quote(a[1]) + " was not loaded (see the log)");
        return;
    }

    // ---- input
    if (cmd == "tap" || cmd == "tapat") {
        Vector2 p;
        if (cmd == "tap") {
            arity(a, 1, 1, "tap TARGET");
            p = screenPoint(a[1]);
        } else {
            arity(a, 2, 2, "tapat X Y");
            p = pixels(a[1], a[2]);
        }
        Pointer(true, p);
        Pointer(false, p);
        return;
    }
    if (cmd == "press" || cmd == "release" || cmd == "pressat" || cmd == "releaseat") {
        Vector2 p;
        if (cmd.back() == 't') {
            arity(a, 2, 2, "pressat|releaseat X Y");
            p = pixels(a[1], a[2]);
        } else {
            arity(a, 1, 1, "press|release TARGET");
            p = screenPoint(a[1]);
        }
        Pointer(cmd.rfind("press", 0) == 0, p);
        return;
    }
    if (cmd == "drag" || cmd == "dragat") {
        Vector2 from, to;
        double seconds;
        if (cmd == "drag") {
            arity(a, 3, 3, "drag FROM TO SECONDS");
            from = screenPoint(a[1]);
            to = screenPoint(a[2]);
            seconds = number(a[3], "a number of seconds");
        } else {
            arity(a, 5, 5, "dragat X1 Y1 X2 Y2 SECONDS");
            from = pixels(a[1], a[2]);
            to = pixels(a[3], a[4]);
            seconds = number(a[5], "a number of seconds");
        }
        long long n = framesFor(seconds);
        Pointer(true, from);
        for (long long k = 1; k <= n && !quit_; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(n);
            Pointer(true, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Pointer(false, to);
        return;
    }
    if (cmd == "touch") {
        if (a.size() < 3) throw ScriptError("usage: touch begin|move ID X Y|TARGET, touch end ID");
        long long id = integer(a[2], "a finger id");
        if (id < 0 || id >= Input::kMaxFingers) throw ScriptError("a finger id is 0..9");
        int f = static_cast<int>(id);
        if (a[1] == "end") {
            arity(a, 2, 2, "touch end ID");
            Finger(f, false, fingers_[f]);
        } else if (a[1] == "begin" || a[1] == "move") {
            Vector2 p;
            if (a.size() == 5 && isNumber(a[3]) && isNumber(a[4])) p = pixels(a[3], a[4]);
            else if (a.size() == 4) p = screenPoint(a[3]);
            else throw ScriptError("usage: touch begin|move ID X Y|TARGET");
            Finger(f, true, p);
        } else {
            throw ScriptError("touch begin, move or end");
        }
        return;
    }
    if (cmd == "key") {
        arity(a, 1, 1, "key escape");
        KeyCode k;
        if (a[1] == "escape" || a[1] == "back") k = KeyCode::Escape;
        else if (a[1] == "space") k = KeyCode::Space;
        else if (a[1] == "return") k = KeyCode::Return;
        else if (a[1] == "f12") k = KeyCode::F12;
        else throw ScriptError("no key " + quote(a[1]));
        Input::SetKey(k, true);
        Frame();
        Input::SetKey(k, false);
        Frame();
        return;
    }

    // ---- acting on the game
    if (cmd == "call") {
        arity(a, 2, 3, "call TARGET METHOD [ARG]");
        Component* receiver = nullptr;
        const OpInfo* op = nullptr;
        if (a[1].size() > 1 && a[1][0] == '@') {
            std::string type = a[1].substr(1);
            if (!Registry::Get().Find(type)) throw ScriptError("no type " + quote(type));
            receiver = FindComponentInScene(type);
            if (!receiver) throw ScriptError("no " + type + " in the scene");
            op = receiver->type()->FindOp(a[2]);
            if (!op) throw ScriptError(type + " has no operation " + quote(a[2]));
        } else {
            GameObject* o = ResolveTarget(a[1], false);
            if (!o) o = ResolveTarget(a[1], true);  // a message reaches an inactive object too
            if (!o) throw ScriptError("no object " + quote(a[1]));
            for (const auto& c : o->components()) {
                if (c->destroyed() || !c->type()) continue;
                if ((op = c->type()->FindOp(a[2]))) {
                    receiver = c.get();
                    break;
                }
            }
            if (!op) throw ScriptError("no component of " + quote(o->Path()) + " has " + quote(a[2]));
        }
        Value arg;
        if (a.size() > 3) {
            if (op->paramKind == Value::Kind::None) throw ScriptError(a[2] + " takes no argument");
            std::string error;
            if (!op->params.empty()) {
                // Several parameters: Invoke splits the one argument and converts each item.
                if (SplitQuoted(a[3]).size() != op->params.size())
                    throw ScriptError(a[2] + " takes " + std::to_string(op->params.size()) + " arguments in one: \"" +
                                      a[3] + "\"");
                arg = Value::String(a[3]);
            } else if (!ConvertValue(Value::String(a[3]), op->paramKind, op->paramRefType, ScriptResolver(), arg,
                                     error)) {
                throw ScriptError(error);
            }
        }
        Invoke(*receiver, *op, arg, ScriptResolver());
        Frame();
        return;
    }
    if (cmd == "set") {
        arity(a, 2, 2, "set EXPR VALUE");
        ExprPlace place;
        std::string error;
        if (!EvaluateExpression(a[1], place, error)) throw ScriptError(error);
        if (!place.set) throw ScriptError(a[1] + " cannot be written");
        Value v;
        if (!ParseForPlace(a[2], place, v, error)) throw ScriptError(error);
        place.set(v);
        return;
    }
    if (cmd == "random") {
        if (a.size() >= 2 && a[1] == "queue") {
            if (a.size() < 3) throw ScriptError("usage: random queue N...");
            std::deque<int> values;
            for (std::size_t i = 2; i < a.size(); ++i) {
                long long n = integer(a[i], "an integer");
                if (n < INT_MIN || n > INT_MAX) throw ScriptError("out of range: " + a[i]);
                values.push_back(static_cast<int>(n));
            }
            Random::Queue(values);
        } else if (a.size() == 3 && a[1] == "seed") {
            Random::Seed(static_cast<std::uint64_t>(integer(a[2], "a seed")));
        } else {
            throw ScriptError("usage: random queue N..., random seed N");
        }
        return;
    }
    if (cmd == "pref") {
        if (a.size() == 4 && a[1] == "set-int") {
            long long n = integer(a[3], "an integer");
            if (n < INT_MIN || n > INT_MAX) throw ScriptError("out of range: " + a[3]);
            Prefs::SetInt(a[2], static_cast<int>(n));
        } else if (a.size() == 4 && a[1] == "set-string") {
            Prefs::SetString(a[2], a[3]);
        } else if (a.size() == 3 && a[1] == "delete") {
            Prefs::DeleteKey(a[2]);
        } else {
            throw ScriptError("usage: pref set-int KEY N, pref set-string KEY TEXT, pref delete KEY");
        }
        return;
    }
    if (cmd == "host") {
        if (a.size() == 4 && a[1] == "answer") {
            if (a[3] != "true" && a[3] != "false") throw ScriptError("host answer OP true|false");
            if (!hooks_.hostAnswer) throw ScriptError("this run has no host to answer");
            hooks_.hostAnswer(a[2], a[3] == "true");
        } else if (a.size() == 3 && a[1] == "fail") {
            if (!hooks_.hostFail) throw ScriptError("this run has no host to fail");
            hooks_.hostFail(a[2]);
        } else if (a.size() == 2 && a[1] == "clear") {
            hostStart_ = hooks_.hostCalls ? hooks_.hostCalls().size() : 0;
        } else {
            throw ScriptError("usage: host answer OP true|false, host fail OP, host clear");
        }
        return;
    }
    if (cmd == "log") {
        arity(a, 1, 1, "log clear");
        if (a[1] != "clear") throw ScriptError("usage: log clear");
        SyncLog();
        logStart_ = Debug::Captured().size();
        return;
    }
    if (cmd == "screenshot") {
        arity(a, 1, 1, "screenshot FILE");
        if (!hooks_.screenshot) throw ScriptError("this run cannot take screenshots");
        auto path = OutputPath(a[1]);
        if (!hooks_.screenshot(path)) throw ScriptError("screenshot " + quote(path.string()) + " not written");
        return;
    }
    if (cmd == "dump") {
        arity(a, 1, 1, "dump FILE");
        auto path = OutputPath(a[1]);
        std::string error;
        if (!Files::WriteAtomic(path, SceneToJson(), &error))
            throw ScriptError("dump " + quote(path.string()) + " not written: " + error);
        return;
    }
    if (cmd == "quit") {
        arity(a, 0, 0, "quit");
        quit_ = true;
        return;
    }

    // ---- checks
    if (cmd != "expect") throw ScriptError("unknown command " + quote(cmd));
    if (a.size() < 3) throw ScriptError("usage: expect WHAT ...");
    const std::string& what = a[1];
    if (what == "scene") {
        arity(a, 2, 2, "expect scene NAME");
        const std::string& now = World::Get().activeSceneName();
        check(now == a[2], now.empty() ? "none" : now);
        return;
    }
    if (what == "active") {
        arity(a, 2, 2, "expect active TARGET");
        bool found = ResolveTarget(a[2], false) != nullptr;
        check(found, found ? "active" : ResolveTarget(a[2], true) ? "inactive" : "missing");
        return;
    }
    if (what == "inactive") {
        arity(a, 2, 2, "expect inactive TARGET");
        GameObject* o = ResolveTarget(a[2], true);
        check(o && !o->activeInHierarchy(), o ? "active" : "missing");
        return;
    }
    if (what == "pref") {
        arity(a, 3, 3, "expect pref KEY VALUE");
        const std::string& key = a[2];
        if (!Prefs::HasKey(key)) {
            check(false, "missing");
            return;
        }
        // An int key reads the same whatever the default; a string key reads as the default.
        int lo = Prefs::GetInt(key, INT_MIN), hi = Prefs::GetInt(key, INT_MAX);
        if (lo == hi) {
            char* end = nullptr;
            long long want = std::strtoll(a[3].c_str(), &end, 10);
            check(!a[3].empty() && *end == '\0' && want == lo, std::to_string(lo));
        } else {
            std::string s = Prefs::GetString(key);
            check(s == a[3], quote(s));
        }
        return;
    }
    if (what == "no-pref") {
        arity(a, 2, 2, "expect no-pref KEY");
        bool has = Prefs::HasKey(a[2]);
        check(!has, has ? "present" : "missing");
        return;
    }
    if (what == "host" || what == "host-count" || what == "no-host") {
        std::size_t first = 2;
        long long want = 0;
        if (what == "host-count") {
            if (a.size() < 4) throw ScriptError("usage: expect host-count N OP [ARG]");
            want = integer(a[2], "a count");
            first = 3;
        }
        if (a.size() - first < 1 || a.size() - first > 2) throw ScriptError("usage: expect " + what + " ... OP [ARG]");
        if (!hooks_.hostCalls) throw ScriptError("this run records no host calls");
        const std::string& op = a[first];
        const bool withArg = a.size() - first == 2;
        auto calls = hooks_.hostCalls();
        if (hostStart_ > calls.size()) hostStart_ = 0;  // the record was reset under us
        long long count = 0;
        std::string seen;
        for (std::size_t i = hostStart_; i < calls.size(); ++i) {
            if (calls[i].first != op) continue;
            if (!seen.empty()) seen += ", ";
            seen += callText(calls[i]);
            if (!withArg || (calls[i].second.size() == 1 && calls[i].second[0] == a[first + 1])) ++count;
        }
        std::string got = std::to_string(count) + " matching call" + (count == 1 ? "" : "s");
        if (!seen.empty()) got += " (" + seen + ")";
        if (what == "host") check(count > 0, got);
        else if (what == "no-host") check(count == 0, got);
        else check(count == want, got);
        return;
    }
    if (what == "log" || what == "no-log") {
        arity(a, 2, 2, "expect log|no-log TEXT");
        SyncLog();
        const auto& lines = Debug::Captured();
        const std::string* hit = nullptr;
        for (std::size_t i = logStart_; i < lines.size() && !hit; ++i)
            if (lines[i].text.find(a[2]) != std::string::npos) hit = &lines[i].text;
        if (what == "log") check(hit != nullptr, "no such line");
        else check(hit == nullptr, hit ? quote(*hit) : "");
        return;
    }
    if (what == "file" || what == "no-file") {
        arity(a, 2, 2, "expect file|no-file RELPATH");
        bool exists = Files::Exists(Application::persistentDataPath() / a[2]);
        check(exists == (what == "file"), exists ? "present" : "missing");
        return;
    }

    // expect EXPR VALUE [TOLERANCE]
    if (a.size() > 4) throw ScriptError("usage: expect EXPR VALUE [TOLERANCE] (quote a vector: \"1 2 3\")");
    double tolerance = a.size() == 4 ? number(a[3], "a tolerance") : 0.0001;
    ExprPlace place;
    std::string error;
    if (!EvaluateExpression(what, place, error)) throw ScriptError(error);
    check(ValueMatches(place.value, a[2], tolerance), FormatValue(place.value));
}

}  // namespace platform
