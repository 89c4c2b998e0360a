/*
 * Turns a snapshot of a sprite emitter into engine sub-UV draws. Render fills DrawList with the
 * particles to show and picks a walk over particles and material passes; DrawParticles then draws
 * Source.ActiveParticleCount entries starting at DrawCursor. For single draws the walk sets that
 * count to 1, moves the cursor and rebuilds ParticleTransform before the next draw, then puts the
 * count back at the end. The functions at the bottom choose which record class an instance gets,
 * with the plain sub-UV record as the fallback.
 */
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"

#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXShapeTailEmitter.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXTrailRenderData.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleRenderKinds.h"

#include <cmath>
#include <cstring>
#include <new>

FDynamicVFXSubUVEmitterData::FDynamicVFXSubUVEmitterData(FParticleEmitterInstance* Instance, int32, int32,
                                                         const FMaterialRenderProxy*)
{
    EmitterType = VFXDET_SubUV;
    FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance);
    // An instance of another family keeps the member defaults and gets just the type tag.
    if (!VFX)
        return;
    FillFromInstance(*VFX);
    if (VFX->Component)
        ComponentTint = GetComponentColour(*VFX->Component);
    // Holds a mode, not just a yes or no: BuildParticleTransform treats 2 as facing along the view
    // axis and other nonzero values as the particle's own rotation.
    bPerParticleRotation = VFX->OrientationMode;
    if (Instance->IsA(&FVFXParticleSpriteSubUVEmitterInstance::StaticType))
    {
        const auto* SubUV = static_cast<const FVFXParticleSpriteSubUVEmitterInstance*>(Instance);
        VFXBlockOffset = SubUV->VFXBlockOffset;
        // The instance flag forces mode 1, replacing whatever OrientationMode gave above.
        if (SubUV->InstanceFlags & FVFXParticleSpriteSubUVEmitterInstance::PerParticleDraw)
            bPerParticleRotation = 1;
    }
    // Null materials are dropped, so pass numbers are positions in the packed list: A, null, B
    // gives pass 0 = A and pass 1 = B.
    if (const UVFXParticleSpriteEmitter* Template = VFX->GetVFXTemplate())
        for (UMaterialInterface* Material : Template->MaterialPasses)
            if (Material)
                MaterialPasses.push_back(Material->GetRenderProxy());
}

void FDynamicVFXSubUVEmitterData::PrepareParticle(FBaseParticle& Particle, int32)
{
    // The pass number is not handed on; the base is told pass 0 for each pass.
    FDynamicVFXEmitterDataBase::PrepareParticle(Particle, 0);
}

bool FDynamicVFXSubUVEmitterData::NeedsPerParticleDraw() const
{
    // AttachMode 5 and up asks for single draws in all kinds, while 1 to 4 does so just for kinds
    // that place by the transform.
    return (Flags & VFXRF_SortByDepth) || (!MaterialPasses.empty() && (Flags & VFXRF_PassMajor)) ||
           (Flags & VFXRF_ParticleBlocks) || bPerParticleRotation || AttachMode > 4 ||
           (PlacesByParticleTransform() && AttachMode >= 1);
}

