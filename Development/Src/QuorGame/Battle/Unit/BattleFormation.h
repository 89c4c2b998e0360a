// Formations (jin): the rows of battle_jin_data and their five rows of
// battle_jin_formation, the board cells and front/rear class of a formation's
// slots, the statistic corrections per slot, and the enhancement of a party
// union's formation to a higher level of its family.
//
// Formation rows come from the records (and so from save data): a row outside
// the sheet is reported and reads as none (-1, or 0 for a flag or a need).
#pragma once

#include "Platform/Core/CoreTypes.h"

// Plain fields of a battle_jin_data row: X(name, member, value without a row).
#define VDK_JIN_FIELDS(X)                                                                                    \
    X(Script_BattleJin_GetNameLabelId, km_name_label_id, -1)                                                 \
    X(Script_BattleJin_GetFormationLabelId, km_formation_label_id, -1)                                       \
    X(BattleJin_GetJinType, km_jin_type, -1)                                                                 \
    X(BattleJin_GetJinLv, km_jin_lv, -1)                                                                     \
    X(BattleJin_GetPlayerCanNotUseFlag, km_player_can_not_use, 0)                                            \
    X(BattleJin_GetNeedDaiji, km_need_daiji, -1)                                                             \
    X(BattleJin_GetBaseSelectedFrontRatio, km_base_selected_front_ratio, -1)                                 \
    X(BattleJin_GetAddSelectFrontRatio, km_add_select_front_ratio, -1)                                       \
    X(BattleJin_GetFrontBonus, km_front_bonus, -1)                                                           \
    X(BattleJin_GetRearBonus, km_rear_bonus, -1)

#define VDK_JIN_DECLARE_FIELD(Name, ...) int32 Name(int32 Jin);
VDK_JIN_FIELDS(VDK_JIN_DECLARE_FIELD)
#undef VDK_JIN_DECLARE_FIELD

// Every formation is offered: 1.
int32 Script_BattleJin_IsSelectable(int32 Jin);
// Hero points of kind 0-12 the formation needs; 0 for another kind.
int32 BattleJin_GetNeedHeroPoint(int32 Jin, int32 Kind);
// Bonus 0 front_bonus, 1 rear_bonus; -1 for another.
int32 BattleJin_GetJinBonus(int32 Jin, int32 Bonus);
// The percent correction of a statistic kind (2 strength, 3 magic, 4 speed,
// 100/101 physical/magic attack, 102/103 physical/magic defence) for slot
// 0-4; 100 for another slot or kind.
int32 BattleJin_GetPositionHosei(int32 Jin, int32 Slot, int32 Kind);
int32 BattleJin_GetPositionHosei_Position01(int32 Jin, int32 Kind);
int32 BattleJin_GetPositionHosei_Position02(int32 Jin, int32 Kind);
int32 BattleJin_GetPositionHosei_Position03(int32 Jin, int32 Kind);
int32 BattleJin_GetPositionHosei_Position04(int32 Jin, int32 Kind);
int32 BattleJin_GetPositionHosei_Position05(int32 Jin, int32 Kind);

// Board. The packed board point of the slot's cell (the board built-in, five
// rows, at Interval and Angle); a slot outside 0-4 reports and gives -1.
int32 Script_BattleBoard_GetPosition(int32 Jin, int32 Slot, int32 Interval, int32 Angle);
// front_rear (0 front, 1 rear) of the formation row of the board row that the
// slot's cell lies in; a slot outside 0-4 or a board row above 4 reports and
// gives -1.
int32 Script_BattleBoard_GetFrontRear(int32 Jin, int32 Slot);

// Enhancement of a party union (a t_union_param row) to formation New.
int32 BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinType(int32 Jin, int32 New);
int32 BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinLv(int32 New);
// 1 when New may be offered for Jin: same family, a level above 1 and usable
// by the party.
int32 BattleJinEnhance_CheckIsEnhanceTargetJin_Raw(int32 Jin, int32 New);
int32 BattleJinEnhance_CheckIsEnhanceTargetJin(int32 PartyUnion, int32 New);
// 1 when New needs no key item or the party holds one.
int32 BattleJinEnhance_CheckCanGet_CheckNeedDaiji(int32 New);
// 1 when the union has every hero point New needs.
int32 BattleJinEnhance_CheckCanGet_CheckHeroPoint(int32 PartyUnion, int32 New);
// Both checks; the debug switch of forced enhancements (-2 every formation, or
// a formation's row) makes a formation obtainable.
int32 BattleJinEnhance_CheckCanGet(int32 PartyUnion, int32 New);
// The highest row of the union's family it can obtain, or -1 (also when that
// row is its formation already).
int32 BattleJinEnhance_GetEnhancedJinId(int32 PartyUnion);
// Moves the union to its enhanced formation; the new row or -1.
int32 BattleJinEnhance(int32 PartyUnion);
// The first level-1 row of the union formation's family, or -1.
int32 BattleJinEnhance_ResetEnhance_GetDefaultJin(int32 PartyUnion);
// Moves the union back to that row. -1.
int32 BattleJinEnhance_ResetEnhance(int32 PartyUnion);
int32 Script_BattleJinEnhance_ResetEnhance(int32 PartyUnion);
// jin_id := New, then the party's formation impressions and parameters are
// recomputed. -1.
int32 BattleJinEnhance_SetNewJin(int32 PartyUnion, int32 New);
// Recomputes the parameters of each member of the union. -1.
int32 BattleJinEnhance_UpdateUnitParam(int32 PartyUnion);
