// Named read-outs of the battle records and design sheets for the formula
// steps: unit and union fields, action and status fields, equipment flags,
// impress sums, clamped writers and the composite program decisions.
//
// Indices are not range-checked (callers keep units 0-79, statuses 0-63 and
// actions inside the action sheet); reads that follow a weapon or another
// row id stop at -1 instead of reading outside the sheet.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Unit record fields, argument the unit: X(stem, member, byte offset).
#define VDK_CALC_UNIT_FIELDS(X)                                                                              \
    X(battle_work_unit_hp, hp_max, 20)                                                                       \
    X(battle_work_unit_hp_now, hp_now, 24)                                                                   \
    X(battle_work_unit_ap, ap_max, 32)                                                                       \
    X(battle_work_unit_ap_now, ap_now, 36)                                                                   \
    X(battle_work_unit_ap_charge, ap_charge, 44)                                                             \
    X(battle_work_unit_str, str, 49)                                                                         \
    X(battle_work_unit_mgc, mgc, 56)                                                                         \
    X(battle_work_unit_spd, spd, 64)                                                                         \
    X(battle_work_eq_weapon_cro_onrate, ct1_start, 80)                                                       \
    X(battle_work_eq_weapon_cro_scrate, ct1_auto, 81)                                                        \
    X(battle_work_eq_weapon_crd_onrate, ct2_start, 82)                                                       \
    X(battle_work_eq_weapon_crd_scrate, ct2_auto, 83)                                                        \
    X(battle_work_eq_shield_crd_onrate, ct2_shield_start, 84)                                                \
    X(battle_work_eq_shield_crd_scrate, ct2_shield_auto, 85)                                                 \
    X(battle_work_eq_weapon_ap_butsu, ap_butsu, 86)                                                          \
    X(battle_work_eq_weapon_ap_mgc, ap_mgc, 87)                                                              \
    X(battle_work_eq_weapon_dp_butsu, dp_buts, 88)                                                           \
    X(battle_work_eq_weapon_dp_mgc, dp_mgc, 89)                                                              \
    X(battle_work_eq_weapon_eva_butsu, eva_w_butsu, 90)                                                      \
    X(battle_work_eq_shield_eva_butsu, eva_s_butsu, 92)                                                      \
    X(battle_work_eq_shield_eva_mgc, eva_s_mgc, 93)                                                          \
    X(battle_eq_weapon_att_zan, attr_atk_zan, 104)                                                           \
    X(battle_eq_weapon_att_da, attr_atk_da, 105)                                                             \
    X(battle_eq_weapon_att_shou, attr_atk_syo, 106)                                                          \
    X(battle_eq_weapon_att_kantu, attr_atk_kan, 107)                                                         \
    X(battle_work_unit_df_att_zan, attr_def_zan, 108)                                                        \
    X(battle_work_unit_df_att_da, attr_def_da, 109)                                                          \
    X(battle_work_unit_df_att_shou, attr_def_syo, 110)                                                       \
    X(battle_work_unit_df_att_kantu, attr_def_kan, 111)                                                      \
    X(battle_work_unit_df_fire, type_def_fire, 112)                                                          \
    X(battle_work_unit_df_thunder, type_def_thunder, 113)                                                    \
    X(battle_work_unit_df_ice, type_def_ice, 114)                                                            \
    X(battle_work_unit_df_acid, type_def_acid, 115)                                                          \
    X(battle_work_unit_df_poison, type_def_poison, 116)                                                      \
    X(battle_unit_hp, hp_max_base, 140)                                                                      \
    X(battle_unit_ap, ap_max_base, 144)                                                                      \
    X(battle_unit_ap_charge, ap_charge_base, 148)                                                            \
    X(battle_unit_str, str_base, 152)                                                                        \
    X(battle_unit_mgc, mgc_base, 153)                                                                        \
    X(battle_unit_spd, spd_base, 154)                                                                        \
    X(battle_eq_weapon_ap_butsu, ap_butsu_base, 156)                                                         \
    X(battle_eq_weapon_ap_mgc, ap_mgc_base, 157)                                                             \
    X(battle_eq_weapon_dp_butsu, dp_buts_base, 158)                                                          \
    X(battle_eq_weapon_dp_mgc, dp_mgc_base, 159)                                                             \
    X(battle_eq_weapon_eva_butsu, eva_w_butsu_base, 160)                                                     \
    X(battle_eq_shield_eva_butsu, eva_s_butsu_base, 162)                                                     \
    X(battle_eq_shield_eva_mgc, eva_s_mgc_base, 163)                                                         \
    X(battle_unit_df_att_zan, attr_def_zan_base, 170)                                                        \
    X(battle_unit_df_att_da, attr_def_da_base, 171)                                                          \
    X(battle_unit_df_att_shou, attr_def_syo_base, 172)                                                       \
    X(battle_unit_df_att_kantu, attr_def_kan_base, 173)                                                      \
    X(battle_unit_df_fire, type_def_fire_base, 174)                                                          \
    X(battle_unit_df_thunder, type_def_thunder_base, 175)                                                    \
    X(battle_unit_df_ice, type_def_ice_base, 176)                                                            \
    X(battle_unit_df_acid, type_def_acid_base, 177)                                                          \
    X(battle_unit_df_poison, type_def_poison_base, 178)                                                      \
    X(battle_unit_base_tension_style, tension_style, 184)                                                    \
    X(offset_unit_hp, hp_max_jin, 188)                                                                       \
    X(offset_unit_ap, ap_max_jin, 192)                                                                       \
    X(offset_unit_ap_charge, ap_charge_jin, 196)                                                             \
    X(offset_unit_str, str_jin, 200)                                                                         \
    X(offset_unit_mgc, mgc_jin, 201)                                                                         \
    X(offset_unit_spd, spd_jin, 202)                                                                         \
    X(offset_unit_df_att_zan, attr_def_zan_jin, 204)                                                         \
    X(offset_unit_df_att_da, attr_def_da_jin, 205)                                                           \
    X(offset_unit_df_att_shou, attr_def_syo_jin, 206)                                                        \
    X(offset_unit_df_att_kantu, attr_def_kan_jin, 207)                                                       \
    X(offset_unit_df_fire, type_def_fire_jin, 208)                                                           \
    X(offset_unit_df_thunder, type_def_thunder_jin, 209)                                                     \
    X(offset_unit_df_ice, type_def_ice_jin, 210)                                                             \
    X(offset_unit_df_acid, type_def_acid_jin, 211)                                                           \
    X(offset_unit_df_poison, type_def_poison_jin, 212)                                                       \
    X(EQ_style, eq_style, 256)                                                                               \
    X(EQ_style_btl_ap, eq_style_btl_ap, 264)                                                                 \
    X(EQ_shield_size, shield_size, 265)                                                                      \
    X(EQ_weapon_category, weapon_category, 266)                                                              \
    X(EQ_eqsukill_oh_oh_LV, eq_style_lv_oh_oh, 267)                                                          \
    X(EQ_eqsukill_oh_th_LV, eq_style_lv_oh_th, 268)                                                          \
    X(EQ_eqsukill_oh_ww_LV, eq_style_lv_oh_ww, 269)                                                          \
    X(EQ_eqsukill_th_th_LV, eq_style_lv_th_th, 270)                                                          \
    X(EQ_eqsukill_s_fw_LV, eq_style_lv_s_fw, 271)                                                            \
    X(EQ_eqsukill_s_oh_LV, eq_style_lv_s_oh, 272)                                                            \
    X(EQ_eqsukill_s_th_LV, eq_style_lv_s_th, 273)                                                            \
    X(EQ_category_lv_sword, eq_category_lv_sword, 274)                                                       \
    X(EQ_category_lv_katana, eq_category_lv_katana, 275)                                                     \
    X(EQ_category_lv_axe, eq_category_lv_axe, 276)                                                           \
    X(EQ_category_lv_hammer, eq_category_lv_hammer, 277)                                                     \
    X(EQ_category_lv_lance, eq_category_lv_lance, 278)                                                       \
    X(EQ_category_lv_staff, eq_category_lv_staff, 279)                                                       \
    X(Magic_totsugeki_LV, mgc_category_lv_totsugeki, 280)                                                    \
    X(Magic_sogeki_LV, mgc_category_lv_sogeki, 281)                                                          \
    X(Magic_kousaku_LV, mgc_category_lv_kousaku, 282)                                                        \
    X(Magic_kyujo_LV, mgc_category_lv_kyujo, 283)                                                            \
    X(Magic_senjutsu_LV, mgc_category_lv_senjutsu, 284)                                                      \
    X(Magic_senryaku_LV, mgc_category_lv_senryaku, 285)                                                      \
    X(Magic_kinki_LV, mgc_category_lv_kinki, 286)                                                            \
    X(Global_breed_category, breed_category, 16)                                                             \
    X(Global_breed, unit_breed, 17)

