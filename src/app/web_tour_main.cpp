// The guided tour in a browser page: the game headless (offscreen drawing, a fixed 1/60 s clock)
// driven by its script exactly as on the desktop, with the tour's seed and two synthetic cameras.
// The page keeps running between frames (the module is built to pause inside a frame), so the
// browser's transfers reach the banner server. Screenshots and the host log go to /shots; the
// page reads them and the status (Module.dressupTourStatus) when the tour is over.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_app.hpp"
#include "app/options.hpp"

extern "C" void dressup_frame_yield() { emscripten_sleep(0); }
extern "C" void dressup_keep_dyncall();  // web/library_dressup.js

namespace {
// The banner server from the page's address (?banners=http://...), only http and https.
// The JavaScript inside EM_JS and EM_ASM is not C++: it stays as written.
// clang-format off
EM_JS(char*, dressup_tour_banners, (), {
    const v = new URLSearchParams(location.search).get("banners") || "";
    const low = v.toLowerCase();
    if (!low.startsWith("http://") && !low.startsWith("https://")) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    if (p) stringToUTF8(v, p, n);
    return p;
});
EM_JS(void, dressup_tour_done, (int status), { Module.dressupTourStatus = status; });
}  // namespace

int main() {
    dressup_keep_dyncall();
    EM_ASM({ FS.mkdir("/shots"); FS.mkdir("/data"); });
    Options options;
    options.headless = true;
    options.dataDir = "/data";
    options.assetsDir = "/game/assets";
    options.shotsDir = "/shots";
    options.hostLog = "/shots/host.jsonl";
    options.seed = 7;
    options.camera = "synthetic:2";
    options.script = DRESSUP_CONTENT_DIR "/demo/tour.txt";  // packed where the build tree has it
    if (char* server = dressup_tour_banners()) {
        options.bannerServer = server;
        std::free(server);
    }
    const int status = RunGame(options);
    std::fflush(stdout);
    dressup_tour_done(status);
    return status;
}
// clang-format on
