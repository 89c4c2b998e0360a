// What the effect tests share, beyond the particle tests' own: the effect
// classes registered, the effect utility made, effects made in code and the
// effect content read from its text form.
#pragma once

#include <cstring>
#include <memory>

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXEmitterRenderData.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXModules.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Platform/Engine/ParticleTestKit.h"

// A material proxy that names nothing of its own (a material pass, or the
// material of render data drawn by hand).
class FPassMaterial : public FMaterialRenderProxy
{
public:
    const FMaterial* GetMaterial() const override { return nullptr; }
    bool GetVectorValue(FName, FLinearColor*, const FMaterialRenderContext&) const override { return false; }
    bool GetScalarValue(FName, float*, const FMaterialRenderContext&) const override { return false; }
    bool GetTextureValue(FName, const FTexture**, const FMaterialRenderContext&) const override
    {
        return false;
    }
};

// One 640 x 360 view looking down +X from Origin.
struct FVFXTestView
{
    explicit FVFXTestView(const FVector& Origin = FVector())
    {
        Family.TargetSizeX = 640, Family.TargetSizeY = 360;
        // World X forward, Y right, Z up to view space (x right, y up, z depth).
        FMatrix Axes(FVector(0, 0, 1), FVector(1, 0, 0), FVector(0, 1, 0), FVector());
        const FMatrix View = FTranslationMatrix(-Origin) * Axes;
        Family.Views.emplace_back(&Family, 0.0f, 0.0f, 640.0f, 360.0f, View,
                                  MakePerspectiveProjection(PI / 4.0f, 16.0f / 9.0f, 10.0f));
    }
    const FSceneView* operator->() const { return &Family.Views[0]; }
    const FSceneView* Get() const { return &Family.Views[0]; }
    FSceneViewFamily Family;
};

// Render data drawn by hand: N visible particles of size 10, white, each
// with a core block (at CoreOffset, records Stride bytes) placing it at
// X = 100 × (index + 1).
template <class TData> std::unique_ptr<TData> MakeTestRenderData(int32 N, int32 CoreOffset, int32 Stride)
{
    auto Data = std::make_unique<TData>(nullptr, 0, 0, nullptr);
    Data->Flags = VFXRF_Visible;
    Data->CoreBlockOffset = CoreOffset;
    Data->Source.ParticleStride = Stride;
    Data->Source.ActiveParticleCount = N;
    Data->Source.ParticleData.assign(size_t(N) * Stride, 0);
    for (int32 I = 0; I < N; ++I)
    {
        Data->Source.ParticleIndices.push_back(uint16(I));
        FBaseParticle& P = Data->GetMutableParticle(I);
        P.Size = FVector(10, 10, 10);
        P.Color = FLinearColor(1, 1, 1, 1);
        P.OneOverMaxLifetime = 1.0f;
        auto* Core = reinterpret_cast<FVFXCoreBlock*>(reinterpret_cast<uint8*>(&P) + CoreOffset);
        const FMatrix T = FTranslationMatrix(FVector(100.0f * float(I + 1), 0, 0));
        std::memcpy(Core->Transform, T.M, sizeof(T.M));
    }
    return Data;
}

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

// Module tests: one playing effect whose particles are spawned and updated
// by hand, module by module.
class FVFXModuleTest : public FVFXTest
{
protected:
    // The effect playing, with room for Room particles.
    FVFXParticleEmitterInstanceBase* Start(FEffect& E, int32 Room = 4)
    {
        Instance = InstanceOf(Play(E));
        EXPECT_NE(Instance, nullptr);
        EXPECT_TRUE(Instance->Resize(Room));
        return Instance;
    }
    int32 OffsetOf(UParticleModule* Module) const
    {
        return Instance->GetModuleDataOffset(
            Instance->SpriteTemplate->GetLODLevel(0)->GetModuleIndex(Module));
    }
    // Spawns one particle by hand: the engine's record reset, then Module's spawn.
    FBaseParticle* SpawnWith(UParticleModule* Module, float SpawnTime = 0.0f)
    {
        return SpawnWithAll({Module}, SpawnTime);
    }
    // The same with several modules' spawns, in order.
    template <class TModules> FBaseParticle* SpawnWithAll(const TModules& Modules, float SpawnTime = 0.0f)
    {
        FBaseParticle* P = Instance->GetSpawningParticle();
        Instance->PreSpawn(P);
        for (UParticleModule* Module : Modules)
            Module->Spawn(Instance, OffsetOf(Module), SpawnTime);
        ++Instance->ActiveParticles;
        return P;
    }
    FBaseParticle* SpawnWithAll(std::initializer_list<UParticleModule*> Modules, float SpawnTime = 0.0f)
    {
        return SpawnWithAll<std::initializer_list<UParticleModule*>>(Modules, SpawnTime);
    }
    void UpdateWith(UParticleModule* Module, float DeltaTime)
    {
        Module->Update(Instance, OffsetOf(Module), DeltaTime);
    }
    template <class T> T& PayloadOf(FBaseParticle* P, UParticleModule* Module)
    {
        return *reinterpret_cast<T*>(reinterpret_cast<uint8*>(P) + OffsetOf(Module));
    }
    // A linear curve through (time, value) keys.
    static void SetFloatLine(FRawDistributionFloat& Raw, UObject* Outer,
                             std::initializer_list<std::pair<float, float>> Keys)
    {
        auto* D = ConstructObject<UDistributionFloatConstantCurve>(Outer);
        for (const auto& [T, V] : Keys)
            D->ConstantCurve.AddPoint(T, V, CIM_Linear);
        Raw.Distribution = D;
        Raw.Initialize();
    }
    static void SetVectorLine(FRawDistributionVector& Raw, UObject* Outer,
                              std::initializer_list<std::pair<float, FVector>> Keys)
    {
        auto* D = ConstructObject<UDistributionVectorConstantCurve>(Outer);
        for (const auto& [T, V] : Keys)
            D->ConstantCurve.AddPoint(T, V, CIM_Linear);
        Raw.Distribution = D;
        Raw.Initialize();
    }
    FVFXParticleEmitterInstanceBase* Instance = nullptr;
};

// A vertex set of four entries, one a vertex of a static mesh at X = 1..4
// (with bWithMesh), each of weight 1.
inline UVFXVertexSet* MakeTestVertexSet(UObject* Outer, bool bWithMesh)
{
    auto* Set = ConstructObject<UVFXVertexSet>(Outer);
    if (bWithMesh)
    {
        Set->Mesh = ConstructObject<UStaticMesh>(Set);
        Set->Mesh->LODModels.resize(1);
        for (int32 I = 0; I < 4; ++I)
        {
            FStaticMeshVertex V;
            V.Position = FVector(float(I + 1), 0, 0);
            Set->Mesh->LODModels[0].Vertices.push_back(V);
        }
    }
    for (int32 I = 0; I < 4; ++I)
        Set->Entries.push_back({I, 1});
    Set->TotalWeight = 4;
    return Set;
}

// Effects in a world with no display: its scene takes the particle proxies.
class FVFXWorldTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        World->Scene = &Scene;
    }
    void TearDown() override
    {
        TearDownWorld();
        FVFXTest::TearDown();
    }
    // Cleans the world up and lets it go (once), for a fixture that must
    // do so while its own hooks are still in place.
    void TearDownWorld()
    {
        if (!World)
            return;
        World->CleanupWorld();
        World->Scene = nullptr;
        World->RemoveFromRoot();
        World = nullptr;
        FlushRenderingCommands();
    }
    FScene Scene;
    UWorld* World = nullptr;
};
