// Whole map jumps on the content's test world, frame by frame: the maps of
// Content/Maps, the tables of Content/Field (compiled in memory) and the
// location cues in memory, with the world hooks wired as the game wires them.
#pragma once

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldConsole.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"
#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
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
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadSource(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

class FFieldJourneyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(Dir.Path / "Binaries");
        fs::create_directories(Dir.Path / "QuorGame/Maps");
        for (const auto& Entry : fs::directory_iterator(VDK_SOURCE_DIR "/Content/Maps"))
            fs::copy_file(Entry.path(), Dir.Path / "QuorGame/Maps" / Entry.path().filename());
        // A table read drops its package: the next visit of a map reads the
        // cooked file of its sets again. The battle map's props come along.
        fs::create_directories(Dir.Path / "QuorGame/CookedPC");
        for (const auto& Entry : fs::directory_iterator(VDK_GAME_DIR "/QuorGame/CookedPC"))
            if (const std::string Stem = Entry.path().stem().string();
                Stem.ends_with("_DATA_000") || Stem == "TST_0000_PROP")
                fs::copy_file(Entry.path(), Dir.Path / "QuorGame/CookedPC" / Entry.path().filename());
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
        // The road's maps hold sequences and a cinematic: a static test
        // program has those classes only when it names them.
        for (UClass* C : {USeqAct_QuorMenuCtrl::StaticClass(), USeqAct_QuorBenchmarkIsLoop::StaticClass(),
                          UZevSeqAct_MapJump::StaticClass(), UZevSeqAct_MapJumpEnd::StaticClass(),
                          USeqAct_ConsoleCommand::StaticClass(), USeqAct_Interp::StaticClass(),
                          USeqEvent_LevelLoaded::StaticClass(), USeqVar_Object::StaticClass(),
                          UInterpData::StaticClass(), UInterpGroup::StaticClass(),
                          UInterpGroupDirector::StaticClass(), UInterpTrackDirector::StaticClass(),
                          UInterpTrackFade::StaticClass(), UInterpTrackMove::StaticClass(),
                          ACameraActor::StaticClass()})
            ASSERT_NE(C, nullptr);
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

    // Frames until the encounter ends, or until Stop holds; the maps stood
    // on, in order. Loadings gets the loading kind of each jump requested.
    std::vector<std::string> RunEncounter(const std::function<bool()>& Stop = {})
    {
        std::vector<std::string> Maps{GQuorField->CurrentMapName.ToUtf8()};
        for (int32 I = 0; I < 600 && GQuorField->EncounterState != 0; ++I)
        {
            if (Stop && Stop())
                return Maps;
            Frame();
            if (Maps.back() != GQuorField->CurrentMapName.ToUtf8())
                Maps.push_back(GQuorField->CurrentMapName.ToUtf8());
            if (GQuorField->MapJumpState == 8)
                Loadings.push_back(GQuorField->LoadingKind);
        }
        EXPECT_EQ(GQuorField->EncounterState, 0) << "the encounter never ended";
        EXPECT_EQ(GQuorField->EncounterActive, 0);
        EXPECT_EQ(GQuorField->MapJumpState, 0);
        return Maps;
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
    std::vector<int32> Loadings;
};