// Morale and parameter bonuses (short fields named as the stem), with a
// setter that stores the value as a short: X(stem, byte offset).
#define VDK_CALC_UNIT_BONUSES(X)                                                                             \
    X(moral_bonus_str, 214)                                                                                  \
    X(moral_bonus_mgc, 216)                                                                                  \
    X(moral_bonus_spd, 218)                                                                                  \
    X(moral_bonus_eq_weapon_ap_butsu, 220)                                                                   \
    X(moral_bonus_eq_weapon_ap_mgc, 222)                                                                     \
    X(moral_bonus_eq_weapon_dp_butsu, 224)                                                                   \
    X(moral_bonus_eq_weapon_dp_mgc, 226)                                                                     \
    X(moral_bonus_eq_weapon_eva_butsu, 228)                                                                  \
    X(moral_bonus_eq_shield_eva_butsu, 230)                                                                  \
    X(moral_bonus_eq_shield_eva_mgc, 232)                                                                    \
    X(param_bonus_apc, 234)                                                                                  \
    X(param_bonus_str, 236)                                                                                  \
    X(param_bonus_mgc, 238)                                                                                  \
    X(param_bonus_spd, 240)                                                                                  \
    X(param_bonus_eq_weapon_ap_butsu, 242)                                                                   \
    X(param_bonus_eq_weapon_ap_mgc, 244)                                                                     \
    X(param_bonus_eq_weapon_dp_butsu, 246)                                                                   \
    X(param_bonus_eq_weapon_dp_mgc, 248)                                                                     \
    X(param_bonus_eq_weapon_eva_butsu, 250)                                                                  \
    X(param_bonus_eq_shield_eva_butsu, 252)                                                                  \
    X(param_bonus_eq_shield_eva_mgc, 254)

