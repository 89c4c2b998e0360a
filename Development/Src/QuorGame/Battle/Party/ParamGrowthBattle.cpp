// Parameter growth while the battle runs: after an action, on readying, on
// PARAM_HP loss, PARAM_AP use and at the end of a critical trigger. Everything lands in
// the battle experience of the unit; the victory makes it permanent.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Platform/Core/WrapMath.h"

namespace
{
constexpr int32 GrowthTrace = 10;
constexpr int32 GrowthTraceMask = 0x40000;
constexpr uint32 ReadyStrFlag = 0x2000;
constexpr uint32 ReadyMgcFlag = 0x4000;
constexpr int32 NoGrowthUnion = 2;

const FUnitBattleRow* _Unit(int32 Unit)
{
    return BattleRecord_FindRow<const FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}

// H x (D x (base x R / 10000) / 10000) / 10000.
int32 _HitFormula(int32 Base, int32 R, int32 D, int32 H)
{
    return appWrapMul(H, appWrapMul(D, appWrapMul(Base, R) / 10000) / 10000) / 10000;
}
int32 _HitExp(int32 Row, int32 Base, int32 Unit, int32 HitUnit, int32 HitType)
{
    return _HitFormula(Base, UnitGrowthCommon_GetBtlRankHosei_Others(),
                       UnitGrowthCommon_GetLvDifHosei_Others(Unit, HitUnit),
                       UnitGrowthCommon_GetHitTypeHosei(Row, HitType));
}
// D x (base x R / 10000) / 10000.
int32 _ReadyFormula(int32 Base, int32 R, int32 D)
{
    return appWrapMul(D, appWrapMul(Base, R) / 10000) / 10000;
}
int32 _ReadyExp(const char* Name, int32 Base, int32 Target)
{
    const int32 R = UnitGrowthCommon_GetBtlRankHosei_Others();
    const int32 D = UnitGrowthCommon_GetLvDifHosei_Others(0, Target);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "%s :: base_exp = %d\n", Name, Base);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "btl_rank_hosei = %d, get_exp = %d\n", R,
                 appWrapMul(Base, R) / 10000);
    const int32 Exp = _ReadyFormula(Base, R, D);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "lv_dif_hosei = %d, get_exp = %d\n", D, Exp);
    const int32 Chained = UnitGrowthParam_CalcExp_ChainHosei(Exp);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "get_exp = %d\n", Chained);
    return Chained;
}

// One per-action step: the hit-log experience of the growth kind added to
// the parameter's battle experience when above 0.
void _ActionStep(int32 Unit, int32 GrowthParam, int32 Param)
{
    const int32 Exp = UnitGrowthCommon_CalcGetExp_AllTarget(Unit, GrowthParam);
    if (Exp > 0)
        UnitGrowthParam_AddExp2nd(Unit, Param, Exp);
}

// One readying step of a source row.
void _ReadyStep(int32 Unit, int32 Target, int32 Row, int32 Param,
                int32 (*Formula)(int32 Base, int32 Unit, int32 Target))
{
    const int32 Base = UnitGrowthCommon_GetUnitParamBaseExp(Row);
    if (Base == 0)
        return;
    UnitGrowthParam_AddExp2nd(Unit, Param, Formula(Base, Unit, Target));
}

// Loss growth of PARAM_HP (Flag 0) or PARAM_AP (Flag 1).
void _LossStep(int32 Unit, int32 Lost, int32 Max, int32 Row, int32 Param)
{
    const int32 Base = UnitGrowthCommon_GetUnitParamBaseExp(Row);
    if (UnitGrowthCommon_CheckNoGrowthBattleUnit(Unit) == 1 || Base == 0 || Max <= 0)
        return;
    const int32 Percent = appWrapMul(Lost, 100) / Max;
    const int32 Exp = Param == PARAM_HP ? UnitGrowthParam_HpDec_CalcGetExp(Base, Percent)
                                        : UnitGrowthParam_ApDec_CalcGetExp(Base, Percent);
    UnitGrowthParam_AddExp2nd(Unit, Param, Exp);
}

// The three stops of action and readying growth.
bool _Stopped(int32 Unit, int32 Action)
{
    return BattleMain_GetTurn() >= GROWTH_TURN_LIMIT || UnitGrowthCommon_CheckNoGrowth(Action) != 0 ||
           UnitGrowthCommon_CheckNoGrowthBattleUnit(Unit) == 1;
}

uint32 _ActionFlags(int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    return A ? A->km_action_attr : 0;
}
} // namespace

// ---- Formulas ----

