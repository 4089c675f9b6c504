// http and https over libcurl's multi interface, driven from the frame loop. The library (with
// its TLS stack) is opened on a worker thread when the frame loop first drives a transfer, not
// linked: the game starts without binding it, a transfer asked for while the first frame is made
// never holds that frame up, and a machine without it stays offline.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

#include <curl/curl.h>

#include "platform/core/log.hpp"
#include "platform/dynlib/library.hpp"
#include "platform/io/web_transport.hpp"

#ifndef DRESSUP_CURL_LIBRARY
#define DRESSUP_CURL_LIBRARY "libcurl.so.4"
#endif

namespace platform {

namespace {

constexpr long kMaxRedirects = 5;

// Every libcurl function the transfers call: the table's field, the library's name.
#define DRESSUP_CURL_CALLS(X)                        \
    X(global_init, curl_global_init)                 \
    X(multi_init, curl_multi_init)                   \
    X(multi_cleanup, curl_multi_cleanup)             \
    X(multi_add_handle, curl_multi_add_handle)       \
    X(multi_remove_handle, curl_multi_remove_handle) \
    X(multi_perform, curl_multi_perform)             \
    X(multi_info_read, curl_multi_info_read)         \
    X(easy_init, curl_easy_init)                     \
    X(easy_cleanup, curl_easy_cleanup)               \
    X(easy_setopt, curl_easy_setopt)                 \
    X(easy_getinfo, curl_easy_getinfo)               \
    X(easy_strerror, curl_easy_strerror)

struct Curl {
#define DRESSUP_CURL_FIELD(field, name) decltype(&::name) field = nullptr;
    DRESSUP_CURL_CALLS(DRESSUP_CURL_FIELD)
#undef DRESSUP_CURL_FIELD
};

// What the loader thread came to.
struct Loaded {
    std::optional<Curl> api;
    CURLM* multi = nullptr;
    std::string error;
};

Loaded load(const std::string& file) {
    Loaded out;
    SharedLibrary lib(file);
    Curl c;
#define DRESSUP_CURL_BIND(field, name) &&lib.Bind(c.field, #name)
    const bool all = lib.ok() DRESSUP_CURL_CALLS(DRESSUP_CURL_BIND);
#undef DRESSUP_CURL_BIND
    if (!all) {
        out.error = lib.error();
        return out;
    }
    // Once per process (libcurl counts the calls); it reads the TLS stack's settings, which is
    // why it runs here and not on the frame's thread.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        out.error = "libcurl did not start";
        return out;
    }
    out.multi = c.multi_init();
    if (!out.multi) {
        out.error = "libcurl did not start";
        return out;
    }
    lib.Keep();
    out.api = c;
    return out;
}
#undef DRESSUP_CURL_CALLS

enum class Library { NotLoaded, Loading, Ready, Missing };

struct Transport {
    std::string file = DRESSUP_CURL_LIBRARY;
    Library state = Library::NotLoaded;
    std::thread loader;
    std::atomic<bool> loaderDone{false};
    Loaded loaded;  // the loader's result, read once it is done
    std::optional<Curl> api;
    CURLM* multi = nullptr;
    std::string missing;  // why there are no transfers, once known
};

// Never destroyed: a request that outlives the program's statics still finds it.
Transport& transport() {
    static auto* t = new Transport();
    return *t;
}

// Takes in the loader's result; said in the log from the frame's thread only (the log is not
// shared between threads, nor there any more once the program's statics are going).
void adopt(Transport& t, bool say) {
    t.loader.join();
    t.loaderDone = false;
    if (t.loaded.api) {
        t.api = t.loaded.api;
        t.multi = t.loaded.multi;
        t.state = Library::Ready;
        return;
    }
    t.state = Library::Missing;
    t.missing = "offline: the transfer library " + t.file + " cannot be used (" + t.loaded.error + ")";
    if (say)
        Debug::LogWarning("Web transfers unavailable: the transfer library " + t.file + " cannot be used (" +
                          t.loaded.error + "); the game stays offline");
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* impl = static_cast<WebRequest::Impl*>(user);
    const std::size_t n = size * count;
    if (impl->body.size() + n > impl->maxBytes) {
        impl->tooLarge = true;
        return 0;  // makes the library abort the transfer
    }
    try {
        impl->body.insert(impl->body.end(), data, data + n);
    } catch (...) {
        return 0;
    }
    return n;
}

void finish(WebRequest::Impl& impl, CURLcode result) {
    using web_transport::Ending;
    const Curl& c = *transport().api;
    long status = 0;
    c.easy_getinfo(impl.transfer, CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_OK)
        web_transport::Finish(impl, Ending::Replied, status);
    else if (impl.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        web_transport::Finish(impl, Ending::TooLarge, status);
    else
        web_transport::Finish(impl, Ending::Failed, status,
                              impl.transportError[0] ? impl.transportError : c.easy_strerror(result));
}

void fail(WebRequest::Impl& impl, std::string error) {
    impl.waiting = false;
    impl.error = std::move(error);
    impl.done = true;
}

// Hands the transfer to libcurl, with what is left of its time since it was asked for.
bool startNow(WebRequest::Impl& impl, std::string& error) {
    Transport& t = transport();
    const Curl& c = *t.api;
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - impl.requested).count();
    const double left = impl.totalSeconds - waited;
    if (left <= 0) {
        error = "timed out before the transfer could start";
        return false;
    }
    CURL* h = c.easy_init();
    if (!h) {
        error = "web transfers are unavailable";
        return false;
    }
    const long totalMs = std::max(1L, static_cast<long>(std::llround(left * 1000.0)));
    const long connectMs = static_cast<long>(std::llround(impl.connectSeconds * 1000.0));
    c.easy_setopt(h, CURLOPT_URL, impl.url.c_str());
    c.easy_setopt(h, CURLOPT_PRIVATE, &impl);
    c.easy_setopt(h, CURLOPT_ERRORBUFFER, impl.transportError);
    c.easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    c.easy_setopt(h, CURLOPT_WRITEDATA, &impl);
    c.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    c.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::min(connectMs, totalMs)));
    c.easy_setopt(h, CURLOPT_TIMEOUT_MS, totalMs);
    c.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses early when the server announces the size; onBody catches the rest.
    c.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(impl.maxBytes));
    c.easy_setopt(h, CURLOPT_USERAGENT, "dressup/1.0");
    if (c.multi_add_handle(t.multi, h) != CURLM_OK) {
        c.easy_cleanup(h);
        error = "cannot start the transfer";
        return false;
    }
    impl.transfer = h;
    impl.waiting = false;
    return true;
}

}  // namespace

