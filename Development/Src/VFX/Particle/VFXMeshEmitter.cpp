/*
 * Runs an emitter whose particles are static meshes and hands its state to the engine's mesh draw.
 * CreateInstance builds the instance once null modules are gone from LOD level 0. Init then places
 * a rotation block behind the engine's payload, so it must run before PostSpawn, which writes the
 * facing there and rolls the mirror bits. KillParticles retires particles, while IntegrateAndBound
 * moves them and rebuilds the bounding box. The render data is filled from the instance on
 * construction and settles its facing just before the engine draws it.
 */
#include "Development/Src/VFX/Particle/VFXMeshEmitter.h"

#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitterInstanceKinds.h"
#include "Platform/Engine/ParticleRenderKinds.h"
#include "Platform/Engine/StaticMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Instantiates the engine's mesh data over the effect base here, so its members are emitted in
// this translation unit.
template struct TDynamicMeshEmitterData<FDynamicVFXEmitterDataBase>;

void RemoveEmptyLevel0Modules(UParticleEmitter* Emitter)
{
    // std::remove keeps the order of what stays, so A, null, B becomes A, B. A null emitter or one
    // without level 0 is left as it is.
    if (UParticleLODLevel* Level0 = Emitter ? Emitter->GetLODLevel(0) : nullptr)
        Level0->Modules.erase(std::remove(Level0->Modules.begin(), Level0->Modules.end(), nullptr),
                              Level0->Modules.end());
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataMesh::CreateInstance(UParticleEmitter* Emitter,
                                                                         UParticleSystemComponent*)
{
    // The allocation does not throw, so the result is null when memory runs out.
    return MakeVFXMeshInstance<FVFXParticleMeshEmitterInstance>(Emitter);
}

// ---- Instance ----

void FVFXParticleMeshEmitterInstance::InitParameters(UParticleEmitter* InTemplate,
                                                     UParticleSystemComponent* InComponent,
                                                     bool bClearResources)
{
    FVFXEngineMeshEmitterInstance::InitParameters(InTemplate, InComponent, bClearResources);
    bMeshRotationActive = true;
}

void FVFXParticleMeshEmitterInstance::Init()
{
    FVFXEngineMeshEmitterInstance::Init();
    // The base RequiredBytes is called by its qualified name: the override already counts the
    // rotation block and would put the offset behind it. With PayloadOffset 96 and 32 engine bytes
    // the block starts at 128.
    MeshRotationBlockOffset = PayloadOffset + int32(FVFXEngineMeshEmitterInstance::RequiredBytes());
    UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    // This writes to the shared template, not to the instance, so other instances of the same
    // template see the linear mode too.
    if (Level0 && Level0->RequiredModule)
        Level0->RequiredModule->InterpolationMethod = PSUVIM_Linear;
}

void FVFXParticleMeshEmitterInstance::Tick(float DeltaTime, bool bSuppressSpawning)
{
    FVFXEngineMeshEmitterInstance::Tick(DeltaTime, bSuppressSpawning);
    // An empty emitter that may still spawn keeps its module state. The test looks at state, not
    // at a change, so OnEmptied runs again on each tick that stays empty and suppressed.
    if (ActiveParticles == 0 && bSuppressSpawning)
        OnEmptied();
}

void FVFXParticleMeshEmitterInstance::TickEditor(UParticleLODLevel* HighLODLevel,
                                                 UParticleLODLevel* LowLODLevel, float Multiplier,
                                                 float DeltaTime, bool bSuppressSpawning)
{
    FVFXEngineMeshEmitterInstance::TickEditor(HighLODLevel, LowLODLevel, Multiplier, DeltaTime,
                                              bSuppressSpawning);
    if (ActiveParticles == 0 && bSuppressSpawning)
        OnEmptied();
}

void FVFXParticleMeshEmitterInstance::OnEmptied()
{
    ResetModules();
}

void FVFXParticleMeshEmitterInstance::PostSpawn(FBaseParticle* Particle, float InterpolationPercentage,
                                                float SpawnTime)
{
    FVFXParticleEmitterInstanceBase::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    // Cleared first so that the rolls below alone decide the mirroring. VFXPF_MirrorZ is the same
    // bit as VFXPF_HalfTurn, so a half turn set by the base call is dropped here as well.
    Particle->Flags &= ~(VFXPF_MirrorU | VFXPF_MirrorV | VFXPF_MirrorZ);
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    FVFXUtility* Utility = GetVFXUtility();
    if (Template && Utility)
    {
        // Each axis the template allows mirrors with probability one half.
        static constexpr std::pair<uint32, uint32> Axes[] = {{VFXEMIT_MeshMirrorX, VFXPF_MirrorU},
                                                             {VFXEMIT_MeshMirrorY, VFXPF_MirrorV},
                                                             {VFXEMIT_MeshMirrorZ, VFXPF_MirrorZ}};
        // The option is tested before RandomBit, so an axis that is not allowed takes no random
        // draw.
        for (const auto& [Option, Bit] : Axes)
            if ((Template->EmitterFlags & Option) && Utility->RandomBit())
                Particle->Flags |= Bit;
    }
    // In the editor outside play the level is selected again at each spawn. It has to happen
    // before the alignment test below, which reads the required module of the chosen level.
    if (GIsEditor && !GIsGame && SpriteTemplate)
    {
        int32 Index = 0;
        if (UParticleLODLevel* Level = SpriteTemplate->SelectLODLevelForInstance(CurrentLODLevelIndex, Index))
            CurrentLODLevel = Level;
    }
    const UParticleModuleRequired* Required = CurrentLODLevel ? CurrentLODLevel->RequiredModule : nullptr;
    if (Required && Required->ScreenAlignment == PSA_Velocity)
        if (auto* Block = GetBlock<FVFXRotationBlock>(Particle, MeshRotationBlockOffset))
        {
            Block->VelocityAligned = VelocityFacingDegrees(Particle->Velocity);
        }
}

void FVFXParticleMeshEmitterInstance::KillParticles()
{
    // Going downwards keeps the remaining indices in range while removals shrink the active count.
    // A particle at exactly 1.0 stays; one at 1.01 goes.
    for (int32 I = ActiveParticles - 1; I >= 0; --I)
    {
        FBaseParticle* P = GetParticle(I);
        // The kill mark, and the end of life (nothing else would end a mesh
        // particle: the kill mark is only set on purpose).
        if (!(P->RelativeTime > VFXKillMark) && !(P->RelativeTime > 1.0f))
            continue;
        ReleaseParticle(P);
        KillParticleAt(I);
    }
}

void FVFXParticleMeshEmitterInstance::IntegrateAndBound(float DeltaTime)
{
    if (!Component)
        return;
    FVector S = GetComponentScale();
    // Only the owning actor's scale counts here: DrawScale3D (1, 1, 2) with DrawScale 3 gives (3,
    // 3, 6). Without an owner the scale stays 1.
    if (bIgnoreComponentScale)
    {
        S = FVector(1.0f, 1.0f, 1.0f);
        if (const AActor* Owner = Component->GetOwner())
            S *= Owner->DrawScale3D * Owner->DrawScale;
    }
    // With this bit set the particles still move and OnParticleBounds still runs, but the mesh
    // radius is 0 and ParticleBoundingBox keeps its former value.
    const bool bSkipBounds = (Component->ComponentFlags & 0x80000000u) != 0;
    const UStaticMesh* Mesh = MeshTypeData ? MeshTypeData->Mesh : nullptr;
    BoundsMeshRadius = !bSkipBounds && Mesh ? Mesh->BoundsRadius : 0.0f;
    const float MeshRadius = BoundsMeshRadius;
    const FVector ScreenScale = FVFXUtility::ScreenEffectScale(AttachMode, ProjectionMode != 0, nullptr,
                                                               (VFXFlags & VFXIF_NumericFont) != 0, false);

    FBox Box;
    float Largest = 0.0f;
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle& P = *GetParticle(I);
        FVFXCoreBlock* Core = GetCore(&P);
        StepParticle(P, DeltaTime);
        // The offset goes into the location itself, so it is added only under the spawn flag;
        // adding it on each tick would make the particle drift.
        if ((P.Flags & VFXPF_SpawnedThisFrame) && Core)
            P.Location += Core->RenderOffset;
        // Keeps a running peak until the particle lands: heights 10, 25, 18 leave 25.
        if (float* Bound = GetBlock<float>(&P, BoundBlockOffset); Bound && !(P.Flags & VFXPF_Landed))
            Bound[BOUND_HighestHeight] = Max(Bound[BOUND_HighestHeight], P.Location.Z);

        const FVector E = P.Size * S * ScreenScale;
        Largest = Max(Largest, Max(std::fabs(E.X), Max(std::fabs(E.Y), std::fabs(E.Z))));
        const FVector Centre = P.Location - Component->MatrixOrigin;
        FBox ParticleBox(Centre - E * MeshRadius, Centre + E * MeshRadius);
        if (!bSkipBounds)
        {
            // Both corners are added because a negative scale swaps which of them is the lower.
            Box += Centre + E * MeshRadius;
            Box += Centre - E * MeshRadius;
        }
        OnParticleBounds(&P, ParticleBox, E);
    }
    if (bSkipBounds)
        return;
    // Meshes turn: every side grows by the largest half-diagonal.
    const float R = 0.707107f * (ActiveParticles > 0 ? Largest : 1.0f);
    // A largest scale of 2 gives a margin of about 1.41 on each side. With no particles it is
    // 0.707, and IsValid is forced so the box counts even then.
    Box.Min -= FVector(R, R, R);
    Box.Max += FVector(R, R, R);
    Box.IsValid = true;
    // The transform left the particles at their world positions: the box
    // needs no local-to-world step.
    ParticleBoundingBox = Box;
}

// ---- Render data ----

FDynamicVFXMeshEmitterData::FDynamicVFXMeshEmitterData(FParticleEmitterInstance* Instance, int32, int32,
                                                       const FMaterialRenderProxy*)
{
    EmitterType = VFXDET_Mesh;
    if (FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance))
        FillFromInstance(*VFX);
}

void FDynamicVFXMeshEmitterData::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                        const FSceneView* InView, uint32 DPGIndex)
{
    // EndRender is reached only when BeginRender succeeded, so the two stay paired.
    if (!BeginRender(Proxy, PDI, InView, DPGIndex))
        return;
    // The alignment and facing mode must be set before the engine's Render call below. A zero axis
    // leaves MeshFacingMode as it was.
    Source.ScreenAlignment = OrientationMode == 1 ? PSA_Rectangle : PSA_TypeSpecific;
    if (!Source.VFXAxis.IsZero())
        MeshFacingMode = 2;
    FDynamicVFXEngineMeshEmitterData::Render(Proxy, PDI, InView, DPGIndex);
    EndRender(PDI);
}
