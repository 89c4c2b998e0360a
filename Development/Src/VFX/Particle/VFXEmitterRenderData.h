// The rendering-thread copy of one effect emitter for one frame: the
// template's render settings and the instance's block offsets beside the
// particle copy, and the steps that turn each particle into a sprite:
// placement (camera and screen attachment), depth sort and fade, sprite
// texture coordinates, and the projection and blend overrides around a draw.
#pragma once

#include "Platform/Engine/ParticleRender.h"

#include <memory>
#include <utility>

class FVFXParticleEmitterInstanceBase;
class UVFXMatrix;
class UVFXParticleSystem;
class UVFXSpriteSet;
struct FParticleSpriteSubUVVertex;
struct FBlendStateInitializerRHI;

// Game bits of the render data's flag word.
enum EVFXRenderFlags : uint32
{
    VFXRF_TemplateBit9 = 0x1,
    VFXRF_TemplateBit10 = 0x2,
    VFXRF_TemplateBit3 = 0x4,
    VFXRF_TemplateBit4 = 0x8,
    VFXRF_TemplateBit5 = 0x10,
    VFXRF_TemplateBit11 = 0x20,
    VFXRF_TemplateBit6 = 0x40,
    VFXRF_TemplateBit7 = 0x80,
    VFXRF_SortByDepth = 0x100,
    VFXRF_DepthFade = 0x200,
    VFXRF_ScreenProjected = 0x400, // attach mode 7
    VFXRF_ParticleBlocks = 0x800,  // colour, matrix, constant, vector or texture blocks
    VFXRF_PassMajor = 0x1000,      // template bit 0
    VFXRF_Prepared = 0x2000,       // prepared this frame
    VFXRF_InDelay = 0x4000,
    VFXRF_ViewPlaced = 0x8000, // the template's enabled field is zero
    VFXRF_ProjectionShift = 16,
    VFXRF_ProjectionMask = 0x30000,
    VFXRF_BlendModeShift = 18,
    VFXRF_BlendModeMask = 0x3C0000,
    VFXRF_BlendVariantShift = 22,
    VFXRF_BlendVariantMask = 0xC00000,
    VFXRF_MeshRotation = 0x1000000,
    VFXRF_TemplateBit22 = 0x2000000,
    VFXRF_SystemSort = 0x8000000,
    VFXRF_TrackScaled = 0x20000000,
    VFXRF_Light2 = 0x40000000,
    VFXRF_Visible = 0x80000000,
};

// The template flag bit each game flag copies, in flag order.
struct FVFXTemplateFlagBit
{
    uint32 Flag;
    int32 TemplateBit;
};
inline constexpr FVFXTemplateFlagBit VFXTemplateFlagBits[] = {
    {VFXRF_TemplateBit9, 9}, {VFXRF_TemplateBit10, 10}, {VFXRF_TemplateBit3, 3}, {VFXRF_TemplateBit4, 4},
    {VFXRF_TemplateBit5, 5}, {VFXRF_TemplateBit11, 11}, {VFXRF_TemplateBit6, 6}, {VFXRF_TemplateBit7, 7},
    {VFXRF_SortByDepth, 8},  {VFXRF_DepthFade, 19},     {VFXRF_PassMajor, 0},    {VFXRF_TemplateBit22, 22},
    {VFXRF_TrackScaled, 24},
};

// Screen keys a component may report for its attach point.
inline constexpr int32 VFXScreenKeyPoint = -9999;
inline constexpr int32 VFXScreenKeyAttach = -8888;

