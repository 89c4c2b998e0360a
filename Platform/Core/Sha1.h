// SHA-1 message digest.
#pragma once

#include "Platform/Core/CoreTypes.h"

struct FSHA1
{
    static void HashBuffer(const void* Data, size_t Size, uint8 Out[20]);

    // Incremental form: Update any number of times, then Final once.
    FSHA1() { Reset(); }
    void Reset();
    void Update(const void* Data, size_t Size);
    void Final(uint8 Out[20]);

private:
    void Transform(const uint8 Block[64]);

    uint32 State[5];
    uint64 Length; // bytes so far
    uint8 Buffer[64];
    size_t Buffered;
};
