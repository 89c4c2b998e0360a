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
    X(LogicCommon_Setup_Reinforced, -1, (int32 Union, int32 bFirst), Union, bFirst)

VDK_AI_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
