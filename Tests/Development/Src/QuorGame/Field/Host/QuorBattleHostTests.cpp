/*
 * Drives the battle host through its life in a test world and checks what each stage leaves
 * behind. A test usually starts a battle with InitBattle, places pawns and union records by hand,
 * replaces some of the host's links with lambdas that count or answer calls, then steps the battle
 * or calls one host function directly. The lambdas capture locals by reference, so changing a
 * local between steps changes what the host sees next. The tests run from start, end and frame
 * stepping through scenes and the camera to union runs and the requests timelines make.
 */
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Tests/Support/TestSupport.h"

#include <string>
#include <vector>

namespace
{
// Tests that call View().StepBattle drive the host alone, while those that use Steps send whole
// frames through the manager. The second way is needed where the world's pause must count.
class QuorBattleHostTest : public FBattleHostTest
{
protected:
    FQuorBattleHost& View() { return GetQuorBattleHost(); }
    // A running indicator play for a pawn or union record.
    UVFXVorlComponent* Indicator() { return ConstructObject<UVFXVorlComponent>(Host); }
    void Steps(int32 N, float Dt)
    {
        for (int32 I = 0; I < N; ++I)
            Manager->GameStep(Dt);
    }
};

TEST_F(QuorBattleHostTest, InitBattleMakesTheTablesTheCameraAndTheObstacleList)
{
    // Both actors are spawned before the start because the start collects the list. The tag
    // obs_ptn_07 gets its actor in, while the shorter OBS_PT does not.
    AActor* Obstacle = World->SpawnActor(AActor::StaticClass());
    Obstacle->Tag = FName(TEXT("obs_ptn_07"));
    AActor* Other = World->SpawnActor(AActor::StaticClass());
    Other->Tag = FName(TEXT("OBS_PT"));
    Manager->StartBattle();
    EXPECT_TRUE(Host->HasUnitTables());
    // Masking with all three flags also proves that Ended is clear, which testing the two expected
    // bits alone would miss.
    EXPECT_EQ(Host->BattleFlags & (QBATTLE_Running | QBATTLE_Started | QBATTLE_Ended),
              QBATTLE_Running | QBATTLE_Started);
    ASSERT_NE(Host->BattleCamera, nullptr);
    EXPECT_EQ(Player->GetViewTarget(), Host->BattleCamera) << "the battle camera holds the view";
    EXPECT_EQ(Host->CameraLocation, FVector(0.0f, 2000.0f, 1000.0f));
    EXPECT_EQ(Host->CameraSettings.size(), 2u);
    EXPECT_EQ(Host->CameraMode, 1000);
    EXPECT_EQ(Host->MoveCameraForceUnit, -1);
    const TArray<AActor*>& Obstacles = FVFXVorlManager::GetVFXGlobalActor()->HiddenObstacles;
    EXPECT_EQ(Obstacles, (TArray<AActor*>{Obstacle}));
    EXPECT_EQ(Manager->GetPlayOrder(), VORL_FirstPlayOrder);
}

TEST_F(QuorBattleHostTest, EndBattleRemovesEveryPawnAndEmptiesTheTables)
{
    View().InitBattle();
    AQuorPawnBase* P = Pawn(3, 0.0f, 0.0f);
    // Kept in a local because EndBattle nulls Host->BattleCamera, and the actor itself must still
    // be checked afterwards.
    AQuorBattleCameraActor* Camera = Host->BattleCamera;
    View().EndBattle();
    EXPECT_TRUE(P->IsPendingKill());
    EXPECT_TRUE(Camera->IsPendingKill());
    EXPECT_EQ(Host->BattleCamera, nullptr);
    EXPECT_FALSE(Host->HasUnitTables());
    for (int32 I = 0; I < QUOR_UNIT_PAWN_SLOTS; ++I)
        EXPECT_EQ(Host->GetUnitPawn(I), nullptr);
    EXPECT_EQ(Host->GetUnionMove(0), nullptr);
    // Running must be gone and Ended set, the reverse of the state just after a start.
    EXPECT_EQ(Host->BattleFlags & (QBATTLE_Running | QBATTLE_Ended), QBATTLE_Ended);
    EXPECT_FALSE(QuorBattle_IsRunning());
}

// The menu manager's battle menu is made as the battle starts and ended with it.
TEST_F(QuorBattleHostTest, TheBattleMenuLivesFromTheBattlesStartToItsEnd)
{
    QuorBattleHost_Install(); // the kit empties the links it installed
    UPellBattleMenu::StaticClass();
    // The menu class is named first so that it is registered when the classes are initialised. The
    // window manager is then created before the menu manager, and the two are destroyed in the
    // opposite order.
    UObject::StaticInitClasses();
    UPellWindowManager::CreateInstance();
    UPellMenuManager* Menus = UPellMenuManager::CreateInstance();
    View().InitBattle();
    ASSERT_NE(Menus->GetBtlMenu(), nullptr);
    EXPECT_NE(Menus->GetBtlMenu()->GetUnionStatusList(), nullptr) << "initialised: its windows made";
    // The menu goes through this link and not through EndBattle, so the link is called by hand and
    // the result checked while the battle still runs.
    GetBattleHostLinks().WindowBattleEnd();
    EXPECT_EQ(Menus->GetBtlMenu(), nullptr);
    View().EndBattle();
    UPellMenuManager::DestroyInstance();
    UPellWindowManager::DestroyInstance();
    View().InitBattle(); // no manager: nothing to make
    View().EndBattle();
}

TEST_F(QuorBattleHostTest, InitBattleOnARunningBattleEndsItFirstAndNestedStartsAreRefused)
{
    View().InitBattle();
    AQuorPawnBase* Old = Pawn(3, 0.0f, 0.0f);
    int32 Inits = 0;
    // Installed after the first start, so Inits counts the second one alone. The link calls back
    // into the host in the middle of that start. If the nested InitBattle were carried out it
    // would reach this link again and Inits would pass 1; if the nested EndBattle were, the unit
    // tables would be gone.
    GetBattleHostLinks().InitLogic = [&]
    {
        ++Inits;
        View().InitBattle();
        View().EndBattle();
    };
    TLogCapture<std::string> Log;
    View().InitBattle();
    EXPECT_TRUE(Old->IsPendingKill()) << "the old battle's pawns went with it";
    EXPECT_EQ(Inits, 1);
    EXPECT_TRUE(Host->HasUnitTables()) << "the nested end was refused";
    EXPECT_TRUE(Log.Contains("InitBattle refused"));
    EXPECT_TRUE(Log.Contains("EndBattle refused"));
}

TEST_F(QuorBattleHostTest, IndicatorLivesWhileTheLogicKeepsItAlive)
{
    View().InitBattle();
    AQuorPawnBase* P = Pawn(0, 0.0f, 0.0f);
    P->IndicatorTimeline = Indicator();
    Host->UnionMoves[2].IndicatorTimeline = Indicator();
    bool bKeep = true;
    // A step drops an indicator whose Unseen bit is still set once the logic has run, so clearing
    // the bit here is how the logic keeps it alive. The bit comes back for the next step, so the
    // logic must clear it every time; one step without that drops both the pawn's and the union's
    // indicator.
    GetBattleHostLinks().StepLogic = [&]
    {
        if (!bKeep)
            return;
        P->BattleStateBits &= ~BATTLESTATE_IndicatorUnseen;
        Host->UnionMoves[2].MoveFlags &= ~UNIONMOVE_IndicatorUnseen;
    };
    View().StepBattle(1.0f / 30.0f);
    EXPECT_NE(P->IndicatorTimeline, nullptr);
    EXPECT_NE(Host->UnionMoves[2].IndicatorTimeline, nullptr);
    bKeep = false;
    View().StepBattle(1.0f / 30.0f);
    EXPECT_EQ(P->IndicatorTimeline, nullptr);
    EXPECT_EQ(Host->UnionMoves[2].IndicatorTimeline, nullptr);
}

TEST_F(QuorBattleHostTest, APausedWorldRunsNoBattleStep)
{
    View().InitBattle();
    int32 Logic = 0;
    GetBattleHostLinks().StepLogic = [&] { ++Logic; };
    World->bPaused = true;
    // Three paused frames must leave the logic, the frame count and the clock untouched. The two
    // frames after the pause then give 2 calls and 2 x 0.25 = 0.5 s, with none of the paused 0.3 s
    // made up.
    Steps(3, 0.1f);
    EXPECT_EQ(Logic, 0);
    EXPECT_EQ(Host->FrameCount, 0);
    EXPECT_EQ(Host->ElapsedTime, 0.0f);
    World->bPaused = false;
    Steps(2, 0.25f);
    EXPECT_EQ(Logic, 2);
    EXPECT_EQ(Host->FrameCount, 2);
    EXPECT_FLOAT_EQ(Host->ElapsedTime, 0.5f);
}

// The logic's waits count the battle frames' time: 1 s of 1/30 s frames,
// and nothing while the world is paused.
TEST_F(QuorBattleHostTest, TheLogicsWaitTimerRunsOnTheBattleFrames)
{
    View().InitBattle();
    Battle_Builtin(EBuiltin::_Prog_ResetQuorBattleWaitTimer, 1, 1000);
    World->bPaused = true;
    // These 40 frames would be 1.33 s, enough to end the 1 s wait if paused time counted.
    Steps(40, 1.0f / 30.0f);
    EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_GetQuorBattleWaitTimer, 0), 0);
    World->bPaused = false;
    // 29 frames make about 0.967 s, just short of the wait. The two that follow bring it to about
    // 1.033 s, which passes 1 s clearly and does not depend on how thirty rounded 1/30 s steps add
    // up.
    Steps(29, 1.0f / 30.0f);
    EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_GetQuorBattleWaitTimer, 0), 0);
    Steps(2, 1.0f / 30.0f);
    EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_GetQuorBattleWaitTimer, 0), 1);
}

