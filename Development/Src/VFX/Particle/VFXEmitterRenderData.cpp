/*
 * Takes a snapshot of an emitter instance, then places, fades and sorts its particles for drawing.
 * FillFromInstance copies flags, block offsets and settings; BeginRender later decides whether the
 * emitter draws in the given view, sets projection and blend overrides and prepares the particles
 * in place, once per snapshot. The transform and sprite queries read those prepared particles, and
 * screen-attached ones need the view that BeginRender stores. EndRender has to follow a successful
 * BeginRender, because it removes the overrides and drops the view.
 */
#include "Development/Src/VFX/Particle/VFXEmitterRenderData.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

FDynamicVFXEmitterDataBase::FDynamicVFXEmitterDataBase(uint8 InType) : FDynamicSpriteEmitterDataBase(InType)
{
}

FDynamicVFXEmitterDataBase::~FDynamicVFXEmitterDataBase() = default;

void FDynamicVFXEmitterDataBase::FillFromInstance(const FVFXParticleEmitterInstanceBase& Instance)
{
    Flags = 0;
    // Outside the editor such an instance gets this one flag and nothing else: the remaining
    // fields are not filled, and BeginRender turns the snapshot down on the flag before it reads
    // them.
    if (!GIsEditor && Instance.HasLight2())
    {
        Flags |= VFXRF_Light2;
        return;
    }
    const UParticleSystemComponent* Component = Instance.Component;
    const UVFXParticleSpriteEmitter* Template = Instance.GetVFXTemplate();
    const auto* System = Component ? Cast<UVFXParticleSystem>(Component->Template) : nullptr;
    // Shown follows the display flag alone: the hidden-pause flag only
    // freezes the ticking of a hidden component.
    if (Component && Component->bDisp)
        Flags |= VFXRF_Visible;
    if (Template)
    {
        for (const FVFXTemplateFlagBit& Bit : VFXTemplateFlagBits)
            if (Template->EmitterFlags & (1u << Bit.TemplateBit))
                Flags |= Bit.Flag;
        // Zero here marks the particle origins as view-space positions, which PrepareParticle
        // brings into the world.
        if (Template->Enabled == 0)
            Flags |= VFXRF_ViewPlaced;
        // The masks keep each value within its own bits: four for the mode, two for the variant.
        // GetBlendOverride unpacks them with the same shifts.
        Flags |= (uint32(Template->BlendMode) & 0xF) << VFXRF_BlendModeShift;
        Flags |= (uint32(Template->BlendVariant) & 0x3) << VFXRF_BlendVariantShift;
        DepthFadeNearStart = Template->DepthFade[0];
        DepthFadeNearLength = Template->DepthFade[1];
        DepthFadeFarEnd = Template->DepthFade[2];
        DepthFadeFarLength = Template->DepthFade[3];
        TrackScale = float(Template->TrackParameter);
        OwnerScaleFactor = Template->OwnerScaleFactor;
        SpriteSet = Template->SpriteSet;
        ColorScaleA = Template->ColorScaleA;
        ColorScaleB = Template->ColorScaleB;
    }
    // An offset above zero means that the particles carry that block, so one such offset is enough
    // to set the flag.
    if (Instance.StatusColorBlockOffset > 0 || Instance.StatusColorIDBlockOffset > 0 ||
        Instance.TextureMatrixBlockOffset > 0 || Instance.TextureMatrixIDBlockOffset > 0 ||
        Instance.ConstantBlockOffset > 0 || Instance.VectorBlockOffset > 0 || Instance.TextureBlockOffset > 0)
        Flags |= VFXRF_ParticleBlocks;
    if (Instance.InDelay)
        Flags |= VFXRF_InDelay;
    Flags |= (uint32(Instance.ProjectionMode) & 0x3) << VFXRF_ProjectionShift;
    if (System && System->bSortParticles)
        Flags |= VFXRF_SystemSort;

    FollowFactor = Instance.FollowFactor;
    ProjectionValue = Instance.ProjectionValue;
    OrientationMode = Instance.OrientationMode;
    Matrix = Instance.Matrix;
    // This writes through the pointer into the matrix node itself, not into a copy held by the
    // snapshot, so whoever else reads that node sees the new weight.
    if (Matrix && Template)
        Matrix->PositionScaleWeight = Template->OwnerScaleFactor;
    TextureMatrixBlockOffset = Instance.TextureMatrixBlockOffset;
    TextureMatrixIDBlockOffset = Instance.TextureMatrixIDBlockOffset;
    CoreBlockOffset = Instance.CoreBlockOffset;
    SpawnTransformBlockOffset = Instance.SpawnTransformBlockOffset;
    MotionBlockOffset = Instance.MotionBlockOffset;
    StatusColorBlockOffset = Instance.StatusColorBlockOffset;
    StatusColorIDBlockOffset = Instance.StatusColorIDBlockOffset;
    SpriteRateBlockOffset = Instance.SpriteRateBlockOffset;
    PivotBlockOffset = Instance.PivotBlockOffset;
    ConstantBlockOffset = Instance.ConstantBlockOffset;
    TextureBlockOffset = Instance.TextureBlockOffset;
    VectorBlockOffset = Instance.VectorBlockOffset;
    AttachMode = Instance.AttachMode;
    // Has to come before the screen-anchor step further down, which leaves out emitters that carry
    // this flag; their anchor is taken from the proxy in BeginRender.
    if (AttachMode == 7)
        Flags |= VFXRF_ScreenProjected;
    DepthBiasOff = Component && Component->bNotPositionScale ? 1 : 0;
    DepthBias = Instance.DepthBias;
    ParentMatrices = Instance.ParentMatrices;
    RotationOverride = Instance.RotationOverride;
    ScaledTime = Instance.ScaledTime;
    if (Instance.UsesMeshRotation())
        Flags |= VFXRF_MeshRotation;
    ComponentOwner = Component;
    bComponentInCanvasScene = Component && (Component->VFXFlags & PSCFLAG_InCanvasScene);
    bScreenPlacedInCanvas = bComponentInCanvasScene && (Component->VFXFlags & PSCFLAG_ScreenPlacement);
    if (bScreenPlacedInCanvas)
    {
        ScreenPlacedAnchor = Component->LocalToWorld.GetOrigin();
        ScreenPlacedScale = ScaleScreenX(1.0f);
    }
    ComponentScale = Component ? Component->Scale : 1.0f;

    // Needs OwnerScaleFactor, FollowFactor and Matrix, which were filled above and decide which
    // rotations are worked out.
    if (!RotationOverride.IsZero())
    {
        FillOverrideRotations(Instance, System);
        SetRotationOverride(RotationOverride.X, RotationOverride.Y, RotationOverride.Z);
    }

    // From here on the matrix serves as storage rather than as a transform: M[0][0] and M[0][1]
    // take the X and Y scale and M[0][3] the roll in radians. Identity leaves the roll at zero for
    // emitters that skip the block below.
    ScreenTransform = FMatrix::Identity;
    ScreenKey = 0;
    if (AttachMode >= 5 && !(Flags & VFXRF_ScreenProjected) && Component)
    {
        if (Component->VFXFlags & PSCFLAG_ScreenPlacement)
        {
            // Placed on the virtual screen: the anchor is that screen point.
            ScreenKey = VFXScreenKeyPoint;
            ScreenAnchor = GetComponentScreenPosition(*Component);
            ScreenTransform.M[0][0] = ScreenTransform.M[0][1] = 0.0f;
        }
        else
        {
            ScreenAnchor = Component->LocalToWorld.GetOrigin();
            ScreenTransform.M[0][0] = Component->Scale3D.X * Component->Scale;
            ScreenTransform.M[0][1] = Component->Scale3D.Y * Component->Scale;
        }
        // A roll of 16384 units, a quarter turn, becomes about 1.571; PrepareParticle adds it to
        // each particle's rotation.
        ScreenTransform.M[0][3] = float(Component->Rotation.Roll) * UnitsToRad;
    }
}

