/*
 * Draws each particle as a flat disc (Blur) or as two joined bands (Blur2) whose texture
 * coordinates are screen pixels, shifted along the line to or from the centre. The type data
 * modules create the emitter instances, and the render data copies the first level's settings when
 * it is constructed. Render builds the shape once in local space, then for each particle sets
 * ParticleTransform, projects the points, fills BlurVertices and submits the mesh.
 * ParticleTransform and BlurVertices are reused from one particle to the next, so each particle
 * must be drawn before the next is prepared.
 */
#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"

#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Render/SceneView.h"

#include <cmath>
#include <new>

IMPLEMENT_CLASS(UVFXParticleModuleTypeDataBlur)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataBlur2)

// ---- Settings and type data ----

void FVFXBlurSettings::ApplyLimits()
{
    // RingCount divides the radius and SegmentCount divides the full turn in BuildRingPoints, so
    // neither may be zero. Three segments are the fewest that enclose an area.
    if (RingCount <= 0)
        RingCount = 1;
    if (SegmentCount < 3)
        SegmentCount = 3;
    if (FadeDistance < 0.0f)
        FadeDistance = 0.0f;
}

void FVFXBlur2Settings::ApplyLimits()
{
    if (SegmentCount < 3)
        SegmentCount = 3;
    // Equal radii are also moved apart, since a band between them would have no width. Inner 2
    // with middle 2 turns into about 1.999.
    if (MiddleRadius <= InnerRadius)
        InnerRadius = MiddleRadius - 0.001f;
    if (MiddleRadius >= OuterRadius)
        MiddleRadius = OuterRadius - 0.001f;
    if (FadeDistance < 0.0f)
        FadeDistance = 0.0f;
}

void UVFXParticleModuleTypeDataBlur::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, Radius, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, RadiusStep, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, ScreenOffset, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, RingCount, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, SegmentCount, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, CenterColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, EdgeColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, CopyScaleStep, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, FadeDistance, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur, bUseFadeDistance, CPF_Edit);
}

void UVFXParticleModuleTypeDataBlur::PostEditChange(FProperty*)
{
    ApplyLimits();
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataBlur::CreateInstance(UParticleEmitter*,
                                                                         UParticleSystemComponent*)
{
    // Ownership passes to the caller, which gets null when memory runs out. The instance is not
    // initialised here.
    return new (std::nothrow) FVFXParticleBlurEmitterInstance();
}

void UVFXParticleModuleTypeDataBlur2::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, InnerRadius, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, MiddleRadius, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, OuterRadius, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, InnerColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, MiddleColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, OuterColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, SegmentCount, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, ScreenOffset, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, CopyScaleStep, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, FadeDistance, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataBlur2, bUseFadeDistance, CPF_Edit);
}