TEST_F(QuorBattleHostTest, FinishRequestFreezesPawnsAfterTheLogicStep)
{
    View().InitBattle();
    Union(0).km_is_enable = 1;
    AQuorPawnBase* P = Pawn(0, 0.0f, 0.0f);
    P->WalkState = 1;
    P->WalkDelay = -1.0f;
    Host->UnionMoves[0].MovePoint = FVector(100.0f, 0.0f, 0.0f);
    // The finish request holds the pawn at 0 although it is walking and has a point to reach. Once
    // the request is withdrawn, the same 0.1 s step moves it 40 units, which is 400 a second and
    // still short of the point at 100.
    Manager->SetFinishBattle(1, 0);
    View().StepBattle(0.1f);
    EXPECT_EQ(P->Location.X, 0.0f);
    Manager->SetFinishBattle(0, 0);
    View().StepBattle(0.1f);
    EXPECT_FLOAT_EQ(P->Location.X, 40.0f);
}

TEST_F(QuorBattleHostTest, AmbientPauseStopsTheSoundAfterItsFramesAndBattleEndResumesIt)
{
    std::vector<std::string> Calls;
    GetBattleHostLinks().StopAmbient = [&](bool bSpot) { Calls.push_back(bSpot ? "stop spot" : "stop"); };
    GetBattleHostLinks().ResumeAmbient = [&](bool bSpot, float Fade, float Volume)
    {
        Calls.push_back((bSpot ? "resume spot " : "resume ") + std::to_string(Fade) + " " +
                        std::to_string(Volume));
    };
    View().InitBattle();
    View().PauseAmbient(false, 90); // 3 s
    View().PauseAmbient(true, 15);  // 0.5 s
    EXPECT_TRUE(Host->BattleFlags & QBATTLE_AmbientPaused);
    // Eleven steps make 2.75 s: the spot sound stopped at the second step (0.5 s), while the other
    // one still has 0.25 s to go. The twelfth step reaches 3 s exactly, since 0.25 adds up without
    // rounding.
    for (int32 I = 0; I < 11; ++I)
        View().StepBattle(0.25f);
    EXPECT_EQ(Calls, (std::vector<std::string>{"stop spot"}));
    View().StepBattle(0.25f);
    EXPECT_EQ(Calls, (std::vector<std::string>{"stop spot", "stop"}));
    EXPECT_EQ(Host->AmbientPauseTimer, 0.0f);
    View().StepBattle(0.25f);
    EXPECT_EQ(Calls.size(), 2u) << "stopped once";

    // Ended before the timer ran out: resumed with a 0.3 s fade.
    Calls.clear();
    View().PauseAmbient(false, 90);
    // The list checked below holds a single entry, so neither this call nor the battle's end may
    // send a resume for the spot sound. Both pause flags must still be clear afterwards.
    View().ContinueAmbient(true);
    View().EndBattle();
    EXPECT_EQ(Calls, (std::vector<std::string>{"resume 0.300000 1.000000"}));
    EXPECT_FALSE(Host->BattleFlags & (QBATTLE_AmbientPaused | QBATTLE_SpotAmbientPaused));
}

