/*
 * Answers questions about the current state of battle unions and units: whether an attack position
 * or lock-up is possible, which unit can be targeted, and which actions a unit has. The functions
 * read records and combine them with the battle's own predicates, and they write no record
 * themselves. Where a needed row is missing, a yes-or-no question gives 0 and a lookup gives -1.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleLogicTest.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

#include <algorithm>
#include <iterator>

namespace
{
using FSkillUsableRow = FQuorPlanDatat_unit_skill_usableSt;

// Both the monster row and the party-character row are read through the same pointer with this
// length, so each must hold at least this many packs.
constexpr int32 ActionPackCount = 4;
// A player-side charge and an enemy-side charge.
constexpr int32 SituationChargeByPlayer = 17;
constexpr int32 SituationChargeByEnemy = 18;

const FUnionBattleRow* _Union(int32 Union)
{
    return BattleRecord_FindRow<const FUnionBattleRow>(PLANDTID_t_union_battle, Union);
}

// The target holds a lock-up and the caster's position test of Test holds.
int32 _ContinueEnable(int32 Caster, int32 Target, int32 (*Test)(int32, int32), bool bNeedsMulti)
{
    // With bNeedsMulti, a target that can hold only one lock-up is refused even though it is
    // locked; the side attack asks for this and the rear assault does not.
    const FUnionBattleRow* T = _Union(Target);
    if (!T || BattleUnion_GetLockupCount(Target) < 1 || (bNeedsMulti && T->km_lockup_max <= 1))
        return 0;
    // Only an answer of exactly 1 counts, so any other value from the test becomes 0.
    return Test(Caster, Target) == 1 ? 1 : 0;
}

// The unit's action packs: of its monster row or its party-character row.
const s_short* _ActionPacks(int32 Unit)
{
    if (!BattleUnit_FindRow(Unit))
        return nullptr;
    // Unit numbers from PLAYER_UNIT_COUNT up are monsters and lower ones are party characters,
    // which decides the source row. The pointer leads into that row, and is null when the row is
    // missing.
    if (Unit >= PLAYER_UNIT_COUNT)
    {
        const FUnitMonsterRow* M = BattleUnitSource_MonsterRow(Unit);
        return M ? M->km_action_pack : nullptr;
    }
    const FUnitPcRow* P = BattleUnitSource_PcRow(Unit);
    return P ? P->km_action_pack : nullptr;
}
} // namespace

int32 L_BattleUnion_IsSideAttackContinueEnable(int32 Caster, int32 Target)
{
    return _ContinueEnable(Caster, Target, BattleUnion_IsSideAttack2Target, true);
}
BATTLE_FUNCTION(L_BattleUnion_IsSideAttackContinueEnable, 2)

int32 L_BattleUnion_IsRearAssaultContinueEnable(int32 Caster, int32 Target)
{
    return _ContinueEnable(Caster, Target, BattleUnion_IsRearAssault2Target, false);
}
BATTLE_FUNCTION(L_BattleUnion_IsRearAssaultContinueEnable, 2)

int32 L_BattleUnion_IsMultiLockEnable(int32 Union)
{
    const FUnionBattleRow* R = _Union(Union);
    // Needs both a limit above 1 and a free place: limit 3 with 2 held gives 1, with 3 held gives
    // 0. A limit of 1 gives 0 even when nothing is held.
    return R && R->km_lockup_max > 1 && BattleUnion_GetLockupCount(Union) < R->km_lockup_max ? 1 : 0;
}
BATTLE_FUNCTION(L_BattleUnion_IsMultiLockEnable, 1)

int32 L_BattleUnion_GetTargetableUnit(int32 Union)
{
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        // The lowest slot wins among units that are enabled and have no status that rules them out
        // as a target.
        if (Unit >= 0 && BattleUnit_IsBadStatus_LogicActNoTarget(Unit) == 0)
            return Unit;
    }
    // When every slot was passed over, slot 0 is answered regardless of its status; the result is
    // negative if that slot has no enabled unit.
    return BattleUnion_IsUnitEnableDirect(Union, 0);
}
BATTLE_FUNCTION(L_BattleUnion_GetTargetableUnit, 1)

int32 L_BattleUnion_GetLeaderLv(int32 Union)
{
    const FUnionBattleRow* R = _Union(Union);
    if (!R)
        return -1;
    const int32 Leader = R->km_unit_id0;
    // The leader is the unit in slot 0. These tests must stay ahead of the return below, which
    // reads the unit's row without a null check.
    if (Leader < 0 || Leader >= BATTLE_UNIT_COUNT || !BattleUnit_IsEnable(Leader))
        return -1;
    return BattleUnit_FindRow(Leader)->km_btl_lv;
}
BATTLE_FUNCTION(L_BattleUnion_GetLeaderLv, 1)

int32 L_BattleUnion_IsRaidLocked(int32 Union)
{
    const FUnionBattleRow* R = _Union(Union);
    if (!R)
        return 0;
    // The side of the union is taken from its slot 0 unit, and only a charge from the opposite
    // side counts as a raid.
    const bool bAlly = BattleUnit_IsAllyUnit(BattleRecord_UnitOfSlot(Union, 0)) != 0;
    const int32 Charge = bAlly ? SituationChargeByEnemy : SituationChargeByPlayer;
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
    {
        const FUnionBattleRow* O = _Union(Other);
        // The situation is stored per opposing union, so entries of disabled unions are ignored
        // even if they still hold a charge value.
        if (Other != Union && O && O->km_is_enable != 0 && R->km_lockup_situation[Other] == Charge)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(L_BattleUnion_IsRaidLocked, 1)

int32 L_BattleUnit_GetActionPack(int32 Unit, int32 Pack)
{
    const s_short* Packs = _ActionPacks(Unit);
    return Packs && Pack >= 0 && Pack < ActionPackCount ? int32(Packs[Pack]) : -1;
}
BATTLE_FUNCTION(L_BattleUnit_GetActionPack, 2)

int32 L_BattleUnit_IsExistActionPack(int32 Unit)
{
    const s_short* Packs = _ActionPacks(Unit);
    // A negative entry is an empty pack: -1, -1, 7, -1 gives 1, and four negative entries give 0.
    return Packs && std::any_of(Packs, Packs + ActionPackCount, [](s_short P) { return P >= 0; }) ? 1 : 0;
}
BATTLE_FUNCTION(L_BattleUnit_IsExistActionPack, 1)

int32 L_BattleUnit_GetUnitIndex_From_BTL_XX_Global(int32 Key)
{
    // Several units may match one key; the lowest enabled unit number is returned.
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit) && BattleUnit_IsBTL_XX_GLOBAL(Unit, Key))
            return Unit;
    return -1;
}
BATTLE_FUNCTION(L_BattleUnit_GetUnitIndex_From_BTL_XX_Global, 1)

int32 L_BattleUnit_GetUsableActionPC(int32 Unit, int32 Index)
{
    const FUnitBattleRow* U = BattleUnit_FindRow(Unit);
    // Follows a chain of records: battle unit to its character, character to its usable-skill row.
    // Null is carried through each step, so a break anywhere ends in -1.
    const FUnitParamRow* P =
        U ? BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, U->km_id_pc) : nullptr;
    const FSkillUsableRow* List =
        P ? BattleRecord_FindRow<const FSkillUsableRow>(PLANDTID_t_unit_skill_usable, P->km_skill_usable)
          : nullptr;
    if (!List || Index < 0 || Index >= int32(std::size(List->km_action)))
        return -1;
    // An action is withheld only when its flag is exactly 1.
    return List->km_not_use[Index] == 1 ? -1 : int32(List->km_action[Index]);
}
BATTLE_FUNCTION(L_BattleUnit_GetUsableActionPC, 2)
