/*
 * Carries out GET requests by URL through the Emscripten fetch API, where the browser moves the
 * transfers and reports back through callbacks. Get starts a fetch for http and https or parses a
 * file URL, then puts the request on the engine's active list, which keeps it alive while
 * callbacks may still point at its Impl. onSuccess and onError hand over to finishHttp, which
 * copies the body and closes the fetch. PollAll stops transfers that onProgress flagged as too
 * large, reads pending files and drops finished requests.
 */
#include "platform/io/web_request.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <emscripten/fetch.h>

#include "platform/core/files.hpp"

namespace platform {

// State of one request. The fetch holds a raw pointer to it as userData, so it must stay at one
// address until releaseEasy clears that pointer.
struct WebRequest::Impl {
    enum class Kind { Http, File };
    Kind kind = Kind::Http;
    std::string url;
    bool done = false;
    std::string error;
    long code = 0;
    std::vector<std::uint8_t> body;
    std::size_t maxBytes = 0;
    double connectSeconds = 0;
    double totalSeconds = 0;
    // Set in onProgress and acted on later, by PollAll or by finishHttp, whichever comes first.
    bool tooLarge = false;
    std::filesystem::path file;
    // Non-null only while a fetch is open; releaseEasy closes it and resets this.
    emscripten_fetch_t* fetch = nullptr;
};

namespace {

constexpr double kConnectTimeoutSeconds = 10;

struct Engine {
    std::vector<std::shared_ptr<WebRequest>> active;
    double timeoutSeconds = 30.0;
    std::size_t maxBytes = 16u << 20;

