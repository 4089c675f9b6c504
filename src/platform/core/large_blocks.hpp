#pragma once
// Large blocks on huge pages. A screen, a decoded picture or a capture is a block of megabytes (a
// 1080x1920 picture is 8 MiB): from the C library each is thousands of small pages, every one a
// page fault on first touch (at start-up some 7,000, more than a third of its time). Blocks of
// 2 MiB and more are mapped here on their own instead, aligned to and advised for huge pages, so
// the kernel can back them with a few large pages, and go back to it whole when freed; smaller
// blocks stay with the C library. Where the kernel gives no huge pages they are plain mappings.
// SDL's allocations and the game's own large ones come from here (backend/sdl_memory.hpp, the
// game's operator new) where DRESSUP_LARGE_BLOCKS says so.
#include <cstddef>

// 1 where the large blocks are used: not in the browser, nor in the sanitizer builds, which keep
// the C library's blocks (theirs, with a guard around each, so an overrun is caught).
#if defined(__EMSCRIPTEN__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DRESSUP_LARGE_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define DRESSUP_LARGE_BLOCKS 0
#endif
#endif
#ifndef DRESSUP_LARGE_BLOCKS
#define DRESSUP_LARGE_BLOCKS 1
#endif

namespace platform::large_blocks {

constexpr std::size_t kLargeBlock = std::size_t{2} << 20;

// As malloc, calloc, realloc and free, for blocks of either kind.
void* Allocate(std::size_t size);
void* AllocateZeroed(std::size_t count, std::size_t size);
void* Reallocate(void* block, std::size_t size);
void Free(void* block);
// True for a block mapped here and not yet freed.
bool Owns(const void* block);
// Blocks mapped here and not yet freed.
std::size_t Count();

}  // namespace platform::large_blocks
