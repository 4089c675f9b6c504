#pragma once
// GET of text, bytes or an image by URL. http and https go through one transfer engine driven
// from the frame loop (PollAll once per frame); file:/// URLs are read from disk on the next
// poll. TLS verification stays on; at most 5 redirects, within http and https. On the desktop
// the transfer library is opened on a worker thread the first time a frame drives an http
// transfer (those wait for it, their time limits running); without it every http transfer
// fails with an "offline" error. A routine waits for a transfer with `co_await request`.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/image.hpp"
#include "platform/core/routine.hpp"

namespace platform {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // What one transfer may take. Zero fields take the engine-wide values (SetTimeoutSeconds,
    // SetMaxBytes; 10 s to connect).
    struct Limits {
        double connectSeconds = 0;
        double totalSeconds = 0;
        std::size_t maxBytes = 0;
    };

    // Starts at once. Any scheme other than http, https and file fails at once with an error.
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    static std::shared_ptr<WebRequest> Get(const std::string& url, const Limits& limits);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const;
    // "" when the transfer succeeded; an HTTP status of 400 or more is an error.
    const std::string& error() const;
    // HTTP status of the last response; 0 for file URLs and when no response came.
    long responseCode() const;
    const std::string& url() const;
    const std::vector<std::uint8_t>& bytes() const;
    std::string text() const;
    // Decodes the body (PNG or JPEG) each call.
    std::optional<Image> image() const;

    // Stops the transfer; it is done with the error "aborted". Nothing happens once done.
    void Abort();

    // Drives every transfer; called each frame.
    static void PollAll();
    // Apply to transfers started afterwards. Total time (connecting takes at most 10 s of it).
    static void SetTimeoutSeconds(double seconds);
    // A body beyond this aborts the transfer with an error.
    static void SetMaxBytes(std::size_t bytes);
    static void AbortAll();
    // Transfers not yet done.
    static std::size_t ActiveCount();
    // The desktop's transfer library (default: the libcurl the game was built against); aborts
    // every transfer, and the next http transfer opens this one. The browser carries its own.
    static void SetHttpLibrary(const std::string& file);
    static const std::string& HttpLibrary();

    struct Impl;

private:
    WebRequest();
    std::unique_ptr<Impl> impl_;
};

// `co_await request` in a routine resumes once the transfer is done.
inline detail::WaitAwaiter operator co_await(const std::shared_ptr<WebRequest>& request) {
    return WaitUntil([request] { return !request || request->isDone(); });
}

}  // namespace platform
