/*
 * Drives the battle's step machine one frame at a time and checks which step it ends on and what
 * it calls on the way. A test prepares unions, flags and the answers of built-ins, writes the
 * starting step into the main work row through Run, and reads the step back from that same row. A
 * large table covers single transitions; the other tests follow victory, defeat and the start of a
 * turn through several calls. Menu callbacks are called directly, because the steps that wait for
 * a menu do not leave by themselves. Unions 0 and 8 stand for the party and the enemies.
 */
#include "Development/Src/QuorGame/Battle/Flow/BattleEnd.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleTurn.h"
#include "Tests/Development/Src/QuorGame/Battle/Flow/FlowTestFixture.h"

#include <functional>
#include <string>

namespace
{
using S = EBattleStep;

class BattleTurn : public FFlowTest
{
protected:
    // Runs one frame of the machine from Step; the step it ends on.
    S Run(S Step, int32 Pending = 0)
    {
        // Writing the step directly skips those that normally lead to it, so a test must set up
        // whatever they would have left behind.
        Main().km_battle_step = int32(Step);
        BattleMain_BattleStep(Pending);
        return S(Main().km_battle_step);
    }
};

TEST_F(BattleTurn, EveryStepHasItsNameAndNoneOutside)
{
    for (int32 Step = 0; Step < BATTLE_STEP_COUNT; ++Step)
    {
        const char* Name = BattleMain_GetStepName(Step);
        // This must stop the test on null, as the next line builds a std::string from the name.
        ASSERT_NE(Name, nullptr) << Step;
        // rfind with position 0 can match at the start alone, so a result of 0 means the name
        // begins with the prefix.
        EXPECT_EQ(std::string(Name).rfind("BATTLE_BTLSTEP_", 0), 0u) << Name;
    }
    // Valid steps are 0 to 35. Adding a step means changing this number as well as giving the step
    // a name.
    EXPECT_EQ(BATTLE_STEP_COUNT, 36);
    EXPECT_STREQ(BattleMain_GetStepName(int32(S::Start)), "BATTLE_BTLSTEP_START");
    EXPECT_STREQ(BattleMain_GetStepName(int32(S::Closure)), "BATTLE_BTLSTEP_CLOSURE");
    EXPECT_EQ(BattleMain_GetStepName(-1), nullptr);
    EXPECT_EQ(BattleMain_GetStepName(BATTLE_STEP_COUNT), nullptr);
}

TEST_F(BattleTurn, AStepOutsideTheTableIsReportedAndKept)
{
    // The count itself is the first number past the table. The frame reports it once, returns 0
    // and leaves the step as it was.
    Main().km_battle_step = BATTLE_STEP_COUNT;
    EXPECT_EQ(BattleMain_BattleStep(0), 0);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid BattleMain Step!(%d)\n"});
    EXPECT_EQ(Main().km_battle_step, BATTLE_STEP_COUNT);
}

TEST_F(BattleTurn, StepsGoToTheirNextStep)
{
    struct FCase
    {
        const char* Name;
        S From;
        std::function<void()> Setup;
        int32 Pending;
        S Expected;
    };
    auto None = [] {};
    // These are the two unions that the cases work with, so ending both leaves nobody to act.
    auto AllTurnsEnded = [this]
    {
        EndTurn(0);
        EndTurn(8);
    };
    // An outcome is judged before remaining turns: with the enemies down, LockedUnion goes to
    // ReinforceCheck even though nobody has ended a turn. A case whose expected step equals its
    // starting step checks that the machine waits. Pending is nonzero in one case, where it holds
    // back the turn start.
    const FCase Cases[] = {
        {"wait init", S::TurnWaitInit, None, 0, S::TurnWait},
        {"wait timer running", S::TurnWait,
         [this] { Builtins->Fixed(EBuiltin::_Prog_GetQuorBattleWaitTimer, 0); }, 0, S::TurnWait},
        {"wait timer out, menu closed", S::TurnWait,
         [this]
         {
             Builtins->Fixed(EBuiltin::_Prog_GetQuorBattleWaitTimer, 1);
             Builtins->Fixed(EBuiltin::_Prog_IsEnableOpenMainMenu, 0);
         },
         0, S::TurnWait},
        {"wait timer out, menu may open", S::TurnWait,
         [this]
         {
             // Both answers are needed to leave the wait. The case above has the timer out but the
             // menu closed, and stays.
             Builtins->Fixed(EBuiltin::_Prog_GetQuorBattleWaitTimer, 1);
             Builtins->Fixed(EBuiltin::_Prog_IsEnableOpenMainMenu, 1);
         },
         0, S::TurnStart},
        {"turn start waits for models", S::TurnStart, None, 2, S::TurnStart},
        {"turn timeline playing", S::TurnVorl, [this] { Builtins->Fixed(EBuiltin::_Prog_IsRunningVorl, 1); },
         0, S::TurnVorl},
        {"turn timeline over", S::TurnVorl, [this] { Builtins->Fixed(EBuiltin::_Prog_IsRunningVorl, 0); }, 0,
         S::TurnEvent},
        {"turn event, no first-turn run", S::TurnEvent, None, 0, S::PreSequence},
        {"run start", S::RunStart, None, 0, S::RunWait},
        {"run going on", S::RunWait, [this] { Builtins->Fixed(EBuiltin::_Prog_IsEndAllUnionRun, 0); }, 0,
         S::RunWait},
        {"run over", S::RunWait, [this] { Builtins->Fixed(EBuiltin::_Prog_IsEndAllUnionRun, 1); }, 0,
         S::PreSequence},
        {"no pre-sequence", S::PreSequence, None, 0, S::LockedUnion},
        {"no job, all turns ended", S::LockedUnion, AllTurnsEnded, 0, S::PostSequence},
        {"no job, unions to act", S::LockedUnion, None, 0, S::Lockup},
        {"no job, back order left", S::LockedUnion,
         [this]
         {
             // Union 0 has not ended its turn, but its back order sends it to the wait sequence.
             // With an ordinary command the step would be Lockup, as in the case before.
             EndTurn(8);
             Sheets->Union(0).km_command = BackOrderCommand;
         },
         0, S::WaitSequence},
        {"locked union, enemies down", S::LockedUnion, [this] { KillUnion(8); }, 0, S::ReinforceCheck},
        {"locked union, party down", S::LockedUnion, [this] { KillUnion(0); }, 0, S::Gameover},
        {"lock-up, enemies down", S::Lockup, [this] { KillUnion(8); }, 0, S::ReinforceCheck},
        {"lock-up, all turns ended", S::Lockup, AllTurnsEnded, 0, S::PostSequence},
        {"lock-up, back order left", S::Lockup,
         [this]
         {
             // The same rule holds when the machine is already at Lockup: a union with a back
             // order is no reason to stay there.
             EndTurn(8);
             Sheets->Union(0).km_command = BackOrderCommand;
         },
         0, S::WaitSequence},
        {"lock-up with a candidate", S::Lockup,
         [this]
         {
             // Union 0 moves on union 8: a lock-up candidate.
             Sheets->Rows<FQuorPlanDatat_battle_lockup_infoSt>(PLANDTID_t_battle_lockup_info, 16);
             // The search for a candidate reads the lock-up and command sheets, so both need rows
             // before the frame runs.
             Sheets->Rows<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, 6);
             Sheets->Union(0).km_sub_target_union_id = 8;
             Sheets->Union(0).km_move_spd = 7;
         },
         0, S::LockupCreate},
        {"lock-up create", S::LockupCreate, None, 0, S::LockupWait},
        {"no post-sequence", S::PostSequence, None, 0, S::ReinforceCheck},
        {"no one down, no reinforcement", S::ReinforceCheck, None, 0, S::NextTurn},
        {"enemies down, no reinforcement", S::ReinforceCheck, [this] { KillUnion(8); }, 0, S::Win},
        {"party down", S::ReinforceCheck, [this] { KillUnion(0); }, 0, S::Gameover},
        {"next turn", S::NextTurn, None, 0, S::TurnWaitInit},
        {"win without event", S::Win, [this] { Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 0); }, 0,
         S::WinWait},
        {"win with an event", S::Win, [this] { Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 1); }, 0,
         S::TurnWaitInit},
        {"reward waits for its menu", S::Reward, None, 0, S::Reward},
        {"game over", S::Gameover, None, 0, S::GameoverWait},
        {"game over waits for its menu", S::GameoverWait, None, 0, S::GameoverWait},
        {"closure waits for its timeline", S::Closure,
         [this] { Builtins->Fixed(EBuiltin::_Prog_IsLoopingVorl, 0); }, 0, S::Closure},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        // The setup has to come after SetUp, which would otherwise discard what it prepared.
        C.Setup();
        // The steps are compared as int32 so that a failure prints their numbers; the expected
        // step's name is added to the message.
        EXPECT_EQ(int32(Run(C.From, C.Pending)), int32(C.Expected))
            << C.Name << ": " << BattleMain_GetStepName(int32(C.Expected));
    }
}

