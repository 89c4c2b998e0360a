// What a unit is before a battle: its character row (unit_characters), its
// monster row (unit_battle_monster) or party-character row (unit_battle_pc)
// and its class row, and the unit tests that read them: race, emblem, turn
// speed, collision size, voice, damage pop-up, boss and conqueror monsters,
// class, breed, battle level, front and rear of the formation.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

using FUnitCharactersRow = FQuorPlanDataunit_charactersSt;
using FUnitMonsterRow = FQuorPlanDataunit_battle_monsterSt;
using FUnitPcRow = FQuorPlanDataunit_battle_pcSt;
using FUnitClassRow = FQuorPlanDataunit_classSt;

// Source rows of a unit, read through the ids its record holds; nullptr when
// an id names no row of the loaded sheet (a bad id is reported, a cleared one
// of -1 is not where it means "none").
const FUnitCharactersRow* BattleUnitSource_CharacterRow(int32 Unit);
const FUnitMonsterRow* BattleUnitSource_MonsterRow(int32 Unit);
const FUnitPcRow* BattleUnitSource_PcRow(int32 Unit);
const FUnitClassRow* BattleUnitSource_ClassRow(int32 Unit);

// Character tests: 1/0, or the field; 0 when the unit has no character row.
int32 BattleUnit_IsRaceXX(int32 Unit, int32 Breed);
int32 BattleUnit_IsEmblemXX(int32 Unit, int32 Emblem);
int32 BattleUnit_GetTurnSpeed(int32 Unit);
int32 BattleUnit_GetModelCollisionX(int32 Unit);
// btl_voice_chara; reports and gives -1 without a character row.
int32 BattleUnit_GetBtlVoiceChara(int32 Unit);
// 1 when pop-ups sit at ground level; reports and gives 0 without a character row.
int32 BattleUnit_IsDamagePopupPositionGround(int32 Unit);

// Monster tests. Conquerors are monster rows 1482-1489.
int32 BattleUnit_IsBossUnit(int32 Unit);
int32 BattleUnit_IsConquerorUnit(int32 Unit);
// The first enemy unit (40-79) that is a conqueror, -1 when there is none.
int32 BattleUnit_SearchConquerorUnitId();

// Class, breed and level.
int32 BattleUnit_GetClass(int32 Unit);
int32 BattleUnit_SetClass_Direct(int32 Unit, int32 Class);
int32 BattleUnit_IsClassXX(int32 Unit, int32 Class);
int32 BattleUnit_IsClassTypeXX(int32 Unit, int32 Type);
int32 BattleUnit_IsClassCategoryXX(int32 Unit, int32 Line);
int32 BattleUnit_GetClassLevel(int32 Unit);
int32 BattleUnit_GetClassRank(int32 Unit);
int32 BattleUnit_GetUnitBreed_Direct(int32 Unit);
int32 BattleUnit_SetUnitBreed_Direct(int32 Unit, int32 Breed);
int32 BattleUnit_GetBreedCategory_Direct(int32 Unit);
int32 BattleUnit_SetBreedCategory_Direct(int32 Unit, int32 Category);
int32 BattleUnit_GetBtlLv(int32 Unit);
int32 BattleUnit_SetBtlLv(int32 Unit, int32 Level);

// Place of the unit in its union's formation: 1 at the front / rear.
int32 BattleUnit_IsJinPositionEqFront(int32 Unit);
int32 BattleUnit_IsJinPositionEqRear(int32 Unit);
