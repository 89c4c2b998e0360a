/*
 * Turns a numeric target kind into a bit set of candidates, narrows such sets, and applies the
 * effect of a gambit action. The two MakeBit functions create a set; the filters take one and
 * return it with no bits added, so they can be chained. A unit set holds positions in the caster
 * union's target array, not unit ids, so its filters need the CasterUnion that built it and an
 * array unchanged since. LogicGambit_Exec works without sets: it picks the battle, a unit or a
 * union and writes flags, array values or statuses there.
 */
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Platform/Core/WrapMath.h"

namespace
{
constexpr int32 UnionTypeHidden = 6;

int32 _Bit(int32 I)
{
    return int32(1u << I);
}
bool _Has(int32 Set, int32 I)
{
    return (uint32(Set) >> I) & 1u;
}

// The caster's side after the invert flag.
int32 _Side(int32 bAlly, int32 bInvert)
{
    // Only an invert flag of exactly 1 swaps the side; other values leave it as it is.
    if (bInvert == 1)
        return bAlly == 1 ? 0 : 1;
    return bAlly;
}

// Unit of entry I of the union's target array, -1 past the end.
int32 _EntryUnit(int32 CasterUnion, int32 I)
{
    return BattleUnion_GetTargetUnitArrayDirect(CasterUnion, I);
}

// Keeps the members of Set for which Keep(member) holds, over Count bits.
template <class F> int32 _Keep(int32 Set, int32 Count, F Keep)
{
    // Starts from an empty result, so bits at or above Count are dropped. Keep runs only for
    // members: with Set 0b1011 and Count 3 it is asked about 0 and 1, and bit 3 is lost.
    int32 Out = 0;
    for (int32 I = 0; I < Count; ++I)
        if (_Has(Set, I) && Keep(I))
            Out |= _Bit(I);
    return Out;
}

// Row of a status key of the expected sheet; a key of another sheet is
// reported and its row is used.
int32 _KeyRow(int32 Key, int32 Sheet)
{
    // A key packs the sheet in the high 16 bits and the row in the low 16: 9175054 is sheet 140,
    // row 14.
    const int32 Found = int32(uint32(Key) >> 16);
    Battle_Assert(Found == Sheet, "arg1 is wrong target : %d", Found);
    return Key & 0xFFFF;
}
} // namespace

int32 LogicGambit_IsMoveCommand_Union(int32 Union)
{
    const int32 Command = BattleUnion_GetCommandDirect(Union);
    // A negative command means there is none to look up, so such a union answers 0 before the
    // reporting lookup is reached.
    if (Command < 0)
        return 0;
    const auto* R = BattleRecord_FindRowReported<FQuorPlanDatabattle_commandSt>(
        PLANDTID_battle_command, Command, "Invalid command detected.(%d)\n");
    return R && R->km_is_move == 1;
}