// Byte writers that saturate: X(stem, member, highest value stored).
#define VDK_CALC_UNIT_CLAMPED(X)                                                                             \
    X(battle_work_unit_str, str, 255)                                                                        \
    X(battle_work_unit_mgc, mgc, 255)                                                                        \
    X(battle_work_unit_spd, spd, 255)                                                                        \
    X(battle_work_eq_weapon_ap_butsu, ap_butsu, 255)                                                         \
    X(battle_work_eq_weapon_ap_mgc, ap_mgc, 255)                                                             \
    X(battle_work_eq_weapon_dp_butsu, dp_buts, 255)                                                          \
    X(battle_work_eq_weapon_dp_mgc, dp_mgc, 255)                                                             \
    X(battle_work_eq_weapon_eva_butsu, eva_w_butsu, 100)                                                     \
    X(battle_work_eq_shield_eva_butsu, eva_s_butsu, 100)                                                     \
    X(battle_work_eq_shield_eva_mgc, eva_s_mgc, 100)                                                         \
    X(battle_work_unit_df_att_zan, attr_def_zan, 255)                                                        \
    X(battle_work_unit_df_att_da, attr_def_da, 255)                                                          \
    X(battle_work_unit_df_att_shou, attr_def_syo, 255)                                                       \
    X(battle_work_unit_df_att_kantu, attr_def_kan, 255)                                                      \
    X(battle_work_unit_df_fire, type_def_fire, 255)                                                          \
    X(battle_work_unit_df_thunder, type_def_thunder, 255)                                                    \
    X(battle_work_unit_df_ice, type_def_ice, 255)                                                            \
    X(battle_work_unit_df_acid, type_def_acid, 255)                                                          \
    X(battle_work_unit_df_poison, type_def_poison, 255)

// Writers through the unit services: X(stem, service).
#define VDK_CALC_UNIT_SERVICE_WRITERS(X)                                                                     \
    X(battle_work_unit_hp, BattleUnit_SetHPMax_Direct)                                                       \
    X(battle_work_unit_hp_now, BattleUnit_SetHPNow_Direct)                                                   \
    X(battle_work_unit_ap, BattleUnit_SetAPMax_Direct)                                                       \
    X(battle_work_unit_ap_charge, BattleUnit_SetAPCharge_Direct)

// Union record fields of the unit's union: X(stem, member, byte offset).
#define VDK_CALC_UNION_FIELDS(X)                                                                             \
    X(battle_work_union_hp_now, hp_now, 288)                                                                 \
    X(battle_work_union_hp, hp_max, 292)                                                                     \
    X(battle_work_union_ap_now, ap_now, 296)                                                                 \
    X(battle_work_union_ap, ap_max, 300)

// Action row fields, argument the action: X(stem, member, byte offset).
#define VDK_CALC_ACTION_FIELDS(X)                                                                            \
    X(skill_lv, skill_lv, 20)                                                                                \
    X(cost_ap, cost_ap, 84)                                                                                  \
    X(at_power, at_power, 97)                                                                                \
    X(at_index, at_index, 98)                                                                                \
    X(cr_rate, cr_rate, 100)                                                                                 \
    X(RG_RATE, RG_RATE, 101)                                                                                 \
    X(at_rate, at_rate, 102)                                                                                 \
    X(moral_index, moral_index, 104)                                                                         \
    X(ct_emergent_offset, ct_emergent_offset, 123)

// Status definition fields, argument the status row:
// X(stem, sheet stem unit or union, member, byte offset).
#define VDK_CALC_STATUS_FIELDS(X)                                                                            \
    X(battle_status_union_count, union, count, 8)                                                            \
    X(battle_status_unit_count, unit, count, 8)                                                              \
    X(battle_status_unit_unit_invi_physics_num, unit, unit_invi_physics_num, 61)                             \
    X(battle_status_unit_unit_invi_magic_num, unit, unit_invi_magic_num, 62)                                 \
    X(battle_status_union_union_offset_str, union, union_offset_str, 69)                                     \
    X(battle_status_union_union_offset_int, union, union_offset_int, 70)                                     \
    X(battle_status_union_union_offset_spd, union, union_offset_spd, 71)                                     \
    X(battle_status_union_union_offset_eq_ap, union, union_offset_eq_ap, 72)                                 \
    X(battle_status_union_union_offset_eq_ac, union, union_offset_eq_ac, 73)                                 \
    X(battle_status_union_union_offset_eq_guard, union, union_offset_eq_guard, 74)                           \
    X(battle_status_union_union_offset_apc, union, union_offset_apc, 75)                                     \
    X(battle_status_union_union_offset_act_ct_odds, union, union_offset_act_ct_odds, 76)

// Fields of one fixed status row, one ignored argument:
// X(stem, sheet stem, member, byte offset, row).
#define VDK_CALC_STATUS_FIXED(X)                                                                             \
    X(battle_status_union_union_offset_plus_damage, union, union_offset_plus_damage, 77, 24)                 \
    X(battle_status_union_union_offset_minus_damage, union, union_offset_minus_damage, 78, 27)               \
    X(battle_status_unit_unit_offset_minus_damage, unit, unit_offset_minus_damage, 63, 31)                   \
    X(battle_status_unit_unit_sp_damage_to_death_odds, unit, unit_sp_damage_to_death_odds, 59, 8)            \
    X(battle_status_union_unit_sp_damage_to_death_odds, union, unit_sp_damage_to_death_odds, 59, 13)

