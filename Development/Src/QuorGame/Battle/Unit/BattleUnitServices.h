// Services of the battle units and flow that the battle calculation calls.
//
// Least bodies until the unit and flow code is built: the record tests below
// are complete; the impress sums, the sequence query and the status formula
// run answer through the hooks of FBattleUnitStandIns (0 when unset), and the
// status counters and timers live in a table of their own.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

// 1 when bit 10 of the action's attribute flags is set (reporting a multi
// attack action without bits 1, 2 or 6 of its control flags), else 0.
int32 BattleActionData_IsMultiAttackAction(int32 Action);

// The unit in slot 0-4 of the union when it is entered and valid, else -1.
int32 BattleUnion_IsUnitEnableDirect(int32 Union, int32 Slot);
// 1 for a valid unit with unit status 1 or 2, 0 for a valid living unit, -1
// for an invalid one.
int32 BattleUnit_IsBadStatus_Dead(int32 Unit);
// 1 when the enabled union holds a valid unit that is not dead.
int32 BattleUnion_CheckUnitExist(int32 Union);
// Slots of the union holding a valid living unit; 0 for union -1.
int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union);
// Living units of an enabled union, 0-5.
int32 BattleUnion_GetEnableUnitCount(int32 Union);

int32 BattleUnit_MakeParam_GetImpressHosei(int32 Unit, int32 Code);
int32 BattleUnit_MakeParam_GetCommandActHosei(int32 Unit, int32 Code);
int32 BattleUnit_MakeParam_CheckSpBreed(int32 Unit, int32 Breed);
int32 BattleUnit_MakeParam_GetSpBreedNum(int32 Unit, int32 Breed);
int32 BattleUnit_MakeParam_CheckSpBreedCategory(int32 Unit, int32 Category);
int32 BattleUnit_MakeParam_GetSpBreedCategoryNum(int32 Unit, int32 Category);
int32 BattleUnit_MakeParam_GetRepealUnitStatus(int32 Unit, int32 Status);
int32 BattleUnit_MakeParam_GetRepealUnionStatus(int32 Unit, int32 Status);

int32 BattleSequence_IsLastUnit_In_SameUnion(int32 Unit);

// Store the value unchanged (the unit module's limits come with it).
int32 BattleUnit_SetHPMax_Direct(int32 Unit, int32 Value);
int32 BattleUnit_SetHPNow_Direct(int32 Unit, int32 Value);
int32 BattleUnit_SetAPMax_Direct(int32 Unit, int32 Value);
int32 BattleUnit_SetAPCharge_Direct(int32 Unit, int32 Value);

int32 _StatusControl_GetUnitStatusCounter(int32 Unit, int32 Status);
int32 _StatusControl_SetUnitStatusCounter(int32 Unit, int32 Status, int32 Value);
int32 _StatusControl_GetUnitStatusTimer(int32 Unit, int32 Status);
int32 _StatusControl_SetUnitStatusTimer(int32 Unit, int32 Status, int32 Turns);
int32 _StatusControl_GetUnionStatusTimer(int32 Union, int32 Status);
int32 _StatusControl_SetUnionStatusTimer(int32 Union, int32 Status, int32 Turns);
// Returns 0 (nothing to bring up to date without the effect timeline).
int32 _StatusControl_BindVorlAdjust(int32 Unit);
// 0 for unit -1 or (with CheckDead) a dead unit; else the hook's answer.
int32 _StatusControl_CallCalcFuncByUnitOfStatusChangeUnion(int32 Unit, int32 Status, int32 Formula,
                                                           int32 CheckDead, int32 UseFirst);

struct FBattleUnitStandIns
{
    std::function<int32(int32 Unit, int32 Code)> ImpressHosei;
    std::function<int32(int32 Unit, int32 Code)> CommandActHosei;
    std::function<int32(int32 Unit, int32 Breed)> SpBreedNum; // also answers CheckSpBreed (non-zero: 1)
    std::function<int32(int32 Unit, int32 Category)> SpBreedCategoryNum; // also CheckSpBreedCategory
    std::function<int32(int32 Unit, int32 Status)> RepealUnitStatus;
    std::function<int32(int32 Unit, int32 Status)> RepealUnionStatus;
    std::function<int32(int32 Unit)> IsLastUnitInSameUnion;
    std::function<int32(int32 Unit, int32 Status, int32 Formula, int32 UseFirst)> RunUnionStatusFormula;
    std::function<void(int32 Unit)> OnBindVorlAdjust;
};

FBattleUnitStandIns& BattleUnitStandIns();
// Clears the hooks, the counters and the timers.
void BattleUnitStandIns_Reset();
