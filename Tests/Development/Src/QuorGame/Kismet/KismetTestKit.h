// The Kismet tests' world: a field manager as GQuorField, an empty map in
// play with a player controller and its pawn, and the map's sequence.
#pragma once

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/Kismet/ZevSequence.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>

class FKismetWorldTest : public FFieldTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {APlayerController::StaticClass(), APawn::StaticClass(), USequence::StaticClass()})
            (void)C;
        FFieldTest::SetUp();
        FTestScratchDir Dir("KismetWorld");
        std::filesystem::create_directories(Dir.Path / "Binaries");
        std::filesystem::create_directories(Dir.Path / "QuorGame/Maps");
        std::ofstream(Dir.Path / "QuorGame/Maps/KSM_0000.umap") << "// no actors\n";
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        FString Error;
        World = UWorld::LoadMap(TEXT("KSM_0000"), Error);
        GFileManager->SetBaseDir(FString());
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        World->AddToRoot();
        GWorld = World;
        ASSERT_NE(World->GetWorldInfo(), nullptr);
        World->GetWorldInfo()->bBegunPlay = true;
        Sequence = ConstructObject<USequence>(World->GetPersistentLevel());
        World->GetPersistentLevel()->GameSequence = Sequence;
        // The first player controller is the player's (the map may have made one).
        Controller = World->GetPlayerController(0);
        if (!Controller)
            Controller = World->SpawnActor<APlayerController>();
        PlayerPawn = World->SpawnActor<APawn>();
        Controller->Possess(PlayerPawn);
    }
    void TearDown() override
    {
        ZevSetEventSwitch(true);
        GWorld = nullptr;
        if (World)
            World->RemoveFromRoot();
        FFieldTest::TearDown();
    }

    // Puts Ops into the map's sequence (replacing what it held) and links them.
    template <class... T> void Place(T*... Ops)
    {
        Sequence->SequenceObjects = {Ops...};
        Sequence->InitializeSequence();
    }
    template <class T> T* Make()
    {
        return ConstructObject<T>(Sequence);
    }
    // Links Var to Op's variable link Desc.
    static void Link(USequenceOp* Op, const TCHAR* Desc, USequenceVariable* Var)
    {
        const int32 Index = Op->FindVariableLink(Desc);
        ASSERT_GE(Index, 0);
        Op->VariableLinks[size_t(Index)].LinkedVariables.push_back(Var);
    }
    // Which outputs of Op have an impulse ("01": output 1 only), cleared afterwards.
    static std::string Fired(USequenceOp* Op)
    {
        std::string Out;
        for (FSeqOpOutputLink& L : Op->OutputLinks)
        {
            Out += L.bHasImpulse ? '1' : '0';
            L.bHasImpulse = false;
        }
        return Out;
    }

    UWorld* World = nullptr;
    USequence* Sequence = nullptr;
    APlayerController* Controller = nullptr;
    APawn* PlayerPawn = nullptr;
};