// Impress sums, argument the unit: X(stem, query, code, shaping).
// Query Impress sums all eleven slots, Command the two command-action slots;
// shaping None keeps the sum, Flag gives 1 for a sum of 1 or more and else 0,
// Zero asks and gives 0.
#define VDK_CALC_IMPRESS(X)                                                                                  \
    X(atk_attribute_offence_zan, Impress, 300, None)                                                         \
    X(atk_attribute_offence_da, Impress, 301, None)                                                          \
    X(atk_attribute_offence_shou, Impress, 302, None)                                                        \
    X(atk_attribute_offence_kantu, Impress, 303, None)                                                       \
    X(atk_type_offence_01, Impress, 400, None)                                                               \
    X(atk_type_offence_02, Impress, 401, None)                                                               \
    X(atk_type_offence_03, Impress, 402, None)                                                               \
    X(atk_type_offence_04, Impress, 403, None)                                                               \
    X(atk_type_offence_05, Impress, 404, None)                                                               \
    X(atk_attribute_defence_zan, Command, 100, None)                                                         \
    X(atk_attribute_defence_da, Command, 101, None)                                                          \
    X(atk_attribute_defence_shou, Command, 102, None)                                                        \
    X(atk_attribute_defence_kantu, Command, 103, None)                                                       \
    X(atk_type_defence_01, Command, 200, None)                                                               \
    X(atk_type_defence_02, Command, 201, None)                                                               \
    X(atk_type_defence_03, Command, 202, None)                                                               \
    X(atk_type_defence_04, Command, 203, None)                                                               \
    X(atk_type_defence_05, Command, 204, None)                                                               \
    X(eqstyle_teeth_oh_oh, Impress, 1100, None)                                                              \
    X(eqstyle_teeth_oh_th, Impress, 1101, None)                                                              \
    X(eqstyle_teeth_oh_ww, Impress, 1102, None)                                                              \
    X(eqstyle_teeth_th_th, Impress, 1103, None)                                                              \
    X(eqstyle_teeth_s_fw, Impress, 1104, None)                                                               \
    X(eqstyle_teeth_s_oh, Impress, 1105, None)                                                               \
    X(eqstyle_teeth_s_th, Impress, 1106, None)                                                               \
    X(eqcategory_teeth_eq_swrod, Impress, 1200, None)                                                        \
    X(eqcategory_teeth_eq_katana, Impress, 1201, None)                                                       \
    X(eqcategory_teeth_eq_axe, Impress, 1202, None)                                                          \
    X(eqcategory_teeth_eq_hammer, Impress, 1203, None)                                                       \
    X(eqcategory_teeth_eq_spear, Impress, 1204, None)                                                        \
    X(eqcategory_teeth_eq_mace, Impress, 1205, None)                                                         \
    X(attack_teeth, Impress, 1300, Zero)                                                                     \
    X(attack_hitup_butsu, Impress, 1400, None)                                                               \
    X(attack_hitup_mgc, Impress, 1401, None)                                                                 \
    X(damage_off_butsu, Impress, 1500, None)                                                                 \
    X(damage_off_mgc, Impress, 1501, None)                                                                   \
    X(guard_up_butsu, Impress, 1600, None)                                                                   \
    X(guard_up_mgc, Impress, 1601, None)                                                                     \
    X(skill_arts_teeth, Impress, 1700, None)                                                                 \
    X(skill_magic_teeth, Impress, 1701, None)                                                                \
    X(skill_item_teeth, Impress, 1702, None)                                                                 \
    X(skill_weapon_teeth, Impress, 1703, None)                                                               \
    X(skill_uniq_teeth, Impress, 1704, None)                                                                 \
    X(leanon_ap, Impress, 1800, None)                                                                        \
    X(st_availableness, Impress, 2000, None)                                                                 \
    X(st_affection, Impress, 2001, None)                                                                     \
    X(magic_skill_offence_damage_01, Impress, 4000, None)                                                    \
    X(magic_skill_offence_damage_02, Impress, 4001, None)                                                    \
    X(magic_skill_offence_damage_03, Impress, 4002, None)                                                    \
    X(magic_skill_offence_damage_04, Impress, 4003, None)                                                    \
    X(magic_skill_offence_damage_05, Impress, 4004, None)                                                    \
    X(magic_skill_offence_damage_06, Impress, 4005, None)                                                    \
    X(magic_skill_offence_damage_07, Impress, 4006, None)                                                    \
    X(magic_skill_defence_damage_01, Impress, 4100, None)                                                    \
    X(magic_skill_defence_damage_02, Impress, 4101, None)                                                    \
    X(magic_skill_defence_damage_03, Impress, 4102, None)                                                    \
    X(magic_skill_defence_damage_04, Impress, 4103, None)                                                    \
    X(magic_skill_defence_damage_05, Impress, 4104, None)                                                    \
    X(magic_skill_defence_damage_06, Impress, 4105, None)                                                    \
    X(magic_skill_defence_damage_07, Impress, 4106, None)                                                    \
    X(item_skill_offence_damage_01, Impress, 5000, None)                                                     \
    X(item_skill_offence_damage_02, Impress, 5001, None)                                                     \
    X(item_skill_offence_damage_03, Impress, 5002, None)                                                     \
    X(item_skill_offence_damage_04, Impress, 5003, None)                                                     \
    X(item_skill_offence_damage_05, Impress, 5004, None)                                                     \
    X(item_skill_offence_damage_06, Impress, 5005, None)                                                     \
    X(item_skill_defence_damage_01, Impress, 5100, None)                                                     \
    X(item_skill_defence_damage_02, Impress, 5101, None)                                                     \
    X(item_skill_defence_damage_03, Impress, 5102, None)                                                     \
    X(item_skill_defence_damage_04, Impress, 5103, None)                                                     \
    X(item_skill_defence_damage_05, Impress, 5104, None)                                                     \
    X(item_skill_defence_damage_06, Impress, 5105, None)                                                     \
    X(moral_up, Impress, 6000, None)                                                                         \
    X(moral_down, Impress, 6001, None)                                                                       \
    X(ct_incidence, Impress, 7000, None)                                                                     \
    X(co_success, Impress, 7001, None)                                                                       \
    X(cd_success, Impress, 7002, None)                                                                       \
    X(addition_success, Impress, 8000, None)                                                                 \
    X(addition_teeth, Impress, 8001, None)                                                                   \
    X(add_effect_offence_01, Impress, 8100, None)                                                            \
    X(add_effect_offence_02, Impress, 8101, None)                                                            \
    X(add_effect_defence_01, Impress, 8200, Flag)                                                            \
    X(add_effect_defence_02, Impress, 8201, Flag)                                                            \
    X(ability_effect_04, Impress, 10003, Flag)                                                               \
    X(ability_effect_05, Impress, 10004, Flag)                                                               \
    X(ability_damage_ap, Impress, 11000, None)                                                               \
    X(ability_terminate_ap, Impress, 11001, None)

