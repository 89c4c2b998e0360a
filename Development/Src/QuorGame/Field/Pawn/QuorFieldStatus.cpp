/*
 * Keeps timed bad conditions in two slots, with a bit mask that mirrors them, and clamps the
 * gathering counters. Add settles a new condition against the occupied slots through the rule
 * table, and Exec counts the slots down and empties them. A slot and its mask bit must change
 * together, since Is reads the mask alone.
 */
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldStatus.h"

#include "Platform/Core/Math.h"

#include <array>

namespace
{
// Indexed by condition number. Group 1 conditions contest one place by rank, while rank -1 lets
// the conditions of one group replace each other freely.
constexpr std::array<FQuorBadConditionRule, BAD_CONDITION_COUNT> BadConditionRules = {{
    {0, 0},  // 0
    {1, 1},  // 1
    {1, 2},  // 2
    {1, 2},  // 3
    {1, 3},  // 4
    {0, 0},  // 5
    {0, 0},  // 6
    {0, 0},  // 7
    {0, 0},  // 8
    {0, 0},  // 9
    {2, -1}, // 10
    {2, -1}, // 11
}};

uint32 Bit(int32 N)
{
    // Shifting by a negative count or by 32 and more is undefined, so such numbers get no bit.
    return N >= 0 && N < 32 ? 1u << N : 0u;
}

// What N does to the slot holding C of the same group: the condition that
// replaces C, or -1 when C stays.
int32 Replacement(int32 N, FQuorBadConditionRule R, int32 C, FQuorBadConditionRule RC)
{
    if (R.Rank < RC.Rank)
        return C == 3 && N == 1 ? BAD_CONDITION_COMBINED : -1;
    if (R.Rank == RC.Rank)
    {
        if (RC.Rank == -1)
            return N;
        // Equal rank 2 means 2 meeting 3, as Add has already handled a repeat of the same
        // condition; the pair gives 4.
        return RC.Rank == 2 ? BAD_CONDITION_COMBINED : -1;
    }
    return C == 1 && N == 3 ? BAD_CONDITION_COMBINED : N;
}
} // namespace

FQuorBadConditionRule GetBadConditionRule(int32 N)
{
    return N >= 0 && N < BAD_CONDITION_COUNT ? BadConditionRules[size_t(N)] : FQuorBadConditionRule();
}

void FQuorBadConditions::Add(int32 N, float Time)
{
    for (FSlot& Slot : Slots)
        if (Slot.Condition != 0 && Slot.Condition == N)
        {
            Slot.Time = Time;
            return;
        }
    const FQuorBadConditionRule R = GetBadConditionRule(N);
    bool bGroupOneActive = false, bOtherActive = false;
    for (FSlot& Slot : Slots)
    {
        if (Slot.Condition == 0)
            continue;
        const FQuorBadConditionRule RC = GetBadConditionRule(Slot.Condition);
        (RC.Group == 1 ? bGroupOneActive : bOtherActive) = true;
        if (RC.Group != R.Group)
            continue;
        const int32 New = Replacement(N, R, Slot.Condition, RC);
        if (New < 0)
            continue;
        // The result takes the new time: 3 with 5 seconds left, then 1 added for 10 seconds,
        // leaves 4 with 10 seconds.
        Mask = (Mask & ~Bit(Slot.Condition)) | Bit(New);
        Slot = {New, Time};
        return;
    }
    // Group 1 has one place and the other groups share one, so 10 can sit beside 2, but 5 is
    // refused while 10 is active.
    const bool bBlocked = R.Group == 1 ? bGroupOneActive : bOtherActive;
    if (bBlocked)
        return;
    for (FSlot& Slot : Slots)
        if (Slot.Condition == 0)
        {
            Slot = {N, Time};
            Mask |= Bit(N);
            return;
        }
}

void FQuorBadConditions::Exec(float DeltaSeconds)
{
    for (FSlot& Slot : Slots)
    {
        if (Slot.Condition == 0)
            continue;
        Slot.Time -= DeltaSeconds;
        if (Slot.Time <= 0.0f)
        {
            Mask &= ~Bit(Slot.Condition);
            Slot = FSlot();
        }
    }
}

int32 AddGatherCount(int32 Count, int32 Max, int32 Delta)
{
    const int32 N = Count + Delta;
    return N < 0 ? 0 : (N > Max ? Max : N);
}

int32 AddGatherCountMax(int32 Max, int32 Delta)
{
    return Clamp(Max + Delta, 0, GATHER_COUNT_MAX_LIMIT);
}
