// What the effect tests share, beyond the particle tests' own: the effect
// classes registered, the effect utility made, effects made in code and the
// effect content read from its text form.
#pragma once

#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXModules.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Tests/Platform/Engine/ParticleTestKit.h"

class FVFXTest : public FParticleTest
{
protected:
    void SetUp() override
    {
        FParticleTest::SetUp();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        CreateVFXUtility();
    }
    void TearDown() override
    {
        DestroyVFXUtility();
        FParticleTest::TearDown();
    }
    template <class T> T* Make(UObject* Outer = nullptr) { return ConstructObject<T>(Outer); }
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

    // The top-level objects of Text (PostLoaded); none with the error reported.
    TArray<UObject*> ImportAllText(const std::string& Text)
    {
        TArray<UObject*> Objects;
        FString Error;
        if (!ImportObjectsText(FString::FromUtf8(Text), nullptr, Objects, Error))
            ADD_FAILURE() << Error.ToUtf8();
        return Objects;
    }
    UObject* ImportEffect(const std::string& Text)
    {
        TArray<UObject*> Objects = ImportAllText(Text);
        return Objects.empty() ? nullptr : Objects[0];
    }
    static std::string ReadEffect(const std::string& Name)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/" + Name);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
};
