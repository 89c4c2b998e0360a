/*
 * Draws the point histories of trail particles as textured ribbons, one triangle strip per column.
 * The constructors copy the settings from the emitter instance and its type module. Render limits
 * and orders the particles, then for each pair of particle and material gathers the input, builds
 * the strip for column 0, runs the blur steps and draws, rewriting the same strip in place for
 * later columns. Strip, the packed vertices and the blur results are scratch members that the next
 * particle overwrites.
 */
#include "Development/Src/VFX/Particle/VFXTrailRenderData.h"

#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/SceneView.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr float StripTolerance = 1e-8f;

FRotationMatrix BlurRoll(float BlurAngle)
{
    return FRotationMatrix(FRotator(0, 0, FVFXUtility::DegreesToUnits(BlurAngle * PI)));
}

// The tangent at point I: towards the previous point (the head: from the second).
FVector StripTangent(const FVector* Points, int32 I, int32 Count)
{
    // The first two points share one direction: for I = 0 and I = 1 the result is Points[0] -
    // Points[1], which runs towards the head.
    FVector G;
    if (I > 0)
        G = Points[I - 1] - Points[I];
    else if (Count > 1)
        G = Points[0] - Points[1];
    // A lone point or two coincident points have no direction; straight down stands in, so that
    // BuildTrailStrip still gets a unit vector.
    if (G.IsZero())
        G = FVector(0, 0, -1);
    return G.SafeNormal(StripTolerance);
}
} // namespace

// ---- Strips ----

void BuildTrailStrip(const FVFXStripInput& In, const FVFXStripShape& Shape, FVFXStrip& Out)
{
    const int32 C = In.Count;
    // Out is reused from particle to particle, so assign resets every element and not just the
    // size. With no points the arrays end up empty.
    Out.Vertices.assign(size_t(Max(C, 0)) * 2, FVFXStripVertex());
    Out.Sides.assign(size_t(Max(C, 0)), FVector());
    Out.ColumnSteps.assign(size_t(Max(C, 0)), FVector());
    const int32 Columns = Max(Shape.Columns, 1);
    Out.UStep = (In.U1 - In.U0) / float(Columns);
    if (C <= 0)
        return;
    // The number of gaps between points, so the last point lands on the tail values: with 5 points
    // Span is 4 and I = 4 gives Head - (Head - Tail) = Tail. A single point uses 1 to avoid
    // dividing by zero and keeps the head values.
    const float Span = C < 2 ? 1.0f : float(C - 1);
    const FLinearColor ColourStep = (In.Head - In.Tail) * (1.0f / Span);
    const float VStep = (In.V1 - In.V0) / Span;
    const float WidthStep = (Shape.TailWidth - Shape.HeadWidth) / Span;
    const bool bEdges = In.EdgesA && In.EdgesB;
    // The default cross-section.
    FVector N = In.EdgeA, P = In.EdgeB;
    // This width serves all cases that do not read recorded edges; camera-facing and
    // direction-block ribbons replace only D.
    float W = (In.EdgeB - In.EdgeA).Size() * In.Size.X;
    FVector D = (In.EdgeB - In.EdgeA).SafeNormal(StripTolerance);
    const bool bCameraFacing = Shape.SpaceMode == 0 && Shape.ProjectionMode <= 2;
    for (int32 I = 0; I < C; ++I)
    {
        // Head width 1 and tail width 0 over 5 points give 1, 0.75, 0.5, 0.25 and 0.
        const float F = Shape.HeadWidth + float(I) * WidthStep;
        bool bScaled = true;
        if (bCameraFacing)
        {
            const FVector Cam = (Shape.ViewOrigin - In.Points[I]).SafeNormal(StripTolerance);
            const FVector G = StripTangent(In.Points, I, C);
            // The cross product below fades to nothing when the trail runs at the viewer, so
            // within the limit angle the view's up vector gives the width direction. Clamp keeps
            // rounding from taking the dot product outside the domain of acos, which would give
            // NaN.
            if (Shape.MaxFacingAngle > 0.0f && std::acos(Clamp(G | Cam, -1.0f, 1.0f)) <= Shape.MaxFacingAngle)
                D = Shape.ViewUp;
            else
                D = (Cam ^ G).SafeNormal(StripTolerance);
        }
        else if (Shape.bVelocityAligned && Shape.SpaceMode != 0 && Shape.bDirectionBlock)
        {
            const FVector G = StripTangent(In.Points, I, C);
            // A quaternion holds half the turn. Turning the Y axis by the tangent's heading gives
            // a level side direction: a tangent along +Y has Angle = PI / 4 and D = (-1, 0, 0).
            const float Angle = std::atan2(G.Y, G.X) * 0.5f;
            D = FQuat(0, 0, std::sin(Angle), std::cos(Angle)).RotateVector(FVector(0, 1, 0));
        }
        else if (Shape.bVelocityAligned && Shape.SpaceMode != 0)
        {
            // Here the edge offsets are used as they are: neither the particle size nor the head
            // and tail widths touch them.
            N = In.EdgeA;
            P = In.EdgeB;
            bScaled = false;
        }
        else if (bEdges)
        {
            // Only the length and direction of the recorded pair count; the ribbon is centred on
            // the point again below.
            const FVector E = In.EdgesB[I] - In.EdgesA[I];
            D = E.SafeNormal(StripTolerance);
            W = E.Size() * In.Size.X;
        }
        if (bScaled)
        {
            N = D * (-0.5f * W * F);
            P = D * (0.5f * W * F);
        }
        // Columns run from P towards N, so column J spans P + J * K to P + (J + 1) * K and the
        // last one ends on N. U grows the same way, from U0 at P.
        const FVector K = (N - P) * (1.0f / float(Columns));
        Out.Sides[size_t(I)] = P;
        Out.ColumnSteps[size_t(I)] = K;
        for (int32 Side = 0; Side < 2; ++Side)
        {
            FVFXStripVertex& V = Out.Vertices[size_t(2 * I + Side)];
            const FVector Offset = Side ? P + K : P;
            V.Position = In.Points[I] + Offset;
            V.OldPosition = In.OldPoints[I] + Offset;
            V.Size = In.Size;
            V.U = Side ? In.U0 + Out.UStep : In.U0;
            V.V = In.V0 + float(I) * VStep;
            V.Rotation = 0.0f;
            V.Colour = In.Head - ColourStep * float(I);
        }
    }
}

