// The door of the battle logic: the entry that builds a battle from the
// encounter rows, the frame step with its main-step machine, the model
// preload callback, the load queue and the game-wide boot work of a new or
// loaded game.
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

// New game (arguments only traced): the boot work. Loaded game: the load
// flags of the player units cleared.
int32 Script_NewGameCallback(int32 A, int32 B);
int32 Script_LoadGameCallback(int32 A, int32 B);
// Presets, equipment and items of every character, the carried chain
// cleared, the party's work, key items and battle rank set for a new game.
int32 Script_BattleWork_BootInitialize();
int32 BattleWork_BootInitialize_PlayerUnit();
int32 BattleWork_BootInitialize_BattleStatus();
int32 DebugBattleWork_BootInitialize();
// Debug: adds the test weapon to the store and puts it on character 0's main
// slot; reported, and nothing put on, when the store did not take it.
int32 DebugBattleWork_QuorWeaponAttach();
