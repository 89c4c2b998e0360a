#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"

#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

#include "Platform/Core/WrapMath.h"

#include <array>
#include <iterator>

namespace
{
// One call's context. A candidate is a union number in union mode and a unit
// number in unit mode.
struct FCall
{
    int32 CasterUnion, GivenUnion, CasterUnit, Kind, V1, V2, Action, StatusContext;
    bool bUnionMode;
};

using FValue = int32 (*)(int32);
using FTestFn = bool (*)(const FCall&, int32);
using FWideFn = bool (*)(const FCall&);

enum class EScope : uint8
{
    Both,      // union mode tests the union, unit mode the unit
    BothUnion, // union mode tests the union, unit mode the unit's union
    UnitOnly,
    UnionOnly,
};

// Highest (first id) / lowest (second id) of a statistic. Without a union
// getter the subject is empty in union mode.
struct FStatRow
{
    int16 High, Low;
    FValue Union, Unit;
};
constexpr FStatRow GStats[] = {
    {18, 82, BattleUnion_GetHPNow_Direct, BattleUnit_GetHP},
    {19, 83, BattleUnion_GetAPNow_Direct, BattleUnit_GetAPNow_Direct},
    {20, 84, BattleUnion_GetHPMax_Direct, BattleUnit_GetHPMax_Direct},
    {21, 85, BattleUnion_GetAPMax_Direct, BattleUnit_GetAPMax_Direct},
    {22, 86, BattleUnion_GetSTR_Direct, BattleUnit_GetSTR_Direct},
    {23, 87, BattleUnion_GetMGC_Direct, BattleUnit_GetMGC_Direct},
    {24, 88, BattleUnion_GetSpeed, BattleUnit_GetSPD_Direct},
    {25, 89, BattleUnion_GetWeight_Direct, BattleUnit_GetWeight_Direct},
    {26, 90, BattleUnion_GetPhyATK_Direct, BattleUnit_GetAPButsu},
    {27, 91, BattleUnion_GetMgcATK_Direct, BattleUnit_GetAPMgc},
    {28, 92, BattleUnion_GetPhyDEF_Direct, BattleUnit_GetDPButsu},
    {29, 93, BattleUnion_GetMgcDEF_Direct, BattleUnit_GetDPMgc},
    {30, 94, nullptr, BattleUnit_GetEVA_W_Butsu},
    {31, 95, nullptr, BattleUnit_GetEVA_W_Mgc},
    {32, 96, BattleUnion_GetTension_Direct, BattleUnit_GetTension_Direct},
    {33, 97, BattleUnion_GetHPRate_Direct, BattleUnit_GetHPRate},
    {34, 98, BattleUnion_GetAPRate_Direct, BattleUnit_GetAPRate},
    {59, 123, nullptr, BattleUnit_GetAttrDefZan_Direct},
    {60, 124, nullptr, BattleUnit_GetAttrDefDa_Direct},
    {61, 125, nullptr, BattleUnit_GetAttrDefSyo_Direct},
    {62, 126, nullptr, BattleUnit_GetAttrDefKan_Direct},
    {63, 127, nullptr, BattleUnit_GetTypeDefFire_Direct},
    {64, 128, nullptr, BattleUnit_GetTypeDefThunder_Direct},
    {65, 129, nullptr, BattleUnit_GetTypeDefIce_Direct},
    {66, 130, nullptr, BattleUnit_GetTypeDefAcid_Direct},
    {67, 131, nullptr, BattleUnit_GetTypeDefPoison_Direct},
};

bool _InRange(int32 X, int32 Low, int32 High)
{
    return Low <= X && X < High;
}
int32 _UnionOf(const FCall& C, int32 Candidate)
{
    return C.bUnionMode ? Candidate : Candidate / UNION_SLOT_COUNT;
}
int32 _Turn0()
{
    return BattleMain_GetTurn();
}

// Units of union U that pass Test.
template <class F> int32 _CountUnits(int32 U, F Test)
{
    int32 N = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = U * UNION_SLOT_COUNT + Slot;
        if (BattleUnit_IsEnable(Unit) && Test(Unit))
            ++N;
    }
    return N;
}
int32 _Targetable(int32 U)
{
    return _CountUnits(U, [](int32 Unit) { return BattleUnit_IsBadStatus_LogicActNoTarget(Unit) == 0; });
}