namespace
{
// Degrees (X roll, Y pitch, Z yaw) of a rotation matrix.
FVector RotationAngles(const FMatrix& M)
{
    const FRotator R = M.Rotator();
    // Rotators count 65536 units to a turn, so 16384 becomes 90 degrees.
    constexpr float UnitsToDegrees = 360.0f / 65536.0f;
    return FVector(float(R.Roll) * UnitsToDegrees, float(R.Pitch) * UnitsToDegrees,
                   float(R.Yaw) * UnitsToDegrees);
}

// The node's rotation at T with State as its play state; the node's own
// state is kept.
FVector RotationWithState(UVFXMatrix& Node, const FVFXMatrixPlayState& State, float T)
{
    // The node takes its play state as a member, so the state is swapped in for one query and put
    // back; returning before the restore would leave the node playing with another owner's state.
    const FVFXMatrixPlayState Saved = Node.GetPlayState();
    Node.SetPlayState(State);
    const FVector Angles = Node.GetRotationAt(T, false);
    Node.SetPlayState(Saved);
    return Angles;
}
} // namespace

void FDynamicVFXEmitterDataBase::FillOverrideRotations(const FVFXParticleEmitterInstanceBase& Instance,
                                                       const UVFXParticleSystem* System)
{
    // Both start at zero, so a factor that is not positive, or a missing component, leaves the
    // matching rotation at none.
    ChainRotation = OwnerRotation = FVector();
    const UParticleSystemComponent* Component = Instance.Component;
    if (OwnerScaleFactor > 0.0f)
    {
        FMatrix Chain = FMatrix::Identity;
        if (Matrix)
        {
            // A copy of the instance's state, with its default time moved to the emitter's current
            // time; the instance is not touched.
            FVFXMatrixPlayState State = Instance.MatrixPlayState;
            State.DefaultTime = Instance.EmitterTime;
            FMatrix R = FMatrix::Identity;
            MakeRotationMatrix(R, RotationWithState(*Matrix, State, Instance.EmitterTime),
                               Matrix->RotationOrder);
            Chain = Chain * R;
        }
        if (System && System->Matrix && Component)
        {
            FMatrix R = FMatrix::Identity;
            MakeRotationMatrix(
                R,
                RotationWithState(*System->Matrix, GetComponentPlayState(*Component), Component->MatrixTime),
                System->Matrix->RotationOrder);
            // Vectors multiply from the left, so the emitter's own rotation applies first and the
            // system's after it.
            Chain = Chain * R;
        }
        ChainRotation = RotationAngles(Chain);
    }
    if (FollowFactor > 0.0f && Component)
        OwnerRotation = RotationAngles(Component->LocalToWorld);
}

