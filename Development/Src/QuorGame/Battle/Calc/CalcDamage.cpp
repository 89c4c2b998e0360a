#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcDamagePopup.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcRank.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTension.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>

namespace
{
using FSequenceLine = FQuorPlanDatat_battle_sequence_listSt;

constexpr uint32 SeigyoIgnoreHit = 1u << 15;
constexpr uint32 AttrHpRecover = 1u << 3;
constexpr uint32 AttrApRecover = 1u << 4;
constexpr uint32 AttrKeepMultiBlow = 1u << 13;
constexpr uint32 AttrResurrection = 1u << 17;
constexpr int32 LineDelayFlag = 0x1000;
constexpr int32 ImpressTerminateAp = 11001;
constexpr int32 FirstMonsterUnit = PLAYER_UNIT_COUNT;

FSequenceLine& Line(int32 Row)
{
    return CalcSheet_Row<FSequenceLine>(PLANDTID_t_battle_sequence_list, Row);
}
FQuorPlanDatat_battle_mainworkSt& MainWork()
{
    return CalcSheet_Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
}
bool HasAttr(int32 Action, uint32 Bits)
{
    return (CalcSheet_Action(Action).km_action_attr & Bits) != 0;
}
bool IsMonster(int32 Unit)
{
    return Unit >= FirstMonsterUnit;
}
int32 UnionOf(int32 Unit)
{
    return BattleRecord_UnionOfUnit(Unit);
}
bool UnitHasStatus(int32 Unit, int32 Status)
{
    if (const int32 Held = BattleRecord_OwnTestUnitHolds(Unit, Status); Held >= 0)
        return Held != 0;
    return Status_IsUnitHeld(Unit, Status) != 0;
}
bool UnionHasStatus(int32 Union, int32 Status)
{
    if (const int32 Held = BattleRecord_OwnTestUnionHolds(Union, Status); Held >= 0)
        return Held != 0;
    return Status_IsUnionHeld(Union, Status) != 0;
}
int32 LineCountOfSheet()
{
    return BattleRecord_SheetRowCount(PLANDTID_t_battle_sequence_list);
}
void Warn(const char* Text)
{
    Battle_CallBuiltin(EBuiltin::_Prog_Warning, 2, 0, Text);
}

// Asserts that the result work is in use; false (nothing to read) when the
// id names no row at all.
bool CheckWork(int32 CalcWork, const char* Message)
{
    const bool bRow = _UnitDamage_IsCalcWorkRow(CalcWork);
    Battle_Assert(bRow && CalcFunc_GetResultFlag_IsValid(CalcWork) != 0, Message);
    return bRow;
}
// A change of a block of the result work; 0 when the id names no row.
int32 WorkValue(int32 (*Getter)(int32, int32), int32 CalcWork, int32 Side)
{
    return _UnitDamage_IsCalcWorkRow(CalcWork) ? Getter(CalcWork, Side) : 0;
}
} // namespace

BATTLE_HOT
const FSequenceLine& _UnitDamage_ReadLine(int32 Row)
{
    if (Row >= 0 && Row < LineCountOfSheet())
        return Line(Row);
    static const FSequenceLine Empty = []
    {
        FSequenceLine L{};
        L.km_command_type = -1;
        L.km_calc_work_id = -1;
        L.km_target_unit = -1;
        return L;
    }();
    return Empty;
}

BATTLE_HOT
bool _UnitDamage_IsCalcWorkRow(int32 CalcWork)
{
    return CalcWork >= 0 && CalcWork < BattleRecord_SheetRowCount(PLANDTID_t_battle_calc_damage);
}

// ---- Predicates ----

int32 UnitDamage_IsOverKill(int32 Unit, int32 Damage)
{
    return Damage >= appWrapMul(BattleRecord_UnitBattle(Unit)->km_hp_max, 7) / 10 ? 1 : 0;
}
BATTLE_FUNCTION(UnitDamage_IsOverKill, 2)

int32 UnitDamage_IsExecDamageCollection(int32 Action)
{
    return Action == 31 || Action == 32 ? 0 : 1;
}
BATTLE_FUNCTION(UnitDamage_IsExecDamageCollection, 1)