void WriteStripColumn(const FVFXStripInput& In, int32 Column, FVFXStrip& Strip)
{
    // In must be the input the strip was built from, as only positions and U are rewritten; V,
    // size and colour are the same in each column. Offsets come from the stored side and step and
    // not from the previous column, so columns can be written in any order.
    const int32 C = int32(Strip.Sides.size());
    for (int32 I = 0; I < C; ++I)
        for (int32 Side = 0; Side < 2; ++Side)
        {
            // Neighbours share an edge: column 1 of 4 uses J = 1 and 2, so its U runs from a
            // quarter to half of the range.
            const float J = float(Column + Side);
            const FVector Offset = Strip.Sides[size_t(I)] + Strip.ColumnSteps[size_t(I)] * J;
            FVFXStripVertex& V = Strip.Vertices[size_t(2 * I + Side)];
            V.Position = In.Points[I] + Offset;
            V.OldPosition = In.OldPoints[I] + Offset;
            V.U = In.U0 + J * Strip.UStep;
        }
}

FVector2D ComputeTrailBlurPair(const FVector& Position, const FVector& OldPosition, const FMatrix& Drawing,
                               const FSceneView& View, float BlurLength, float BlurAngle)
{
    FVector2D Now, Before;
    FVector2D R;
    // If either position fails to project there is no usable motion, and R keeps its initial
    // value.
    if (View.WorldToPixel(Position, Now) && View.WorldToPixel(OldPosition, Before))
    {
        const FVector2D Q = Now - Before;
        const float L = Q.Size();
        // Only the direction of the motion counts: a move of (3, 4) with BlurLength 1 gives
        // (-0.006, -0.008), of length 0.01. The tolerance avoids dividing by zero for a point that
        // stands still.
        if (L >= StripTolerance)
            R = Q * (-0.01f * BlurLength / L);
    }
    const FVector Turned = BlurRoll(BlurAngle).TransformNormal(FVector(R.X, R.Y, 0.0f));
    const FVector4 Clip = View.ViewProjectionMatrix.TransformFVector4(Drawing.TransformFVector(Position));
    FVector2D Out;
    // A zero W cannot be divided by, so only the push is returned then. The view stores its bias
    // crosswise: X pairs with W, and Y with Z.
    if (Clip.W != 0.0f)
    {
        const FVector4& SB = View.ScreenPositionScaleBias;
        Out.X = SB.X * Clip.X / Clip.W + SB.W;
        Out.Y = SB.Y * Clip.Y / Clip.W + SB.Z;
    }
    return Out + FVector2D(Turned.X, Turned.Y);
}

