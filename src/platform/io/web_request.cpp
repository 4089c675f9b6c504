/*
 * Carries out GET requests by URL over libcurl's multi interface, on the thread that calls
 * PollAll. Get picks a path by scheme: http and https add an easy handle to the shared multi
 * handle, while file URLs are only parsed. Each started request joins the engine's active list,
 * which keeps it alive even if the caller drops its pointer. PollAll then moves the transfers on,
 * onBody gathers their bytes, and finishHttp or finishFile records the outcome before finished
 * requests leave the list. Results are settled once done is true.
 */
#include "platform/io/web_request.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <curl/curl.h>

#include "platform/core/files.hpp"

namespace platform {

// State of one request. It lives on the heap behind impl_, so the addresses handed to curl (the
// Impl itself and curlError) stay valid until releaseEasy detaches the handle.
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
    // Set by onBody when it refuses a chunk, so finishHttp can tell the size limit from other
    // write failures.
    bool tooLarge = false;
    std::filesystem::path file;
    CURL* easy = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr double kConnectTimeoutSeconds = 10;
constexpr long kMaxRedirects = 5;

struct Engine {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active;
    double timeoutSeconds = 30.0;
    std::size_t maxBytes = 16u << 20;

    // Aborting first takes each easy handle out of the multi handle, which has to happen before
    // curl_multi_cleanup.
    ~Engine() {
        for (auto& r : active) r->Abort();
        active.clear();
        if (multi) curl_multi_cleanup(multi);
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

// Creates the multi handle on first use, so a program that loads only files never starts curl.
// Global initialisation is tried once; if it failed, this returns null on each call and startHttp
// reports the error.
CURLM* multiHandle() {
    Engine& e = engine();
    if (!e.multi) {
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (initialised) e.multi = curl_multi_init();
    }
    return e.multi;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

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
    const std::string host = lower(rest.substr(0, slash));
    if (slash == std::string::npos || (!host.empty() && host != "localhost")) {
        error = "file URL must name a local path: " + url;
        return std::nullopt;
    }
    std::string path;
    for (std::size_t i = slash; i < rest.size(); ++i) {
        if (rest[i] == '?' || rest[i] == '#') break;
        // An escape needs two hex digits after the percent sign; otherwise the sign is kept as it
        // stands, as in a path ending in "%2". For "%20" the byte is 2 * 16 + 0 = 32, a space.
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    // "%00" decodes to a NUL, which would end the path early in system calls that take C strings.
    if (path.find('\0') != std::string::npos) {
        error = "file URL contains a NUL byte";
        return std::nullopt;
    }
    return std::filesystem::path(path);
}

// Called by curl from within curl_multi_perform for each piece of the body. Returning a count
// other than n makes curl end the transfer with a write error, which reaches finishHttp through
// PollAll.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* impl = static_cast<WebRequest::Impl*>(user);
    const std::size_t n = size * count;
    // A body of exactly maxBytes is accepted. With a limit of 100 and 80 bytes held, a piece of 20
    // fits and one of 21 is refused.
    if (impl->body.size() + n > impl->maxBytes) {
        impl->tooLarge = true;
        return 0;  // makes the library abort the transfer
    }
    // An exception, such as one from a failed allocation, must not pass through curl's C frames,
    // so it becomes a failed write.
    try {
        impl->body.insert(impl->body.end(), data, data + n);
    } catch (...) {
        return 0;
    }
    return n;
}

std::string tooLargeText(std::size_t maxBytes) { return "response larger than " + std::to_string(maxBytes) + " bytes"; }

// Detaches the handle from the multi handle before freeing it, the order curl requires. Clearing
// the pointer makes repeat calls harmless, so finishHttp, Abort and the destructor can each call
// it.
void releaseEasy(WebRequest::Impl& impl) {
    if (!impl.easy) return;
    if (engine().multi) curl_multi_remove_handle(engine().multi, impl.easy);
    curl_easy_cleanup(impl.easy);
    impl.easy = nullptr;
}

void finishHttp(WebRequest::Impl& impl, CURLcode result) {
    // The status has to be read while the handle exists, so this comes before releaseEasy.
    curl_easy_getinfo(impl.easy, CURLINFO_RESPONSE_CODE, &impl.code);
    if (result != CURLE_OK) {
        if (impl.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            impl.error = tooLargeText(impl.maxBytes);
        else
            impl.error = impl.curlError[0] ? impl.curlError : curl_easy_strerror(result);
        impl.body.clear();  // never hand out part of a body
    } else if (impl.code >= 400) {
        // The body is kept here, so bytes() and text() still give the server's error page, while
        // image() refuses it because error is set.
        impl.error = "HTTP " + std::to_string(impl.code);
    }
    releaseEasy(impl);
    impl.done = true;
}

// Runs from PollAll, not from Get, so a file request is still pending when Get returns, like a web
// one. The read blocks the polling thread. Setting done first covers each return below.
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

// Sets up one easy handle and adds it to the multi handle. On failure it returns false with error
// set and easy null, and Get marks the request done.
bool startHttp(WebRequest::Impl& impl) {
    CURLM* multi = multiHandle();
    if (!multi) {
        impl.error = "web transfers are unavailable";
        return false;
    }
    impl.easy = curl_easy_init();
    if (!impl.easy) {
        impl.error = "web transfers are unavailable";
        return false;
    }
    const long totalMs = static_cast<long>(std::llround(impl.totalSeconds * 1000.0));
    const long connectMs = static_cast<long>(std::llround(impl.connectSeconds * 1000.0));
    CURL* h = impl.easy;
    curl_easy_setopt(h, CURLOPT_URL, impl.url.c_str());
    // PollAll gets the Impl back from a finished handle through this pointer.
    curl_easy_setopt(h, CURLOPT_PRIVATE, &impl);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, impl.curlError);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &impl);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The connect limit is capped by the total: 10 s to connect with 5 s in total gives 5000 ms.
    // The floor of 1 ms matters because curl reads 0 as its default here, and as no limit for the
    // total below.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::min(connectMs, totalMs)));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::max(1L, totalMs));
    // Keeps curl from using signals for timeouts, which would affect the whole process.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses early when the server announces the size; onBody catches the rest.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(impl.maxBytes));
    curl_easy_setopt(h, CURLOPT_USERAGENT, "dressup/1.0");
    // A handle that was not added has nothing to detach from, so it is freed directly.
    if (curl_multi_add_handle(multi, h) != CURLM_OK) {
        curl_easy_cleanup(h);
        impl.easy = nullptr;
        impl.error = "cannot start the transfer";
        return false;
    }
    return true;
}

}  // namespace

WebRequest::WebRequest() : impl_(std::make_unique<Impl>()) {}

WebRequest::~WebRequest() { releaseEasy(*impl_); }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Get(url, Limits{}); }

