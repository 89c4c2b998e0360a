#include "Development/Src/QuorGame/Battle/Flow/BattleCritical.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

namespace
{
// The calculation is a layer above the flow's callers: reached by name.
int32 _IsAutoJudgement(int32 Sequence)
{
    return Battle_CallByName("_CriticalTrigger_IsAutoJudgement", 0, Sequence);
}

using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;
using FInputRow = FQuorPlanDatat_battle_menu_ct_infoSt;

constexpr int32 SequenceSingle = 0;
constexpr const char* InvalidEntry = "Invalid CT1 command detected.\nbtlcmd = %d(SeqIdx = %d)";
// The input windows: offence from r + 8 to r + 18 (r below 15), defence fixed.
constexpr int32 OffenceSpread = 15;
constexpr int32 OffenceFirst = 8;
constexpr int32 OffenceLength = 10;
constexpr int32 DefenceFirst = 12;
constexpr int32 DefenceLast = 21;
constexpr int32 InputParam = 40;

enum class ESide : int32
{
    Offence = 0,
    Defence = 1,
};

FSequenceRow* _Entry(int32 Sequence)
{
    return BattleRecord_FindRowReported<FSequenceRow>(PLANDTID_t_battle_sequence_list, Sequence,
                                                      "Invalid sequence detected.(%d)\n");
}
// The entry of a trigger, reported unless it is a single action.
FSequenceRow* _TriggerEntry(int32 Sequence)
{
    FSequenceRow* E = _Entry(Sequence);
    if (E)
        Battle_Assert(E->km_command_type == SequenceSingle, InvalidEntry, E->km_command_type, Sequence);
    return E;
}
bool _IsPlayerUnit(int32 Unit)
{
    return Unit >= 0 && Unit < PLAYER_UNIT_COUNT;
}
int32 _SideOf(int32 Unit)
{
    return Unit / PLAYER_UNIT_COUNT;
}

// The trigger's unit (caster for the offence, target for the defence) when
// the trigger is on for a player unit, else -1.
int32 _TriggerUnit(const FSequenceRow& E, ESide Side)
{
    const int32 Enabled = Side == ESide::Offence ? E.km_ct1_enable : E.km_ct2_enable;
    const int32 Unit = Side == ESide::Offence ? E.km_caster_unit : E.km_target_unit;
    return Enabled != 0 && _IsPlayerUnit(Unit) ? Unit : -1;
}

int32 _StartInput(int32 Sequence, ESide Side)
{
    FSequenceRow* E = _TriggerEntry(Sequence);
    if (!E)
        return 0;
    const int32 Unit = _TriggerUnit(*E, Side);
    if (Unit < 0)
        return 0;
    const bool bOffence = Side == ESide::Offence;
    const int32 Other = bOffence ? E->km_target_unit : E->km_caster_unit;
    FInputRow Input{};
    Input.km_button = u_char(CTWeapon_GetButtonFromUnitWeapon(Unit, bOffence ? 0 : 1));
    if (bOffence)
    {
        const int32 R = Battle_Random(OffenceSpread);
        Input.km_input_start = s_short(R + OffenceFirst);
        Input.km_input_end = s_short(R + OffenceFirst + OffenceLength);
    }
    else
    {
        Input.km_input_start = DefenceFirst;
        Input.km_input_end = DefenceLast;
    }
    Input.km_unit = u_char(Unit);
    int32 Rate = 0;
    if (_IsAutoJudgement(Sequence))
    {
        Input.km_button = 0;
        Rate = DebugBattle_IsFixCTAutoRate() ? DebugBattle_GetFixCTAutoRate()
                                             : Battle_CallByName("_CriticalTrigger_GetAutoRate", 0, Sequence);
    }
    if (FInputRow* Row = BattleRecord_FindRow<FInputRow>(PLANDTID_t_battle_menu_ct_info, 0))
        *Row = Input;
    Battle_Builtin(EBuiltin::_Prog_StartCriticalTriggerInput, 7, Sequence, int32(Input.km_button),
                   int32(Input.km_input_start), int32(Input.km_input_end), InputParam, Rate,
                   bOffence ? 0 : 1);
    Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCasterTarget, 4, Unit, Other,
                   bOffence ? CT_OFFENCE_VORL : CT_DEFENCE_VORL, -1);
    return -1;
}

