#include "Platform/Core/Random.h"

namespace
{
uint32 GRandSeed = 1;
}

int32 appRand()
{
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
