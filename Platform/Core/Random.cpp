/*
 * Runs two independent generators, each with a single global seed that every draw advances, so
 * reseeding one leaves the other's sequence alone.
 */
#include "Platform/Core/Random.h"

#include <cstring>

namespace
{
uint32 GRandSeed = 1;
}

int32 appRand()
{
    // Unsigned arithmetic makes the overflow wrap. From seed 1 the next seed is 2745024, and the
    // draw is 41.
    GRandSeed = GRandSeed * 214013u + 2531011u;
    return int32((GRandSeed >> 16) & 0x7FFF);
}

void appSRand(uint32 Seed)
{
    GRandSeed = Seed;
}

uint32 appGetRandSeed()
{
    return GRandSeed;
}

float appFrand()
{
    return float(appRand()) / float(RAND_MAX_15 + 1);
}

namespace
{
uint32 GFractionSeed = 0;
}

float RandomFraction()
{
    GFractionSeed = GFractionSeed * 196314165u + 907633515u;
    const uint32 Bits = 0x3F800000u | (GFractionSeed & 0x007FFFFFu);
    float F;
    std::memcpy(&F, &Bits, sizeof(F));
    return F - 1.0f;
}

void SeedRandomFraction(uint32 Seed)
{
    GFractionSeed = Seed;
}

uint32 GetRandomFractionSeed()
{
    return GFractionSeed;
}
