// Trail emitters: every live particle is the head of a ribbon whose point
// history is recorded here each frame (by time, by distance along a chain
// that follows the head, or by the distance the head travelled), with
// optional spline subdivision and edge pairs; Trail2 records by time or
// distance and moves its points with a wave and a drift. The render data
// (VFXTrailRenderData.h) gets copies of the histories and of the values of
// every per-particle curve, so the rendering thread reads neither the live
// buffers nor the type data.
#pragma once

#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXTrailPayload.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleModule.h"

enum EVFXTrailRecordMode : int32
{
    VFXTRAIL_Time = 0,
    VFXTRAIL_Distance = 1,
    VFXTRAIL_Travelled = 2,
};

// The recording settings of one instance, copied from its type data.
struct FVFXTrailSettings
{
    int32 RecordMode = VFXTRAIL_Time;
    int32 ControlCount = 0; // P
    int32 Subdivision = 0;  // S: interpolated points between two control points
    float Interval = 0.0f;  // seconds in time mode, world units otherwise
    float Tension = 0.0f;
    bool bEdges = false;

    // N: P, or P + S x (P - 1) with subdivision.
    int32 PointCount() const
    {
        return Subdivision > 0 ? ControlCount + Subdivision * (ControlCount - 1) : ControlCount;
    }
    bool IsControlIndex(int32 K) const { return Subdivision <= 0 || K % (Subdivision + 1) == 0; }
};

// The per-update motion of a Trail2 particle (wave axis already rotated
// and normalised).
struct FVFXTrail2Motion
{
    FVector Drift;
    float AmplitudeHead = 0.0f;
    float AmplitudeTail = 0.0f;
    float Frequency = 0.0f;
    FVector Axis;
    float Age = 0.0f; // seconds
};

// A new particle's history: blocks made, every point at Position (time
// mode) or on a short vertical line above it (distance modes). False, with
// nothing held, when memory runs out.
bool InitTrailPayload(FVFXTrailPayload& Payload, const FVFXTrailSettings& Settings, const FVector& Position);
// One update of a Trail, Trail3 or TrailBlur history. HeadEdgeA/B: the
// head's edge pair (used when the payload records edges).
void RecordTrail(FVFXTrailPayload& Payload, const FVFXTrailSettings& Settings, const FVector& Location,
                 float SizeZ, const FVector& HeadEdgeA, const FVector& HeadEdgeB, float DeltaTime);
// One update of a Trail2 history of N points.
void RecordTrail2(FVFXTrailPayload& Payload, int32 Mode, int32 N, float Interval,
                  const FVFXTrail2Motion& Motion, bool bFirst, const FVector& Location, float DeltaTime);
// The trail payload at Offset of a record, read and written whole (records
// keep it at 4-byte offsets).
FVFXTrailPayload LoadTrailPayload(const FBaseParticle& Particle, int32 Offset);
void StoreTrailPayload(FBaseParticle& Particle, int32 Offset, const FVFXTrailPayload& Payload);

// ---- Type data ----

class UVFXParticleModuleTypeDataTrail : public UParticleModuleTypeDataBase
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataTrail, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    // An edit of the point count keeps it and the column count at least 1,
    // and at least 4 points with subdivision.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
    // The recording settings (limits applied; interval in seconds in time mode).
    FVFXTrailSettings GetSettings() const;

    uint8 m_eRecordMode = VFXTRAIL_Time;
    FRawDistributionVector m_distHeadColor;
    FRawDistributionFloat m_distHeadAlpha;
    bool m_bUseParticleTransform = false;
    bool m_bRecordEdges = false;
    FRawDistributionVector m_distTailColor;
    FRawDistributionFloat m_distTailAlpha;
    FRawDistributionVector m_distEdgeOffsetA;
    FRawDistributionVector m_distEdgeOffsetB;
    int32 m_iNumPolygon = 1;
    int32 m_iNumColumn = 1;
    float m_fRecordInterval = 1.0f;
    float m_fHeadWidth = 1.0f;
    float m_fTailWidth = 1.0f;
    float m_fMaxFacingAngle = 0.0f;
    int32 m_iNumSubdivision = 0;
    float m_fSplineTension = 0.0f;
};

// Records as Trail and draws with the Trail render data.
class UVFXParticleModuleTypeDataTrail3 : public UVFXParticleModuleTypeDataTrail
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataTrail3, UVFXParticleModuleTypeDataTrail, CLASS_None, VFX)
public:
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
};

class UVFXParticleModuleTypeDataTrailBlur : public UVFXParticleModuleTypeDataTrail
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataTrailBlur, UVFXParticleModuleTypeDataTrail, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;

    float m_fBlurLength = 1.0f;
    float m_fBlurAngle = 0.0f; // half turns
    int32 m_iBlurMode = 0;     // 1: per-vertex blur coordinates
};

