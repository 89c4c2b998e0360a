// The end of a battle: victory presentation, pre-result and results, game
// over, the closure and the hand-back to the field or the title; the win
// motions and the play-speed control.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Step work of the turn machine: victory start (27), fanfare (28),
// pre-result (29), game over (33) and closure (35).
int32 BattleMain_VictoryStart();
int32 BattleMain_VictoryFanfareStep();
int32 BattleMain_PreResultStep();
int32 BattleMain_GameoverStart();
int32 BattleMain_ClosureStep();

int32 BattleMain_PcWInMotionCounterSet();
int32 BattleMain_PcWinMotionStep(int32 SpecialBattle);
int32 BattleMain_CtrlWinMotion();
int32 BattleMain_SearchWinCameraTarget();
int32 Script_BattleMain_BattleResultMenu_EndCallback();
int32 Script_BattleMain_BattleGameoverMenu_EndCallback();
int32 BattleMain_BattleEnd(int32 bToTitle);
int32 Script_BattleMain_BattleEnd();
int32 BattleMain_BindChangeGameoverCamera();
int32 BattleMain_SetDestroyAnimateMonsterUnion();

int32 BattleMain_SpeedCtrl_SetHiSpeed();
int32 BattleMain_SpeedCtrl_SetNormalSpeed();
int32 BattleMain_SpeedCtrl_IsHiSpeed();
int32 BattleMain_SpeedCtrl_SetSpeed_At_BattleStart();
int32 BattleMain_SpeedCtrl_SetSpeed_At_TurnStart();
int32 BattleMain_SpeedCtrl_SetSpeed_At_OpenBattleMenu();
int32 BattleMain_SpeedCtrl_SetNormalSpeed_At_BattleEnd();
