#pragma once
// Inside WebRequest: the shared logic (web_request.cpp: addresses, file URLs, limits, the list of
// transfers) and the transport that carries http and https, libcurl on the desktop
// (web_request_curl.cpp) or the browser's fetch (web_request_fetch.cpp). Only those files
// include it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/web_request.hpp"

namespace platform {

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
    std::chrono::steady_clock::time_point requested;  // Get: the time limits count from here
    bool tooLarge = false;
    std::filesystem::path file;
    // The transport's: its handle while it carries the transfer, whether the transfer waits for
    // the transport to be ready, and its own words for a failure.
    void* transfer = nullptr;
    bool waiting = false;
    char transportError[256] = {};
};

std::string TooLargeText(std::size_t maxBytes);

namespace web_transport {

// How a transfer that a transport carried came to its end.
enum class Ending {
    Replied,   // the server's whole reply arrived (any status)
    TooLarge,  // the body went past the transfer's limit
    Failed,    // no whole reply: the network, a time limit, a refused address or redirect
};
// The one rule every transport ends a transfer by (web_request.cpp), so the desktop and the
// browser report alike: the status is kept; a reply of 400 or more fails with "HTTP <status>" and
// keeps its body (it is the server's whole answer); a body past the limit fails with
// TooLargeText; a failure fails with the transport's own words (or "transfer failed"). A
// transfer that did not end in a reply never hands out a body, not even part of one. Then the
// transport lets go of the transfer (Stop) and it is done.
void Finish(WebRequest::Impl& impl, Ending ending, long status, const std::string& words = {});

// Starts carrying an http or https transfer; false, with impl.error set, when it cannot. A
// transport that is not ready yet marks it waiting and starts it from Poll.
bool Start(WebRequest::Impl& impl);
// Stops carrying it and frees the handle; nothing when it carries nothing.
void Stop(WebRequest::Impl& impl);
// Once per frame with the http transfers not done: moves them on, finishing those that ended.
void Poll(const std::vector<WebRequest::Impl*>& http);
// The end of the run: whatever the transport runs by itself stops.
void Shutdown();

}  // namespace web_transport

}  // namespace platform