int32 UnitDamage_IsUnitActionStopBadStatus(int32 Unit)
{
    return UnitHasStatus(Unit, 5) ? 1 : 0;
}
BATTLE_FUNCTION(UnitDamage_IsUnitActionStopBadStatus, 1)

int32 UnitDamage_IsUnionActionAllStopBadStatus(int32 Unit)
{
    return UnionHasStatus(UnionOf(Unit), 13) ? 1 : 0;
}
BATTLE_FUNCTION(UnitDamage_IsUnionActionAllStopBadStatus, 1)

int32 UnitDamage_IsActiveSequenceUnit(int32 Unit)
{
    const int32 Union = UnionOf(Unit);
    return Union == MainWork().km_active_union_caster || Union == MainWork().km_active_union_target ? 1 : 0;
}
BATTLE_FUNCTION(UnitDamage_IsActiveSequenceUnit, 1)

BATTLE_HOT
int32 UnitDamage_IsIgnoreBattleAction(int32 Action)
{
    return (CalcSheet_Action(Action).km_seigyo & SeigyoIgnoreHit) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(UnitDamage_IsIgnoreBattleAction, 1)

BATTLE_HOT
int32 UnitDamage_isMitameAttack(int32 Action, int32 AttackIndex, int32 bVisualOnly, int32 HitLevel,
                                int32 HitLevelMax)
{
    Battle_Trace(0, 0x4040, "UnitDamage_isMitameAttack(%d, %d, %d, %d, %d) -> retval = ", Action, AttackIndex,
                 bVisualOnly, HitLevel, HitLevelMax);
    if (AttackIndex + 1 < BattleActionData_GetAttackCount(Action))
    {
        Battle_Trace(0, 0x4040, "%d(A)\n", 1);
        return 1;
    }
    if (HitLevel < HitLevelMax)
    {
        Battle_Trace(0, 0x4040, "%d(B)\n", 1);
        return 1;
    }
    if (bVisualOnly != 0)
    {
        Battle_Trace(0, 0x4040, "%d(C)\n", 1);
        return 1;
    }
    Battle_Trace(0, 0x4040, "0\n");
    return 0;
}
BATTLE_FUNCTION(UnitDamage_isMitameAttack, 5)

int32 DebugUnitDamageCallBack_CheckTrueHit(int32 Action, int32 AttackIndex, int32 bVisualOnly, int32 HitLevel,
                                           int32 HitLevelMax, int32 Reaction)
{
    if (Reaction == 2 || Reaction == 3)
        return 1;
    if (Reaction == 8)
        return 0;
    return UnitDamage_isMitameAttack(Action, AttackIndex, bVisualOnly, HitLevel, HitLevelMax) ? 0 : 1;
}
BATTLE_FUNCTION(DebugUnitDamageCallBack_CheckTrueHit, 6)

// ---- The hit ----

BATTLE_HOT
int32 Script_SetUnitDamage(int32 LineIndex, int32 LineCount, int32 Reaction, int32 Flag, int32 Caster,
                           int32 X, int32 Y, int32 Z, int32 Target, int32 Action, int32 AttackIndex,
                           int32 bVisualOnly, int32 HitLevel, int32 HitLevelMax)
{
    if (UnitDamage_IsIgnoreBattleAction(Action))
        return 0;
    Battle_Assert(HitLevel <= HitLevelMax,
                  "Invalid HitLevel detected.(Count = %d Max = %d)(vfxReaction = %d)", HitLevel, HitLevelMax,
                  Reaction);
    const FSequenceLine& L = _UnitDamage_ReadLine(LineIndex);
    Battle_Assert(L.km_command_type == 0, "Invalid SequenceCommandIdx detected.(must 0)\n");
    const int32 CalcWork = L.km_command_type == 0 ? L.km_calc_work_id : -1;

    int32 Result = 0;
    switch (Reaction)
    {
        case 1:
            Result = VFX_BR_Function_Hit(LineIndex, LineCount, Flag, Caster, X, Y, Z, Target, Action,
                                         AttackIndex, bVisualOnly, HitLevel, HitLevelMax, CalcWork);
            break;
        case 2:
            Battle_CallBuiltin(EBuiltin::_PellMenu_RequestHitSignal, 2, Target, 0);
            break;
        case 3:
            Result = VFX_BR_Function_Avoid(LineIndex, LineCount, Flag, Caster, X, Y, Z, Target, Action,
                                           AttackIndex, bVisualOnly, HitLevel, HitLevelMax, CalcWork);
            break;
        case 4:
            Result = VFX_BR_Function_Weapon(LineIndex, LineCount, Flag, Caster, X, Y, Z, Target, Action,
                                            AttackIndex, bVisualOnly, HitLevel, HitLevelMax, CalcWork);
            break;
        case 5:
            Result = VFX_BR_Function_Shield(LineIndex, LineCount, Flag, Caster, X, Y, Z, Target, Action,
                                            AttackIndex, bVisualOnly, HitLevel, HitLevelMax, CalcWork);
            break;
        case 6:
            Result = VFX_BR_Function_WeaponBash(LineIndex, LineCount, Flag, Caster, X, Y, Z, Target, Action,
                                                CalcWork);
            break;
        case 7:
            Result = VFX_BR_Function_ShieldBash(LineIndex, LineCount, Flag, Caster, X, Y, Z, Target, Action,
                                                CalcWork);
            break;
        case 8:
            Result = VFX_BR_Function_Counter(LineIndex, LineCount, Flag, Caster, X, Y, Z, Target, Action,
                                             CalcWork);
            break;
        default:
            Battle_Assert(0, "Invalid vfxReaction detected.\n");
            break;
    }
    if (Result != 0)
        return Result;
    const int32 VoiceAction = Reaction >= 6 && Reaction <= 8 ? L.km_counter_action : Action;
    VoiceControl_PlayVoiceAtSequenceTimingB(Caster, Target, VoiceAction, Reaction,
                                            WorkValue(&CalcFunc_GetHpChangeValue, CalcWork, 0), 0);
    return 0;
}
BATTLE_FUNCTION(Script_SetUnitDamage, 14)

BATTLE_HOT
int32 UnitDamage_HitCommon(int32 LineIndex, int32 LineCount, int32 HitKind, int32 Caster, int32 Action,
                           int32 Target, int32 X, int32 Y, int32 Z, int32 CalcWork)
{
    // A hit needs a unit to land on.
    if (Target < 0 || Target >= BATTLE_UNIT_COUNT)
        return 0;
    LogicCommon_SetLogicUnit_AffectAction(Caster, Target, Action);
    int32 Signal = 1;
    const uint32 Attr = CalcSheet_Action(Action).km_action_attr;
    if ((Attr & AttrResurrection) != 0)
    {
        UnitDamage_ReleaseBadStatus_By_RessurectAction(Target);
        Signal = 2;
    }
    if ((Attr & (AttrHpRecover | AttrApRecover)) != 0)
        Signal = 2;
    Battle_CallBuiltin(EBuiltin::_PellMenu_RequestHitSignal, 2, Target, Signal);

    const int32 Union = UnionOf(Target);
    UnitDamage_SendEventMessageUnionDamaged(Union);
    BattleMoralCtrl_DamageHit(Caster, Target);

    int32 Bits = 0;
    int32 BindTarget = -1;
    bool bSpecial = false;
    const bool bKilled = UnitDamage_CalcUnitDamage(LineIndex, Caster, HitKind, Target, CalcWork, Action) != 0;
    if (bKilled)
    {
        bSpecial = BattleUnit_IsSpecialTargetUnit(Target) != 0;
        BattleMoralCtrl_DefeatUnit(Caster, Target);
        BindTarget = UnitDamge_KillUnit(Caster, Target, Action, X, Y, Z, 0, 0);
        if (BattleUnion_GetEnableSPTargetUnitCount(Union) > 0)
            bSpecial = false;
        Bits |= UNIT_DAMAGE_KILLED;
    }

    const bool bExhausted = UnitDamage_CalcUnionDamage(LineIndex, Caster, Target, CalcWork, Action) != 0;
    const bool bEnded = BattleUnion_CheckUnitExist(Union) == 0 || bSpecial || bExhausted;
    if (bEnded)
    {
        UnitDamage_ApplyAPCharge_At_UnionTerminate(Caster, CalcWork);
        if (BattleUnion_IsContainSpecialTargetUnit(Union))
            bSpecial = true;
        const int32 Bind = BattleUnion_Terminate(Caster, Action, X, Y, Z, Union, Target, bSpecial ? 1 : 0);
        if (!bKilled)
            BindTarget = Bind;
        Battle_Assert(BindTarget >= 0, "Invalid tempBindTarget found.\n");
        DebugBattleMain_PlayTerminateVorl(Union < PARTY_UNION_COUNT ? 1 : 0, BindTarget, Action, Target,
                                          BattleRecord_UnionBattle(Union)->km_union_type == 4 ? 1 : 0);
        if (bSpecial && BattleSPConditionEnd_CheckStatus() == 1)
        {
            UnitDamage_EraseAllEnemy_At_BossDead(Caster, Action, X, Y, Z);
            Battle_Reinforce_Init();
            BattleMain_SpeedCtrl_SetNormalSpeed_At_BattleEnd();
        }
        if (Union < PARTY_UNION_COUNT)
            MainWork().km_occ_union_dead = 1;
        Bits |= UNIT_DAMAGE_UNION_ENDED;
    }
    else
    {
        if (bKilled && Target % UNION_SLOT_COUNT == 0)
        {
            _StatusControl_SetUnionStatus(Union, 3, 1, -1);
            UnitDamage_NotifyThink_UnionFumble(LineIndex, LineCount, Union);
            Battle_CallBuiltin(EBuiltin::_PellMenu_RequestFumbleSignal, 1, Union);
            if (Union < PARTY_UNION_COUNT)
                BattleMain_occSetFumble();
        }
        MainWork().km_menu_update |= 1;
    }

    if (bKilled || bEnded)
    {
        UnitDamage_ReIdea(LineIndex, LineCount);
        return Bits;
    }

    if (UnionOf(Caster) != Union)
    {
        if (UnitDamage_IsUnionActionAllStopBadStatus(Target))
            UnitDamage_UnionActionAllStop(LineIndex, Target);
        else if (UnitDamage_IsUnitActionStopBadStatus(Target))
            UnitDamage_UnitActionStop(LineIndex, Target);
        else if (BattleSequence_SearchFutureCommandIdxFromCasterIdx(LineIndex, Target) >= 0 &&
                 LogicCommon_Think_StatusCheck(Union, Target) != 0)
            BattleSequence_CreateOne(LineIndex, Target, BattleUnit_GetCommand_Direct(Target),
                                     BattleUnit_GetTargetUnit_Direct(Target), 0, 0);
    }

    const bool bDelay =
        (_UnitDamage_IsCalcWorkRow(CalcWork) && CalcFunc_GetResultFlag_IsTargetDelay(CalcWork) != 0) ||
        DebugBattle_GetSeqForceDelay() != 0;
    if (bDelay)
    {
        const int32 Queued = BattleSequence_SearchFutureCommandIdxFromCasterIdx(LineIndex, Target);
        if (Queued >= 0 && Queued < LineCountOfSheet())
            Line(Queued).km_list_ctrl |= LineDelayFlag;
    }
    return Bits;
}
BATTLE_FUNCTION(UnitDamage_HitCommon, 10)

BATTLE_HOT
int32 UnitDamage_CalcUnitDamage(int32 /*Line*/, int32 Caster, int32 HitKind, int32 Target, int32 CalcWork,
                                int32 Action)
{
    if (!CheckWork(CalcWork, "Invalid work reference occured."))
        return 0;
    _StatusControl_AdjustStatusOneUnitByCalcWork(CalcWork, 0);
    _StatusControl_AdjustStatusOneUnitByCalcWork(CalcWork, 1);
    _CalcFunc_AdjustTensionOneByCalcWork(CalcWork, 0);
    const int32 Change = CalcFunc_GetHpChangeValue(CalcWork, 0);
    Battle_Trace(0, 0x4040, "RealUnitDamage(%d) = %d\n", Target, Change);

    const bool bCritical = CalcFunc_GetResultFlag_IsCriticalHit(CalcWork) != 0;
    if (bCritical)
    {
        BattleMoralCtrl_CriticalHit(Caster, Target);
        if (BattleUnit_IsBadStatus_Dead(Caster) == 0)
            BattleVorl_RunCommonVorlBindCaster(Caster, IsMonster(Caster) ? 14 : 13, Caster);
        BattleVorl_RunReactionVorlBindCaster(Target, 6);
    }

    int32 Damage = DebugBattle_GetFixDamageUnit(Target, Change);
    if (UnitDamage_IsExecDamageCollection(Action))
        Damage = BattleUnit_AddDamageCorrection(Caster, Target, Damage);

    int32 Result = 0;
    if (BattleUnit_AddDamage(Target, Damage))
    {
        if (Caster != Target && UnitDamage_IsOverKill(Target, Damage))
            BattleVorl_RunReactionVorlBindCaster(Target, 7);
        Result = 1;
    }
    else if (!IsMonster(Target) && BattleRecord_UnionBattle(UnionOf(Target))->km_union_type != 1 &&
             BattleUnit_IsSummonUnit(Target) == 0)
    {
        UnitGrowthParam_HpDec(Target, Damage);
    }

    const int32 HitLog =
        CalcSheet_Row<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 0)
            .km_hit_count;
    UnitGrowthCommon_SetHitLog(Target, bCritical ? 1 : (HitKind != 1 ? -1 : 0), HitLog);
    return Result;
}
BATTLE_FUNCTION(UnitDamage_CalcUnitDamage, 6)