class UVFXParticleModuleTypeDataTrail2 : public UParticleModuleTypeDataBase
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataTrail2, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    // An edit of the point count keeps it and the column count at least 1.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
    FVFXTrailSettings GetSettings() const;

    FRawDistributionVector m_distHeadColor;
    FRawDistributionFloat m_distHeadAlpha;
    FRawDistributionVector m_distTailColor;
    FRawDistributionFloat m_distTailAlpha;
    FRawDistributionVector m_distEdgeOffsetA;
    FRawDistributionVector m_distEdgeOffsetB;
    int32 m_iNumPolygon = 1;
    int32 m_iNumColumn = 1;
    uint8 m_eRecordMode = VFXTRAIL_Time;
    float m_fRecordInterval = 1.0f;
    FRawDistributionVector m_distDrift;
    float m_fHeadWidth = 1.0f;
    float m_fTailWidth = 1.0f;
    float m_fMaxFacingAngle = 0.0f;
    FRawDistributionFloat m_distWaveAmplitudeHead;
    FRawDistributionFloat m_distWaveAmplitudeTail;
    FRawDistributionFloat m_distWaveFrequency;
    FRawDistributionVector m_distWaveAxis;
    FRawDistributionVector m_distWaveAxisRotation; // degrees
    FVector m_vWaveAxisRotationRate;               // degrees
};

// ---- Instances ----

// The curve values of one particle that the strip needs, taken at its
// relative time on the game thread.
struct FVFXTrailParticleValues
{
    FLinearColor Head;
    FLinearColor Tail;
    FVector EdgeA;
    FVector EdgeB;
};

class FVFXParticleTrailEmitterInstance : public FVFXParticleSpriteSubUVEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleTrailEmitterInstance",
                                         &FVFXParticleSpriteSubUVEmitterInstance::StaticType)
public:
    // Live particles' histories go with the instance.
    ~FVFXParticleTrailEmitterInstance() override;
    void Init() override;
    void Tick(float DeltaTime, bool bSuppressSpawning) override;
    void TickEditor(UParticleLODLevel* HighLODLevel, UParticleLODLevel* LowLODLevel, float Multiplier,
                    float DeltaTime, bool bSuppressSpawning) override;
    uint32 RequiredBytes() const override
    {
        return FVFXParticleSpriteSubUVEmitterInstance::RequiredBytes() + uint32(sizeof(FVFXTrailPayload));
    }
    void PostSpawn(FBaseParticle* Particle, float InterpolationPercentage, float SpawnTime) override;
    FDynamicEmitterDataBase* GetDynamicData(bool bSelected) override;
    void ApplyOwnerTransform(FBaseParticle* Particle, FMatrix& Transform, int32 Flag,
                             float DeltaTime) override;
    int32 GetTrailBlockOffset() const override { return TrailPayloadOffset; }

    virtual void UpdateTrail(float DeltaTime);
    // The per-particle values the strip reads, at the particle's relative time.
    virtual FVFXTrailParticleValues EvaluateParticleValues(const FBaseParticle& Particle) const;
    // Copies the live histories and the per-particle values into Data.
    void CopyTrailsForRender(struct FDynamicVFXTrailEmitterData& Data) const;
    // Whether the instance records edge pairs (asked, and space mode 1).
    bool RecordsEdges() const { return Settings.bEdges && OrientationMode == 1; }
    const UVFXParticleModuleTypeDataTrail* GetTrailTypeData() const;

    int32 TrailPayloadOffset = 0;
    int32 TrailVertexCount = 0; // 2 x N
    FVFXTrailSettings Settings;
    bool bUseParticleTransform = false;
};

class FVFXParticleTrail3EmitterInstance : public FVFXParticleTrailEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleTrail3EmitterInstance",
                                         &FVFXParticleTrailEmitterInstance::StaticType)
};

class FVFXParticleTrailBlurEmitterInstance : public FVFXParticleTrailEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleTrailBlurEmitterInstance",
                                         &FVFXParticleTrailEmitterInstance::StaticType)
};

class FVFXParticleTrail2EmitterInstance : public FVFXParticleTrailEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleTrail2EmitterInstance",
                                         &FVFXParticleTrailEmitterInstance::StaticType)
public:
    void Init() override;
    void ApplyOwnerTransform(FBaseParticle* Particle, FMatrix& Transform, int32 Flag,
                             float DeltaTime) override;
    void UpdateTrail(float DeltaTime) override;
    FVFXTrailParticleValues EvaluateParticleValues(const FBaseParticle& Particle) const override;
    const UVFXParticleModuleTypeDataTrail2* GetTrail2TypeData() const;
};
