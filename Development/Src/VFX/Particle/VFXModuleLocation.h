// Modules that place effect particles: an offset curve over the emitter's
// time, the points of a vertex set, and the vertices of a skeletal mesh
// inside a slab that sweeps across it.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Engine/Distribution.h"

class UVFXVertexSet;
class USkeletalMesh;
class USkeletalMeshComponent;

// Moves every particle of the emitter together (the motion block's location offset).
class UVFXParticleModuleLocation : public UParticleModuleLocationBase
{
    DECLARE_CLASS(UVFXParticleModuleLocation, UParticleModuleLocationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleLocation() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FRawDistributionVector LocationOffset;
};

// SelectionMode values.
enum EVFXVertexSelection : uint8
{
    VFXVERTEX_Sequence = 0,
    VFXVERTEX_Weighted = 1,
    VFXVERTEX_NoRepeat = 2,
};

class UVFXParticleModuleLocationVertexSet : public UParticleModuleLocationBase
{
    DECLARE_CLASS(UVFXParticleModuleLocationVertexSet, UParticleModuleLocationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleLocationVertexSet() { bSpawnModule = 1; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    uint32 RequiredBytesPerInstance(FParticleEmitterInstance*) const override { return 16; }
    // Back to the first entry, nothing drawn yet.
    virtual void ResetVertexCursor(FParticleEmitterInstance* Owner);
    // Each entry as a point where the component puts it.
    void DrawPreview(FParticleEmitterInstance* Owner, const FSceneView* View,
                     FPrimitiveDrawInterface* PDI) override;

    // The cursor and the entries drawn without repeat, per instance.
    struct FCursor : FVFXModuleInstanceState
    {
        int32 NextEntry = 0;
        TArray<int32> UsedEntries;
    };
    // Owner's cursor; null for an engine instance.
    FCursor* GetCursor(FParticleEmitterInstance* Owner) const;

    UVFXVertexSet* VertexSet = nullptr;
    uint8 SelectionMode = VFXVERTEX_Sequence;
};

// SweepAxis values: the axis and the direction the slab moves along it.
enum EVFXSweepAxis : uint8
{
    VFXSWEEP_ZUp = 0,
    VFXSWEEP_ZDown = 1,
    VFXSWEEP_YUp = 2,
    VFXSWEEP_YDown = 3,
    VFXSWEEP_XUp = 4,
    VFXSWEEP_XDown = 5,
};

// Component flag: the mesh's vertices are scaled back by the component's 3D scale.
inline constexpr uint32 PSCFLAG_MeshVertexUnscaled = 1u << 29;

class UVFXParticleModuleLocationMeshVertex : public UParticleModuleLocationBase
{
    DECLARE_CLASS(UVFXParticleModuleLocationMeshVertex, UParticleModuleLocationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleLocationMeshVertex() { bSpawnModule = bUpdateModule = 1; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(FPayload); }

    struct FPayload
    {
        int32 VertexIndex; // -1: the particle does not follow a vertex
        FVector Applied;   // the vertex position last added
    };
    // The lists one instance works on: kept per instance, empty at its start.
    struct FLists : FVFXModuleInstanceState
    {
        // Highest Z, lowest Z, lowest Y, highest Y, highest X, lowest X.
        FVector ExtremeVertices[6];
        bool bHasExtremes = false;
        FVector SweepOffset;
        TArray<FVector> MeshVertices;
        TArray<FVector> Candidates;
        TArray<int32> CandidateIndices;
        uint32 ListFlags = 0; // bit 0: built
    };
    // Owner's lists, built for this frame when they were not (null for an
    // engine instance).
    FLists* BuildLists(FParticleEmitterInstance* Owner);
    // The skeletal mesh component the owning component follows, if any.
    static USkeletalMeshComponent* FindMeshComponent(const UParticleSystemComponent* Component);
    // The slab of the lists' extremes and sweep: what lies strictly inside is a candidate.
    void GetSlab(const FLists& Lists, FVector& OutLow, FVector& OutHigh) const;
    // The instance's present slab as a red wire box.
    void DrawPreview(FParticleEmitterInstance* Owner, const FSceneView* View,
                     FPrimitiveDrawInterface* PDI) override;

    FRawDistributionFloat SweepFraction;
    USkeletalMesh* PreviewMesh = nullptr;
    uint8 SweepAxis = VFXSWEEP_ZUp;
    FVector SlabScale{1.0f, 1.0f, 1.0f};
};
