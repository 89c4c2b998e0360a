// The field's two per-frame trigger passes over a map sequence of 200
// events (100 bool triggers over two variables each, 100 key triggers of
// two keys each, one pseudo key of the stick), against a plain loop that
// reads the same values and keys from flat records.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/World.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
constexpr int32 NumVarTriggers = 100;
constexpr int32 NumKeyTriggers = 100;

struct FTriggerScene
{
    UWorld* World = nullptr;
    USequence* Sequence = nullptr;
    UPlayerInput* Input = nullptr;
    TArray<UZevSeqEvent_BoolTrigger*> VarTriggers;
    TArray<UZevSeqEvent_KeyInputTrigger*> KeyTriggers;
    bool bReady = false;

    FTriggerScene()
    {
        UObject::StaticInitClasses();
        const std::filesystem::path Root = std::filesystem::temp_directory_path() / "ZevTriggerPassBench";
        std::filesystem::create_directories(Root / "Binaries");
        std::filesystem::create_directories(Root / "QuorGame/Maps");
        std::ofstream(Root / "QuorGame/Maps/BNC_0000.umap") << "// no actors\n";
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        FString Error;
        World = UWorld::LoadMap(TEXT("BNC_0000"), Error);
        GFileManager->SetBaseDir(FString());
        std::filesystem::remove_all(Root);
        if (!World || !World->GetWorldInfo())
            return;
        World->AddToRoot();
        GWorld = World;
        World->GetWorldInfo()->bBegunPlay = true;
        APlayerController* Controller = World->GetPlayerController(0);
        if (!Controller)
            Controller = World->SpawnActor<APlayerController>();
        Controller->Possess(World->SpawnActor<APawn>());
        Controller->InitInputSystem();
        Input = Controller->PlayerInput;
        Sequence = ConstructObject<USequence>(World->GetPersistentLevel());
        World->GetPersistentLevel()->GameSequence = Sequence;
        for (int32 I = 0; I < NumVarTriggers; ++I)
        {
            auto* Event = ConstructObject<UZevSeqEvent_BoolTrigger>(Sequence);
            Event->MaxTriggerCount = 0;
            auto* A = ConstructObject<USeqVar_Bool>(Sequence);
            auto* B = ConstructObject<USeqVar_Bool>(Sequence);
            B->bValue = I % 2 == 0; // half of them hold
            Event->VariableLinks[size_t(Event->FindVariableLink(TEXT("Target")))].LinkedVariables.push_back(A);
            Event->VariableLinks[size_t(Event->FindVariableLink(TEXT("Value")))].LinkedVariables.push_back(B);
            Sequence->SequenceObjects.push_back(Event);
            Sequence->SequenceObjects.push_back(A);
            Sequence->SequenceObjects.push_back(B);
            VarTriggers.push_back(Event);
        }
        for (int32 I = 0; I < NumKeyTriggers; ++I)
        {
            auto* Event = ConstructObject<UZevSeqEvent_KeyInputTrigger>(Sequence);
            Event->MaxTriggerCount = 0;
            Event->KeyList = {uint8('A' + I % 26), uint8(',')};
            Sequence->SequenceObjects.push_back(Event);
            KeyTriggers.push_back(Event);
        }
        Sequence->InitializeSequence();
        Input->HandleKeyEvent(0, FName(TEXT("A")), EInputEvent::Pressed, 1.0f, false);
        bReady = Input != nullptr;
    }
    ~FTriggerScene()
    {
        GWorld = nullptr;
        if (World)
            World->RemoveFromRoot();
        UObject::StaticExit();
    }
    // Clears the impulses the passes gave (the sequence would work them off).
    void ClearImpulses()
    {
        for (USequenceObject* Obj : Sequence->SequenceObjects)
            if (USequenceOp* Op = Cast<USequenceOp>(Obj))
                for (FSeqOpOutputLink& L : Op->OutputLinks)
                    L.bHasImpulse = false;
    }
};

FTriggerScene& Scene()
{
    static FTriggerScene S;
    return S;
}

void BM_ZevTriggerPasses(benchmark::State& State)
{
    FTriggerScene& S = Scene();
    if (!S.bReady)
    {
        State.SkipWithError("the benchmark world did not load");
        return;
    }
    for (auto _ : State)
    {
        CheckVarTriggers();
        CheckKeyInputTriggers(S.Input, 0.6f, 0.0f);
        S.ClearImpulses();
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * (NumVarTriggers + NumKeyTriggers));
}
BENCHMARK(BM_ZevTriggerPasses)->Unit(benchmark::kMicrosecond);

// The same tests over flat records: two bools compared, two keys looked up.
void BM_PlainTriggerLoop(benchmark::State& State)
{
    FTriggerScene& S = Scene();
    if (!S.bReady)
    {
        State.SkipWithError("the benchmark world did not load");
        return;
    }
    struct FVarRecord
    {
        const bool* A;
        const bool* B;
        int32 Fired;
    };
    struct FKeyRecord
    {
        FName Key;
        int32 Fired;
    };
    TArray<FVarRecord> Vars;
    for (UZevSeqEvent_BoolTrigger* E : S.VarTriggers)
        Vars.push_back({E->VariableLinks[size_t(E->FindVariableLink(TEXT("Target")))].LinkedVariables[0]->GetBoolRef(),
                        E->VariableLinks[size_t(E->FindVariableLink(TEXT("Value")))].LinkedVariables[0]->GetBoolRef(),
                        0});
    TArray<FKeyRecord> Keys;
    for (UZevSeqEvent_KeyInputTrigger* E : S.KeyTriggers)
        Keys.push_back({ZevKeyName(E->KeyList[0]), 0});
    float StickX = 0.6f;
    benchmark::DoNotOptimize(StickX);
    for (auto _ : State)
    {
        for (FVarRecord& R : Vars)
            R.Fired += *R.A == *R.B ? 1 : 0;
        for (FKeyRecord& R : Keys)
            R.Fired += S.Input->IsPressed(R.Key) && StickX > 0.5f ? 1 : 0;
        benchmark::DoNotOptimize(Vars.data());
        benchmark::DoNotOptimize(Keys.data());
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * (NumVarTriggers + NumKeyTriggers));
}
BENCHMARK(BM_PlainTriggerLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(argc, argv, "BM_ZevTriggerPasses", "BM_PlainTriggerLoop",
                        [&](double Passes, double Plain)
                        {
                            std::printf("%d trigger events: field trigger passes %.2f us, plain loop %.2f "
                                        "us; passes / plain = %.2f\n",
                                        NumVarTriggers + NumKeyTriggers, Passes, Plain, Passes / Plain);
                        });
}
