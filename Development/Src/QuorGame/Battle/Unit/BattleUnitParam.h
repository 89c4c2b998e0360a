// A unit's battle parameters in its t_unit_battle row: the base layer, the
// formation ("jin") layer and the battle ("Direct") layer, their clamps, the
// kind-addressed forms, the rates and the magic-burst points.
//
// Every accessor takes the unit first. Getters widen the field to 32 bits;
// setters clamp as the field's list entry says and return -1, or the stored
// value where the entry says Stored. A unit outside the record is reported;
// its getters read 0 and its setters store nothing.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Clamps of the setters. Hp and Ap hold for player-sourced units (id_pc not
// -1) only: 0-9999 and 0-999; a monster's value is stored unchanged. HpNow is
// 0 to hp_max for a player-sourced unit; ApNow is 0 to ap_max for every unit.
// Byte is 0-255, Rate 0-100, None stores the value as the field holds it.
enum class EUnitClamp
{
    // Used by tension and tension_old. The value is still converted to the field's type when it is
    // stored, so the caller has to keep it in range; nothing is cut to a limit on the way.
    None,
    // Used by the HP maximum of all three layers. Each layer is clamped on its own, so a formation
    // value is not checked against the base value. For a player-sourced unit 12000 is stored as
    // 9999 and -5 as 0, while a monster keeps the 12000 as far as its field can hold it.
    Hp,
    // Used by the AP maximum and the AP charge of all three layers. A player-sourced unit asked
    // for 1200 gets 999. The charge is limited by this fixed cap and not by the unit's own ap_max,
    // so a charge larger than the maximum can be stored.
    Ap,
    // Holds for every unit, whatever its source: 300 becomes 255 and -1 becomes 0. Because of the
    // lower end, -1 cannot be stored as a marker in a field with this clamp.
    Byte,
    // For percentages, used by the evasion and the ct1 and ct2 fields. It applies to party units
    // and monsters alike: 130 is stored as 100 and -20 as 0, so adding up bonuses past 100 before
    // the call loses the excess.
    Rate,
    // Compared with hp_max only when hp_now is written. Lowering hp_max from 500 to 300 leaves an
    // hp_now of 500 in place until hp_now is set again, and the HP rate reads 50000 / 300 = 166
    // meanwhile. Set the maximum first, then the current value, whenever both change.
    HpNow,
    // Unlike HpNow this also binds monsters, so a monster's ap_max must be stored before its
    // ap_now: with ap_max still 0, a request of 40 stores 0. As with HP, lowering ap_max later
    // does not adjust an ap_now already stored.
    ApNow,
};

// What a setter returns: -1, or the value it stored.
enum class EUnitSetResult
{
    // The same -1 comes back when the unit has no row, so the result tells a caller nothing about
    // whether the value was stored or clamped; read the field back with its getter to find out.
    MinusOne,
    // Used by the battle-layer attack, defence and evasion setters. The result is the value after
    // the clamp: asking ap_butsu for 300 returns 255. A missing unit returns 0, which cannot be
    // told from a stored 0 by the result alone.
    Stored,
};