int32 LogicGambit_MakeBit_Union(int32 CasterUnion, int32 GivenUnion, int32 Kind, int32 bInvert)
{
    Battle_Assert(BattleUnion_IsEnable(CasterUnion), "INVALID CASTER UNION!! %d", CasterUnion);
    // Side is the side that counts as "own" below. With invert 1 it is the opposite of the
    // caster's, which also swaps what the opposing-side kinds select.
    const int32 Side = _Side(BattleUnion_IsAllyUnion(CasterUnion), bInvert);
    const auto OwnSide = [&](int32 U) { return BattleUnion_IsAllyUnion(U) == Side; };
    // Collects the unions held in the three lock-up slots of a union. The range test comes before
    // the enable lookup and the shift, and a partner found in two slots still gives one bit.
    const auto Partners = [](int32 Of)
    {
        int32 Set = 0;
        for (int32 Slot = 0; Slot < 3; ++Slot)
        {
            const int32 P = BattleUnion_GetLockUp(Of, Slot);
            if (P >= 0 && P < BATTLE_UNION_COUNT && BattleUnion_IsEnable(P))
                Set |= _Bit(P);
        }
        return Set;
    };
    // The caster alone. The range test protects the shift; being disabled does not remove it here.
    if (Kind == 13)
        return CasterUnion >= 0 && CasterUnion < BATTLE_UNION_COUNT ? _Bit(CasterUnion) : 0;
    if (Kind == 16)
    {
        const int32 Last = BattleUnion_GetLastTarget(CasterUnion);
        return Last >= 0 && Last < BATTLE_UNION_COUNT && BattleUnion_IsEnable(Last) ? _Bit(Last) : 0;
    }
    // The union chosen earlier by the gambit's caller. A negative value is reported by the assert,
    // and the range test then yields an empty set instead of a bad shift.
    if (Kind == 17)
    {
        Battle_Assert(GivenUnion >= 0, "IKENAI DATA SITEI! TargetUnion KIMATTENAINONI TargetUnion YONDA!");
        return GivenUnion >= 0 && GivenUnion < BATTLE_UNION_COUNT && BattleUnion_IsEnable(GivenUnion)
                   ? _Bit(GivenUnion)
                   : 0;
    }
    // Any nonzero invert flag empties this kind, while _Side reacts only to 1.
    if (Kind == 18)
        return bInvert != 0 ? 0 : Partners(CasterUnion);
    // Lock-up partners of the given union, not of the caster. The given union itself is only
    // checked for range, but its partners must be enabled.
    if (Kind == 19)
    {
        Battle_Assert(GivenUnion >= 0, "IKENAI DATA SITEI! TargetUnion KIMATTENAINONI TGT's L-TGT YONDA!");
        return GivenUnion >= 0 && GivenUnion < BATTLE_UNION_COUNT ? Partners(GivenUnion) : 0;
    }
    // The remaining kinds are tests applied to each enabled union. A kind without a case keeps bIn
    // true and so selects all enabled unions.
    int32 Set = 0;
    for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
    {
        if (!BattleUnion_IsEnable(U))
            continue;
        bool bIn = true;
        switch (Kind)
        {
            case 14:
                bIn = OwnSide(U);
                break;
            case 22:
                bIn = OwnSide(U) && U != CasterUnion;
                break;
            case 15:
                // Under invert 1 the "other" side is the caster's own, so the caster has to be
                // taken out by hand. A caster on side 1 gets Side 0, and the test then accepts
                // side 1 unions, itself included. Unions of type 6 join only while battle logic
                // flag 0 is set.
                bIn =
                    !OwnSide(U) && !(bInvert == 1 && U == CasterUnion) &&
                    (BattleUnion_GetUnionTypeDirect(U) != UnionTypeHidden || BattleMain_LogicFlag_bCheck(0));
                break;
            case 20:
                bIn = !OwnSide(U) && BattleUnion_IsLockUp(U) && !(bInvert == 1 && U == CasterUnion);
                break;
            case 21:
                bIn = OwnSide(U) && BattleUnion_IsLockUp(U) && U != CasterUnion;
                break;
            default:
                break;
        }
        if (bIn)
            Set |= _Bit(U);
    }
    return Set;
}
// The number matches the function's parameter count, here four; change both together.
BATTLE_FUNCTION(LogicGambit_MakeBit_Union, 4)

int32 LogicGambit_MakeBit_Unit(int32 CasterUnion, int32 CasterUnit, int32 Kind, int32 bInvert)
{
    // Unit ids run in blocks of UNION_SLOT_COUNT per union, so the division gives the home union;
    // with five slots, unit 7 belongs to union 1. Without a caster unit the side is read from
    // union 0.
    const int32 OwnAlly = BattleUnion_IsAllyUnion(CasterUnit < 0 ? 0 : CasterUnit / UNION_SLOT_COUNT);
    const int32 Side = _Side(OwnAlly, bInvert);
    const int32 LastTarget = CasterUnit < 0 ? -1 : BattleUnit_GetLastTarget(CasterUnit);
    int32 Set = 0;
    for (int32 I = 0; I < GAMBIT_SET_BITS; ++I)
    {
        const int32 U = _EntryUnit(CasterUnion, I);
        if (U < 0)
            break;
        const int32 Union = U / UNION_SLOT_COUNT;
        const bool bOwn = BattleUnion_IsAllyUnion(Union) == Side;
        bool bIn = true;
        switch (Kind)
        {
            case 1:
                // The caster is selected only if it appears in the target array; a caster of -1
                // matches nothing, since U is not negative here.
                bIn = U == CasterUnit;
                break;
            case 2:
                bIn = bOwn;
                break;
            case 3:
                bIn = bOwn && BattleUnit_IsLeaderUnit(U);
                break;
            case 4:
                // Invert makes the caster's own side the target, so the caster is excluded in that
                // case, as in union kind 15.
                bIn = BattleUnit_IsAllyUnit(U) != Side && !(bInvert == 1 && U == CasterUnit);
                break;
            case 5:
                bIn = BattleUnit_IsAllyUnit(U) != Side && BattleUnit_IsLeaderUnit(U);
                break;
            // Without a caster unit there is no last target: nobody matches.
            case 6:
                bIn = LastTarget >= 0 && U == LastTarget;
                break;
            case 7:
            case 8:
                // Own side outside the caster's union; kinds 11 and 12 below are the counterpart
                // inside it.
                bIn = bOwn && Union != CasterUnion;
                break;
            case 11:
            case 12:
                bIn = bOwn && Union == CasterUnion;
                break;
            default:
                break;
        }
        if (bIn)
            Set |= _Bit(I);
    }
    return Set;
}
BATTLE_FUNCTION(LogicGambit_MakeBit_Unit, 4)

