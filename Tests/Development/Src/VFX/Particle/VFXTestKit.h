// What the effect tests share: engine and effect classes registered, the
// engine's random fraction seeded, the effect utility made and a way to
// make objects from their text form.
#pragma once

#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

class FVFXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        SeedRandomFraction(0);
        GetParticleSystemHooks() = FParticleSystemHooks();
        CreateVFXUtility();
    }
    void TearDown() override
    {
        DestroyVFXUtility();
        for (UObject* Obj : Rooted)
            Obj->RemoveFromRoot();
        Rooted.clear();
        UpdateParticleTemplateFence();
        UObject::CollectGarbage();
    }
    template <class T> T* Make(UObject* Outer = nullptr) { return ConstructObject<T>(Outer); }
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
    static void SetFloat(FRawDistributionFloat& Raw, UObject* Outer, float Value)
    {
        Raw.Distribution = FloatConstant(Outer, Value);
        Raw.Initialize();
    }
    static void SetVector(FRawDistributionVector& Raw, UObject* Outer, const FVector& Value)
    {
        Raw.Distribution = VectorConstant(Outer, Value);
        Raw.Initialize();
    }

    // One effect emitter in one effect system: the level's required module
    // spawns Rate a second for Duration seconds; Modules go into level 0.
    struct FEffect
    {
        UVFXParticleSystem* System = nullptr;
        UVFXParticleSpriteEmitter* Emitter = nullptr;
        UParticleLODLevel* Level = nullptr;
        UParticleModuleRequired* Required = nullptr;
    };
    FEffect MakeEffect(float Rate = 0.0f, float Duration = 1.0f)
    {
        FEffect E;
        E.System = Keep(Make<UVFXParticleSystem>());
        E.Emitter = Make<UVFXParticleSpriteEmitter>(E.System);
        E.Level = Make<UParticleLODLevel>(E.Emitter);
        E.Required = Make<UVFXParticleModuleRequired>(E.Emitter);
        SetFloat(E.Required->SpawnRate, E.Required, Rate);
        E.Required->EmitterDuration = Duration;
        E.Level->RequiredModule = E.Required;
        E.Emitter->LODLevels.push_back(E.Level);
        E.System->Emitters.push_back(E.Emitter);
        return E;
    }
    template <class T> T* AddModule(FEffect& E)
    {
        T* Module = Make<T>(E.Emitter);
        E.Level->Modules.push_back(Module);
        E.Level->UpdateModuleLists();
        return Module;
    }
    // A component playing the effect, and its one instance.
    UVFXParticleSystemComponent* Play(FEffect& E)
    {
        E.Level->UpdateModuleLists();
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(E.System);
        return Component;
    }
    static FVFXParticleEmitterInstanceBase* InstanceOf(UParticleSystemComponent* Component)
    {
        return Component->EmitterInstances.empty() ? nullptr : AsVFXInstance(Component->EmitterInstances[0]);
    }

    TArray<UObject*> Rooted;

    // The top-level objects of Text (PostLoaded); none with the error reported.
    TArray<UObject*> ImportAllText(const std::string& Text)
    {
        TArray<UObject*> Objects;
        FString Error;
        if (!ImportObjectsText(FString::FromUtf8(Text), nullptr, Objects, Error))
            ADD_FAILURE() << Error.ToUtf8();
        return Objects;
    }
    UObject* ImportText(const std::string& Text)
    {
        TArray<UObject*> Objects = ImportAllText(Text);
        return Objects.empty() ? nullptr : Objects[0];
    }
    static std::string ReadContent(const std::string& Name)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/" + Name);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
};
