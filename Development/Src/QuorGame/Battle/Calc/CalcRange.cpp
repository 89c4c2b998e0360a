/*
 * Works out and applies the damage of an action that hits several units, one unit per call, and
 * the self-inflicted damage of poison-like messages. Script_CalcUnitRangeDamage decides whether a
 * unit is hit and returns a result row and a reaction kind packed in one integer;
 * Script_SetUnitRangeDamage later unpacks it and plays it out. Result rows are the shared
 * resource: a main target uses the row its sequence line already holds, while other units get a
 * new one that has to be released after use. The poison callback calculates, applies and releases
 * within a single call.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcRange.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

namespace
{
using FSequenceLine = FQuorPlanDatat_battle_sequence_listSt;

constexpr int32 RangeTrace = 0x2000;
constexpr uint32 AttrResurrection = 1u << 17;
constexpr int32 PoisonAction = 31;
constexpr int32 SpecialDamageAction = 32;

const FSequenceLine& Line(int32 Row)
{
    return _UnitDamage_ReadLine(Row);
}
bool IsResurrection(int32 Action)
{
    return (CalcSheet_Action(Action).km_action_attr & AttrResurrection) != 0;
}
// A unit that exists in the battle (alive or dead).
bool IsValidUnit(int32 Unit)
{
    // The dead test gives a negative number for a unit that does not exist, so 0 (alive) and
    // positive (dead) both pass.
    return BattleUnit_IsBadStatus_Dead(Unit) >= 0;
}
int32 Pack(int32 CalcWork, int32 Kind)
{
    // The mask keeps a negative kind from spilling into the upper half. Work 5 with kind 3 packs
    // to 0x00050003.
    return int32((uint32(CalcWork) << 16) | (uint32(Kind) & 0xFFFFu));
}
int32 HpChange(int32 CalcWork)
{
    // An id that is not a result row counts as no change, so a voice can still be requested
    // without a result.
    return _UnitDamage_IsCalcWorkRow(CalcWork) ? CalcFunc_GetHpChangeValue(CalcWork, 0) : 0;
}
void PlayVoice(int32 Caster, int32 Unit, int32 Action, int32 Kind, int32 CalcWork)
{
    VoiceControl_PlayVoiceAtSequenceTimingB(Caster, Unit, Action, Kind, HpChange(CalcWork), 0);
}
// The line's result work for its main target, else a new calculation.
int32 ResultWorkFor(const FSequenceLine& L, bool bMain, int32 Caster, int32 Unit, int32 Action)
{
    // Only one side is evaluated: calculating again for the main target would take a second row.
    // Neither id is checked here, so callers test it before use.
    return bMain ? L.km_calc_work_id : _CalcFunc_CalcMain(Caster, Unit, Action);
}
} // namespace

int32 UnitDamage_IsRangeAttackTarget(int32 Unit, int32 /*Caster*/, int32 Action, int32 MainTarget)
{
    // Three area bits are tried from widest to narrowest: bit 6 takes every unit, bit 2 the main
    // target's side, bit 1 its union. Integer division finds the group, so with 40 player units,
    // units 3 and 39 share side 0 while unit 40 is on side 1.
    const uint32 Seigyo = CalcSheet_Action(Action).km_seigyo;
    if ((Seigyo & (1u << 6)) != 0)
        return 1;
    if ((Seigyo & (1u << 2)) != 0 && Unit / PLAYER_UNIT_COUNT == MainTarget / PLAYER_UNIT_COUNT)
        return 1;
    if ((Seigyo & (1u << 1)) != 0 && Unit / UNION_SLOT_COUNT == MainTarget / UNION_SLOT_COUNT)
        return 1;
    return 0;
}
BATTLE_FUNCTION(UnitDamage_IsRangeAttackTarget, 4)

