// A unit's equipment style, the styles it may change to, its skill levels per
// style, weapon category and magic category, and its shield.
//
// Every operation takes the unit first; setters store the low byte of the
// value without a clamp (eq_style keeps its 16 bits) and return -1. A unit
// outside the record reads 0 and stores nothing.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Style codes, the order of the style-enable bits and the style levels:
// X(code, name, field suffix).
#define VDK_UNIT_EQ_STYLES(X)                                                                                \
    X(0, OhOh, oh_oh)                                                                                        \
    X(1, OhTh, oh_th)                                                                                        \
    X(2, OhWw, oh_ww)                                                                                        \
    X(3, ThTh, th_th)                                                                                        \
    X(4, SFw, s_fw)                                                                                          \
    X(5, SOh, s_oh)                                                                                          \
    X(6, STh, s_th)

// Weapon category codes: X(code, name, field suffix).
#define VDK_UNIT_EQ_CATEGORIES(X)                                                                            \
    X(0, Sword, sword)                                                                                       \
    X(1, Katana, katana)                                                                                     \
    X(2, Axe, axe)                                                                                           \
    X(3, Hammer, hammer)                                                                                     \
    X(4, Spear, lance)                                                                                       \
    X(5, Staff, staff)

// Magic category codes (rows of battle_act_skill_category): X(code, name, field suffix).
#define VDK_UNIT_MGC_CATEGORIES(X)                                                                           \
    X(14, Totsugeki, totsugeki)                                                                              \
    X(15, Sogeki, sogeki)                                                                                    \
    X(16, Kousaku, kousaku)                                                                                  \
    X(17, Kyujo, kyujo)                                                                                      \
    X(18, Senjutsu, senjutsu)                                                                                \
    X(19, Senryaku, senryaku)                                                                                \
    X(20, Kinki, kinki)

int32 BattleUnit_SetEQStyle(int32 Unit, int32 Style);
int32 BattleUnit_GetEQStyle(int32 Unit);
// 1 when eq_style equals Style.
int32 BattleUnit_IsEQStyleXX(int32 Unit, int32 Style);
// The style-enable bit of the code; 0 for a code outside 0-6.
int32 BattleUnit_IsEnableEQStyleXX(int32 Unit, int32 Code);
int32 BattleUnit_SetEqStyleBtlAp_Direct(int32 Unit, int32 Percent);
int32 BattleUnit_SetWeaponCategory_Direct(int32 Unit, int32 Category);
int32 BattleUnit_GetShieldSize_Direct(int32 Unit);
int32 BattleUnit_SetShieldSize_Direct(int32 Unit, int32 Size);

// Levels by code: a code outside the family reads 0 and stores nothing.
int32 BattleUnit_GetEqStyleLv(int32 Unit, int32 Code);
int32 BattleUnit_SetEqStyleLv(int32 Unit, int32 Code, int32 Level);
int32 BattleUnit_SetEqCategoryLv(int32 Unit, int32 Code, int32 Level);
int32 BattleUnit_GetMgcCategoryLv(int32 Unit, int32 Code);
int32 BattleUnit_SetMgcCategoryLv(int32 Unit, int32 Code, int32 Level);

// The same per code: BattleUnit_GetEqStyleLvOhOh, BattleUnit_SetEqCategoryLvSword, ...
#define VDK_UNIT_DECLARE_STYLE_LV(Code, Name, Field)                                                         \
    int32 BattleUnit_GetEqStyleLv##Name(int32 Unit);                                                         \
    int32 BattleUnit_SetEqStyleLv##Name(int32 Unit, int32 Level);
#define VDK_UNIT_DECLARE_CATEGORY_LV(Code, Name, Field)                                                      \
    int32 BattleUnit_SetEqCategoryLv##Name(int32 Unit, int32 Level);
#define VDK_UNIT_DECLARE_MGC_LV(Code, Name, Field)                                                           \
    int32 BattleUnit_GetMgcCategoryLv##Name(int32 Unit);                                                     \
    int32 BattleUnit_SetMgcCategoryLv##Name(int32 Unit, int32 Level);
VDK_UNIT_EQ_STYLES(VDK_UNIT_DECLARE_STYLE_LV)
VDK_UNIT_EQ_CATEGORIES(VDK_UNIT_DECLARE_CATEGORY_LV)
VDK_UNIT_MGC_CATEGORIES(VDK_UNIT_DECLARE_MGC_LV)

// 1 when the shield's visual effect is shown: style 0, a shield in the sub
// slot (shield_size not 0) and a character whose shield_count is not 1.
int32 BattleUnit_IsVFXShieldEnable(int32 Unit);