TEST_F(BattleTurn, NextTurnCountsTheTurnAndAWinEventStartsAnother)
{
    Main().km_turn = 2;
    Run(S::NextTurn);
    EXPECT_EQ(Main().km_turn, 3);

    // The win event's flag is set: the event starts.
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 1);
    // Run gives back the step and drops the frame's own result, so the step is set by hand here to
    // check that result too.
    Main().km_battle_step = int32(S::Win);
    EXPECT_EQ(BattleMain_BattleStep(0), 1) << "the event takes the frame";
    // The turn was 3 after the first part, and the event's new turn makes it 4.
    EXPECT_EQ(Main().km_turn, 4);
    EXPECT_EQ(Main().km_event_running, 1);
}

TEST_F(BattleTurn, LockupWithoutCandidateEndsTheTurnsAndBuildsNoSequence)
{
    // The pinned 1 lets the step go on as if the setup had found something, while the sheets hold
    // no candidate. The step must then end the turns itself, or the battle would come back to
    // Lockup with the same unions still to act.
    StandIns->Fixed("BattleLockup_Setup", 1);
    EXPECT_EQ(int32(Run(S::Lockup)), int32(S::PostSequence));
    EXPECT_EQ(StandIns->CountOf("BattleLockup_CreateSequence"), 0);
    EXPECT_EQ(Sheets->Union(0).km_is_turn_end, 1);
    EXPECT_EQ(Sheets->Union(8).km_is_turn_end, 1);
    EXPECT_EQ(Main().km_sequence_count, 0) << "no entry on an empty row";

    // A back-order union keeps its turn for the wait sequence.
    TearDown();
    SetUp();
    StandIns->Fixed("BattleLockup_Setup", 1);
    Sheets->Union(0).km_command = BackOrderCommand;
    EXPECT_EQ(int32(Run(S::Lockup)), int32(S::WaitSequence));
    // Ending this turn as well would leave the wait sequence with no union to play.
    EXPECT_EQ(Sheets->Union(0).km_is_turn_end, 0);
    EXPECT_EQ(Sheets->Union(8).km_is_turn_end, 1);
}