// The command-action defence sums under their second name: X(stem, code).
#define VDK_CALC_ACT_IMPRESS(X)                                                                              \
    X(atk_attribute_defence_zan, 100)                                                                        \
    X(atk_attribute_defence_da, 101)                                                                         \
    X(atk_attribute_defence_shou, 102)                                                                       \
    X(atk_attribute_defence_kantu, 103)                                                                      \
    X(atk_type_defence_01, 200)                                                                              \
    X(atk_type_defence_02, 201)                                                                              \
    X(atk_type_defence_03, 202)                                                                              \
    X(atk_type_defence_04, 203)                                                                              \
    X(atk_type_defence_05, 204)

// Special breeds: X(number, breed) for breed_type_NN, and special breed
// categories: X(number, category) for breed_category_NN.
#define VDK_CALC_SP_BREEDS(X)                                                                                \
    X(01, 17)                                                                                                \
    X(02, 18)                                                                                                \
    X(03, 19) X(04, 20) X(05, 21) X(06, 22) X(07, 23) X(08, 24) X(09, 25) X(10, 26) X(11, 27) X(12, 28)      \
        X(13, 29) X(14, 30) X(15, 31) X(16, 32) X(17, 33) X(18, 34) X(19, 35) X(20, 36) X(21, 37) X(22, 38)  \
            X(23, 39) X(24, 40) X(25, 41) X(26, 42) X(27, 43) X(28, 44) X(29, 45) X(30, 46) X(31, 47)        \
                X(32, 48) X(33, 49)
// Number and category differ by a constant 3: 01 stands for category 4, 08 for 11 and 13 for 16.
// The leading zero matters because Number is pasted into the function name, giving
// breed_category_01. Use it only for pasting: as integer literals 08 and 09 would not compile,
// since a leading zero means octal. Each row yields two readers, so the thirteen rows here declare
// twenty-six functions.
#define VDK_CALC_SP_BREED_CATEGORIES(X)                                                                      \
    X(01, 4)                                                                                                 \
    X(02, 5)                                                                                                 \
    X(03, 6) X(04, 7) X(05, 8) X(06, 9) X(07, 10) X(08, 11) X(09, 12) X(10, 13) X(11, 14) X(12, 15)          \
        X(13, 16)

// The variadic tail swallows the member name and byte offset, so one macro serves tables whose
// rows differ in length and a declaration depends on the stem alone. The row
// X(battle_work_unit_hp, hp_max, 20) becomes int32 BattleCalc_Get_battle_work_unit_hp(int32 Unit).
// Changing a member or offset in a table therefore leaves the declarations here untouched, while
// renaming a stem renames a public function. These helper macros are undefined after use, but the
// tables stay defined for whoever includes this header.
#define VDK_CALC_DECLARE_GET1(Stem, ...) int32 BattleCalc_Get_##Stem(int32 Unit);
// No semicolon follows the expansion because the macro body already ends in one. The whole table
// expands on this single line, so a compiler message about one row's declaration may point here
// instead of at the row. The order of rows has no effect on the declarations, which is why
// breed_category and unit_breed at offsets 16 and 17 can sit at the end of the list. The union
// table expanded next takes a unit number too, not a union number.
VDK_CALC_UNIT_FIELDS(VDK_CALC_DECLARE_GET1)
VDK_CALC_UNION_FIELDS(VDK_CALC_DECLARE_GET1)
#undef VDK_CALC_DECLARE_GET1

#define VDK_CALC_DECLARE_BONUS(Stem, Offset)                                                                 \
    int32 BattleCalc_Get_##Stem(int32 Unit);                                                                 \
    int32 BattleCalc_Set_##Stem(int32 Unit, int32 Value);
VDK_CALC_UNIT_BONUSES(VDK_CALC_DECLARE_BONUS)
#undef VDK_CALC_DECLARE_BONUS

#define VDK_CALC_DECLARE_SET(Stem, ...) int32 BattleCalc_Set_##Stem(int32 Unit, int32 Value);
VDK_CALC_UNIT_CLAMPED(VDK_CALC_DECLARE_SET)
VDK_CALC_UNIT_SERVICE_WRITERS(VDK_CALC_DECLARE_SET)
#undef VDK_CALC_DECLARE_SET
// Below 0 stores 0, above the unit's ap_max stores ap_max.
int32 BattleCalc_Set_battle_work_unit_ap_now(int32 Unit, int32 Value);

// The battle_action_data_ prefix is added here, so the stems in the action table are bare:
// skill_lv becomes BattleCalc_Get_battle_action_data_skill_lv. In the unit and status tables the
// stem already holds the full name, so a row copied from one of them would end up with a doubled
// prefix. The argument is an action number, but it is a plain int32 like a unit number, so the
// compiler will not catch one passed for the other.
#define VDK_CALC_DECLARE_ACTION(Stem, ...) int32 BattleCalc_Get_battle_action_data_##Stem(int32 Action);
// Nine getters come out of this expansion, one for each row. Letter case survives the pasting, so
// the row RG_RATE gives BattleCalc_Get_battle_action_data_RG_RATE and a lower-case call would not
// resolve. Narrow fields such as at_power at offset 97, whose neighbour starts at 98, are still
// returned as int32.
VDK_CALC_ACTION_FIELDS(VDK_CALC_DECLARE_ACTION)
#undef VDK_CALC_DECLARE_ACTION

