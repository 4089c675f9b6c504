#pragma once
// Shared libraries opened when first needed instead of linked, so starting the game maps and
// binds only what its first frame uses (the sound mixer and the transfer library, with their
// decoders and TLS stacks, come later). A library that worked stays loaded for the run: its
// threads and the handles the game holds may still use it, so it is never closed.
#include <string>

namespace platform {

class SharedLibrary {
public:
    // Opens `file` the way the dynamic linker finds libraries (a soname such as
    // "libcurl.so.4", or a path), binding all of it now, so a library that lacks something it
    // needs fails here and not at its first call. See ok() and error().
    explicit SharedLibrary(const std::string& file);
    ~SharedLibrary();  // closes it unless kept
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False once opening or any Bind failed; error() says why (the first failure).
    bool ok() const { return handle_ && error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    // Points `slot` at the library's function `name`; false (slot null, error() naming it)
    // when the library does not have it or is not open.
    template <class F>
    bool Bind(F*& slot, const char* name) {
        // POSIX guarantees that a function's address survives the trip through void*.
        slot = reinterpret_cast<F*>(Find(name));
        return slot != nullptr;
    }

    // Leaves the library loaded for the rest of the run.
    void Keep() { kept_ = true; }

private:
    void* Find(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
    bool kept_ = false;
};

}  // namespace platform
