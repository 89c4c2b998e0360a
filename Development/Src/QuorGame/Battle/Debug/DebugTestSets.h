// The battle test sets: small test programs for unit models, motions,
// weapons, positions, collisions, timelines, statuses, ragdolls,
// reinforcements, pad input and data layout, called by name from the console
// (two are items of the in-battle debug menu). Every one returns -1 unless
// its comment says otherwise.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Unit models and motions.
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
int32 DebugBattle_CreateBattleUnit_FR(int32 Count, int32 Model);
int32 DebugBattle_CreateBattleUnit_FR2(int32 Count, int32 Model, int32 Gap);
int32 DebugBattle_PlayRagdoll_FR(int32 Count, int32 A, int32 B);
// The distance of the two units created (kind 0-2), -1 for another kind.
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
// Damage share in percent of hit Level of a multi-hit attack of Hits hits.
int32 DebugUnitDamage_GetHitLevelDamageRate(int32 Level, int32 Hits);

// Reinforcements.
int32 DebugBattle_CreateFakeReinforce(int32 Angle);
int32 DebugBattle_CreateFakeReinforce2(int32 Count, int32 Angle);
int32 DebugBattle_FillTestDataEncountReinforce();
int32 DebugBattle_Call_SortEncountReinforce();

// Load and memory.
int32 DebugBattle_ClearLoadQueue();
int32 DebugBattle_AddLoadQueue(int32 Kind, int32 Id);
int32 DebugBattle_StartLoad(int32 bAsync);
int32 DebugBattle_ReleaseResident(int32 Kind, int32 Id);
int32 DebugBattle_ForceGarbageCollection();

// Others.
int32 TestBattleCallDummyFunction();
int32 TestBattleGamePadFunctionCheck(int32 Player);
int32 TestBattleWriteDataForEndianCheck();
int32 wvTest3();
int32 wvTest2(int32 Material);
int32 GerlundDebug_Init();
// 0 for the first 59 steps, 1 from the 60th on.
int32 GerlundDebug_Step();
int32 DebugBattle_TestFunc0(int32 X);
int32 DebugBattle_TestFunc1(int32 X);
int32 DebugBattle_TestFunc(int32 bFlag, int32 Unused);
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