TEST_F(QuorBattleHostTest, DelayedEndStopsItsTimelineAndMovesTheSequenceOn)
{
    View().InitBattle();
    int32 Next = 0;
    GetBattleHostLinks().SequenceNext = [&] { ++Next; };
    Host->BattleFlags |= QBATTLE_DelayedEnd;
    // No timeline was started under this number here; the test only needs a value that differs
    // from -1, which the host writes back when the delay is over. The 0.5 s timer survives the
    // first 0.25 s step and runs out on the second, and only then does the sequence move on.
    Host->DelayedEndHandle = 77;
    Host->DelayedEndTimer = 0.5f;
    View().StepBattle(0.25f);
    EXPECT_EQ(Next, 0);
    View().StepBattle(0.25f);
    EXPECT_EQ(Next, 1);
    EXPECT_EQ(Host->DelayedEndHandle, -1);
    EXPECT_FALSE(Host->BattleFlags & QBATTLE_DelayedEnd);
}

TEST_F(QuorBattleHostTest, StepSetsTheLeaderBitOfEachUnionsFirstPawn)
{
    View().InitBattle();
    AQuorPawnBase* Second = Pawn(6, 0.0f, 0.0f);
    AQuorPawnBase* Third = Pawn(7, 500.0f, 0.0f);
    // The later pawn begins with both bits set, so the step has to take them away and not merely
    // add the leader bit to the first pawn. Slots 6 and 7 belong to the same union, whose first
    // slot is empty, so the leader is the first pawn present.
    Third->BattleStateBits |= BATTLESTATE_Leader | BATTLESTATE_Step;
    View().StepBattle(0.1f);
    EXPECT_TRUE(Second->BattleStateBits & BATTLESTATE_Leader);
    EXPECT_FALSE(Third->BattleStateBits & (BATTLESTATE_Leader | BATTLESTATE_Step));
}

// ---------------------------------------------------------------------------
// Scenes

TEST_F(QuorBattleHostTest, ReinforcementWithNoFreeSpotInFourteenTriesDoesNotStart)
{
    View().InitBattle();
    int32 Tries = 0;
    GetBattleHostLinks().FindReinforceSpot = [&](int32, float, FVector&)
    {
        ++Tries;
        return false;
    };
    FQuorSceneRecord Record;
    Record[FQuorSceneRecord::SceneKind] = BTLSEQ_CMDTYPE_REINFORCE;
    Record[FQuorSceneRecord::UnionA] = 9;
    // A failed start must leave nothing behind: neither the scene flag nor a pointer to the
    // record, which is a local of this test.
    EXPECT_FALSE(View().StartReinforceScene(Record));
    EXPECT_EQ(Tries, 14);
    EXPECT_FALSE(Host->BattleFlags & QBATTLE_Scene);
    EXPECT_EQ(Host->SceneRecord, nullptr);
}

