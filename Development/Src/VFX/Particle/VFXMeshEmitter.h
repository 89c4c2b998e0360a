// The effect mesh emitter: a static mesh at every particle, on the effect
// instance base, with random per-axis mirroring, a velocity-facing start,
// its own integration and bounds, and render data the engine's mesh draw
// takes. The morph and collision kinds build on it.
#pragma once

#include "Development/Src/VFX/Particle/VFXEmitterRenderData.h"
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/ParticleRender.h"

class FMaterialRenderProxy;

// The effect mesh render data's type tag.
inline constexpr uint8 VFXDET_Mesh = 11;

// Particle flag: mirror the mesh along Z (X and Y are VFXPF_MirrorU / V).
inline constexpr uint32 VFXPF_MirrorZ = VFXPF_HalfTurn;
// Emitter template options: mirror each axis at random (the particle bits).
inline constexpr uint32 VFXEMIT_MeshMirrorX = 0x20;
inline constexpr uint32 VFXEMIT_MeshMirrorY = 0x40;
inline constexpr uint32 VFXEMIT_MeshMirrorZ = 0x80;

class FVFXParticleMeshEmitterInstance : public FVFXEngineMeshEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleMeshEmitterInstance",
                                         &FVFXEngineMeshEmitterInstance::StaticType)
public:
    void InitParameters(UParticleEmitter* InTemplate, UParticleSystemComponent* InComponent,
                        bool bClearResources = true) override;
    void Init() override;
    void Tick(float DeltaTime, bool bSuppressSpawning) override;
    void TickEditor(UParticleLODLevel* HighLODLevel, UParticleLODLevel* LowLODLevel, float Multiplier,
                    float DeltaTime, bool bSuppressSpawning) override;
    uint32 RequiredBytes() const override
    {
        return FVFXEngineMeshEmitterInstance::RequiredBytes() + sizeof(FVFXRotationBlock);
    }
    void PostSpawn(FBaseParticle* Particle, float InterpolationPercentage, float SpawnTime) override;
    // Releases and removes the particles past the kill mark or their life, last first.
    void KillParticles() override;
    void IntegrateAndBound(float DeltaTime) override;
    // No particle left while spawning is held: the modules start again.
    void OnEmptied();

    bool UsesMeshRotation() const override { return bMeshRotationActive; }
    bool HasRotationBlock() const override { return MeshRotationBlockOffset > 0; }
    int32 GetRotationBlockOffset() const override { return MeshRotationBlockOffset; }
    void SetRotationBlockOffset(int32 Offset) override { MeshRotationBlockOffset = Offset; }

    bool bMeshRotationActive = false;
    int32 MeshRotationBlockOffset = 0;
    bool bIgnoreComponentScale = false;
    // The mesh's sphere radius the last bounds used (0 when they were skipped).
    float BoundsMeshRadius = 0.0f;
};

using FDynamicVFXEngineMeshEmitterData = TDynamicMeshEmitterData<FDynamicVFXEmitterDataBase>;

struct FDynamicVFXMeshEmitterData : FDynamicVFXEngineMeshEmitterData
{
    FDynamicVFXMeshEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                               const FMaterialRenderProxy* Material);

    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    bool IsSorting() const { return bSorting; }
    TArray<std::pair<int32, float>>& GetSortArray() { return SortArray; }
    void SetAxis(const FVector& Axis) { Source.VFXAxis = Axis; }
    const FVector& GetAxis() const { return Source.VFXAxis; }

    // The effect facing mode the engine's mesh facing takes (2: along the axis).
    int32 MeshFacingMode = 0;
    bool bSorting = false;
    TArray<std::pair<int32, float>> SortArray;
};

// The effect mesh kinds' render data rows (more derived kinds first) make
// the record of each kind; MakeFromRenderDataRows picks the row.
template <class TData>
FDynamicEmitterDataBase* MakeVFXMeshRow(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                        bool bSorting, const FMaterialRenderProxy* Material)
{
    auto* Data = new (std::nothrow) TData(Instance, ActiveCount, Stride, Material);
    if (Data)
        Data->bSorting = bSorting;
    return Data;
}

// Drops every empty entry of LOD level 0's module list.
void RemoveEmptyLevel0Modules(UParticleEmitter* Emitter);
// A new instance of an effect mesh kind for Emitter, once the empty level-0
// modules are gone; the caller sets it up and initialises it.
template <class TInstance> FParticleEmitterInstance* MakeVFXMeshInstance(UParticleEmitter* Emitter)
{
    RemoveEmptyLevel0Modules(Emitter);
    return new (std::nothrow) TInstance();
}
