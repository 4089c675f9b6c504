// http and https in the browser: its fetch carries them, follows redirects (within http and
// https) and checks TLS itself; the callbacks arrive between frames.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <emscripten/fetch.h>

#include "platform/io/web_transport.hpp"

// A run that keeps the page's thread for itself (the scripted tour) gives the browser a moment
// here each frame, so the browser's callbacks finish transfers; the game's page leaves it empty.
extern "C" __attribute__((weak)) void dressup_frame_yield() {}

namespace platform {

namespace {

emscripten_fetch_t* fetchOf(WebRequest::Impl& impl) { return static_cast<emscripten_fetch_t*>(impl.transfer); }

// The browser calls the error callback for a reply outside 200-299 too, with its body loaded:
// a status from the server is a reply, as on the desktop; no status is a failure.
void finish(WebRequest::Impl& impl, emscripten_fetch_t* f, bool ok) {
    using web_transport::Ending;
    const long status = f->status;
    if (impl.tooLarge || f->numBytes > impl.maxBytes) {
        web_transport::Finish(impl, Ending::TooLarge, status);
    } else if (status == 0) {
        web_transport::Finish(impl, Ending::Failed, status,
                              "transfer failed (network, timeout or refused by the browser)");
    } else if (!ok && status < 400) {
        web_transport::Finish(impl, Ending::Failed, status);
    } else {
        impl.body.assign(reinterpret_cast<const std::uint8_t*>(f->data),
                         reinterpret_cast<const std::uint8_t*>(f->data) + f->numBytes);
        web_transport::Finish(impl, Ending::Replied, status);
    }
}

void onSuccess(emscripten_fetch_t* f) {
    if (auto* impl = static_cast<WebRequest::Impl*>(f->userData)) finish(*impl, f, true);
}
void onError(emscripten_fetch_t* f) {
    if (auto* impl = static_cast<WebRequest::Impl*>(f->userData)) finish(*impl, f, false);
}
// A body announced or arriving beyond the limit: Poll stops it (not from inside the callback).
void onProgress(emscripten_fetch_t* f) {
    auto* impl = static_cast<WebRequest::Impl*>(f->userData);
    if (impl && (f->totalBytes > impl->maxBytes || f->dataOffset + f->numBytes > impl->maxBytes)) impl->tooLarge = true;
}

}  // namespace

bool web_transport::Start(WebRequest::Impl& impl) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, std::round(impl.totalSeconds * 1000.0)));
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    attr.userData = &impl;
    impl.transfer = emscripten_fetch(&attr, impl.url.c_str());
    if (!impl.transfer) {
        impl.error = "cannot start the transfer";
        return false;
    }
    return true;
}

void web_transport::Stop(WebRequest::Impl& impl) {
    impl.waiting = false;
    emscripten_fetch_t* f = fetchOf(impl);
    if (!f) return;
    f->userData = nullptr;      // a late callback finds nobody
    emscripten_fetch_close(f);  // cancels it when still running
    impl.transfer = nullptr;
}

void web_transport::Poll(const std::vector<WebRequest::Impl*>& http) {
    dressup_frame_yield();
    // Finished transfers were completed by the browser's callbacks; too large ones stop here.
    for (WebRequest::Impl* impl : http)
        if (!impl->done && impl->tooLarge) Finish(*impl, Ending::TooLarge, fetchOf(*impl) ? fetchOf(*impl)->status : 0);
}

void web_transport::Shutdown() {}

void WebRequest::SetHttpLibrary(const std::string&) {}

const std::string& WebRequest::HttpLibrary() {
    static const std::string none;
    return none;
}

}  // namespace platform
