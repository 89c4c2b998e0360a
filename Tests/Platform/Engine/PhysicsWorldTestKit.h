// A world loaded from the physics fixture level (ground with grass and stone
// halves, walls meeting at the corner (400, 400), a step 20 high at
// x -300..-200, a volume at x -700..-500), and pawns to put in it.
#pragma once

#include "EngineTestTree.h"

#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/WorldCollision.h"

class FPhysicsWorldTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        std::filesystem::copy_file(VDK_SOURCE_DIR "/Content/Maps/PhysicsFixture.umap",
                                   Root / "QuorGame/Maps/PhysicsFixture.umap");
        World = LoadFixture();
        ASSERT_NE(World, nullptr);
    }
    void TearDown() override
    {
        for (UWorld* W : Worlds)
            W->RemoveFromRoot();
        Worlds.clear();
        World = nullptr;
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }

    UWorld* LoadFixture()
    {
        FString Error;
        UWorld* W = UWorld::LoadMap(TEXT("PhysicsFixture"), Error);
        EXPECT_NE(W, nullptr) << Error.ToUtf8();
        if (W)
        {
            W->AddToRoot();
            Worlds.push_back(W);
        }
        return W;
    }

    // An actor of Class with a cylinder of Radius and half Height at Location.
    template <class T = APawn>
    T* SpawnCylinder(const FVector& Location, float Radius = 22.0f, float Height = 44.0f,
                     UWorld* In = nullptr)
    {
        UWorld* W = In ? In : World;
        T* Actor = W->SpawnActor<T>();
        auto* Cyl = ConstructObject<UCylinderComponent>(Actor);
        Cyl->SetCylinderSize(Radius, Height);
        Actor->CollisionComponent = Cyl;
        Actor->Location = Location;
        Actor->SetCollision(true, true);
        Actor->bCollideWorld = true;
        return Actor;
    }

    AActor* FindActor(const char* Name, UWorld* In = nullptr) const
    {
        for (AActor* A : (In ? In : World)->GetActors())
            if (A && A->GetName().ToUtf8() == Name)
                return A;
        return nullptr;
    }

    UPhysicalMaterial* FindMaterial(const char* Name) const
    {
        return FindObject<UPhysicalMaterial>(FindActor("LevelMaterials"), FString::FromUtf8(Name));
    }

    // Ticks the world Seconds long in frames of Frame seconds.
    void Run(float Seconds, float Frame = 1.0f / 60.0f, UWorld* In = nullptr)
    {
        for (float T = 0; T < Seconds; T += Frame)
            (In ? In : World)->Tick(Frame);
    }

    UWorld* World = nullptr;
    TArray<UWorld*> Worlds;
};
