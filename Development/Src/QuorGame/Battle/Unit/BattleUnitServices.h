// Services of the battle units and flow that the battle calculation calls:
// the unit operations are declared in their own headers, included here for
// the calculation.
#pragma once

#include "Development/Src/QuorGame/Battle/Debug/DebugDataChecks.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenu.h"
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

// Sequence-list and speed operations of the battle flow (Battle/Flow) that the
// calculation and the units call.
int32 BattleSequence_Init();
int32 BattleSequence_CreateOne(int32 Seq, int32 Unit, int32 Action, int32 Target, int32 bClearCtrl,
                               int32 Kind);
int32 BattleSequence_Refresh(int32 Seq, int32 Count);
int32 BattleSequence_IsLastUnit_In_SameUnion(int32 Unit);
int32 BattleSequence_SearchFutureCommandIdxFromCasterIdx(int32 Seq, int32 Unit);
// Seq is the index of a row in the t_battle_sequence_list sheet. The result is 1 when that row has
// command type 0 and its target unit equals Unit, and 0 in every other case, so a row with another
// command type gives 0 even if it aims at this unit. The definition reads the row as soon as it is
// fetched, so Seq must name an existing row. It is also listed there with BATTLE_FUNCTION and an
// argument count of 2, which has to follow any change to this parameter list.
int32 BattleSequence_IsSequence0000MainTarget(int32 Seq, int32 Unit);
int32 BattleMain_SpeedCtrl_SetNormalSpeed_At_BattleEnd();