#define VDK_CALC_DECLARE_STATUS(Stem, ...) int32 BattleCalc_Get_##Stem(int32 Status);
VDK_CALC_STATUS_FIELDS(VDK_CALC_DECLARE_STATUS)
#undef VDK_CALC_DECLARE_STATUS
#define VDK_CALC_DECLARE_FIXED(Stem, ...) int32 BattleCalc_Get_##Stem(int32 Work);
VDK_CALC_STATUS_FIXED(VDK_CALC_DECLARE_FIXED)
#undef VDK_CALC_DECLARE_FIXED

#define VDK_CALC_DECLARE_IMPRESS(Stem, ...) int32 BattleCalc_Get_etc_bttle_##Stem(int32 Unit);
VDK_CALC_IMPRESS(VDK_CALC_DECLARE_IMPRESS)
#undef VDK_CALC_DECLARE_IMPRESS
#define VDK_CALC_DECLARE_ACT_IMPRESS(Stem, Code) int32 BattleCalc_Get_act_bttle_##Stem(int32 Unit);
VDK_CALC_ACT_IMPRESS(VDK_CALC_DECLARE_ACT_IMPRESS)
#undef VDK_CALC_DECLARE_ACT_IMPRESS
#define VDK_CALC_DECLARE_BREED(Number, Breed)                                                                \
    int32 BattleCalc_Get_etc_bttle_breed_type_##Number(int32 Unit);                                          \
    int32 BattleCalc_Get_etc_bttle_breed_type_num_##Number(int32 Unit);
VDK_CALC_SP_BREEDS(VDK_CALC_DECLARE_BREED)
#undef VDK_CALC_DECLARE_BREED
#define VDK_CALC_DECLARE_BREED_CATEGORY(Number, Category)                                                    \
    int32 BattleCalc_Get_etc_bttle_breed_category_##Number(int32 Unit);                                      \
    int32 BattleCalc_Get_etc_bttle_breed_category_num_##Number(int32 Unit);
VDK_CALC_SP_BREED_CATEGORIES(VDK_CALC_DECLARE_BREED_CATEGORY)
#undef VDK_CALC_DECLARE_BREED_CATEGORY
// 1 when an impress slot of the unit repeals that unit or union status.
int32 BattleCalc_Get_etc_bttle_unit_effect_repeal(int32 Unit, int32 Status);
// The first argument is the unit whose impress slots are looked at, even though the status is a
// union status. Unit and union statuses come from two separate sheets, so the same number names
// different rows in each. A status number taken from the unit sheet compiles here but asks about
// another status.
int32 BattleCalc_Get_etc_bttle_union_effect_repeal(int32 Unit, int32 Status);

// Bits by number (0 for a number outside the range of each).
int32 BattleCalc_Get_battle_action_data_seigyo_control_flag(int32 Action, int32 N);         // 1..32
// Counts from 0, unlike the control flag reader above, which counts from 1. N = 0 is a real bit
// here but gives 0 there, while N = 32 is a real bit there and gives 0 here. A loop copied between
// the two without changing its bounds misses one bit and reports no error, because a number
// outside the range simply reads as 0.
int32 BattleCalc_Get_battle_action_data_action_attr(int32 Action, int32 N);                 // 0..31
// Counts from 1 and covers half as many bits as the seigyo_control_flag reader: N = 16 is the last
// that can give a set bit, and both 0 and 17 give 0. The two names are close, so check which one a
// formula step means before changing a call.
int32 BattleCalc_Get_battle_action_data_act_seigyo_act_control_flag(int32 Action, int32 N); // 1..16
// Shares the 1-based numbering of the two control flag readers, with 32 as the last number. A
// result of 0 can mean either a clear bit or an N outside the range, so a caller that computes N
// has to check its bounds itself if the difference matters.
int32 BattleCalc_Get_battle_action_data_hit_dmgrate(int32 Action, int32 N);                 // 1..32
// The narrowest of these ranges: a loop has to run N from 1 to 4 inclusive. Starting at 0 would
// spend one step on a number that always reads as 0, and stopping before 4 would leave out the
// last bit.
int32 BattleCalc_Get_battle_action_data_multistage(int32 Action, int32 N);                  // 1..4
// The first argument is a row of the unit status sheet, not a unit, so this asks about the
// definition of a status whether or not anybody has it. The st_seigyo readers below work the other
// way round: they take a unit and look at the statuses it has. Numbering starts at 0, so 15 is the
// last useful N and 16 gives 0.
int32 BattleCalc_Get_battle_status_unit_st_type_st_type(int32 Status, int32 N);             // 0..15
// The same question put to the union status sheet. Row numbers do not carry over between the two
// sheets: the fixed rows above use row 8 of the unit sheet and row 13 of the union sheet for the
// same member, unit_sp_damage_to_death_odds.
int32 BattleCalc_Get_battle_status_union_st_type_st_type(int32 Status, int32 N);            // 0..15
// 1 when a status the unit (its union) has carries control bit 15 - N.
int32 BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo(int32 Unit, int32 N);
// Takes a unit number and goes from there to the union, so a union number must not be passed. N
// counts down from the top bit: N = 0 tests bit 15, N = 3 tests bit 12 (mask 0x1000) and N = 15
// tests bit 0. One carried status with the bit set is enough for 1, so the result does not tell
// which status or how many of them matched.
int32 BattleCalc_Get_battle_status_union_st_seigyo_st_seigyo(int32 Unit, int32 N);
// Internal attribute bits 15 and 14 of the unit's weapon (0 without one).
int32 BattleCalc_Get_equipment_data_internal_attr_control_flag18(int32 Unit);
// The number in the name is not the bit number: flag17 is bit 14 and flag18 is bit 15, so the bit
// is the number minus 3. A result of 0 covers both a weapon with the bit clear and a unit with no
// weapon. Where those must be told apart, CalcReadout_WeaponRow answers the second question with
// nullptr.
int32 BattleCalc_Get_equipment_data_internal_attr_control_flag17(int32 Unit);