// Prepares ParticleTransform, and ScreenUnit for screen particles, for the one particle about to
// be drawn. Without own rotation a non-screen particle leaves the matrix untouched, so a kind that
// places by it has to fill it in an override. With rotation the steps build on each other: stored
// matrix, facing, then screen conversion.
void FDynamicVFXSubUVEmitterData::BuildParticleTransform(const FBaseParticle& Particle, bool bOrderFlag)
{
    if (!bPerParticleRotation)
    {
        if (AttachMode >= 5 && View)
        {
            ScreenSpaceConvertA(ParticleTransform, *View, Particle.Location);
            ScreenUnit = ParticleTransform.GetAxis(1).Size();
        }
        return;
    }
    if (const FVFXCoreBlock* Core = GetBlock<FVFXCoreBlock>(Particle, CoreBlockOffset))
        std::memcpy(ParticleTransform.M, Core->Transform, sizeof(ParticleTransform.M));
    // The copy above replaced the whole matrix, translation included, so the origin has to be set
    // after it.
    ParticleTransform.SetOrigin(Particle.Location);
    // Mode 2 overwrites the three axes, so nothing of the stored rotation remains; just the origin
    // is kept.
    if (bPerParticleRotation == 2 && View)
    {
        // Face along the camera's viewing axis.
        const FVector Along =
            -FVector(View->ViewMatrix.M[0][2], View->ViewMatrix.M[1][2], View->ViewMatrix.M[2][2]);
        FMatrix Basis;
        Basis = FVFXUtility::MakeFacingBasis(FVector(0, 0, 1), Along);
        for (int32 Row = 0; Row < 3; ++Row)
            ParticleTransform.SetAxis(Row, Basis.GetAxis(Row));
    }
    else if ((Flags & VFXRF_MeshRotation) && View)
    {
        FMatrix M;
        MakeCameraFacingMatrix(M, *View, Particle.Location, FVector(), FVector(1, 1, 1), true);
        // The origin is taken out during the product and put back after it. Otherwise
        // ParticleTransform * M would also turn the particle's position about the world origin
        // instead of turning the particle in place.
        const FVector Origin = ParticleTransform.GetOrigin();
        ParticleTransform.SetOrigin(FVector());
        ParticleTransform = bOrderFlag ? ParticleTransform * M : M * ParticleTransform;
        ParticleTransform.SetOrigin(Origin);
    }
    if (AttachMode >= 5 && View)
    {
        // Runs last because it carries the finished axes into the converted frame. The origin then
        // comes from the conversion and replaces the world location set earlier.
        FMatrix C;
        ScreenSpaceConvertB(C, *View, Particle.Location);
        ScreenUnit = C.GetAxis(1).Size();
        for (int32 Axis = 0; Axis < 3; ++Axis)
            ParticleTransform.SetAxis(Axis, C.TransformNormal(ParticleTransform.GetAxis(Axis)));
        ParticleTransform.SetOrigin(C.GetOrigin());
    }
}

// Overwrites the active count, so the caller must already hold the real total;
// AdvancePerParticleDraw gets it back as an argument. The first transform is built here because
// the walk draws before it advances.
void FDynamicVFXSubUVEmitterData::BeginPerParticleDraw()
{
    Source.ActiveParticleCount = 1;
    SubUVVertexCount = 4;
    // The walk keeps its own position apart from the draw list, so every
    // pass walks the list from its first entry.
    DrawCursor = 0;
    if (!DrawList.empty() && !Source.ParticleIndices.empty())
        BuildParticleTransform(GetMutableParticle(DrawList[0].first), false);
}

// Call it after the draw, since it reads the CurrentPass which DrawOnePass leaves behind. With 3
// particles and 2 passes drawn pass by pass, J = 2 in pass 0 wraps the cursor to 0 for the next
// pass; J = 2 in pass 1 restores the count to 3 and ends the walk. NumPasses 0 ends it after the
// last particle.
bool FDynamicVFXSubUVEmitterData::AdvancePerParticleDraw(int32 J, int32 SavedVertexCount, int32 Total,
                                                         int32 NumPasses)
{
    if (J + 1 >= Total && (NumPasses == 0 || CurrentPass == NumPasses - 1))
    {
        Source.ActiveParticleCount = Total;
        SubUVVertexCount = SavedVertexCount;
        return false;
    }
    DrawCursor = J + 1 >= Total ? 0 : DrawCursor + 1;
    BuildParticleTransform(GetMutableParticle(DrawList[size_t(DrawCursor)].first), false);
    return true;
}

void FDynamicVFXSubUVEmitterData::FillParticleCorners(const FBaseParticle& Particle,
                                                      FVFXSpriteCorners& Out) const
{
    SetupSpriteUVs(Particle, Out);
}