int32 Script_CalcUnitRangeDamage(int32 LineIndex, int32 LineCount, int32 Caster, int32 Action, int32 Unit)
{
    Battle_Trace(0, RangeTrace, "Script_CalcUnitRangeDamage() : dmgUnitIdx = %d\n", Unit);
    const FSequenceLine& L = Line(LineIndex);
    if (!IsValidUnit(Unit) || L.km_command_src != 0)
        return RANGE_DAMAGE_NONE;
    Battle_Assert(L.km_command_type >= 0, "Invalid command detected.\n");
    if (!UnitDamage_IsRangeAttackTarget(Unit, Caster, Action, L.km_target_unit))
        return RANGE_DAMAGE_NONE;
    const bool bMain = BattleSequence_IsSequence0000MainTarget(LineIndex, Unit) != 0;

    // This branch stands before the dead test further down, because a resurrection has to reach
    // units which that test would turn away.
    if (IsResurrection(Action))
    {
        if (Battle_CallBuiltin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, Unit, 1) != 0 ||
            BattleUnit_IsBadStatus(Unit, 2))
        {
            const int32 CalcWork = ResultWorkFor(L, bMain, Caster, Unit, Action);
            // No free result work: no range hit rather than a packed -1.
            if (!_UnitDamage_IsCalcWorkRow(CalcWork))
                return RANGE_DAMAGE_NONE;
            return Pack(CalcWork, CalcFunc_GetResultType(CalcWork));
        }
        if (BattleActionData_IsHPRecoverAction(Action) || BattleActionData_IsAPRecoverAction(Action))
        {
            // A living unit is healed at once.
            const int32 CalcWork = _CalcFunc_CalcMain(Caster, Unit, Action);
            // The row was calculated here even for the main target, so it is released here and the
            // line's own row stays untouched. Returning RANGE_DAMAGE_NONE afterwards keeps the
            // later apply step from healing a second time.
            if (_UnitDamage_IsCalcWorkRow(CalcWork))
            {
                VFX_BR_Function_Hit(LineIndex, LineCount, 0, Caster, 0, 0, 0, Unit, Action, 0, 0, 0, 0,
                                    CalcWork);
                CalcFunc_ResetResultWork(CalcWork);
            }
        }
        return RANGE_DAMAGE_NONE;
    }

    if (BattleUnit_IsBadStatus_Dead(Unit) != 0)
        return RANGE_DAMAGE_NONE;
    const int32 CalcWork = ResultWorkFor(L, bMain, Caster, Unit, Action);
    if (!_UnitDamage_IsCalcWorkRow(CalcWork))
        return RANGE_DAMAGE_NONE;
    int32 Kind = CalcFunc_GetResultType(CalcWork);
    // Script_SetUnitRangeDamage has no case for kinds 2, 6 and 7, so they are reported and turned
    // into 3, which it does handle.
    if (Kind == 2 || Kind == 6 || Kind == 7)
    {
        Battle_Assert(0, "Invalid MultiAttack reaction detected.(reactionIdx = %d)\n", Kind);
        Kind = 3;
    }
    // The debug override comes last, so a forced kind is packed as it is, without the substitution
    // above.
    if (DebugBattle_IsBattleReactionFix())
        Kind = DebugBattle_GetBattleReactionFix(BattleUnit_Get_UnitCharactersLabel(Unit), Kind);
    return Pack(CalcWork, Kind);
}
BATTLE_FUNCTION(Script_CalcUnitRangeDamage, 5)

