#pragma once
// SDL allocates through core/large_blocks.hpp: the screen, every picture the renderer holds and
// its scratch surfaces are blocks of megabytes, which then sit on huge pages.
namespace platform {

// Once, before SDL is started (blocks SDL took before are still freed by the C library); safe to
// call again. Nothing where DRESSUP_LARGE_BLOCKS is 0 (the browser, the sanitizer builds).
void UseHugePagesForSdl();

}  // namespace platform