FVector4 ComputeTrailBlurVector(const TArray<FVector>& Sides, float BlurLength, float BlurAngle)
{
    FVector Sum;
    for (const FVector& Side : Sides)
        Sum += Side;
    if (!Sides.empty())
        Sum = Sum * (1.0f / float(Sides.size()));
    // Normalising drops the average width, so the vector's length depends on BlurLength alone,
    // while wider cross-sections still weigh more in the direction.
    const FVector V =
        BlurRoll(BlurAngle).TransformNormal(Sum.SafeNormal(StripTolerance) * (-0.01f * BlurLength));
    return FVector4(V, 1.0f);
}

// ---- Render data ----

FDynamicVFXTrailEmitterData::FDynamicVFXTrailEmitterData(FParticleEmitterInstance* Instance,
                                                         int32 ActiveCount, int32 Stride,
                                                         const FMaterialRenderProxy* Material)
    : FDynamicVFXSubUVEmitterData(Instance, ActiveCount, Stride, Material)
{
    EmitterType = VFXDET_Trail;
    bUseParticleTransform = true;
    // Any other kind of instance leaves TrailPayloadOffset and TrailVertexCount at 0, which makes
    // GetStripInput and Render draw nothing.
    if (!Instance || !Instance->IsA(&FVFXParticleTrailEmitterInstance::StaticType))
        return;
    const auto* Trail = static_cast<const FVFXParticleTrailEmitterInstance*>(Instance);
    TrailVertexCount = Trail->TrailVertexCount;
    TrailPayloadOffset = Trail->TrailPayloadOffset;
    float MaxAngle = 0.0f;
    UParticleLODLevel* Level0 = Instance->SpriteTemplate ? Instance->SpriteTemplate->GetLODLevel(0) : nullptr;
    UParticleModuleTypeDataBase* TypeData = Level0 ? Level0->TypeDataModule : nullptr;
    if (auto* T2 = Cast<UVFXParticleModuleTypeDataTrail2>(TypeData))
    {
        Columns = T2->m_iNumColumn;
        HeadWidth = T2->m_fHeadWidth, TailWidth = T2->m_fTailWidth;
        MaxAngle = T2->m_fMaxFacingAngle;
    }
    else if (auto* T = Cast<UVFXParticleModuleTypeDataTrail>(TypeData))
    {
        Columns = T->m_iNumColumn;
        HeadWidth = T->m_fHeadWidth, TailWidth = T->m_fTailWidth;
        MaxAngle = T->m_fMaxFacingAngle;
        bUseParticleTransform = T->m_bUseParticleTransform;
    }
    // Loaded content gets the edit limit too.
    Columns = Max(Columns, 1);
    // Degrees to radians: 90 becomes about 1.571. Zero or less turns the limit off in
    // BuildTrailStrip.
    MaxFacingAngle = MaxAngle > 0.0f ? MaxAngle * 0.0055555557f * PI : 0.0f;
}

FDynamicVFXTrail2EmitterData::FDynamicVFXTrail2EmitterData(FParticleEmitterInstance* Instance,
                                                           int32 ActiveCount, int32 Stride,
                                                           const FMaterialRenderProxy* Material)
    : FDynamicVFXTrailEmitterData(Instance, ActiveCount, Stride, Material)
{
    // The base constructor can take this flag from a Trail type module; for this kind it is on
    // whatever was read.
    bUseParticleTransform = true;
}