int32 Script_SetUnitRangeDamage(int32 LineIndex, int32 LineCount, int32 Caster, int32 X, int32 Y, int32 Z,
                                int32 Unit, int32 Action, int32 Packed)
{
    // RANGE_DAMAGE_NONE unpacks to kind 0 and work 4095, which falls through the whole function
    // without effect.
    const int32 Kind = Packed & 0xFFFF;
    if (!IsValidUnit(Unit) || (!IsResurrection(Action) && BattleUnit_IsBadStatus_Dead(Unit) != 0))
        return Kind;
    // The shift is done unsigned so that an id with its top bit set does not come out negative.
    const int32 CalcWork = int32(uint32(Packed) >> 16);
    // Only a row of the result sheet is read, applied or released.
    const bool bRow = CalcWork != RANGE_CALC_WORK_NONE && _UnitDamage_IsCalcWorkRow(CalcWork);

    switch (Kind)
    {
        case 0:
            break;
        case 1:
            Battle_Assert(CalcWork != RANGE_CALC_WORK_NONE, "Invalid dmg_calcWork detected.\n");
            // The voice is played here only if the hit function returned 0 or there was no row to
            // apply.
            if (!bRow || VFX_BR_Function_Hit(LineIndex, LineCount, 0, Caster, X, Y, Z, Unit, Action, 0, 0, 0,
                                             0, CalcWork) == 0)
                PlayVoice(Caster, Unit, Action, Kind, CalcWork);
            break;
        case 3:
            BattleVorl_RunReactionVorlBindCaster(Unit, 0);
            PlayVoice(Caster, Unit, Action, Kind, CalcWork);
            break;
        case 4:
        case 5:
            // Kinds 4 and 5 share a reaction that depends on the action: timeline 2 for a physical
            // attack, 3 for anything else.
            BattleVorl_RunReactionVorlBindCaster(Unit, BattleActionData_IsPhysicalAttack(Action) ? 2 : 3);
            PlayVoice(Caster, Unit, Action, Kind, CalcWork);
            break;
        default:
            Battle_Assert(0, "Invalid reaction selected.(ReactionIdx = %d)\n", Kind);
            PlayVoice(Caster, Unit, Action, Kind, CalcWork);
            break;
    }

    const FSequenceLine& L = Line(LineIndex);
    // The result of a type 0 line for its own target belongs to the line and is kept. Other rows
    // are released, and only after the switch, since the voice reads the HP change from the row.
    const bool bLinesOwn = L.km_command_type == 0 && Unit == L.km_target_unit;
    if (bRow && !bLinesOwn)
        CalcFunc_ResetResultWork(CalcWork);
    return Kind;
}
BATTLE_FUNCTION(Script_SetUnitRangeDamage, 9)

int32 Script_PoisonDamageCallback(int32 Unit, int32 LineIndex, int32 LineCount)
{
    const FSequenceLine& L = Line(LineIndex);
    int32 Message;
    int32 MessageKind;
    if (L.km_command_type == 0)
    {
        Message = L.km_poison_seq_msg;
        MessageKind = L.km_poison_vorl;
    }
    else if (L.km_command_type == 100)
    {
        // A message entry keeps the two in the columns of vorl_1 and distance_1.
        Message = L.km_distance_1;
        MessageKind = L.km_vorl_1;
    }
    else
    {
        Battle_Assert(0, "Invalid sequenceCommand detected.(%d)\n", L.km_command_type);
        return 0;
    }
    if (MessageKind != 6 && MessageKind != 10)
    {
        Battle_Assert(0, "Unknown spSequnece Message detected.(%d)\n", Message);
        return 0;
    }
    // Message kind 6 becomes action 31 and kind 10 becomes action 32; other kinds were turned away
    // above.
    const int32 Action = MessageKind == 6 ? PoisonAction : SpecialDamageAction;
    // The unit is both caster and target, as the damage has no outside attacker.
    const int32 CalcWork = _CalcFunc_CalcMain(Unit, Unit, Action);
    Battle_Assert(CalcWork >= 0, "Invalid calcWorkId detected.(%d)\n", CalcWork);
    if (!_UnitDamage_IsCalcWorkRow(CalcWork))
        return 0;
    const int32 Result =
        VFX_BR_Function_Hit(LineIndex, LineCount, 0, Unit, 0, 0, 0, Unit, Action, 0, 0, 0, 0, CalcWork);
    // Released before the result is looked at, so both return paths below give the row back.
    CalcFunc_ResetResultWork(CalcWork);
    if (Result != 0)
        return 1;
    // Reached only if the hit returned 0; the special damage action stays silent.
    if (Action == PoisonAction)
        VoiceControl_PlayVoiceAtSequenceTimingG(Unit);
    return 0;
}
BATTLE_FUNCTION(Script_PoisonDamageCallback, 3)