int32 _HpRate(const FCall& C, int32 X, bool bUnion)
{
    return C.bUnionMode || bUnion ? BattleUnion_GetHPRate_Direct(_UnionOf(C, X)) : BattleUnit_GetHPRate(X);
}
int32 _ApRate(const FCall& C, int32 X, bool bUnion)
{
    return C.bUnionMode || bUnion ? BattleUnion_GetAPRate_Direct(_UnionOf(C, X)) : BattleUnit_GetAPRate(X);
}
int32 _TensionRate(const FCall& C, int32 X, bool bUnion)
{
    // A union's tension runs 0-255 like a unit's; its rate is taken the same way.
    if (C.bUnionMode || bUnion)
        return BattleUnion_GetTension_Direct(_UnionOf(C, X)) * 100 / 255;
    return BattleUnit_GetTensionRate(X);
}
bool _AimsAtCaster(const FCall& C, int32 X)
{
    return C.bUnionMode ? BattleUnion_GetSubTarget(X) == C.CasterUnion
                        : BattleUnit_GetTargetUnit_Direct(X) == C.CasterUnit;
}
int32 _Targeted(const FCall& C, int32 X)
{
    if (C.bUnionMode)
        return BattleUnion_GetTargetedCount(X);
    const int32 N = BattleUnit_GetTargetedCount(X);
    return N < 0 ? 0 : N;
}

// Keep if true (first id) / keep if false (second id, -1: none).
struct FTestRow
{
    int16 True, False;
    EScope Scope;
    FTestFn Test;
};
#define VDK_T(Expr)                                                                                          \
    [](const FCall& C, int32 X) -> bool                                                                      \
    {                                                                                                        \
        (void)C;                                                                                             \
        (void)X;                                                                                             \
        return (Expr);                                                                                       \
    }