FDynamicVFXTrailBlurEmitterData::FDynamicVFXTrailBlurEmitterData(FParticleEmitterInstance* Instance,
                                                                 int32 ActiveCount, int32 Stride,
                                                                 const FMaterialRenderProxy* Material)
    : FDynamicVFXTrailEmitterData(Instance, ActiveCount, Stride, Material)
{
    UParticleLODLevel* Level0 =
        Instance && Instance->SpriteTemplate ? Instance->SpriteTemplate->GetLODLevel(0) : nullptr;
    // Without a blur type module the defaults stay: BlurMode 0, so a blur vector and no per-vertex
    // pairs.
    if (auto* Blur = Level0 ? Cast<UVFXParticleModuleTypeDataTrailBlur>(Level0->TypeDataModule) : nullptr)
    {
        BlurLength = Blur->m_fBlurLength;
        BlurAngle = Blur->m_fBlurAngle;
        BlurMode = Blur->m_iBlurMode;
    }
}

bool FDynamicVFXTrailEmitterData::GetStripInput(int32 Index, FVFXStripInput& Out)
{
    // A negative Index turns into a huge size_t, so the one comparison rejects both ends.
    if (TrailPayloadOffset <= 0 || size_t(Index) >= ParticleValues.size())
        return false;
    FBaseParticle& Particle = GetMutableParticle(Index);
    if (Particle.Flags & VFXPF_TransformSkipped)
        return false;
    const FVFXTrailPayload Payload = LoadTrailPayload(Particle, TrailPayloadOffset);
    if (!Payload.Points || !Payload.OldPoints || Payload.ValidCount <= 0)
        return false;
    Out.Points = Payload.Points;
    Out.OldPoints = Payload.OldPoints;
    Out.EdgesA = Payload.EdgesA;
    Out.EdgesB = Payload.EdgesB;
    // There are two vertices per point: a TrailVertexCount of 20 allows 10 points, even when 14
    // are valid.
    Out.Count = Min(Payload.ValidCount, TrailVertexCount / 2);
    // A copy, so the square and screen scaling do not build up in the particle over repeated
    // draws.
    FVector Size = Particle.Size;
    if (Source.ScreenAlignment == PSA_Square)
        Size.Y = Size.Z = Size.X;
    const FVector Scale = FVFXUtility::ScreenEffectScale(
        AttachMode, ((Flags & VFXRF_ProjectionMask) >> VFXRF_ProjectionShift) != 0, View, false, false);
    Out.Size = FVector(Size.X * Scale.X, Size.Y * Scale.Y, Size.Z * Scale.Z);
    float H, V, H2, V2, Blend;
    GetSubImage(Particle, H, V, H2, V2, Blend);
    const float SizeU = 1.0f / float(Max(Source.SubImages_Horizontal, 1));
    const float SizeV = 1.0f / float(Max(Source.SubImages_Vertical, 1));
    // With 4 images across, H = 2 gives U from 0.5 to 0.75.
    Out.U0 = H * SizeU, Out.U1 = Out.U0 + SizeU;
    Out.V0 = V * SizeV, Out.V1 = Out.V0 + SizeV;
    const FVFXTrailParticleValues& Values = ParticleValues[size_t(Index)];
    FLinearColor S = Particle.Color;
    if (Flags & VFXRF_TrackScaled)
        S = S * ColorScaleA;
    Out.Head = Values.Head * S;
    Out.Tail = Values.Tail * S;
    Out.EdgeA = Values.EdgeA;
    Out.EdgeB = Values.EdgeB;
    // A TrailVertexCount of 1 passes Render's test but ends here with 0 points. Out is already
    // filled in by then, so callers must go by the result.
    return Out.Count > 0;
}

