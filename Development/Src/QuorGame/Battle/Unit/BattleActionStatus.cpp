// Status packages of battle actions and the logic helpers' action read-outs.
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

namespace
{
using FStatusSetRow = FQuorPlanDatabattle_status_setSt;
using FStatusResetRow = FQuorPlanDatabattle_status_resetSt;
using FLogicActionAttrRow = FQuorPlanDatalogic_action_attrSt;

// Two 32-bit words hold 64 statuses, so the range test in _PackageNames and the loops of the
// effect tests must keep to this bound.
constexpr int32 STATUS_COUNT = 64;
// The logic attribute row of reviving actions, which always release the dead statuses.
constexpr int32 ReviveAttrRow = 17;
constexpr int32 WeaponArtsBit = 22;
constexpr int32 UniqueArtsBit = 23;

// Bit Status of a package's two status words.
int32 _WordsHold(const u_int (&Words)[2], int32 Status)
{
    // Status 37, for example, is bit 5 of word 1. There is no range test here: the caller must
    // already have limited Status to 0-63, or the index leaves the two words.
    return int32((Words[Status / 32] >> (Status % 32)) & 1u);
}

// Whether row Package of a status package sheet names the unit (or union) status.
template <class Row> int32 _PackageNames(int32 Sheet, int32 Package, bool bUnion, int32 Status)
{
    // A negative package id means there is nothing to look up. It answers 0 before the reported
    // lookup, so only a non-negative id without a row raises the message.
    if (Package < 0 || Status < 0 || Status >= STATUS_COUNT)
        return 0;
    const Row* R =
        BattleRecord_FindRowReported<const Row>(Sheet, Package, "Invalid status package detected.(%d)\n");
    if (!R)
        return 0;
    // Unit and union statuses share the numbers 0-63 but have separate words in the row, so the
    // same number can be given to one and not the other.
    return _WordsHold(bUnion ? R->km_union_status : R->km_unit_status, Status);
}

int32 _Gives(int32 Action, int32 Status, bool bUnion)
{
    return _PackageNames<FStatusSetRow>(PLANDTID_battle_status_set,
                                        BattleActionData_Row(Action).km_set_status_id, bUnion, Status);
}

int32 _Releases(int32 Action, int32 Status, bool bUnion)
{
    // Unit statuses 1 and 2 count as dead ones but only status 1 does for a union, so union status
    // 2 is decided by the release package alone. The attribute lookup runs only for these
    // statuses.
    const bool bDeadStatus = Status == 1 || (!bUnion && Status == 2);
    if (bDeadStatus && L_BattleActionData_IsAttrXX(Action, ReviveAttrRow))
        return 1;
    return _PackageNames<FStatusResetRow>(PLANDTID_battle_status_reset,
                                          BattleActionData_Row(Action).km_reset_status_id, bUnion, Status);
}

int32 _ArtsBit(int32 Action, int32 Bit)
{
    if (Action < 0)
        return 0;
    // With Bit 22, a word of 0x00400000 gives 1 and 0x00800000 gives 0.
    return int32((BattleActionData_Row(Action).km_seigyo >> Bit) & 1u);
}

int32 _UnionHolds(int32 Union, int32 Status)
{
    // Folds the builtin's answer to 0 or 1, and gives it the signature that the Holds member
    // needs.
    return Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, Union, Status) != 0 ? 1 : 0;
}

// What the effect tests ask of a unit or a union.
struct FStatusHolder
{
    // Index is a unit in UnitHolder and a union in UnionHolder; the two must not be mixed.
    int32 (*Holds)(int32 Index, int32 Status);
    int32 (*SetReserved)(int32 Index, int32 Status);
    int32 (*ResetReserved)(int32 Index, int32 Status);
    int32 (*Gives)(int32 Action, int32 Status);
    int32 (*Releases)(int32 Action, int32 Status);
};

// The initialisers follow the member order. All five members have the same signature, so a swapped
// pair would still compile and quietly exchange giving with releasing.
constexpr FStatusHolder UnitHolder{&BattleUnit_IsBadStatus, &LogicArrayUnit_STSet_IsReserved,
                                   &LogicArrayUnit_STReset_IsReserved, &L_BattleStatus_GetStatusSet2Unit,
                                   &L_BattleStatus_GetStatusReset2Unit};
constexpr FStatusHolder UnionHolder{&_UnionHolds, &LogicArrayUnion_STSet_IsReserved,
                                    &LogicArrayUnion_STReset_IsReserved, &L_BattleStatus_GetStatusSet2Union,
                                    &L_BattleStatus_GetStatusReset2Union};

// Mode 0 counts every status, mode 1 those not reserved yet, others none.
bool _Counts(int32 Mode, int32 (*Reserved)(int32, int32), int32 Index, int32 Status)
{
    // Reserved is called only in mode 1; in mode 0 a reservation does not matter.
    return Mode == 0 || (Mode == 1 && Reserved(Index, Status) == 0);
}