const FTestRow GTests[] = {
    // The candidate unit.
    {157, 253, EScope::UnitOnly, VDK_T(X % UNION_SLOT_COUNT == 0)},
    {161, 257, EScope::UnitOnly, VDK_T(BattleUnit_LogicFlag_bCheck(X, C.V1) != 0)},
    {162, 258, EScope::UnitOnly, VDK_T(BattleUnit_GetLogicArray(X, C.V1) == C.V2)},
    {163, 259, EScope::UnitOnly, VDK_T(BattleUnit_GetLogicArray(X, C.V1) >= C.V2)},
    {402, 410, EScope::UnitOnly, VDK_T(BattleUnit_IsJinPositionEqFront(X) != 0)},
    {403, 411, EScope::UnitOnly, VDK_T(BattleUnit_IsJinPositionEqRear(X) != 0)},
    {438, 454, EScope::UnitOnly, VDK_T(BattleUnit_IsBadStatus_Bad(X) != 0)},
    {439, 455, EScope::UnitOnly, VDK_T(BattleUnit_IsBadStatus_Good(X) != 0)},
    {440, 456, EScope::UnitOnly, VDK_T(BattleUnit_IsBadStatus(X, C.V1 & 0xFFFF) != 0)},
    // Counts of a union's units.
    {191, -1, EScope::UnionOnly, VDK_T(_Targetable(X) >= C.V1)},
    {287, -1, EScope::UnionOnly, VDK_T(C.V2 <= _Targetable(X) && _Targetable(X) < C.V1)},
    // The union, or the candidate unit's union.
    {340, 372, EScope::BothUnion, VDK_T(BattleUnion_IsLockUp(_UnionOf(C, X)) != 0)},
    {341, 373, EScope::BothUnion, VDK_T(BattleUnion_IsSideAttack(_UnionOf(C, X)) != 0)},
    {342, 374, EScope::BothUnion, VDK_T(BattleUnion_IsRearAssault(_UnionOf(C, X)) != 0)},
    {343, 375, EScope::BothUnion, VDK_T(BattleUnion_IsMassiveStrike(_UnionOf(C, X)) != 0)},
    {344, 376, EScope::BothUnion, VDK_T(BattleUnion_IsLockUp2Target(_UnionOf(C, X), C.CasterUnion) != 0)},
    {345, 377, EScope::BothUnion, VDK_T(BattleUnion_IsSideAttack2Target(_UnionOf(C, X), C.CasterUnion) != 0)},
    {346, 378, EScope::BothUnion,
     VDK_T(BattleUnion_IsRearAssault2Target(_UnionOf(C, X), C.CasterUnion) != 0)},
    {347, 379, EScope::BothUnion,
     VDK_T(BattleUnion_IsMassiveStrike2Target(_UnionOf(C, X), C.CasterUnion) != 0)},
    {350, 382, EScope::BothUnion, VDK_T(_UnionOf(C, X) == C.CasterUnion)},
    {352, 384, EScope::BothUnion, VDK_T(BattleUnion_LogicFlag_bCheck(_UnionOf(C, X), 0) != 0)},
    {353, 385, EScope::BothUnion,
     VDK_T(_UnionOf(C, X) == BattleUnion_GetDefaultTargetUnionDirect(C.CasterUnion))},
    {354, 386, EScope::BothUnion, VDK_T(_Turn0() - BattleUnion_GetEntryTurnNo(_UnionOf(C, X)) == C.V1)},
    {355, 387, EScope::BothUnion, VDK_T(_Turn0() - BattleUnion_GetEntryTurnNo(_UnionOf(C, X)) >= C.V1)},
    {356, 388, EScope::BothUnion, VDK_T(BattleUnion_GetLockupEnable(_UnionOf(C, X)) != 0)},
    {357, 389, EScope::BothUnion, VDK_T(BattleUnion_Get_IsTurnEnd(_UnionOf(C, X)) != 0)},
    {358, 390, EScope::BothUnion, VDK_T(BattleUnion_IsSideAttacked(_UnionOf(C, X)) != 0)},
    {359, 391, EScope::BothUnion, VDK_T(BattleUnion_IsRearAssaulted(_UnionOf(C, X)) != 0)},
    {360, 392, EScope::BothUnion, VDK_T(BattleUnion_IsMassiveStruck(_UnionOf(C, X)) != 0)},
    {361, 393, EScope::BothUnion,
     VDK_T(BattleUnion_IsSideAttacked(_UnionOf(C, X)) || BattleUnion_IsRearAssaulted(_UnionOf(C, X)) ||
           BattleUnion_IsMassiveStruck(_UnionOf(C, X)))},
    {362, 394, EScope::BothUnion, VDK_T(BattleUnion_LogicFlag_bCheck(_UnionOf(C, X), C.V1) != 0)},
    {363, 395, EScope::BothUnion, VDK_T(BattleUnion_GetLogicArray(_UnionOf(C, X), C.V1) == C.V2)},
    {364, 396, EScope::BothUnion, VDK_T(BattleUnion_GetLogicArray(_UnionOf(C, X), C.V1) >= C.V2)},
    {446, 462, EScope::BothUnion, VDK_T(BattleUnion_IsBadStatus_Bad(_UnionOf(C, X)) != 0)},
    {447, 463, EScope::BothUnion, VDK_T(BattleUnion_IsBadStatus_Good(_UnionOf(C, X)) != 0)},
    {448, 464, EScope::BothUnion, VDK_T(BattleUnion_IsBadStatus(_UnionOf(C, X), C.V1 & 0xFFFF) != 0)},
    // Rates: own (the candidate) or of the candidate's union.
    {209, 305, EScope::BothUnion,
     VDK_T(_InRange(BattleUnion_GetHPMax_Direct(_UnionOf(C, X)) - BattleUnion_GetHPNow_Direct(_UnionOf(C, X)),
                    C.V1, C.V2))},
    {418, 422, EScope::Both, VDK_T(_HpRate(C, X, false) == 100)},
    {419, 423, EScope::Both, VDK_T(_ApRate(C, X, false) == 100)},
    {420, 424, EScope::Both, VDK_T(_HpRate(C, X, true) == 100)},
    {421, 425, EScope::Both, VDK_T(_ApRate(C, X, true) == 100)},
    {426, 432, EScope::Both, VDK_T(_InRange(_HpRate(C, X, false), C.V1, C.V2))},
    {427, 433, EScope::Both, VDK_T(_InRange(_ApRate(C, X, false), C.V1, C.V2))},
    {428, 434, EScope::Both, VDK_T(_InRange(_TensionRate(C, X, false), C.V1, C.V2))},
    {429, 435, EScope::Both, VDK_T(_InRange(_HpRate(C, X, true), C.V1, C.V2))},
    {430, 436, EScope::Both, VDK_T(_InRange(_ApRate(C, X, true), C.V1, C.V2))},
    {431, 437, EScope::Both, VDK_T(_InRange(_TensionRate(C, X, true), C.V1, C.V2))},
    // Targeting.
    {576, 584, EScope::Both, VDK_T(_AimsAtCaster(C, X))},
    {577, 585, EScope::Both, VDK_T(_Targeted(C, X) >= C.V1)},
};
#undef VDK_T

