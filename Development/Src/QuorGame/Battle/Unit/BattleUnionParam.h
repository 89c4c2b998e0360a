// A union's parameters in its t_union_battle row: HP and AP pools, the AP
// economy (charge per turn, the AI's forecast and reservation), statistics,
// tension, their derivation from the union's units and union damage.
//
// Unions 0-7 (the player's side) keep HP values within 0-9999 and AP values
// within 0-999; enemy unions keep what they are given. Setters return -1. A
// union outside the record is reported; its getters read 0 and its setters
// store nothing.
#pragma once

#include "Platform/Core/CoreTypes.h"

struct FQuorPlanDatat_union_battleSt;

// Limits of the setters: PlayerHp / PlayerAp hold on the player's side only;
// PlayerHpNow is 0 to hp_max there; Byte is 0-255 on both sides; MoveSpd caps
// at 255 and gives 1 for 0 or less; NotNegative warns and stores 0 for a
// negative value; None stores the value as the field holds it.
enum class EUnionClamp
{
    None,
    PlayerHp,
    PlayerAp,
    PlayerHpNow,
    Byte,
    MoveSpd,
    NotNegative,
};

// Setters: X(name, member, clamp).
#define VDK_UNION_PARAM_SETTERS(X)                                                                           \
    X(BattleUnion_SetHp_Base, km_hp_base, PlayerHp)                                                          \
    X(BattleUnion_SetHp_Jin, km_hp_jin, PlayerHp)                                                            \
    X(BattleUnion_SetHpMax_Direct, km_hp_max, PlayerHp)                                                      \
    X(BattleUnion_SetAp_Base, km_ap_base, PlayerAp)                                                          \
    X(BattleUnion_SetApCharge_Base, km_ap_charge_base, PlayerAp)                                             \
    X(BattleUnion_SetAp_Jin, km_ap_jin, PlayerAp)                                                            \
    X(BattleUnion_SetApCharge_Jin, km_ap_charge_jin, PlayerAp)                                               \
    X(BattleUnion_SetApMax_Direct, km_ap_max, PlayerAp)                                                      \
    X(BattleUnion_SetApCharge_Direct, km_ap_charge, PlayerAp)                                                \
    X(BattleUnion_SetHpNow_Direct, km_hp_now, PlayerHpNow)                                                   \
    X(BattleUnion_SetAPNow_Direct, km_ap_now, None)                                                          \
    X(BattleUnion_SetSTR_Direct, km_str, Byte)                                                               \
    X(BattleUnion_SetMGC_Direct, km_mgc, Byte)                                                               \
    X(BattleUnion_SetSPD_Direct, km_spd, Byte)                                                               \
    X(BattleUnion_SetPhyAtk_Direct, km_phy_atk, Byte)                                                        \
    X(BattleUnion_SetMgcAtk_Direct, km_mgc_atk, Byte)                                                        \
    X(BattleUnion_SetPhyDef_Direct, km_phy_def, Byte)                                                        \
    X(BattleUnion_SetMgcDef_Direct, km_mgc_def, Byte)                                                        \
    X(BattleUnion_SetWeight_Direct, km_weight, Byte)                                                         \
    X(BattleUnion_SetMoveSpd_Direct, km_move_spd, MoveSpd)                                                   \
    X(BattleUnion_SetSpeed, km_spd, None)                                                                    \
    X(BattleUnion_SetTensionOld_Direct, km_tension_old, None)                                                \
    X(BattleUnion_SetTensionHendo, km_tension_hendo, None)                                                   \
    X(BattleUnion_SetLastTurnTension, km_last_turn_tension, None)                                            \
    X(BattleUnion_SetTensionUpTurnCount, km_tension_up_turn_count, None)                                     \
    X(BattleUnion_SetApForecastDirect, km_ap_forecast, NotNegative)                                          \
    X(BattleUnion_SetApReservationDirect, km_ap_reservation, NotNegative)