float FDynamicVFXEmitterDataBase::DepthFade(float D) const
{
    // With near start 100, near length 50, far end 1000 and far length 200, depth 125 gives 0.5,
    // depth 500 gives 1 and depth 900 gives 0.5. At or beyond either limit the result is 0. Where
    // the two ramps overlap, the near one is used, because it is tested first.
    if (D <= DepthFadeNearStart || D >= DepthFadeFarEnd)
        return 0.0f;
    if (D < DepthFadeNearStart + DepthFadeNearLength)
        return DepthFadeNearLength != 0.0f ? (D - DepthFadeNearStart) / DepthFadeNearLength : 0.0f;
    const float FadeOutStart = DepthFadeFarEnd - DepthFadeFarLength;
    if (D > FadeOutStart)
        return DepthFadeFarLength != 0.0f ? 1.0f - (D - FadeOutStart) / DepthFadeFarLength : 0.0f;
    return 1.0f;
}

void FDynamicVFXEmitterDataBase::FadeVertexAlpha(FLinearColor& Colour, float Depth) const
{
    // Attach modes from 5 up lie on the virtual screen, so their vertices keep their alpha.
    if ((Flags & VFXRF_DepthFade) && AttachMode < 5)
        Colour.A *= DepthFade(Depth);
}

FBaseParticle& FDynamicVFXEmitterDataBase::GetMutableParticle(int32 Index)
{
    // Index counts in draw order; ParticleIndices turns it into a slot, and the slot times the
    // stride is the byte offset. With slot 5 and a stride of 256 the particle starts at byte 1280.
    // Nothing is checked here, so callers first limit Index to the size of ParticleIndices.
    return *reinterpret_cast<FBaseParticle*>(
        Source.ParticleData.data() + size_t(Source.ParticleIndices[size_t(Index)]) * Source.ParticleStride);
}

FBlendStateInitializerRHI MakeVFXBlendState(int32 Mode, int32 Variant)
{
    FBlendStateInitializerRHI B;
    switch (Mode)
    {
        case 0: // translucent
            B.ColorSourceBlendFactor = BF_SourceAlpha, B.ColorDestBlendFactor = BF_InverseSourceAlpha;
            break;
        case 1: // additive
            B.ColorSourceBlendFactor = BF_SourceAlpha, B.ColorDestBlendFactor = BF_One;
            break;
        case 2: // modulate
            B.ColorSourceBlendFactor = BF_DestColor, B.ColorDestBlendFactor = BF_Zero;
            break;
        case 3: // subtractive
            // Reverse subtract takes the source away from the target: a source of 0.4 at alpha 0.5
            // over a target of 0.9 leaves 0.7.
            B.ColorBlendOperation = BO_ReverseSubtract;
            B.ColorSourceBlendFactor = BF_SourceAlpha, B.ColorDestBlendFactor = BF_One;
            break;
        // Any other mode keeps the initializer's defaults for colour.
        default: // opaque
            break;
    }
    // The second variant leaves the target's alpha as it is.
    if (Variant == 2)
        B.AlphaSourceBlendFactor = BF_Zero, B.AlphaDestBlendFactor = BF_One;
    return B;
}

// Changes only the alpha pair One and Zero, so the second variant, which keeps the target's alpha,
// passes through untouched. A sprite alpha of 0.5 over a coverage of 0.6 then gives 0.5 + 0.6 x
// 0.5 = 0.8.
void KeepSceneCoverage(FBlendStateInitializerRHI& Blend)
{
    // The scene colour's alpha is its coverage: a sprite adds to it, never
    // replaces what was drawn under it (the world's meshes, or the world
    // itself under a canvas scene drawn over its scene colour).
    if (Blend.AlphaSourceBlendFactor == BF_One && Blend.AlphaDestBlendFactor == BF_Zero)
        Blend.AlphaDestBlendFactor = BF_InverseSourceAlpha;
}