void UVFXParticleModuleTypeDataBlur2::PostEditChange(FProperty*)
{
    // All limits are applied again whichever property changed, because the radii are checked
    // against one another.
    ApplyLimits();
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataBlur2::CreateInstance(UParticleEmitter*,
                                                                          UParticleSystemComponent*)
{
    return new (std::nothrow) FVFXParticleBlur2EmitterInstance();
}

// ---- Instances ----

namespace
{
void DrawBlurParticlesAlone(FVFXParticleSpriteSubUVEmitterInstance& Instance)
{
    // Attach modes of 5 and up, and instances that already have an orientation mode, keep their
    // settings.
    if (Instance.AttachMode < 5 && Instance.OrientationMode == 0)
    {
        Instance.InstanceFlags |= FVFXParticleSpriteSubUVEmitterInstance::PerParticleDraw;
        Instance.OrientationMode = 1;
    }
}

// The first level's type data of the instance's emitter, when it is a T.
template <class T> const T* FirstLevelTypeData(const FParticleEmitterInstance* Instance)
{
    // The first level is read whichever level is in use, so settings on other levels have no
    // effect on the blur. Any gap in the chain gives null.
    if (!Instance || !Instance->SpriteTemplate || Instance->SpriteTemplate->LODLevels.empty())
        return nullptr;
    const UParticleLODLevel* Level = Instance->SpriteTemplate->LODLevels[0];
    return Level ? Cast<T>(Level->TypeDataModule) : nullptr;
}

// The first level's settings as loaded, with the fade distance off unless
// asked for and the limits the editor keeps.
template <class TTypeData, class TSettings>
void CopyBlurSettings(const FParticleEmitterInstance* Instance, TSettings& Out)
{
    // Without matching type data Out keeps its default values, which still go through the limits
    // below. The copy is by value, so later edits to the module do not reach render data that
    // already exists.
    if (const auto* TypeData = FirstLevelTypeData<TTypeData>(Instance))
        Out = *TypeData;
    // GetOffsetFade treats a distance of zero as no fade and answers 1.
    if (!Out.bUseFadeDistance)
        Out.FadeDistance = 0.0f;
    // Loaded content may hold what the editor would have refused.
    Out.ApplyLimits();
}

constexpr float TwoPi = 2.0f * PI;
// Radii are multiplied by this to get local units, so a radius of 1 becomes 50. Where
// ApplySizeScale divides the size by 100, a disc of radius 1 is therefore exactly as wide as the
// particle's size.
constexpr float RingScale = 50.0f;
} // namespace

void FVFXParticleBlurEmitterInstance::Init()
{
    // The base Init goes first, so that the modes tested next are the ones it leaves behind.
    FVFXParticleSpriteSubUVEmitterInstance::Init();
    DrawBlurParticlesAlone(*this);
}

void FVFXParticleBlur2EmitterInstance::Init()
{
    FVFXParticleSpriteSubUVEmitterInstance::Init();
    DrawBlurParticlesAlone(*this);
}

// ---- Render data: shared ----

FDynamicVFXBlurDataBase::FDynamicVFXBlurDataBase(FParticleEmitterInstance* Instance, int32 ActiveCount,
                                                 int32 Stride, const FMaterialRenderProxy* Material)
    : FDynamicVFXSubUVEmitterData(Instance, ActiveCount, Stride, Material)
{
    EmitterType = VFXDET_Blur;
}

int32 FDynamicVFXBlurDataBase::GetBlurDrawCount() const
{
    // Takes the smallest of the limits: 10 active particles, 8 indices and a MaxDrawCount of 5
    // give 5. A negative MaxDrawCount means no cap, while zero draws nothing.
    int32 Count = Min(Source.ActiveParticleCount, int32(Source.ParticleIndices.size()));
    if (Source.MaxDrawCount >= 0)
        Count = Min(Count, Source.MaxDrawCount);
    return Max(Count, 0);
}

FVector2D FDynamicVFXBlurDataBase::WorldToBlurPixel(const FVector& World) const
{
    if (!View)
        return FVector2D();
    const FVector4 Clip = View->ViewProjectionMatrix.TransformFVector(World);
    // A point in the camera's plane has no pixel; keep it finite.
    const float W = std::fabs(Clip.W) < 1e-8f ? 1e-8f : Clip.W;
    // Divides by W, then maps -1..1 to the view rectangle with Y turned over, as pixels count
    // downwards. In a 1280 by 720 view at the origin, a clip point of (0.5, 0.5) with W = 1 lands
    // on pixel (960, 180).
    return FVector2D(View->X + View->SizeX * 0.5f + View->SizeX * 0.5f / W * Clip.X,
                     View->Y + View->SizeY * 0.5f - View->SizeY * 0.5f / W * Clip.Y);
}

float FDynamicVFXBlurDataBase::GetOffsetFade(const FVector& CentreWorld, float FadeDistance) const
{
    if (FadeDistance <= 0.0f || !View)
        return 1.0f;
    // Rises in a straight line from 0 at the camera to 1 at FadeDistance: 100 units away with a
    // FadeDistance of 400 gives 0.25. The callers multiply the pixel shift by it, so the shift
    // shrinks close to the camera.
    const float Distance = (CentreWorld - FVector(View->ViewOrigin)).Size();
    return Distance < FadeDistance ? Distance / FadeDistance : 1.0f;
}

void FDynamicVFXBlurDataBase::ApplySizeScale(const FBaseParticle& Particle)
{
    const FVector S = Particle.Size;
    // The shape lies in the local Y and Z plane, so Size.X has to go in the second slot to set its
    // width, and Size.Z sets its height. With the scale on the left it acts in local space and
    // leaves the origin where it is. A size of 200 doubles the shape.
    ParticleTransform = FScaleMatrix(FVector(S.Y / 100.0f, S.X / 100.0f, S.Z / 100.0f)) * ParticleTransform;
}

void FDynamicVFXBlurDataBase::DrawBlurMesh(FPrimitiveDrawInterface* PDI,
                                           const FParticleSpriteVertex* Vertices, int32 NumVertices,
                                           const uint32* Indices, int32 NumPrimitives, EPrimitiveType Kind,
                                           uint32 DPGIndex)
{
    FMeshElement Mesh;
    Mesh.VertexFactory = FactorySlots[0].get();
    Mesh.MaterialRenderProxy = Source.MaterialProxy;
    Mesh.LocalToWorld = ParticleTransform;
    // The mesh holds only pointers. Render overwrites the same vertices for the next particle, so
    // DrawMesh must be finished with them when it returns.
    Mesh.DynamicVertexData = Vertices;
    Mesh.NumDynamicVertices = uint32(NumVertices);
    Mesh.DynamicIndexData = Indices;
    Mesh.DynamicIndexStride = 4;
    Mesh.NumPrimitives = uint32(NumPrimitives);
    Mesh.MinVertexIndex = 0;
    // The last index is inclusive, so NumVertices must be at least 1.
    Mesh.MaxVertexIndex = uint32(NumVertices - 1);
    Mesh.Type = Kind;
    Mesh.DepthPriorityGroup = uint8(DPGIndex);
    Mesh.bCastShadow = false;
    PDI->DrawMesh(Mesh);
    ++DrawCalls;
}

namespace
{
FVector2D UnitOrZero(const FVector2D& D)
{
    const float Length = D.Size();
    // A point that projects onto its reference pixel has no direction, so it gets no shift instead
    // of a division by zero.
    return Length < 1e-8f ? FVector2D() : D / Length;
}

FVector RingWorld(const FMatrix& T, const FVector2D& P)
{
    // Uses the same axes as the vertex position in FillBlurVertex, X along the second and Y along
    // the third. Changing one without the other would sample pixels away from where the shape is
    // drawn.
    return T.GetAxis(1) * P.X + T.GetAxis(2) * P.Y + T.GetOrigin();
}

void FillBlurVertex(FParticleSpriteVertex& Out, const FBaseParticle& Particle, const FVector2D& Ring,
                    const FVector& Size, const FLinearColor& RingColour, int32 J)
{
    Out.Position = Out.OldPosition = FVector(0.0f, Ring.X, Ring.Y);
    Out.Size = Size;
    Out.Rotation = Particle.Rotation;
    Out.Color = Particle.Color * RingColour;
    // Later particles in draw order grow fainter: the first two (J = 0 and 1) keep their alpha, J
    // = 2 gets half and J = 3 a third.
    Out.Color.A /= float(Max(J, 1));
}
} // namespace

// ---- Blur ----

FDynamicVFXBlurEmitterData::FDynamicVFXBlurEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount,
                                                       int32 Stride, const FMaterialRenderProxy* Material)
    : FDynamicVFXBlurDataBase(Instance, ActiveCount, Stride, Material)
{
    CopyBlurSettings<UVFXParticleModuleTypeDataBlur>(Instance, Settings);
}