// Getters: X(name, member).
#define VDK_UNION_PARAM_GETTERS(X)                                                                           \
    X(BattleUnion_GetHPMax_Direct, km_hp_max)                                                                \
    X(BattleUnion_GetHPNow_Direct, km_hp_now)                                                                \
    X(BattleUnion_GetAPNow_Direct, km_ap_now)                                                                \
    X(BattleUnion_GetAPMax_Direct, km_ap_max)                                                                \
    X(BattleUnion_GetAPCharge_Direct, km_ap_charge)                                                          \
    X(BattleUnion_GetApAdd, km_ap_add)                                                                       \
    X(BattleUnion_GetApForecastDirect, km_ap_forecast)                                                       \
    X(BattleUnion_GetApReservationDirect, km_ap_reservation)                                                 \
    X(BattleUnion_GetSTR_Direct, km_str)                                                                     \
    X(BattleUnion_GetMGC_Direct, km_mgc)                                                                     \
    X(BattleUnion_GetSpeed, km_spd)                                                                          \
    X(BattleUnion_GetWeight_Direct, km_weight)                                                               \
    X(BattleUnion_GetPhyATK_Direct, km_phy_atk)                                                              \
    X(BattleUnion_GetMgcATK_Direct, km_mgc_atk)                                                              \
    X(BattleUnion_GetPhyDEF_Direct, km_phy_def)                                                              \
    X(BattleUnion_GetMgcDEF_Direct, km_mgc_def)                                                              \
    X(BattleUnion_GetMoveSpd_Direct, km_move_spd)                                                            \
    X(BattleUnion_GetTension_Direct, km_tension)                                                             \
    X(BattleUnion_GetTensionOld_Direct, km_tension_old)                                                      \
    X(BattleUnion_GetTensionHendo, km_tension_hendo)                                                         \
    X(BattleUnion_GetLastTurnTension, km_last_turn_tension)                                                  \
    X(BattleUnion_GetTensionUpTurnCount, km_tension_up_turn_count)

#define VDK_UNION_PARAM_DECLARE_SETTER(Name, Field, Clamp) int32 Name(int32 Union, int32 Value);
#define VDK_UNION_PARAM_DECLARE_GETTER(Name, Field) int32 Name(int32 Union);
VDK_UNION_PARAM_SETTERS(VDK_UNION_PARAM_DECLARE_SETTER)
VDK_UNION_PARAM_GETTERS(VDK_UNION_PARAM_DECLARE_GETTER)

// hp_now := 0.
int32 BattleUnion_SetHP0(int32 Union);
// tension and tension_menu := Value within 0-1000.
int32 BattleUnion_SetTension_Direct(int32 Union, int32 Value);
// ap_add := Value / 0, on a party union (type 0) only.
int32 BattleUnion_SetAPAdd(int32 Union, int32 Value);
int32 BattleUnion_ResetApAdd(int32 Union);
// ap_forecast := ap_now (0, with a warning, for a negative ap_now).
int32 BattleUnion_ResetApForecast(int32 Union);

// hp_now x 100 / hp_max, ap_now x 100 / ap_max; 0 and a report unless the
// maximum is positive.
int32 BattleUnion_GetHPRate_Direct(int32 Union);
int32 BattleUnion_GetAPRate_Direct(int32 Union);
// tension / 10, tension_old / 10.
int32 BattleUnion_GetTensionRate(int32 Union);
int32 BattleUnion_GetTensionOldRate(int32 Union);
// ap_now - ap_forecast.
int32 BattleUnion_GetTotalApForecast(int32 Union);

// Takes Damage (a negative value heals) off the union's HP, which stays within
// 0-hp_max, and sets or clears the low-HP status 0 at 30 %. 1 when the HP is
// used up (hp_now 0), else 0. A union whose hp_max is not positive is
// reported and its HP counts as used up.
int32 BattleUnion_AddDamage(int32 Union, int32 Damage);
// The same on the union's row at hand.
int32 BattleUnion_AddDamageOfRow(int32 Union, FQuorPlanDatat_union_battleSt& R, int32 Damage);
// The damage to apply: unchanged between different unions; within one union
// at most the union's hp_now - 1.
int32 BattleUnion_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage);
// total_damage += Damage, not below 0.
int32 BattleUnion_AddTotalDamage(int32 Union, int32 Damage);
int32 BattleUnion_ClearTotalDamageAll();
// ap_now -= Damage within 0-ap_max; records a party union's gain in ap_add
// and tells the AI's spending forecast the change.
int32 BattleUnion_AddDamage_AP(int32 Union, int32 Damage);
// The same on the union's row at hand.
void BattleUnion_AddDamage_APOfRow(FQuorPlanDatat_union_battleSt& R, int32 Damage);
// ap_charge := the sum of the entered units' ap_charge.
int32 BattleUnion_UpdateAPCharge(int32 Union);
// The per-turn AP charge of every living union (nothing for Step <= 0).
int32 BattleUnion_AddAp_By_APCharge(int32 Step);

// Derivation from the union's units.
int32 BattleUnion_MakeParam_BaseParam(int32 Union);
int32 BattleUnion_MakeParam_JinParam(int32 Union);
int32 BattleUnion_MakeParam_MoveSpd(int32 Union);
int32 BattleUnion_MakeParam_Tension(int32 Union);
int32 BattleUnion_MakeParam_Summon(int32 Union, int32 Unit, int32 Formation, int32 Slot);
int32 BattleUnion_MakeParam_Summon_UnitParam(int32 Union);
int32 BattleUnion_MakeParam_Summon_EqParam(int32 Union);