bool FDynamicVFXEmitterDataBase::GetBlendOverride(int32 ManagerModeFlag, FBlendStateInitializerRHI& Out) const
{
    const int32 Mode = int32((Flags & VFXRF_BlendModeMask) >> VFXRF_BlendModeShift);
    const int32 Variant = int32((Flags & VFXRF_BlendVariantMask) >> VFXRF_BlendVariantShift);
    // Mode 1 without a variant, and each mode with bit 8 set, report no override, and BeginRender
    // then leaves the blend state alone.
    if ((Mode == 1 && Variant == 0) || (Mode & 0x8))
        return false;
    // A variant set on the emitter wins; zero defers to the manager's flag, which selects 2 when
    // set and 1 when not.
    Out = MakeVFXBlendState(Mode, Variant != 0 ? Variant : (ManagerModeFlag ? 2 : 1));
    return true;
}

bool FDynamicVFXEmitterDataBase::GetProjectionOverride(const FSceneView& InView, FMatrix& Out) const
{
    const int32 Mode = int32((Flags & VFXRF_ProjectionMask) >> VFXRF_ProjectionShift);
    // A view without a size counts as 1, which keeps the divisions below finite.
    const float Width = InView.SizeX > 0.0f ? InView.SizeX : 1.0f;
    const float Height = InView.SizeY > 0.0f ? InView.SizeY : 1.0f;
    if (Mode == 1)
    {
        // ProjectionValue is a full angle in degrees; dividing by 360 instead of 180 halves it as
        // well, so 90 becomes a quarter of PI.
        const float HalfAngle = ProjectionValue * PI / 360.0f;
        const float Aspect = GIsEditor ? Width / Height : GetVFXHookOrDefaults().AspectRatio;
        Out = MakePerspectiveProjection(HalfAngle, Aspect, 10.0f);
        return true;
    }
    if (bScreenPlacedInCanvas && Mode == 0)
    {
        // Centre-relative pixels (y down) straight onto the view at a fixed
        // depth, whatever the view matrix: the projection undoes it.
        FMatrix Flat = FMatrix::Identity;
        // On a view 1280 wide, x = 640 lands on 1, the right edge. The minus sign on Y turns
        // downward pixels into upward clip space.
        Flat.M[0][0] = 2.0f / Width;
        Flat.M[1][1] = -2.0f / Height;
        Flat.M[2][2] = 1.9073486e-6f;
        Flat.M[3][2] = 0.5f;
        // Moves the anchor to the origin, scales, then moves it back, so that the anchor keeps its
        // place and only the distances from it change.
        const FMatrix AboutAnchor = FTranslationMatrix(-ScreenPlacedAnchor) *
                                    FScaleMatrix(FVector(ScreenPlacedScale, ScreenPlacedScale, 1.0f)) *
                                    FTranslationMatrix(ScreenPlacedAnchor);
        Out = InView.ViewMatrix.Inverse() * AboutAnchor * Flat;
        return true;
    }
    if (Mode == 2)
    {
        // Width cancels out of the X factor, so the horizontal extent is the same on each view
        // width, while the vertical one follows the aspect. With ProjectionValue 15, both 1280 x
        // 720 and 1920 x 1080 give 1/640 and 1/360. A value of zero gives zero factors instead of
        // a division by zero.
        const float Scale = ProjectionValue * 1280.0f / (Width * 15.0f);
        Out = FMatrix::Identity;
        Out.M[0][0] = Scale != 0.0f ? 1.0f / (Width * Scale * 0.5f) : 0.0f;
        Out.M[1][1] = Scale != 0.0f ? 1.0f / (Height * Scale * 0.5f) : 0.0f;
        Out.M[2][2] = 1.9073486e-6f;
        Out.M[3][2] = 0.5f;
        return true;
    }
    return false;
}

