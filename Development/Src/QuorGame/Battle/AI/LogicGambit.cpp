/*
 * Evaluates one gambit condition on a bit set in which a bit stands for one candidate, either a
 * union or a unit depending on the kind. The kind is first reduced to a base kind, then the set is
 * built, masked and filtered, and what remains goes through the condition subject. The filters
 * come before the subject, so the subject judges only candidates still allowed. Two kinds finally
 * exchange the passing unions for those locked up with them.
 */
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"

#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitSubjects.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"

namespace
{
bool _IsUnionKind(int32 Kind)
{
    // Kinds 23 and 24 are outside the range because they have been rewritten to 14 and 15 before
    // this test.
    return Kind >= 13 && Kind <= 22;
}
} // namespace

int32 LogicGambit_Core(int32 Mode, int32 Mask, int32 CasterUnion, int32 GivenUnion, int32 CasterUnit,
                       int32 Kind, int32 Subject, int32 V1, int32 V2, int32 MaxTargeted, int32 bKeepNoTarget,
                       int32 bNoDistanceFilter, int32 bNoReinforcedFilter, int32 bInvert, int32 Action,
                       int32 StatusContext)
{
    bool bSkipNoTarget = bKeepNoTarget == 1;
    // These kinds are base kinds that also skip the cannot-target filter. The rewrite must come
    // before C is built, since C carries Kind on to the subject.
    switch (Kind)
    {
        case 9:
            Kind = 2, bSkipNoTarget = true;
            break;
        case 10:
            Kind = 4, bSkipNoTarget = true;
            break;
        case 23:
            Kind = 14, bSkipNoTarget = true;
            break;
        case 24:
            Kind = 15, bSkipNoTarget = true;
            break;
        default:
            break;
    }
    FGambitCall C{CasterUnion, GivenUnion, CasterUnit,    Kind,  V1,
                  V2,          Action,     StatusContext, false, LogicAction_KeyRow(V1)};
    // Stays 0 for a kind that no branch handles.
    int32 Set = 0;
    if (Kind == 0)
    {
        // Kind 0 serves both modes: a negative CasterUnit selects unions, otherwise units.
        C.bUnionMode = CasterUnit < 0;
        Set = C.bUnionMode ? LogicGambit_MakeBit_Union(CasterUnion, GivenUnion, 0, bInvert)
                           : LogicGambit_MakeBit_Unit(CasterUnion, CasterUnit, 0, bInvert);
    }
    else if (_IsUnionKind(Kind))
    {
        C.bUnionMode = true;
        Set = LogicGambit_MakeBit_Union(CasterUnion, GivenUnion, Kind, bInvert);
    }
    else if ((Kind >= 1 && Kind <= 8) || Kind == 11 || Kind == 12)
        Set = LogicGambit_MakeBit_Unit(CasterUnion, CasterUnit, Kind, bInvert);
    // Mode 1 clashes with a union set and mode 0 with a unit set; other values raise no conflict.
    const bool bConflict = C.bUnionMode ? Mode == 1 : Mode == 0;
    Battle_Assert(!bConflict, "IKENAI DATA SITEI! MODE CONFLICTED!!");
    if (Mask != -1)
        Set &= Mask;
    // Zero or less means no limit on how often a candidate is already targeted.
    if (MaxTargeted > 0)
        Set = C.bUnionMode ? LogicGambit_FilterMaxTargetCount_Union(Set, MaxTargeted)
                           : LogicGambit_FilterMaxTargetCount_Unit(Set, MaxTargeted, CasterUnion);
    if (!bSkipNoTarget)
        Set = C.bUnionMode ? LogicGambit_FilterCantTargetStatus_Union(Set)
                           : LogicGambit_FilterCantTargetStatus_Unit(Set, CasterUnion);
    if (C.bUnionMode)
    {
        if (bNoDistanceFilter != 1)
            Set = LogicGambit_FilterCantTargetDistance_Union(Set, CasterUnion);
        if (bNoReinforcedFilter != 1)
            Set = LogicGambit_FilterReinforced_Union(Set, CasterUnion);
    }
    else if (Action != -1)
    {
        if (L_BattleActionData_TargetIsMe(Action))
            Set = LogicGambit_FilterActionLimited(Set, CasterUnion, CasterUnit, 0);
        else if (L_BattleActionData_TargetIsLeader(Action))
            Set = LogicGambit_FilterActionLimited(Set, CasterUnion, CasterUnit, 1);
    }
    if (Set == 0)
        return 0;
    Set = LogicGambit_ApplySubject(C, Set, Subject);
    if ((Kind == 20 || Kind == 21) && Set != 0)
    {
        const int32 Other = LogicGambit_MakeBit_Union(CasterUnion, GivenUnion, Kind == 20 ? 14 : 15, bInvert);
        int32 Out = 0;
        for (int32 J = 0; J < BATTLE_UNION_COUNT; ++J)
            for (int32 I = 0; I < BATTLE_UNION_COUNT && ((uint32(Other) >> J) & 1u); ++I)
                if (((uint32(Set) >> I) & 1u) && BattleUnion_IsLockUp2Target(I, J) == 1)
                {
                    Out |= int32(1u << J);
                    break;
                }
        Set = Out;
    }
    return Set;
}
BATTLE_FUNCTION(LogicGambit_Core, 16)