BATTLE_HOT
int32 UnitDamage_CalcUnionDamage(int32 /*Line*/, int32 Caster, int32 Target, int32 CalcWork, int32 Action)
{
    if (!CheckWork(CalcWork, "Invalid work refercence occured."))
        return 0;
    const FCalcDamageBlock& TargetSide = CalcResult_Block(CalcWork, 0);
    const int32 Raw = DebugBattle_GetFixDamageUnion(Target, TargetSide.km_UNION_HP_CHANGE);
    Battle_Trace(0, 0x4040, "RealUnionDamage(%d) = %d\n", Target, Raw);

    const int32 Union = UnionOf(Target);
    FUnionBattleRow* Row = BattleUnion_FindRow(Union);
    if (!Row) [[unlikely]]
    {
        // Nothing to take the damage: told, and no row is read.
        BattleUnion_ReportMissingRow(Union);
        return 0;
    }
    int32 Damage = UnitDamage_IsExecDamageCollection(Action)
                       ? BattleUnion_AddDamageCorrection(Caster, Target, Raw)
                       : Raw;
    Damage = std::min(Damage, Row->km_hp_now);
    if (Damage > 0)
    {
        if (Union < PARTY_UNION_COUNT)
            BtlRankCalc_UnionDamage_PcUnion(Damage);
        else
            BtlRankCalc_UnionDamage_MonsUnion(Damage);
    }
    const int32 bExhausted = BattleUnion_AddDamageOfRow(Union, *Row, Damage);
    Row->km_total_damage = std::max(appWrapAdd(Row->km_total_damage, Raw), 0);

    BattleUnion_AddDamage_APOfRow(*Row, TargetSide.km_UNION_AP_CHANGE);
    if (Caster >= 0)
    {
        const int32 CasterAp = CalcResult_Block(CalcWork, 1).km_UNION_AP_CHANGE;
        BattleUnion_AddDamage_AP(UnionOf(Caster), CasterAp);
        Battle_Trace(0, 0x4040, "CasterAPDamageValue = %d(UnionIdx = %d)\n", CasterAp, UnionOf(Caster));
    }
    return bExhausted ? 1 : 0;
}
BATTLE_FUNCTION(UnitDamage_CalcUnionDamage, 5)