void FDynamicVFXSubUVEmitterData::GetSubImage(const FBaseParticle& Particle, float& OutH, float& OutV,
                                              float& OutH2, float& OutV2, float& OutBlend) const
{
    // An offset of 0 or less means no payload, as offset 0 would be the particle's own first
    // bytes. The zeroed copy then gives image (0, 0) and blend 0.
    FSubUVSpritePayload Payload{};
    if (Source.SubUVDataOffset > 0)
        std::memcpy(&Payload, reinterpret_cast<const uint8*>(&Particle) + Source.SubUVDataOffset,
                    sizeof(Payload));
    OutH = Payload.ImageH, OutV = Payload.ImageV, OutH2 = Payload.Image2H, OutV2 = Payload.Image2V;
    OutBlend = Payload.Interpolation;
}

namespace
{
// Corner numbers of the engine's quad for the effect's corner order
// (left top, left bottom, right bottom, right top).
constexpr float EngineCorner[4] = {0.0f, 3.0f, 2.0f, 1.0f};

FVector CornerOffset(const FVector& Right, const FVector& Up, const FVector& Size, float X, float Y)
{
    // X and Y run from 0 to 1 with (0, 0) at the left top and Y pointing down. For size (10, 20)
    // that corner is -5 along Right and +10 along Up.
    return Right * (Size.X * (X - 0.5f)) + Up * (Size.Y * (0.5f - Y));
}
} // namespace

