// The desktop game's own large allocations (decoded pictures, the PNG reader's and writer's
// buffers, screen captures) come from core/large_blocks.hpp, on huge pages, like SDL's: the
// replaceable operator new and delete of the program. The other forms of new and delete call
// these. The sanitizer builds keep their own, which check every block (DRESSUP_LARGE_BLOCKS).
#include <cstddef>
#include <new>

#include "platform/core/large_blocks.hpp"

#if DRESSUP_LARGE_BLOCKS
void* operator new(std::size_t size) {
    if (void* block = platform::large_blocks::Allocate(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { platform::large_blocks::Free(block); }
void operator delete(void* block, std::size_t) noexcept { platform::large_blocks::Free(block); }
#endif