// Fields with a getter and a setter: X(Getter, Setter, field, clamp, result),
// names without their BattleUnit_ prefix.
#define VDK_UNIT_PARAM_FIELDS(X)                                                                             \
    /* Base layer. */                                                                                        \
    X(GetHPMax_Base, SetHPMax_Base, hp_max_base, Hp, MinusOne)                                               \
    X(GetAPMax_Base, SetAPMax_Base, ap_max_base, Ap, MinusOne)                                               \
    X(GetAPCharge_Base, SetAPCharge_Base, ap_charge_base, Ap, MinusOne)                                      \
    X(GetSTR_Base, SetSTR_Base, str_base, Byte, MinusOne)                                                    \
    X(GetMGC_Base, SetMGC_Base, mgc_base, Byte, MinusOne)                                                    \
    X(GetSPD_Base, SetSPD_Base, spd_base, Byte, MinusOne)                                                    \
    X(GetUNQ_Base, SetUNQ_Base, idn_base, Byte, MinusOne)                                                    \
    X(GetPhyAtk_Base, SetPhyAtk_Base, ap_butsu_base, Byte, MinusOne)                                         \
    X(GetMgcAtk_Base, SetMgcAtk_Base, ap_mgc_base, Byte, MinusOne)                                           \
    X(GetPhyDef_Base, SetPhyDef_Base, dp_buts_base, Byte, MinusOne)                                          \
    X(GetMgcDef_Base, SetMgcDef_Base, dp_mgc_base, Byte, MinusOne)                                           \
    X(GetPhyEvaWeapon_Base, SetPhyEvaWeapon_Base, eva_w_butsu_base, Rate, MinusOne)                          \
    X(GetMgcEvaWeapon_Base, SetMgcEvaWeapon_Base, eva_w_mgc_base, Rate, MinusOne)                            \
    X(GetPhyEvaShield_Base, SetPhyEvaShield_Base, eva_s_butsu_base, Rate, MinusOne)                          \
    X(GetMgcEvaShield_Base, SetMgcEvaShield_Base, eva_s_mgc_base, Rate, MinusOne)                            \
    X(GetCT1Start_Base, SetCT1Start_Base, ct1_start_base, Rate, MinusOne)                                    \
    X(GetCT1Auto_Base, SetCT1Auto_Base, ct1_auto_base, Rate, MinusOne)                                       \
    X(GetCT2Start_Base, SetCT2Start_Base, ct2_start_base, Rate, MinusOne)                                    \
    X(GetCT2Auto_Base, SetCT2Auto_Base, ct2_auto_base, Rate, MinusOne)                                       \
    X(GetCT2ShieldStart_Base, SetCT2ShieldStart_Base, ct2_shield_start_base, Rate, MinusOne)                 \
    X(GetCT2ShieldAuto_Base, SetCT2ShieldAuto_Base, ct2_shield_auto_base, Rate, MinusOne)                    \
    X(GetAttrDefZan_Base, SetAttrDefZan_Base, attr_def_zan_base, Byte, MinusOne)                             \
    X(GetAttrDefDa_Base, SetAttrDefDa_Base, attr_def_da_base, Byte, MinusOne)                                \
    X(GetAttrDefSyo_Base, SetAttrDefSyo_Base, attr_def_syo_base, Byte, MinusOne)                             \
    X(GetAttrDefKan_Base, SetAttrDefKan_Base, attr_def_kan_base, Byte, MinusOne)                             \
    X(GetAtkTypeDefFire_Base, SetAtkTypeDefFire_Base, type_def_fire_base, Byte, MinusOne)                    \
    X(GetAtkTypeDefThunder_Base, SetAtkTypeDefThunder_Base, type_def_thunder_base, Byte, MinusOne)           \
    X(GetAtkTypeDefIce_Base, SetAtkTypeDefIce_Base, type_def_ice_base, Byte, MinusOne)                       \
    X(GetAtkTypeDefAcid_Base, SetAtkTypeDefAcid_Base, type_def_acid_base, Byte, MinusOne)                    \
    X(GetAtkTypeDefPoison_Base, SetAtkTypeDefPoison_Base, type_def_poison_base, Byte, MinusOne)              \
    X(GetAttrAtkZan_Base, SetAttrAtkZan_Base, attr_atk_zan_base, Byte, MinusOne)                             \
    X(GetAttrAtkDa_Base, SetAttrAtkDa_Base, attr_atk_da_base, Byte, MinusOne)                                \
    X(GetAttrAtkSyo_Base, SetAttrAtkSyo_Base, attr_atk_syo_base, Byte, MinusOne)                             \
    X(GetAttrAtkKan_Base, SetAttrAtkKan_Base, attr_atk_kan_base, Byte, MinusOne)                             \
    X(GetTension_Base, SetTension_Base, tension_base, Byte, MinusOne)                                        \
    X(GetTensionStyle, SetTensionStyle, tension_style, Byte, MinusOne)                                       \
    /* Formation layer. */                                                                                   \
    X(GetHPMax_Jin, SetHPMax_Jin, hp_max_jin, Hp, MinusOne)                                                  \
    X(GetAPMax_Jin, SetAPMax_Jin, ap_max_jin, Ap, MinusOne)                                                  \
    X(GetAPCharge_Jin, SetAPCharge_Jin, ap_charge_jin, Ap, MinusOne)                                         \
    X(GetSTR_Jin, SetSTR_Jin, str_jin, Byte, MinusOne)                                                       \
    X(GetMGC_Jin, SetMGC_Jin, mgc_jin, Byte, MinusOne)                                                       \
    X(GetSPD_Jin, SetSPD_Jin, spd_jin, Byte, MinusOne)                                                       \
    X(GetUNQ_Jin, SetUNQ_Jin, idn_jin, Byte, MinusOne)                                                       \
    X(GetAttrDefZan_Jin, SetAttrDefZan_Jin, attr_def_zan_jin, Byte, MinusOne)                                \
    X(GetAttrDefDa_Jin, SetAttrDefDa_Jin, attr_def_da_jin, Byte, MinusOne)                                   \
    X(GetAttrDefSyo_Jin, SetAttrDefSyo_Jin, attr_def_syo_jin, Byte, MinusOne)                                \
    X(GetAttrDefKan_Jin, SetAttrDefKan_Jin, attr_def_kan_jin, Byte, MinusOne)                                \
    X(GetAtkTypeDefFire_Jin, SetAtkTypeDefFire_Jin, type_def_fire_jin, Byte, MinusOne)                       \
    X(GetAtkTypeDefThunder_Jin, SetAtkTypeDefThunder_Jin, type_def_thunder_jin, Byte, MinusOne)              \
    X(GetAtkTypeDefIce_Jin, SetAtkTypeDefIce_Jin, type_def_ice_jin, Byte, MinusOne)                          \
    X(GetAtkTypeDefAcid_Jin, SetAtkTypeDefAcid_Jin, type_def_acid_jin, Byte, MinusOne)                       \
    X(GetAtkTypeDefPoison_Jin, SetAtkTypeDefPoison_Jin, type_def_poison_jin, Byte, MinusOne)                 \
    /* Battle layer. */                                                                                      \
    X(GetHPMax_Direct, SetHPMax_Direct, hp_max, Hp, MinusOne)                                                \
    X(GetHPNow_Direct, SetHPNow_Direct, hp_now, HpNow, MinusOne)                                             \
    X(GetAPMax_Direct, SetAPMax_Direct, ap_max, Ap, MinusOne)                                                \
    X(GetAPNow_Direct, SetAPNow_Direct, ap_now, ApNow, MinusOne)                                             \
    X(GetApCharge_Direct, SetAPCharge_Direct, ap_charge, Ap, MinusOne)                                       \
    X(GetSTR_Direct, SetSTR_Direct, str, Byte, MinusOne)                                                     \
    X(GetMGC_Direct, SetMGC_Direct, mgc, Byte, MinusOne)                                                     \
    X(GetSPD_Direct, SetSPD_Direct, spd, Byte, MinusOne)                                                     \
    X(GetCT1StartRate, SetCT1StartRate, ct1_start, Rate, MinusOne)                                           \
    X(GetCT1AutoRate, SetCT1AutoRate, ct1_auto, Rate, MinusOne)                                              \
    X(GetCT2StartRate, SetCT2StartRate, ct2_start, Rate, MinusOne)                                           \
    X(GetCT2AutoRate, SetCT2AutoRate, ct2_auto, Rate, MinusOne)                                              \
    X(GetCT2ShieldStartRate, SetCT2ShieldStartRate, ct2_shield_start, Rate, MinusOne)                        \
    X(GetCT2ShieldAutoRate, SetCT2ShieldAutoRate, ct2_shield_auto, Rate, MinusOne)                           \
    X(GetAPButsu, SetAPButsu, ap_butsu, Byte, Stored)                                                        \
    X(GetAPMgc, SetAPMgc, ap_mgc, Byte, Stored)                                                              \
    X(GetDPButsu, SetDPButsu, dp_buts, Byte, Stored)                                                         \
    X(GetDPMgc, SetDPMgc, dp_mgc, Byte, Stored)                                                              \
    X(GetEVA_W_Butsu, SetEVA_W_Butsu, eva_w_butsu, Rate, Stored)                                             \
    X(GetEVA_W_Mgc, SetEVA_W_Mgc, eva_w_mgc, Rate, Stored)                                                   \
    X(GetEVA_S_Butsu, SetEVA_S_Bustu, eva_s_butsu, Rate, Stored)                                             \
    X(GetEVA_S_Mgc, SetEVA_S_Mgc, eva_s_mgc, Rate, Stored)                                                   \
    X(GetTension_Direct, SetTension_Direct, tension, None, MinusOne)                                         \
    X(GetTensionOld_Direct, SetTensionOld_Direct, tension_old, None, MinusOne)                               \
    X(GetWeight_Direct, SetWeight_Direct, weight, Byte, MinusOne)                                            \
    X(GetAttrAtkZan_Direct, SetAttrAtkZan_Direct, attr_atk_zan, Byte, MinusOne)                              \
    X(GetAttrAtkDa_Direct, SetAttrAtkDa_Direct, attr_atk_da, Byte, MinusOne)                                 \
    X(GetAttrAtkSyo_Direct, SetAttrAtkSyo_Direct, attr_atk_syo, Byte, MinusOne)                              \
    X(GetAttrAtkKan_Direct, SetAttrAtkKan_Direct, attr_atk_kan, Byte, MinusOne)                              \
    X(GetAttrDefZan_Direct, SetAttrDefZan_Direct, attr_def_zan, Byte, MinusOne)                              \
    X(GetAttrDefDa_Direct, SetAttrDefDa_Direct, attr_def_da, Byte, MinusOne)                                 \
    X(GetAttrDefSyo_Direct, SetAttrDefSyo_Direct, attr_def_syo, Byte, MinusOne)                              \
    X(GetAttrDefKan_Direct, SetAttrDefKan_Direct, attr_def_kan, Byte, MinusOne)                              \
    X(GetTypeDefFire_Direct, SetTypeDefFire_Direct, type_def_fire, Byte, MinusOne)                           \
    X(GetTypeDefThunder_Direct, SetTypeDefThunder_Direct, type_def_thunder, Byte, MinusOne)                  \
    X(GetTypeDefIce_Direct, SetTypeDefIce_Direct, type_def_ice, Byte, MinusOne)                              \
    X(GetTypeDefAcid_Direct, SetTypeDefAcid_Direct, type_def_acid, Byte, MinusOne)                           \
    X(GetTypeDefPoison_Direct, SetTypeDefPoison_Direct, type_def_poison, Byte, MinusOne)

