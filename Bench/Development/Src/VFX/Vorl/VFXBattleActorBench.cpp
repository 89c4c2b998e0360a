// Battle rows a second through the battle effect actor: a list of fixture
// rows (VT_BeaBattle's attack: a director over the caster's clip, three hits,
// a spark, the nested reaction, the target's death) played from its start to
// the end-of-list step at 1/30 s frames, against the same attacks advanced by
// their components alone. Prints rows a second and the ratio of the two.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceKinds.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/VFX/Vorl/BeaBattleKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace
{
constexpr float GDelta = 1.0f / 30.0f;
constexpr int32 GRows = 4; // unit actions a list
constexpr int32 GCaster = 0, GTarget = 40;
constexpr int32 GMaxFrames = 2000; // a list that runs longer is an error
constexpr int32 GListsPerCollect = 16;

struct FBenchBattle
{
    FBenchBattle()
    {
        appRegisterEngineClasses();
        RegisterBattleTrackKinds();
        AQuorBattle::StaticClass();
        AQuorPawnBase::StaticClass();
        UVorlTestTrack::StaticClass();
        UObject::StaticInitClasses();
        Saved = GWorld;
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        Sheets.Rows<FSequenceRow>(PLANDTID_t_battle_sequence_list, GRows + 1);

        // The game's player, made first as at start-up: the view steps look
        // it up every frame.
        Kept.push_back(ConstructObject<ULocalPlayer>());
        FBeaBattle Fixture = BeaBattle_Make();
        Attack = Fixture.Attack;
        Error = Fixture.Error;
        Kept.insert(Kept.end(), Fixture.Objects.begin(), Fixture.Objects.end());

        Host = FVFXVorlManager::SpawnQuorBattle();
        for (int32 Unit : {GCaster, GTarget})
        {
            auto* Pawn = ConstructObject<AQuorPawnBase>();
            Kept.push_back(Pawn);
            Pawn->UnitIndex = Unit;
            Pawn->StatusByte |= PAWNSTATUS_Placed;
            auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
            Body->AnimSets.push_back(Fixture.Clips);
            Pawn->Mesh = Body;
            Host->UnitPawns[Unit] = Pawn;
        }
        for (UObject* Obj : Kept)
            Obj->AddToRoot();
        Actor = FVFXVorlManager::PrepareBattleActor();
        Global = FVFXVorlManager::GetVFXGlobalActor();
    }
    ~FBenchBattle()
    {
        for (UVFXVorlComponent* Play : TArray<UVFXVorlComponent*>(FVFXVorlManager::GetRunningVorls()))
            FVFXVorlManager::EndVorl(Play);
        FVFXVorlManager::DestroyQuorBattle();
        for (UObject* Obj : Kept)
            Obj->RemoveFromRoot();
        World->CleanupWorld();
        World->RemoveFromRoot();
        GWorld = Saved;
        UObject::CollectGarbage();
    }
    bool IsReady() const { return Attack && Actor && Global && Host; }

    // The list: GRows strikes of the caster on the target, then its end.
    void WriteList()
    {
        for (int32 Row = 0; Row <= GRows; ++Row)
        {
            std::array<int32, 32> W;
            W.fill(0);
            W[0] = Row < GRows ? BTLSEQ_CMDTYPE_SINGLE : BTLSEQ_CMDTYPE_EMPTY;
            W[3] = GCaster;
            W[4] = 3;
            W[5] = GTarget;
            for (int32 I = 25; I <= 30; ++I)
                W[I] = -1;
            W[31] = 0xFF;
            std::memcpy(&Sheets.Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, Row), W.data(), sizeof(W));
        }
    }
    void NameEntries()
    {
        for (FVorlPlayParam& E : Actor->PlayRequests)
            if (E.SequenceCommand && E.SequenceCommand[0] == BTLSEQ_CMDTYPE_SINGLE)
            {
                E.VorlName = TEXT("VT_BeaBattle.Attack");
                E.PlayFlags &= ~0x400u; // no resident data to wait for
            }
    }

    FVFXVorlManager Manager;
    FBattleFixture Sheets;
    UWorld* World = nullptr;
    UWorld* Saved = nullptr;
    UVFXVorl* Attack = nullptr;
    AQuorBattle* Host = nullptr;
    AVFXBattleActor* Actor = nullptr;
    AVFXGlobalActor* Global = nullptr;
    TArray<UObject*> Kept; // rooted while the battle lives
    std::string Error;
};

void BM_RowsThroughTheActor(benchmark::State& State)
{
    FBenchBattle Battle;
    if (!Battle.IsReady())
    {
        State.SkipWithError(("the battle could not be set up: " + Battle.Error).c_str());
        return;
    }
    int32 Lists = 0;
    for (auto _ : State)
    {
        Battle.WriteList();
        Battle.Actor->StartCommandSequence();
        FVFXVorlManager::GetBattleCamera()->ResetBattleCamera(0);
        Battle.NameEntries();
        int32 Frames = 0;
        while (Battle.Actor->IsCommandSeqRunning() && Frames++ < GMaxFrames)
        {
            Battle.Global->TickVorl(GDelta);
            Battle.Actor->Tick(GDelta);
        }
        if (Frames >= GMaxFrames)
        {
            State.SkipWithError("a list did not end");
            break;
        }
        if (++Lists % GListsPerCollect == 0)
            UObject::CollectGarbage();
    }
    State.SetItemsProcessed(int64(State.iterations()) * GRows);
}
BENCHMARK(BM_RowsThroughTheActor)->Unit(benchmark::kMillisecond);

void BM_RowsByTheirComponents(benchmark::State& State)
{
    FBenchBattle Battle;
    if (!Battle.IsReady())
    {
        State.SkipWithError(("the battle could not be set up: " + Battle.Error).c_str());
        return;
    }
    FVorlPlayParam Request;
    Request.Caster = Battle.Host->GetUnitPawn(GCaster);
    Request.Target = Battle.Host->GetUnitPawn(GTarget);
    int32 Lists = 0;
    for (auto _ : State)
    {
        for (int32 Row = 0; Row < GRows; ++Row)
        {
            auto* Component = ConstructObject<UVFXVorlComponent>();
            Component->Attach(nullptr, nullptr, FMatrix());
            Component->SetVorl(Battle.Attack, Request);
            Component->GetPlayParam().HitRoot = Component;
            int32 Frames = 0;
            while (!Component->IsStopped() && !Component->IsFinished(nullptr) && Frames++ < GMaxFrames)
            {
                Component->AdvanceTime(GDelta);
                Component->CheckFinished(GDelta);
            }
            Component->StopAll();
            Component->Detach();
        }
        if (++Lists % GListsPerCollect == 0)
            UObject::CollectGarbage();
    }
    State.SetItemsProcessed(int64(State.iterations()) * GRows);
}
BENCHMARK(BM_RowsByTheirComponents)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Actor = Reporter.Seconds["BM_RowsThroughTheActor"];
    const double Alone = Reporter.Seconds["BM_RowsByTheirComponents"];
    if (Actor > 0.0 && Alone > 0.0)
        std::printf("lists of %d attack rows: through the actor %.3f ms (%.0f rows a second), components "
                    "alone %.3f ms (%.0f rows a second); actor/alone %.2f (speed ratio)\n",
                    GRows, Actor, 1.0e3 * GRows / Actor, Alone, 1.0e3 * GRows / Alone, Alone / Actor);
    return 0;
}
