// The player's field status: the gathering count and the two slots of bad
// conditions, combined by the fixed rule table of groups and ranks.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 GATHER_COUNT_MAX_LIMIT = 999;
inline constexpr int32 BAD_CONDITION_COUNT = 12;
// The condition two group-1 conditions combine into.
inline constexpr int32 BAD_CONDITION_COMBINED = 4;

struct FQuorBadConditionRule
{
    int32 Group = 0;
    int32 Rank = 0;
};
// The rule of condition N (group 0, rank 0 outside the table).
FQuorBadConditionRule GetBadConditionRule(int32 N);

// Five words: two slots {condition, remaining seconds} and the mask of
// active conditions (bit n = condition n).
struct FQuorBadConditions
{
    struct FSlot
    {
        int32 Condition = 0;
        float Time = 0.0f;
    };
    FSlot Slots[2];
    uint32 Mask = 0;

    void Clear() { *this = FQuorBadConditions(); }
    void Add(int32 N, float Time);
    // Each occupied slot loses Delta; at 0 or below it is emptied.
    void Exec(float DeltaSeconds);
    bool Is(uint32 Bits) const { return (Mask & Bits) != 0; }
};

// count + Delta within 0 .. Max.
int32 AddGatherCount(int32 Count, int32 Max, int32 Delta);
// Max + Delta within 0 .. 999.
int32 AddGatherCountMax(int32 Max, int32 Delta);
