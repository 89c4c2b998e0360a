// What the battle host tests share: a world with a player, the timeline
// manager with the host as its host view, the battle sheets, and a move trace
// that finds pawns by their circles.
#pragma once

#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The classes the host makes, registered before the object model starts.
inline void BattleHost_RegisterClasses()
{
    appRegisterEngineClasses();
    AQuorBattle::StaticClass();
    AQuorBattleCameraActor::StaticClass();
    AQuorPawnBase::StaticClass();
    UQuorPlayerInput::StaticClass();
}

// A world with a player controller as GWorld, and the timeline manager with
// the host installed, while it lives. Given a map, the world is that map
// loaded (World stays null when it does not load).
struct FBattleHostWorld
{
    explicit FBattleHostWorld(const TCHAR* Map = nullptr)
    {
        Manager = std::make_unique<FVFXVorlManager>();
        SavedWorld = GWorld;
        if (Map)
        {
            FString Error;
            World = UWorld::LoadMap(Map, Error);
            EXPECT_NE(World, nullptr) << Error.ToUtf8();
            if (!World)
                return;
            Player = World->GetPlayerController(0);
        }
        else
            World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        if (!Player)
            Player = Cast<APlayerController>(World->SpawnActor(APlayerController::StaticClass()));
        QuorBattleHost_Install();
    }
    ~FBattleHostWorld()
    {
        GetBattleHostLinks() = FQuorBattleHostLinks();
        if (World)
        {
            World->CleanupWorld();
            World->RemoveFromRoot();
        }
        GWorld = SavedWorld;
        Manager.reset();
    }
    FBattleHostWorld(const FBattleHostWorld&) = delete;
    FBattleHostWorld& operator=(const FBattleHostWorld&) = delete;

    std::unique_ptr<FVFXVorlManager> Manager;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    APlayerController* Player = nullptr;
};

class FBattleHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BattleHost_RegisterClasses();
        Sheets = std::make_unique<FBattleSheetSet>();
        Sheets->Rows<FUnitBattleRow>(PLANDTID_t_unit_battle, 80);
        Sheets->Rows<FUnionBattleRow>(PLANDTID_t_union_battle, 16);
        for (int32 U = 0; U < 16; ++U)
            Union(U).km_target_union_id = -1;
        Up = std::make_unique<FBattleHostWorld>();
        Manager = Up->Manager.get();
        World = Up->World;
        Player = Up->Player;
        GetBattleHostLinks() = FQuorBattleHostLinks();
        GetBattleHostLinks().InitLogic = [] {};
        GetBattleHostLinks().StepLogic = [] {};
        GetBattleHostLinks().TraceMove = &CircleTrace;
        Host = FVFXVorlManager::SpawnQuorBattle();
        appSRand(1);
    }
    void TearDown() override
    {
        GetBattleHostLinks() = FQuorBattleHostLinks();
        if (Host && Host->HasUnitTables())
            GetQuorBattleHost().EndBattle();
        Up.reset();
        UObject::CollectGarbage();
        Sheets.reset();
    }

    FUnitBattleRow& Unit(int32 I) { return Sheets->Row<FUnitBattleRow>(PLANDTID_t_unit_battle, I); }
    FUnionBattleRow& Union(int32 I) { return Sheets->Row<FUnionBattleRow>(PLANDTID_t_union_battle, I); }

    // A shown pawn of radius 50 at (X, Y) in the unit's slot, its t_unit_battle row entered.
    AQuorPawnBase* Pawn(int32 Slot, float X, float Y, int16 Weight = 1)
    {
        if (!Host->HasUnitTables())
            Host->ResetUnitTables(true);
        AQuorPawnBase* P = CreateBattleUnitPawn(*Host, Slot, -1, X, Y);
        EXPECT_NE(P, nullptr) << Slot;
        if (P)
            P->ActorFlags |= ACTORBATTLE_Shown;
        if (Slot < 80)
        {
            Unit(Slot).km_is_entry = 1;
            Unit(Slot).km_collision_weight = Weight;
        }
        return P;
    }

    // The first other unit pawn whose circle the moved circle enters.
    static AActor* CircleTrace(AQuorPawnBase* Mover, const FVector& Move)
    {
        AQuorBattle* H = FQuorBattleHost::Get();
        const FVector End = Mover->Location + Move;
        for (AQuorPawnBase* P : H->UnitPawns)
            if (P && P != Mover)
            {
                const float Dx = P->Location.X - End.X, Dy = P->Location.Y - End.Y;
                const float R = P->CollisionRadius + Mover->CollisionRadius;
                if (Dx * Dx + Dy * Dy < R * R)
                    return P;
            }
        return nullptr;
    }

    std::unique_ptr<FBattleSheetSet> Sheets;
    std::unique_ptr<FBattleHostWorld> Up;
    FVFXVorlManager* Manager = nullptr;
    UWorld* World = nullptr;
    APlayerController* Player = nullptr;
    AQuorBattle* Host = nullptr;
};