TEST_F(QuorBattleHostTest, ReinforcementCreatesItsListAndStandsFacingTheNearestPlayerUnion)
{
    View().InitBattle();
    Union(2).km_is_enable = 1;
    Union(5).km_is_enable = 1;
    // From the spot found at (1000, 1000), union 2 is about 2236 away and union 5 exactly 1000, so
    // union 5 is the nearest. The direction to it is (0, -1), or 270 degrees, and three quarters
    // of the 0x10000 units in a full turn is 0xC000.
    Host->UnionMoves[2].MovePoint = FVector(0.0f, 3000.0f, 0.0f);
    Host->UnionMoves[5].MovePoint = FVector(1000.0f, 0.0f, 0.0f);
    AQuorPawnBase* Old = Pawn(45, 0.0f, 0.0f);
    // The list's pawn takes unit slot 46, while the pawn still standing in slot 45 of the same
    // union is removed. The union ends at x 1000, the place the search found, and not at the
    // record's own X of 2000.
    FQuorReinforceRecord R;
    R.Unit = 46;
    R.X = 2000.0f;
    R.bMonster = true;
    Host->ReinforceLists[9].push_back(R);
    int32 Tries = 0;
    GetBattleHostLinks().FindReinforceSpot = [&](int32, float, FVector& Out)
    {
        Out = FVector(1000.0f, 1000.0f, 0.0f);
        // The first two answers are refusals even though Out has been filled, so the return value
        // alone decides whether a spot is taken.
        return ++Tries == 3;
    };
    FQuorSceneRecord Record;
    Record[FQuorSceneRecord::SceneKind] = BTLSEQ_CMDTYPE_REINFORCE;
    Record[FQuorSceneRecord::UnionA] = 9;
    Record[FQuorSceneRecord::UnionAPlacementRow] = 0;
    ASSERT_TRUE(View().StartReinforceScene(Record));
    EXPECT_EQ(Tries, 3);
    EXPECT_TRUE(Old->IsPendingKill());
    AQuorPawnBase* New = Host->GetUnitPawn(46);
    ASSERT_NE(New, nullptr);
    EXPECT_TRUE(New->ActorFlags & ACTORBATTLE_Shown);
    EXPECT_TRUE(Host->ReinforceLists[9].empty());
    EXPECT_EQ(Union(9).km_pos_x, 1000);
    EXPECT_EQ(Union(9).km_angle, 0xC000) << "facing union 5, straight down";
    EXPECT_EQ(New->SceneCount, 1);
    EXPECT_TRUE(Host->BattleFlags & QBATTLE_Scene);
    EXPECT_EQ(Host->LodMode, 0);
}

TEST_F(QuorBattleHostTest, LockupMeetingPointIsUnionBsPlaceOrTheMidpoint)
{
    struct FCase
    {
        int32 PlacementB;
        int8 LockupA, LockupB; // entries: -1 none, else one
        float MeetX;
    };
    const FCase Cases[] = {
        {-1, -1, 0, 500.0f}, // no placement for B, A has no entry
        {-1, 0, 0, 1000.0f}, // A has one
        {0, 0, 0, 500.0f},   // both at most one
        {0, 0, -1, 500.0f},  //
    };
    for (const FCase& C : Cases)
    {
        // Starting over a running battle ends it first, so no scene or union move from the
        // previous case carries into the next.
        View().InitBattle();
        Union(0).km_pos_x = 0;
        Union(1).km_pos_x = 1000;
        // All the entries are emptied first, so the one set below decides whether a union has none
        // or one. With A at 0 and B at 1000, a meeting x of 500 is the midpoint and 1000 is B's
        // own place.
        for (int32 I = 0; I < 3; ++I)
            Union(0).km_lockup[I] = Union(1).km_lockup[I] = -1;
        Union(0).km_lockup[0] = C.LockupA;
        Union(1).km_lockup[0] = C.LockupB;
        FQuorSceneRecord Record;
        Record[FQuorSceneRecord::SceneKind] = BTLSEQ_CMDTYPE_LOCKUP;
        Record[FQuorSceneRecord::UnionA] = 0;
        Record[FQuorSceneRecord::UnionB] = 1;
        Record[FQuorSceneRecord::UnionAPlacementRow] = -1;
        Record[FQuorSceneRecord::UnionBPlacementRow] = C.PlacementB;
        ASSERT_TRUE(View().StartLockupScene(Record));
        EXPECT_EQ(Host->UnionMoves[0].ScenePos[0], C.MeetX) << C.PlacementB << int32(C.LockupA);
        EXPECT_EQ(Host->UnionMoves[1].ScenePos[0], C.MeetX);
        EXPECT_TRUE(Host->BattleFlags & QBATTLE_Scene);
        ASSERT_NE(Host->SceneRecord, nullptr);
    }
    // Three entries each: union B's place.
    for (int32 I = 0; I < 3; ++I)
        Union(0).km_lockup[I] = Union(1).km_lockup[I] = 1;
    FQuorSceneRecord Record;
    Record[FQuorSceneRecord::UnionA] = 0;
    Record[FQuorSceneRecord::UnionB] = 1;
    Record[FQuorSceneRecord::UnionBPlacementRow] = 0;
    ASSERT_TRUE(View().StartLockupScene(Record));
    EXPECT_EQ(Host->UnionMoves[0].ScenePos[0], 1000.0f);
    // Only union B changes, so the refusal comes from the union number: 16 is one past the last
    // move record, number 15.
    Record[FQuorSceneRecord::UnionB] = 16;
    EXPECT_FALSE(View().StartLockupScene(Record)) << "no move record for union 16";
}