int32 UnitDamage_ApplyAPCharge_At_UnionTerminate(int32 Caster, int32 CalcWork)
{
    if (Caster < 0)
        return 0;
    const int32 Bonus = BattleUnit_MakeParam_GetImpressHosei(Caster, ImpressTerminateAp);
    if (Bonus <= 0)
        return 0;
    const int32 Damage = WorkValue(&CalcFunc_GetUnionHpChangeValue, CalcWork, 0);
    const int32 Change = appWrapSub(-5, appWrapMul(Bonus, Damage) / 100 / 16);
    BattleUnion_AddDamage_AP(UnionOf(Caster), Change);
    return Change;
}
BATTLE_FUNCTION(UnitDamage_ApplyAPCharge_At_UnionTerminate, 2)

// ---- Death ----

int32 UnitDamge_KillUnit(int32 Caster, int32 Unit, int32 Action, int32 X, int32 Y, int32 Z, int32 bNoCapture,
                         int32 bRemoval)
{
    UnitDamage_SendEventMessageUnitDead(Unit);
    LogicCommon_UnitDead(Unit);
    if (IsMonster(Unit))
        BattleSPConditonEnd_SendDeadMonsId(BattleUnit_Get_sBTL_MONS(Unit));

    bool bCapture = false;
    if (bNoCapture == 0)
    {
        if (IsMonster(Unit))
        {
            const int32 Lot = BattleReward_Lot(Unit);
            Battle_Assert(Lot == 0 || Lot == 1, "Script_BattleReward_Lot() : Invalid value return.(rv = %d)",
                          Lot);
            bCapture = Lot == 1 && BattleUnit_IsCaptureDeny(Unit) == 0;
        }
        if (DebugBattle_GetCaptureFix() != 0)
            bCapture = true;
        if (Caster != Unit)
            VoiceControl_PlayVoiceDeadAtSequenceTimingB(Caster, Unit, Action, -1, -1, 0);
    }

    const int32 Dead = BattleUnit_IsBadStatus_Dead(Unit);
    Battle_Assert(Dead >= 0, "Already unit killed(0).(uid = %d)", Unit);
    Battle_Assert(Dead <= 0, "Already unit killed(1).(uid = %d)", Unit);

    _StatusControl_SetUnitStatus(Unit, bNoCapture != 0 || bRemoval != 0 ? 2 : 1, 1, -1);
    IdleBattle_KillIdle(Unit, 1);

    if (IsMonster(Unit) && UnitDamage_IsActiveSequenceUnit(Unit) == 0)
    {
        bCapture = false;
        bNoCapture = 1;
    }
    BattleUnit_SetRagdollWeightParam(Unit);

    const auto* Monster = IsMonster(Unit) ? BattleRecord_FindRow<FQuorPlanDataunit_battle_monsterSt>(
                                                PLANDTID_unit_battle_monster, BattleUnit_Get_sBTL_MONS(Unit))
                                          : nullptr;
    int32 BindTarget = Unit;
    if (Monster && Monster->km_demise >= 0)
    {
        MainWork().km_special_dead_vorl = Battle_CallBuiltin(EBuiltin::_Prog_RunDemiseVorlBindCaster, 3, Unit,
                                                             int32(Monster->km_demise), Unit);
        BindTarget = Battle_CallBuiltin(EBuiltin::_Prog_GetDemiseReplaceId, 0);
    }
    else if (bCapture)
        BindTarget = Battle_CallBuiltin(EBuiltin::_Prog_CreateCaputuredUnit, 5, Unit, Action, X, Y, Z);
    else if (bNoCapture == 0)
        UnitDamage_PlayRagdoll(Unit, Caster, IsMonster(Unit) ? 1 : 2, X, Y, Z, Action, bRemoval);
    else
        BattleVorl_RunCommonVorlBindCaster(Unit, 63, Unit);

    BtlRankCalc_DefeatUnit(Unit);
    FUnitBattleRow* Row = BattleRecord_UnitBattle(Unit);
    Row->km_mgc_burst = 0;
    if (IsMonster(Unit))
    {
        BattleChain_AddOne();
        MainWork().km_defeat_count += 1;
        MonsKillCount(Unit);
        Row->km_is_entry = 0;
        Row->km_is_entry_model = 0;
    }
    return BindTarget;
}
BATTLE_FUNCTION(UnitDamge_KillUnit, 8)

