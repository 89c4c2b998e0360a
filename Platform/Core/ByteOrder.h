// Little-endian 32-bit words in raw byte buffers, whatever the host's order.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Writes V to P[0..3], lowest byte first.
inline void appStoreLittle32(uint8* P, uint32 V)
{
    P[0] = uint8(V);
    P[1] = uint8(V >> 8);
    P[2] = uint8(V >> 16);
    P[3] = uint8(V >> 24);
}

// Reads the word at P[0..3], lowest byte first.
inline uint32 appLoadLittle32(const uint8* P)
{
    return uint32(P[0]) | (uint32(P[1]) << 8) | (uint32(P[2]) << 16) | (uint32(P[3]) << 24);
}