TArray<FVector2D> FDynamicVFXBlurEmitterData::BuildRingPoints(const FVFXBlurSettings& Settings)
{
    const int32 S = Settings.SegmentCount, R = Settings.RingCount;
    // One centre point plus RingCount + 1 rings of SegmentCount + 1 points each. Four segments and
    // one ring give 5 * 2 + 1 = 11.
    const int32 V = (S + 1) * (R + 1) + 1;
    TArray<FVector2D> Points(static_cast<size_t>(V));
    float Radius = Settings.Radius / float(R);
    int32 Step = 0;
    for (int32 I = 1; I < V; ++I)
    {
        const int32 U = I % (S + 1);
        // The first and last points of a ring both sit at step 0, which closes it. With four
        // segments the steps run 0, 1, 2, 3, 0.
        Step = (U == 0 || U == 1) ? 0 : Step + 1;
        const float Angle = -TwoPi * float(Step) / float(S);
        Points[size_t(I)] =
            FVector2D(Radius * std::sin(Angle) * RingScale, Radius * std::cos(Angle) * RingScale);
        // Growth starts only after the second ring, so the first two share a radius. With Radius
        // 1, RingCount 2 and RadiusStep 0, the rings lie at 0.5, 0.5 and 1.0.
        if (I > S + 1 && U == 0)
            Radius += 1.0f / float(R) + Settings.RadiusStep;
    }
    return Points;
}