int32 UnitDamage_PlayRagdoll(int32 Unit, int32 Caster, int32 SideKind, int32 X, int32 Y, int32 Z,
                             int32 Action, int32 bRemoval)
{
    const FActionRow& A = CalcSheet_Action(Action);
    // The blow power is the 16-bit value before the blow angle byte.
    int32 Power = CalcSheet_ReadAt<uint16>(A.km_pad_93, 1);
    int32 Angle = A.km_ragdoll_blow;
    const FForcingRow& Forcing = DebugForcing_GetRow();
    if (Forcing.km_ragdoll_power_fix >= 0)
    {
        Power = Forcing.km_ragdoll_power_fix;
        Angle = Forcing.km_ragdoll_angle_fix % 360;
    }
    Angle = Angle * 65536 / 360;
    if (bRemoval != 0 &&
        !(BattleActionData_IsMultiAttackAction(Action) && !HasAttr(Action, AttrKeepMultiBlow)))
    {
        Power = 0;
        Angle = 0;
    }
    int32 Vorl = -1;
    if (Caster >= 0)
    {
        Vorl = BattleActionData_GetDeadRagdollVorlId(Action);
        if (Vorl < 0 && bRemoval == 0 && BattleActionData_IsUnitWeaponAttackAction(Action))
            Vorl = BattleUnit_GetWeaponDeadRagdollVorlId(Caster, 0);
    }
    Battle_CallBuiltin(EBuiltin::_Prog_BlowRagdoll, 8, Unit, X, Y, Z, Angle, Power, SideKind, Vorl);
    if (Unit < BATTLE_UNIT_COUNT)
        IdleBattle_KillIdle(Unit, 0);
    return -1;
}
BATTLE_FUNCTION(UnitDamage_PlayRagdoll, 8)