// Status tests and marks.
int32 BattleCalc_Get_unit_status(int32 Unit, int32 Status);
// Takes a unit number, whereas the union turn reader further down takes a union number, although
// both deal with union statuses. Status is not range-checked, so it has to lie within 0-63 before
// the call.
int32 BattleCalc_Get_union_status(int32 Unit, int32 Status);
// The first argument is a side, not a unit as in the two status tests before it. Since both are
// int32, a unit number passed here compiles without a warning and would be taken as a side number.
int32 BattleCalc_RESET_unit_status(int32 Side, int32 Status);
// The physical and magic marks have separate readers and writers, so a step that cares about both
// has to ask twice. The unit number is not checked and must be within 0-79.
int32 BattleCalc_Get_resist_butsu(int32 Unit);
// The magic counterpart, with its own writer below. Reading this one says nothing about the
// physical mark.
int32 BattleCalc_Get_resist_mgc(int32 Unit);
// Not generated from the saturating writer table, so the ceilings of 255 and 100 listed there must
// not be assumed for Value. It returns an int32 like the generated setters, which gives readers
// and writers in this header the same result type.
int32 BattleCalc_Set_resist_butsu(int32 Unit, int32 Value);
// The argument order is unit first and value second, as in the generated setters. Both are int32,
// so swapped arguments compile, and the value would then be used as an unchecked unit index.
int32 BattleCalc_Set_resist_mgc(int32 Unit, int32 Value);

