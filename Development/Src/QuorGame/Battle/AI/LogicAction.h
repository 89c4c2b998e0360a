// The AI's choice of a concrete action (a battle_action_data row) for a wish
// named by a global key: the key's sheet and row say which actions qualify
// (72 exactly that action, 75 an action type, 68 a sub-category, 140 a
// logic_action_attr rule), and the unit's usable actions are filtered by
// status, equipment style, AP and effect before one is drawn by strength.
//
// Every value is an int32; -1 means none.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 LOGIC_KEY_SHEET_ACTION = 72;
inline constexpr int32 LOGIC_KEY_SHEET_ACTION_TYPE = 75;
inline constexpr int32 LOGIC_KEY_SHEET_CATEGORY_SUB = 68;
inline constexpr int32 LOGIC_KEY_SHEET_ACTION_ATTR = 140;

// The sheet id (upper 16 bits) and the row (lower 16) of a global key.
constexpr int32 LogicAction_KeySheet(int32 Key)
{
    return int32(uint32(Key) >> 16);
}
constexpr int32 LogicAction_KeyRow(int32 Key)
{
    return int32(uint32(Key) & 0xFFFFu);
}

// Fields of a logic_action_attr row; 0 (reported) for a row outside the sheet.
// The filter as an attribute mask (bit k is attribute k).
int32 LogicActionAttr_GetActionBitfilter(int32 Row);
// Bit 0 of attr_flags: one common attribute suffices.
int32 LogicActionAttr_IsOr(int32 Row);
// Bit 8 of attr_flags.
int32 LogicActionAttr_IsWatchSelfAP(int32 Row);
// Stored bit 16 of action_filter.
int32 LogicActionAttr_IsSpecialAction(int32 Row);
// Percent chance to climb one strength grade; above 100: no preference.
int32 LogicActionAttr_GetMajidesu(int32 Row);

// 0 when a union status the action's control bits name (14: 5, 15: 6, 13: 13)
// holds, or for a negative action; else 1.
int32 LogicAction_CheckStatus(int32 Union, int32 Unit, int32 Action);
// 1 when the unit's equipment allows the action, else 0.
int32 LogicAction_CheckActionStyle(int32 Unit, int32 Action);
// 1 when the action is of the kind that Sheet and Row name, 0 when not, -1
// for a sheet the AI does not know. With bStyle 1 a rule of sheet 140 also
// refuses the actions that rows 16 and 21 with 1 mark (rows 123-127 keep the latter).
int32 LogicAction_CheckActionAttr(int32 Unit, int32 Sheet, int32 Row, int32 Action, int32 bStyle);
// The same for the action_key of a logic_target_unit row; bFightAsAttr 1
// turns the plain attack key into attribute rule 1.
int32 LogicAction_CheckActionAttr_fromLTUid(int32 Unit, int32 LtuRow, int32 Action, int32 bStyle,
                                            int32 bFightAsAttr);
// The unit of the first set entry of TargetBits (entries 0-30 of the union's
// target_unit_array) on which the action would change a status (Kind 441:
// the union or the unit, 442: the union, 443: the unit); -1 when none.
int32 LogicAction_IsActionEffected2AnyUnit(int32 Action, int32 TargetBits, int32 Union, int32 Mode,
                                           int32 Kind);
// The first usable action of the kind; bCheck 1 also needs the real AP.
int32 LogicAction_CanUseAction(int32 Unit, int32 Sheet, int32 Row, int32 bStyle, int32 bCheck);
// Able units of the union with a usable action of the key's kind.
int32 LogicAction_GetUsableActionCount(int32 Union, int32 Key);
// 1 when the unit has an action of the key's kind that passes the AP and item
// books (counted only with bReserve), its style, its attribute and, with
// TargetBits above 0, the effect test; with bReserve 1 every such action
// raises the union's ap_reservation to its cost and (party units) reserves its
// items. A key of sheet 72 is that action and always answers 1.
int32 LogicAction_CanUseKeyAction(int32 Union, int32 Unit, int32 Key, int32 bReserve, int32 SubTarget,
                                  int32 TargetBits, int32 Mode, int32 Kind);
// Sets a newly learned skill of the unit as its command when a rule of the
// group starting at FirstRule finds a target for it: answers that rule row
// (writing command_temp and target_union_temp), or -1.
// 0 when an action the unit could use costs more than its union's ap_now:
// the 200 usable actions of a unit of an ally union, else its applying
// package entries; else 1.
int32 LogicAction_CheckUsableSkillAP_Unit(int32 Unit);
// 0 as soon as an able unit of the union (enabled, not dead, able to think)
// fails CheckUsableSkillAP_Unit; 1 when at least one able unit was tested;
// 0 when none was.
int32 LogicAction_CheckUsableSkillAP(int32 Union);
int32 LogicAction_isEnableNewAction(int32 Union, int32 Unit, int32 TargetUnion, int32 FirstRule,
                                    int32 RuleArg);
// One plain weapon attack of the unit's style, drawn and moved on past the
// last one drawn.
int32 LogicAction_GetTATAKAU(int32 Unit);
// 1 when B is a weaker action of the same heal kind (rule row 3) as A.
int32 LogicAction_IsGradeDownHealAction(int32 ActionA, int32 ActionB);
// The action chosen for the wish Key, or -1; writes the effect target (or -1)
// to the unit's target_union_temp, except for keys of sheet 72 and the plain
// attack, which return at once.
int32 LogicAction_SelectAction(int32 Union, int32 Unit, int32 Key, int32 bPreferFresh, int32 TargetUnion,
                               int32 TargetBits, int32 Kind);