int32 UnitDamage_ReleaseBadStatus_By_RessurectAction(int32 Unit)
{
    if (!UnitHasStatus(Unit, 1) && !UnitHasStatus(Unit, 2))
        return -1;
    const int32 Union = UnionOf(Unit);
    if (UnionHasStatus(Union, 1))
        _StatusControl_ResetUnionStatus(Union, 1, 1, -1);
    if (Unit % UNION_SLOT_COUNT == 0)
        _StatusControl_ResetUnionStatus(Union, 3, 1, -1);
    StatusControl_ResetUnitStatus(Unit, 1);
    StatusControl_ResetUnitStatus(Unit, 2);
    return -1;
}
BATTLE_FUNCTION(UnitDamage_ReleaseBadStatus_By_RessurectAction, 1)

int32 UnitDamage_EraseAllEnemy_At_BossDead(int32 Caster, int32 Action, int32 X, int32 Y, int32 Z)
{
    for (int32 Union = PARTY_UNION_COUNT; Union < BATTLE_UNION_COUNT; ++Union)
        if (BattleRecord_UnionBattle(Union)->km_is_enable != 0)
            BattleUnion_Terminate(Caster, Action, X, Y, Z, Union, -1, 1);
    return -1;
}
BATTLE_FUNCTION(UnitDamage_EraseAllEnemy_At_BossDead, 5)