TEST_F(QuorBattleHostTest, SceneEndsWhenItsTimelineIsGoneAndGivesTheSequenceItsNotice)
{
    View().InitBattle();
    int32 Next = 0, Closed = 0;
    GetBattleHostLinks().SequenceNext = [&] { ++Next; };
    GetBattleHostLinks().CloseSequenceMessage = [&] { ++Closed; };
    AQuorPawnBase* Leader = Pawn(0, 0.0f, 0.0f);
    FQuorSceneRecord Record;
    Record[FQuorSceneRecord::SceneKind] = BTLSEQ_CMDTYPE_LOCKUP;
    Record[FQuorSceneRecord::UnionA] = 0;
    Record[FQuorSceneRecord::UnionB] = 1;
    Record[FQuorSceneRecord::ScenePawnUnitA] = 0;
    // -1 stands for no pawn on that side, so only the leader in slot 0 is counted into the scene
    // and, when it ends, out again.
    Record[FQuorSceneRecord::ScenePawnUnitB] = -1;
    Record[FQuorSceneRecord::MenuFlag] = 0;
    Record[FQuorSceneRecord::FinishType] = 12;
    ASSERT_TRUE(View().StartLockupScene(Record));
    EXPECT_EQ(Leader->SceneCount, 1);
    // One step must do the whole clean-up: scene flag and record cleared, the sequence moved on
    // once, the message closed once and the leader's scene count back to 0.
    View().StepBattle(0.1f); // no scene timeline runs: the scene finishes
    EXPECT_FALSE(Host->BattleFlags & QBATTLE_Scene);
    EXPECT_EQ(Host->SceneRecord, nullptr);
    EXPECT_EQ(Next, 1);
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Leader->SceneCount, 0);
    EXPECT_TRUE(Host->UnionMoves[0].MoveFlags & UNIONMOVE_PlacedByScene) << "finish type 12";
}

TEST_F(QuorBattleHostTest, SequenceUnionsSplitPlayerAndEnemyUnits)
{
    View().InitBattle();
    // This local pawn hides the kit's Player, whose view target the camera tests read.
    AQuorPawnBase* Player = Pawn(7, 0.0f, 0.0f);
    AQuorPawnBase* Enemy = Pawn(52, 0.0f, 500.0f);
    AActor *Caster = nullptr, *Target = nullptr;
    GetBattleHostLinks().CurrentSequencePawns = [&](AActor*& C, AActor*& T)
    {
        C = Caster;
        T = Target;
    };
    Host->SequenceUnionA = 4;
    View().UpdateSequenceUnions();
    EXPECT_EQ(Host->SequenceUnionA, 4) << "no pawns: left as it was";
    // The caster is the enemy here, yet A still gets the player's union and B the enemy's: the
    // side decides, not the role. The numbers agree with five slots to a union, as 7 / 5 = 1 and
    // 52 / 5 = 10 in whole numbers.
    Caster = Enemy;
    Target = Player;
    View().UpdateSequenceUnions();
    EXPECT_EQ(Host->SequenceUnionA, 1);
    EXPECT_EQ(Host->SequenceUnionB, 10);
}

// ---------------------------------------------------------------------------
// The camera