FVFXStripShape FDynamicVFXTrailEmitterData::GetStripShape(const FSceneView& InView) const
{
    FVFXStripShape Shape;
    Shape.SpaceMode = OrientationMode;
    Shape.ProjectionMode = int32((Flags & VFXRF_ProjectionMask) >> VFXRF_ProjectionShift);
    Shape.bVelocityAligned = Source.ScreenAlignment == PSA_Velocity;
    Shape.bDirectionBlock = VFXBlockOffset != 0;
    Shape.MaxFacingAngle = MaxFacingAngle;
    Shape.HeadWidth = HeadWidth, Shape.TailWidth = TailWidth;
    Shape.Columns = Columns;
    Shape.ViewOrigin = FVector(InView.ViewOrigin.X, InView.ViewOrigin.Y, InView.ViewOrigin.Z);
    // Column 1 of the view matrix's rotation is the view's up axis in world space.
    Shape.ViewUp = FVector(InView.ViewMatrix.M[0][1], InView.ViewMatrix.M[1][1], InView.ViewMatrix.M[2][1]);
    return Shape;
}

FMatrix FDynamicVFXTrailEmitterData::GetDrawingTransform(const FParticleSystemSceneProxy* Proxy,
                                                         const FBaseParticle& Particle, bool bHasEdges)
{
    // The projection mode's drawing matrix: the screen placement (identity
    // outside the screen modes); the points are already in world space.
    (void)Particle;
    const FMatrix Drawing = ScreenTransform;
    // With edges only the position of the screen placement is kept, so its rotation and scale do
    // not act on the ribbon.
    if (bUseParticleTransform)
        return bHasEdges ? FMatrix(FTranslationMatrix(Drawing.GetOrigin())) : Drawing;
    // Otherwise the owner's matrix acts first and the screen placement second, without the owner's
    // position in orientation mode 0.
    FMatrix Local = Proxy ? Proxy->LocalToWorld : FMatrix();
    if (OrientationMode == 0)
        Local.SetOrigin(FVector());
    return Local * Drawing;
}

const void* FDynamicVFXTrailEmitterData::PackStrip(const FVFXStrip& InStrip)
{
    return InStrip.Vertices.data();
}

void FDynamicVFXTrailEmitterData::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                         const FSceneView* InView, uint32 DPGIndex)
{
    // The strip prepares no sprites: the base only tests and sorts (a
    // particle skipped by its transform is skipped below, not the emitter).
    const bool bSort = !(Flags & VFXRF_Prepared);
    Flags |= VFXRF_Prepared;
    if (!BeginRender(Proxy, PDI, InView, DPGIndex))
        return;
    if (bSort)
        SortAndFade();
    int32 Total = Min(Source.ActiveParticleCount, int32(Source.ParticleIndices.size()));
    if (Source.MaxDrawCount >= 0)
        Total = Min(Total, Source.MaxDrawCount);
    // RenderDebugMode stands last so that it is called only with a PDI, a view and something to
    // draw; when it returns true the ribbons are left out. EndRender is still owed to the
    // successful BeginRender.
    if (TrailVertexCount < 1 || Total <= 0 || TrailPoints.empty() || !PDI || !InView ||
        RenderDebugMode(PDI, InView, DPGIndex))
    {
        EndRender(PDI);
        return;
    }
    TArray<int32> Order;
    if ((Flags & VFXRF_SortByDepth) && !SortList.empty())
    {
        // The limit cuts by index position, not by rank in the sort: with Total = 2 a list of 3,
        // 1, 0 draws 1, then 0.
        for (const auto& Entry : SortList)
            if (Entry.first < Total)
                Order.push_back(Entry.first);
    }
    else
        for (int32 I = 0; I < Total; ++I)
            Order.push_back(I);
    TArray<const FMaterialRenderProxy*> Passes = MaterialPasses;
    if (Passes.empty())
        Passes.push_back(Source.MaterialProxy);
    // When set, each particle goes through all materials before the next one; when clear, each
    // material covers all particles first.
    const bool bPassMajor = (Flags & VFXRF_PassMajor) != 0;
    const FVFXStripShape Shape = GetStripShape(*InView);
    auto DrawParticle = [&](int32 Index, const FMaterialRenderProxy* Material)
    {
        FVFXStripInput In;
        if (!Material || !GetStripInput(Index, In))
            return;
        const FBaseParticle& Particle = GetMutableParticle(Index);
        BuildTrailStrip(In, Shape, Strip);
        const FMatrix Drawing = GetDrawingTransform(Proxy, Particle, In.EdgesA != nullptr);
        // Both blur steps need the strip as built for column 0, so they come before
        // WriteStripColumn changes it; the pairs are then reused for later columns.
        ComputeBlurCoordinates(Strip, Drawing, *InView);
        ApplyBlurVector(Strip);
        if (2 * In.Count - 2 == 0)
            return;
        for (int32 J = 0; J < Shape.Columns; ++J)
        {
            if (J > 0)
                WriteStripColumn(In, J, Strip);
            FMeshElement Mesh;
            Mesh.VertexFactory = FactorySlots[1].get();
            Mesh.MaterialRenderProxy = Material;
            Mesh.LocalToWorld = Drawing;
            // This memory is reused by the next column, so DrawMesh must have read or copied the
            // vertices when it returns.
            Mesh.DynamicVertexData = PackStrip(Strip);
            Mesh.NumDynamicVertices = uint32(2 * In.Count);
            // 5 points make 10 vertices and 8 triangles.
            Mesh.NumPrimitives = uint32(2 * In.Count - 2);
            Mesh.MinVertexIndex = 0;
            Mesh.MaxVertexIndex = uint32(2 * In.Count - 1);
            Mesh.Type = PT_TriangleStrip;
            Mesh.DepthPriorityGroup = uint8(DPGIndex);
            // A mirroring matrix reverses the winding of the triangles, so culling is flipped with
            // it.
            Mesh.bReverseCulling = Drawing.Determinant() < 0.0f;
            PDI->DrawMesh(Mesh);
            ++StripDraws;
        }
    };
    if (bPassMajor)
        for (int32 Index : Order)
            for (const FMaterialRenderProxy* Material : Passes)
                DrawParticle(Index, Material);
    else
        for (const FMaterialRenderProxy* Material : Passes)
            for (int32 Index : Order)
                DrawParticle(Index, Material);
    EndRender(PDI);
}

