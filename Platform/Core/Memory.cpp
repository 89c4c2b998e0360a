#include "Platform/Core/Memory.h"

#include <cstring>

// Kept opaque to the optimiser (no inlining, no cloning for a constant size)
// so that the size stays unknown at the memset.
#if defined(__GNUC__) && !defined(__clang__)
#define VDK_OPAQUE_FUNCTION __attribute__((noipa))
#else
#define VDK_OPAQUE_FUNCTION __attribute__((noinline))
#endif

VDK_OPAQUE_FUNCTION void appMemzero(void* Dest, SIZE_T Count)
{
    std::memset(Dest, 0, Count);
}
