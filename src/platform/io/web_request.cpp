/*
 * Keeps the list of transfers in progress and carries each request from its URL to a body or an
 * error. Get picks http or file by the scheme, fixes the limits and queues the request if it could
 * start. PollAll then hands the http ones to web_transport, reads the file ones from disk and
 * drops those that are done. One Engine holds the list and the default limits without a lock, so
 * these calls belong on one thread. An ended request has its done flag set and stays readable for
 * as long as someone holds it.
 */
#include "platform/io/web_request.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/files.hpp"
#include "platform/io/web_transport.hpp"

namespace platform {

namespace {

constexpr double kConnectTimeoutSeconds = 10;

struct Engine {
    // Owning pointers: a request its caller has dropped still runs to its end, and the raw Impl
    // pointers given to the transport stay valid meanwhile.
    std::vector<std::shared_ptr<WebRequest>> active;
    std::vector<WebRequest::Impl*> http;  // PollAll's, kept so a frame allocates nothing
    double timeoutSeconds = 30.0;
    // 16 * 1,048,576 = 16,777,216 bytes.
    std::size_t maxBytes = 16u << 20;

    // Aborting comes before Shutdown, because stopping a running transfer still needs the library
    // that Shutdown lets go.
    ~Engine() {
        for (auto& r : active) r->Abort();
        active.clear();
        web_transport::Shutdown();
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

std::string lower(std::string_view s) {
    std::string out(s);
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
    // Needs a URL whose scheme is "file" in any letter case: 4 letters and "://" make the 7
    // skipped.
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
        // "%20" gives 2 * 16 + 0 = 32, a space. A '%' without two hex digits after it is kept as
        // it stands. An encoded "%3F" becomes a '?' in the name, since the cut above looks at the
        // undecoded text.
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

// Reads the whole file within the calling frame. The request counts as done whatever the outcome,
// so a failed read is not tried again.
void finishFile(WebRequest::Impl& impl) {
    impl.done = true;
    Files::ReadResult read;
    auto bytes = Files::ReadAll(impl.file, impl.maxBytes, &read);
    switch (read.status) {
        case Files::ReadStatus::Ok: impl.body = std::move(*bytes); return;
        case Files::ReadStatus::Missing: impl.error = "file not found: " + impl.file.string(); return;
        case Files::ReadStatus::NotAFile: impl.error = "not a regular file: " + impl.file.string(); return;
        case Files::ReadStatus::TooLarge: impl.error = TooLargeText(impl.maxBytes); return;
        case Files::ReadStatus::Failed:
            impl.error = "cannot read file: " + impl.file.string() + " (" + read.error + ")";
            return;
    }
}

bool positive(double s) { return std::isfinite(s) && s > 0; }

}  // namespace

std::string TooLargeText(std::size_t maxBytes) { return "response larger than " + std::to_string(maxBytes) + " bytes"; }

// An HTTP error such as 404 sets the error but keeps the body, so the server's answer can still be
// read. A transfer that was cut short loses its partial body.
void web_transport::Finish(WebRequest::Impl& impl, Ending ending, long status, const std::string& words) {
    impl.code = status;
    switch (ending) {
        case Ending::Replied:
            if (status >= 400) impl.error = "HTTP " + std::to_string(status);
            break;
        case Ending::TooLarge: impl.error = TooLargeText(impl.maxBytes); break;
        case Ending::Failed: impl.error = words.empty() ? "transfer failed" : words; break;
    }
    if (ending != Ending::Replied) impl.body.clear();
    Stop(impl);
    impl.done = true;
}

WebRequest::WebRequest() : impl_(std::make_unique<Impl>()) {}

WebRequest::~WebRequest() { web_transport::Stop(*impl_); }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Get(url, Limits{}); }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const Limits& limits) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    Impl& impl = *request->impl_;
    Engine& e = engine();
    impl.url = url;
    // Time spent waiting for the transfer library counts against totalSeconds from here.
    impl.requested = std::chrono::steady_clock::now();
    impl.maxBytes = limits.maxBytes > 0 ? limits.maxBytes : e.maxBytes;
    // Zero, negative, infinite and NaN values fall back to the engine's timeout; 0.0001 is raised
    // to one millisecond.
    impl.totalSeconds = positive(limits.totalSeconds) ? std::max(limits.totalSeconds, 0.001) : e.timeoutSeconds;
    impl.connectSeconds = positive(limits.connectSeconds) ? limits.connectSeconds : kConnectTimeoutSeconds;

    const std::size_t colon = url.find("://");
    const std::string scheme = colon == std::string::npos ? std::string() : lower(url.substr(0, colon));
    bool started = false;
    if (scheme == "http" || scheme == "https") {
        impl.kind = Impl::Kind::Http;
        started = web_transport::Start(impl);
    } else if (scheme == "file") {
        impl.kind = Impl::Kind::File;
        if (auto path = filePathOf(url, impl.error)) {
            impl.file = std::move(*path);
            started = true;
        }
    } else {
        impl.error = "unsupported URL scheme: " + (scheme.empty() ? std::string("(none)") : scheme);
    }
    // A request that could not start is returned already done with its error, never as null, and
    // does not enter the list.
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

// Until the request is done this may be a partial body that still grows.
const std::vector<std::uint8_t>& WebRequest::bytes() const { return impl_->body; }

std::string WebRequest::text() const { return std::string(impl_->body.begin(), impl_->body.end()); }

std::optional<Image> WebRequest::image() const {
    // Keeps the body of an error reply, often a web page, away from the decoder.
    if (!impl_->done || !impl_->error.empty()) return std::nullopt;
    return DecodeImage(impl_->body);
}

void WebRequest::Abort() {
    if (impl_->done) return;
    web_transport::Stop(*impl_);
    impl_->body.clear();
    impl_->error = "aborted";
    impl_->done = true;
}

// A finished request leaves the list at the end of the poll.
void WebRequest::PollAll() {
    Engine& e = engine();
    e.http.clear();
    for (auto& r : e.active)
        if (!r->impl_->done && r->impl_->kind == Impl::Kind::Http) e.http.push_back(r->impl_.get());
    // Called even with an empty list, so that a library load that has ended is still taken in.
    web_transport::Poll(e.http);
    if (e.active.empty()) return;
    for (auto& r : e.active)
        if (!r->impl_->done && r->impl_->kind == Impl::Kind::File) finishFile(*r->impl_);
    std::erase_if(e.active, [](const std::shared_ptr<WebRequest>& r) { return r->impl_->done; });
}

void WebRequest::SetTimeoutSeconds(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) engine().timeoutSeconds = std::max(seconds, 0.001);
}

void WebRequest::SetMaxBytes(std::size_t bytes) { engine().maxBytes = bytes; }

void WebRequest::AbortAll() {
    Engine& e = engine();
    // The list is emptied before the first Abort, so the loop runs over its own copy of the
    // pointers.
    auto active = std::move(e.active);
    e.active.clear();
    for (auto& r : active) r->Abort();
}

// Counts by the done flag because an aborted request stays listed until the next PollAll.
std::size_t WebRequest::ActiveCount() {
    const Engine& e = engine();
    return static_cast<std::size_t>(
        std::count_if(e.active.begin(), e.active.end(), [](const auto& r) { return !r->impl_->done; }));
}

}  // namespace platform
