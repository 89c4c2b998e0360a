// The turn machine: BattleMain_BattleStep runs one frame of the 36-step table
// (turn start and command input, pre-sequences, jobs of locked-up unions,
// lock-up passes, wait and post sequences, reinforcements, the end of the
// battle), the menu's end callback and the next-step decisions.
#pragma once

#include "Platform/Core/CoreTypes.h"

enum class EBattleStep : int32
{
    Start,
    StartPreload,
    StartEvent,
    TurnWaitInit,
    TurnWait,
    TurnStart,
    CommandMenu,
    TurnVorl,
    TurnEvent,
    RunStart,
    RunWait,
    PreSequence,
    PreSequenceWait,
    LockedUnion,
    LockedUnionWait,
    Lockup,
    LockupCreate,
    LockupWait,
    WaitSequence,
    WaitSequenceWait,
    PostSequence,
    PostSequenceWait,
    ReinforceCheck,
    ReinforceCreate,
    ReinforceStart,
    ReinforceWait,
    NextTurn,
    Win,
    WinWait,
    PreResult,
    Reward,
    SpLose,
    SpLoseWait,
    Gameover,
    GameoverWait,
    Closure,
    Count
};

inline constexpr int32 BATTLE_STEP_COUNT = int32(EBattleStep::Count);

// The step's name (BATTLE_BTLSTEP_...), or nullptr outside the table.
const char* BattleMain_GetStepName(int32 Step);

// One frame of the machine; Pending is the number of units still waiting for
// their model. 0 normally, 1 after starting a battle event, 2 a message.
int32 BattleMain_BattleStep(int32 Pending);
int32 Script_BattleMain_BattleMainMenu_EndCallback();
int32 Script_BattleMain_GodSpecialArts_EndCallback();

int32 BattleMain_GetNextStep_At_LockupSequenceEnd();
int32 BattleMain_GetNextStep_At_EndJudgement();
int32 BattleMain_SetDisableUnionTurnEnd();
int32 BattleMain_RefreshUnionMenuFlag();
int32 BattleMain_CalcAllCenterUnionXY();
int32 BattleMain_IsEndTurnVorl();
int32 BattleMain_IsPlay1StTurnRunning();
int32 BattleMain_preStartEvent_At_SpecialBattle(int32 Id);
int32 BattleMain_CheckStartBattleMessage(int32 bFlag, int32 Timing);
int32 BattleMain_StartBattleMessage();
// The turn start of step 5 (after the model wait); the next step.
int32 BattleMain_TurnStart();
