// Growth of party units' parameters and weapons: battle experience collected
// while the battle runs (in the t_unit_battle fields hp_exp2 ... idn_exp2,
// main_exp2 and sub_exp2), made permanent after a victory with level-ups,
// the reserve members' share, the growth log, the extra growth lotteries and
// the party-talk bonus.
//
// A unit is a battle unit (0-39 on the party's side), a character a
// t_unit_param row. Battle experience of a parameter is held to 0 .. the
// level-99 threshold of the character's growth table. Functions without a
// result return -1.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/GrowthCorrection.h"

inline constexpr int32 GROWTH_TURN_LIMIT = 30;

// Parameter types of the growth code.
enum EGrowthParam : int32
{
    PARAM_HP = 0,
    PARAM_AP = 1,
    PARAM_STR = 2,
    PARAM_MGC = 3,
    PARAM_SPD = 4,
    PARAM_UNQ = 5,
};

// Rows of define_battle_sys_gr_message served here.
inline constexpr int32 GROWTH_LOG_PARAM = 0;
inline constexpr int32 GROWTH_LOG_WEAPON = 11;
inline constexpr int32 GROWTH_LOG_CLASS = 12;

// ---- During battle ----

int32 Script_UnitGrowth(int32 Unit, int32 Action);
int32 UnitGrowth(int32 Unit, int32 Action);
int32 Script_UnitGrowth_Ready();
int32 UnitGrowth_Ready();
int32 UnitGrowth_Ready_Raw(int32 Unit, int32 Target, int32 Action);
int32 Script_UnitGrowthParam_HpDec(int32 Unit, int32 Damage);
int32 UnitGrowthParam_HpDec(int32 Unit, int32 Damage);
int32 Script_UnitGrowthParam_ApDec(int32 Unit, int32 ApUsed);
int32 UnitGrowthParam_ApDec(int32 Unit, int32 ApUsed);
int32 Script_UnitGrowthParam_Spd_CT(int32 Unit, int32 bSuccess);
int32 UnitGrowthParam_Spd_CT(int32 Unit, int32 bSuccess);
int32 Script_UnitGrowthParam_Ready();

int32 UnitGrowthParam(int32 Unit, int32 Action);
int32 UnitGrowthParam_Str_Attack(int32 Unit, int32 Action);
int32 UnitGrowthParam_Str_Arts(int32 Unit, int32 Action);
int32 UnitGrowthParam_Mgc_MgcSkill(int32 Unit, int32 Action);
int32 UnitGrowthParam_Spd_Action(int32 Unit, int32 Action);
int32 UnitGrowthParam_Unq_Normal(int32 Unit, int32 Action);
int32 UnitGrowthParam_Ready(int32 Unit, int32 Target, int32 Action);
int32 UnitGrowthParam_Ready_Str(int32 Unit, int32 Target);
int32 UnitGrowthParam_Ready_Mgc(int32 Unit, int32 Target);
int32 UnitGrowthParam_Ready_Spd(int32 Unit, int32 Target);
int32 UnitGrowthParam_Ready_Unq(int32 Unit, int32 Target);

// Per-target experience of one hit: H x (D x (base x R / 10000) / 10000) /
// 10000, R the battle-rank and D the hit unit's level-difference correction,
// H the hit-kind correction of the kind's row.
int32 UnitGrowthParam_Str_Attack_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType);
int32 UnitGrowthParam_Str_Arts_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType);
int32 UnitGrowthParam_Mgc_MgcSkill_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType);
int32 UnitGrowthParam_Spd_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType);
int32 UnitGrowthParam_Unq_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType);
int32 UnitGrowthParam_Str_Attack_CalcGetExp_Raw(int32 Base, int32 R, int32 D, int32 H);
int32 UnitGrowthParam_Str_Arts_CalcGetExp_Raw(int32 Base, int32 R, int32 D, int32 H);
int32 UnitGrowthParam_Mgc_MgcSkill_CalcGetExp_Raw(int32 Base, int32 R, int32 D, int32 H);
int32 UnitGrowthParam_Spd_CalcGetExp_Raw(int32 Base, int32 R, int32 D, int32 H);
int32 UnitGrowthParam_Unq_CalcGetExp_Raw(int32 Base, int32 R, int32 D, int32 H);
// Readying: (D x (base x R / 10000) / 10000) x chain / 10000; the raw twins
// leave out the chain.
int32 UnitGrowthParam_Str_Ready_CalcGetExp(int32 Base, int32 Unit, int32 Target);
int32 UnitGrowthParam_Mgc_Ready_CalcGetExp(int32 Base, int32 Unit, int32 Target);
int32 UnitGrowthParam_Spd_Ready_CalcGetExp(int32 Base, int32 Unit, int32 Target);
int32 UnitGrowthParam_Unq_Ready_CalcGetExp(int32 Base, int32 Unit, int32 Target);
int32 UnitGrowthParam_Str_Ready_CalcGetExp_Raw(int32 Base, int32 R, int32 D);
int32 UnitGrowthParam_Mgc_Ready_CalcGetExp_Raw(int32 Base, int32 R, int32 D);
int32 UnitGrowthParam_Spd_Ready_CalcGetExp_Raw(int32 Base, int32 R, int32 D);
int32 UnitGrowthParam_Unq_Ready_CalcGetExp_Raw(int32 Base, int32 R, int32 D);
// Loss: L x (base x R / 10000) / 10000 x chain / 10000, L the loss correction
// of the percentage; raw (a, b, c) = b x (a x c / 10000) / 10000.
int32 UnitGrowthParam_HpDec_CalcGetExp(int32 Base, int32 Percent);
int32 UnitGrowthParam_ApDec_CalcGetExp(int32 Base, int32 Percent);
int32 UnitGrowthParam_HpDec_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_ApDec_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_Spd_CT_CalcGetExp(int32 Base);
int32 UnitGrowthParam_Spd_CT_CalcGetExp_Raw(int32 A, int32 B);
int32 UnitGrowthParam_Spd_GetBaseExp(int32 bSuccess);

