// What the collision tests share: a battle-like world (the battle host as
// keyed actor 3 with unit pawns in its slots, the battle effect actor as key
// 2 whose current play has a director instance), the manager's collision
// slots recording every hit, and collision effects made in code.
#pragma once

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <vector>

// Sets the editor and game flags for the scope of a test.
struct FModeScope
{
    FModeScope(bool bEditor, bool bGame) : bSavedEditor(GIsEditor), bSavedGame(GIsGame)
    {
        GIsEditor = bEditor;
        GIsGame = bGame;
    }
    ~FModeScope()
    {
        GIsEditor = bSavedEditor;
        GIsGame = bSavedGame;
    }
    bool bSavedEditor, bSavedGame;
};

class FVFXCollisionTest : public FVFXModuleTest
{
protected:
    void SetUp() override
    {
        FVFXModuleTest::SetUp();
        SavedWorld = GWorld;
        World = Keep(Make<UWorld>());
        GWorld = World;
        Battle = Cast<AQuorBattle>(World->GetOrSpawnKeyedActor(VORLKEY_Host, AQuorBattle::StaticClass()));
        Effects = Cast<AVFXBattleActor>(
            World->GetOrSpawnKeyedActor(VORLKEY_Battle, AVFXBattleActor::StaticClass()));
        Effects->Current = Make<UVFXVorlComponent>(Effects);
        Director = Make<UVFXTrackInstanceDirector>(Effects->Current);
        Effects->Current->DirectorInstance = Director;
        auto& Links = FVFXVorlManager::CollisionLinks();
        Links.OnUnitTouched = [this](UObject* Owner, AQuorPawnBase* Unit) { Hits.push_back({Owner, Unit}); };
        Links.IsDirectorFinished = [this](const UObject*) { return bDirectorFinished; };
    }
    void TearDown() override
    {
        FVFXVorlManager::CollisionLinks() = {};
        FlushRenderingCommands();
        World->CleanupWorld();
        GWorld = SavedWorld;
        FVFXModuleTest::TearDown();
    }

    // A pawn in Slot at At whose reach is Reach; its collision cylinder has
    // the radius Box (Reach when 0).
    AQuorPawnBase* AddUnit(int32 Slot, const FVector& At, float Reach, float Box = 0.0f)
    {
        auto* Unit = Cast<AQuorPawnBase>(World->SpawnActor(AQuorPawnBase::StaticClass(), NAME_None, At));
        Unit->CollisionRadius = Reach;
        auto* Cylinder = ConstructObject<UCylinderComponent>(Unit);
        Cylinder->SetCylinderSize(Box > 0.0f ? Box : Reach, 44.0f);
        Unit->CollisionComponent = Cylinder;
        Unit->AttachComponent(Cylinder);
        Battle->UnitPawns[Slot] = Unit;
        return Unit;
    }
    // A mesh of one triangle with the given sphere radius.
    UStaticMesh* MakeHitMesh(float Radius = 2.0f)
    {
        auto* Mesh = Keep(Make<UStaticMesh>());
        FStaticMeshLODModel LOD;
        for (int32 I = 0; I < 3; ++I)
        {
            FStaticMeshVertex V;
            V.Position = FVector(0, float(I), float(I % 2));
            V.TangentZ = FVector(-1, 0, 0);
            LOD.Vertices.push_back(V);
        }
        LOD.Indices = {0, 1, 2};
        LOD.Sections.push_back({0, 1, 0});
        Mesh->LODModels.push_back(LOD);
        Mesh->BoundsRadius = Radius;
        return Mesh;
    }
    // An effect of the collision kind TTypeData, playing, with room for Room
    // particles.
    template <class TTypeData> FVFXParticleCollisionEmitterInstanceBase* StartCollision(int32 Room = 8)
    {
        Effect = MakeEffect();
        auto* TypeData = Make<TTypeData>(Effect.Emitter);
        TypeData->Mesh = MakeHitMesh();
        Effect.Level->TypeDataModule = TypeData;
        // Not square: the sizes keep their three axes.
        Effect.Emitter->ScreenAlignment = PSA_Rectangle;
        Start(Effect, Room);
        return Collision();
    }
    FVFXParticleCollisionEmitterInstanceBase* Collision() const
    {
        return static_cast<FVFXParticleCollisionEmitterInstanceBase*>(Instance);
    }
    // A particle spawned by hand at At with Size.
    FBaseParticle* SpawnAt(const FVector& At, const FVector& Size)
    {
        FBaseParticle* P = SpawnWithAll({});
        Instance->PostSpawn(P, 0.0f, 0.0f);
        P->Location = At;
        P->Size = Size;
        return P;
    }
    // The hits reported to Director, unit by unit, in order.
    std::vector<AQuorPawnBase*> HitUnits() const
    {
        std::vector<AQuorPawnBase*> Units;
        for (const auto& [Owner, Unit] : Hits)
        {
            EXPECT_EQ(Owner, Director);
            Units.push_back(Unit);
        }
        return Units;
    }

    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    AQuorBattle* Battle = nullptr;
    AVFXBattleActor* Effects = nullptr;
    UVFXTrackInstanceDirector* Director = nullptr;
    FEffect Effect;
    bool bDirectorFinished = false;
    std::vector<std::pair<UObject*, AQuorPawnBase*>> Hits;
};