TEST_F(BattleTurn, EndJudgementSendsADefeatToGameOverFirst)
{
    struct FCase
    {
        bool bPartyDown;
        bool bEnemiesDown;
        int32 Expected;
    };
    // When both sides are down the party's defeat wins. Fallen enemies lead to ReinforceCheck and
    // not straight to Win, since reinforcements may still arrive.
    const FCase Cases[] = {
        {true, false, int32(S::Gameover)},
        {false, true, int32(S::ReinforceCheck)},
        {true, true, int32(S::Gameover)},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        if (C.bPartyDown)
            KillUnion(0);
        if (C.bEnemiesDown)
            KillUnion(8);
        EXPECT_EQ(BattleMain_GetNextStep_At_EndJudgement(), C.Expected) << C.bPartyDown << C.bEnemiesDown;
        EXPECT_TRUE(Builtins->FailedAsserts().empty());
    }
    // Nobody down is a logic error, reported.
    TearDown();
    SetUp();
    // With both sides standing there is no step to choose, so the result is -1 along with a
    // report. Callers should ask only once a side is down.
    EXPECT_EQ(BattleMain_GetNextStep_At_EndJudgement(), -1);
    EXPECT_FALSE(Builtins->FailedAsserts().empty());
}

TEST_F(BattleTurn, VictoryPlaysTheFanfareThePreResultAndTheResult)
{
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 0); // no win event
    EXPECT_EQ(int32(Run(S::Win)), int32(S::WinWait));
    int32 Frames = 0;
    // The limit of 100 frames ends the loop if the step never changes, so the test fails instead
    // of hanging.
    while (Main().km_battle_step == int32(S::WinWait) && Frames < 100)
    {
        BattleMain_BattleStep(0);
        ++Frames;
    }
    // The step changes during the 30th frame spent in WinWait, and that same frame starts the
    // pre-result.
    EXPECT_EQ(Frames, 30) << "the fanfare waits its frames";
    EXPECT_EQ(Main().km_battle_step, int32(S::PreResult));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_ZevBattleWon), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_StartPreResult), 1);

    // The pad's OK ends the pre-result at once.
    Builtins->Fixed(EBuiltin::_Prog_GetGamePadMenuOK, 1);
    // This frame closes the pre-result and opens the result menu. Reward then waits until the
    // menu's callback is called.
    EXPECT_EQ(int32(Run(S::PreResult)), int32(S::Reward));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_EndPreResult), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenResultMenu), 1);

    // The result menu's close plays the closure; its loop ends the battle.
    Script_BattleMain_BattleResultMenu_EndCallback();
    // The callback changes the step itself, with no frame run in between.
    EXPECT_EQ(Main().km_battle_step, int32(S::Closure));
    // The closure waits until its timeline reports that it is looping; with 0 it would stay in
    // Closure, as the table above shows.
    Builtins->Fixed(EBuiltin::_Prog_IsLoopingVorl, 1);
    Run(S::Closure);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattle), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattleGoTitleGoTitile), 0);
}