// Composite decisions.
int32 BattleCalc_Get_PROG_BEST_etc_bttle_atk_attribute_offence(int32 Unit);
// The stem is shared with the four weapon attribute bytes battle_eq_weapon_att_zan, da, shou and
// kantu at offsets 104-107. The table lists them in the same order as the result codes 0-3 of the
// action attribute decision below, so keep both orders in step when touching either.
int32 BattleCalc_Get_PROG_BEST_battle_eq_weapon_att(int32 Unit);
// Takes a union number, while the impress reader with the same stem but no _union ending takes a
// unit and sums code 2000 over its slots. The two names differ only in that ending and both
// arguments are int32, so the caller has to make sure that the kind of index fits the name.
int32 BattleCalc_Get_etc_bttle_st_availableness_union(int32 Union);
// The union-level partner of the st_affection reader, which takes a unit and sums code 2001. As
// with availableness, an index of the wrong kind is not caught by the compiler.
int32 BattleCalc_Get_etc_bttle_st_affection_union(int32 Union);
// 0-3 zan, da, shou, kantu; 4 the best of them; -1 none.
int32 BattleCalc_Get_PROG_ACT_ATTRIBUTE(int32 Caster, int32 Action);
// 0-4 fire, thunder, ice, acid, poison; -1 none.
int32 BattleCalc_Get_PROG_ACT_ATTACK_TYPE(int32 Caster, int32 Action);
// Only the action is passed, without the caster that the attribute and attack type decisions
// before it require. The action number is not checked and has to lie inside the action sheet.
int32 BattleCalc_Get_PROG_USE_ACTION_ITEM_CATEGORY(int32 Action);
// Called with the same single action number as the item category decision, so a caller can ask
// both about one action without knowing who uses it.
int32 BattleCalc_Get_PROG_USE_ACTION_MAGIC_CATEGORY(int32 Action);
// Asks about an action, while the equipment_data_ct reader that follows asks about a unit. The two
// stand side by side and both take one int32, so mind which number is being passed.
int32 BattleCalc_Get_PROG_CT_ACT(int32 Action);
// The argument is a unit number even though the name refers to the equipment sheet. An equipment
// row id passed here would be used as a unit index, and unit indices are not range-checked.
int32 BattleCalc_Get_equipment_data_ct(int32 Unit);
// The middle argument is ignored, yet it still takes up a position: Action must come third. A call
// that puts the action second and something else third compiles, drops the action and decides on
// the wrong number. The other five set and reset decisions that follow share this shape.
int32 BattleCalc_Get_PROG_SET_STATUS_SET(int32 Caster, int32 Ignored, int32 Action);
// Has the same three arguments as its neighbours in the set group, so one argument list can be
// reused for all three questions about a caster and an action.
int32 BattleCalc_Get_PROG_IS_SET_STATUS_ACTION(int32 Caster, int32 Ignored, int32 Action);
// The name differs from the first of the group only by the missing _SET ending, and the signatures
// are identical. The compiler cannot notice a mix-up, so check the ending when editing a call.
int32 BattleCalc_Get_PROG_SET_STATUS(int32 Caster, int32 Ignored, int32 Action);
// The reset group mirrors the set group name for name and argument for argument. Swapping a set
// call for its reset partner needs no change to the arguments, which also means that a mistaken
// swap goes unnoticed at compile time.
int32 BattleCalc_Get_PROG_RESET_STATUS_SET(int32 Caster, int32 Ignored, int32 Action);
// The reset partner of IS_SET_STATUS_ACTION. Whatever is passed as the second argument has no
// influence on the answer; the caster and the action are the two that count.
int32 BattleCalc_Get_PROG_IS_RESET_STATUS_ACTION(int32 Caster, int32 Ignored, int32 Action);
// Told apart from RESET_STATUS_SET by its ending only, in the same way as the set pair above. It
// is also unrelated in signature to RESET_unit_status, which takes a side and a status.
int32 BattleCalc_Get_PROG_RESET_STATUS(int32 Caster, int32 Ignored, int32 Action);
// Status is a row of the unit status sheet and must be within 0-63. The unit comes first, as in
// the status tests above, so the same pair of arguments serves to ask whether a status is there
// and about its turns.
int32 BattleCalc_Get_PROG_UNIT_STATUS_TURN(int32 Unit, int32 Status);
// The first argument is a union number here, unlike Get_union_status, which starts from a unit.
// Code that tests a union status and then asks for its turns therefore needs two different
// indices, and reusing the unit number would look up another union.
int32 BattleCalc_Get_PROG_UNION_STATUS_TURN(int32 Union, int32 Status);
// Starts from a unit, ignores the second argument and takes a further Flag. The two union status
// decisions that follow have the same first two arguments but no Flag, so a call cannot be moved
// between them without changing its argument list.
int32 _BattleCalc_Get_PROG_UNION_STATUS_XXX(int32 Unit, int32 Ignored, int32 Flag);
// The second argument is ignored, but it has no default value, so callers still have to pass
// something in that place.
int32 BattleCalc_Get_PROG_UNION_STATUS_DOWN_UNITDEAD(int32 Unit, int32 Ignored);
// Takes a unit number although the decision is about a union status, and ignores its second
// argument just like the unit-dead decision before it.
int32 BattleCalc_Get_PROG_UNION_STATUS_RESET_UNITRECOVER(int32 Unit, int32 Ignored);
// Shares its signature with the DECOY and STEALTH decisions below. Both arguments are used here,
// in contrast to the preceding functions, whose second argument is ignored.
int32 BattleCalc_Get_PROG_STATUS_SET_XXX(int32 Unit, int32 Status);
// Status is still an argument although the name already mentions one kind of status, so the caller
// has to supply the status number itself.
int32 BattleCalc_Get_PROG_STATUS_SET_DECOY(int32 Unit, int32 Status);
// Same arguments and order as the decoy decision: the unit first, then a status number within
// 0-63.
int32 BattleCalc_Get_PROG_STATUS_SET_STEALTH(int32 Unit, int32 Status);
// The order of the arguments carries meaning: attacker first, target second. Both are int32, so a
// swapped pair compiles and asks the question the wrong way round.
int32 BattleCalc_Get_PROG_UNION_LOCKUP_STATUS(int32 Attacker, int32 Target);
// Takes a unit number, not a breed or breed category. Callers that already hold one of those
// values, read through Global_breed or Global_breed_category, still have to pass the unit.
int32 BattleCalc_Get_PROG_UNIT_IS_MONSTER(int32 Unit);
// The name speaks of the union, but the argument is a unit, as with the union fields generated
// from the table. A caller that has only a union number cannot pass it here.
int32 BattleCalc_Get_Battle_work_union_unit_count(int32 Unit);
// No unit is passed, so the answer comes from state shared by the whole battle and cannot be asked
// for one unit in particular. The final combo getter below does take a unit.
int32 BattleCalc_Get_action_combo_flag();
int32 BattleCalc_Get_action_final_combo_flag(int32 Unit);
// Takes the same unit argument as the final combo flag getter above, but its name does not begin
// with BattleCalc_Get_. A search for that prefix misses this function, so look for both names when
// changing how final combos are handled.
int32 CalcFunc_IsFinalCombo(int32 Unit);
int32 BattleCalc_Get_PROG_GET_FINAL_ACT_UNIT(int32 Unit);
// Needs the unit as well as the action, with the unit first. The decisions about an action alone,
// such as PROG_CT_ACT, have a single argument, so the action moves to second place here.
int32 BattleCalc_Get_PROG_NEW_FIGHTING_ARTS(int32 Unit, int32 Action);
// Declared by hand because it is not a row of the unit field table. That table already generates
// BattleCalc_Get_Global_breed for unit_breed at offset 17, and the two names differ only in the
// final 2, so take care which of them a formula step calls.
int32 BattleCalc_Get_Global_breed2(int32 Unit);
int32 BattleCalc_Get_unit_characters_shield_count(int32 Unit);
// Takes no argument, so the result does not depend on a unit, union or action chosen by the
// caller. The same holds for the EV0070 reader next to it.
int32 BattleCalc_Get_IsEV0010();
int32 BattleCalc_Get_IsEV0070();
// One setting without a unit argument. It must not be confused with the unit field ct1_auto at
// offset 81, which is read per unit through battle_work_eq_weapon_cro_scrate.
int32 BattleCalc_Get_GAME_config_CT1_AUTO();
// The CT2 partner of the setting above, again with no unit argument. On the unit side there are
// two similar fields, ct2_auto at offset 83 for the weapon and ct2_shield_auto at offset 85 for
// the shield.
int32 BattleCalc_Get_GAME_config_CT2_AUTO();
// Exists for CT1 only; this header declares no CT2 function of the same form. Like the two
// settings above it, it takes no unit.
int32 BattleCalc_Get_PROG_CT1_MANUAL_MODE();
// Spelled with GET in capitals after BattleCalc_, unlike the neighbouring readers. Names are
// case-sensitive, so a call written with Get would not resolve. Flag is the number of the flag
// being asked about, not a value to store.
int32 BattleCalc_GET_PROG_GET_GLOBAL_FLAG(int32 Flag);
// Asks about one unit at the moment of the call, so a result kept from an earlier step may no
// longer hold.
int32 BattleCalc_Get_PROG_GET_RAGDOLL_NOW(int32 Unit);

// The equipment_data row of the weapon the unit holds, or nullptr when it
// resolves to -1 or lies outside the sheet.
struct FQuorPlanDataequipment_dataSt;
// Callers must test for nullptr before reading a field. The row is const because it belongs to the
// design sheet: nobody may change it through this pointer or delete it. The forward declaration
// above is enough to pass the pointer around, but code that reads a member needs the full
// definition of the struct. In a sheet of 100 rows, for example, id 99 gives the last row, while
// -1 and 100 both give nullptr.
const FQuorPlanDataequipment_dataSt* CalcReadout_WeaponRow(int32 Unit);
