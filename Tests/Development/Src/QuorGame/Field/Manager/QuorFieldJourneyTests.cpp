// Whole map jumps on the content's test world, frame by frame: the maps of
// Content/Maps, the tables of Content/Field (compiled in memory) and the
// location cues in memory, with the world hooks wired as the game wires them.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldConsole.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string ReadSource(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

class FieldJourneyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(Dir.Path / "Binaries");
        fs::create_directories(Dir.Path / "QuorGame/Maps");
        for (const auto& Entry : fs::directory_iterator(VDK_SOURCE_DIR "/Content/Maps"))
            fs::copy_file(Entry.path(), Dir.Path / "QuorGame/Maps" / Entry.path().filename());
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        GLog->SetEcho(false);

        appRegisterEngineClasses();
        UQuorBinaryResource::StaticClass();
        UQuorField::StaticClass();
        AQuorFieldPlayerStart::StaticClass();
        for (UClass* Pawn : {AQuorPawnFieldDummyBase::StaticClass(), AQuorPawnFieldActor::StaticClass(),
                             AQuorPawnFieldEnemy::StaticClass()})
            (void)Pawn;
        UObject::StaticInitClasses();
        // The cooked packages, made in memory and kept through collections.
        for (const auto& Entry : fs::directory_iterator(VDK_SOURCE_DIR "/Content/Field"))
        {
            const FString Package = FString::FromUtf8(Entry.path().stem().string());
            PutTableText(*Package, ReadSource(Entry.path()));
            CreatePackage(*Package)->AddToRoot();
        }
        for (const auto& [Package, Cue] : {std::pair{TEXT("MUSIC_MAP_00"), TEXT("BGM_SAMPLE")},
                                           std::pair{TEXT("SE_BG_TST_00"), TEXT("AMB_TST")},
                                           std::pair{TEXT("SE_SYSTEM_00"), TEXT("SE_SYS_CURSOR")}})
        {
            ConstructObject<USoundCue>(CreatePackage(Package), FName(Cue));
            CreatePackage(Package)->AddToRoot();
        }

        GIsEditor = false;
        GIsGame = true;
        GetFieldLinks() = FQuorFieldLinks();
        GetFieldLinks().IsBenchmarkMap = [this] { return bBenchmark; };
        GetFieldLinks().ShowLocationName = [this](const FString& Text, int32)
        { Names.push_back(Text.ToUtf8()); };
        GetFieldLinks().DropResidentPlayerUnits = [this] { ++ResidentDrops; };
        GetFieldLinks().LoadLevelMessages = [this](const FString& Table, const FString& Letters)
        { Messages.push_back("+" + U8(Table) + " " + U8(Letters)); };
        GetFieldLinks().UnloadLevelMessages = [this](const FString& Table)
        { Messages.push_back("-" + U8(Table)); };
        GWorldHooks = FWorldHooks();
        GWorldHooks.WorldCreated = [](UWorld*) { CreateQuorField(); };
        GWorldHooks.WorldBeginPlay = &Level_OnWorldBeginPlay;
        GWorldHooks.WorldTick = [](float Delta)
        {
            if (GQuorField)
                GQuorField->Tick(Delta);
        };
        GWorldHooks.LevelAdded = &Level_OnLevelAdded;
        GWorldHooks.LevelRemoved = &Level_OnLevelRemoved;
    }

    void TearDown() override
    {
        appCancelAsyncLoading();
        GWorldHooks = FWorldHooks();
        GetFieldLinks() = FQuorFieldLinks();
        if (GWorld)
            GWorld->RemoveFromRoot();
        GWorld = nullptr;
        GQuorField = nullptr;
        GIsGame = false;
        UObject::StaticExit();
        GFileManager->SetBaseDir(FString());
        GLog->SetEcho(true);
    }

    // The world of Map with the player controller on the map's pawn.
    void Start(const TCHAR* Map)
    {
        FString Error;
        GWorld = UWorld::LoadMap(Map, Error);
        ASSERT_NE(GWorld, nullptr) << Error.ToUtf8();
        GWorld->AddToRoot();
        for (AActor* Actor : GWorld->GetActors())
            if (APawn* Pawn = Cast<APawn>(Actor); Pawn && !Pawn->Controller)
                GWorld->GetPlayerController(0)->Possess(Pawn);
        ASSERT_NE(GQuorField, nullptr);
    }

    // One engine frame: the loader, the world tick, the pending-level work.
    void Frame()
    {
        appProcessAsyncLoading();
        GWorld->Tick(1.0f / 30.0f);
        GWorld->UpdatePendingMapChange();
    }

    // Frames until the jump ends; the jump states in the order they were seen.
    std::vector<int32> RunJump(const char* Command)
    {
        EXPECT_TRUE(QuorField_ExecMapJump(FString::FromUtf8(Command).operator*()));
        std::vector<int32> States{GQuorField->MapJumpState};
        for (int32 I = 0; I < 200 && GQuorField->MapJumpState != 0; ++I)
        {
            Frame();
            if (States.back() != GQuorField->MapJumpState)
                States.push_back(GQuorField->MapJumpState);
        }
        EXPECT_EQ(GQuorField->MapJumpState, 0) << Command << " never ended";
        EXPECT_EQ(GQuorField->LevelStreamingState, 0);
        return States;
    }

    std::vector<std::string> StreamingLevels() const
    {
        std::vector<std::string> Out;
        for (ULevel* Level : GWorld->GetStreamingLevels())
            Out.push_back(Level->LevelName.ToString().ToUtf8());
        return Out;
    }

    APawn* Player() const { return GWorld->GetPlayerController(0)->Pawn; }
    // Where the player stands across the ground (arrival lets the pawn fall).
    std::pair<float, float> PlayerXY() const { return {Player()->Location.X, Player()->Location.Y}; }

    FTestScratchDir Dir{"FieldJourney"};
    bool bBenchmark = false;
    int32 ResidentDrops = 0;
    std::vector<std::string> Names;
    std::vector<std::string> Messages;
};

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
        if (!Refreshed(I))
            ASSERT_EQ(Saved[I], Again[I]) << "byte " << I;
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
} // namespace