bool FDynamicVFXEmitterDataBase::BeginRender(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                             const FSceneView* InView, uint32 DPGIndex)
{
    // These first tests return before an override is set or the view stored, so there is nothing
    // to undo after them.
    if (Proxy && Proxy->GetDepthPriorityGroup(InView) != DPGIndex)
        return false;
    if ((Flags & VFXRF_Light2) || !(Flags & VFXRF_Visible))
        return false;
    // An emitter in a canvas scene draws only for a view family that has this show flag set; a
    // call without a view or family is let through.
    if (bComponentInCanvasScene && InView && InView->Family &&
        !(InView->Family->ShowFlags & SHOW_SkipCanvasSceneRefresh))
        return false;
    View = InView;
    if (AttachMode < 5 || (Flags & VFXRF_ScreenProjected))
        ScreenTransform = FMatrix::Identity;
    // Taken afresh from the proxy at each call. It is a world position, which GetScreenAnchorPoint
    // projects with the stored view.
    if (AttachMode > 4 && (Flags & VFXRF_ScreenProjected) && Proxy)
        ScreenAnchor = Proxy->LocalToWorld.GetOrigin();
    FMatrix Projection;
    // Whether an override was set is remembered, so that EndRender resets only what this call
    // changed. The blend override below works the same way.
    bProjectionOverridden = PDI && InView && GetProjectionOverride(*InView, Projection);
    if (bProjectionOverridden)
        PDI->SetProjectionOverride(&Projection);
    FBlendStateInitializerRHI Blend;
    bBlendOverridden = PDI && GetBlendOverride(GetVFXHookOrDefaults().RenderPassFlagA, Blend);
    if (bBlendOverridden)
    {
        KeepSceneCoverage(Blend);
        PDI->SetBlendStateOverride(RHIStaticStates::Blend(Blend));
    }
    GetVFXHookOrDefaults().SetOverrideFloat(ScaledTime);

    // Preparation alters the particles themselves. A second run would add the camera offset again
    // and multiply the fade into the alpha twice, so later calls stop here with the overrides set
    // and the particles as they are.
    if (Flags & VFXRF_Prepared)
        return true;
    int32 Count = Source.ActiveParticleCount;
    // A negative MaxDrawCount means no limit. With 50 active, a limit of 20 and 40 indices, 20
    // particles are prepared.
    if (Source.MaxDrawCount >= 0)
        Count = Min(Count, Source.MaxDrawCount);
    Count = Min(Count, int32(Source.ParticleIndices.size()));
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = GetMutableParticle(I);
        // One such particle calls off the draw of the whole emitter. The overrides are already in
        // place by now, so EndRender has to run before returning false.
        if (Particle.Flags & VFXPF_TransformSkipped)
        {
            EndRender(PDI);
            return false;
        }
        PrepareParticle(Particle, 0);
    }
    // Comes after the loop because the depths are measured from the locations that PrepareParticle
    // has just written.
    SortAndFade();
    // Also a change in place, kept to a single time by the prepared flag.
    if (Flags & VFXRF_TrackScaled)
        TrackScale *= ComponentScale;
    Flags |= VFXRF_Prepared;
    return true;
}

void FDynamicVFXEmitterDataBase::EndRender(FPrimitiveDrawInterface* PDI)
{
    if (PDI && bProjectionOverridden)
        PDI->SetProjectionOverride(nullptr);
    if (PDI && bBlendOverridden)
        PDI->SetBlendStateOverride(nullptr);
    bProjectionOverridden = bBlendOverridden = false;
    // Puts back -1 in place of the ScaledTime that BeginRender passed on.
    GetVFXHookOrDefaults().SetOverrideFloat(-1.0f);
    // The view is held only between BeginRender and EndRender; afterwards GetParticleTransform
    // returns before its screen step and GetPlacementCamera falls back to the origin.
    View = nullptr;
}

bool FDynamicVFXEmitterDataBase::RenderDebugMode(FPrimitiveDrawInterface* PDI, const FSceneView* InView,
                                                 uint32 DPGIndex) const
{
    const uint8 Mode = Source.EmitterRenderMode;
    if (Mode == ERM_Point || Mode == ERM_Cross)
        RenderDebug(PDI, InView, DPGIndex, Mode == ERM_Cross);
    // True tells the caller that the normal draw is replaced, which also holds for modes other
    // than point and cross, where nothing is drawn here.
    return Mode != ERM_Normal;
}

void FDynamicVFXEmitterDataBase::PrepareParticle(FBaseParticle& Particle, int32 Pass)
{
    const FVFXCoreBlock* CoreBlock = GetBlock<FVFXCoreBlock>(Particle, CoreBlockOffset);
    if (!CoreBlock)
        return;
    FMatrix T;
    // T is a working copy: the block keeps its stored transform, and the results go into the
    // particle's own size, location, old location and rotation.
    std::memcpy(T.M, CoreBlock->Transform, sizeof(T.M));
    const FVector Anchor = CoreBlock->RenderOffset;
    // Must run before PlaceParticle, which starts from T's origin and expects it in world space.
    if ((Flags & VFXRF_ViewPlaced) && View)
        T.SetOrigin(View->ViewMatrix.InverseSafe().TransformFVector(T.GetOrigin()));
    // The lengths of the three rows are the scale held in the transform, so they become the
    // particle's size.
    if (AttachMode == 4 && Pass == 0)
        Particle.Size = FVector(T.GetAxis(0).Size(), T.GetAxis(1).Size(), T.GetAxis(2).Size());
    PlaceParticle(Particle, Anchor, T);
    if (AttachMode >= 5)
    {
        // On the virtual screen: the location becomes the screen point of the
        // anchor plus the particle's offset (centre-relative 1280 x 720
        // units), its depth the offset's Z.
        const FVector Screen =
            GetScreenAnchorPoint() + FVector(Particle.Location.X, Particle.Location.Y, Particle.Location.Z);
        // The old location moves by the same amount, so the step between the two survives:
        // location 10 with old location 4, moved to 110, gives old location 104. It has to precede
        // the next line, which overwrites the location used in the difference.
        Particle.OldLocation += Screen - Particle.Location;
        Particle.Location = Screen;
        Particle.Rotation += ScreenTransform.M[0][3];
    }
}

