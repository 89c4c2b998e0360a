// The battle's links to the world around it: the encounter and closure
// timelines, the battle chain carried from battle to battle, the battle
// events through which a map's Kismet sequence takes over at fixed points of
// the turn, and the operations those sequences call.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Battle event types: battle start, turn start, sequence end, turn end, all
// enemies down.
inline constexpr int32 BATTLE_EVENT_COUNT = 5;
// The global work flag a Kismet sequence sets to end the running event.
inline constexpr int32 BATTLE_EVENT_END_FLAG = 106079;
inline constexpr int32 BATTLE_CHAIN_MAX = 9999;
inline constexpr int32 BATTLE_CHAIN_ACHIEVEMENT = 2;
// Common timelines of a reinforcement event (player side, enemy side).
inline constexpr int32 REINFORCE_VORL_PLAYER = 83;
inline constexpr int32 REINFORCE_VORL_ENEMY = 84;
// The event reinforcement that enters with union status 59.
inline constexpr int32 EVENT_REINFORCE_MARKED_ROW = 8090;
inline constexpr int32 EVENT_REINFORCE_MARKED_STATUS = 59;

// ---- Encounter timelines ----

int32 BattleEncounter_PlayEncountVorl(int32 SpecialBattle, int32 bFlag);
int32 BattleEncounter_PlayEncounterFadeInVorl(int32 SpecialBattle);
int32 BattleEncounter_PlayClosureVorl();
int32 BattleEncounter_ResetPlayEncounterFadeInVorlFlag();
int32 BattleEncounter_SetPlayEncounterFadeInVorlFlag();
int32 BattleEncounter_GetPlayEncounterFadeInVorlFlag();
int32 BattleEncounter_PlayClosureFadeInVorl();
int32 BattleEncounter_PlayDispLinkNum(int32 SpecialBattle, int32 Unused);

// ---- Chain ----

int32 BattleChain_Set(int32 Count);
int32 BattleChain_GetChainCount();
int32 Script_BattleChain_GetChainCount();
// Chain + 1 (held at 9999), mirrored into the system work and its maximum.
int32 BattleChain_AddOne();
int32 BattleChain_Reset();
int32 Script_BattleChain_Reset();

// ---- Battle events ----

int32 BattleEventCtrl_Init();
// 1 when the map requests an event of the type.
int32 BattleEventCtrl_CheckStartEvent(int32 Type);
int32 BattleEventCtrl_StartEvent(int32 Type);
// 1 once the running event has ended (0 while units wait for their model).
int32 BattleEventCtrl_CheckEndEvent(int32 Pending);
int32 BattleEventCtrl_EndEvent();
int32 BattleEvent_CtrlEndEventThinkReinforce();

// ---- Kismet operations of a battle event ----

int32 Script_BattleEventCtrl_GetMonsterUnionCountMax();
int32 Script_BattleEventCtrl_GetMonsterUnionCount();
int32 Script_BattleEventCtrl_AIMapLoadAsync(int32 Map);
int32 Script_BattleEventCtrl_AIMapIsLoadAsyncDone();
int32 Script_BattleEventCtrl_EntryReinForce();
int32 Script_BattleEventCtrl_EntryReinForceIndex(int32 PositionRow, int32 Side, int32 EntryId);
int32 Script_BattleEventCtrl_EntryReinForce_Raw(int32 UnionRow, int32 X, int32 Y, int32 Degrees,
                                                int32 bThink);
int32 Script_BattleEventCtrl_PlayReinForceVorl(int32 bEnemy);
int32 Script_BattleEventCtrl_IsPlayingReinForceVorl();
int32 Script_BattleEventCtrl_MatineeCameraStart();
int32 Script_BattleEventCtrl_MatineeCameraEnd();
// 0 with the event_morals row's change applied; 1 for a row outside the sheet.
int32 Script_BattleEventCtrl_ChangeMoral(int32 Row);
int32 Script_BattleEventCtrl_BattleMenuPush(int32 Type);
int32 Script_BattleEventCtrl_BattleMenuPop();
// 2 monster, 1 guest player unit, 0 other player unit.
int32 Script_BattleEventCtrl_GetPawnType(int32 Unit);
int32 Script_BattleEventCtrl_IsConquerorStatusSeriousness();
