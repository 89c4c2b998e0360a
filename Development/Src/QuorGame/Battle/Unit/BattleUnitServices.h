// Services of the battle units and flow that the battle calculation calls.
//
// Least bodies until the unit and flow code is built, all in
// BattleUnitStandIns.cpp: the record tests and the fields kept in the records
// are complete, and the rest are stand-ins (BattleStandIn.h) that answer their default.
// The unit operations already built are declared in their own headers,
// included here for the calculation.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEncount.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleLockup.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMenuList.h"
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
    X(BattleSequence_SearchFutureCommandIdxFromCasterIdx, -1, (int32 Line, int32 Unit), Line, Unit)          \
    X(BattleSequence_CreateOne, 1,                                                                           \
      (int32 Line, int32 Unit, int32 Command, int32 Target, int32 Clear, int32 Flag), Line, Unit, Command,   \
      Target, Clear, Flag)                                                                                   \
    X(BattleSequence_Refresh, -1, (int32 Line, int32 Count), Line, Count)                                    \
    X(BattleVorl_RunReactionVorlBindCaster, -1, (int32 Unit, int32 Reaction), Unit, Reaction)                \
    X(BattleVorl_RunCommonVorlBindCaster, -1, (int32 Unit, int32 Vorl, int32 Bind), Unit, Vorl, Bind)        \
    X(BattleVorl_RunBadStatusPopUpVorlBindCaster, -1,                                                        \
      (int32 Caster, int32 Target, int32 bUnion, int32 Status), Caster, Target, bUnion, Status)              \
    X(IdleBattle_KillIdle, -1, (int32 Unit, int32 bClear), Unit, bClear)                                     \
    X(IdleBattle_AddUnit, -1, (int32 Unit), Unit)                                                            \
    X(BattleSequence_SetActiveUnion, -1, (int32 UnionA, int32 UnionB), UnionA, UnionB)                       \
    X(BattleSequence_CreateSequenceVS, -1,                                                                   \
      (int32 Union0, int32 Union1, int32 bEnable0, int32 bEnable1, int32 Type, int32 Angle, int32 CenterX,   \
       int32 CenterY, int32 bMovable0, int32 bMovable1, int32 bAllTurnEnd),                                  \
      Union0, Union1, bEnable0, bEnable1, Type, Angle, CenterX, CenterY, bMovable0, bMovable1, bAllTurnEnd)  \
    X(BattleSequence_IsTopSequenceMove, 0, ())                                                               \
    X(BattleMain_RefreshUnionMenuFlag, -1, ())                                                               \
    X(BattleMain_CalcAllCenterUnionXY, -1, ())                                                               \
    X(IdleBattle_Pause, -1, ())                                                                              \
    X(IdleBattle_Restart, -1, ())                                                                            \
    X(IdleBattle_Turn2Target, -1, (int32 Union, int32 Opponent), Union, Opponent)                            \
    X(BattleSound_PlayVoice, -1, (int32 Unit, int32 Voice), Unit, Voice)                                     \
    X(VoiceControl_PlayVoiceAtSequenceTimingF, -1,                                                           \
      (int32 Caster, int32 Target, int32 Action, int32 Reaction, int32 Damage, int32 Flags), Caster, Target, \
      Action, Reaction, Damage, Flags)                                                                       \
    X(VoiceControl_PlayVoiceAtReinforce, -1, (int32 Kind), Kind)

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DECLARE)

// 1 when the line is an ordinary command (kind 0) whose main target is Unit.
int32 BattleSequence_IsSequence0000MainTarget(int32 Line, int32 Unit);