TArray<uint32> FDynamicVFXBlurEmitterData::BuildFanIndices(int32 NumVertices)
{
    TArray<uint32> Indices;
    Indices.reserve(size_t(Max(3 * NumVertices - 6, 0)));
    // Every triangle starts at the centre, point 0, and the fan runs straight on from ring to
    // ring. Where one ring ends and the next begins, both points have the same angle, so that
    // triangle has no area. Five vertices give 3 triangles and 9 indices; fewer than three give
    // none.
    for (int32 K = 1; K <= NumVertices - 2; ++K)
        Indices.insert(Indices.end(), {0u, uint32(K), uint32(K + 1)});
    return Indices;
}

void FDynamicVFXBlurEmitterData::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                        const FSceneView* InView, uint32 DPGIndex)
{
    if (!BeginRender(Proxy, PDI, InView, DPGIndex))
        return;
    const int32 Count = GetBlurDrawCount();
    // PDI is tested first, so the debug drawing is never asked for without it. When debug drawing
    // reports true, it replaces the blur. EndRender below runs in either case, once BeginRender
    // has succeeded.
    if (PDI && !RenderDebugMode(PDI, InView, DPGIndex) && Count > 0 && Source.MaterialProxy)
    {
        const TArray<FVector2D> Ring = BuildRingPoints(Settings);
        const TArray<uint32> Indices = BuildFanIndices(int32(Ring.size()));
        BlurVertices.resize(Ring.size());
        TArray<FVector2D> Pixels(Ring.size());
        for (int32 J = 0; J < Count; ++J)
        {
            const FBaseParticle& Particle = GetMutableParticle(J);
            BuildParticleTransform(Particle, false);
            if (!bPerParticleRotation && AttachMode > 4)
                ApplySizeScale(Particle);
            float Fade = 1.0f;
            for (size_t I = 0; I < Ring.size(); ++I)
            {
                const FVector World = RingWorld(ParticleTransform, Ring[I]);
                Pixels[I] = WorldToBlurPixel(World);
                // The centre has to come first: its distance sets the fade for the whole shape,
                // and its unshifted pixel is what the other points are measured from.
                if (I == 0)
                    Fade = GetOffsetFade(World, Settings.FadeDistance);
                else
                    Pixels[I] = Pixels[I] -
                                UnitOrZero(Pixels[I] - Pixels[0]) * (Settings.ScreenOffset * Fade / 128.0f);
                FParticleSpriteVertex& Out = BlurVertices[I];
                FillBlurVertex(Out, Particle, Ring[I], Particle.Size,
                               I == 0 ? Settings.CenterColor : Settings.EdgeColor, J);
                // These are pixel positions in the view, not coordinates from 0 to 1.
                Out.Tex_U = Pixels[I].X, Out.Tex_V = Pixels[I].Y;
            }
            // Done after the pixels are worked out, so a later copy is drawn at another size but
            // still samples the pixels of the unscaled shape. With a CopyScaleStep of 0.1, J = 2
            // is drawn at 1.2 times the size.
            if (J > 0)
                ParticleTransform =
                    FScaleMatrix(float(J) * Settings.CopyScaleStep + 1.0f) * ParticleTransform;
            DrawBlurMesh(PDI, BlurVertices.data(), int32(BlurVertices.size()), Indices.data(),
                         int32(Ring.size()) - 2, PT_TriangleList, DPGIndex);
        }
    }
    EndRender(PDI);
}

