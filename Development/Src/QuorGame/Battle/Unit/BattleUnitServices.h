// Services of the battle units and flow that the battle calculation calls.
//
// Least bodies until the unit and flow code is built, all in
// BattleUnitStandIns.cpp: the record tests and the fields kept in the records
// are complete, and the rest are stand-ins (BattleStandIn.h) that answer their default.
// The unit operations already built are declared in their own headers,
// included here for the calculation.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugDataChecks.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEncount.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleLockup.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMenuList.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleCritical.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEnd.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEntry.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleHitReaction.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMessage.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMusic.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceCallbacks.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleTurn.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleVoice.h"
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

// Stand-ins answering their default. X(Name, default answer, (parameters), arguments...)
#define VDK_UNIT_STANDINS(X)                                                                                 \
    VDK_UNIT_FLOW_STANDINS(X)

// Flow services not built yet: lock-ups, battle events and the encounter
// timelines, messages, menu lists, critical-trigger combos. CheckStartEvent is 1 when the Kismet event of
// the type is requested; CheckEndEvent 1 when the running event has ended;
// BattleMessage_Step 1 when the message has been shown; the pool answers how
// many messages wait; BattleLockup_Setup 1 when no lock-up candidate exists.
#define VDK_UNIT_FLOW_STANDINS(X)                                                                            \
    X(tvarnik_debug_menu_main, -1, ())

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DECLARE)

// Sequence-list and speed operations of the battle flow (Battle/Flow) that the
// calculation and the units call.
int32 BattleSequence_Init();
int32 BattleSequence_CreateOne(int32 Seq, int32 Unit, int32 Action, int32 Target, int32 bClearCtrl,
                               int32 Kind);
int32 BattleSequence_Refresh(int32 Seq, int32 Count);
int32 BattleSequence_IsLastUnit_In_SameUnion(int32 Unit);
int32 BattleSequence_SearchFutureCommandIdxFromCasterIdx(int32 Seq, int32 Unit);
int32 BattleSequence_IsSequence0000MainTarget(int32 Seq, int32 Unit);
int32 BattleMain_SpeedCtrl_SetNormalSpeed_At_BattleEnd();
