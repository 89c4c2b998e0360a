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
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitDamage.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"
#include "Platform/Core/CoreTypes.h"

// The unit in slot 0-4 of the union when it is entered and valid, else -1.
int32 BattleUnion_IsUnitEnableDirect(int32 Union, int32 Slot);
// 1 when the enabled union holds a valid unit that is not dead.
int32 BattleUnion_CheckUnitExist(int32 Union);
// Slots of the union holding a valid living unit; 0 for union -1.
int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union);
// Living units of an enabled union, 0-5.
int32 BattleUnion_GetEnableUnitCount(int32 Union);

// Stand-ins answering their default. X(Name, default answer, (parameters), arguments...)
#define VDK_UNIT_STANDINS(X)                                                                                 \
    X(BattleUnion_GetUnionLocalUnitID, Unit - Union * 5, (int32 Union, int32 Unit), Union, Unit)             \
    X(Script_BattleBoard_GetFrontRear, -1, (int32 Formation, int32 Slot), Formation, Slot)                   \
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
    X(BattleUnion_GetEnableSPTargetUnitCount, 0, (int32 Union), Union)                                       \
    X(BattleUnion_IsContainSpecialTargetUnit, 0, (int32 Union), Union)                                       \
    X(BattleSPConditionEnd_CheckStatus, 0, ())                                                               \
    X(BattleSPConditonEnd_SendDeadMonsId, -1, (int32 Monster), Monster)                                      \
    X(BattleUnion_Terminate, Target >= 0 ? Target : Union * 5,                                               \
      (int32 Caster, int32 Action, int32 PosX, int32 PosY, int32 PosZ, int32 Union, int32 Target,            \
       int32 bSpecial),                                                                                      \
      Caster, Action, PosX, PosY, PosZ, Union, Target, bSpecial)                                             \
    X(Battle_Reinforce_Init, -1, ())                                                                         \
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
    X(BattleSPConditionEnd_CheckTargetMonster, 0, (int32 Monster), Monster)                                  \
    X(BattleUnion_IsSideAttack2Target, 0, (int32 Caster, int32 Target), Caster, Target)                      \
    X(BattleUnion_IsRearAssault2Target, 0, (int32 Caster, int32 Target), Caster, Target)                     \
    X(VoiceControl_PlayVoiceAtReinforce, -1, (int32 Kind), Kind)

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DECLARE)

// Kept in the records.
int32 BattleUnion_SetTensionHendo(int32 Union, int32 Value);
int32 BattleUnion_GetTensionHendo(int32 Union);
int32 BattleUnion_AddDamage(int32 Union, int32 Damage);
int32 BattleUnion_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage);
// ap_now = min(ap_now - Damage, ap_max), not below 0.
int32 BattleUnion_AddDamage_AP(int32 Union, int32 Damage);
// 1 when the line is an ordinary command (kind 0) whose main target is Unit.
int32 BattleSequence_IsSequence0000MainTarget(int32 Line, int32 Unit);