int32 _EffectedSet(const FStatusHolder& H, int32 Index, int32 Action, int32 Mode)
{
    // Stops here because _Gives passes Action on to the row read without testing it.
    if (Action < 0)
        return 0;
    // One status that is given, counted and not yet held is enough, so the search ends at the
    // first hit.
    for (int32 S = 0; S < STATUS_COUNT; ++S)
        if (H.Gives(Action, S) && _Counts(Mode, H.SetReserved, Index, S) && !H.Holds(Index, S))
            return 1;
    return 0;
}

int32 _EffectedReset(const FStatusHolder& H, int32 Index, int32 Action, int32 Mode)
{
    if (Action < 0)
        return 0;
    // The mirror of _EffectedSet: the status must be held now. Holds is asked first, so the
    // release package is looked up only for statuses that are present.
    for (int32 S = 0; S < STATUS_COUNT; ++S)
        if (H.Holds(Index, S) && _Counts(Mode, H.ResetReserved, Index, S) && H.Releases(Action, S))
            return 1;
    return 0;
}
} // namespace

// The header declares these readers from the same two lists, so an entry added there gets both its
// declaration and its definition.
VDK_ACTION_STATUS_FIELDS(VDK_ACTION_DATA_FIELD_DEFINE)
VDK_ACTION_STATUS_BITS(VDK_ACTION_DATA_BIT_DEFINE)

int32 L_BattleActionData_IsWeaponArts(int32 Action)
{
    return _ArtsBit(Action, WeaponArtsBit);
}
BATTLE_FUNCTION(L_BattleActionData_IsWeaponArts, 1)

int32 L_BattleActionData_IsUniqueArts(int32 Action)
{
    return _ArtsBit(Action, UniqueArtsBit);
}
BATTLE_FUNCTION(L_BattleActionData_IsUniqueArts, 1)

int32 L_BattleActionData_IsAttrXX(int32 Action, int32 AttrRow)
{
    const auto* R = BattleRecord_FindRowReported<const FLogicActionAttrRow>(
        PLANDTID_logic_action_attr, AttrRow, "Invalid logic_action_attr row detected.(%d)\n");
    if (!R)
        return 0;
    // Both sides of the comparison are attribute masks; the filter column must go through
    // BattleActionData_AttrMask first.
    const int32 Filter = BattleActionData_AttrMask(R->km_action_filter);
    // Every filter bit is required: filter 0x5 accepts attributes 0x7 but refuses 0x4. A filter of
    // 0 accepts every action.
    return (BattleActionData_GetLogicActionAttr(Action) & Filter) == Filter ? 1 : 0;
}
BATTLE_FUNCTION(L_BattleActionData_IsAttrXX, 2)

int32 L_BattleStatus_GetStatusSet2Unit(int32 Action, int32 Status)
{
    return _Gives(Action, Status, false);
}
BATTLE_FUNCTION(L_BattleStatus_GetStatusSet2Unit, 2)

int32 L_BattleStatus_GetStatusSet2Union(int32 Action, int32 Status)
{
    return _Gives(Action, Status, true);
}
BATTLE_FUNCTION(L_BattleStatus_GetStatusSet2Union, 2)

int32 L_BattleStatus_GetStatusReset2Unit(int32 Action, int32 Status)
{
    return _Releases(Action, Status, false);
}
BATTLE_FUNCTION(L_BattleStatus_GetStatusReset2Unit, 2)

int32 L_BattleStatus_GetStatusReset2Union(int32 Action, int32 Status)
{
    return _Releases(Action, Status, true);
}
BATTLE_FUNCTION(L_BattleStatus_GetStatusReset2Union, 2)

int32 L_BattleUnit_IsActionEffected2StatusSet(int32 Unit, int32 Action, int32 Mode)
{
    return _EffectedSet(UnitHolder, Unit, Action, Mode);
}
BATTLE_FUNCTION(L_BattleUnit_IsActionEffected2StatusSet, 3)

int32 L_BattleUnit_IsActionEffected2StatusReset(int32 Unit, int32 Action, int32 Mode)
{
    return _EffectedReset(UnitHolder, Unit, Action, Mode);
}
BATTLE_FUNCTION(L_BattleUnit_IsActionEffected2StatusReset, 3)

int32 L_BattleUnion_IsActionEffected2StatusSet(int32 Union, int32 Action, int32 Mode)
{
    return _EffectedSet(UnionHolder, Union, Action, Mode);
}
BATTLE_FUNCTION(L_BattleUnion_IsActionEffected2StatusSet, 3)

int32 L_BattleUnion_IsActionEffected2StatusReset(int32 Union, int32 Action, int32 Mode)
{
    return _EffectedReset(UnionHolder, Union, Action, Mode);
}
BATTLE_FUNCTION(L_BattleUnion_IsActionEffected2StatusReset, 3)