int32 UnitGrowthParam_CalcExp_ChainHosei(int32 Exp);
int32 UnitGrowthParam_AddExp(int32 Character, int32 ParamType, int32 Exp);
int32 UnitGrowthParam_AddExp2nd(int32 Unit, int32 ParamType, int32 Exp);

// ---- Weapons ----

int32 EquipGrowth_Weapon(int32 Unit, int32 Action);
int32 EquipGrowth_Weapon_Ready(int32 Unit, int32 Target);
int32 EquipGrowth_Weapon_Ready_GetExp(int32 Unit, int32 Target);
int32 EquipGrowth_Shield(int32 Attacker, int32 Defender);
int32 Script_EquipGrowth_Shield(int32 Attacker, int32 Defender);
int32 EquipGrowth_Shield_Ready(int32 Unit, int32 Target);
// 1 when a weapon levelled up.
int32 EquipGrowth_AfterBattle(int32 Unit);
int32 EquipGrowth_AfterBattle_Raw(int32 Character, int32 WeaponRow, int32 BattleExp);
// Slot 0 main, 1 sub.
int32 EquipGrowth_SetExp2nd(int32 Unit, int32 Slot, int32 Value);
int32 EquipGrowth_GetExp2nd(int32 Unit, int32 Slot);
int32 EquipGrowth_AddExp2nd(int32 Unit, int32 Slot, int32 Exp);
// Log of a risen weapon: Row is its equipment_data row.
int32 EquipGrowth_SetResultLog(int32 Character, int32 Row);
int32 EquipGrowth_Weapon_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType);
int32 EquipGrowth_Weapon_CalcGetExp_Raw(int32 Base, int32 Style, int32 R, int32 D, int32 H);
int32 EquipGrowth_Weapon_Ready_CalcGetExp(int32 Base, int32 Unit, int32 Target);
int32 EquipGrowth_Weapon_Ready_CalcGetExp_Raw(int32 Base, int32 Style, int32 R, int32 D);
int32 EquipGrowth_Shield_CalcGetExp(int32 Base, int32 Attacker, int32 Defender);
int32 EquipGrowth_Shield_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 EquipGrowth_Shield_Ready_CalcGetExp(int32 Base, int32 Unit, int32 Target);
int32 EquipGrowth_Shield_Ready_CalcGetExp_Raw(int32 Base, int32 R, int32 D);
// Style correction in percent (100 without a character or style row).
int32 EquipGrowth_GetEqStyleHosei(int32 Unit);
int32 EquipGrowth_GetEqStyleHosei_Raw(int32 StyleRow);
int32 EquipGrowth_GetBtlRankHosei();
int32 EquipGrowth_GetBtlRankHosei_Raw(int32 Row);
int32 EquipGrowth_GetLvDifHosei(int32 Ignored, int32 Unit);
int32 EquipGrowth_GetLvDifHosei_Raw(int32 Row);
int32 EquipGrowth_CalcExp_ChainHosei(int32 Exp);

// ---- After battle ----

