// Services of the battle AI that the battle calculation and the damage
// application call. Least bodies until the AI is built, all in
// BattleAIStandIns.cpp: stand-ins (BattleStandIn.h) that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicArray.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommon.h"
#include "Development/Src/QuorGame/Battle/AI/LogicForecast.h"
#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleLockup.h"

// X(Name, default answer, (parameters), arguments...). PreMoveCheck is 1 when
// the union was re-decided before its move; ThinkSPSEQ_CheckBeforeMake is -1
// when a union's special sequence (1 before, 2 after the exchange) is
// cancelled, 0 when kept, 1 when re-chosen. The two ThinkStatus
// calls switch the union's thinking to its decoy or stealth behaviour.
// UnionDead2 tells the AI of a defeated union. The status reservations and the
// AP forecast come from their own headers above.

// Services the gambit lists and special checks call.
#define VDK_AI_GAMBIT_STANDINS(X)                                                                            \
    X(LogicCommon_IsAllUnitCantThink, 0, (int32 Union), Union)                                               \
    X(LogicCommon_MoraleCounter, -1, (), )                                                                   \
    X(IdleBattle_ListCtrl_Resurrection, -1, (), )                                                            \
    X(IdleBattle_Execute, -1, (), )                                                                          \
    X(Script_ItemCheck_CountItemNum, 0, (int32 Key), Key)

// What the gambit conditions ask of others. CheckDoneAction and
// CheckAffectedAction are 1 when every bit of the logic_action_attr row's
// filter is among the unit's done / received action bits.
#define VDK_AI_SUBJECT_STANDINS(X)                                                                           \
    X(LogicCommon_CheckDoneAction, 0, (int32 Unit, int32 FilterRow), Unit, FilterRow)                        \
    X(LogicCommon_CheckAffectedAction, 0, (int32 Unit, int32 FilterRow), Unit, FilterRow)

#define VDK_AI_STANDINS(X)                                                                                   \
    X(LogicCommon_ThinkStatus_SetDecoy, -1, (int32 Union), Union)                                            \
    X(LogicCommon_ThinkStatus_SetStealth, -1, (int32 Union), Union)                                          \
    X(LogicCommon_SetLogicUnit_AffectAction, -1, (int32 Caster, int32 Target, int32 Action), Caster, Target, \
      Action)                                                                                                \
    X(LogicCommon_Think_StatusCheck, 1, (int32 Union, int32 Unit), Union, Unit)                              \
    X(LogicCommon_UnitDead, -1, (int32 Unit), Unit)                                                          \
    X(LogicCommon_UnionDead2, -1, (int32 Union, int32 Killer), Union, Killer)                                \
    X(LogicCommon_UnitSequenceEnd2, -1, (int32 Unit, int32 Zero), Unit, Zero)                                \
    X(LogicCommon_Think_PreMoveCheck, 0, (int32 Union), Union)                                               \
    X(LogicCommon_ThinkSPSEQ_CheckBeforeMake, 0, (int32 Union, int32 SequenceType), Union, SequenceType)     \
    VDK_AI_GAMBIT_STANDINS(X)                                                                                \
    VDK_AI_SUBJECT_STANDINS(X)                                                                               \
    VDK_AI_ACTION_STANDINS(X)                                                                                \
    X(LogicCommon_Setup_Reinforced, -1, (int32 Union, int32 bFirst), Union, bFirst)

// What the action choice asks of others: a unit's action packages (the first
// logic_target_actionpkg row of package slot 0-3, -1 for none), whether its
// weapon category allows the action (units 0-39), and how often the action is
// already planned or revealed in the unit's command work and list.
#define VDK_AI_ACTION_STANDINS(X)                                                                            \
    X(SkillUsable_CheckCanUse_WeaponCategory, 1, (int32 Unit, int32 Action), Unit, Action)                   \
    X(LogicCommand_GetActionRevealmentCountInCmdTemp, 0, (int32 Unit, int32 Action), Unit, Action)           \
    X(LogicCommand_GetActionRevealmentCountInCmdList, 0, (int32 Unit, int32 Action), Unit, Action)

VDK_AI_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
