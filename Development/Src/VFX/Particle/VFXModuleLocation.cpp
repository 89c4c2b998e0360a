/*
 * Places particles in three ways: by one offset shared by the whole emitter, by the points of a
 * vertex set, and by the skeletal mesh vertices that lie in a moving slab. The modules hold
 * settings; cursors and vertex lists live in the emitter instance's module state, and followed
 * vertices in each particle's payload. For the mesh, Spawn builds the lists on demand and picks a
 * candidate. Update then shifts followers to their vertex's new position and marks the lists
 * stale, without which the next build would be skipped.
 */
#include "Development/Src/VFX/Particle/VFXModuleLocation.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXParticleModuleLocation)
IMPLEMENT_CLASS(UVFXParticleModuleLocationVertexSet)
IMPLEMENT_CLASS(UVFXParticleModuleLocationMeshVertex)

// ---------------------------------------------------------------------------
// Offset curve

void UVFXParticleModuleLocation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleLocation, LocationOffset, CPF_Edit);
}

void UVFXParticleModuleLocation::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->MotionBlockOffset)
        return;
    // The curve is read once at the emitter's time, so the particles visited all get the same
    // offset. It is assigned, not added, so repeated updates do not pile up.
    const FVector Value = LocationOffset.Evaluate(Instance->EmitterTime, Instance->Component);
    ForEachMovingParticle(*Instance, [&](FBaseParticle& P) { Instance->GetMotion(&P)->ExtraOffset = Value; });
}

// ---------------------------------------------------------------------------
// Vertex set

void UVFXParticleModuleLocationVertexSet::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleLocationVertexSet, VertexSet, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleLocationVertexSet, SelectionMode, CPF_Edit);
}

void UVFXParticleModuleLocationVertexSet::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (VertexSet)
        Out.push_back(VertexSet);
}

UVFXParticleModuleLocationVertexSet::FCursor*
UVFXParticleModuleLocationVertexSet::GetCursor(FParticleEmitterInstance* Owner) const
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    return Instance ? &Instance->GetModuleState<FCursor>(this) : nullptr;
}

void UVFXParticleModuleLocationVertexSet::ResetVertexCursor(FParticleEmitterInstance* Owner)
{
    if (FCursor* Cursor = GetCursor(Owner))
    {
        Cursor->NextEntry = 0;
        Cursor->UsedEntries.clear();
        Cursor->UsedEntries.reserve(VertexSet ? size_t(VertexSet->GetEntryCount()) : 0);
    }
}

void UVFXParticleModuleLocationVertexSet::DrawPreview(FParticleEmitterInstance* Owner, const FSceneView*,
                                                      FPrimitiveDrawInterface* PDI)
{
    if (!VertexSet || !Owner || !Owner->Component || !PDI)
        return;
    const FLinearColor Colour(Owner->SpriteTemplate ? Owner->SpriteTemplate->EmitterEditorColor : FColor());
    for (int32 I = 0; I < VertexSet->GetEntryCount(); ++I)
    {
        FVector Position;
        if (VertexSet->GetEntryPosition(I, Position))
            PDI->DrawPoint(Owner->Component->LocalToWorld.TransformFVector(Position), Colour, 10.0f,
                           SDPG_Foreground);
    }
}

void UVFXParticleModuleLocationVertexSet::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (!VertexSet || VertexSet->GetEntryCount() == 0 || !HasModuleSpawnData(Owner))
        return;
    FCursor* Cursor = GetCursor(Owner);
    if (!Cursor)
        return;
    const int32 Count = VertexSet->GetEntryCount();
    FVector P;
    switch (SelectionMode)
    {
        case VFXVERTEX_Sequence:
            // The wrap comes before the read, so three entries are used as 0, 1, 2, 0, and a
            // cursor left beyond a set that has since shrunk starts again at 0.
            if (Cursor->NextEntry >= Count)
                Cursor->NextEntry = 0;
            if (VertexSet->GetEntryPosition(Cursor->NextEntry, P))
                ++Cursor->NextEntry;
            break;
        case VFXVERTEX_Weighted:
            VertexSet->PickPosition(P);
            break;
        case VFXVERTEX_NoRepeat:
        {
            TArray<int32>& Used = Cursor->UsedEntries;
            int32 Entry = VertexSet->PickEntry(false);
            // Draws again until the entry is not in the list. This can end because a full list is
            // cleared below; one holding all entries would leave nothing to find.
            while (std::find(Used.begin(), Used.end(), Entry) != Used.end())
                Entry = VertexSet->PickEntry(false);
            VertexSet->GetEntryPosition(Entry, P);
            Used.push_back(Entry);
            // With three entries, draws such as 2, 0, 1 fill the list and clear it, so the fourth
            // draw is free again and may repeat the 1 just used.
            if (int32(Used.size()) >= Count)
            {
                Used.clear();
                Used.reserve(size_t(Count));
            }
            break;
        }
        default:
            break;
    }
    const UParticleModuleRequired* Required = Owner->GetRequiredModule();
    // TransformNormal turns and scales the point but leaves out the component's translation, since
    // the result is an offset added to the particle's location. Missing required settings count as
    // world space.
    if (!Required || !Required->bUseLocalSpace)
        P = Owner->Component->LocalToWorld.TransformNormal(P);
    Owner->GetSpawningParticle()->Location += P;
}

