// Whole map jumps on the content's test world, frame by frame.
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Tests/Development/Src/QuorGame/Field/Manager/FieldJourneyTestKit.h"

#include <algorithm>

namespace
{
using FieldJourneyTest = FFieldJourneyTest;

TEST_F(FieldJourneyTest, TwoJumpsSwapTheSubLevelsAndPlaceThePlayer)
{
    Start(TEXT("TSW_0000_MP0"));
    UQuorField* Field = GQuorField;
    EXPECT_EQ(U8(Field->CurrentMapName), "TSW_0000");
    EXPECT_EQ(Field->GetBoolWork(3, 0), 1); // the world's visited work

    const std::vector<int32> Expected = {8, 1, 2, 9, 10, 11, 12, 5, 14, 0};
    EXPECT_EQ(RunJump("MJ TST_0010 1"), Expected);
    EXPECT_EQ(StreamingLevels(), (std::vector<std::string>{"TST_0010_MP0"}));
    EXPECT_EQ(PlayerXY(), std::pair(1000.0f, 100.0f));

    EXPECT_EQ(RunJump("MJ TST_0020 2"), Expected);
    EXPECT_EQ(StreamingLevels(), (std::vector<std::string>{"TST_0020_MP0"}));
    EXPECT_EQ(PlayerXY(), std::pair(2000.0f, 200.0f));
    EXPECT_EQ(Player()->Rotation.Yaw, 16384);
    EXPECT_EQ(Field->EntryNumber, -1);

    EXPECT_EQ(U8(Field->CurrentMapName), "TST_0020");
    EXPECT_EQ(U8(Field->PreviousMapName), "TST_0010");
    EXPECT_EQ(U8(Field->CurrentLocation), "TST_0020");
    EXPECT_EQ(U8(Field->CurrentSubLevel), "TST_0020_MP0");
    EXPECT_EQ(Field->CurrentJumpKind, JUMP_SAME_OR_OTHER);
    for (const int32 Visited : {0, 1, 2})
        EXPECT_EQ(Field->GetBoolWork(3, Visited), 1) << Visited;
    ASSERT_NE(Field->MusicCue, nullptr);
    EXPECT_EQ(Field->MusicCue->GetName().ToUtf8(), "BGM_SAMPLE");
    ASSERT_NE(Field->AmbientCue, nullptr);
    EXPECT_EQ(Field->AmbientCue->GetName().ToUtf8(), "AMB_TST");
    for (int32 Lock = 0; Lock < LOCK_COUNT; ++Lock)
        EXPECT_EQ(Field->PlayerLocks[Lock], 0) << "lock " << Lock;
    EXPECT_EQ(Field->MenuLockOn, 0);
    EXPECT_EQ(Field->FieldActorsFrozen, 0);
    EXPECT_EQ(GWorld->FieldPause, 0);
    EXPECT_EQ(Names, (std::vector<std::string>{"TST_0010", "TST_0020"}));
    // Each field level's message table comes and goes with it.
    EXPECT_EQ(Messages, (std::vector<std::string>{"+TSW_0000_MP0_MSG MP", "+TST_0010_MP0_MSG MP",
                                                  "-TST_0010_MP0_MSG", "+TST_0020_MP0_MSG MP"}));
    // Jumps of kind 3 at a location without the flag drop the resident units.
    EXPECT_EQ(ResidentDrops, 2);
}

TEST_F(FieldJourneyTest, SaveResetLoadAndJumpRestoreTheBlockAndThePlayer)
{
    Start(TEXT("TSW_0000_MP0"));
    UQuorField* Field = GQuorField;
    RunJump("MJ TST_0010 2");
    Field->SetIntWork(3, 7, 4321);
    Player()->SetLocation(FVector(1234.0f, 150.0f, 100.0f));
    Player()->SetRotation(FRotator(0, 8192, 0));

    std::vector<uint8> Saved(UQuorField::GetFieldStateSize());
    ASSERT_EQ(Field->SaveFieldState(Saved), 1);
    EXPECT_EQ(U8(Field->GetStateMapName()), "TST_0010");
    Field->ResetForNewGame();
    EXPECT_EQ(Field->GetIntWork(3, 7), 0);
    ASSERT_EQ(Field->LoadFieldState(Saved), 1);

    // A jump back to the saved map places the player at the saved transform.
    RunJump("MJ TST_0010 1");
    EXPECT_EQ(PlayerXY(), std::pair(1234.0f, 150.0f));
    EXPECT_EQ(Player()->Rotation.Yaw, 8192);
    EXPECT_EQ(Field->GetIntWork(3, 7), 4321);

    std::vector<uint8> Again(UQuorField::GetFieldStateSize());
    ASSERT_EQ(Field->SaveFieldState(Again), 1);
    // Only the refreshed fields differ: the map memory, the entry number and
    // the player's transform.
    const auto Refreshed = [](size_t I)
    {
        return (I >= offsetof(FQuorFieldState, MapMemory) && I < offsetof(FQuorFieldState, ModelRemap)) ||
               (I >= offsetof(FQuorFieldState, EntryNumber) && I < offsetof(FQuorFieldState, MapName)) ||
               (I >= offsetof(FQuorFieldState, PlayerLocation) && I < offsetof(FQuorFieldState, Gap0));
    };
    for (size_t I = 0; I < Saved.size(); ++I)
    {
        if (!Refreshed(I))
        {
            ASSERT_EQ(Saved[I], Again[I]) << "byte " << I;
        }
    }
}

TEST_F(FieldJourneyTest, BenchmarkMapJumpKeepsResidentsAndShowsNoName)
{
    bBenchmark = true;
    Start(TEXT("TSW_0000_MP0"));
    // The benchmark's start has no field set-up: the tables load with the jump.
    GQuorField->SetUpDataTables();
    RunJump("MJ BNC_0101");
    EXPECT_EQ(U8(GQuorField->CurrentMapName), "BNC_0101");
    EXPECT_EQ(StreamingLevels(), (std::vector<std::string>{"BNC_0101_MP0"}));
    EXPECT_EQ(ResidentDrops, 0);
    EXPECT_TRUE(Names.empty());

    RunJump("MJ TTL_0000");
    EXPECT_EQ(GQuorField->CurrentJumpKind, JUMP_TITLE);
    EXPECT_EQ(GQuorField->MenuLockType, 6);
    EXPECT_EQ(ResidentDrops, 0);
}

TEST_F(FieldJourneyTest, ALevelNumberedZeroGetsItsMessagesButNoPlacement)
{
    Start(TEXT("TSW_0000_MP0"));
    Player()->SetLocation(FVector(5.0f, 6.0f, 100.0f));
    GQuorField->EntryNumber = 1;
    // TST_0000_MP0 holds start 1, but a level numbered 0000 is not set up.
    RunJump("MJ TST_0000 1");
    EXPECT_EQ(StreamingLevels(), (std::vector<std::string>{"TST_0000_MP0"}));
    EXPECT_EQ(Messages.back(), "+TST_0000_MP0_MSG MP");
    EXPECT_EQ(PlayerXY(), std::pair(5.0f, 6.0f));
}

TEST_F(FieldJourneyTest, ASubLevelThatDoesNotLoadStillEndsTheJump)
{
    Start(TEXT("TSW_0000_MP0"));
    RunJump("MJ TST_0010 1");
    std::filesystem::remove(Dir.Path / "QuorGame/Maps/TST_0020_MP0.umap");
    FLogCapture Errors(NAME_Error);
    RunJump("MJ TST_0020 1");
    EXPECT_TRUE(Errors.Contains("TST_0020_MP0"));
    EXPECT_EQ(U8(GQuorField->CurrentMapName), "TST_0020");
    // The engine dropped the change: the old level stays, the locks are released.
    EXPECT_EQ(StreamingLevels(), (std::vector<std::string>{"TST_0010_MP0"}));
    EXPECT_EQ(GQuorField->PlayerLocks[LOCK_ALL], 0);
    EXPECT_EQ(GWorld->FieldPause, 0);
}

TEST_F(FieldJourneyTest, StayWalksThePawnToTheTargetAndLoadsNothing)
{
    Start(TEXT("TSW_0000_MP0"));
    Player()->SetLocation(FVector(0.0f, 0.0f, 100.0f));
    ASSERT_EQ(GQuorField->RequestMapJump(TEXT("TST_0010"), 1, 0, 0, 0, 0.0f, 300.0f, 100.0f, 1, 1, 0, 0), 1);
    std::vector<int32> States{GQuorField->MapJumpState};
    for (int32 I = 0; I < 120 && GQuorField->MapJumpState != 0; ++I)
    {
        GQuorField->UpdatePlayerFrame(1.0f / 30.0f); // the player controller's per-frame call
        Frame();
        if (States.back() != GQuorField->MapJumpState)
            States.push_back(GQuorField->MapJumpState);
    }
    EXPECT_EQ(States, (std::vector<int32>{3, 4, 0}));
    EXPECT_EQ(GQuorField->LevelStreamingState, 0);
    EXPECT_TRUE(StreamingLevels().empty());
    EXPECT_EQ(U8(GQuorField->CurrentMapName), "TSW_0000");
    // Turned toward the target (+Y) and walked there, no further.
    EXPECT_EQ(Player()->Rotation.Yaw, 16384);
    EXPECT_NEAR(Player()->Location.Y, 300.0f, 0.01f);
    EXPECT_NEAR(Player()->Location.X, 0.0f, 0.01f);
}

TEST_F(FieldJourneyTest, SecondRequestWhilePendingIsRefusedAndLogged)
{
    Start(TEXT("TSW_0000_MP0"));
    FLogCapture Log;
    EXPECT_TRUE(QuorField_ExecMapJump(TEXT("MJ TST_0010 1")));
    EXPECT_TRUE(QuorField_ExecMapJump(TEXT("MJ TST_0020 1")));
    EXPECT_TRUE(Log.Contains("a map jump is pending"));
    EXPECT_EQ(U8(GQuorField->TargetMapName), "TST_0010");
}
TEST_F(FieldJourneyTest, ArrivalReplacesTheLevelsDummiesByFieldPawns)
{
    Start(TEXT("TSW_0000_MP0"));
    RunJump("MJ TST_0010 1");
    std::vector<std::string> Pawns;
    for (AActor* Actor : GWorld->GetActors())
    {
        if (Actor->bDeleteMe)
            continue;
        EXPECT_EQ(Cast<AQuorPawnFieldDummyBase>(Actor), nullptr) << U8(Actor->GetName());
        if (const auto* Pawn = Cast<AQuorPawnFieldBase>(Actor); Pawn && !(Pawn->Flags1 & FIELDPAWN_Mascot))
            Pawns.push_back(std::to_string(Pawn->PawnKind) + "/" + std::to_string(Pawn->PawnId) + " at " +
                            std::to_string(int(Pawn->Location.X)) + "," +
                            std::to_string(int(Pawn->Location.Y)));
    }
    std::sort(Pawns.begin(), Pawns.end());
    EXPECT_EQ(Pawns, (std::vector<std::string>{"0/1 at 1500,0", "0/2 at 1500,400", "1/1 at 1200,100",
                                               "2/1 at 1200,300"}));
    // The NPC and the enemies joined the field's list; the treasure has no mesh.
    EXPECT_EQ(GQuorField->RegisteredActors.size(), 3u);
    EXPECT_EQ(GQuorField->GetEnemyRecordByIndex(2)->PawnValue, 10) << "a fresh enemy record";
}
// An event battle asked for on the map the player stands on runs there: no
// jump to it or back (the level stays the one loaded), and the request's
// locks are given back as after a jump. One on another map still goes there
// and back.
TEST_F(FieldJourneyTest, AnEventBattleOnItsOwnMapRunsThereWithoutASecondLoad)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* BattleMap;
        std::vector<std::string> Maps; // stood on, in order
        bool bJumps;
    };
    const FCase Cases[] = {
        {"own map", TEXT("TST_0010"), {"TST_0010"}, false},
        {"another map", TEXT("TST_0000"), {"TST_0010", "TST_0000", "TST_0010"}, true},
    };
    Start(TEXT("TSW_0000_MP0"));
    RunJump("MJ TST_0010 1");
    int32 Battles = 0;
    int32 BattleFrames = 0;
    GetFieldLinks().StartBattle = [&] { ++Battles; };
    // The battle logic hears of the encounter before the battle starts.
    std::vector<int32> DecidedBefore;
    GetFieldLinks().EventBattleDecided = [&] { DecidedBefore.push_back(Battles); };
    // The battle lasts a few frames.
    GetFieldLinks().IsBattleOver = [&] { return ++BattleFrames > 5; };
    GetFieldLinks().GetBattleResult = [] { return 0; };
    for (const FCase& C : Cases)
    {
        Battles = BattleFrames = 0;
        DecidedBefore.clear();
        Loadings.clear();
        const ULevel* Level = GWorld->GetStreamingLevels().at(0);
        ASSERT_EQ(GQuorField->RequestEventBattle(C.BattleMap, FString(), 7, FString(), -1.0f, 0, 2), 1) << C.Name;
        bool bJumped = false;
        const std::vector<std::string> Maps = RunEncounter(
            [&]
            {
                bJumped |= GQuorField->MapJumpState != 0;
                return false;
            });
        EXPECT_EQ(Maps, C.Maps) << C.Name;
        EXPECT_EQ(bJumped, C.bJumps) << C.Name;
        EXPECT_EQ(Loadings.empty(), !C.bJumps) << C.Name;
        EXPECT_EQ(Battles, 1) << C.Name;
        EXPECT_EQ(DecidedBefore, std::vector<int32>{0}) << C.Name << ": once, before the battle";
        EXPECT_EQ(GQuorField->GetWorkById(EVENT_BATTLE_WORK_ID), 7) << C.Name;
        EXPECT_EQ(StreamingLevels(), std::vector<std::string>{"TST_0010_MP0"}) << C.Name;
        if (!C.bJumps)
        {
            EXPECT_EQ(GWorld->GetStreamingLevels().at(0), Level) << "the level was loaded again";
        }
        EXPECT_EQ(GQuorField->EventBattle, 0) << C.Name;
        for (int32 Lock = 0; Lock < LOCK_COUNT; ++Lock)
            EXPECT_EQ(GQuorField->PlayerLocks[Lock], 0) << C.Name << ": lock " << Lock;
        EXPECT_EQ(GQuorField->FieldActorsFrozen, 0) << C.Name;
        EXPECT_EQ(GQuorField->MenuLockOn, 0) << C.Name;
        EXPECT_EQ(GWorld->FieldPause, 0) << C.Name;
    }
}
} // namespace