// Fields with a setter only: X(Setter, field, clamp, result).
#define VDK_UNIT_PARAM_SETTERS(X)                                                                            \
    X(SetUNQ_Direct, idn, Byte, MinusOne)                                                                    \
    X(SetBaseCost_Direct, base_cost, Byte, MinusOne)

// Further names of a field's getter: X(Getter, field).
#define VDK_UNIT_PARAM_ALIASES(X)                                                                            \
    X(GetHP, hp_now)                                                                                         \
    X(GetAPCharge, ap_charge)                                                                                \
    X(GetCriticalTriggerAutoRate, ct1_auto)                                                                  \
    X(GetWeight, weight)

// Kind-addressed forms over one family of codes of one layer: X(name, family).
// Getters take (unit, kind) and answer 0 for a code not in the family;
// setters take (unit, kind, value), call the field's setter and return -1.
#define VDK_UNIT_PARAM_KIND_GETTERS(X)                                                                       \
    X(GetParam_Base, BaseParam)                                                                              \
    X(GetEqParam_Base, BaseEqParam)                                                                          \
    X(GetAttrAtk_Base, BaseAttrAtk)                                                                          \
    X(GetAttrDef_Base, BaseAttrDef)                                                                          \
    X(GetAtkTypeDef_Base, BaseAtkTypeDef)                                                                    \
    X(GetParam_Jin, JinParam)                                                                                \
    X(GetAttrDef_Jin, JinAttrDef)                                                                            \
    X(GetAtkTypeDef_Jin, JinAtkTypeDef)                                                                      \
    X(GetAttrAtk_Direct, DirectAttrAtk)
