// Console tools that steer a running battle: the battle step and menu,
// statuses, HP, AP and tension, idle-battle orders, angle, lock-up and target
// checks, bit-flag prints and the sequence-end check list. Every unit or union
// typed at the console is checked and refused with a warning when it is out of
// range; a function with nothing to report returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 DebugOstraBreakSequence();
int32 DebugOstraRaiseSequence();
int32 DebugOstraCSetMenuSituation(int32 Situation);
int32 DebugOstraUpdateMenu();
int32 DebugOstra_RequestFumbleSignal(int32 Value);
int32 DebugOstra_OpenSeqMsg(int32 Value);
int32 DebugOstra_PollingSeqMsg();
int32 DebugOstra_ForceEndSeqMsg();
int32 DebugOstra_DispLinkNum();
int32 DebugOstraQuickReward();

int32 DebugOstraUnitStatusToggle(int32 StatusPlusOne);
int32 DebugOstraUnionStatusToggle(int32 StatusPlusOne);
int32 DebugOstraFinalSpark(int32 Union);
int32 DebugOstraMasterSpark(int32 Union, int32 Percent);
int32 DebugOstra_Renzokuma(int32 Union);
int32 DebugOstra_MoraleUp();
int32 DebugOstra_ResetUnionTarget();

int32 DebugOstra_IdleVorl_Run(int32 Unit);
int32 DebugOstra_Idle_SetAction(int32 Unit, int32 Target);
int32 DebugOstra_Idle_SetMove(int32 Unit, int32 Target, int32 Command, int32 Value);
int32 DebugOstra_Idle_SetTurn(int32 Unit, int32 Target);
int32 DebugOstra_IdleBattle_KillAll();
int32 DebugOstra_Do_Idle();
int32 DebugOstra_Do_Idle2();
int32 DebugOstra_IdleExecuteDump();
int32 DebugOstra_AngleBugCheck0();
int32 DebugOstra_AngleBugCheck1();
int32 DebugOstra_AngleBugCheck10();
int32 DebugOstra_AngleBugCheck11(int32 Command, int32 Value);
int32 DebugOstra_AngleBugCheck_Delete();

int32 DebugOstra_AngleBugCheck3();
int32 DebugOstra_AngleBugCheck12();
int32 DebugOstra_TargetedCheck();
int32 DebugOstra_LockupCheck_All();
int32 DebugOstra_LockupCheck_Active();
int32 DebugOstra_UnitEnableCheck();
int32 DebugOstra_LogicDataCheck_Union();
int32 DebugOstra_LogicDataCheck_Unit();
int32 DebugOstra_BITFLG_OUTPUT(int32 Flags);
int32 DebugOstra_BITFLG_TEST();
int32 DebugOstra_CalcActingCost(int32 Unit, int32 Target, int32 Action);

int32 DebugOstraTest(int32 A, int32 B);
int32 DebugOstra_GetUnionDiffAngle(int32 A, int32 B);
int32 DebugOstra_GetUnitDiffAngle(int32 A, int32 B);
int32 DebugOstra_GetUnionDistance(int32 A, int32 B);
int32 DebugOstra_GetLogLevel();
int32 DebugOstra_GetLogMask();
int32 DebugOstra_CheckNum(int32 Row);
int32 DebugOstra_Power(int32 A, int32 B);
int32 DebugOstra_xor_test(int32 A, int32 B);
int32 DebugOstra_shift_test(int32 A);
int32 DebugPavo_CheckEndian();
int32 DebugPavo_BootWarningDialog();

int32 DebugOstra_ClearUnionList();
int32 DebugOstra_ClearUnitList();
int32 DebugOstra_SetUnionList(int32 Index);
int32 DebugOstra_SetUnitList(int32 Index);
int32 DebugOstra_InitUnionList(int32 Index);
int32 DebugOstra_InitUnitList(int32 Index);
int32 DebugOstra_GetUnionList(int32 Index);
int32 DebugOstra_GetUnitList(int32 Index);
int32 DebugOstra_DumpUnionList();
int32 DebugOstra_DumpUnitList();