void FDynamicVFXSubUVEmitterData::DrawParticles(FPrimitiveDrawInterface* PDI, const FSceneView* InView,
                                                uint32 DPGIndex)
{
    const int32 First = DrawCursor;
    // Clamped to what is left of the list after the cursor: a single draw takes one entry, a full
    // draw starts at 0 and takes the whole list.
    const int32 Count = Min(Source.ActiveParticleCount, int32(DrawList.size()) - First);
    if (Count <= 0 || !PDI)
        return;
    auto& Factory = GetEmitterVertexFactory<FParticleSubUVVertexFactory>(*this);
    SetSpriteFactoryParameters(Factory, *this, InView);
    Factory.Parameters.LockAxisMode = 1;
    const FVector CamRight = Factory.Parameters.CameraRight, CamUp = Factory.Parameters.CameraUp;
    // The returned number of quads, not Count, sizes the vertex buffer and bounds the loop,
    // keeping indices and vertices in step.
    const int32 Quads = FillQuadIndices(IndexData, Count);
    VertexData.resize(size_t(Quads) * 4 * sizeof(FParticleSpriteSubUVVertex));
    auto* Vertices = reinterpret_cast<FParticleSpriteSubUVVertex*>(VertexData.data());
    // Size of one image in texture units, with the divisor held at 1 or more. With 4 columns it is
    // 0.25, so image 2 at corner U = 1 gives (2 + 1) * 0.25 = 0.75.
    const float SizeU = 1.0f / float(Max(Source.SubImages_Horizontal, 1));
    const float SizeV = 1.0f / float(Max(Source.SubImages_Vertical, 1));
    for (int32 Q = 0; Q < Quads; ++Q)
    {
        const FBaseParticle& Particle = GetMutableParticle(DrawList[size_t(First + Q)].first);
        FVFXSpriteCorners Corners;
        FillParticleCorners(Particle, Corners);
        float H, V, H2, V2, Blend;
        GetSubImage(Particle, H, V, H2, V2, Blend);
        const bool bSheet = !SpriteSet;
        const float S = std::sin(Particle.Rotation), C = std::cos(Particle.Rotation);
        // The camera axes turned by the particle's rotation, needed below to work out the offset
        // the shader will add. At 90 degrees right becomes CamUp and up becomes -CamRight.
        const FVector ShaderRight = CamRight * C + CamUp * S, ShaderUp = CamUp * C - CamRight * S;
        FVector Right = ShaderRight, Up = ShaderUp;
        // ParticleTransform describes just the particle at the cursor, so it may not be used for a
        // batch of several. The axes are normalised because the extent comes from Out.Size.
        if (bPerParticleRotation && Count == 1)
        {
            Right = ParticleTransform.GetAxis(1).SafeNormal();
            Up = ParticleTransform.GetAxis(2).SafeNormal();
        }
        // A screen particle drawn alone sits at its converted point, its size
        // in screen units turned into world units there.
        const bool bScreen = AttachMode >= 5 && Count == 1;
        const bool bPlaced = !bScreen && Count == 1 && PlacesByParticleTransform();
        for (int32 I = 0; I < 4; ++I)
        {
            FParticleSpriteSubUVVertex& Out = Vertices[Q * 4 + I];
            FillSpriteCorner(Out, *this, Particle, 0);
            Out.Color = Out.Color * ComponentTint;
            if (bScreen)
            {
                Out.Position = Out.OldPosition = ParticleTransform.GetOrigin();
                Out.Size *= ScreenUnit;
            }
            else if (bPlaced)
            {
                // With own rotation the matrix origin already is the particle's location, so the
                // local point is zero; otherwise the location itself goes through the matrix. The
                // same shift is added to both positions, which keeps the distance between old and
                // new.
                const FVector Local = bPerParticleRotation ? FVector() : Out.Position;
                const FVector Moved = FVector(ParticleTransform.TransformFVector(Local)) - Out.Position;
                Out.Position += Moved;
                Out.OldPosition += Moved;
            }
            Out.Corner = EngineCorner[I];
            Out.SizeU = SizeU, Out.SizeV = SizeV;
            // The quad stays in the buffer because the indices count four vertices for each listed
            // particle.
            if (!Corners.bDrawn)
            {
                // Nothing to show: a quad of no size.
                Out.Size = FVector();
                continue;
            }
            Out.Interp = bSheet ? Blend : Corners.Blend;
            Out.Tex_U = bSheet ? (H + Corners.U[I]) * SizeU : Corners.U[I];
            Out.Tex_V = bSheet ? (V + Corners.V[I]) * SizeV : Corners.V[I];
            Out.Tex_U2 = bSheet ? (H2 + Corners.U2[I]) * SizeU : Corners.U2[I];
            Out.Tex_V2 = bSheet ? (V2 + Corners.V2[I]) * SizeV : Corners.V2[I];
            // The shader places the corner by its number; move the vertex so
            // that it lands on the effect's corner offset instead.
            const FVector Wanted = CornerOffset(Right, Up, Out.Size, Corners.OffsetX[I], Corners.OffsetY[I]);
            // The shift cancels the shader's corner. With size 10 and equal axes, a wanted X of
            // -0.5 lies at -10 and the shader's X of 0 at -5, so the vertex moves by -5 along
            // Right. Out.Size must already include ScreenUnit here.
            const FVector Engine =
                CornerOffset(ShaderRight, ShaderUp, Out.Size, VFXCornerX[I], VFXCornerY[I]);
            Out.Position += Wanted - Engine;
            Out.OldPosition += Wanted - Engine;
        }
    }
    SubUVVertexCount = Quads * 4;
    DrawSubUVBatch(*this, PDI, Factory, Quads, DPGIndex);
    ++DrawCalls;
}

void FDynamicVFXSubUVEmitterData::DrawOnePass(FPrimitiveDrawInterface* PDI, const FSceneView* InView,
                                              uint32 DPGIndex, int32 Pass)
{
    // The material is swapped for this draw alone and put back, so the next pass does not inherit
    // it. A pass outside the list, or one with a null proxy, draws with the emitter's own
    // material.
    const FMaterialRenderProxy* Saved = Source.MaterialProxy;
    CurrentPass = Pass;
    if (size_t(Pass) < MaterialPasses.size() && MaterialPasses[size_t(Pass)])
        Source.MaterialProxy = MaterialPasses[size_t(Pass)];
    DrawParticles(PDI, InView, DPGIndex);
    Source.MaterialProxy = Saved;
}