bool web_transport::Start(WebRequest::Impl& impl) {
    Transport& t = transport();
    switch (t.state) {
        case Library::Ready: {
            std::string error;
            if (startNow(impl, error)) return true;
            impl.error = std::move(error);
            return false;
        }
        case Library::Missing: impl.error = t.missing; return false;
        case Library::NotLoaded:
        case Library::Loading: impl.waiting = true; return true;
    }
    return false;
}

void web_transport::Stop(WebRequest::Impl& impl) {
    impl.waiting = false;
    if (!impl.transfer) return;
    Transport& t = transport();
    t.api->multi_remove_handle(t.multi, impl.transfer);
    t.api->easy_cleanup(impl.transfer);
    impl.transfer = nullptr;
}

void web_transport::Poll(const std::vector<WebRequest::Impl*>& http) {
    Transport& t = transport();
    if (t.state == Library::Loading && t.loaderDone.load(std::memory_order_acquire)) adopt(t, true);
    const bool waiting = std::any_of(http.begin(), http.end(), [](const auto* i) { return i->waiting; });
    if (waiting && t.state == Library::NotLoaded) {
        t.state = Library::Loading;
        t.loader = std::thread([&t, file = t.file] {
            t.loaded = load(file);
            t.loaderDone.store(true, std::memory_order_release);
        });
        return;
    }
    if (waiting && t.state != Library::Loading)
        for (WebRequest::Impl* impl : http) {
            if (!impl->waiting) continue;
            std::string error = t.missing;
            if (t.state == Library::Ready && startNow(*impl, error)) continue;
            fail(*impl, std::move(error));
        }
    if (t.state != Library::Ready || http.empty()) return;
    int running = 0;
    t.api->multi_perform(t.multi, &running);
    int left = 0;
    while (CURLMsg* msg = t.api->multi_info_read(t.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest::Impl* impl = nullptr;
        t.api->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &impl);
        if (impl) finish(*impl, msg->data.result);
    }
}

void web_transport::Shutdown() {
    Transport& t = transport();
    // A load still under way finishes first: the library must not be half open at exit.
    if (t.state == Library::Loading) adopt(t, false);
    if (t.multi) t.api->multi_cleanup(t.multi);
    t.multi = nullptr;
    t.api.reset();
    t.state = Library::NotLoaded;
}

void WebRequest::SetHttpLibrary(const std::string& file) {
    AbortAll();
    web_transport::Shutdown();
    transport().file = file;
}

const std::string& WebRequest::HttpLibrary() { return transport().file; }

}  // namespace platform