FVector FDynamicVFXEmitterDataBase::GetScreenAnchorPoint() const
{
    if ((Flags & VFXRF_ScreenProjected) && View)
        return FVFXUtility::ProjectToScreenUnits(*View, ScreenAnchor, false);
    // Screen points count from the top left corner, the result from the centre: on a 1280 x 720
    // screen (640, 360) becomes (0, 0). Z passes through unchanged.
    if (ScreenKey == VFXScreenKeyPoint)
        return FVector(ScreenAnchor.X - FVFXUtility::ScreenWidth * 0.5f,
                       ScreenAnchor.Y - FVFXUtility::ScreenHeight * 0.5f, ScreenAnchor.Z);
    return ScreenAnchor;
}

namespace
{
// World units of one virtual-screen unit at view depth Depth.
float ScreenUnitAt(const FSceneView& View, float Depth)
{
    const float P00 = View.ProjectionMatrix.M[0][0];
    // At a given depth the view is Depth / P00 wide from centre to edge, shared out over half the
    // virtual width. With P00 = 1, depth 640 and a width of 1280, one screen unit is one world
    // unit. A zero P00 gives 0 instead of dividing by it.
    return P00 != 0.0f ? Depth / (FVFXUtility::ScreenWidth * 0.5f * P00) : 0.0f;
}

void ScaleRotationRows(FMatrix& M, float Scale)
{
    // Only the three axes are scaled; the translation row keeps the position already worked out.
    for (int32 Axis = 0; Axis < 3; ++Axis)
        M.SetAxis(Axis, M.GetAxis(Axis) * Scale);
}
} // namespace

void ScreenSpaceConvertA(FMatrix& Out, const FSceneView& View, const FVector& Location)
{
    MakeScreenAnchoredMatrix(Out, View, Location.X, Location.Y, Location.Z);
    // The depth is the particle's Z plus 200, the same sum SortAndFade uses for screen particles;
    // the two have to stay in step, or size and draw order would follow different depths.
    ScaleRotationRows(Out, ScreenUnitAt(View, Location.Z + 200.0f));
}

void ScreenSpaceConvertB(FMatrix& Out, const FSceneView& View, const FVector& Location)
{
    MakeScreenAlignedMatrix(Out, View, Location.X, Location.Y, Location.Z);
    ScaleRotationRows(Out, ScreenUnitAt(View, Location.Z + 200.0f));
}

void FDynamicVFXEmitterDataBase::GetParticleTransform(FMatrix& Out, int32 Pass, const FBaseParticle& Particle,
                                                      bool bApplySize) const
{
    const FVFXCoreBlock* Core = GetBlock<FVFXCoreBlock>(Particle, CoreBlockOffset);
    Out = FMatrix::Identity;
    if (Core)
        std::memcpy(Out.M, Core->Transform, sizeof(Out.M));
    if (bApplySize)
    {
        const FVector Origin = Out.GetOrigin();
        Out.SetOrigin(FVector());
        // The size multiplies from the left and so acts along the particle's own axes before its
        // rotation: a size of (2, 1, 1) doubles the first row only.
        Out = FScaleMatrix(Particle.Size) * Out;
        Out.SetOrigin(Origin);
    }
    if (AttachMode < 5 || !View)
        return;
    // Rebased on the screen: the rotation rows turned by the screen point's
    // basis, the translation that point.
    FMatrix C;
    // Location must already be the screen point that PrepareParticle stores, not the particle's
    // original offset.
    if (Pass > 0)
        ScreenSpaceConvertB(C, *View, Particle.Location);
    else
        ScreenSpaceConvertA(C, *View, Particle.Location);
    // Turned as directions, so the basis adds its rotation and scale but not its translation,
    // which is set separately below.
    for (int32 Axis = 0; Axis < 3; ++Axis)
        Out.SetAxis(Axis, C.TransformNormal(Out.GetAxis(Axis)));
    Out.SetOrigin(C.GetOrigin());
}

FVector FDynamicVFXEmitterDataBase::GetPlacementCamera(const FBaseParticle& Particle) const
{
    const FVector Camera = View ? FVector(View->ViewOrigin) : FVector();
    const auto* Spawn = GetBlock<FVFXSpawnTransformBlock>(Particle, SpawnTransformBlockOffset);
    // Blends from the spawn block's position to the camera: with 100, 300 and a factor of 0.25 the
    // result is 150. A factor of 1, a missing block or another attach mode uses the camera as it
    // is.
    if (FollowFactor != 1.0f && Spawn && AttachMode >= 1 && AttachMode <= 4)
        return Spawn->Position + (Camera - Spawn->Position) * FollowFactor;
    return Camera;
}