    // Aborting closes the open fetches, so no callback is left with a pointer to a destroyed Impl.
    ~Engine() {
        for (auto& r : active) r->Abort();
        active.clear();
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast keeps bytes above 127 from reaching tolower as negative values, for which it is
    // undefined.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns -1 for a character that is not a hex digit, which filePathOf uses to leave malformed
// escapes alone.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "file:///a/b%20c" -> "/a/b c". Only an empty host or "localhost" names this machine.
std::optional<std::filesystem::path> filePathOf(const std::string& url, std::string& error) {
    const std::string rest = url.substr(7);  // after "file://"
    const std::size_t slash = rest.find('/');
    // When there is no slash, substr takes the whole remainder, and the next test refuses the URL
    // before slash is used as an index.
    const std::string host = lower(rest.substr(0, slash));
    if (slash == std::string::npos || (!host.empty() && host != "localhost")) {
        error = "file URL must name a local path: " + url;
        return std::nullopt;
    }
    std::string path;
    for (std::size_t i = slash; i < rest.size(); ++i) {
        if (rest[i] == '?' || rest[i] == '#') break;
        // The bound makes sure both digits exist. "%41" becomes 4 * 16 + 1 = 65, the letter A, and
        // i moves on past the digits; "%zz" is copied unchanged.
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    // Checked after decoding, since a NUL can come from "%00" and would cut the path short
    // wherever it is used as a C string.
    if (path.find('\0') != std::string::npos) {
        error = "file URL contains a NUL byte";
        return std::nullopt;
    }
    return std::filesystem::path(path);
}

std::string tooLargeText(std::size_t maxBytes) { return "response larger than " + std::to_string(maxBytes) + " bytes"; }

// userData is cleared before the close because closing an unfinished fetch can itself run onError.
// Does nothing when no fetch is open, so the destructor can call it after finishHttp or Abort has.
void releaseEasy(WebRequest::Impl& impl) {
    if (!impl.fetch) return;
    impl.fetch->userData = nullptr;      // a late callback finds nobody
    emscripten_fetch_close(impl.fetch);  // cancels it when still running
    impl.fetch = nullptr;
}

// Turns a completed fetch into a result. The size test comes first, so an oversized response is
// reported as such whatever its status. The fetch is closed last because its status and data are
// read until then.
void finishHttp(WebRequest::Impl& impl, emscripten_fetch_t* f, bool ok) {
    impl.code = f->status;
    if (impl.tooLarge || f->numBytes > impl.maxBytes) {
        impl.error = tooLargeText(impl.maxBytes);
    } else if (!ok && f->status == 0) {
        // Status 0 means that no HTTP response was available.
        impl.error = "transfer failed (network, timeout or refused by the browser)";
    } else if (impl.code >= 400) {
        impl.error = "HTTP " + std::to_string(impl.code);
    } else if (!ok) {
        impl.error = "transfer failed";
    } else {
        // The data belongs to the fetch and is freed by the close below, so it has to be copied.
        // Bodies of failed responses are not copied, which leaves bytes() empty for a 404.
        impl.body.assign(reinterpret_cast<const std::uint8_t*>(f->data),
                         reinterpret_cast<const std::uint8_t*>(f->data) + f->numBytes);
    }
    if (!impl.error.empty()) impl.body.clear();  // never hand out part of a body
    releaseEasy(impl);
    impl.done = true;
}

// A null userData means the request was released already, and the event is ignored.
void onSuccess(emscripten_fetch_t* f) {
    if (auto* impl = static_cast<WebRequest::Impl*>(f->userData)) finishHttp(*impl, f, true);
}
void onError(emscripten_fetch_t* f) {
    if (auto* impl = static_cast<WebRequest::Impl*>(f->userData)) finishHttp(*impl, f, false);
}
// A body announced or arriving beyond the limit: PollAll stops it (not from inside the callback).
void onProgress(emscripten_fetch_t* f) {
    auto* impl = static_cast<WebRequest::Impl*>(f->userData);
    // totalBytes is 0 when the server announces no length, so the bytes received are tested as
    // well. With a limit of 1000, an announced 5000 is flagged at the first report; an unannounced
    // body is flagged once a report puts it past 1000.
    if (impl && (f->totalBytes > impl->maxBytes || f->dataOffset + f->numBytes > impl->maxBytes)) impl->tooLarge = true;
}

// Called from PollAll, so a file request stays pending until the next poll. done is set ahead of
// the read, so each case can return directly; code stays 0.
void finishFile(WebRequest::Impl& impl) {
    impl.done = true;
    Files::ReadResult read;
    auto bytes = Files::ReadAll(impl.file, impl.maxBytes, &read);
    switch (read.status) {
        case Files::ReadStatus::Ok: impl.body = std::move(*bytes); return;
        case Files::ReadStatus::Missing: impl.error = "file not found: " + impl.file.string(); return;
        case Files::ReadStatus::NotAFile: impl.error = "not a regular file: " + impl.file.string(); return;
        case Files::ReadStatus::TooLarge: impl.error = tooLargeText(impl.maxBytes); return;
        case Files::ReadStatus::Failed:
            impl.error = "cannot read file: " + impl.file.string() + " (" + read.error + ")";
            return;
    }
}

// The browser follows redirects itself and only within http and https; TLS is its own.
bool startHttp(WebRequest::Impl& impl) {
    emscripten_fetch_attr_t attr;
    // Fills the structure with defaults, so it has to come before the fields are set.
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Has the whole body ready in the fetch's data when onSuccess runs, which finishHttp relies
    // on.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // A total of 2.5 s gives 2500. The floor of 1 ms keeps the value from becoming 0, which would
    // mean no timeout.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, std::round(impl.totalSeconds * 1000.0)));
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    attr.userData = &impl;
    impl.fetch = emscripten_fetch(&attr, impl.url.c_str());
    if (!impl.fetch) {
        impl.error = "cannot start the transfer";
        return false;
    }
    return true;
}

}  // namespace

WebRequest::WebRequest() : impl_(std::make_unique<Impl>()) {}

// Closes a fetch that is still open, so the browser cannot call back into a freed Impl.
WebRequest::~WebRequest() { releaseEasy(*impl_); }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Get(url, Limits{}); }

namespace {
// Infinity and NaN count as not set, so they never reach the conversion to milliseconds.
bool positive(double s) { return std::isfinite(s) && s > 0; }
}  // namespace

// Hands back a request even on failure; one that could not start is already done with its error
// set and never joins the active list. The engine's limits are copied now, so changing them later
// affects only new requests.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const Limits& limits) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    Impl& impl = *request->impl_;
    Engine& e = engine();
    impl.url = url;
    impl.maxBytes = limits.maxBytes > 0 ? limits.maxBytes : e.maxBytes;
    impl.totalSeconds = positive(limits.totalSeconds) ? std::max(limits.totalSeconds, 0.001) : e.timeoutSeconds;
    impl.connectSeconds = positive(limits.connectSeconds) ? limits.connectSeconds : kConnectTimeoutSeconds;