// ---- Queued actions ----

int32 UnitDamage_UnitActionStop(int32 LineIndex, int32 Unit)
{
    const int32 Queued = BattleSequence_SearchFutureCommandIdxFromCasterIdx(LineIndex, Unit);
    if (Queued < 0 || Queued >= LineCountOfSheet())
        return 0;
    LogicCommon_Think_StatusCheck(UnionOf(Unit), Unit);
    BattleMenu_ActionList_UpdateByUnitActionStop(Unit);
    Line(Queued).km_command_type = -2;
    LogicCommon_UnitSequenceEnd2(Unit, 0);
    Battle_CallBuiltin(EBuiltin::_Prog_RefreshBtlCmd, 0);
    return 0;
}
BATTLE_FUNCTION(UnitDamage_UnitActionStop, 2)

int32 UnitDamage_UnionActionAllStop(int32 LineIndex, int32 Unit)
{
    const int32 Union = UnionOf(Unit);
    const int32 Lines = LineCountOfSheet();
    auto QueuedLine = [&](int32 Slot, int32& OutUnit)
    {
        OutUnit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (OutUnit < 0 || BattleUnit_IsBadStatus_Dead(OutUnit) != 0)
            return -1;
        const int32 Queued = BattleSequence_SearchFutureCommandIdxFromCasterIdx(LineIndex, OutUnit);
        return Queued < Lines ? Queued : -1;
    };
    int32 Found = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        int32 U;
        if (QueuedLine(Slot, U) >= 0)
        {
            LogicCommon_Think_StatusCheck(Union, U);
            ++Found;
        }
    }
    if (Found == 0)
        return 0;
    BattleMenu_ActionList_UpdateByUnionActionStop(Unit);
    int32 Stopped = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        int32 U;
        const int32 Queued = QueuedLine(Slot, U);
        if (Queued < 0)
            continue;
        Line(Queued).km_command_type = -2;
        LogicCommon_UnitSequenceEnd2(U, 0);
        ++Stopped;
    }
    Battle_CallBuiltin(EBuiltin::_Prog_RefreshBtlCmd, 0);
    return Stopped;
}
BATTLE_FUNCTION(UnitDamage_UnionActionAllStop, 2)

