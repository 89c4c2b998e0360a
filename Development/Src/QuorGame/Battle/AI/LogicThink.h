// The AI think driver: the reset at battle start, the decision of every
// union's command, targets and unit actions after the command menu, the late
// set-up of reinforced and summoned unions, and the per-unit target step that
// these and the re-thinks share. Also the small steps the AI's decision,
// re-think and bookkeeping code share.
//
// An LTUo is a row of logic_target_union, an LTU a row of logic_target_unit.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Platform/Core/CoreTypes.h"

// Fixed actions: the unknown action (shown in place of the real one) and the
// action of a unit that cannot think or finds no target (on itself).
inline constexpr int32 AI_ACTION_UNKNOWN = 5;
inline constexpr int32 AI_ACTION_NONE = 6;

int32 LogicCommon_BattleStartInitialize();
int32 LogicCommon_SetupAll_AfterCommand();
// A union entering mid-turn; bThink 1 chooses its targets.
int32 LogicCommon_Setup_Reinforced(int32 Union, int32 bThink);
// The unit's action and target from its LTU (the unit's override, else the
// union's): the LTU chosen, -1 none, -2 when action and target stayed.
int32 LogicCommon_Think_TargetUnit_Core(int32 Union, int32 Unit, int32 KeyMax, int32 KeyCount);

// ---- Shared steps ----

// The union of a target unit; -1 for no unit.
int32 LogicThink_UnionOfTarget(int32 Unit);
// 1 when the unit is enabled and holds neither status 1 nor 2.
bool LogicThink_IsAliveUnit(int32 Unit);
// 1 when the union is enabled and holds neither status 1 nor 2.
bool LogicThink_IsAliveUnion(int32 Union);
// The unit's action, target union and unit and LTU := Action on itself, LTU -1.
void LogicThink_SetSelfAction(int32 Union, int32 Unit, int32 Action);
// The unit's action, target and LTU from the target search (command_temp,
// target_union_temp).
void LogicThink_TakeSearchResult(int32 Unit, int32 Ltu);
// Marks an anonymous action as unknown: command_info bit 1, command_sub1 5.
void LogicThink_MarkAnonymous(int32 Unit);
// Gives a planned action back: with bForecast its AP and item forecasts, and
// always the status reservations on the target unit.
void LogicThink_GiveBackAction(int32 Union, int32 Unit, int32 Action, int32 Target, bool bForecast);
// Gives back a planned action and its target unit (none when either is -1),
// forecasts included, unless the unit took a new action after the menu.
void LogicThink_GiveBackPlanned(int32 Union, int32 Unit, int32 Action, int32 Target);
// Folds a positive ap_reservation into ap_forecast.
void LogicThink_FoldApReservation(int32 Union);
// Reports a main and sub target of one side that are not the same union.
void LogicThink_CheckTargetSides(int32 Union);
// Status 21 with logic_flag bit 3: both cleared.
void LogicThink_ClearSPDecidedStatus(int32 Union);
// The union's pre (bPost false) or post SP sequence: its LTUo, command and
// targets from the union's SP rule, when one finds a target.
void LogicThink_ChooseUnionSP(int32 Union, bool bPost);
// Clears the unit fields of the union's pre or post SP sequence and, when the
// sequence has an LTUo with an LTU, gives every enabled unit its target
// (action 6 on itself when none); with bRethink the union's logic_flag bit 1
// is set around each search. The count of units that found a target; a
// sequence without a finding unit loses its union fields.
int32 LogicThink_ChooseUnitsSP(int32 Union, bool bPost, bool bRethink);
// Every enabled unit's target step with the union's LTUo (KeyMax of it),
// counting key actions; bMarkAnonymous marks anonymous actions.
void LogicThink_ThinkUnits(int32 Union, int32 Ltuo, bool bMarkAnonymous);

// Do(unit, row) for every enabled unit of the union, in slot order.
template <class FDo> void LogicThink_ForEachEnabledUnit(int32 Union, FDo Do)
{
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        if (BattleUnit_IsEnable(Unit) == 1)
            if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
                Do(Unit, *R);
    }
}