// Highest / lowest over a value that is not a unit statistic.
struct FRankRow
{
    int16 High, Low;
    int32 (*Value)(const FCall&, int32);
};
const FRankRow GRanks[] = {
    {578, 586, _Targeted},
};

// Battle-wide: the set stays whole when the test holds, else the call
// answers 0. The second id holds when the first does not.
struct FWideRow
{
    int16 True, False;
    FWideFn Test;
};
#define VDK_W(Expr)                                                                                          \
    [](const FCall& C) -> bool                                                                               \
    {                                                                                                        \
        (void)C;                                                                                             \
        return (Expr);                                                                                       \
    }
const FWideRow GWide[] = {
    {490, 498, VDK_W(_Turn0() + 1 == C.V1)},
    {491, 499, VDK_W(_Turn0() + 1 >= C.V1)},
    {492, 500, VDK_W(C.V1 != 0 && (_Turn0() + 1) % C.V1 == C.V2)},
    {493, 501, VDK_W(C.V1 != 0 && (_Turn0() + 1) % C.V1 >= C.V2)},
    {494, 502,
     VDK_W(C.V1 != 0 && appWrapAdd(_Turn0() - BattleUnion_GetEntryTurnNo(C.CasterUnion), 1) % C.V1 == C.V2)},
    {519, 551, VDK_W(BattleMain_LogicFlag_bCheck(0) != 0)},
    {521, 553, VDK_W(BattleMain_LogicFlag_bCheck(C.V1) != 0)},
    {522, 554, VDK_W(BattleMain_GetLogicArray(C.V1) == C.V2)},
    {523, 555, VDK_W(BattleMain_GetLogicArray(C.V1) >= C.V2)},
    {526, 558, VDK_W(_InRange(BattleMain_GetLogicArray(1), C.V1, C.V2))},
    {527, 559, VDK_W(_InRange(BattleMain_GetLogicArray(2), C.V1, C.V2))},
};
#undef VDK_W

enum class EFamily : uint8
{
    None, // no subject: the call answers 0
    Keep, // -1 and 0: the set stays
    Stat,
    Rank,
    Test,
    Wide,
};
struct FEntry
{
    EFamily Family = EFamily::None;
    uint8 bFirst = 0; // the first id of its pair: highest, keep if true
    uint16 Row = 0;
};
constexpr int32 SubjectCount = 660;

const std::array<FEntry, SubjectCount>& _Subjects()
{
    static const std::array<FEntry, SubjectCount> Table = []
    {
        std::array<FEntry, SubjectCount> T{};
        T[0] = {EFamily::Keep, 1, 0};
        const auto Put = [&](int32 Id, EFamily F, bool bFirst, size_t Row)
        {
            if (Id >= 0 && Id < SubjectCount)
                T[size_t(Id)] = {F, uint8(bFirst), uint16(Row)};
        };
        for (size_t I = 0; I < std::size(GStats); ++I)
            Put(GStats[I].High, EFamily::Stat, true, I), Put(GStats[I].Low, EFamily::Stat, false, I);
        for (size_t I = 0; I < std::size(GRanks); ++I)
            Put(GRanks[I].High, EFamily::Rank, true, I), Put(GRanks[I].Low, EFamily::Rank, false, I);
        for (size_t I = 0; I < std::size(GTests); ++I)
            Put(GTests[I].True, EFamily::Test, true, I), Put(GTests[I].False, EFamily::Test, false, I);
        for (size_t I = 0; I < std::size(GWide); ++I)
            Put(GWide[I].True, EFamily::Wide, true, I), Put(GWide[I].False, EFamily::Wide, false, I);
        return T;
    }();
    return Table;
}

