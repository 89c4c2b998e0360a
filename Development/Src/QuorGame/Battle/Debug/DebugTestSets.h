// Small test programs of the battle, called by name from the debug console:
// unit models, motions, weapons, positions, collisions, timelines, statuses,
// ragdolls, reinforcements, loading, pad input and the data layout. Two of
// them are pages of the in-battle debug menu (the 72-unit load test and the
// 60-step random test).
//
// Every function takes and returns int32; one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Unit models and motions. A unit given as (side, union, slot) is made into a
// unit id by _Prog_MakeUnitId.
int32 TestBattleEntry(int32 Unit, int32 Model, int32 X, int32 Y, int32 Rot);
int32 TestBattleUnitControlInit();
int32 TestBattleUnitControlMain();
int32 TestBattleUnitMotionControl();
int32 TestBattleUnitWeaponChange();
int32 TestBattleUnitControlChange();
int32 TestBattleManyPeopleAddUnion(int32 Side, int32 Union, int32 Model, int32 X, int32 Y, int32 Angle,
                                   int32 Spread);
int32 TestBattleManyPeopleAddZodiac(int32 Side, int32 Union, int32 Model, int32 X, int32 Y, int32 Angle);
int32 TestBattleManyPeopleLoadTestInit();
int32 TestBattleManyPeopleLoadTestMain();
int32 testCreateUnion(int32 A, int32 B, int32 C, int32 D);
int32 TestBattleChangePos(int32 Side, int32 Union, int32 Slot, int32 X, int32 Y, int32 Rot);
int32 TestBattleMoveTestInit();
int32 TestBattleMoveTestStep();
int32 TestBattleCollisionTestInit();
int32 TestBattleCollisionTestStep();
int32 TestBattleRotateJinCheck();
// Count units (at most 80) of Model on a grid of ten columns.
int32 DebugBattle_CreateBattleUnit_FR(int32 Count, int32 Model);
int32 DebugBattle_CreateBattleUnit_FR2(int32 Count, int32 Model, int32 Gap);
int32 DebugBattle_PlayRagdoll_FR(int32 Count, int32 A, int32 B);
// The distance between two test units made by creation kind 0-2; -1 for
// another kind.
int32 DebugBattle_CreateModelAndGetPos(int32 Kind, int32 Model);
int32 DebugBattle_SpawnUnit(int32 Model);
int32 DebugMonsSpAction_ChangeMotionType(int32 Unit, int32 Type);

// Timelines, sound and effects.
int32 TestBattleRunCommonVorl(int32 Id);
int32 TestBattleKillCommonVorl();
int32 TestBattleCheckVorlRunning();
int32 DebugBattle_TestComplexVorl(int32 Unused, int32 Bits);
int32 DebugBattle_BadStatusReleaseTest(int32 Effect);
int32 DebugBattle_PlayPopUpVorl(int32 Value);
int32 DebugBattle_BindEscapeVorl(int32 Unit);
int32 DebugBattle_PlayCachedVoice(int32 A, int32 B, int32 C);
int32 DebugBattle_PlaySequenceMessage(int32 Id);
int32 DebugBattle_BlowPawn(int32 bOn);
int32 DebugBattle_PlayDemise(int32 Unit, int32 Demise, int32 bAuto);
int32 DebugBattleTestCall_Prog_CreateUnitModelReinForceInit();

// Statuses, critical triggers and calculation.
int32 Debug_UnionStatusTest();
int32 Debug_UnitStatusTest();
int32 Debug_UnionStatusApply(int32 Union, int32 Status);
int32 DebugBattle_ApplyUnionBadStatus(int32 Union, int32 Status);
int32 DebugBattle_CheckUnionIsBadStatus(int32 Union, int32 Status);
int32 Debug_SetCT100();
int32 Debug_SetCTAuto(int32 Rate);
// Damage share in percent of hit Level of a Hits-hit attack: 0 for a level
// outside the row, 100 for a hit count other than 1-4.
int32 DebugUnitDamage_GetHitLevelDamageRate(int32 Level, int32 Hits);

// Reinforcements.
int32 DebugBattle_CreateFakeReinforce(int32 Angle);
int32 DebugBattle_CreateFakeReinforce2(int32 Count, int32 Angle);
int32 DebugBattle_FillTestDataEncountReinforce();
int32 DebugBattle_Call_SortEncountReinforce();

// Loading and memory.
int32 DebugBattle_ClearLoadQueue();
int32 DebugBattle_AddLoadQueue(int32 Kind, int32 Id);
int32 DebugBattle_StartLoad(int32 bAsync);
int32 DebugBattle_ReleaseResident(int32 Kind, int32 Id);
int32 DebugBattle_ForceGarbageCollection();

// Other tests.
int32 TestBattleCallDummyFunction();
int32 TestBattleGamePadFunctionCheck(int32 Player);
int32 TestBattleWriteDataForEndianCheck();
int32 wvTest3();
int32 wvTest2(int32 Material);
// 0; the step answers 0 until its 60th call, then 1.
int32 GerlundDebug_Init();
int32 GerlundDebug_Step();
int32 DebugBattle_TestFunc0(int32 X);
int32 DebugBattle_TestFunc1(int32 X);
int32 DebugBattle_TestFunc(int32 Flag, int32 Unused);
int32 DebugBattle_PreprocessTestCompile(int32 Result);
int32 DebugBattle_CompilerCheck();
int32 DebugBattle_LoopTest();
int32 DebugBattle_JXConditionDebug();
int32 ScriptDebug_StartUp();
int32 Debug_ReturnArgument(int32 X);
int32 DebugBattle_GetMenuOKButton();
int32 DebugScript_SetPartyTalk_Many();
int32 DebugScript_SetPartyTalk();
int32 DebugScript_SetPartyTalk_Raw();
int32 DebugScript_ChangeUnitEq();
int32 DebugUnionMove_Init();
int32 DebugUnionMove_Exec();
