#pragma once
// How the process gives memory back, and how much it holds. Pictures come and go in blocks of
// megabytes (decoded files, the software renderer's copies and scratch pictures, captures).
// glibc's allocator raises its threshold for mapping a block on its own each time such a block
// is freed, so later ones are carved out of the heap, whose pages stay with the process after
// they are freed: a scene's pictures were still resident long after it ended. A fixed threshold
// maps every big block on its own and hands it back when it is freed. Where the allocator is
// another (the browser's), these do nothing and the figures read 0.
#include <cstddef>

namespace platform {

struct Memory {
    // Once, at start-up, before the first big block.
    static void ReturnBigBlocksWhenFreed();
    // Resident bytes now, and the most since the start or the last ResetPeak().
    static std::size_t Resident();
    static std::size_t PeakResident();
    static void ResetPeak();
};

}  // namespace platform
