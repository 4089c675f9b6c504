/*
 * Bridges C++ to the page's JavaScript for downloads, sharing and picking a picture. The C++
 * functions pass raw pointers and sizes to the scripts, which copy what they need out of the heap
 * before returning. Picking takes two steps: PickPicture opens the dialog, and a later
 * TakePickedPicture collects the bytes the page has parked. The whole body exists in Emscripten
 * builds only, so callers need the same guard.
 */
#include "host/browser_page.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

namespace {

// The JavaScript inside EM_JS and EM_ASM is not C++: it stays as written.
// clang-format off
EM_JS(void, dressup_download, (const std::uint8_t* data, int size, const char* name, const char* type), {
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(type)});
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(a.href); }, 60000);
});

// Returns 1 once the sheet has been asked for, not when the user has finished: the promise settles
// later, and a cancelled share is only logged. The slice is a copy, so the C++ buffer may go
// meanwhile.
EM_JS(int, dressup_share_picture, (const std::uint8_t* data, int size, const char* name, const char* text), {
    if (!navigator.share || !navigator.canShare || typeof File === "undefined") return 0;
    const file = new File([HEAPU8.slice(data, data + size)], UTF8ToString(name), {type: "image/png"});
    const what = {files: [file]};
    const t = UTF8ToString(text);
    if (t) what.text = t;
    if (!navigator.canShare(what)) return 0;
    navigator.share(what).catch(function(e) { console.log("share: " + e.name); });
    return 1;
});

EM_JS(int, dressup_share_text, (const char* text), {
    const t = UTF8ToString(text);
    if (navigator.share) {
        navigator.share({text: t}).catch(function(e) { console.log("share: " + e.name); });
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(t).catch(function() {});
        return 1;
    }
    return 0;
});

// One hidden file input; a picked file's bytes wait in Module.dressupPicked until taken.
EM_JS(void, dressup_pick_picture, (), {
    let input = Module.dressupPickInput;
    if (!input) {
        input = Module.dressupPickInput = document.createElement("input");
        input.type = "file";
        input.accept = "image/png,image/jpeg,.png,.jpg,.jpeg";
        input.style.display = "none";
        input.addEventListener("change", function() {
            const f = input.files && input.files[0];
            // Clearing the value lets the same file be picked twice running, since an unchanged
            // value fires no change event; the file is already held in f.
            input.value = "";
            if (!f) return;
            f.arrayBuffer().then(function(b) { Module.dressupPicked = new Uint8Array(b); });
        });
        document.body.appendChild(input);
    }
    input.click();
});

EM_JS(std::uint8_t*, dressup_take_picked, (int* size), {
    const b = Module.dressupPicked;
    if (!b) return 0;
    Module.dressupPicked = null;
    const p = _malloc(b.length || 1);
    if (!p) return 0;
    HEAPU8.set(b, p);
    HEAP32[size >> 2] = b.length;
    return p;
});

}  // namespace

namespace host::browser {

void Download(const std::vector<std::uint8_t>& bytes, const std::string& name, const std::string& type) {
    dressup_download(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), type.c_str());
}

bool SharePicture(const std::vector<std::uint8_t>& png, const std::string& name, const std::string& text) {
    return dressup_share_picture(png.data(), static_cast<int>(png.size()), name.c_str(), text.c_str()) != 0;
}

bool ShareText(const std::string& text) { return dressup_share_text(text.c_str()) != 0; }

void PickPicture() { dressup_pick_picture(); }

std::optional<std::vector<std::uint8_t>> TakePickedPicture() {
    int size = 0;
    std::uint8_t* p = dressup_take_picked(&size);
    if (!p) return std::nullopt;
    // The script's buffer is the caller's to free, hence the copy; an empty file gives an empty
    // vector, not nullopt.
    std::vector<std::uint8_t> out(p, p + size);
    std::free(p);
    return out;
}

}  // namespace host::browser
#endif
// clang-format on
