// Services of the battle AI that the battle calculation and the damage
// application call. Least bodies until the AI is built, all in
// BattleAIStandIns.cpp: stand-ins (BattleStandIn.h) that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"

// X(Name, default answer, (parameters), arguments...). PreMoveCheck is 1 when
// the union was re-decided before its move; ThinkSPSEQ_CheckBeforeMake is -1
// when a union's special sequence (1 before, 2 after the exchange) is
// cancelled, 0 when kept, 1 when re-chosen. The two ThinkStatus
// calls switch the union's thinking to its decoy or stealth behaviour. The
// UnionDead2 tells the AI of a defeated union, APForecast_Damage of an AP
// change outside the planned actions. The IsReserved tests answer 1 when a planned action already sets
// (STSet) or releases (STReset) the status on the unit or union.
// IsEnableTargetDistance is 0 when the union stands too far to be targeted.

// Services the gambit lists and special checks call.
#define VDK_AI_GAMBIT_STANDINS(X)                                                                            \
    X(LogicCommon_BITFLG_GET_RAND, -1, (int32 Set), Set)                                                     \
    X(LogicCommon_IsAllUnitCantThink, 0, (int32 Union), Union)                                               \
    X(LogicCommon_GetSurvivedUnionNum, 0, (int32 Union, int32 Side), Union, Side)                            \
    X(LogicCommon_GetSurvivedUnitNumInUnion, 0, (int32 Union), Union)                                        \
    X(LogicCommon_MoraleCounter, -1, (), )                                                                   \
    X(LogicCommon_GetDistance, 0, (int32 UnitA, int32 UnitB), UnitA, UnitB)                                  \
    X(LogicArray_STReserve_AllClear, -1, (), )                                                               \
    X(LogicArray_STReservationAll, -1, (int32 Unit, int32 Action), Unit, Action)                             \
    X(LogicAction_SelectAction, -1,                                                                          \
      (int32 Union, int32 Unit, int32 Key, int32 Argument, int32 SubTarget, int32 Units, int32 Subject),     \
      Union, Unit, Key, Argument, SubTarget, Units, Subject)                                                 \
    X(LogicAction_CheckStatus, 1, (int32 Union, int32 Unit, int32 Action), Union, Unit, Action)              \
    X(LogicAction_CheckAP_Direct, 1, (int32 Union, int32 Unit, int32 Action), Union, Unit, Action)           \
    X(LogicAction_CanUseKeyAction, 0,                                                                        \
      (int32 Union, int32 Unit, int32 Key, int32 Reserve, int32 SubTarget, int32 Units, int32 Commit,        \
       int32 Subject),                                                                                       \
      Union, Unit, Key, Reserve, SubTarget, Units, Commit, Subject)                                          \
    X(LogicAction_GetUsableActionCount, 0, (int32 Union, int32 Key), Union, Key)                             \
    X(LogicAction_PartyDouguForecast_CanUseAction_Reserved, 0, (int32 Action, int32 Unit), Action, Unit)     \
    X(LogicAction_PartyDouguForecast_CanUseAction_Forecast, 1, (int32 Action, int32 Unit), Action, Unit)     \
    X(LogicAction_PartyDouguForecast_CutReserveFromForecast, -1, (), )                                       \
    X(LogicActionForecast_Subtract, -1, (int32 Union, int32 Unit, int32 Action, int32 Key), Union, Unit,     \
      Action, Key)                                                                                           \
    X(IdleBattle_ListCtrl_Resurrection, -1, (), )                                                            \
    X(IdleBattle_Execute, -1, (), )                                                                          \
    X(SystemWork_GetBattleCount_Encount, 0, (), )                                                            \
    X(Script_ItemCheck_CountItemNum, 0, (int32 Key), Key)

#define VDK_AI_STANDINS(X)                                                                                   \
    X(LogicCommon_ThinkStatus_SetDecoy, -1, (int32 Union), Union)                                            \
    X(LogicCommon_ThinkStatus_SetStealth, -1, (int32 Union), Union)                                          \
    X(LogicCommon_SetLogicUnit_AffectAction, -1, (int32 Caster, int32 Target, int32 Action), Caster, Target, \
      Action)                                                                                                \
    X(LogicCommon_Think_StatusCheck, 1, (int32 Union, int32 Unit), Union, Unit)                              \
    X(LogicCommon_UnitDead, -1, (int32 Unit), Unit)                                                          \
    X(LogicCommon_UnionDead2, -1, (int32 Union, int32 Killer), Union, Killer)                                \
    X(LogicAction_APForecast_Damage, -1, (int32 Union, int32 Change), Union, Change)                         \
    X(LogicCommon_UnitSequenceEnd2, -1, (int32 Unit, int32 Zero), Unit, Zero)                                \
    X(LogicArrayUnit_STSet_IsReserved, 0, (int32 Unit, int32 Status), Unit, Status)                          \
    X(LogicArrayUnit_STReset_IsReserved, 0, (int32 Unit, int32 Status), Unit, Status)                        \
    X(LogicArrayUnion_STSet_IsReserved, 0, (int32 Union, int32 Status), Union, Status)                       \
    X(LogicArrayUnion_STReset_IsReserved, 0, (int32 Union, int32 Status), Union, Status)                     \
    X(LogicCommon_Think_PreMoveCheck, 0, (int32 Union), Union)                                               \
    X(LogicCommon_ThinkSPSEQ_CheckBeforeMake, 0, (int32 Union, int32 SequenceType), Union, SequenceType)     \
    X(LogicCommon_IsEnableTargetDistance, 1, (int32 Caster, int32 Union), Caster, Union)                     \
    VDK_AI_GAMBIT_STANDINS(X)                                                                                \
    X(LogicCommon_Setup_Reinforced, -1, (int32 Union, int32 bFirst), Union, bFirst)

VDK_AI_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