namespace {
// Rejects NaN and infinity as well as zero and negatives, so Get falls back to its defaults for
// them.
bool positive(double s) { return std::isfinite(s) && s > 0; }
}  // namespace

// Returns a request in each case, never null; failures show through isDone and error. Limits are
// fixed here, so later calls to the setters leave this request alone.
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
    if (!impl_->done || !impl_->error.empty()) return std::nullopt;
    return DecodeImage(impl_->body);
}

// Leaves the active list untouched, so it can be called while that list is being walked; the next
// PollAll drops the entry.
void WebRequest::Abort() {
    if (impl_->done) return;
    releaseEasy(*impl_);
    impl_->body.clear();
    impl_->error = "aborted";
    impl_->done = true;
}

void WebRequest::PollAll() {
    Engine& e = engine();
    if (e.active.empty()) return;
    if (e.multi) {
        int running = 0;
        curl_multi_perform(e.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(e.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Impl* impl = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &impl);
            // finishHttp frees the easy handle, and msg does not outlive its removal. The result
            // is passed by value, and msg is not used afterwards.
            if (impl) finishHttp(*impl, msg->data.result);
        }
    }
    for (auto& r : e.active)
        if (!r->impl_->done && r->impl_->kind == Impl::Kind::File) finishFile(*r->impl_);
    // Dropping the entry may destroy the request if nobody else holds it.
    std::erase_if(e.active, [](const std::shared_ptr<WebRequest>& r) { return r->impl_->done; });
}

void WebRequest::SetTimeoutSeconds(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) engine().timeoutSeconds = std::max(seconds, 0.001);
}

void WebRequest::SetMaxBytes(std::size_t bytes) { engine().maxBytes = bytes; }

void WebRequest::AbortAll() {
    Engine& e = engine();
    // The list is moved out first, so the engine already has no active requests while the aborts
    // run.
    auto active = std::move(e.active);
    e.active.clear();
    for (auto& r : active) r->Abort();
}

// Counts by done, not by list size, because aborted requests stay listed until the next poll.
std::size_t WebRequest::ActiveCount() {
    const Engine& e = engine();
    return static_cast<std::size_t>(
        std::count_if(e.active.begin(), e.active.end(), [](const auto& r) { return !r->impl_->done; }));
}

}  // namespace platform
