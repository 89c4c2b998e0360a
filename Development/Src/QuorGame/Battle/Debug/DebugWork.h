// The debug work switches of t_debug_work (rows 0, 1 and 6) and the debug
// print channels of the battle code.
//
// Every function takes and returns int32; one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Debug display mode 0, 1 or 2.
int32 DebugScript_ResetToggleWindow();
int32 DebugScript_ToggleWindow();
int32 DebugScript_GetDebugWindowID();

int32 DebugBattle_SetNoBtlSpeedChange(int32 Value);
int32 DebugBattle_IsNoBtlSpeedChange();
int32 DebugScript_PartyTalk_SetDebugMode(int32 Value);
int32 DebugScript_PartyTalk_GetDebugMode();
int32 DebugScript_SetBtlReward_Zero(int32 Value);
int32 Debug_GetBtlRewardZeroFlag();
int32 DebugScript_SetForcedJinEnhance(int32 Value);
int32 DebugScript_GetForcedJinEnhance();

// Skill growth multipliers of growth modes 1-8, clamped to +-100000000. Mode 0
// of the non-raw setter sets all eight.
int32 DebugBattle_ForceExp_SetSkillGrowthMode_Raw(int32 Mode, int32 Value);
int32 DebugBattle_ForceExp_SetSkillGrowthMode(int32 Mode, int32 Value);
int32 DebugBattle_ForceExp_GetSkillGrowthMode(int32 Mode);

// Forcings of the battle calculation and the voices.
int32 _VoiceDebug_SetIgnoreCount(int32 Value);
int32 _VoiceDebug_IsIgnoreCount();
int32 _CalcDebug_SetForceStatusHit(int32 Value);
int32 _CalcDebug_GetForceStatusHit();
int32 _CalcDebug_ResetForceStatusHit();
// Forced number of follow-up attacks, -1 (off) to 4.
int32 _CalcDebug_SetForceAddDamageNum(int32 Count);
int32 _CalcDebug_GetForceAddDamageNum();
int32 _CalcDebug_ResetForceAddDamageNum();
// Forced reaction 2-5 (parry, avoid, weapon guard, shield guard), 0 off.
int32 _CalcDebug_SetForceReaction(int32 Kind);
// 0 when off, 1 when Kind is the forced reaction, -1 otherwise.
int32 _CalcDebug_GetForceReaction(int32 Kind);
int32 _CalcDebug_ResetForceReaction();
// Two bits per critical trigger 1 and 2: 1 forces success, 2 failure.
int32 _CalcDebug_SetForceCT(int32 Trigger, int32 Value);
int32 _CalcDebug_GetForceCT(int32 Trigger);
int32 _CalcDebug_ResetForceCT();

// 1 when debug switch Switch (bit Switch of global work value 6222) is on; 0
// for a switch outside 0-31.
int32 DebugOstra_DebugFlg_Check(int32 Switch);

// Print channels: a level of 0 or more opens the channel at that level, a
// negative level closes it.
int32 _BgmDebug_SetPrint(int32 Level);
int32 _VoiceDebug_SetPrint(int32 Level);
int32 _StatusDebug_SetPrint(int32 Level);
int32 _CalcDebug_SetPrint(int32 Level);
int32 _MoralDebug_SetPrint(int32 Level);
int32 DebugScript_SetPrintMode_UlfMask01();
int32 Debug_SetUnitGrowthPrintff();
