// The morph mesh emitter: a mesh emitter whose particles blend, vertex by
// vertex, between two neighbouring meshes of the type data's list. The blend
// is written into the first mesh's vertex buffer just before the particle's
// element is drawn and taken back right after it.
#pragma once

#include "Development/Src/VFX/Particle/VFXMeshEmitter.h"

#include <memory>

// The effect morph render data's type tag.
inline constexpr uint8 VFXDET_Morph = 15;

// The 12-byte per-particle morph payload: list positions of the two meshes
// and the weight of the second.
struct FVFXMorphPayload
{
    int32 MeshA;
    int32 MeshB;
    float Weight;
};
static_assert(sizeof(FVFXMorphPayload) == 12);

// The pair and weight of a list position Value over Count meshes (an empty
// list reads as one entry).
FVFXMorphPayload ChooseMorphPair(float Value, int32 Count);

class FVFXParticleMorphEmitterInstance : public FVFXParticleMeshEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleMorphEmitterInstance",
                                         &FVFXParticleMeshEmitterInstance::StaticType)
public:
    void Init() override;
    uint32 RequiredBytes() const override
    {
        return FVFXParticleMeshEmitterInstance::RequiredBytes() + sizeof(FVFXMorphPayload);
    }
    void PostSpawn(FBaseParticle* Particle, float InterpolationPercentage, float SpawnTime) override;
    int32 GetMorphBlockOffset() const override { return MorphPayloadOffset; }
    FVFXMorphPayload* GetMorphPayload(FBaseParticle* Particle) const
    {
        return GetBlock<FVFXMorphPayload>(Particle, MorphPayloadOffset);
    }
    // The drawing resources of every list position (null where a mesh has
    // nothing to draw), made once per mesh and kept with the instance.
    TArray<std::shared_ptr<FParticleMeshRenderResources>> GetMorphResources();

    int32 MorphPayloadOffset = 0;

private:
    TArray<std::pair<const UStaticMesh*, std::shared_ptr<FParticleMeshRenderResources>>> ResourceCache;
};

struct FDynamicVFXMorphEmitterData : FDynamicVFXMeshEmitterData
{
    FDynamicVFXMorphEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                const FMaterialRenderProxy* Material);

    // Mesh A below a weight of 1, else mesh B.
    FParticleMeshRenderResources* GetParticleMesh(int32 Index) override;
    // A weight strictly between 0 and 1 blends A towards B (the shared
    // vertices), re-initialises A's vertex buffer and hands the blended
    // vertices to the element, so that it draws them wherever it is drawn.
    void PrepareMeshElement(int32 Index, int32 SectionIndex, FMeshElement& Element) override;
    // A's own vertices back, and its buffer re-initialised again.
    void RestoreMeshElement(int32 Index) override;

    int32 MorphPayloadOffset = 0;
    TArray<std::shared_ptr<FParticleMeshRenderResources>> MorphResources;

private:
    FVFXMorphPayload GetPayload(int32 Index) const;
    FParticleMeshRenderResources* GetResources(int32 Position) const;

    // The blended mesh's own vertices while a blend is drawn (reused).
    TArray<FStaticMeshVertex> Saved;
    FParticleMeshRenderResources* Blended = nullptr;
};
