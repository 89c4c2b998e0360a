#include "Development/Src/QuorGame/Battle/Calc/CalcDamagePopup.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/WrapMath.h"

namespace
{
constexpr int32 FirstMonsterUnit = PLAYER_UNIT_COUNT;
constexpr int32 ResistVorl = 93;

bool UnitHasStatus(int32 Unit, int32 Status)
{
    if (const int32 Held = BattleRecord_OwnTestUnitHolds(Unit, Status); Held >= 0)
        return Held != 0;
    return Status_IsUnitHeld(Unit, Status) != 0;
}

// The entry id of a monster union's entry, asserted to be a multiple of 5;
// -1 for a player union or a union without one.
int32 EntryMonsterUnion(int32 Union)
{
    if (Union < PARTY_UNION_COUNT || Union >= BATTLE_UNION_COUNT)
        return -1;
    const int32 Id = BattleRecord_UnionBattle(Union)->km_entry_monster_union_id;
    if (Id < 0)
        return -1;
    Battle_Assert(Id % UNION_SLOT_COUNT == 0,
                  "Invalid entry_monster_union_id detected(unionIdx = %d val = %d -> not 5)", Union, Id);
    return Id;
}
} // namespace

BATTLE_HOT
int32 UnitDamage_CalcPopUpDamage(int32 AttackIndex, int32 HitLevel, int32 /*HitLevelMax*/, int32 CalcWork)
{
    Battle_Assert(CalcWork >= 0, "Invalid calcWorkId detected.(%d)\n", CalcWork);
    Battle_Trace(0, 0x4040, "[CalcFunc]:Refernce : %d\n", CalcWork);
    const bool bRow = _UnitDamage_IsCalcWorkRow(CalcWork);
    Battle_Assert(bRow && CalcFunc_GetResultFlag_IsValid(CalcWork) != 0, "Invalid work refercence occured.");
    if (!bRow || CalcFunc_GetResultFlag_IsNoHpPopup(CalcWork) != 0)
        return -1;
    int32 Value;
    if (HitLevel >= 1)
        Value = CalcFunc_GetAdditionalAttackDamage(CalcWork, HitLevel - 1);
    else if (AttackIndex >= CalcFunc_GetTadanAttackNum(CalcWork))
        return -1;
    else
        Value = CalcFunc_GetTadanDamageDamage(CalcWork, AttackIndex);
    return Value < 0 ? appWrapNeg(Value) : Value;
}
BATTLE_FUNCTION(UnitDamage_CalcPopUpDamage, 4)

BATTLE_HOT
int32 UnitDamage_CalcPopUpDamageColor(int32 Action, int32 Caster, int32 Target, int32 /*CalcWork*/)
{
    const uint32 Attr = CalcSheet_Action(Action).km_action_attr;
    if ((UnitHasStatus(Target, 22) && (Attr & (1u << 8)) != 0) ||
        (UnitHasStatus(Target, 24) && (Attr & (1u << 9)) != 0))
        return 2 + (Target >= FirstMonsterUnit ? 1 : 0);
    if ((Attr & ((1u << 3) | (1u << 4) | (1u << 17))) != 0)
        return 2 + (Caster >= FirstMonsterUnit ? 1 : 0);
    return Target < FirstMonsterUnit ? 1 : 0;
}
BATTLE_FUNCTION(UnitDamage_CalcPopUpDamageColor, 4)

int32 UnitDamage_RunNumberVorl(int32 Unit, int32 Colour, int32 Value, int32 bGround)
{
    Battle_Assert(Colour >= 0, "Invalid Damage Color Detected.(%d)", Colour);
    Battle_Assert(Colour < POPUP_COLOR_COUNT, "Invalid Damage Color Detected.(%d)", Colour);
    if (Colour >= 0 && Colour < POPUP_COLOR_COUNT)
        Battle_CallBuiltin(EBuiltin::_Prog_RunDamageNumberVorl, 5, Unit, Value, Unit, Colour, bGround);
    return -1;
}
BATTLE_FUNCTION(UnitDamage_RunNumberVorl, 4)

int32 UnitDamage_DispResistPopup(int32 Unit, int32 CalcWork)
{
    Battle_Assert(CalcWork >= 0, "Invalid calcWorkId detected.\n");
    if (_UnitDamage_IsCalcWorkRow(CalcWork) && CalcFunc_GetResultFlag_IsDispResistPopup(CalcWork) != 0)
        BattleVorl_RunCommonVorlBindCaster(Unit, ResistVorl, Unit);
    return 0;
}
BATTLE_FUNCTION(UnitDamage_DispResistPopup, 2)

BATTLE_HOT
int32 UnitDamage_DispPopupDamage(int32 Caster, int32 Target, int32 Action, int32 AttackIndex, int32 HitLevel,
                                 int32 HitLevelMax, int32 CalcWork)
{
    const int32 Value = UnitDamage_CalcPopUpDamage(AttackIndex, HitLevel, HitLevelMax, CalcWork);
    if (Value >= 0)
    {
        const int32 Colour = UnitDamage_CalcPopUpDamageColor(Action, Caster, Target, CalcWork);
        UnitDamage_RunNumberVorl(Target, Colour, Value, BattleUnit_IsDamagePopupPositionGround(Target));
    }
    UnitDamage_DispResistPopup(Target, CalcWork);
    return 0;
}
BATTLE_FUNCTION(UnitDamage_DispPopupDamage, 7)

int32 UnitDamage_SendEventMessageUnionDamaged(int32 Union)
{
    const int32 Id = EntryMonsterUnion(Union);
    if (Id >= 0)
        Battle_CallBuiltin(EBuiltin::_Prog_ZevGetDamagedUnion, 1, Id);
    return -1;
}
BATTLE_FUNCTION(UnitDamage_SendEventMessageUnionDamaged, 1)

int32 UnitDamage_SendEventMessageUnionDead(int32 Union)
{
    Battle_CallBuiltin(EBuiltin::_Prog_ZevGetDeadUnionCount, 1,
                       int32(BattleRecord_UnionBattle(Union)->km_union_type));
    const int32 Id = EntryMonsterUnion(Union);
    if (Id >= 0)
        Battle_CallBuiltin(EBuiltin::_Prog_ZevGetDeadUnionLabel, 1, Id);
    return 0;
}
BATTLE_FUNCTION(UnitDamage_SendEventMessageUnionDead, 1)

int32 UnitDamage_SendEventMessageUnitDead(int32 Unit)
{
    if (Unit >= FirstMonsterUnit)
        Battle_CallBuiltin(EBuiltin::_Prog_ZevGetDeadUnitLabelMons, 1, BattleUnit_Get_sBTL_MONS(Unit));
    else
        Battle_CallBuiltin(EBuiltin::_Prog_ZevGetDeadUnitLabelPC, 1, BattleUnit_Get_sBTL_PC(Unit));
    return 0;
}
BATTLE_FUNCTION(UnitDamage_SendEventMessageUnitDead, 1)