int32 LogicGambit_FilterMaxTargetCount_Union(int32 Set, int32 Max)
{
    // Max is exclusive: with Max 2, a union already targeted twice is removed and one targeted
    // once stays.
    return _Keep(Set, BATTLE_UNION_COUNT, [&](int32 U) { return BattleUnion_GetTargetedCount(U) < Max; });
}
BATTLE_FUNCTION(LogicGambit_FilterMaxTargetCount_Union, 2)

int32 LogicGambit_FilterMaxTargetCount_Unit(int32 Set, int32 Max, int32 CasterUnion)
{
    // The bit is an array position, so it is turned into a unit id before the count is read.
    return _Keep(Set, GAMBIT_SET_BITS,
                 [&](int32 I) { return BattleUnit_GetTargetedCount(_EntryUnit(CasterUnion, I)) < Max; });
}
BATTLE_FUNCTION(LogicGambit_FilterMaxTargetCount_Unit, 3)

int32 LogicGambit_FilterCantTargetStatus_Union(int32 Set)
{
    return _Keep(Set, BATTLE_UNION_COUNT,
                 [](int32 U) { return BattleUnion_IsBadStatus_LogicActNoTarget(U) != 1; });
}
BATTLE_FUNCTION(LogicGambit_FilterCantTargetStatus_Union, 1)

int32 LogicGambit_FilterCantTargetStatus_Unit(int32 Set, int32 CasterUnion)
{
    return _Keep(Set, GAMBIT_SET_BITS,
                 [&](int32 I)
                 { return BattleUnit_IsBadStatus_LogicActNoTarget(_EntryUnit(CasterUnion, I)) != 1; });
}
BATTLE_FUNCTION(LogicGambit_FilterCantTargetStatus_Unit, 2)

int32 LogicGambit_FilterCantTargetDistance_Union(int32 Set, int32 CasterUnion)
{
    return _Keep(Set, BATTLE_UNION_COUNT,
                 [&](int32 U) {
                     // Both conditions must hold: the distance check accepts the pair, and the
                     // candidate is not itself carrying out a move command.
                     return LogicCommon_IsEnableTargetDistance(CasterUnion, U) != 0 &&
                            !LogicGambit_IsMoveCommand_Union(U);
                 });
}
BATTLE_FUNCTION(LogicGambit_FilterCantTargetDistance_Union, 2)

int32 LogicGambit_FilterReinforced_Union(int32 Set, int32 CasterUnion)
{
    return _Keep(Set, BATTLE_UNION_COUNT,
                 [&](int32 U) { return U == CasterUnion || !BattleUnion_LogicFlag_bCheck(U, 0); });
}
BATTLE_FUNCTION(LogicGambit_FilterReinforced_Union, 2)

int32 LogicGambit_FilterActionLimited(int32 Set, int32 CasterUnion, int32 CasterUnit, int32 Limit)
{
    return _Keep(Set, GAMBIT_SET_BITS,
                 [&](int32 I)
                 {
                     const int32 U = _EntryUnit(CasterUnion, I);
                     // Compares unit ids, not bits: the caster's bit depends on where it stands in
                     // the array.
                     if (Limit == 0)
                         return U == CasterUnit;
                     // Slot 0 of a union is its leader, so with five slots units 0, 5 and 10 pass.
                     if (Limit == 1)
                         return U >= 0 && U % UNION_SLOT_COUNT == 0;
                     return true;
                 });
}
BATTLE_FUNCTION(LogicGambit_FilterActionLimited, 4)

