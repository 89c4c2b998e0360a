// Particle systems made in code for the tests: one sprite emitter with a
// constant spawn rate, optional lifetime and bursts, its duration, loops
// and delay; and the content's systems read from their text.
#pragma once

#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

struct FEmitterSpec
{
    float Rate = 0.0f;
    float Lifetime = 0.0f; // 0: no lifetime module (particles never die)
    float Duration = 1.0f;
    int32 Loops = 0;
    float Delay = 0.0f;
    bool bDelayFirstLoopOnly = false;
    TArray<FParticleBurst> Bursts{};
    uint8 InterpolationMethod = PSUVIM_None;
    float WarmupTime = 0.0f;
};

class FParticleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SeedRandomFraction(0);
        GetParticleSystemHooks() = FParticleSystemHooks();
    }
    void TearDown() override
    {
        GetParticleSystemHooks() = FParticleSystemHooks();
        for (UObject* Obj : Rooted)
            Obj->RemoveFromRoot();
        Rooted.clear();
        UpdateParticleTemplateFence();
        UObject::CollectGarbage();
    }
    template <class T> T* Keep(T* Obj)
    {
        Obj->AddToRoot();
        Rooted.push_back(Obj);
        return Obj;
    }
    static UDistributionFloatConstant* FloatConstant(UObject* Outer, float Value)
    {
        auto* D = ConstructObject<UDistributionFloatConstant>(Outer);
        D->Constant = Value;
        return D;
    }
    static UDistributionVectorConstant* VectorConstant(UObject* Outer, const FVector& Value)
    {
        auto* D = ConstructObject<UDistributionVectorConstant>(Outer);
        D->Constant = Value;
        return D;
    }
    // A LOD level with its required module (spawn rate, loops ...) and a lifetime module.
    static UParticleLODLevel* MakeLevel(UParticleEmitter* Emitter, const FEmitterSpec& Spec)
    {
        auto* Level = ConstructObject<UParticleLODLevel>(Emitter);
        auto* Required = ConstructObject<UParticleModuleRequired>(Emitter);
        Required->SpawnRate.Distribution = FloatConstant(Required, Spec.Rate);
        Required->SpawnRate.Initialize();
        Required->EmitterDuration = Spec.Duration;
        Required->EmitterLoops = Spec.Loops;
        Required->EmitterDelay = Spec.Delay;
        Required->bDelayFirstLoopOnly = Spec.bDelayFirstLoopOnly;
        Required->BurstList = Spec.Bursts;
        Required->InterpolationMethod = Spec.InterpolationMethod;
        Level->RequiredModule = Required;
        if (Spec.Lifetime > 0.0f)
        {
            auto* Lifetime = ConstructObject<UParticleModuleLifetime>(Emitter);
            Lifetime->Lifetime.Distribution = FloatConstant(Lifetime, Spec.Lifetime);
            Lifetime->Lifetime.Initialize();
            Level->Modules.push_back(Lifetime);
        }
        auto* Size = ConstructObject<UParticleModuleSize>(Emitter);
        Size->StartSize.Distribution = VectorConstant(Size, FVector(4, 4, 4));
        Size->StartSize.Initialize();
        Level->Modules.push_back(Size);
        Level->UpdateModuleLists();
        return Level;
    }
    UParticleSystem* MakeSystem(const FEmitterSpec& Spec)
    {
        auto* System = Keep(ConstructObject<UParticleSystem>());
        auto* Emitter = ConstructObject<UParticleSpriteEmitter>(System);
        Emitter->LODLevels.push_back(MakeLevel(Emitter, Spec));
        System->Emitters.push_back(Emitter);
        System->WarmupTime = Spec.WarmupTime;
        System->PostLoad();
        return System;
    }
    UParticleSystemComponent* MakeComponent(UParticleSystem* System)
    {
        auto* Component = Keep(ConstructObject<UParticleSystemComponent>());
        Component->SetTemplate(System);
        return Component;
    }
    static FParticleEmitterInstance* Instance(UParticleSystemComponent* Component, size_t Index = 0)
    {
        return Index < Component->EmitterInstances.size() ? Component->EmitterInstances[Index] : nullptr;
    }
    // The objects of a text (a content file's or an inline one).
    UObject* ImportText(const std::string& Text, FString* OutError = nullptr)
    {
        TArray<UObject*> Objects;
        FString Error;
        const bool bOk = ImportObjectsText(FString::FromUtf8(Text), nullptr, Objects, Error);
        if (OutError)
            *OutError = Error;
        if (!bOk || Objects.empty())
            return nullptr;
        return Keep(Objects[0]);
    }
    static std::string ReadContent(const std::string& Name)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Particles/" + Name, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
    UParticleSystem* LoadContentSystem(const std::string& Name)
    {
        FString Error;
        auto* System = Cast<UParticleSystem>(ImportText(ReadContent(Name), &Error));
        EXPECT_NE(System, nullptr) << Name << ": " << Error.ToUtf8();
        return System;
    }

    TArray<UObject*> Rooted;
};
