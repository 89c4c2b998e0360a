// Modules that animate how a particle's texture sits on it (offset, scale
// and turn of its texture coordinates, one matrix or up to sixteen tagged
// ones) and the per-particle sprite clock the sprite set animation reads.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Engine/Distribution.h"

class FVFXParticleEmitterInstanceBase;

// Particle flag: a texture matrix was written this frame.
inline constexpr uint32 VFXPF_TextureMatrix = 0x800;

// The texture matrix block (9 floats) and the shared head of the ID block.
enum EVFXTextureMatrixField : int32
{
    TEXMAT_Angle = 0,
    TEXMAT_CentreX = 1,
    TEXMAT_CentreY = 2,
    TEXMAT_PivotX = 3,
    TEXMAT_PivotY = 4,
    TEXMAT_OffsetX = 5,
    TEXMAT_OffsetY = 6,
    TEXMAT_ScaleX = 7,
    TEXMAT_ScaleY = 8,
};

// One tagged matrix of the ID block.
struct FVFXTextureMatrixEntry
{
    float OffsetU, OffsetV, ScaleU, ScaleV;
    int32 MatrixID;
    int32 Used;
};
static_assert(sizeof(FVFXTextureMatrixEntry) == 24);
inline constexpr int32 VFXTextureMatrixEntries = 16;
inline constexpr int32 VFXTextureMatrixIDHead = 5 * sizeof(float);
static_assert(VFXTextureMatrixIDHead + VFXTextureMatrixEntries * 24 == VFXBLOCK_TextureMatrixID);

class UVFXParticleModuleTextureMatrix : public UParticleModuleSubUVBase
{
    DECLARE_CLASS(UVFXParticleModuleTextureMatrix, UParticleModuleSubUVBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleTextureMatrix() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(FPayload); }
    // The two targets of the update: the sprite's texture matrix blocks or
    // the mesh's sub-UV payload.
    virtual void UpdateSpriteMatrix(FVFXParticleEmitterInstanceBase& Instance, int32 Offset);
    virtual void UpdateMeshMatrix(FVFXParticleEmitterInstanceBase& Instance, int32 Offset);

    struct FPayload
    {
        FVector StartOffset;
        FVector StartScale;
        float StartAngle;
    };
    static_assert(sizeof(FPayload) == 28);

    FRawDistributionVector StartOffset;
    FRawDistributionFloat StartAngle;
    FRawDistributionVector StartScale;
    FRawDistributionVector OffsetOverLife;
    FRawDistributionFloat AngleOverLife;
    FRawDistributionVector ScaleOverLife;
    FRawDistributionVector RotationCentre;
    FRawDistributionVector ScalePivot;

    // A particle's matrix now: its start values with the curves at its relative time.
    struct FMatrixValues
    {
        float OffsetX, OffsetY; // start + life offset
        float ScaleX, ScaleY;   // start x life scale
        float Angle;            // start + life angle
        FVector Centre, Pivot;
    };
    FMatrixValues Evaluate(FBaseParticle& P, int32 Offset, UParticleSystemComponent* Component) const;
};

class UVFXParticleModuleTextureMatrixID : public UVFXParticleModuleTextureMatrix
{
    DECLARE_CLASS(UVFXParticleModuleTextureMatrixID, UVFXParticleModuleTextureMatrix, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override
    {
        return sizeof(FPayload) + sizeof(int32);
    }
    void UpdateSpriteMatrix(FVFXParticleEmitterInstanceBase& Instance, int32 Offset) override;
    void UpdateMeshMatrix(FVFXParticleEmitterInstanceBase& Instance, int32 Offset) override;
    // The entry the particle claimed (-1: none).
    static int32& EntryIndex(FBaseParticle& P, int32 Offset);
    int32 MatrixID = 0;
};

class UVFXParticleModuleSpriteRate : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleSpriteRate, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleSpriteRate() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FRawDistributionFloat Rate;
};

// The rate is chosen once, at spawn.
class UVFXParticleModuleSpriteRateInit : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleSpriteRateInit, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleSpriteRateInit() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(float); }
    FRawDistributionFloat Rate;
};
