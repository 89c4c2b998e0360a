// Entry of a unit into battle: its t_unit_battle row is filled from its source
// row (setup), the game side is asked to load its character and weapons
// (preload), and once the load is done the unit's model is created and the
// unit becomes enabled (preload step, once per frame).
//
// Unions and slots are side-local (union 0-7, slot 0-4); a bad pair is
// reported. Model creation kinds (create_type): 0 battle start, 1
// reinforcement (the battle host builds the pawn later), 2 battle event.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Platform/Core/CoreTypes.h"

// Setup of a party unit from a t_unit_param row: 1 for a bad pair, else 0.
int32 BattleUnitPlayer_SetupUnitParam(int32 Union, int32 Slot, int32 Character, int32 X, int32 Y, int32 Angle,
                                      int32 JinX, int32 JinY);
int32 BattleUnitPlayer_SetupUnitParam_Direct(int32 Unit, int32 Character, int32 X, int32 Y, int32 Angle,
                                             int32 JinX, int32 JinY);
// Setup of a monster unit from a unit_battle_monster row; the battle
// parameters are then built from the monster and formation rows. 1 for a bad
// pair, else 0.
int32 BattleUnitMons_SetupUnitParam(int32 Union, int32 Slot, int32 Monster, int32 Level, int32 HpPercent,
                                    int32 X, int32 Y, int32 Angle, int32 Formation, int32 JinX, int32 JinY,
                                    int32 Style);
int32 BattleUnitMons_SetupUnitParam_Direct(int32 Unit, int32 Monster, int32 Level, int32 HpPercent, int32 X,
                                           int32 Y, int32 Angle, int32 Formation, int32 JinX, int32 JinY,
                                           int32 Style);
// First values of the unit before its battle parameters are built. -1.
int32 BattleUnitPlayer_CopyParam_Direct(int32 Unit, int32 Character);
int32 BattleUnitMons_CopyParam_Direct(int32 Unit, int32 Monster, int32 Level, int32 HpPercent);
int32 BattleUnitPlayer_SetunitCollisionWeight_Direct(int32 Unit, int32 Character);
int32 BattleUnitPlayer_InitEquipmentWeaponParam(int32 Character);
int32 BattleUnitPlayer_ApplySpecialParam_Direct();
int32 BattleUnit_SetFirstPosition_Direct(int32 Unit, int32 X, int32 Y, int32 Angle);
int32 BattleUnit_SetJinOffsetPosition_Direct(int32 Unit, int32 X, int32 Y);
int32 BattleUnit_GetAngle(int32 Unit);

// Preload requests. preload_id: -1 nothing pending, -2 create without
// waiting, 0 on a load handle, another negative value keeps waiting. A request
// the game side cannot take is reported and leaves nothing pending. -1.
int32 BattleUnit_StartPreLoadDirect(int32 Unit, int32 CharaRow, int32 ModelA, int32 ModelB, int32 ModelC,
                                    int32 ModelD, int32 CreateType, int32 bSummon);
int32 BattleUnitPlayer_StartPreLoad(int32 Union, int32 Slot, int32 CharaRow, int32 bSummon);
int32 BattleUnitMons_StartPreLoad(int32 Union, int32 Slot, int32 CharaRow, int32 ModelA, int32 ModelB,
                                  int32 ModelC, int32 ModelD, int32 CreateType, int32 bSummon);
// One step: creates at most one model whose load is done; returns the number
// of units still waiting. A unit whose pawn is already live counts as done.
int32 BattleUnit_PreloadStep();
// Create the unit's model by its create_type; a bad pair, a bad create_type
// or a refusal of the game side is reported. -1.
int32 BattleUnitPlayer_CreateModel(int32 Union, int32 Slot);
int32 BattleUnitMons_CreateModel(int32 Union, int32 Slot);
// First thinking of a summoned union (bit 1 of the entry-model flags): 0 for
// a non-summon, else -1.
int32 BattleUnitSummons_SetupThink(int32 Unit, int32 EntryModel);
// Builds a summoned unit from an item key (a t_unit_param or
// unit_battle_monster row) and its one-unit union. -1.
int32 BattleUnitUnion_MakeParam_Summon(int32 Union, int32 Unit, int32 SourceKey, int32 Summoner);

// The unit_battle_monster and unit_characters rows that entry reads, or
// nullptr and a report.
const FQuorPlanDataunit_battle_monsterSt* BattleUnitEntry_MonsterRow(int32 Monster);
const FQuorPlanDataunit_charactersSt* BattleUnitEntry_CharaRow(int32 Row);