TEST_F(BattleTurn, DefeatOpensTheGameOverAndItsCloseGoesToTheTitle)
{
    KillUnion(0);
    EXPECT_EQ(int32(Run(S::ReinforceCheck)), int32(S::Gameover));
    // The menu and the music start in this frame. The one before it just chose the step.
    EXPECT_EQ(int32(Run(S::Gameover)), int32(S::GameoverWait));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenGameOverMenu), 1);
    // The count is asserted first because the next line indexes the first recorded call.
    ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_BGMPlay), 1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_BGMPlay)[0].Args, (std::vector<int32>{14, 100}));
    Script_BattleMain_BattleGameoverMenu_EndCallback();
    // A defeat ends through the title call and a victory through _Prog_FinishBattle. Each of the
    // two tests checks that the other's call is absent.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattleGoTitleGoTitile), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattle), 0);
}

// The built-ins of a turn start, in the order they are called.
std::vector<EBuiltin> TurnStartBuiltins(const FRecordingBuiltins& B)
{
    // The list covers both ways through a turn start: the main menu's calls and those of an enemy
    // advantage. A call that belongs to the other way therefore shows up as a difference instead
    // of being filtered out.
    const EBuiltin Watched[] = {EBuiltin::_Prog_ForceExecGarbageCollection,
                                EBuiltin::_Prog_SetUnit2CenterUnionAll,
                                EBuiltin::_Prog_TurnEnd,
                                EBuiltin::_Prog_TurnStart,
                                EBuiltin::_Prog_SetLodAndShadowMode,
                                EBuiltin::_Prog_ZevGetTurnCount,
                                EBuiltin::_PellMenu_DummyOpenMainMenu,
                                EBuiltin::_Prog_RunCommonVorl,
                                EBuiltin::_Prog_SetLoopEndVorl,
                                EBuiltin::_PellMenu_NaviMapIsUpdate,
                                EBuiltin::_PellMenu_OpenMainMenu,
                                EBuiltin::_Prog_SetSoftResetEnable};
    std::vector<EBuiltin> Out;
    // The recorded calls form the outer loop, so the result keeps their order and a built-in
    // called twice appears twice. Calls that are not watched are dropped and can change without
    // breaking the tests.
    for (const FBuiltinCall& C : B.Calls)
        for (EBuiltin W : Watched)
            if (C.Id == W)
                Out.push_back(C.Id);
    return Out;
}