int32 Script_UnitGrowth_AfterBattle(int32 Unit, int32 MonsterLevel);
int32 UnitGrowth_AfterBattle(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthParam_BtlAlive(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthParam_Hp_BtlAlive(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthParam_Ap_BtlAlive(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthParam_Str_BtlAlive(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthParam_Mgc_BtlAlive(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthParam_Spd_BtlAlive(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthParam_Unq_BtlAlive(int32 Unit, int32 MonsterLevel);
// (((base x R / 10000) x D / 10000) x chain / 10000) with the symbol bonus;
// raw (a, b, c) = c x (a x b / 10000) / 10000.
int32 UnitGrowthParam_Hp_BtlAlive_CalcGetExp(int32 Base, int32 MonsterLevel);
int32 UnitGrowthParam_Ap_BtlAlive_CalcGetExp(int32 Base, int32 MonsterLevel);
int32 UnitGrowthParam_Str_BtlAlive_CalcGetExp(int32 Base, int32 MonsterLevel);
int32 UnitGrowthParam_Mgc_BtlAlive_CalcGetExp(int32 Base, int32 MonsterLevel);
int32 UnitGrowthParam_Spd_BtlAlive_CalcGetExp(int32 Base, int32 MonsterLevel);
int32 UnitGrowthParam_Unq_BtlAlive_CalcGetExp(int32 Base, int32 MonsterLevel);
int32 UnitGrowthParam_Hp_BtlAlive_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_Ap_BtlAlive_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_Str_BtlAlive_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_Mgc_BtlAlive_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_Spd_BtlAlive_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_Unq_BtlAlive_CalcGetExp_Raw(int32 A, int32 B, int32 C);
int32 UnitGrowthParam_Hp_ByStrGrowth(int32 Unit);
int32 UnitGrowthParam_Ap_ByMgcGrowth(int32 Unit);
int32 UnitGrowthParam_Hp_ByStrGrowth_CalcGetExp(int32 Base);
int32 UnitGrowthParam_Ap_ByMgcGrowth_CalcGetExp(int32 Base);
int32 UnitGrowthParam_Hp_ByStrGrowth_CalcGetExp_Raw(int32 A, int32 B);
int32 UnitGrowthParam_Ap_ByMgcGrowth_CalcGetExp_Raw(int32 A, int32 B);
int32 UnitGrowthParam_CheckLvUp(int32 Unit, int32 ParamType);
int32 UnitGrowthParam_AfterBattle(int32 Unit);
int32 UnitGrowthParam_AfterBattle_Raw(int32 Unit, int32 ParamType);
int32 UnitGrowthParam_AfterBattle_AddExp(int32 Unit, int32 ParamType);
int32 UnitGrowthParam_LvUp(int32 Character, int32 ParamType);
// The base value at NewLevel plus what the character holds above the
// level-based value (lottery and talk gains).
int32 UnitGrowthparam_LvUp_SetNewParam(int32 Character, int32 ParamType, int32 NewLevel, int32 OldLevel);
int32 UnitGrowthParam_SetResultLog(int32 Character, int32 ParamType);
// The word key that names a parameter in the log (-1 for another type).
int32 UnitGrowthParam_GetParamWordKey(int32 Character, int32 ParamType);
int32 UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
int32 UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork();
int32 UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork2(int32 Character, int32 WordKey);
// Writes one log row; -1.
int32 UnitGrowthCommon_WriteGrowthLog(int32 Row, int32 Character, int32 MessageId, int32 WordKey);
int32 UnitGrowthParam_AfterBattle_ReserveMember_All(int32 Unit);
int32 UnitGrowthParam_AfterBattle_CheckIsGrowthReserveMember(int32 Character);
// 1 for a party member and leader outside every union (its union_id byte
// holds 255).
int32 UnitGrowthCommon_IsOutOfUnionLeader(int32 Character);
int32 UnitGrowthParam_RefreshUnitParam(int32 Character);
int32 UnitGrowthParam_RefreshUnitParam_OneParam(int32 Character, int32 ParamType);
int32 UnitGrowthParam_UpdateUnionParam(int32 Character);

// ---- Extra lotteries and the party-talk bonus ----

// 1 when any parameter rose.
int32 UnitGrowthParam_Extra(int32 Unit, int32 MonsterLevel);
int32 UnitGrowthparam_Extra_SetNewParam(int32 Character, int32 ParamType, int32 Add);
int32 UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk_Raw(int32 PcId);
int32 UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk(int32 Character);
int32 UnitGrowthParam_NakamaTalkBonus_GetParamBonus_Raw(int32 Row, int32 ParamType);
int32 UnitGrowthParam_NakamaTalkBonus_GetParamBonus(int32 Character, int32 ParamType);
int32 UnitGrowthParam_NakamaTalkBonus_CalcBonusParam_Raw(int32 Value, int32 Percent);
int32 UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(int32 Character, int32 ParamType, int32 Value);
int32 UnitGrowthParam_NakamaTalkBonus_GetOpenFlag(int32 Character);
int32 UnitGrowthParam_NakamaTalkBonus_SetOpenFlag(int32 Character, int32 Value);
int32 UnitGrowthParam_NakamaTalkBonus_GetUnitId(int32 Row);
int32 UnitGrowthParam_NakamaTalkBonus(int32 Character);