#define VDK_PARAM_HIT_FORMULA(Name, Row)                                                                     \
    int32 UnitGrowthParam_##Name##_CalcGetExp_Raw(int32 Base, int32 R, int32 D, int32 H)                     \
    {                                                                                                        \
        return _HitFormula(Base, R, D, H);                                                                   \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitGrowthParam_##Name##_CalcGetExp_Raw, 4)                                              \
    int32 UnitGrowthParam_##Name##_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType)          \
    {                                                                                                        \
        return _HitExp(Row, Base, Unit, HitUnit, HitType);                                                   \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitGrowthParam_##Name##_CalcGetExp, 4)
VDK_PARAM_HIT_FORMULA(Str_Attack, UNITPRM_STR_ATTACK)
VDK_PARAM_HIT_FORMULA(Str_Arts, UNITPRM_STR_ARTS)
VDK_PARAM_HIT_FORMULA(Mgc_MgcSkill, UNITPRM_MGC_SKILL)
VDK_PARAM_HIT_FORMULA(Spd, UNITPRM_SPD_ACTION)
VDK_PARAM_HIT_FORMULA(Unq, UNITPRM_UNQ_ACTION)
#undef VDK_PARAM_HIT_FORMULA

#define VDK_PARAM_READY_FORMULA(Name, Text)                                                                  \
    int32 UnitGrowthParam_##Name##_Ready_CalcGetExp_Raw(int32 Base, int32 R, int32 D)                        \
    {                                                                                                        \
        return _ReadyFormula(Base, R, D);                                                                    \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitGrowthParam_##Name##_Ready_CalcGetExp_Raw, 3)                                        \
    int32 UnitGrowthParam_##Name##_Ready_CalcGetExp(int32 Base, int32 /*Unit*/, int32 Target)                \
    {                                                                                                        \
        return _ReadyExp(Text, Base, Target);                                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitGrowthParam_##Name##_Ready_CalcGetExp, 3)
VDK_PARAM_READY_FORMULA(Str, "str")
VDK_PARAM_READY_FORMULA(Mgc, "mys")
VDK_PARAM_READY_FORMULA(Spd, "spd")
VDK_PARAM_READY_FORMULA(Unq, "unq")
#undef VDK_PARAM_READY_FORMULA

int32 UnitGrowthParam_HpDec_CalcGetExp_Raw(int32 A, int32 B, int32 C)
{
    return appWrapMul(B, appWrapMul(A, C) / 10000) / 10000;
}
BATTLE_FUNCTION(UnitGrowthParam_HpDec_CalcGetExp_Raw, 3)

int32 UnitGrowthParam_ApDec_CalcGetExp_Raw(int32 A, int32 B, int32 C)
{
    return UnitGrowthParam_HpDec_CalcGetExp_Raw(A, B, C);
}
BATTLE_FUNCTION(UnitGrowthParam_ApDec_CalcGetExp_Raw, 3)

int32 UnitGrowthParam_HpDec_CalcGetExp(int32 Base, int32 Percent)
{
    return UnitGrowthParam_CalcExp_ChainHosei(UnitGrowthParam_HpDec_CalcGetExp_Raw(
        Base, UnitGrowthCommon_GetHpApDecHosei(Percent, 0), UnitGrowthCommon_GetBtlRankHosei_ByHpApDec()));
}
BATTLE_FUNCTION(UnitGrowthParam_HpDec_CalcGetExp, 2)

int32 UnitGrowthParam_ApDec_CalcGetExp(int32 Base, int32 Percent)
{
    return UnitGrowthParam_CalcExp_ChainHosei(UnitGrowthParam_ApDec_CalcGetExp_Raw(
        Base, UnitGrowthCommon_GetHpApDecHosei(Percent, 1), UnitGrowthCommon_GetBtlRankHosei_ByHpApDec()));
}
BATTLE_FUNCTION(UnitGrowthParam_ApDec_CalcGetExp, 2)

int32 UnitGrowthParam_Spd_CT_CalcGetExp_Raw(int32 A, int32 B)
{
    return appWrapMul(A, B) / 10000;
}
BATTLE_FUNCTION(UnitGrowthParam_Spd_CT_CalcGetExp_Raw, 2)

int32 UnitGrowthParam_Spd_CT_CalcGetExp(int32 Base)
{
    return UnitGrowthParam_CalcExp_ChainHosei(
        UnitGrowthParam_Spd_CT_CalcGetExp_Raw(Base, UnitGrowthCommon_GetBtlRankHosei_Others()));
}
BATTLE_FUNCTION(UnitGrowthParam_Spd_CT_CalcGetExp, 1)

int32 UnitGrowthParam_Spd_GetBaseExp(int32 bSuccess)
{
    return UnitGrowthCommon_GetUnitParamBaseExp(bSuccess == 1 ? UNITPRM_SPD_CT_SUCCESS
                                                              : UNITPRM_SPD_CT_FAILURE);
}
BATTLE_FUNCTION(UnitGrowthParam_Spd_GetBaseExp, 1)

// ---- Experience ----

int32 UnitGrowthParam_CalcExp_ChainHosei(int32 Exp)
{
    return UnitGrowthCommon_CalcExp_ChainHosei(Exp);
}
BATTLE_FUNCTION(UnitGrowthParam_CalcExp_ChainHosei, 1)

int32 UnitGrowthParam_AddExp(int32 Character, int32 ParamType, int32 Exp)
{
    return UnitParam_SetParam_Exp(Character, ParamType,
                                  appWrapAdd(UnitParam_GetParam_Exp(Character, ParamType), Exp));
}
BATTLE_FUNCTION(UnitGrowthParam_AddExp, 3)

int32 UnitGrowthParam_AddExp2nd(int32 Unit, int32 ParamType, int32 Exp)
{
    return UnitParam_SetParam_Exp2nd(Unit, ParamType,
                                     appWrapAdd(UnitParam_GetParam_Exp2nd(Unit, ParamType), Exp));
}
BATTLE_FUNCTION(UnitGrowthParam_AddExp2nd, 3)

// ---- Per-action steps ----

// One per-action step: X(Name, growth kind, parameter).
#define VDK_ACTION_STEP(Name, GrowthParam, Param)                                                            \
    int32 UnitGrowthParam_##Name(int32 Unit, int32 /*Action*/)                                               \
    {                                                                                                        \
        _ActionStep(Unit, GrowthParam, Param);                                                               \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitGrowthParam_##Name, 2)
VDK_ACTION_STEP(Str_Attack, 0, PARAM_STR)
VDK_ACTION_STEP(Str_Arts, 1, PARAM_STR)
VDK_ACTION_STEP(Mgc_MgcSkill, 2, PARAM_MGC)
VDK_ACTION_STEP(Spd_Action, 3, PARAM_SPD)
VDK_ACTION_STEP(Unq_Normal, 4, PARAM_UNQ)
#undef VDK_ACTION_STEP

int32 UnitGrowthParam(int32 Unit, int32 Action)
{
    if (UnitGrowthCommon_CheckActionIsAttack(Action) == 1)
        UnitGrowthParam_Str_Attack(Unit, Action);
    else if (const int32 Type = SkillGetData_GetSkillType(Action); Type == 0)
        UnitGrowthParam_Str_Arts(Unit, Action);
    else if (Type == 1)
        UnitGrowthParam_Mgc_MgcSkill(Unit, Action);
    UnitGrowthParam_Spd_Action(Unit, Action);
    UnitGrowthParam_Unq_Normal(Unit, Action);
    return -1;
}
BATTLE_FUNCTION(UnitGrowthParam, 2)

int32 UnitGrowth(int32 Unit, int32 Action)
{
    if (_Stopped(Unit, Action))
        return -1;
    Battle_Trace(GrowthTrace, GrowthTraceMask, "=================================================\n");
    Battle_Trace(GrowthTrace, GrowthTraceMask, "growth_unit = %d, use_action = %d\n", Unit, Action);
    UnitGrowthParam(Unit, Action);
    Script_SkillGrowth(Unit, Action);
    EquipGrowth_Weapon(Unit, Action);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "=================================================\n");
    return -1;
}
BATTLE_FUNCTION(UnitGrowth, 2)

int32 Script_UnitGrowth(int32 Unit, int32 Action)
{
    return UnitGrowth(Unit, Action);
}
BATTLE_FUNCTION(Script_UnitGrowth, 2)

// ---- Readying ----

// One readying step: X(Name, source row, parameter).
#define VDK_READY_STEP(Name, Row, Param)                                                                     \
    int32 UnitGrowthParam_Ready_##Name(int32 Unit, int32 Target)                                             \
    {                                                                                                        \
        _ReadyStep(Unit, Target, Row, Param, &UnitGrowthParam_##Name##_Ready_CalcGetExp);                    \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitGrowthParam_Ready_##Name, 2)
VDK_READY_STEP(Str, UNITPRM_STR_READY, PARAM_STR)
VDK_READY_STEP(Mgc, UNITPRM_MGC_READY, PARAM_MGC)
VDK_READY_STEP(Spd, UNITPRM_SPD_READY, PARAM_SPD)
VDK_READY_STEP(Unq, UNITPRM_UNQ_READY, PARAM_UNQ)
#undef VDK_READY_STEP

int32 UnitGrowthParam_Ready(int32 Unit, int32 Target, int32 Action)
{
    const uint32 Flags = _ActionFlags(Action);
    if (Flags & ReadyStrFlag)
        UnitGrowthParam_Ready_Str(Unit, Target);
    else if (Flags & ReadyMgcFlag)
        UnitGrowthParam_Ready_Mgc(Unit, Target);
    UnitGrowthParam_Ready_Spd(Unit, Target);
    UnitGrowthParam_Ready_Unq(Unit, Target);
    return -1;
}
BATTLE_FUNCTION(UnitGrowthParam_Ready, 3)

int32 UnitGrowth_Ready_Raw(int32 Unit, int32 Target, int32 Action)
{
    if (_Stopped(Unit, Action))
        return -1;
    UnitGrowthParam_Ready(Unit, Target, Action);
    SkillGrowth_Ready(Unit, Target, Action);
    if (UnitGrowthCommon_CheckActionIsAttack(Action) == 1)
        EquipGrowth_Weapon_Ready(Unit, Target);
    return -1;
}
BATTLE_FUNCTION(UnitGrowth_Ready_Raw, 3)

int32 UnitGrowth_Ready()
{
    for (int32 Unit = 0; Unit < PLAYER_UNIT_COUNT; ++Unit)
    {
        const FUnitBattleRow* U = _Unit(Unit);
        const FUnionBattleRow* N = BattleRecord_FindRow<const FUnionBattleRow>(
            PLANDTID_t_union_battle, BattleRecord_UnionOfUnit(Unit));
        if (!U || !N || N->km_union_type == NoGrowthUnion || U->km_is_entry == 0 ||
            (U->km_id_pc == -1 && U->km_id_mons == -1) || (U->km_is_entry_model & 1) == 0)
            continue;
        const int32 Command = BattleUnit_GetCommand_Direct(Unit);
        if (Command == -1)
            continue;
        Battle_Trace(GrowthTrace, GrowthTraceMask, "unit growth ready :: growth_unit = %d\n", Unit);
        UnitGrowth_Ready_Raw(Unit, BattleUnit_GetTargetUnit_Direct(Unit), Command);
    }
    return -1;
}
BATTLE_FUNCTION(UnitGrowth_Ready, 0)

int32 Script_UnitGrowth_Ready()
{
    return UnitGrowth_Ready();
}
BATTLE_FUNCTION(Script_UnitGrowth_Ready, 0)

int32 Script_UnitGrowthParam_Ready()
{
    return -1;
}
BATTLE_FUNCTION(Script_UnitGrowthParam_Ready, 0)

// ---- Losses and critical triggers ----

int32 UnitGrowthParam_HpDec(int32 Unit, int32 Damage)
{
    const FUnitBattleRow* U = _Unit(Unit);
    _LossStep(Unit, Damage, U ? U->km_hp_max : 0, UNITPRM_HP_DAMAGE, PARAM_HP);
    return -1;
}
BATTLE_FUNCTION(UnitGrowthParam_HpDec, 2)

int32 Script_UnitGrowthParam_HpDec(int32 Unit, int32 Damage)
{
    return UnitGrowthParam_HpDec(Unit, Damage);
}
BATTLE_FUNCTION(Script_UnitGrowthParam_HpDec, 2)

int32 UnitGrowthParam_ApDec(int32 Unit, int32 ApUsed)
{
    const FUnitBattleRow* U = _Unit(Unit);
    _LossStep(Unit, ApUsed, U ? U->km_ap_max : 0, UNITPRM_AP_USED, PARAM_AP);
    return -1;
}
BATTLE_FUNCTION(UnitGrowthParam_ApDec, 2)

int32 Script_UnitGrowthParam_ApDec(int32 Unit, int32 ApUsed)
{
    return UnitGrowthParam_ApDec(Unit, ApUsed);
}
BATTLE_FUNCTION(Script_UnitGrowthParam_ApDec, 2)

int32 UnitGrowthParam_Spd_CT(int32 Unit, int32 bSuccess)
{
    if (UnitGrowthCommon_CheckNoGrowthBattleUnit(Unit) == 1)
        return -1;
    const int32 Base = UnitGrowthParam_Spd_GetBaseExp(bSuccess);
    if (Base != 0)
        UnitGrowthParam_AddExp2nd(Unit, PARAM_SPD, UnitGrowthParam_Spd_CT_CalcGetExp(Base));
    return -1;
}
BATTLE_FUNCTION(UnitGrowthParam_Spd_CT, 2)

int32 Script_UnitGrowthParam_Spd_CT(int32 Unit, int32 bSuccess)
{
    return UnitGrowthParam_Spd_CT(Unit, bSuccess);
}
BATTLE_FUNCTION(Script_UnitGrowthParam_Spd_CT, 2)
