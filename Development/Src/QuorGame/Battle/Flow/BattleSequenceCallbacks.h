// The callbacks of the sequence player: before, during and after each entry
// of the sequence list, lock-up moves, waits, style changes and the special
// arts that end a battle; and the turn machine's checks on a playing set.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 Script_BattleSequence_Next_Callback(int32 Seq, int32 Count);
int32 Script_BattleSequence_PlayVorl_Callback(int32 Seq, int32 Count);
int32 Script_BattleSequence_End_Callback(int32 Seq, int32 Count);
int32 Script_BattleSequence_PlayLockupVorl(int32 Seq);
int32 Script_BattleSequence_IsStopRequesting();
int32 Script_WaitingSequenceCallBack(int32 Unit);
int32 Script_BattleSequence_ChangeStyleCallBack(int32 Seq);
int32 Script_BattleSequence_GodSpecialArtsCallback(int32 Seq);
// 1 while the set plays (or a death timeline or a model load holds it).
int32 BattleSequence_IsExec(int32 Pending);
int32 BattleWaitSequence_IsRunnning(int32 Pending);
int32 BattleWaitSequence_StartSequence(int32 Count);
int32 BattleSequence_NotifyThinkAIUnionSequenceEnd();
int32 BattleSequence_Refresh_LockupStatus();
int32 BattleSequence_Refresh(int32 Seq, int32 Count);
int32 BattleSequence_Refresh_SEQ0000(int32 Seq);
int32 BattleSequence_Refresh_SEQ0100(int32 Seq);
int32 BattleSequence_ListCtrl_Cut(int32 Seq, int32 Unit);
int32 BattleSequence_AddonCalcResult(int32 Seq);
int32 BattleSequence_AddonPoisonDamage(int32 Seq);
int32 BattleSequence_CreateOverDriveAction(int32 Seq, int32 Unit);
int32 BattleSequence_ReplaceActionUnisonMagic(int32 Seq, int32 Count, int32 Unit);
int32 BattleSequence_ReplaceActionOrderByUnisonMagic(int32 Unit);
int32 BattleSequence_CutSequence_By_UnisonMagic(int32 Seq);
int32 BattleSequence_AddListCtrl_TempDelay_Flag(int32 Seq);
int32 BattleSequence_DelayList_By_TempDelayFlag(int32 Seq);
int32 BattleSequence_ClearAllByPartyUnionAllDead(int32 Seq);
int32 BattleSequence_ResetOnceSPCTRL();
int32 BattleSequence_PlayLockupVoice(int32 Union0, int32 Union1, int32 Type);