void FDynamicVFXEmitterDataBase::PlaceParticle(FBaseParticle& Particle, const FVector& Anchor, FMatrix& T)
{
    FVector Location = T.GetOrigin();
    const FVector Camera = GetPlacementCamera(Particle);
    if (AttachMode == 1)
        Location += Camera;
    else if (AttachMode >= 2 && AttachMode <= 4 && View)
    {
        // The view's rotation, camera space to world.
        FMatrix Rotation = View->ViewMatrix.InverseSafe();
        // Without its origin the inverse view is a pure rotation; the camera position is added
        // separately, since it may be a blended one.
        Rotation.SetOrigin(FVector());
        if (AttachMode == 4)
        {
            FRotator R = Rotation.Rotator();
            // Mode 4 keeps only the yaw, so particles turn with the view but stay upright when it
            // tilts.
            R.Pitch = R.Roll = 0;
            Rotation = FRotationMatrix(R);
        }
        // Only the offset from the anchor is turned. A particle sitting on its anchor lands at
        // camera plus anchor, whichever way the view faces.
        Location = Camera + Anchor + Rotation.TransformNormal(Location - Anchor);
        if (AttachMode >= 3 && OrientationMode == 1)
            T = T * FRotationMatrix(FRotator(16384, 0, 16384));
    }
    // Taken before SetOrigin, after which the difference would be zero.
    const FVector Moved = Location - T.GetOrigin();
    T.SetOrigin(Location);
    Particle.Location = Location;
    Particle.OldLocation += Moved;
}

void FDynamicVFXEmitterDataBase::SortAndFade()
{
    // The list is rebuilt here and stays empty when the emitter does not sort by depth.
    SortList.clear();
    const int32 Count = Min(Source.ActiveParticleCount, int32(Source.ParticleIndices.size()));
    const auto Depth = [this](const FBaseParticle& P)
    {
        // Screen particles keep their view depth in Z.
        if (AttachMode >= 5)
            return P.Location.Z + 200.0f;
        if (!View)
            return 0.0f;
        const FMatrix& V = View->ViewMatrix;
        // The third column of the view matrix gives the distance along the view direction,
        // translation included.
        return P.Location.X * V.M[0][2] + P.Location.Y * V.M[1][2] + P.Location.Z * V.M[2][2] + V.M[3][2];
    };
    const bool bFade = (Flags & VFXRF_DepthFade) != 0;
    if (Flags & VFXRF_SortByDepth)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            FBaseParticle& P = GetMutableParticle(I);
            const float D = Depth(P);
            if (bFade)
                P.Color.A *= DepthFade(D);
            // Pairs the draw-order index with its depth; the index goes through ParticleIndices
            // again and is not a slot number.
            SortList.emplace_back(I, D);
        }
        // Farthest first, so that nearer sprites blend over those behind them. The stable sort
        // keeps equal depths in their former order: depths 10, 50, 50 come out as indices 1, 2, 0.
        std::stable_sort(SortList.begin(), SortList.end(),
                         [](const auto& A, const auto& B) { return A.second > B.second; });
    }
    else if (bFade && AttachMode < 5)
        for (int32 I = 0; I < Count; ++I)
        {
            FBaseParticle& P = GetMutableParticle(I);
            P.Color.A *= DepthFade(Depth(P));
        }
}

namespace
{
void TurnAbout(float& U, float& V, float CU, float CV, float Angle)
{
    const float S = std::sin(Angle), C = std::cos(Angle);
    // Both differences are stored first, because U is overwritten before V is computed. Turning
    // (1, 0.5) about (0.5, 0.5) by a quarter turn gives (0.5, 1).
    const float DU = U - CU, DV = V - CV;
    U = CU + DU * C - DV * S;
    V = CV + DU * S + DV * C;
}

void TransformCornerSet(float* U, float* V, const float* Block, bool bScale)
{
    // Corners 0 and 2 are opposite and give the rectangle's start and extent. They are read before
    // the loop, which moves them. The block's centre and pivot are fractions of that rectangle: U
    // from 0.25 to 0.75 with a fraction of 0.5 puts the centre at 0.5.
    const float OU = U[0], OV = V[0];
    const float SU = U[2] - OU, SV = V[2] - OV;
    const float CU = OU + SU * Block[1], CV = OV + SV * Block[2];
    const float PU = OU + SU * Block[3], PV = OV + SV * Block[4];
    for (int32 I = 0; I < 4; ++I)
    {
        if (Block[0] != 0.0f)
            TurnAbout(U[I], V[I], CU, CV, -Block[0]);
        // Scaling follows the rotation and works about its own pivot: with a pivot of 0.5 and a
        // factor of 2, 0.25 moves to 0. Entries 7 and 8 are read only when bScale is set, so a
        // block passed without it need not hold them.
        if (bScale && (Block[7] != 1.0f || Block[8] != 1.0f))
        {
            U[I] = PU + (U[I] - PU) * Block[7];
            V[I] = PV + (V[I] - PV) * Block[8];
        }
    }
}
} // namespace

