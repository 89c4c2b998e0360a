// The door of the battle logic: the entry that builds a battle from the
// encounter rows, the frame step with its main-step machine, the model
// preload callback and the load queue.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Main steps of the frame step.
inline constexpr int32 BATTLE_MAINSTEP_BATTLE = 0;
inline constexpr int32 BATTLE_MAINSTEP_EVENT = 1;
inline constexpr int32 BATTLE_MAINSTEP_MESSAGE = 2;
inline constexpr int32 BATTLE_MAINSTEP_DEBUG_MENU = 3;

int32 Script_InitBattleMain();
int32 Script_StepBattleMain();
int32 Script_PreloadResetStartCallback(int32 Unit, int32 Preload);
int32 QuorGame_StartGame_LoadStart(int32 bFlag);
int32 QuorGame_StartNewGame_CheckLoading();
int32 BattleMain_LoadAIMap();