// Covers more than the getter list: the battle layer's parameters, attack and defence, attribute
// defences and attack-type defences can be set by code but have no getter by code. The family
// names are objects private to BattleUnitParam.cpp, so a new family needs its table there as well
// as its line here. An unknown code is ignored without a report.
#define VDK_UNIT_PARAM_KIND_SETTERS(X)                                                                       \
    X(SetParam_Base, BaseParam)                                                                              \
    X(SetEqParam_Base, BaseEqParam)                                                                          \
    X(SetAttrAtk_Base, BaseAttrAtk)                                                                          \
    X(SetAttrDef_Base, BaseAttrDef)                                                                          \
    X(SetAtkTypeDef_Base, BaseAtkTypeDef)                                                                    \
    X(SetParam_Jin, JinParam)                                                                                \
    X(SetAttrDef_Jin, JinAttrDef)                                                                            \
    X(SetAtkTypeDef_Jin, JinAtkTypeDef)                                                                      \
    X(SetParam_Direct, DirectParam)                                                                          \
    X(SetEqParam_Direct, DirectEqParam)                                                                      \
    X(SetAttrAtk_Direct, DirectAttrAtk)                                                                      \
    X(SetAttrDef_Direct, DirectAttrDef)                                                                      \
    X(SetAtkTypeDef_Direct, DirectAtkTypeDef)

