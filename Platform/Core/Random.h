// The C runtime's random generator of the original program:
// seed = seed * 214013 + 2531011, result = (seed >> 16) & 0x7FFF, seed 1 at start.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 RAND_MAX_15 = 0x7FFF;

int32 appRand();
void appSRand(uint32 Seed);
uint32 appGetRandSeed();
// 0 <= result < 1 from one appRand draw.
float appFrand();

// The engine's shared fraction generator: seed = seed * 196314165 + 907633515,
// the seed's low 23 bits as the mantissa of a float in [1, 2), minus 1.
// 0 <= result < 1; seed 0 at start.
float RandomFraction();
void SeedRandomFraction(uint32 Seed);
uint32 GetRandomFractionSeed();