// One sprite's four corners as the effect fill computes them: both
// texture coordinate sets, the sub-image blend and the corner offset
// (0/1 corners plus pivot and pen offsets, in particle sizes). Vertices 0
// and 1 are the left corners, 2 and 3 the right ones.
struct FVFXSpriteCorners
{
    float U[4], V[4];
    float U2[4], V2[4];
    float Blend = 0.0f;
    float OffsetX[4], OffsetY[4];
    bool bDrawn = true;
};
inline constexpr float VFXCornerX[4] = {0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr float VFXCornerY[4] = {0.0f, 1.0f, 1.0f, 0.0f};

struct FDynamicVFXEmitterDataBase : FDynamicSpriteEmitterDataBase
{
    explicit FDynamicVFXEmitterDataBase(uint8 InType);
    ~FDynamicVFXEmitterDataBase() override;

    // Copies the template's render settings and the instance's offsets.
    void FillFromInstance(const FVFXParticleEmitterInstanceBase& Instance);
    // Tests, prepares (once a frame) and sets the overrides; false: draw nothing.
    bool BeginRender(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                     uint32 DPGIndex);
    // Restores what BeginRender changed.
    void EndRender(FPrimitiveDrawInterface* PDI);
    // The emitter's debug draw modes: points (1) or crosses (2) through the
    // platform's debug drawing, nothing for the other modes above 0. False:
    // mode 0, the kind draws as usual.
    bool RenderDebugMode(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex) const;
    float DepthFade(float Depth) const;
    void FadeVertexAlpha(FLinearColor& Colour, float Depth) const;

    virtual int32 GetSubImageCount() const { return 0; }
    virtual void PrepareParticle(FBaseParticle& Particle, int32 Pass);
    virtual void SortAndFade();
    // The sprite's texture coordinates and corner offsets.
    virtual void SetupSpriteUVs(const FBaseParticle& Particle, FVFXSpriteCorners& Out) const;
    virtual void PlaceParticle(FBaseParticle& Particle, const FVector& Anchor, FMatrix& Transform);
    // The particle's transform (scaled by its size when asked); in the
    // screen modes rebased on its screen point (pass > 0 along the view ray).
    virtual void GetParticleTransform(FMatrix& Out, int32 Pass, const FBaseParticle& Particle,
                                      bool bApplySize) const;
    virtual void SetRotationOverride(float /*X*/, float /*Y*/, float /*Z*/) {}
    virtual FVector GetExtraOffset() const { return FVector(); }
    // The (index, depth) list the last sort made (kinds keep their own).
    virtual const TArray<std::pair<int32, float>>* GetSortList() const { return &SortList; }

    // The blend state of the override (false: none for this mode and variant).
    bool GetBlendOverride(int32 ManagerModeFlag, FBlendStateInitializerRHI& Out) const;
    // The projection of the override (false: mode 0).
    bool GetProjectionOverride(const FSceneView& View, FMatrix& Out) const;

    FBaseParticle& GetMutableParticle(int32 Index);
    template <class T> const T* GetBlock(const FBaseParticle& Particle, int32 Offset) const
    {
        return Offset > 0 ? reinterpret_cast<const T*>(reinterpret_cast<const uint8*>(&Particle) + Offset)
                          : nullptr;
    }

    float DepthFadeNearStart = 0.0f;
    float DepthFadeNearLength = 0.0f;
    float DepthFadeFarEnd = 0.0f;
    float DepthFadeFarLength = 0.0f;
    float TrackScale = 0.0f;
    float OwnerScaleFactor = 0.0f;
    float FollowFactor = 1.0f;
    float ProjectionValue = 0.0f;
    int32 OrientationMode = 0;
    UVFXMatrix* Matrix = nullptr;
    UVFXSpriteSet* SpriteSet = nullptr;
    FVector RotationOverride;
    FVector ChainRotation;
    FVector OwnerRotation;
    FLinearColor ColorScaleA{1, 1, 1, 1};
    FLinearColor ColorScaleB{1, 1, 1, 1};
    const FSceneView* View = nullptr;
    FMatrix ScreenTransform;
    FVector ScreenAnchor;
    int32 TextureMatrixBlockOffset = 0;
    int32 TextureMatrixIDBlockOffset = 0;
    int32 SpriteIndex = 0;
    int32 CoreBlockOffset = 0;
    int32 SpawnTransformBlockOffset = 0;
    int32 MotionBlockOffset = 0;
    int32 StatusColorBlockOffset = 0;
    int32 StatusColorIDBlockOffset = 0;
    int32 SpriteRateBlockOffset = 0;
    int32 PivotBlockOffset = 0;
    int32 ConstantBlockOffset = 0;
    int32 TextureBlockOffset = 0;
    int32 VectorBlockOffset = 0;
    int32 AttachMode = 0;
    float DepthBias = 0.0f;
    float ScaledTime = 1.0f;
    int32 ScreenKey = 0;
    int32 DepthBiasOff = 0;
    TArray<UVFXMatrix*> ParentMatrices;
    uint32 Flags = 0;
    float ComponentScale = 1.0f;
    // Factory slots the scene proxy fills by the record's type (the sub-UV
    // factory lives in the engine's slot).
    std::unique_ptr<FVertexFactory> FactorySlots[2];
    const void* ComponentOwner = nullptr; // the component, for its just-attached state
    bool bComponentInCanvasScene = false; // drawn only in the canvas scene's family
    // Placed at a screen point while in the canvas scene: its translation is
    // centre-relative pixels (the anchor), its particles' sizes and offsets
    // layout units that the screen scale takes to pixels; drawn flat over
    // the canvas view.
    bool bScreenPlacedInCanvas = false;
    FVector ScreenPlacedAnchor;
    float ScreenPlacedScale = 1.0f;

protected:
    // The screen point (centre-relative 1280 x 720 units, depth in Z) the
    // screen modes place particles from.
    FVector GetScreenAnchorPoint() const;
    // The emitter and system node rotations at the instance's and the
    // component's times, and the owner's, for the rotation override.
    void FillOverrideRotations(const FVFXParticleEmitterInstanceBase& Instance,
                               const UVFXParticleSystem* System);
    // The camera position the particle is placed against.
    FVector GetPlacementCamera(const FBaseParticle& Particle) const;
    TArray<std::pair<int32, float>> SortList;
    bool bProjectionOverridden = false;
    bool bBlendOverridden = false;
};

// The blend state of an effect blend mode (0 translucent, 1 additive, 2
// modulate, 3 subtractive, others opaque) and variant (1, or 2 keeping the
// target's alpha).
FBlendStateInitializerRHI MakeVFXBlendState(int32 Mode, int32 Variant);
// A blend that would overwrite the target's alpha gathers coverage instead
// (alpha + target alpha x (1 - alpha)): a sprite keeps the coverage of what
// lies under it, and over nothing its alpha is its coverage as before.
void KeepSceneCoverage(FBlendStateInitializerRHI& Blend);

// The world matrix of a screen particle at Location (centre-relative 1280 x
// 720 units, view depth in Z): at the point of the view ray through it, with
// rows one screen unit long there. A: the camera's axes (particles without
// their own rotation); B: the ray as X axis (rotated particles).
void ScreenSpaceConvertA(FMatrix& Out, const FSceneView& View, const FVector& Location);
void ScreenSpaceConvertB(FMatrix& Out, const FSceneView& View, const FVector& Location);