// Takes all five columns of an entry but uses only the two names, so this header needs neither the
// record's definition nor the field names to be valid. A wrong field or clamp name in the list
// therefore shows up only when BattleUnitParam.cpp expands the same entry into definitions.
#define VDK_UNIT_PARAM_DECLARE_FIELD(Getter, Setter, Field, Clamp, Result)                                   \
    int32 BattleUnit_##Getter(int32 Unit);                                                                   \
    int32 BattleUnit_##Setter(int32 Unit, int32 Value);
// Has its own macro because these entries have four columns and no getter name. The fields idn and
// base_cost can be written through this list but get no reader from it, so code that needs their
// value has to read the row itself.
#define VDK_UNIT_PARAM_DECLARE_SETTER(Setter, Field, Clamp, Result)                                          \
    int32 BattleUnit_##Setter(int32 Unit, int32 Value);
// Needs only a getter name, as an alias adds no setter: a field is still written through the
// setter in its main entry. A write with SetHPNow_Direct is therefore seen at once by GetHP.
#define VDK_UNIT_PARAM_DECLARE_ALIAS(Getter, Field) int32 BattleUnit_##Getter(int32 Unit);
// Family is taken and left unused, since it names something that is not visible to users of this
// header. The definitions in BattleUnitParam.cpp are where it selects the table of codes.
#define VDK_UNIT_PARAM_DECLARE_KIND_GETTER(Name, Family) int32 BattleUnit_##Name(int32 Unit, int32 Kind);
// The kind comes before the value, and both are int32, so swapped arguments compile without
// complaint. SetParam_Base(unit, 2, 40) sets STR to 40, while (unit, 40, 2) names a code outside
// the family and changes nothing.
#define VDK_UNIT_PARAM_DECLARE_KIND_SETTER(Name, Family)                                                     \
    int32 BattleUnit_##Name(int32 Unit, int32 Kind, int32 Value);

// Declares every accessor from the same lists that BattleUnitParam.cpp uses to define them, so one
// new entry in a field list yields both declaration and definition. It does not make the field
// reachable by code: that takes an entry in one of the kind tables, at the position its code
// demands. The names are built by token pasting, so a text search for a full name such as
// BattleUnit_GetSTR_Base does not find its declaration; search for the part after BattleUnit_.
VDK_UNIT_PARAM_FIELDS(VDK_UNIT_PARAM_DECLARE_FIELD)
VDK_UNIT_PARAM_SETTERS(VDK_UNIT_PARAM_DECLARE_SETTER)
VDK_UNIT_PARAM_ALIASES(VDK_UNIT_PARAM_DECLARE_ALIAS)
VDK_UNIT_PARAM_KIND_GETTERS(VDK_UNIT_PARAM_DECLARE_KIND_GETTER)
VDK_UNIT_PARAM_KIND_SETTERS(VDK_UNIT_PARAM_DECLARE_KIND_SETTER)

// hp_now x 100 / hp_max; 0 and a report unless hp_max is positive.
int32 BattleUnit_GetHPRate(int32 Unit);
// ap_now x 100 / ap_max; 0 and a report unless ap_max is positive.
int32 BattleUnit_GetAPRate(int32 Unit);
// 1 when the HP rate is below 10; 0 and a report unless hp_max is positive.
int32 BattleUnit_IsUnitHPLess10Percent(int32 Unit);
// tension (tension_old) x 100 / 255.
int32 BattleUnit_GetTensionRate(int32 Unit);
// Same scale as the current rate, so the two can be compared directly. Fractions are dropped: a
// tension_old of 128 gives 12800 / 255 = 50. Storing a new tension does not update tension_old;
// each has its own setter, so a caller that wants the previous value kept must copy it before
// overwriting tension.
int32 BattleUnit_GetTensionOldRate(int32 Unit);

// Magic-burst points in mgc_burst, kept within 0-200. Return -1.
int32 BattleUnit_Add_MgcBurstPoint(int32 Unit, int32 Points);
// Sets the byte to 0 whatever it held. As the win-motion delay lives in the same byte, calling
// this after victory drops the delay too.
int32 BattleUnit_Reset_MgcBurstPoint(int32 Unit);
// 1 at the cap of 200 points, else 0.
int32 BattleUnit_IsMgcBurstEnable(int32 Unit);
// After victory mgc_burst holds the win-motion delay, 0-255 frames.
int32 BattleUnit_SetWinMotionDelayCounter(int32 Unit, int32 Frames);
// Gives the stored number and does not count down; lowering it is up to the caller, through the
// setter. A missing unit is reported and reads 0, the same as a delay that has run out. The number
// is a delay only after the setter above has been called, since until then the byte holds burst
// points.
int32 BattleUnit_GetWinMotionDelayCounter(int32 Unit);
