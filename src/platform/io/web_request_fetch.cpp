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

void finish(WebRequest::Impl& impl, emscripten_fetch_t* f, bool ok) {
    impl.code = f->status;
    if (impl.tooLarge || f->numBytes > impl.maxBytes) {
        impl.error = TooLargeText(impl.maxBytes);
    } else if (!ok && f->status == 0) {
        impl.error = "transfer failed (network, timeout or refused by the browser)";
    } else if (impl.code >= 400) {
        impl.error = "HTTP " + std::to_string(impl.code);
    } else if (!ok) {
        impl.error = "transfer failed";
    } else {
        impl.body.assign(reinterpret_cast<const std::uint8_t*>(f->data),
                         reinterpret_cast<const std::uint8_t*>(f->data) + f->numBytes);
    }
    if (!impl.error.empty()) impl.body.clear();  // never hand out part of a body
    web_transport::Stop(impl);
    impl.done = true;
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
        if (!impl->done && impl->tooLarge) {
            Stop(*impl);
            impl->error = TooLargeText(impl->maxBytes);
            impl->done = true;
        }
}

void web_transport::Shutdown() {}

void WebRequest::SetHttpLibrary(const std::string&) {}

const std::string& WebRequest::HttpLibrary() {
    static const std::string none;
    return none;
}

}  // namespace platform
