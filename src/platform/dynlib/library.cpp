#include "platform/dynlib/library.hpp"

#include <dlfcn.h>

namespace platform {

namespace {
std::string lastError(const std::string& fallback) {
    const char* e = dlerror();
    return e ? std::string(e) : fallback;
}
}  // namespace

SharedLibrary::SharedLibrary(const std::string& file) : file_(file) {
    if (file.empty()) {
        error_ = "no library named";
        return;
    }
    // Local: the game reaches it only through the functions it binds, and a library of the same
    // name that something else loads keeps its own symbols.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = lastError("cannot open " + file);
}

SharedLibrary::~SharedLibrary() {
    if (handle_ && !kept_) dlclose(handle_);
}

void* SharedLibrary::Find(const char* name) {
    if (!ok()) return nullptr;
    dlerror();  // a symbol may be null by right; only dlerror tells a missing one
    void* symbol = dlsym(handle_, name);
    if (!symbol) error_ = file_ + " has no " + name + " (" + lastError("not found") + ")";
    return symbol;
}

}  // namespace platform
