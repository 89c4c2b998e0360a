// Little-endian words of 16, 32 and 64 bits in raw byte buffers, whatever the
// host's order.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Writes V to P[0..1], lowest byte first.
inline void appStoreLittle16(uint8* P, uint16 V)
{
    P[0] = uint8(V);
    P[1] = uint8(V >> 8);
}

// Writes V to P[0..3], lowest byte first.
inline void appStoreLittle32(uint8* P, uint32 V)
{
    P[0] = uint8(V);
    P[1] = uint8(V >> 8);
    P[2] = uint8(V >> 16);
    P[3] = uint8(V >> 24);
}

// Writes V to P[0..7], lowest byte first.
inline void appStoreLittle64(uint8* P, uint64 V)
{
    appStoreLittle32(P, uint32(V));
    appStoreLittle32(P + 4, uint32(V >> 32));
}

// Reads the word at P[0..1], lowest byte first.
inline uint16 appLoadLittle16(const uint8* P)
{
    return uint16(uint32(P[0]) | (uint32(P[1]) << 8));
}

// Reads the word at P[0..3], lowest byte first.
inline uint32 appLoadLittle32(const uint8* P)
{
    return uint32(P[0]) | (uint32(P[1]) << 8) | (uint32(P[2]) << 16) | (uint32(P[3]) << 24);
}

// Reads the word at P[0..7], lowest byte first.
inline uint64 appLoadLittle64(const uint8* P)
{
    return uint64(appLoadLittle32(P)) | (uint64(appLoadLittle32(P + 4)) << 32);
}