    const std::size_t colon = url.find("://");
    const std::string scheme = colon == std::string::npos ? std::string() : lower(url.substr(0, colon));
    bool started = false;
    if (scheme == "http" || scheme == "https") {
        impl.kind = Impl::Kind::Http;
        started = startHttp(impl);
    } else if (scheme == "file") {
        impl.kind = Impl::Kind::File;
        if (auto path = filePathOf(url, impl.error)) {
            impl.file = std::move(*path);
            started = true;
        }
    } else {
        impl.error = "unsupported URL scheme: " + (scheme.empty() ? std::string("(none)") : scheme);
    }
    if (started)
        e.active.push_back(request);
    else
        impl.done = true;
    return request;
}

bool WebRequest::isDone() const { return impl_->done; }

const std::string& WebRequest::error() const { return impl_->error; }

long WebRequest::responseCode() const { return impl_->code; }

const std::string& WebRequest::url() const { return impl_->url; }

const std::vector<std::uint8_t>& WebRequest::bytes() const { return impl_->body; }

std::string WebRequest::text() const { return std::string(impl_->body.begin(), impl_->body.end()); }

std::optional<Image> WebRequest::image() const {
    // Pending and failed requests give no image, so the decoder sees only complete bodies.
    if (!impl_->done || !impl_->error.empty()) return std::nullopt;
    return DecodeImage(impl_->body);
}

// Closes the fetch but leaves the entry in the active list for PollAll to remove, so the loops
// over that list can call it.
void WebRequest::Abort() {
    if (impl_->done) return;
    releaseEasy(*impl_);
    impl_->body.clear();
    impl_->error = "aborted";
    impl_->done = true;
}

}  // namespace platform

// A run that keeps the page's thread for itself (the scripted tour) gives the browser a moment
// here each frame, so the browser's callbacks finish transfers; the game's page leaves it empty.
extern "C" __attribute__((weak)) void dressup_frame_yield() {}

namespace platform {

void WebRequest::PollAll() {
    // Comes before the list is examined, so requests that callbacks finish during the yield are
    // dropped in this same poll.
    dressup_frame_yield();
    Engine& e = engine();
    if (e.active.empty()) return;
    // Finished transfers were completed by the browser's callbacks; too large ones stop here.
    for (auto& r : e.active) {
        Impl& impl = *r->impl_;
        if (!impl.done && impl.kind == Impl::Kind::Http && impl.tooLarge) {
            // Released before the result is written, so a callback caused by the cancellation
            // finds no userData and cannot finish the request a second time.
            releaseEasy(impl);
            impl.error = tooLargeText(impl.maxBytes);
            impl.done = true;
        }
    }
    for (auto& r : e.active)
        if (!r->impl_->done && r->impl_->kind == Impl::Kind::File) finishFile(*r->impl_);
    std::erase_if(e.active, [](const std::shared_ptr<WebRequest>& r) { return r->impl_->done; });
}

void WebRequest::SetTimeoutSeconds(double seconds) {
    // An unusable value is ignored and the previous timeout stays. Smaller positive ones are
    // raised to 0.001 s, the 1 ms that startHttp can express.
    if (std::isfinite(seconds) && seconds > 0) engine().timeoutSeconds = std::max(seconds, 0.001);
}

void WebRequest::SetMaxBytes(std::size_t bytes) { engine().maxBytes = bytes; }

void WebRequest::AbortAll() {
    Engine& e = engine();
    // Taking the list first leaves the engine empty during the aborts; the local copy holds the
    // requests until they are finished.
    auto active = std::move(e.active);
    e.active.clear();
    for (auto& r : active) r->Abort();
}

// Aborted or completed requests stay listed until the next PollAll, so the list's size alone would
// count too many.
std::size_t WebRequest::ActiveCount() {
    const Engine& e = engine();
    return static_cast<std::size_t>(
        std::count_if(e.active.begin(), e.active.end(), [](const auto& r) { return !r->impl_->done; }));
}

}  // namespace platform