int32 UnitDamage_NotifyThink_UnionFumble(int32 LineIndex, int32 LineCount, int32 Union)
{
    const int32 End = std::min(LineCount, LineCountOfSheet());
    for (int32 I = std::max(LineIndex, 0); I < End; ++I)
    {
        const FSequenceLine& L = Line(I);
        if (L.km_command_type < 0)
            continue;
        if (L.km_command_type != 0 && L.km_command_type != 100)
        {
            Warn("Unknown command detected.\n");
            continue;
        }
        if (L.km_caster_unit >= 0 && UnionOf(L.km_caster_unit) == Union)
            LogicCommon_Think_StatusCheck(Union, L.km_caster_unit);
    }
    return -1;
}
BATTLE_FUNCTION(UnitDamage_NotifyThink_UnionFumble, 3)

int32 UnitDamage_ReIdea(int32 LineIndex, int32 LineCount)
{
    Battle_Trace(0, 0x4040, "UnitDamage_ReIdea() : In -> ");
    BattleSequence_Refresh(LineIndex, LineCount);
    Battle_Trace(0, 0x4040, "SequenceRefresh -> ");
    Battle_Trace(0, 0x4040, "Finish\n");
    return -1;
}
BATTLE_FUNCTION(UnitDamage_ReIdea, 2)

int32 UnitDamage_AddChain(int32 Unit)
{
    if (IsMonster(Unit))
        BattleChain_AddOne();
    return -1;
}
BATTLE_FUNCTION(UnitDamage_AddChain, 1)

int32 UnitDamage_IdleBattleSetAtUnionTerminate(int32 LineIndex, int32 LineCount)
{
    const int32 End = std::min(LineCount, LineCountOfSheet());
    for (int32 I = std::max(LineIndex, 0); I < End; ++I)
    {
        const FSequenceLine& L = Line(I);
        if (L.km_command_type < 0)
            continue;
        if (L.km_command_type != 0 && L.km_command_type != 100)
            Warn("Unknown command detected.\n");
        const int32 Caster = L.km_caster_unit;
        Battle_Assert(Caster >= 0, "Invalid caster detected.(Command = %d, Caster = %d, CmdLine = %d)\n",
                      int32(L.km_command_type), Caster, I);
        if (Caster < 0)
            continue;
        Battle_Assert(BattleUnit_IsBadStatus_Dead(Caster) != 0, "this function is not used.");
        IdleBattle_AddUnit(Caster);
    }
    return -1;
}
BATTLE_FUNCTION(UnitDamage_IdleBattleSetAtUnionTerminate, 2)

int32 Script_DeleteUnit(int32 /*Unit*/)
{
    return -1;
}
BATTLE_FUNCTION(Script_DeleteUnit, 1)

int32 Script_UnitDamage_RagdollRecoverCallback(int32 /*Unit*/)
{
    return -1;
}
BATTLE_FUNCTION(Script_UnitDamage_RagdollRecoverCallback, 1)