// The counter of a defence success after the defence that happened: the
// counter action and the voice reaction, or {-1, -1} for another reaction.
struct FCounter
{
    int32 Action;
    int32 VoiceReaction;
};
FCounter _CounterOf(int32 Reaction)
{
    switch (Reaction)
    {
        case 3: // avoid
            return {CT_COUNTER, 8};
        case 4: // weapon guard
            return {CT_COUNTER_WEAPON_BASH, 6};
        case 5: // shield
            return {CT_COUNTER_SHIELD_BASH, 7};
        default:
            return {-1, -1};
    }
}
} // namespace

int32 Script_CT1Start(int32 Sequence, int32, int32, int32)
{
    return _StartInput(Sequence, ESide::Offence);
}
BATTLE_FUNCTION(Script_CT1Start, 4)

int32 Script_CT2Start(int32 Sequence, int32, int32, int32)
{
    return _StartInput(Sequence, ESide::Defence);
}
BATTLE_FUNCTION(Script_CT2Start, 4)

int32 Script_CT1End(int32 Sequence, int32, int32 Outcome)
{
    FSequenceRow* E = _TriggerEntry(Sequence);
    const int32 Caster = E ? _TriggerUnit(*E, ESide::Offence) : -1;
    if (Caster < 0)
        return 0;
    const bool bSuccess = Outcome == 1;
    const int32 Target = E->km_target_unit;
    if (!BattleUnit_IsGuestUnit(Caster))
        UnitGrowthParam_Spd_CT(Caster, bSuccess ? 1 : 0);
    const int32 Combo = BattleMain_GetCTOffenceCombo();
    CTResult_AddSuccessFailedCount(Caster, 1, bSuccess ? 1 : 0);
    if (bSuccess)
    {
        if (!_IsAutoJudgement(Sequence))
            Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, CT_ACHIEVEMENT, 1);
        BattleMoralCtrl_CriticalOffence(Caster, Target, Combo, 1);
        BattleMain_SetCTTemp(1);
        BattleMain_SetActionOrderReplace();
    }
    else
    {
        BattleMoralCtrl_CriticalOffence(Caster, Target, Combo, 0);
        BattleMain_SetCTTemp(0);
    }
    return -1;
}
BATTLE_FUNCTION(Script_CT1End, 3)

int32 Script_CT2End(int32 Sequence, int32, int32 Outcome)
{
    FSequenceRow* E = _TriggerEntry(Sequence);
    const int32 Defender = E ? _TriggerUnit(*E, ESide::Defence) : -1;
    if (Defender < 0)
        return 0;
    const bool bSuccess = Outcome == 1;
    const int32 Attacker = E->km_caster_unit;
    if (!BattleUnit_IsGuestUnit(Defender))
        UnitGrowthParam_Spd_CT(Defender, bSuccess ? 1 : 0);
    CTResult_AddSuccessFailedCount(Defender, 0, bSuccess ? 1 : 0);
    if (!bSuccess)
    {
        BattleMoralCtrl_CriticalDefence(Defender, Attacker, 0);
        return -1;
    }
    if (!_IsAutoJudgement(Sequence))
        Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, CT_ACHIEVEMENT, 1);
    BattleMoralCtrl_CriticalDefence(Defender, Attacker, 1);
    E->km_reaction_sub = 1;

    const FCounter Counter = _CounterOf(E->km_reaction);
    Battle_Assert(Counter.Action >= 0, "Invalid CT2 Success detected.\n");
    if (Counter.Action < 0)
        return -1; // no counter to compute: the entry keeps its result
    E->km_counter_action = Counter.Action;
    Battle_CallByName("CalcFunc_ResetResultWork", -1, E->km_calc_work_id);
    E->km_calc_work_id = Battle_CallByName("_CalcFunc_CalcMain", -1, Defender, Attacker, Counter.Action);

    int32 VoiceFlags = 0;
    int32 Damage = 0;
    if (E->km_calc_work_id >= 0)
    {
        Damage = Battle_CallByName("CalcFunc_GetHpChangeValue", 0, E->km_calc_work_id, 0);
        const int32 UnionDamage =
            Battle_CallByName("CalcFunc_GetUnionHpChangeValue", 0, E->km_calc_work_id, 0);
        if (Damage >= BattleUnit_ReadField<&FUnitBattleRow::km_hp_now>(Attacker, 0))
            VoiceFlags |= 1;
        if (UnionDamage >=
            BattleUnion_ReadField<&FUnionBattleRow::km_hp_now>(BattleRecord_UnionOfUnit(Attacker), 0))
            VoiceFlags |= 2;
    }
    VoiceControl_PlayVoiceAtSequenceTimingF(Defender, Attacker, Counter.Action, Counter.VoiceReaction, Damage,
                                            VoiceFlags);
    return -1;
}
BATTLE_FUNCTION(Script_CT2End, 3)