// ---------------------------------------------------------------------------
// Mesh vertices in a sweeping slab

void UVFXParticleModuleLocationMeshVertex::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleLocationMeshVertex, SweepFraction, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleLocationMeshVertex, PreviewMesh, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleLocationMeshVertex, SweepAxis, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleLocationMeshVertex, SlabScale, CPF_Edit);
}

void UVFXParticleModuleLocationMeshVertex::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (PreviewMesh)
        Out.push_back(PreviewMesh);
}

USkeletalMeshComponent*
UVFXParticleModuleLocationMeshVertex::FindMeshComponent(const UParticleSystemComponent* Component)
{
    return Component ? Cast<USkeletalMeshComponent>(Component->FollowedMesh) : nullptr;
}

namespace
{
enum EExtreme
{
    HighZ,
    LowZ,
    LowY,
    HighY,
    HighX,
    LowX
};

// Widens at most one extreme with V, the first that V passes.
void WidenExtremes(FVector (&E)[6], const FVector& V)
{
    if (V.X > E[HighX].X)
        E[HighX] = V;
    else if (V.X < E[LowX].X)
        E[LowX] = V;
    else if (V.Y > E[HighY].Y)
        E[HighY] = V;
    else if (V.Y < E[LowY].Y)
        E[LowY] = V;
    else if (V.Z > E[HighZ].Z)
        E[HighZ] = V;
    else if (V.Z < E[LowZ].Z)
        E[LowZ] = V;
}

float Axis(const FVector& V, int32 A)
{
    return A == 0 ? V.X : A == 1 ? V.Y : V.Z;
}
} // namespace

UVFXParticleModuleLocationMeshVertex::FLists*
UVFXParticleModuleLocationMeshVertex::BuildLists(FParticleEmitterInstance* Owner)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->Component)
        return nullptr;
    FLists& L = Instance->GetModuleState<FLists>(this);
    // The built bit lets the spawns between two updates share one pass over the mesh; Update
    // clears it.
    if (L.ListFlags & 1)
        return &L;

    UParticleSystemComponent* Component = Instance->Component;
    USkeletalMeshComponent* MeshComponent = FindMeshComponent(Component);
    // The preview mesh is used only in the editor, and only when no skeletal mesh component is
    // followed. A followed component without a mesh does not fall back to it.
    USkeletalMesh* Mesh = MeshComponent ? MeshComponent->SkeletalMesh : (GIsEditor ? PreviewMesh : nullptr);
    if (!Mesh)
        return &L;

    const bool bFollowFlag = (Component->VFXFlags & PSCFLAG_FollowMesh) != 0;
    TArray<FVector> Positions;
    // Skinned positions follow the current pose. With the follow flag, or with the preview mesh,
    // the stored vertices of LOD 0 are used instead, and animation does not move them.
    if (MeshComponent && !bFollowFlag)
        MeshComponent->ComputeSkinnedPositions(Positions);
    else if (!Mesh->LODModels.empty())
        for (const FSoftSkinVertex& V : Mesh->LODModels[0].Vertices)
            Positions.push_back(V.Position);

    // A quarter turn back about Z (about X for a followed mesh).
    FMatrix M =
        bFollowFlag ? FRotationMatrix(FRotator(0, 0, -16384)) : FRotationMatrix(FRotator(0, -16384, 0));
    // The inverse scale cancels the component's own: a scale of 2 becomes 0.5 here. A zero axis
    // gives 0 rather than a division by zero.
    if (Component->VFXFlags & PSCFLAG_MeshVertexUnscaled)
    {
        const FVector S = Component->Scale3D;
        M = M * FScaleMatrix(FVector(S.X != 0.0f ? 1.0f / S.X : 0.0f, S.Y != 0.0f ? 1.0f / S.Y : 0.0f,
                                     S.Z != 0.0f ? 1.0f / S.Z : 0.0f));
    }

    // Every position is kept, in mesh order, because a particle's VertexIndex points into this
    // list and must mean the same vertex after a rebuild.
    L.MeshVertices.clear();
    L.MeshVertices.reserve(Positions.size());
    for (const FVector& V : Positions)
    {
        const FVector W = M.TransformNormal(V);
        // The first vertex seeds all six extremes, so the comparisons start from a real point of
        // the mesh. The flag stays set across builds: later ones go on widening the same extremes
        // rather than starting over.
        if (!L.bHasExtremes)
        {
            std::fill(std::begin(L.ExtremeVertices), std::end(L.ExtremeVertices), W);
            L.bHasExtremes = true;
        }
        else
            WidenExtremes(L.ExtremeVertices, W);
        L.MeshVertices.push_back(W);
    }

    const FVector(&E)[6] = L.ExtremeVertices;
    const float F = SweepFraction.Evaluate(Instance->EmitterTime, Component);
    const int32 A = SweepAxis <= VFXSWEEP_ZDown ? 2 : SweepAxis <= VFXSWEEP_YDown ? 1 : 0;
    const int32 LowIndex[3] = {LowX, LowY, LowZ};
    const int32 HighIndex[3] = {HighX, HighY, HighZ};
    float From = Axis(E[LowIndex[A]], A);
    float To = Axis(E[HighIndex[A]], A);
    // Odd values sweep downward, so the ends swap. With Z from 0 to 100 and a fraction of 0.25,
    // ZUp gives an offset of 25 and ZDown gives 75.
    if (SweepAxis & 1)
        std::swap(From, To);
    float Offset[3] = {0.0f, 0.0f, 0.0f};
    if (SweepAxis <= VFXSWEEP_XDown)
        Offset[A] = From + (To - From) * F;
    L.SweepOffset = FVector(Offset[0], Offset[1], Offset[2]);

    FVector Low, High;
    GetSlab(L, Low, High);
    L.Candidates.clear();
    L.CandidateIndices.clear();
    for (size_t I = 0; I < L.MeshVertices.size(); ++I)
    {
        const FVector& V = L.MeshVertices[I];
        bool bInside = true;
        // Both bounds are strict: a vertex exactly on a face is left out, and an axis scaled to
        // zero thickness admits none.
        for (int32 K = 0; K < 3 && bInside; ++K)
            bInside = Axis(V, K) > Axis(Low, K) && Axis(V, K) < Axis(High, K);
        if (bInside)
        {
            L.Candidates.push_back(V);
            L.CandidateIndices.push_back(int32(I));
        }
    }
    L.ListFlags |= 1;
    return &L;
}

