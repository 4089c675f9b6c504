#pragma once
// SDL's large blocks on huge pages. The screen, every picture the renderer holds and its scratch
// surfaces are blocks of megabytes (a 1080x1920 surface is 8 MiB): from the C library each is
// thousands of small pages, every one a page fault on first touch (at start-up some 4,000, a
// third of the run's time). Blocks of 2 MiB and more are mapped on their own instead, aligned to
// and advised for huge pages, so the kernel can back them with a few large pages; smaller blocks
// stay with the C library. Where the kernel gives no huge pages the blocks are plain mappings.
// The browser keeps SDL's own allocator.
#include <cstddef>

namespace platform {

// Makes SDL allocate this way; once, before SDL is started (blocks SDL took before are still
// freed by the C library). Safe to call again.
void UseHugePagesForSdl();

// The allocator itself, as SDL calls it (for its tests).
namespace sdl_memory {
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;
void* Allocate(std::size_t size);
void* AllocateZeroed(std::size_t count, std::size_t size);
void* Reallocate(void* block, std::size_t size);
void Free(void* block);
// Large blocks mapped and not yet freed.
std::size_t LargeBlocks();
}  // namespace sdl_memory

}  // namespace platform
