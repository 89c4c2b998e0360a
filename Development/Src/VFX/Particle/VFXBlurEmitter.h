// The blur kinds: each particle draws a flat disc around itself whose
// vertices carry, as texture coordinates, the pixel they land on pulled
// toward the disc's centre; a material that samples the scene there smears
// it toward the centre. Blur draws a fan of rings, Blur2 two ring bands in
// three colours. Later particles of an emitter draw larger and fainter.
#pragma once

#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/ParticleModule.h"

struct FParticleSpriteVertex;

struct FVFXBlurSettings
{
    float Radius = 1.0f;
    float RadiusStep = 0.0f;
    float ScreenOffset = 0.0f;
    int32 RingCount = 1;
    int32 SegmentCount = 8;
    FLinearColor CenterColor{1, 1, 1, 1};
    FLinearColor EdgeColor{1, 1, 1, 1};
    float CopyScaleStep = 0.0f;
    float FadeDistance = 0.0f;
    int32 bUseFadeDistance = 0;

    // At least one ring, three segments, no negative fade distance.
    void ApplyLimits();
};

struct FVFXBlur2Settings
{
    float InnerRadius = 0.5f;
    float MiddleRadius = 1.0f;
    float OuterRadius = 1.5f;
    FLinearColor InnerColor{1, 1, 1, 1};
    FLinearColor MiddleColor{1, 1, 1, 1};
    FLinearColor OuterColor{1, 1, 1, 1};
    int32 SegmentCount = 8;
    float ScreenOffset = 0.0f;
    float CopyScaleStep = 0.0f;
    float FadeDistance = 0.0f;
    int32 bUseFadeDistance = 0;

    // Three segments, inner < middle < outer radius, no negative fade distance.
    void ApplyLimits();
};

class UVFXParticleModuleTypeDataBlur : public UParticleModuleTypeDataBase, public FVFXBlurSettings
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataBlur, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostEditChange(FProperty* PropertyThatChanged) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
};

class UVFXParticleModuleTypeDataBlur2 : public UParticleModuleTypeDataBase, public FVFXBlur2Settings
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataBlur2, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostEditChange(FProperty* PropertyThatChanged) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
};

// Blur particles off the screen modes always draw one at a time.
class FVFXParticleBlurEmitterInstance : public FVFXParticleSpriteSubUVEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleBlurEmitterInstance",
                                         &FVFXParticleSpriteSubUVEmitterInstance::StaticType)
public:
    void Init() override;
};

class FVFXParticleBlur2EmitterInstance : public FVFXParticleSpriteSubUVEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleBlur2EmitterInstance",
                                         &FVFXParticleSpriteSubUVEmitterInstance::StaticType)
public:
    void Init() override;
};

// What both blur renders share: the pixel of a world point in the view and
// the fade of the offset near the camera.
struct FDynamicVFXBlurDataBase : FDynamicVFXSubUVEmitterData
{
    FDynamicVFXBlurDataBase(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                            const FMaterialRenderProxy* Material);
    // The particles drawn this frame (0: nothing to draw).
    int32 GetBlurDrawCount() const;
    FVector2D WorldToBlurPixel(const FVector& World) const;
    // 1, or the centre's distance over FadeDistance when it is closer.
    float GetOffsetFade(const FVector& CentreWorld, float FadeDistance) const;
    // Scales the particle transform by its size (size Y, X, Z over 100).
    void ApplySizeScale(const FBaseParticle& Particle);
    void DrawBlurMesh(FPrimitiveDrawInterface* PDI, const FParticleSpriteVertex* Vertices, int32 NumVertices,
                      const uint32* Indices, int32 NumPrimitives, EPrimitiveType Kind, uint32 DPGIndex);

    // The vertices of the particle drawn last (kept from frame to frame).
    TArray<FParticleSpriteVertex> BlurVertices;
};

struct FDynamicVFXBlurEmitterData : FDynamicVFXBlurDataBase
{
    FDynamicVFXBlurEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                               const FMaterialRenderProxy* Material);
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    // The ring coordinates of every vertex (vertex 0 the centre).
    static TArray<FVector2D> BuildRingPoints(const FVFXBlurSettings& Settings);
    // The fan's triangles around vertex 0.
    static TArray<uint32> BuildFanIndices(int32 NumVertices);

    FVFXBlurSettings Settings;
};

struct FDynamicVFXBlurEmitterData2 : FDynamicVFXBlurDataBase
{
    FDynamicVFXBlurEmitterData2(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                const FMaterialRenderProxy* Material);
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    // Location and old location from the matrix, placed against the camera
    // by the coordinate mode; the location goes back into the matrix.
    void PlaceParticle(FBaseParticle& Particle, const FVector& Anchor, FMatrix& Transform) override;
    // The ring points and their ring (0 outer, 1 middle, 2 inner), two strips.
    static TArray<FVector2D> BuildBandPoints(const FVFXBlur2Settings& Settings, TArray<int32>* OutRings);

    FVFXBlur2Settings Settings;
};