void UVFXParticleModuleLocationMeshVertex::GetSlab(const FLists& L, FVector& OutLow, FVector& OutHigh) const
{
    const FVector(&E)[6] = L.ExtremeVertices;
    // The scale works about the origin, not about the box's centre. Z extremes of 0 and 100 with a
    // scale of 0.1 give 0 to 10, and a sweep offset of 50 moves that to 50 to 60.
    OutLow = FVector(E[LowX].X, E[LowY].Y, E[LowZ].Z) * SlabScale + L.SweepOffset;
    OutHigh = FVector(E[HighX].X, E[HighY].Y, E[HighZ].Z) * SlabScale + L.SweepOffset;
}

void UVFXParticleModuleLocationMeshVertex::DrawPreview(FParticleEmitterInstance* Owner, const FSceneView*,
                                                       FPrimitiveDrawInterface* PDI)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !PDI)
        return;
    // Reads the lists without building them, so the box shows the last build, and nothing is drawn
    // before the first one that found vertices.
    const FLists& L = Instance->GetModuleState<FLists>(this);
    if (!L.bHasExtremes)
        return;
    FVector Low, High;
    GetSlab(L, Low, High);
    DrawWireBox(PDI, Low, High, FLinearColor(FColor(255, 0, 0, 255)), SDPG_World);
}

void UVFXParticleModuleLocationMeshVertex::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    if (!HasModuleSpawnData(Owner) || Offset <= 0)
        return;
    FLists* L = BuildLists(Owner);
    FBaseParticle& P = *Owner->GetSpawningParticle();
    FPayload& Payload = VFXPayload<FPayload>(P, Offset);
    // Set before the early return, because Update reads this index for the moving particles,
    // including those that got no vertex.
    Payload.VertexIndex = -1;
    if (!L || L->Candidates.empty())
        return;
    const int32 B = int32(GetVFXUtility()->RandomInt(uint32(L->Candidates.size())));
    P.Location += L->Candidates[size_t(B)];
    // Only a follow factor of exactly 1 ties the particle to its vertex; otherwise it is placed
    // once and left alone. The cast holds because BuildLists gives null for an instance of another
    // kind.
    Payload.VertexIndex = static_cast<FVFXParticleEmitterInstanceBase*>(Owner)->FollowFactor == 1.0f
                              ? L->CandidateIndices[size_t(B)]
                              : -1;
    Payload.Applied = L->Candidates[size_t(B)];
}

void UVFXParticleModuleLocationMeshVertex::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || Offset <= 0)
        return;
    FLists& L = Instance->GetModuleState<FLists>(this);
    if (Instance->FollowFactor != 1.0f)
    {
        L.ListFlags &= ~1u;
        return;
    }
    BuildLists(Instance);
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              FPayload& Payload = VFXPayload<FPayload>(P, Offset);
                              // Covers particles with no vertex, and a mesh that now has fewer
                              // vertices than when the index was taken.
                              if (Payload.VertexIndex < 0 ||
                                  size_t(Payload.VertexIndex) >= L.MeshVertices.size())
                                  return;
                              const FVector& Now = L.MeshVertices[size_t(Payload.VertexIndex)];
                              // Takes off the old vertex position and adds the new one, which
                              // keeps movement from other sources. On one axis, a particle at 10
                              // with 4 applied and the vertex now at 6 goes to 12.
                              P.Location = P.Location - Payload.Applied + Now;
                              Payload.Applied = Now;
                          });
    L.ListFlags &= ~1u;
    L.MeshVertices.clear();
    L.Candidates.clear();
    L.CandidateIndices.clear();
}