void FDynamicVFXEmitterDataBase::SetupSpriteUVs(const FBaseParticle& Particle, FVFXSpriteCorners& Out) const
{
    // Starts with the whole texture on both UV sets, which is what a particle without a core block
    // or an emitter without a sprite set is drawn with.
    for (int32 I = 0; I < 4; ++I)
    {
        Out.U[I] = Out.U2[I] = VFXCornerX[I];
        Out.V[I] = Out.V2[I] = VFXCornerY[I];
        Out.OffsetX[I] = VFXCornerX[I];
        Out.OffsetY[I] = VFXCornerY[I];
    }
    Out.Blend = 0.0f;
    Out.bDrawn = true;
    const FVFXCoreBlock* CoreBlock = GetBlock<FVFXCoreBlock>(Particle, CoreBlockOffset);
    if (!CoreBlock)
        return;
    if (SpriteSet)
    {
        // An index out of range and an empty layer both end as a null entry, and the sprite is
        // then skipped.
        const UVFXSpriteInfo* Entry = SpriteIndex >= 0 && size_t(SpriteIndex) < SpriteSet->Layers.size()
                                          ? SpriteSet->Layers[size_t(SpriteIndex)]
                                          : nullptr;
        if (!Entry)
        {
            Out.bDrawn = false;
            return;
        }
        const float* Rate = GetBlock<float>(Particle, SpriteRateBlockOffset);
        // Without a rate block the time is the particle's age: a relative time of 0.5 with an
        // inverse lifetime of 0.25 gives 2 seconds. A zero inverse lifetime gives 0.
        float Time =
            Rate ? *Rate
                 : (Particle.OneOverMaxLifetime != 0.0f ? Particle.RelativeTime / Particle.OneOverMaxLifetime
                                                        : 0.0f);
        if (Particle.Flags & VFXPF_StartValueTime)
        {
            Time = (Particle.Flags & VFXPF_StartValueAlone) ? CoreBlock->StartValue
                                                            : Time + CoreBlock->StartValue;
            const float Period = Entry->EndTime - Entry->StartTime;
            // Wraps the time into the entry's span: from 1 to 3, a time of 6.5 becomes 1 + 1.5 =
            // 2.5. Times before the start are clamped to it, as fmod would keep their negative
            // sign. An empty span leaves the time unwrapped.
            if (Period > 0.0f)
                Time = Entry->StartTime + std::fmod(Max(Time - Entry->StartTime, 0.0f), Period);
        }
        else if (Particle.Flags & VFXPF_StartValueAlone)
            Time = 0.0f;
        FVFXUVKey A, B;
        float Fraction = 0.0f;
        if (!Entry->GetUVKeysAt(Time, A, B, Fraction))
        {
            Out.bDrawn = false;
            return;
        }
        const auto Fill = [](const FVFXUVKey& K, float* U, float* V)
        {
            // Bit 1 of Flip swaps the left and right edge, bit 2 the top and bottom one.
            const float U0 = (K.Flip & 1) ? K.U1 : K.U0, U1 = (K.Flip & 1) ? K.U0 : K.U1;
            const float V0 = (K.Flip & 2) ? K.V1 : K.V0, V1 = (K.Flip & 2) ? K.V0 : K.V1;
            for (int32 I = 0; I < 4; ++I)
            {
                U[I] = VFXCornerX[I] != 0.0f ? U1 : U0;
                V[I] = VFXCornerY[I] != 0.0f ? V1 : V0;
            }
        };
        // The two neighbouring keys fill one UV set each, and Blend carries the fraction between
        // them.
        Fill(A, Out.U, Out.V);
        Fill(B, Out.U2, Out.V2);
        Out.Blend = Fraction;
    }
    if (Particle.Flags & 0x800)
    {
        const float* Matrix = GetBlock<float>(Particle, TextureMatrixBlockOffset);
        const bool bFull = Matrix != nullptr;
        // The ID block is only a fallback, and it is applied without the scale step.
        if (!Matrix)
            Matrix = GetBlock<float>(Particle, TextureMatrixIDBlockOffset);
        if (Matrix)
        {
            // Both sets get the same transform, so that the two blended images stay aligned.
            TransformCornerSet(Out.U, Out.V, Matrix, bFull);
            TransformCornerSet(Out.U2, Out.V2, Matrix, bFull);
        }
    }
    // Moves the quad's corners, not its texture coordinates, in units of the quad's own width and
    // height.
    if (const float* Pivot = GetBlock<float>(Particle, PivotBlockOffset))
        for (int32 I = 0; I < 4; ++I)
            Out.OffsetX[I] += Pivot[0], Out.OffsetY[I] += Pivot[1];
    const auto Mirror = [](float* C)
    {
        std::swap(C[0], C[3]);
        std::swap(C[1], C[2]);
    };
    // U and V are swapped together because a texture rotation may have made both differ from
    // corner to corner; moving whole corner pairs mirrors the finished image.
    if (Particle.Flags & VFXPF_MirrorU)
        Mirror(Out.U), Mirror(Out.U2), Mirror(Out.V), Mirror(Out.V2);
    if (Particle.Flags & VFXPF_MirrorV)
    {
        const auto MirrorV = [](float* C)
        {
            std::swap(C[0], C[1]);
            std::swap(C[2], C[3]);
        };
        // With both mirror flags set, corner 0 trades with 2 and corner 1 with 3, which is a half
        // turn.
        MirrorV(Out.U), MirrorV(Out.U2), MirrorV(Out.V), MirrorV(Out.V2);
    }
}
