// Event actors' weapon models, the mode changes of the hell gate and the
// conqueror, the ragdoll of a captured unit and the resident check after a
// save is loaded.
#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"

namespace
{
using FWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;

// Values stored in km_eq_style by the mode changes below.
constexpr int32 STYLE_DEMON = 11;
constexpr int32 STYLE_GATE_OPEN = 14;
constexpr int32 STYLE_GATE_CLOSED = 15;
constexpr int32 DEMON_MODE_STATUS = 39;
// Row of t_unit_param given for character ids 1 and 13.
constexpr int32 SECOND_HERO_ROW = 294;

// Character ids that stand for a fixed party row.
struct FFixedCharacter
{
    int32 Id;
    // Row in t_unit_param, returned in place of a search by km_chara_pc_id.
    int32 Row;
};
// Several ids share one row: 0, 11 and 12 lead to row 0, while 1 and 13 lead to row 294. An id
// listed here does not reach the table search.
constexpr FFixedCharacter FixedCharacters[] = {
    {0, 0}, {11, 0}, {12, 0}, {1, SECOND_HERO_ROW}, {13, SECOND_HERO_ROW}};

// The four weapon attachments of an event actor: (hand, pair, slot, 0).
constexpr int32 Attachments[][3] = {{1, 0, 0}, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}};

// eq_globalkey of a worn-weapon row, -1 for none.
int32 _WeaponKey(int32 Weapon)
{
    // A negative index marks an empty slot and is caught before the lookup.
    const FWeaponRow* W =
        Weapon < 0 ? nullptr : BattleRecord_FindRow<FWeaponRow>(PLANDTID_t_unit_equipment_weapon, Weapon);
    return W ? W->km_eq_globalkey : -1;
}

// Shared by the three mode changes. The style is stored in the unit row and the motion type is
// sent through a builtin. A unit without a row is reported and has no style stored, and the result
// is 0 either way.
int32 _ChangeMode(int32 Unit, int32 Style, int32 Motion)
{
    if (FUnitBattleRow* R = BattleRecord_FindRowReported<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit,
                                                                         "Invalid unitIdx detected.(%d)\n"))
        R->km_eq_style = s_short(Style);
    Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, Unit, Motion);
    return 0;
}
} // namespace

// Turns a character id into a row of t_unit_param. The fixed list goes first, so id 13 gives 294
// whatever the table holds; another id gives the first row whose km_chara_pc_id matches, or -1
// when none does.
int32 EventSkeltalMeshActor_SearchPlayerUnit(int32 CharacterId)
{
    for (const FFixedCharacter& F : FixedCharacters)
        if (F.Id == CharacterId)
        {
            Battle_Trace(0, 0, "Special Replace SLabel_sUNIT_CHARACTERS found. id replaced!(Result = %d)",
                         F.Row);
            return F.Row;
        }
    const int32 Rows = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (BattleRecord_UnitParam(Row)->km_chara_pc_id == CharacterId)
            return Row;
    return -1;
}
BATTLE_FUNCTION(EventSkeltalMeshActor_SearchPlayerUnit, 1)

int32 EventSkeltalMeshActor_EquipWeapon(int32 Actor, int32 Character)
{
    // Follows the chain from character row to main weapon row, to its global key, to the equipment
    // row that names the models. A gap at any link ends the call with nothing attached. Only the
    // main weapon is used; the sub weapon plays no part.
    const FUnitParamRow* P = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character);
    const int32 Key = P ? _WeaponKey(P->km_eq_id_main) : -1;
    if (Key < 0)
        return -1;
    const bool bEquipment = ItemKey_Sheet(Key) == PLANDTID_equipment_data;
    Battle_Assert(bEquipment, "Invalid Weapon equiped.");
    // A key of another sheet names no model: nothing is attached.
    const auto* E = bEquipment ? BattleRecord_FindRow<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data,
                                                                                     ItemKey_Row(Key))
                               : nullptr;
    if (!E)
        return -1;
    // The four parts are independent, and a negative model row or vorl id skips just that part.
    // The first model and vorl go to hand 1 and the second pair to hand 0, both in slot 0.
    if (E->km_model_row >= 0)
        Battle_Builtin(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel, 6, Actor, int32(E->km_model_row), 1, 0,
                       0, int32(E->km_model_flag));
    if (E->km_vorl_id >= 0)
        Battle_Builtin(EBuiltin::_Prog_SkeletalMeshActorSetEquipVorl, 5, Actor, 1, 0, 0,
                       int32(E->km_vorl_id));
    if (E->km_model_row_2 >= 0)
        Battle_Builtin(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel, 6, Actor, int32(E->km_model_row_2), 0,
                       0, 0, int32(E->km_model_flag_2));
    if (E->km_vorl_id_2 >= 0)
        Battle_Builtin(EBuiltin::_Prog_SkeletalMeshActorSetEquipVorl, 5, Actor, 0, 0, 0,
                       int32(E->km_vorl_id_2));
    return -1;
}
BATTLE_FUNCTION(EventSkeltalMeshActor_EquipWeapon, 2)

