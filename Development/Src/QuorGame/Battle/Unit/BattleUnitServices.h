// Services of the battle units and flow that the battle calculation calls.
//
// Least bodies until the unit and flow code is built, all in
// BattleUnitStandIns.cpp: the record tests and the fields kept in the records
// are complete, and the rest are stand-ins (BattleStandIn.h) that answer their default.
// The unit operations already built are declared in their own headers,
// included here for the calculation.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleLogicTest.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMorale.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Development/Src/QuorGame/Battle/Unit/MonsterBattleParam.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitDamage.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMapSymbol.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleReinforce.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleExtraBattle.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionEntry.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitEntry.h"
#include "Platform/Core/CoreTypes.h"

// Slots of the union holding a valid living unit; 0 for union -1.
int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union);

// Stand-ins answering their default. X(Name, default answer, (parameters), arguments...)
#define VDK_UNIT_STANDINS(X)                                                                                 \
    X(BattleSequence_IsLastUnit_In_SameUnion, 0, (int32 Unit), Unit)                                         \
    X(VFX_BR_Function_Hit, 0,                                                                                \
      (int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY, int32 PosZ, int32 Target,  \
       int32 Action, int32 AttackIndex, int32 bVisual, int32 HitLevel, int32 HitLevelMax, int32 CalcWork),   \
      Line, Count, Flag, Caster, PosX, PosY, PosZ, Target, Action, AttackIndex, bVisual, HitLevel,           \
      HitLevelMax, CalcWork)                                                                                 \
    X(VFX_BR_Function_Avoid, 0,                                                                              \
      (int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY, int32 PosZ, int32 Target,  \
       int32 Action, int32 AttackIndex, int32 bVisual, int32 HitLevel, int32 HitLevelMax, int32 CalcWork),   \
      Line, Count, Flag, Caster, PosX, PosY, PosZ, Target, Action, AttackIndex, bVisual, HitLevel,           \
      HitLevelMax, CalcWork)                                                                                 \
    X(VFX_BR_Function_Weapon, 0,                                                                             \
      (int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY, int32 PosZ, int32 Target,  \
       int32 Action, int32 AttackIndex, int32 bVisual, int32 HitLevel, int32 HitLevelMax, int32 CalcWork),   \
      Line, Count, Flag, Caster, PosX, PosY, PosZ, Target, Action, AttackIndex, bVisual, HitLevel,           \
      HitLevelMax, CalcWork)                                                                                 \
    X(VFX_BR_Function_Shield, 0,                                                                             \
      (int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY, int32 PosZ, int32 Target,  \
       int32 Action, int32 AttackIndex, int32 bVisual, int32 HitLevel, int32 HitLevelMax, int32 CalcWork),   \
      Line, Count, Flag, Caster, PosX, PosY, PosZ, Target, Action, AttackIndex, bVisual, HitLevel,           \
      HitLevelMax, CalcWork)                                                                                 \
    X(VFX_BR_Function_WeaponBash, 0,                                                                         \
      (int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY, int32 PosZ, int32 Target,  \
       int32 Action, int32 CalcWork),                                                                        \
      Line, Count, Flag, Caster, PosX, PosY, PosZ, Target, Action, CalcWork)                                 \
    X(VFX_BR_Function_ShieldBash, 0,                                                                         \
      (int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY, int32 PosZ, int32 Target,  \
       int32 Action, int32 CalcWork),                                                                        \
      Line, Count, Flag, Caster, PosX, PosY, PosZ, Target, Action, CalcWork)                                 \
    X(VFX_BR_Function_Counter, 0,                                                                            \
      (int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY, int32 PosZ, int32 Target,  \
       int32 Action, int32 CalcWork),                                                                        \
      Line, Count, Flag, Caster, PosX, PosY, PosZ, Target, Action, CalcWork)                                 \
    X(VoiceControl_PlayVoiceAtSequenceTimingB, -1,                                                           \
      (int32 Caster, int32 Target, int32 Action, int32 Kind, int32 HpChange, int32 Zero), Caster, Target,    \
      Action, Kind, HpChange, Zero)                                                                          \
    X(VoiceControl_PlayVoiceDeadAtSequenceTimingB, -1,                                                       \
      (int32 Caster, int32 Dead, int32 Action, int32 A, int32 B, int32 C), Caster, Dead, Action, A, B, C)    \
    X(VoiceControl_PlayVoiceAtSequenceTimingG, -1, (int32 Unit), Unit)                                       \
    X(BattleSequence_Init, -1, ())                                                                           \
    X(BattleSound_PlayDirect, -1, (int32 Bgm, int32 Volume), Bgm, Volume)                                    \
    X(BattleMain_SpeedCtrl_SetNormalSpeed_At_BattleEnd, -1, ())                                              \
    X(BattleMenu_ActionList_SPFlagReset, -1, ())                                                             \
    X(BattleSequence_SearchFutureCommandIdxFromCasterIdx, -1, (int32 Line, int32 Unit), Line, Unit)          \
    X(BattleSequence_CreateOne, 1,                                                                           \
      (int32 Line, int32 Unit, int32 Command, int32 Target, int32 Clear, int32 Flag), Line, Unit, Command,   \
      Target, Clear, Flag)                                                                                   \
    X(BattleSequence_Refresh, -1, (int32 Line, int32 Count), Line, Count)                                    \
    X(BattleMenu_ActionList_UpdateByUnitActionStop, -1, (int32 Unit), Unit)                                  \
    X(BattleMenu_ActionList_UpdateByUnionActionStop, -1, (int32 Unit), Unit)                                 \
    X(BattleVorl_RunReactionVorlBindCaster, -1, (int32 Unit, int32 Reaction), Unit, Reaction)                \
    X(BattleVorl_RunCommonVorlBindCaster, -1, (int32 Unit, int32 Vorl, int32 Bind), Unit, Vorl, Bind)        \
    X(BattleVorl_RunBadStatusPopUpVorlBindCaster, -1,                                                        \
      (int32 Caster, int32 Target, int32 bUnion, int32 Status), Caster, Target, bUnion, Status)              \
    X(IdleBattle_KillIdle, -1, (int32 Unit, int32 bClear), Unit, bClear)                                     \
    X(IdleBattle_AddUnit, -1, (int32 Unit), Unit)                                                            \
    X(BattleChain_AddOne, -1, ())                                                                            \
    X(BattleLockup_IsSpecialMassiveStrikeReady, BattleUnitStandIn_MassiveStrikeReady(bPlayer, Union),        \
      (int32 bPlayer, int32 Union), bPlayer, Union)                                                          \
    X(VoiceControl_PlayVoiceAtReinforce, -1, (int32 Kind), Kind)

// Answer of the lock-up stand-in: 1 when more than 3 situations of the union
// are side attacks, rear assaults or massive strikes of the given side.
int32 BattleUnitStandIn_MassiveStrikeReady(int32 bPlayer, int32 Union);

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DECLARE)

// 1 when the line is an ordinary command (kind 0) whose main target is Unit.
int32 BattleSequence_IsSequence0000MainTarget(int32 Line, int32 Unit);
