// The shape tails: a particle drawn as a chain of N copies of its sprite
// (shapes), the head and N - 1 behind it, sizes and colours going from the
// head's values to the tail's. ShapeTail makes each shape a particle of its
// own (every N consecutive spawns form a chain; later members start as
// copies of the head and show once far enough behind); ShapeTail2 keeps one
// particle per chain, records its recent path and places the shapes on it
// by time or by distance when drawing. The head and tail curves are
// evaluated here on the game thread and handed to the render data.
#pragma once

#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleModule.h"

inline constexpr float VFXShapeFrameSeconds = 0.033333335f;
// A hide mark above this hides a shape of a broken chain.
inline constexpr float VFXShapeHideMark = 1000.0f;

class UVFXParticleModuleTypeDataShapeTail : public UParticleModuleTypeDataBase
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataShapeTail, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    // Keeps at least two shapes a chain.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
    // Shapes a chain as loaded content may hold it, kept at least 2.
    int32 GetShapeCount() const { return Max(m_iShapeMax, 2); }

    FRawDistributionVector HeadColor;
    FRawDistributionFloat HeadAlpha;
    FRawDistributionVector HeadSize;
    FRawDistributionVector TailColor;
    FRawDistributionFloat TailAlpha;
    FRawDistributionVector TailSize;
    int32 m_iShapeMax = 2;
    FRawDistributionFloat Spacing;
    FRawDistributionFloat SizeScale;
    int32 bDistanceMode = 0;
};

class UVFXParticleModuleTypeDataShapeTail2 : public UVFXParticleModuleTypeDataShapeTail
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataShapeTail2, UVFXParticleModuleTypeDataShapeTail, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;

    int32 bRecordAsIs = 0;
};

// ShapeTail's payload; its words from the gap on are the base's start-delay
// block, so the per-frame reset holds shapes back while they wait.
struct FVFXShapeTailPayload
{
    int32 ShapeIndex; // 0: the head
    float Gap;        // distance, or delay in seconds
    float Waited;
    float HideMark;
    int32 bDistanceMode;
    int32 FramesWaited;
    int32 bVisible;
};
static_assert(sizeof(FVFXShapeTailPayload) == 28);

// One recorded path entry, newest first.
struct FVFXShapePathEntry
{
    FVector Position;
    float RelativeTime;
};
static_assert(sizeof(FVFXShapePathEntry) == 16);

// Kept in the particle record at a 4-byte offset: read and written whole.
struct FVFXShapeTail2Payload
{
    int32 ShapeIndex; // the copy being drawn
    float Gap;
    FVFXShapePathEntry* Path; // HistoryLength entries, then the distance table
    float* DistanceTable;     // N floats, or none in time mode
    int32 bNeedsFill;
};

FVFXShapeTail2Payload ReadShapeTail2Payload(const FBaseParticle& Particle, int32 Offset);
void WriteShapeTail2Payload(FBaseParticle& Particle, int32 Offset, const FVFXShapeTail2Payload& Payload);

// The curve values of one particle, evaluated at its relative time.
struct FVFXShapeValues
{
    FVector HeadSize, TailSize;
    FLinearColor HeadColour, TailColour;
    float SizeScale = 1.0f;
};

class FVFXParticleShapeTailEmitterInstance : public FVFXParticleSpriteSubUVEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleShapeTailEmitterInstance",
                                         &FVFXParticleSpriteSubUVEmitterInstance::StaticType)
public:
    void Init() override;
    uint32 RequiredBytes() const override;
    void PostSpawn(FBaseParticle* Particle, float InterpolationPercentage, float SpawnTime) override;
    void Tick(float DeltaTime, bool bSuppressSpawning) override;
    void TickEditor(UParticleLODLevel* HighLODLevel, UParticleLODLevel* LowLODLevel, float Multiplier,
                    float DeltaTime, bool bSuppressSpawning) override;
    int32 GetStartDelayBlockOffset() const override { return ShapePayloadOffset; }
    FDynamicEmitterDataBase* GetDynamicData(bool bSelected) override;
    virtual void UpdateShapes(float DeltaTime);

    const UVFXParticleModuleTypeDataShapeTail* GetShapeTypeData() const;
    FVFXShapeValues EvaluateShapeValues(const FBaseParticle& Particle) const;
    template <class T> T* ShapePayload(FBaseParticle* Particle) const
    {
        return reinterpret_cast<T*>(reinterpret_cast<uint8*>(Particle) + ShapePayloadOffset);
    }

    int32 ShapePayloadOffset = 0;
    int32 NextShapeIndex = 0;
    int32 ShapeCount = 0;
    struct FHeadState
    {
        FVector Location, BaseVelocity, BaseSize;
        float BaseRotationRate;
        FLinearColor BaseColor;
    } Head{};
};

class FVFXParticleShapeTail2EmitterInstance : public FVFXParticleShapeTailEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleShapeTail2EmitterInstance",
                                         &FVFXParticleShapeTailEmitterInstance::StaticType)
public:
    ~FVFXParticleShapeTail2EmitterInstance() override;
    void Init() override;
    uint32 RequiredBytes() const override;
    void PostSpawn(FBaseParticle* Particle, float InterpolationPercentage, float SpawnTime) override;
    int32 GetStartDelayBlockOffset() const override { return 0; }
    FDynamicEmitterDataBase* GetDynamicData(bool bSelected) override;
    void UpdateShapes(float DeltaTime) override;
    void ReleaseParticle(FBaseParticle* Particle) override;

    float ShapeSpacing = 0.0f;
    int32 HistoryLength = 0;
    int32 DistanceTableLength = 0;
    int32 bRecordAsIs = 0;
};

struct FDynamicVFXShapeTailEmitterData : FDynamicVFXSubUVEmitterData
{
    FDynamicVFXShapeTailEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                    const FMaterialRenderProxy* Material);
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    void PrepareParticle(FBaseParticle& Particle, int32 Pass) override;
    // Modes 1-4: the transform places the particle, not the preparation.
    void PlaceParticle(FBaseParticle& Particle, const FVector& Anchor, FMatrix& Transform) override;
    // The sub-UV transform, then in modes 1-4 moved to the camera about the
    // particle's stored origin (mode 4: turned into the camera's frame).
    void BuildParticleTransform(const FBaseParticle& Particle, bool bOrderFlag) override;
    bool PlacesByParticleTransform() const override { return true; }
    // Scales the particle's size and colour for its shape index K.
    void ScaleShape(FBaseParticle& Particle, const FVFXShapeValues& Values, int32 K) const;
    int32 IndexOfParticle(const FBaseParticle& Particle) const;

    int32 ShapePayloadOffset = 0;
    int32 ShapeCount = 0;
    TArray<FVFXShapeValues> Values; // per particle, in index-array order
};

struct FDynamicVFXShapeTailEmitterData2 : FDynamicVFXShapeTailEmitterData
{
    FDynamicVFXShapeTailEmitterData2(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                     const FMaterialRenderProxy* Material);
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    void PrepareParticle(FBaseParticle& Particle, int32 Pass) override;
    // Places copy N of the particle on its path; false: the copy is not drawn.
    bool PlaceShapeCopy(FBaseParticle& Particle, int32 N);

    int32 HistoryLength = 0;
    int32 PathSearchStart = 0;
    int32 bDistanceMode = 0;
    TArray<uint8> Paths; // every particle's path and table, in index-array order
    int32 SliceBytes = 0;
};
