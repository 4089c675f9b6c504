/*
 * Replaces SDL's four memory functions as one set, so blocks are resized and freed by their own
 * allocator.
 */
#include "platform/backend/sdl_memory.hpp"

#include <SDL.h>

#include "platform/core/large_blocks.hpp"

namespace platform {

void UseHugePagesForSdl() {
#if DRESSUP_LARGE_BLOCKS
    SDL_SetMemoryFunctions(large_blocks::Allocate, large_blocks::AllocateZeroed, large_blocks::Reallocate,
                           large_blocks::Free);
#endif
}

}  // namespace platform
