#include "platform/core/large_blocks.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

namespace platform::large_blocks {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// The table's own nodes come straight from the C library. Through operator new (which is this
// file's Allocate and Free in the game) freeing a node inside Free, with the table locked, asked
// the table again; a node that happened to start on a huge page's edge then waited for its own
// lock, and the game stopped.
template <typename T>
struct PlainAllocator {
    using value_type = T;
    PlainAllocator() = default;
    template <typename U>
    PlainAllocator(const PlainAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (void* p = std::malloc(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <typename U>
    bool operator==(const PlainAllocator<U>&) const {
        return true;
    }
};

struct Large {
    std::mutex mutex;  // blocks come and go on every thread
    std::unordered_map<void*, std::size_t, std::hash<void*>, std::equal_to<void*>,
                       PlainAllocator<std::pair<void* const, std::size_t>>>
        blocks;  // start -> mapped length
};

// Never destroyed: blocks are still freed while the program's statics are going.
Large& large() {
    static auto* l = new Large();
    return *l;
}

void* mapLarge(std::size_t size) {
#ifdef __EMSCRIPTEN__
    (void)size;
    return nullptr;
#else
    const std::size_t length = (size + kHugePage - 1) & ~(kHugePage - 1);
    // One huge page more than needed, so a start on a huge page's edge can be cut out of it.
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (base + kHugePage - 1) & ~(kHugePage - 1);
    if (start > base) ::munmap(raw, start - base);
    if (const std::uintptr_t tail = base + length + kHugePage - (start + length); tail > 0)
        ::munmap(reinterpret_cast<void*>(start + length), tail);
    void* block = reinterpret_cast<void*>(start);
    // Only the block's whole huge pages: a 2.1 MiB picture on two huge pages held 4 MiB, its tail
    // on small pages holds what it uses. Refused where the kernel has none: plain pages then.
    if (const std::size_t whole = size & ~(kHugePage - 1); whole > 0) ::madvise(block, whole, MADV_HUGEPAGE);
    Large& l = large();
    std::lock_guard lock(l.mutex);
    l.blocks[block] = length;
    return block;
#endif
}

// The mapped length of a large block, 0 for a block of the C library (and null).
std::size_t lengthOf(void* block) {
    // Large blocks start on a huge page; the C library's blocks almost never do.
    if (!block || (reinterpret_cast<std::uintptr_t>(block) & (kHugePage - 1)) != 0) return 0;
    Large& l = large();
    std::lock_guard lock(l.mutex);
    const auto it = l.blocks.find(block);
    return it == l.blocks.end() ? 0 : it->second;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size >= kLargeBlock)
        if (void* block = mapLarge(size)) return block;
    return std::malloc(size);
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    if (count * size >= kLargeBlock)
        if (void* block = mapLarge(count * size)) return block;  // fresh mappings read as zeros
    return std::calloc(count, size);
}

void* Reallocate(void* block, std::size_t size) {
    const std::size_t length = lengthOf(block);
    if (length == 0) return std::realloc(block, size);
    void* moved = Allocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(length, size));
    Free(block);
    return moved;
}

void Free(void* block) {
    const std::size_t length = lengthOf(block);
    if (length == 0) {
        std::free(block);
        return;
    }
    {
        Large& l = large();
        std::lock_guard lock(l.mutex);
        l.blocks.erase(block);
    }
#ifndef __EMSCRIPTEN__
    ::munmap(block, length);
#endif
}

bool Owns(const void* block) { return lengthOf(const_cast<void*>(block)) != 0; }

std::size_t Count() {
    Large& l = large();
    std::lock_guard lock(l.mutex);
    return l.blocks.size();
}

}  // namespace platform::large_blocks