void FDynamicVFXSubUVEmitterData::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                         const FSceneView* InView, uint32 DPGIndex)
{
    // When the base declines to begin, nothing is drawn and EndRender is not called.
    if (!BeginRender(Proxy, PDI, InView, DPGIndex))
        return;
    // Alignment 3 goes with per-particle rotation; without it a configured 3 falls back to 0.
    if (bPerParticleRotation)
        Source.ScreenAlignment = 3;
    else if (Source.ScreenAlignment == 3)
        Source.ScreenAlignment = 0;
    // The smallest limit wins: 10 active particles, 8 indices and a MaxDrawCount of 5 give 5. A
    // negative MaxDrawCount means no limit, while 0 draws nothing.
    int32 Total = Min(Source.ActiveParticleCount, int32(Source.ParticleIndices.size()));
    if (Source.MaxDrawCount >= 0)
        Total = Min(Total, Source.MaxDrawCount);
    Source.ActiveParticleCount = Total;
    DrawList.clear();
    // Entries are positions in the index array, so those cut off by the limit are skipped while
    // the depth order stays. The single-particle walk indexes DrawList up to Total - 1, so the
    // sort list must cover each position below Total.
    if ((Flags & VFXRF_SortByDepth) && !SortList.empty())
    {
        for (const auto& Entry : SortList)
            if (Entry.first < Total)
                DrawList.push_back(Entry);
    }
    else
        for (int32 I = 0; I < Total; ++I)
            DrawList.emplace_back(I, 0.0f);
    DrawCursor = 0;
    const int32 SavedVertexCount = Total * 4;
    const int32 N = int32(MaterialPasses.size());
    const bool bRotatedOrScreen =
        bPerParticleRotation || AttachMode > 4 || (PlacesByParticleTransform() && AttachMode >= 1);
    if (Total > 0 && N > 0)
    {
        // With a single pass both loop orders are the same, so VFXRF_PassMajor does not split the
        // batch then.
        const bool bPerParticle = ((Flags & VFXRF_PassMajor) && N > 1) || bRotatedOrScreen;
        if (bRotatedOrScreen)
        {
            BeginPerParticleDraw();
            // Without the flag a whole pass covers the particles before the next pass starts; with
            // it each particle gets its passes in a row. For particles a, b and passes 0, 1 that
            // is a0 b0 a1 b1 against a0 a1 b0 b1.
            if (!(Flags & VFXRF_PassMajor))
            {
                for (int32 P = 0; P < N; ++P)
                    for (int32 J = 0; J < Total; ++J)
                    {
                        DrawOnePass(PDI, InView, DPGIndex, P);
                        AdvancePerParticleDraw(J, SavedVertexCount, Total, N);
                    }
            }
            else
                for (int32 J = 0; J < Total; ++J)
                {
                    for (int32 P = 0; P < N; ++P)
                        DrawOnePass(PDI, InView, DPGIndex, P);
                    // The inner loop left CurrentPass at N - 1, so the walk ends at the last
                    // particle and does not wrap.
                    AdvancePerParticleDraw(J, SavedVertexCount, Total, N);
                }
        }
        else if ((Flags & VFXRF_ParticleBlocks) && !bPerParticle)
        {
            BeginPerParticleDraw();
            for (int32 P = 0; P < N; ++P)
                for (int32 J = 0; J < Total; ++J)
                {
                    DrawOnePass(PDI, InView, DPGIndex, P);
                    AdvancePerParticleDraw(J, SavedVertexCount, Total, N);
                }
        }
        else
        {
            // The single round draws the whole list once for each pass, with the cursor left at 0
            // and the count at Total.
            const int32 Draws = bPerParticle ? Total : 1;
            if (bPerParticle)
                BeginPerParticleDraw();
            for (int32 D = 0; D < Draws; ++D)
            {
                for (int32 P = 0; P < N; ++P)
                    DrawOnePass(PDI, InView, DPGIndex, P);
                if (bPerParticle)
                    AdvancePerParticleDraw(D, SavedVertexCount, Total, N);
            }
        }
    }
    else if (Total > 0)
    {
        // No pass list: the emitter's own material is used, and the walk is told 0 passes so that
        // it stops after the last particle.
        CurrentPass = 0;
        if (bRotatedOrScreen || (Flags & VFXRF_ParticleBlocks))
        {
            BeginPerParticleDraw();
            for (int32 J = 0; J < Total; ++J)
            {
                DrawParticles(PDI, InView, DPGIndex);
                AdvancePerParticleDraw(J, SavedVertexCount, Total, 0);
            }
        }
        else
            DrawParticles(PDI, InView, DPGIndex);
    }
    EndRender(PDI);
}