int32 _MemberCount(const FCall& C)
{
    return C.bUnionMode ? BATTLE_UNION_COUNT : GAMBIT_SET_BITS;
}
int32 _Candidate(const FCall& C, int32 Bit)
{
    return C.bUnionMode ? Bit : BattleUnion_GetTargetUnitArrayDirect(C.CasterUnion, Bit);
}

// Keeps the members whose value equals the largest (bHigh) or the smallest.
template <class F> int32 _KeepExtreme(const FCall& C, int32 Set, bool bHigh, F Value)
{
    int32 Values[GAMBIT_SET_BITS];
    int32 Best = -1;
    bool bAny = false;
    for (int32 I = 0; I < _MemberCount(C); ++I)
    {
        if (!((uint32(Set) >> I) & 1u))
            continue;
        Values[I] = Value(_Candidate(C, I));
        if (!bAny || (bHigh ? Values[I] > Best : Values[I] < Best))
            Best = Values[I];
        bAny = true;
    }
    int32 Out = 0;
    for (int32 I = 0; I < _MemberCount(C); ++I)
        if (((uint32(Set) >> I) & 1u) && Values[I] == Best)
            Out |= int32(1u << I);
    return Out;
}

int32 _ApplySubject(const FCall& C, int32 Set, int32 Subject)
{
    if (Subject == -1)
        return Set;
    if (Subject < 0 || Subject >= SubjectCount)
        return 0;
    const FEntry& E = _Subjects()[size_t(Subject)];
    switch (E.Family)
    {
        case EFamily::None:
            return 0;
        case EFamily::Keep:
            return Set;
        case EFamily::Stat:
        {
            const FStatRow& R = GStats[E.Row];
            if (C.bUnionMode && !R.Union)
                return 0;
            const FValue Get = C.bUnionMode ? R.Union : R.Unit;
            return _KeepExtreme(C, Set, E.bFirst, Get);
        }
        case EFamily::Rank:
        {
            const FRankRow& R = GRanks[E.Row];
            return _KeepExtreme(C, Set, E.bFirst, [&](int32 X) { return R.Value(C, X); });
        }
        case EFamily::Test:
        {
            const FTestRow& R = GTests[E.Row];
            if ((R.Scope == EScope::UnitOnly && C.bUnionMode) ||
                (R.Scope == EScope::UnionOnly && !C.bUnionMode))
                return 0;
            int32 Out = 0;
            for (int32 I = 0; I < _MemberCount(C); ++I)
                if (((uint32(Set) >> I) & 1u) && R.Test(C, _Candidate(C, I)) == bool(E.bFirst))
                    Out |= int32(1u << I);
            return Out;
        }
        case EFamily::Wide:
            return GWide[E.Row].Test(C) == bool(E.bFirst) ? Set : 0;
    }
    return 0;
}

bool _IsUnionKind(int32 Kind)
{
    return Kind >= 13 && Kind <= 22;
}
} // namespace

int32 LogicGambit_Core(int32 Mode, int32 Mask, int32 CasterUnion, int32 GivenUnion, int32 CasterUnit,
                       int32 Kind, int32 Subject, int32 V1, int32 V2, int32 MaxTargeted, int32 bKeepNoTarget,
                       int32 bNoDistanceFilter, int32 bNoReinforcedFilter, int32 bInvert, int32 Action,
                       int32 StatusContext)
{
    bool bSkipNoTarget = bKeepNoTarget == 1;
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
    FCall C{CasterUnion, GivenUnion, CasterUnit, Kind, V1, V2, Action, StatusContext, false};
    int32 Set = 0;
    if (Kind == 0)
    {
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
    const bool bConflict = C.bUnionMode ? Mode == 1 : Mode == 0;
    Battle_Assert(!bConflict, "IKENAI DATA SITEI! MODE CONFLICTED!!");
    if (Mask != -1)
        Set &= Mask;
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
    Set = _ApplySubject(C, Set, Subject);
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