int32 Script_EventSkeltalMeshActor_EquipWeapon(int32 Actor, int32 CharacterId)
{
    const int32 Row = EventSkeltalMeshActor_SearchPlayerUnit(CharacterId);
    // Only an unknown character gives 1. The inner result is dropped, so a character without a
    // usable weapon still gives 0.
    if (Row < 0)
        return 1;
    EventSkeltalMeshActor_EquipWeapon(Actor, Row);
    return 0;
}
BATTLE_FUNCTION(Script_EventSkeltalMeshActor_EquipWeapon, 2)

int32 Script_EventSkeltalMeshActor_DetachWeapon(int32 Actor, int32 CharacterId)
{
    (void)CharacterId;
    // A model row of -1 empties an attachment. Slot 1 of both hands is cleared as well, although
    // EventSkeltalMeshActor_EquipWeapon fills only slot 0. The clearing is the same for each
    // character, so the id is not needed.
    for (const auto& A : Attachments)
        Battle_Builtin(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel, 6, Actor, -1, A[0], A[1], A[2], 0);
    return 0;
}
BATTLE_FUNCTION(Script_EventSkeltalMeshActor_DetachWeapon, 2)

int32 MonsSpActionCBFfunc_HellGate_ChangeMode_close(int32 Unit)
{
    // Closing pairs style 15 with motion type 2; opening below pairs style 14 with motion type 1.
    // Each pair must stay together, since the style and the motion are set separately.
    return _ChangeMode(Unit, STYLE_GATE_CLOSED, 2);
}
BATTLE_FUNCTION(MonsSpActionCBFfunc_HellGate_ChangeMode_close, 1)

int32 MonsSpActionCBFfunc_HellGate_ChangeMode_open(int32 Unit)
{
    return _ChangeMode(Unit, STYLE_GATE_OPEN, 1);
}
BATTLE_FUNCTION(MonsSpActionCBFfunc_HellGate_ChangeMode_open, 1)

int32 MonsSpActionCBFfunc_Conqueror_ChangeMode_Demon(int32 Unit)
{
    // The demon mode uses the shared change for style and motion, then scales off the worn weapons
    // and sets the mode's status on the unit. The shared change's result is not needed, as this
    // returns 0 itself.
    _ChangeMode(Unit, STYLE_DEMON, 2);
    Battle_Builtin(EBuiltin::_Prog_ScaleOffUnitEquipWeaponAll, 1, Unit);
    _StatusControl_SetUnitStatus(Unit, DEMON_MODE_STATUS, 1, -1);
    return 0;
}
BATTLE_FUNCTION(MonsSpActionCBFfunc_Conqueror_ChangeMode_Demon, 1)

int32 Script_PlayRagdoll(int32 Unit, int32 Action, int32 A, int32 B, int32 C)
{
    // The order of arguments changes here: Action comes second in the script call but is passed on
    // after A, B and C.
    UnitDamage_PlayRagdoll(Unit, -1, 2, A, B, C, Action, 0);
    return -1;
}
BATTLE_FUNCTION(Script_PlayRagdoll, 5)

int32 Script_RagdollDeadCallback()
{
    // The callback has no work of its own and only returns the usual -1.
    return -1;
}
BATTLE_FUNCTION(Script_RagdollDeadCallback, 0)

int32 BattleGameResident_AddLoadQueEquipments(int32 Character)
{
    // Checks the worn weapons of one character and puts nothing in a queue itself. A key outside
    // the equipment sheet is reported, and the result stays -1, so the walk over the party goes
    // on.
    const FUnitParamRow* P = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character);
    if (!P)
        return -1;
    const int32 Weapons[] = {P->km_eq_id_main, P->km_eq_id_sub};
    // Slot 0 is the main weapon and 1 the sub weapon, the same numbers the report prints. A
    // negative entry is an empty slot and passes.
    for (int32 Slot = 0; Slot < 2; ++Slot)
    {
        if (Weapons[Slot] < 0)
            continue;
        const int32 Key = _WeaponKey(Weapons[Slot]);
        if (ItemKey_Sheet(Key) != PLANDTID_equipment_data)
            Battle_Assert(0, "Invalid t_unit_equipment_weapon found.(Index = %d, Main/Sub = %d)", Character,
                          Slot);
    }
    return -1;
}
BATTLE_FUNCTION(BattleGameResident_AddLoadQueEquipments, 1)

int32 BattleGameResident_AddLoadQueUnitCharacters()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_unit_param);
    // Characters outside the party are skipped, so a wrong weapon on one of them is not reported
    // here.
    for (int32 Row = 0; Row < Rows; ++Row)
        if (BattleRecord_UnitParam(Row)->km_is_party_member != 0)
            BattleGameResident_AddLoadQueEquipments(Row);
    return -1;
}
BATTLE_FUNCTION(BattleGameResident_AddLoadQueUnitCharacters, 0)

int32 BattleGameResident_SaveDataLoadComplete_Callback()
{
    // Runs once the save data is in place, because the check reads the party flags and worn
    // weapons from the loaded rows.
    return BattleGameResident_AddLoadQueUnitCharacters();
}
BATTLE_FUNCTION(BattleGameResident_SaveDataLoadComplete_Callback, 0)

int32 DebugBattleGameResident_StartLoad()
{
    return -1;
}
BATTLE_FUNCTION(DebugBattleGameResident_StartLoad, 0)