// ---- The render-data table ----

namespace
{
template <class TData>
FDynamicEmitterDataBase* MakeRow(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride, bool,
                                 const FMaterialRenderProxy* Material)
{
    // Gives the record constructors the common signature of the table; the sorting flag is dropped
    // because they do not take it. A failed allocation returns null instead of throwing.
    return new (std::nothrow) TData(Instance, ActiveCount, Stride, Material);
}
} // namespace

// Built once, on the first call. Order matters because the first matching row wins and IsA accepts
// derived types too: a kind listed after its own base would get the base's record.
const TArray<FVFXRenderDataRow>& GetVFXSubUVDataTable()
{
    // The trail, blur and shape-tail kinds take their places in this order
    // when they exist: damage font, popup font, trail blur, trail 3, trail,
    // shape tail 2, shape tail, blur, blur 2.
    static const TArray<FVFXRenderDataRow> Table = {
        {&FVFXParticleDamageFontEmitterInstance::StaticType, &MakeRow<FDynamicVFXDamageFontEmitterData>},
        {&FVFXParticlePopupFontEmitterInstance::StaticType, &MakeRow<FDynamicVFXPopupFontEmitterData>},
        {&FVFXParticleTrailBlurEmitterInstance::StaticType, &MakeRow<FDynamicVFXTrailBlurEmitterData>},
        {&FVFXParticleTrail2EmitterInstance::StaticType, &MakeRow<FDynamicVFXTrail2EmitterData>},
        {&FVFXParticleTrailEmitterInstance::StaticType, &MakeRow<FDynamicVFXTrailEmitterData>},
        {&FVFXParticleShapeTail2EmitterInstance::StaticType, &MakeRow<FDynamicVFXShapeTailEmitterData2>},
        {&FVFXParticleShapeTailEmitterInstance::StaticType, &MakeRow<FDynamicVFXShapeTailEmitterData>},
        {&FVFXParticleBlurEmitterInstance::StaticType, &MakeRow<FDynamicVFXBlurEmitterData>},
        {&FVFXParticleBlur2EmitterInstance::StaticType, &MakeRow<FDynamicVFXBlurEmitterData2>},
    };
    return Table;
}

FDynamicEmitterDataBase* MakeVFXSubUVRenderData(FParticleEmitterInstance* Instance, int32 ActiveCount,
                                                int32 Stride, bool bSorting,
                                                const FMaterialRenderProxy* Material)
{
    // Null means that no row fits or that the row's allocation failed; both cases go on to the
    // plain sub-UV record.
    if (FDynamicEmitterDataBase* Data =
            MakeFromRenderDataRows(GetVFXSubUVDataTable(), Instance, ActiveCount, Stride, bSorting, Material))
        return Data;
    return MakeRow<FDynamicVFXSubUVEmitterData>(Instance, ActiveCount, Stride, bSorting, Material);
}

FDynamicEmitterDataBase* MakeFromRenderDataRows(const TArray<FVFXRenderDataRow>& Rows,
                                                FParticleEmitterInstance* Instance, int32 ActiveCount,
                                                int32 Stride, bool bSorting,
                                                const FMaterialRenderProxy* Material)
{
    // The first fitting row decides for good: if its maker returns null, later rows are not tried.
    if (Instance)
        for (const FVFXRenderDataRow& Row : Rows)
            if (Instance->IsA(Row.Type))
                return Row.Make(Instance, ActiveCount, Stride, bSorting, Material);
    return nullptr;
}