TEST_F(BattleTurn, TurnStartCallsItsBuiltinsInOrder)
{
    Run(S::TurnStart);
    EXPECT_EQ(Main().km_battle_step, int32(S::CommandMenu));
    using B = EBuiltin;
    // The old turn is closed before the new one starts, and soft reset is enabled last, once the
    // menu is open.
    EXPECT_EQ(TurnStartBuiltins(*Builtins),
              (std::vector<EBuiltin>{B::_Prog_ForceExecGarbageCollection, B::_Prog_SetUnit2CenterUnionAll,
                                     B::_Prog_TurnEnd, B::_Prog_TurnStart, B::_Prog_SetLodAndShadowMode,
                                     B::_Prog_ZevGetTurnCount, B::_PellMenu_NaviMapIsUpdate,
                                     B::_PellMenu_OpenMainMenu, B::_Prog_SetSoftResetEnable}));
    EXPECT_EQ(Builtins->CallsOf(B::_Prog_SetLodAndShadowMode)[0].Args, std::vector<int32>{2});
    EXPECT_EQ(Builtins->CallsOf(B::_PellMenu_NaviMapIsUpdate)[0].Args, std::vector<int32>{1});
    // No pair of unions is acting yet, so both columns must be -1 when the menu opens.
    EXPECT_EQ(Main().km_active_union_caster, -1);
    EXPECT_EQ(Main().km_active_union_target, -1);
}

TEST_F(BattleTurn, EnemyAdvantageSkipsTheMenuOnTheFirstTurn)
{
    Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_enemy_advantage = 1;
    // The 9 is an arbitrary handle. It comes back below as the argument of _Prog_SetLoopEndVorl,
    // which shows that the started timeline is the one passed on.
    Builtins->Fixed(EBuiltin::_Prog_RunCommonVorl, 9);
    Run(S::TurnStart);
    // The command menu is skipped and the machine goes straight to Lockup, where the enemies can
    // still act.
    EXPECT_EQ(Main().km_battle_step, int32(S::Lockup));
    using B = EBuiltin;
    // This way differs after the turn count: the dummy menu takes the place of the real one, the
    // shadow mode is set a second time and a timeline is started. Soft reset is still enabled
    // last.
    EXPECT_EQ(TurnStartBuiltins(*Builtins),
              (std::vector<EBuiltin>{B::_Prog_ForceExecGarbageCollection, B::_Prog_SetUnit2CenterUnionAll,
                                     B::_Prog_TurnEnd, B::_Prog_TurnStart, B::_Prog_SetLodAndShadowMode,
                                     B::_Prog_ZevGetTurnCount, B::_PellMenu_DummyOpenMainMenu,
                                     B::_Prog_SetLodAndShadowMode, B::_Prog_RunCommonVorl,
                                     B::_Prog_SetLoopEndVorl, B::_Prog_SetSoftResetEnable}));
    EXPECT_EQ(Builtins->CallsOf(B::_Prog_RunCommonVorl)[0].Args, (std::vector<int32>{77, -1}));
    EXPECT_EQ(Builtins->CallsOf(B::_Prog_SetLoopEndVorl)[0].Args, std::vector<int32>{9});
    EXPECT_EQ(Sheets->Union(0).km_is_turn_end, 1) << "the party loses its turn";
    EXPECT_EQ(Builtins->CountOf(B::_PellMenu_OpenMainMenu), 0);
}
} // namespace