// ---- Blur2 ----

FDynamicVFXBlurEmitterData2::FDynamicVFXBlurEmitterData2(FParticleEmitterInstance* Instance,
                                                         int32 ActiveCount, int32 Stride,
                                                         const FMaterialRenderProxy* Material)
    : FDynamicVFXBlurDataBase(Instance, ActiveCount, Stride, Material)
{
    CopyBlurSettings<UVFXParticleModuleTypeDataBlur2>(Instance, Settings);
}

TArray<FVector2D> FDynamicVFXBlurEmitterData2::BuildBandPoints(const FVFXBlur2Settings& Settings,
                                                               TArray<int32>* OutRings)
{
    const int32 S = Settings.SegmentCount;
    const int32 StripVertices = 2 * S + 2;
    // Two strips stored one after the other, the outer band first. The middle ring appears in
    // both, so its two copies can have different pixels.
    TArray<FVector2D> Points(size_t(2 * StripVertices));
    if (OutRings)
        OutRings->assign(Points.size(), 0);
    const float Radii[3] = {Settings.OuterRadius, Settings.MiddleRadius, Settings.InnerRadius};
    for (int32 I = 0; I < 2 * StripVertices; ++I)
    {
        // Even points lie on the outer edge of their band and odd ones on the inner edge, and the
        // second strip starts one ring further in. With four segments a strip has 10 points, so
        // point 13 is on ring 2, the inner one, at step 1, a quarter turn.
        const int32 Ring = (I % 2) + (I > StripVertices - 1 ? 1 : 0);
        const int32 Step = Min((I % StripVertices) / 2, S);
        const float Angle = TwoPi * float(Step) / float(S);
        const float R = Radii[Ring];
        Points[size_t(I)] = FVector2D(R * std::sin(Angle) * RingScale, R * std::cos(Angle) * RingScale);
        if (OutRings)
            (*OutRings)[size_t(I)] = Ring;
    }
    return Points;
}

