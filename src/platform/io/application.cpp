#include "platform/io/application.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/core/log.hpp"
#include "platform/io/programs.hpp"

namespace platform::Application {
namespace {

struct State {
    std::filesystem::path dataDir;
    bool dataDirReady = false;
    std::function<bool(const std::string&)> openHandler;
    std::vector<std::string> opened;
};

State& state() {
    static State s;
    return s;
}

std::atomic<bool> quitRequested{false};
// Written by the signal handler: a lock-free atomic is all a handler may touch.
std::atomic<int> terminationSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

#ifndef __EMSCRIPTEN__
void onTerminationSignal(int signal) { terminationSignal.store(signal); }
#endif

std::filesystem::path defaultDataDir() {
    // Relative values are ignored, as the XDG rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "dressup";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the account's passwd entry; if that gives nothing
    // either, the working directory is used.
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "dressup";
    return std::filesystem::current_path() / "dressup-data";
}

// For log lines: an address may carry anything, so control characters never reach the log.
std::string printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

#ifdef __EMSCRIPTEN__
// In a page: a new tab, cut off from this one (no opener), for an address already checked.
// The JavaScript inside EM_JS and EM_ASM is not C++: it stays as written.
// clang-format off
EM_JS(int, dressup_open_tab, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;  // with noopener the browser hands back null even when the tab opened
});

bool launchBrowser(const std::string& url) { return dressup_open_tab(url.c_str()) != 0; }
#else
bool launchBrowser(const std::string& url) {
    // Found like every helper program: never in the working folder, whatever $PATH says.
    const std::filesystem::path opener = Programs::Find("xdg-open");
    if (opener.empty()) {
        Debug::LogError("Application.OpenURL: cannot start xdg-open: it is not installed in a folder of the search path");
        return false;
    }
    return Programs::Start({opener, {url}, {}}) > 0;
}
#endif

}  // namespace

void SetDataDir(const std::filesystem::path& folder) {
    state().dataDir = folder;
    // Makes the next persistentDataPath call create the new folder. An empty path brings the
    // default back.
    state().dataDirReady = false;
}

const std::filesystem::path& persistentDataPath() {
    State& s = state();
    if (s.dataDir.empty()) s.dataDir = defaultDataDir();
    if (!s.dataDirReady) {
        std::error_code ec;
        std::filesystem::create_directories(s.dataDir, ec);
        if (ec) Debug::LogError("cannot create the data folder " + s.dataDir.string() + ": " + ec.message());
        s.dataDirReady = true;
    }
    return s.dataDir;
}

const std::filesystem::path& dataPath() {
    return persistentDataPath();
}

bool IsOpenableURL(const std::string& url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;  // a scheme alone is no address
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Debug::LogWarning("Application.OpenURL refused: \"" + printable(url) + "\"");
        return false;
    }
    State& s = state();
    // A handler that wants the real launch must call LaunchURL; calling OpenURL would enter the
    // handler again. Its true result is what gets the address recorded.
    const bool ok = s.openHandler ? s.openHandler(url) : launchBrowser(url);
    if (ok) s.opened.push_back(url);
    return ok;
}

bool LaunchURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Debug::LogWarning("Application.OpenURL refused: \"" + printable(url) + "\"");
        return false;
    }
    return launchBrowser(url);
}

void SetOpenURLHandler(std::function<bool(const std::string&)> handler) {
    state().openHandler = std::move(handler);
}

const std::vector<std::string>& OpenedURLs() {
    return state().opened;
}

void ClearOpenedURLs() {
    state().opened.clear();
}

bool SetClipboardText(const std::string& text) {
    // Without SDL video this returns false quietly; only a refusal by SDL itself is logged.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Debug::LogWarning(std::string("Clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Quit() {
    // Only raises the flag, which stays up until ClearQuit; the caller carries on running.
    quitRequested = true;
}

bool QuitRequested() {
    return quitRequested || terminationSignal.load() != 0;
}

void ClearQuit() {
    quitRequested = false;
}

void CatchTerminationSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A second signal finds the default back: a run that does not end in order still ends.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
#endif
}

int TerminationSignal() {
    return terminationSignal.load();
}

std::string SignalName(int signal) {
    if (signal == SIGTERM) return "SIGTERM";
    if (signal == SIGINT) return "SIGINT";
    return "signal " + std::to_string(signal);
}

}  // namespace platform::Application
// clang-format on