int32 LogicGambit_FilterMoveCommand_Union(int32 Union, int32 Set)
{
    // Walks all unions, not just members of Set, because a mover outside Set can still veto the
    // whole result.
    for (int32 I = 0; I < BATTLE_UNION_COUNT; ++I)
    {
        const bool bMoving = LogicGambit_IsMoveCommand_Union(I);
        if (_Has(Set, I) && bMoving)
            Set &= ~_Bit(I);
        // One enabled union already moving with Union as its sub-target empties the set, whatever
        // was kept so far.
        if (BattleUnion_IsEnable(I) && BattleUnion_GetSubTarget(I) == Union && bMoving)
            return 0;
    }
    return Set;
}
BATTLE_FUNCTION(LogicGambit_FilterMoveCommand_Union, 2)

int32 LogicGambit_Exec(int32 OwnUnion, int32 OwnUnit, int32 OtherUnion, int32 OtherUnit, int32 TargetKind,
                       int32 ActionKind, int32 Index, int32 Value)
{
    // At most one of these is filled, and -1 means not chosen. Unit is handled first below, Union
    // after it.
    int32 Unit = -1;
    int32 Union = -1;
    switch (TargetKind)
    {
        case 0:
            switch (ActionKind)
            {
                case 672:
                    BattleMain_LogicFlag_bOn(Index);
                    break;
                case 673:
                    BattleMain_LogicFlag_bOff(Index);
                    break;
                case 674:
                    BattleMain_SetLogicArray(Index, Value);
                    break;
                case 675:
                    // The sum goes through appWrapAdd, since overflow of a plain signed addition
                    // is undefined.
                    BattleMain_SetLogicArray(Index, appWrapAdd(BattleMain_GetLogicArray(Index), Value));
                    break;
                default:
                    break;
            }
            return -1;
        case 1:
            // The own unit wins; the other unit is only a substitute when there is none. Kind 13
            // does the same with unions.
            Unit = OwnUnit >= 0 ? OwnUnit : OtherUnit;
            break;
        case 6:
            Unit = OtherUnit;
            break;
        case 13:
            Union = OwnUnion >= 0 ? OwnUnion : OtherUnion;
            break;
        case 16:
            Union = OtherUnion;
            break;
        default:
            return -1;
    }
    // A unit kind without a unit acts on a union instead, own union first. Kind 6 with OtherUnit
    // -1, OwnUnion 3 and OtherUnion 9 ends at union 3, and a status key is then checked against
    // the union sheet.
    if ((TargetKind == 1 || TargetKind == 6) && Unit < 0)
        Union = OwnUnion >= 0 ? OwnUnion : OtherUnion;
    if (Unit >= 0)
    {
        switch (ActionKind)
        {
            case 672:
                BattleUnit_LogicFlag_bOn(Unit, Index);
                break;
            case 673:
                BattleUnit_LogicFlag_bOff(Unit, Index);
                break;
            case 674:
                BattleUnit_SetLogicArray(Unit, Index, Value);
                break;
            case 675:
                BattleUnit_SetLogicArray(Unit, Index,
                                         appWrapAdd(BattleUnit_GetLogicArray(Unit, Index), Value));
                break;
            case 676:
            case 677:
            {
                // The key is checked before the enable test, so a key of the wrong sheet is
                // reported even for a disabled unit.
                const int32 Row = _KeyRow(Index, PLANDTID_battle_status_unit);
                // Only status changes need an enabled unit; the flag and array actions above do
                // not test it.
                if (BattleUnit_IsEnable(Unit) == 1)
                    ActionKind == 676 ? StatusControl_SetUnitStatus(Unit, Row)
                                      : StatusControl_ResetUnitStatus(Unit, Row);
                break;
            }
            default:
                break;
        }
        return -1;
    }
    // Reached when neither a unit nor a union could be chosen; nothing is written.
    if (Union < 0)
        return -1;
    switch (ActionKind)
    {
        case 672:
            BattleUnion_LogicFlag_bOn(Union, Index);
            break;
        case 673:
            BattleUnion_LogicFlag_bOff(Union, Index);
            break;
        case 674:
            BattleUnion_SetLogicArray(Union, Index, Value);
            break;
        case 675:
            BattleUnion_SetLogicArray(Union, Index,
                                      appWrapAdd(BattleUnion_GetLogicArray(Union, Index), Value));
            break;
        case 676:
        case 677:
        {
            const int32 Row = _KeyRow(Index, PLANDTID_battle_status_union);
            if (BattleUnion_IsEnable(Union) == 1)
                ActionKind == 676 ? StatusControl_SetUnionStatus(Union, Row)
                                  : StatusControl_ResetUnionStatus(Union, Row);
            break;
        }
        default:
            break;
    }
    return -1;
}
BATTLE_FUNCTION(LogicGambit_Exec, 8)
