/*
 * Routes the game's named operations to whichever host is installed, and carries the host's
 * replies back as queued messages to scene objects. On the desktop a call is recorded and logged
 * first, then given to the desktop actions, and only if they don't take it does it reach the links
 * or the quit question. Replies are held by object name and looked up at delivery, so the target
 * has to exist only then.
 */
#include "host/host.hpp"

#include <cstdio>

#include "host/desktop_actions.hpp"
#include "host/desktop_picker.hpp"

#include "platform/core/log.hpp"
#include "platform/io/application.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

namespace host {
namespace {
// Built on first use and starting as NoHost, so Get has something to return before any Set.
std::unique_ptr<Host>& slot() {
    static std::unique_ptr<Host> h = std::make_unique<NoHost>();
    return h;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}
}  // namespace

Host& Host::Get() { return *slot(); }
// Null puts NoHost back, so the slot is never left empty. The former host is destroyed along with
// its undelivered callbacks, so a reference from an earlier Get must not be kept across this.
void Host::Set(std::unique_ptr<Host> host) { slot() = host ? std::move(host) : std::make_unique<NoHost>(); }

void Host::Callback(std::string objectName, std::string method, std::string arg) {
    callbacks_.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

void Host::DeliverCallbacks() {
    while (!callbacks_.empty()) {
        // Taken off the queue before it is sent, so the receiver may queue further callbacks;
        // those go out in this same loop.
        Pending p = std::move(callbacks_.front());
        callbacks_.pop_front();
        platform::GameObject* target = platform::GameObject::FindByName(p.object, true);
        if (!target) {
            platform::Debug::LogWarning("Host callback " + p.method + ": no object \"" + p.object + "\"");
            continue;
        }
        platform::SendMessage(*target, p.method, platform::Value::String(p.arg));
    }
}

std::string ToJsonLine(const HostCall& call) {
    std::string s = "{\"op\":" + jsonString(call.op) + ",\"args\":[";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) s += ",";
        s += jsonString(call.args[i]);
    }
    return s + "]}";
}

void RecordingHost::Record(const HostCall& call) { calls_.push_back(call); }

void RecordingHost::Call(const std::string& op, const std::vector<std::string>& args) {
    Record({op, args});
    // erase returns 1 only if a failure was scripted, and removes it, so just one call fails. The
    // call is already recorded by then.
    if (failNext_.erase(op)) throw HostError("host operation " + op + " failed");
}

bool RecordingHost::Query(const std::string& op) {
    Record({op, {}});
    if (failNext_.erase(op)) throw HostError("host operation " + op + " failed");
    auto it = answers_.find(op);
    // A query with no scripted answer is granted.
    return it == answers_.end() ? true : it->second;
}

std::size_t RecordingHost::Count(const std::string& op) const {
    std::size_t n = 0;
    for (const auto& c : calls_)
        if (c.op == op) ++n;
    return n;
}

std::size_t RecordingHost::Count(const std::string& op, const std::string& arg) const {
    std::size_t n = 0;
    for (const auto& c : calls_)
        if (c.op == op && c.args.size() == 1 && c.args[0] == arg) ++n;
    return n;
}

DesktopHost::DesktopHost(std::string logPath, bool interactive) {
    if (interactive) picker_ = MakeGalleryPicker(*this);
    if (!logPath.empty()) {
        // Mode "w" empties an existing log. If the file can't be opened, log_ stays null and the
        // run goes on without a log.
        log_ = std::fopen(logPath.c_str(), "w");
        if (!log_) platform::Debug::LogWarning("Cannot write the host log \"" + logPath + "\"");
    }
}

DesktopHost::~DesktopHost() {
    if (log_) std::fclose(log_);
}

void DesktopHost::SetActions(std::unique_ptr<DesktopActions> actions) { actions_ = std::move(actions); }

void DesktopHost::Call(const std::string& op, const std::vector<std::string>& args) {
    // Throws on a scripted failure, in which case nothing below runs.
    RecordingHost::Call(op, args);
    if (actions_ && actions_->Perform(op, args)) return;
    // What a phone's host shows itself, the desktop's way: every button a child can see does
    // something.
    auto open = [](const std::function<std::string()>& link) {
        // A missing link and an empty address both end in the warning.
        const std::string url = link ? link() : std::string();
        if (url.empty() || !platform::Application::OpenURL(url)) platform::Debug::LogWarning("No page to open");
    };
    const std::string arg = args.empty() ? std::string() : args[0];
    // MoreGames with an argument opens that address instead of the stored link, but only when a
    // link is set. An operation whose link is unset stays merely recorded.
    if (op == "ShowCustomExitDialog")
        Callback(kExitDialogObject, kExitDialogMethod, "");
    else if (op == "Rate" && links_.rate)
        open(links_.rate);
    else if (op == "MoreGames" && links_.moreGames)
        open(arg.empty() ? links_.moreGames : [arg] { return arg; });
    else if (op == "OpenFacebook" && links_.makersPage)
        open(links_.makersPage);
}

bool DesktopHost::Offers(const std::string& op) const {
    return RecordingHost::Offers(op) && (!actions_ || actions_->Offers(op));
}

void DesktopHost::Poll() {
    if (picker_) picker_->Poll();
    if (actions_) actions_->Poll();
}

void DesktopHost::Record(const HostCall& call) {
    RecordingHost::Record(call);
    // Runs inside the recording step, so the chooser opens before the desktop actions see the
    // call.
    if (call.op == "pickImage" && picker_) picker_->Open();
    if (log_) {
        std::string line = ToJsonLine(call) + "\n";
        std::fwrite(line.data(), 1, line.size(), log_);
        // Flushed per call, so the lines so far survive if the process ends abruptly.
        std::fflush(log_);
    }
}

}  // namespace host
