#pragma once
// SDL allocates through core/large_blocks.hpp: the screen, every picture the renderer holds and
// its scratch surfaces are blocks of megabytes, which then sit on huge pages.
namespace platform {

// Once, before SDL is started (blocks SDL took before are still freed by the C library); safe to
// call again. Nothing in the browser.
void UseHugePagesForSdl();

}  // namespace platform