void FDynamicVFXTrailBlurEmitterData::ComputeBlurCoordinates(FVFXStrip& InStrip, const FMatrix& Drawing,
                                                             const FSceneView& InView)
{
    // Cleared in every mode, as PackStrip would take leftover pairs for current ones.
    BlurPairs.clear();
    if (BlurMode != VFXTrailBlurMode_Vertex)
        return;
    for (const FVFXStripVertex& V : InStrip.Vertices)
        BlurPairs.push_back(
            ComputeTrailBlurPair(V.Position, V.OldPosition, Drawing, InView, BlurLength, BlurAngle));
}

void FDynamicVFXTrailBlurEmitterData::ApplyBlurVector(const FVFXStrip& InStrip)
{
    if (BlurMode != 0)
        return;
    // There is one vector for the whole emitter data, so each particle built replaces that of the
    // one before.
    BlurVector = ComputeTrailBlurVector(InStrip.Sides, BlurLength, BlurAngle);
    bBlurVectorSet = true;
}

const void* FDynamicVFXTrailBlurEmitterData::PackStrip(const FVFXStrip& InStrip)
{
    // The buffer is sized in bytes, 720 for 10 vertices. The returned pointer lasts until the next
    // call, which may move or overwrite it.
    PackedVertices.resize(InStrip.Vertices.size() * sizeof(FVFXBlurStripVertex));
    auto* Out = reinterpret_cast<FVFXBlurStripVertex*>(PackedVertices.data());
    for (size_t I = 0; I < InStrip.Vertices.size(); ++I)
    {
        const FVFXStripVertex& V = InStrip.Vertices[I];
        FVFXBlurStripVertex& B = Out[I];
        B.Position = V.Position, B.OldPosition = V.OldPosition, B.Size = V.Size;
        // Without per-vertex blur the pair keeps what the vertex holds.
        const FVector2D Pair = I < BlurPairs.size() ? BlurPairs[I] : FVector2D(V.U, V.V);
        B.BlurU = Pair.X, B.BlurV = Pair.Y;
        B.Rotation = 0.0f;
        B.Colour = V.Colour;
        B.U = V.U, B.V = V.V;
    }
    return Out;
}
