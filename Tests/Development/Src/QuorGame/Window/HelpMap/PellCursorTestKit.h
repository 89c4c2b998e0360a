// A world of its own for the cursor and camera tests, over the game tree's
// packages (the cursors load their effects from it); and effects made in
// memory under a package and name, for kits without the game tree.
#pragma once

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>

// A particle system named Name in the package, made once.
inline UParticleSystem* PellTest_Effect(const TCHAR* Package, const TCHAR* Name)
{
    UPackage* Outer = CreatePackage(Package);
    if (auto* Found =
            static_cast<UParticleSystem*>(StaticFindObject(UParticleSystem::StaticClass(), Outer, Name)))
        return Found;
    auto* System = ConstructObject<UParticleSystem>(Outer, FName(Name));
    System->AddToRoot();
    return System;
}

class FPellCursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        APellUIVFXActor::StaticClass();
        UVFXParticleSystem::StaticClass();
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        SavedWorld = GWorld;
        GWorld = World;
    }
    void TearDown() override
    {
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        GFileManager->SetBaseDir(FString());
    }

    // An effect of the game tree.
    static UParticleSystem* Effect(const TCHAR* Package, const TCHAR* Name)
    {
        return LoadObject<UParticleSystem>(Package, Name);
    }
    // How many particle components an actor holds.
    static int32 EffectCount(const AActor* Actor)
    {
        const auto& Components = Actor->GetComponents();
        return int32(std::count_if(Components.begin(), Components.end(),
                                   [](UActorComponent* C)
                                   { return Cast<UParticleSystemComponent>(C) != nullptr; }));
    }

    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
};
