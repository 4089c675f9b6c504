#pragma once
// The host activity: the platform app that runs the game (adverts, analytics, sharing, saving to
// the gallery, wallpaper, picture picker, permissions, the exit dialog). The game calls it by
// operation name with zero or one string; only the permission queries answer. The host calls
// back by method name on a named scene object, on the frame thread.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HostCall {
    std::string op;
    std::vector<std::string> args;
};

class Host {
public:
    virtual ~Host() = default;
    // false for a run without host: callers skip every operation.
    virtual bool present() const = 0;
    // An operation without answer. Throws HostError when it fails.
    virtual void Call(const std::string& op, const std::vector<std::string>& args = {}) = 0;
    // A query ("HasCameraaPremission", "HasReadWritePremission"). Throws HostError when it fails.
    virtual bool Query(const std::string& op) = 0;
    // Whether op can do its work here at all (a web page can never set the wallpaper): a screen
    // leaves out the button of an operation that is not offered. Asked, not recorded.
    virtual bool Offers(const std::string& op) const {
        (void)op;
        return true;
    }

    // The host speaks to the game: a method called by name on the object with that name, with
    // one string, delivered at the start of the next frame.
    void Callback(std::string objectName, std::string method, std::string arg);
    // Delivers queued callbacks (a frame poller).
    void DeliverCallbacks();
    // Once per frame before the callbacks are delivered: the host's own pending work.
    virtual void Poll() {}

    static Host& Get();
    static void Set(std::unique_ptr<Host> host);
    static bool Available() { return Get().present(); }

private:
    struct Pending {
        std::string object, method, arg;
    };
    std::deque<Pending> callbacks_;
};

// A run without host: every operation is skipped.
class NoHost : public Host {
public:
    bool present() const override { return false; }
    void Call(const std::string&, const std::vector<std::string>&) override {}
    bool Query(const std::string&) override { return false; }
};

// Records every call; answers and failures can be scripted. Tests use it directly.
class RecordingHost : public Host {
public:
    bool present() const override { return true; }
    void Call(const std::string& op, const std::vector<std::string>& args = {}) override;
    bool Query(const std::string& op) override;

    void SetAnswer(const std::string& op, bool answer) { answers_[op] = answer; }
    // op is not offered from now on (as a web page offers no wallpaper).
    void Refuse(const std::string& op) { refused_.insert(op); }
    bool Offers(const std::string& op) const override { return refused_.count(op) == 0; }
    // The next call of op fails with HostError.
    void FailNext(const std::string& op) { failNext_.insert(op); }
    const std::vector<HostCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    std::size_t Count(const std::string& op) const;
    std::size_t Count(const std::string& op, const std::string& arg) const;

protected:
    virtual void Record(const HostCall& call);

private:
    std::vector<HostCall> calls_;
    std::map<std::string, bool> answers_;
    std::set<std::string> failNext_;
    std::set<std::string> refused_;
};

class DesktopActions;  // host/desktop_actions.hpp
class DesktopPicker;   // host/desktop_picker.hpp

// Where the desktop's host sends the operations that a phone's host answers with a page of its own:
// this game's store page, the maker's store page, the maker's own page (read when asked, so a
// script's or a scene's change is seen).
struct DesktopLinks {
    std::function<std::string()> rate, moreGames, makersPage;
};
// The object and method by which the desktop's host asks the main menu for the game's own quit
// question, in place of a phone's exit dialog.
inline constexpr const char* kExitDialogObject = "GlavnaSkripta";
inline constexpr const char* kExitDialogMethod = "OtvoriIzlaz";

// The desktop's host: records like the recording host, writes each call as one JSON line to the
// host log, shows no adverts, sends nothing anywhere and answers permissions yes. In a window
// (`interactive`) "pickImage" opens a file chooser and dropped pictures count as picks; with
// actions (windowed runs) it also saves, shares and sets the wallpaper the desktop's way. With
// links, rating, more games and the maker's page open those addresses (a window asks a grown-up
// first), and the exit dialog is the game's own quit question.
class DesktopHost : public RecordingHost {
public:
    explicit DesktopHost(std::string logPath = {}, bool interactive = false);
    ~DesktopHost() override;
    void SetActions(std::unique_ptr<DesktopActions> actions);
    void SetLinks(DesktopLinks links) { links_ = std::move(links); }
    void Call(const std::string& op, const std::vector<std::string>& args = {}) override;
    bool Offers(const std::string& op) const override;
    void Poll() override;

protected:
    void Record(const HostCall& call) override;

private:
    std::FILE* log_ = nullptr;
    std::unique_ptr<DesktopActions> actions_;
    std::unique_ptr<DesktopPicker> picker_;
    DesktopLinks links_;
};

// {"op":"callFlurry","args":["..."]}
std::string ToJsonLine(const HostCall& call);

}  // namespace host