TEST_F(QuorBattleHostTest, CameraBlendReachesItsTargetsAtTheNinthStep)
{
    View().InitBattle();
    SetSceneCameraTarget(*Host, FVector(1000.0f, 2000.0f, 1000.0f));
    SetSceneCameraLookAt(*Host, FVector(1000.0f, 0.0f, 0.0f));
    for (int32 N = 1; N <= 9; ++N)
    {
        UpdateBattleCamera(*Host);
        // Each step closes a quarter of the gap to 1.1: 0.275 after one step, about 0.990 after
        // eight and 1.017 after nine. Aiming past 1 lets the blend arrive in a fixed number of
        // steps, where aiming at 1 would only creep closer. From 1 on, the camera stands exactly
        // on its targets, which is why the checks after the loop can ask for equality.
        const float Expected = 1.1f * (1.0f - std::pow(0.75f, float(N)));
        if (N < 9)
        {
            EXPECT_NEAR(Host->CameraBlend, Expected, 1e-5) << N;
            EXPECT_NEAR(Host->CameraLookAt.X, 1000.0f * Expected, 1e-2) << N;
        }
        else
            EXPECT_GE(Host->CameraBlend, 1.0f);
    }
    EXPECT_EQ(Host->CameraLookAt, FVector(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(Host->BattleCamera->Location, Host->CameraLocation);
    EXPECT_EQ(Host->BattleCamera->FOVAngle, 45.0f);
    // Targets unchanged: nothing moves and the blend stays.
    const float Blend = Host->CameraBlend;
    const FVector Where = Host->CameraLocation;
    UpdateBattleCamera(*Host);
    EXPECT_EQ(Host->CameraBlend, Blend);
    EXPECT_EQ(Host->CameraLocation, Where);
}

// The frame's battle centre moves the camera's targets with it, keeping the
// battle start's framing; a centre that stays leaves the running blend.
TEST_F(QuorBattleHostTest, CameraFollowsTheBattleCentreWithTheStartsFraming)
{
    View().InitBattle();
    // The look from the start position back to the origin. The centre's shift is added to both the
    // camera's place and its look-at point, so this rotation must still hold once the blend is
    // done.
    const FRotator StartRotation = (-FVector(0.0f, 2000.0f, 1000.0f)).Rotation();
    for (int32 U : {0, 8})
        Union(U).km_is_enable = 1;
    Union(8).km_pos_x = 1000;
    Union(8).km_pos_y = 400;
    // Union 0 at (0, 0) and union 8 at (1000, 400) give the centre (500, 200). Adding the start
    // offset (0, 2000, 1000) gives the camera (500, 2200, 1000).
    View().UpdateBattleCentres();
    EXPECT_EQ(Host->DesiredLookAt, FVector(500.0f, 200.0f, 0.0f));
    EXPECT_EQ(Host->DesiredLocation, FVector(500.0f, 2200.0f, 1000.0f));
    for (int32 N = 0; N < 9; ++N)
        UpdateBattleCamera(*Host);
    EXPECT_EQ(Host->CameraLocation, FVector(500.0f, 2200.0f, 1000.0f));
    EXPECT_EQ(Host->BattleCamera->Location, Host->CameraLocation);
    EXPECT_EQ(Host->BattleCamera->Rotation, StartRotation);

    // Moves the centre to x 1000, which starts the blend afresh: one update gives 1.1 x 0.25 =
    // 0.275. Calling UpdateBattleCentres again with the same centre must not start it over, or a
    // camera told its centre every frame would never arrive.
    Union(8).km_pos_x = 2000;
    View().UpdateBattleCentres();
    UpdateBattleCamera(*Host);
    const float Blend = Host->CameraBlend;
    EXPECT_NEAR(Blend, 0.275f, 1e-5f);
    View().UpdateBattleCentres();
    EXPECT_EQ(Host->CameraBlend, Blend) << "the same centre";
    EXPECT_EQ(Host->DesiredLocation, FVector(1000.0f, 2200.0f, 1000.0f));
}

TEST_F(QuorBattleHostTest, CameraOffsetsAreClampedAndTheIntervalButtonCycles)
{
    // define_battle_camera: labelled rows, a short at byte 0, bytes at 2 and 3.
    const char* Labels[] = {"X_interval_set1",
                            "X_interval_set2",
                            "X_interval_set3",
                            "target_camera_default_Z",
                            "target_camera_Z_plus__max",
                            "target_camera_Z_minus_max",
                            "target_camera_Z_speed",
                            "target_camera_Y_speed",
                            "target_camera_Y_plus__max",
                            "target_camera_Y_minus_max",
                            "target_camera_default_Xtype"};
    // One row for each label above, in the same order. The shorts have their low byte first, so
    // {0x20, 0x02} is 0x220, the distance expected below with its sign turned.
    const uint8 Bytes[][4] = {{0x10, 0x01, 0, 0}, {0x20, 0x02, 0, 0}, {0x30, 0x03, 0, 0}, {0, 0, 5, 0},
                              {0, 0, 20, 0},      {0, 0, 10, 0},      {0, 0, 8, 0},       {0, 0, 4, 0},
                              {0, 0, 6, 0},       {0, 0, 6, 0},       {0, 0, 0, 1}};
    Sheets->Rows<FQuorPlanDatadefine_battle_cameraSt>(PLANDTID_define_battle_camera,
                                                      int32(std::size(Labels)));
    for (size_t I = 0; I < std::size(Labels); ++I)
    {
        Sheets->Set->Sheets[PLANDTID_define_battle_camera].Labels[I] = FName(FString::FromUtf8(Labels[I]));
        std::memcpy(Sheets->Bytes(PLANDTID_define_battle_camera, int32(I)), Bytes[I], 4);
    }
    Player->PlayerInput = ConstructObject<UQuorPlayerInput>(Player);
    float Stick[2] = {0.0f, 1.0f};
    bool bInterval = false;
    GetBattleHostLinks().CameraStick = [&](int32 Axis) { return Stick[Axis]; };
    GetBattleHostLinks().IsButtonPressed = [&](int32 Button) { return Button == 12 && bInterval; };
    // The sheet rows must be in place by now, because the start already takes the default Z of 5
    // and the interval index of 1 from them.
    View().InitBattle();
    EXPECT_EQ(Host->CameraZOffset, 5.0f);
    EXPECT_EQ(Host->CameraIntervalIndex, 1);

    ReadCameraControls(*Host);
    EXPECT_EQ(Host->CameraZOffset, 13.0f) << "speed 8 at the middle camera speed";
    EXPECT_EQ(Host->CameraDistance, -0x220);
    // The offset would go from 13 to 21 and is held at 20; the second call shows that it stays
    // there. With the stick at -10 the next move is -80, which stops at -10. For Y, 5 x 4 = 20 is
    // cut to 6.
    ReadCameraControls(*Host);
    ReadCameraControls(*Host);
    EXPECT_EQ(Host->CameraZOffset, 20.0f) << "at Z plus max";
    Stick[1] = -10.0f;
    ReadCameraControls(*Host);
    EXPECT_EQ(Host->CameraZOffset, -10.0f) << "at -(Z minus max)";
    Stick[0] = 5.0f;
    ReadCameraControls(*Host);
    EXPECT_EQ(Host->CameraYOffset, 6.0f) << "at Y plus max";

    // The button stays down through the loop, and each call counts as one press. With three
    // intervals, three presses lead back to the starting index.
    bInterval = true;
    const int32 Start = Host->CameraIntervalIndex;
    for (int32 I = 0; I < 3; ++I)
        ReadCameraControls(*Host);
    EXPECT_EQ(Host->CameraIntervalIndex, Start) << "three presses go round";
}

TEST_F(QuorBattleHostTest, CameraSpeedFactor)
{
    // Two straight lines meet at 0.5: up to there the factor is 0.6 + 0.8 x speed, above it 1 + 3
    // x (speed - 0.5). So 0.25 gives 0.8 and 0.75 gives 1.75.
    const std::pair<float, float> Cases[] = {
        {0.0f, 0.6f}, {0.25f, 0.8f}, {0.5f, 1.0f}, {0.75f, 1.75f}, {1.0f, 2.5f}};
    for (auto [Speed, Factor] : Cases)
        EXPECT_FLOAT_EQ(CameraSpeedFactor(Speed), Factor) << Speed;
}

TEST_F(QuorBattleHostTest, BattleEndWithoutACameraLeavesTheViewTarget)
{
    AActor* Elsewhere = World->SpawnActor(AActor::StaticClass());
    Player->SetViewTarget(Elsewhere);
    // No battle was started, so there is no camera to remove, and a view set by someone else must
    // not be taken away.
    DestroyBattleCamera(*Host);
    EXPECT_EQ(Player->GetViewTarget(), Elsewhere);
}
} // namespace

namespace
{
TEST_F(QuorBattleHostTest, UnionRunWalksTheUnionsTowardsEachOtherUntilStopped)
{
    View().InitBattle();
    for (int32 U : {0, 8})
        Union(U).km_is_enable = 1;
    Union(0).km_target_union_id = 8;
    Union(8).km_target_union_id = 8; // its own target: stays
    Union(8).km_pos_x = 3000;
    AQuorPawnBase* Walker = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* Waiter = Pawn(40, 3000.0f, 0.0f);
    StartUnionRuns(*Host);
    EXPECT_EQ(Host->UnionMoves[0].RunState, 1);
    EXPECT_EQ(Host->UnionMoves[8].RunState, 0);
    EXPECT_EQ(Host->UnionMoves[8].AnchorPos[0], 0.0f) << "left alone";
    // The refused run left union 8's anchor at 0 although the union stands at x 3000, so the test
    // sets the anchor to match.
    Host->UnionMoves[8].AnchorPos[0] = 3000.0f;
    // Two seconds at 400 a second allow 800 units at most, and the lower bound of 300 shows that
    // the walk really got going.
    Steps(60, 1.0f / 30.0f);
    EXPECT_GT(Walker->Location.X, 300.0f);
    EXPECT_LT(Walker->Location.X, 800.0f) << "at most 400 a second";
    EXPECT_EQ(Waiter->Location.X, 3000.0f);
    EXPECT_FALSE(Walker->BattleStateBits & BATTLESTATE_Idle);
    const float Stopped = Walker->Location.X;
    StopUnionRuns(*Host);
    EXPECT_EQ(Host->UnionMoves[0].RunState, 0);
    EXPECT_EQ(Walker->WalkState, 0);
    Steps(10, 1.0f / 30.0f);
    EXPECT_EQ(Walker->Location.X, Stopped);
}

TEST_F(QuorBattleHostTest, EachBattleStartGivesTheViewToTheBattleCamera)
{
    for (int32 Battle = 0; Battle < 2; ++Battle)
    {
        View().InitBattle();
        ASSERT_NE(Host->BattleCamera, nullptr);
        EXPECT_EQ(Player->GetViewTarget(), Host->BattleCamera) << Battle;
        View().EndBattle();
        // EndBattle has already nulled BattleCamera, so this asks that the player is left with
        // some view target and not null.
        EXPECT_NE(Player->GetViewTarget(), Host->BattleCamera);
    }
}
TEST_F(QuorBattleHostTest, TimelineRequestsReachTheDemiseRingTheMoveCameraAndTheRun)
{
    View().InitBattle();
    AQuorPawnBase* Dying = Pawn(3, 0.0f, 0.0f);
    // The calls go through the interface that timelines use, not through the host's own type.
    FVorlBattleHostView& Requests = View();
    EXPECT_EQ(Requests.SwapInDemisePawn(3), Dying);
    EXPECT_EQ(Host->GetUnitPawn(80), Dying) << "the first ring slot";
    EXPECT_EQ(Host->GetUnitPawn(3), nullptr) << "the unit slot is free";
    EXPECT_EQ(Requests.SwapInDemisePawn(4), nullptr) << "an empty slot swaps nothing";
    EXPECT_EQ(Requests.SwapInDemisePawn(95), nullptr);

    Requests.SetMoveCameraForceUnit(5);
    EXPECT_EQ(Host->MoveCameraForceUnit, 5);

    for (int32 U : {0, 8})
        Union(U).km_is_enable = 1;
    Union(0).km_target_union_id = 8;
    Union(0).km_pos_x = 120;
    AQuorPawnBase* Walker = Pawn(0, 0.0f, 0.0f);
    Requests.StartUnionRun(0);
    Requests.StartUnionRun(8); // no target of its own: stays
    EXPECT_EQ(Host->UnionMoves[0].RunState, 1);
    EXPECT_EQ(Host->UnionMoves[8].RunState, 0);
    // Set by hand as a marker: StopUnionRun ends the run and puts the move point at the union's
    // own x of 120 but leaves this alone, while EndUnitPawnVorls clears it.
    Walker->WalkState = 1;
    Requests.StopUnionRun(0);
    EXPECT_EQ(Host->UnionMoves[0].RunState, 0);
    EXPECT_EQ(Host->UnionMoves[0].MovePoint.X, 120.0f);
    EXPECT_EQ(Walker->WalkState, 1) << "one union's stop leaves the walks";
    Requests.EndUnitPawnVorls();
    EXPECT_EQ(Walker->WalkState, 0);
}
TEST_F(QuorBattleHostTest, TheGlobalActorsFrameSetsTheCentresSavesMovedPlacesAndDeletesDeadSpawnedPawns)
{
    View().InitBattle();
    struct
    {
        // Unions 0 and 1 form one side and union 8 the other. The battle centre is the mean of the
        // two side centres, (100 + 1000) / 2 = 550, and not the mean of the three unions, which
        // would give 400.
        int32 Union, X, Y, Angle;
    } Rows[] = {{0, 0, 0, 0}, {1, 200, 100, 0xFFF0}, {8, 1000, 0, 0x8000}};
    for (const auto& R : Rows)
    {
        Union(R.Union).km_is_enable = 1;
        Union(R.Union).km_pos_x = R.X;
        Union(R.Union).km_pos_y = R.Y;
        Union(R.Union).km_angle = R.Angle;
    }
    AQuorPawnBase* Moved = Pawn(3, 0.0f, 0.0f);
    Moved->ActorFlags |= ACTORBATTLE_MovedByTimeline;
    Moved->Location = FVector(10.0f, 0.0f, 0.0f);
    AQuorPawnBase* Dead = Pawn(4, 500.0f, 0.0f);
    Dead->ActorFlags |= ACTORBATTLE_Spawned | ACTORBATTLE_DeadWithoutDirector;
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global, nullptr);
    Global->TickVorl(1.0f / 30.0f);

    EXPECT_EQ(Host->SideCentre[0], FVector(100.0f, 50.0f, 0.0f));
    // 0xFFF0 is 16 units below a full turn, so halfway to 0 is 8 below it. A plain average would
    // give 0x7FF8, almost the opposite direction. Halfway between 0xFFF8 and the other side's
    // 0x8000 is then 0xBFFC.
    EXPECT_EQ(Host->SideYaw[0], 0xFFF8) << "the short way across 0";
    EXPECT_EQ(Host->SideCentre[1], FVector(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(Host->SideYaw[1], 0x8000);
    EXPECT_EQ(Host->BattleCentre, FVector(550.0f, 25.0f, 0.0f));
    EXPECT_EQ(Host->BattleYaw, 0xBFFC);
    EXPECT_EQ(Moved->SavedLocation, FVector(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(Host->GetUnitPawn(4), nullptr) << "dead without a director: deleted";
    EXPECT_EQ(Host->GetUnitPawn(3), Moved);

    // The lead camera timeline follows the move camera's unit, else the first pawn.
    UVFXVorl* Asset = ConstructObject<UVFXVorl>();
    UVFXVorlComponent* Lead = FVFXVorlManager::SpawnVorlComponent(Asset, FVorlPlayParam());
    ASSERT_NE(Lead, nullptr);
    FVFXVorlManager::AddRunningVorl(Lead);
    AQuorPawnBase* Followed = Pawn(5, 0.0f, 300.0f);
    // The host knows its lead camera timeline by serial number, so the timeline is put among the
    // running ones before the retarget.
    Host->EntryCameraHandle = Lead->Serial;
    Host->MoveCameraForceUnit = 5;
    Global->RetargetLeadUnit();
    EXPECT_EQ(Lead->GetPlayParam().Caster, Followed);
    // With no forced unit the choice falls to the lowest occupied slot. That is 3, ahead of 5, as
    // slot 4 was emptied by the frame above.
    Host->MoveCameraForceUnit = -1;
    Global->RetargetLeadUnit();
    EXPECT_EQ(Lead->GetPlayParam().Caster, Moved) << "the first pawn in slot order";
}
} // namespace