int32 CTResult_AddSuccessFailedCount(int32 Unit, int32 bOffence, int32 bSuccess)
{
    if (!_IsPlayerUnit(Unit))
        return -1;
    if (bOffence)
        bSuccess ? SystemWork_AddCriticalOffenceCount_Success() : SystemWork_AddCriticalOffenceCount_Failed();
    else
        bSuccess ? SystemWork_AddCriticalDefenceCount_Success() : SystemWork_AddCriticalDefenceCount_Failed();
    return -1;
}
BATTLE_FUNCTION(CTResult_AddSuccessFailedCount, 3)

namespace
{
// The combo entry's caster side after the checks both combo operations make.
int32 _ComboSide(int32 Sequence)
{
    const FSequenceRow* E = _Entry(Sequence);
    if (!E)
        return -1;
    Battle_Assert(E->km_command_type < 0, "Check status.\n");
    Battle_Assert(E->km_command_src == 0, "Invalid command_src detected.\n");
    return _SideOf(E->km_caster_unit);
}
} // namespace

int32 BattleSequence_CheckCTSuccess(int32 Sequence, int32 Count)
{
    const int32 Side = _ComboSide(Sequence);
    bool bOtherSeen = false;
    for (int32 J = Sequence; J < Count; ++J)
    {
        const FSequenceRow* E = BattleRecord_FindRow<FSequenceRow>(PLANDTID_t_battle_sequence_list, J);
        if (!E)
            break;
        if (E->km_command_type < 0)
            continue;
        if (_SideOf(E->km_caster_unit) != Side)
            bOtherSeen = true;
        else if (bOtherSeen)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(BattleSequence_CheckCTSuccess, 2)

int32 BattleSequence_DoCTSuccess(int32 Sequence, int32 Count)
{
    const int32 Side = _ComboSide(Sequence);
    enum class EPhase
    {
        Leading,
        Passing,
        After,
    } Phase = EPhase::Leading;
    for (int32 J = Sequence; J < Count; ++J)
    {
        FSequenceRow* E = BattleRecord_FindRow<FSequenceRow>(PLANDTID_t_battle_sequence_list, J);
        if (!E)
            break;
        if (E->km_command_type < 0)
            continue;
        const bool bOwn = _SideOf(E->km_caster_unit) == Side;
        if (Phase == EPhase::Leading && bOwn)
            continue;
        if (Phase == EPhase::Passing && bOwn)
        {
            E->km_list_ctrl = CT_FOLLOW_UP_LIST_CTRL;
            Phase = EPhase::After;
            continue;
        }
        if (Phase == EPhase::Leading)
            Phase = EPhase::Passing;
        Battle_Builtin(EBuiltin::_Prog_SetBackBtlCmd, 1, J);
    }
    BattleMain_SetSequenceRenewOrder();
    return 1;
}
BATTLE_FUNCTION(BattleSequence_DoCTSuccess, 2)