void FDynamicVFXBlurEmitterData2::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                         const FSceneView* InView, uint32 DPGIndex)
{
    if (!BeginRender(Proxy, PDI, InView, DPGIndex))
        return;
    const int32 Count = GetBlurDrawCount();
    if (PDI && !RenderDebugMode(PDI, InView, DPGIndex) && Count > 0 && Source.MaterialProxy)
    {
        TArray<int32> Rings;
        const TArray<FVector2D> Band = BuildBandPoints(Settings, &Rings);
        // Must keep the order of Radii in BuildBandPoints, since the ring numbers index both.
        const FLinearColor Colours[3] = {Settings.OuterColor, Settings.MiddleColor, Settings.InnerColor};
        const int32 StripVertices = 2 * Settings.SegmentCount + 2;
        BlurVertices.resize(Band.size());
        TArray<FVector2D> Pixels(Band.size());
        for (int32 J = 0; J < Count; ++J)
        {
            const FBaseParticle& Particle = GetMutableParticle(J);
            // The vertices below carry a size of one, unlike those of Blur, so in the other branch
            // the particle's size has to be put into the transform by ApplySizeScale.
            if (bPerParticleRotation || AttachMode < 5)
                BuildParticleTransform(Particle, true);
            else
            {
                BuildParticleTransform(Particle, false);
                ApplySizeScale(Particle);
            }
            const FVector2D Centre = WorldToBlurPixel(ParticleTransform.GetOrigin());
            const float Fade = GetOffsetFade(ParticleTransform.GetOrigin(), Settings.FadeDistance);
            for (size_t I = 0; I < Band.size(); ++I)
            {
                Pixels[I] = WorldToBlurPixel(RingWorld(ParticleTransform, Band[I]));
                // An odd point completes a pair across the band, so both of its pixels are known
                // by now.
                if ((I % 2) == 1 && Settings.ScreenOffset != 0.0f)
                {
                    // With per-particle rotation a positive offset moves the pair away from the
                    // centre; otherwise it moves from the pair's outer point towards its inner
                    // one.
                    const FVector2D From = bPerParticleRotation ? Centre : Pixels[I - 1];
                    const FVector2D Move =
                        UnitOrZero(Pixels[I] - From) * (Settings.ScreenOffset * Fade / 128.0f);
                    // Both points get the same move, which keeps the width of the band in pixels.
                    Pixels[I] = Pixels[I] + Move;
                    Pixels[I - 1] = Pixels[I - 1] + Move;
                }
            }
            // A separate pass, because an even point's pixel is still changed when its odd partner
            // is handled. Filling the vertices in the loop above would store it too early.
            for (size_t I = 0; I < Band.size(); ++I)
            {
                FParticleSpriteVertex& Out = BlurVertices[I];
                FillBlurVertex(Out, Particle, Band[I], FVector(1, 1, 1), Colours[Rings[I]], J);
                Out.Tex_U = Pixels[I].X, Out.Tex_V = Pixels[I].Y;
            }
            if (J > 0)
                ParticleTransform =
                    FScaleMatrix(float(J) * Settings.CopyScaleStep + 1.0f) * ParticleTransform;
            // A strip has two triangles fewer than vertices: four segments make 10 vertices and 8
            // triangles.
            const int32 Triangles = 2 * Settings.SegmentCount;
            DrawBlurMesh(PDI, BlurVertices.data(), StripVertices, nullptr, Triangles, PT_TriangleStrip,
                         DPGIndex);
            // Drawn separately so that no triangles stretch from the end of the outer band to the
            // start of the inner one.
            DrawBlurMesh(PDI, BlurVertices.data() + StripVertices, StripVertices, nullptr, Triangles,
                         PT_TriangleStrip, DPGIndex);
        }
    }
    EndRender(PDI);
}

void FDynamicVFXBlurEmitterData2::PlaceParticle(FBaseParticle& Particle, const FVector& Anchor, FMatrix& T)
{
    Particle.Location = T.GetOrigin();
    const FVector Camera = GetPlacementCamera(Particle);
    if (AttachMode == 1)
    {
        // Location and OldLocation move together, here and in the branch below, so the camera's
        // position adds nothing to the distance between them.
        Particle.Location += Camera;
        Particle.OldLocation += Camera;
    }
    else if (AttachMode >= 2 && AttachMode <= 4 && View)
    {
        // Camera space to world, about the anchor.
        FMatrix Rotation = View->ViewMatrix.InverseSafe();
        // Only the camera's rotation is wanted here, as its position is added through Camera.
        Rotation.SetOrigin(FVector());
        // Only the offset from the anchor is turned. A particle right on the anchor ends at Camera
        // + Anchor whichever way the view faces.
        Particle.Location = Camera + Anchor + Rotation.TransformNormal(Particle.Location - Anchor);
        Particle.OldLocation = Camera + Anchor + Rotation.TransformNormal(Particle.OldLocation - Anchor);
        if (AttachMode == 3 && OrientationMode == 1)
        {
            // The product below would also turn the origin, so it is saved and put back. 16384 is
            // a quarter turn in rotator units, where 65536 is a full one.
            const FVector Origin = T.GetOrigin();
            T = T * FRotationMatrix(FRotator(16384, 16384, 0)) * Rotation;
            T.SetOrigin(Origin);
        }
    }
    // Puts the final location back into the transform, so the particle and the drawn shape agree.
    // In modes not handled above, or without a view for modes 2 to 4, this is the origin that came
    // in.
    T.SetOrigin(Particle.Location);
}
