/*
 * Draws mesh particles that morph along a list of meshes. The type data's Update turns a curve
 * value into two list positions and a weight, kept in a payload behind the mesh emitter's own. The
 * render data takes that payload's offset and one resource per list position, then blends the
 * second mesh into the first one's vertex buffer for an element. RestoreMeshElement puts the saved
 * vertices back and has to run before the next element is prepared, as there is room for one saved
 * blend only.
 */
#include "Development/Src/VFX/Particle/VFXMorphEmitter.h"

#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleEmitterInstanceKinds.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/StaticMesh.h"

#include <cmath>
#include <cstring>

void UVFXParticleModuleTypeDataMorph::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataMorph, MorphMeshes, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataMorph, MorphIndex, CPF_Edit);
}

void UVFXParticleModuleTypeDataMorph::PostEditChange(FProperty* PropertyThatChanged)
{
    UVFXParticleModuleTypeDataMesh::PostEditChange(PropertyThatChanged);
    // Mesh follows the first list entry; an empty list or a null first entry leaves it as it was.
    if (!MorphMeshes.empty() && MorphMeshes[0])
        Mesh = MorphMeshes[0];
}

// With an empty list every index gives Mesh. Otherwise an index outside the list, or an empty slot
// in it, gives null.
UStaticMesh* UVFXParticleModuleTypeDataMorph::GetMorphMesh(int32 Index) const
{
    if (MorphMeshes.empty())
        return Mesh;
    return Index >= 0 && size_t(Index) < MorphMeshes.size() ? MorphMeshes[size_t(Index)] : nullptr;
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataMorph::CreateInstance(UParticleEmitter* Emitter,
                                                                          UParticleSystemComponent*)
{
    return MakeVFXMeshInstance<FVFXParticleMorphEmitterInstance>(Emitter);
}

FVFXMorphPayload ChooseMorphPair(float Value, int32 Count)
{
    // No value (NaN) reads as the first entry, others the last at most.
    if (std::isnan(Value))
        return {0, 0, 0.0f};
    // Capping at the last position keeps Lo + 1 inside the list: with four meshes 1.25 gives
    // meshes 1 and 2 at weight 0.25, and 3.7 becomes 3, which gives mesh 3 twice at weight 0.
    const float V = Min(Value, float(Max(Count, 1) - 1));
    const float F = std::trunc(V);
    // Values of -1 and below end here and show the first mesh.
    if (!(F >= 0.0f))
        return {0, 0, 0.0f};
    const int32 Lo = int32(F);
    return {Lo, V - F > 0.0f ? Lo + 1 : Lo, V - F};
}

void UVFXParticleModuleTypeDataMorph::Update(FParticleEmitterInstance* Owner, int32, float)
{
    // The type check guards the static_cast below.
    if (!Owner || !Owner->IsA(&FVFXParticleMorphEmitterInstance::StaticType))
        return;
    auto* Morph = static_cast<FVFXParticleMorphEmitterInstance*>(Owner);
    // The list is the shared asset's: it is read, never grown.
    const int32 Count = int32(MorphMeshes.size());
    for (int32 I = Morph->ActiveParticles - 1; I >= 0; --I)
    {
        FBaseParticle* P = Morph->GetParticle(I);
        // A frozen particle keeps the pair it had.
        if (P->Flags & VFXPF_Frozen)
            continue;
        if (FVFXMorphPayload* Payload = Morph->GetMorphPayload(P))
            *Payload = ChooseMorphPair(MorphIndex.Evaluate(P->RelativeTime, Morph->Component), Count);
    }
}

// ---- Instance ----

void FVFXParticleMorphEmitterInstance::Init()
{
    FVFXParticleMeshEmitterInstance::Init();
    // Needs the PayloadOffset that the base Init sets. The qualified call counts the mesh
    // emitter's bytes alone, so the morph payload starts right behind them.
    MorphPayloadOffset = PayloadOffset + int32(FVFXParticleMeshEmitterInstance::RequiredBytes());
}

void FVFXParticleMorphEmitterInstance::PostSpawn(FBaseParticle* Particle, float InterpolationPercentage,
                                                 float SpawnTime)
{
    FVFXParticleMeshEmitterInstance::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    // Replaces whatever the particle's memory held, so a draw before the first update reads a
    // defined pair.
    if (FVFXMorphPayload* Payload = GetMorphPayload(Particle))
        *Payload = {};
}

TArray<std::shared_ptr<FParticleMeshRenderResources>> FVFXParticleMorphEmitterInstance::GetMorphResources()
{
    TArray<std::shared_ptr<FParticleMeshRenderResources>> Out;
    const auto* TypeData = Cast<UVFXParticleModuleTypeDataMorph>(MeshTypeData);
    if (!TypeData)
        return Out;
    // An empty list still yields one resource, made from Mesh.
    const int32 Count = Max(int32(TypeData->MorphMeshes.size()), 1);
    for (int32 I = 0; I < Count; ++I)
    {
        const UStaticMesh* Mesh = TypeData->GetMorphMesh(I);
        std::shared_ptr<FParticleMeshRenderResources> Resources;
        if (Mesh && !Mesh->LODModels.empty() && !Mesh->LODModels[0].Vertices.empty())
        {
            // The cache is keyed by mesh, so its buffers are built once and a mesh listed twice
            // shares one resource.
            for (const auto& [Key, Cached] : ResourceCache)
                if (Key == Mesh)
                    Resources = Cached;
            if (!Resources)
            {
                Resources = MakeParticleMeshRenderResources(*Mesh);
                ResourceCache.emplace_back(Mesh, Resources);
            }
        }
        // Null is pushed too, because payload indices are list positions and must match this
        // array.
        Out.push_back(std::move(Resources));
    }
    return Out;
}

// ---- Render data ----

FDynamicVFXMorphEmitterData::FDynamicVFXMorphEmitterData(FParticleEmitterInstance* Instance,
                                                         int32 ActiveCount, int32 Stride,
                                                         const FMaterialRenderProxy* Material)
    : FDynamicVFXMeshEmitterData(Instance, ActiveCount, Stride, Material)
{
    EmitterType = VFXDET_Morph;
    if (Instance && Instance->IsA(&FVFXParticleMorphEmitterInstance::StaticType))
    {
        auto* Morph = static_cast<FVFXParticleMorphEmitterInstance*>(Instance);
        MorphPayloadOffset = Morph->MorphPayloadOffset;
        // The copied shared pointers keep the buffers alive for as long as this render data
        // exists.
        MorphResources = Morph->GetMorphResources();
    }
}

FVFXMorphPayload FDynamicVFXMorphEmitterData::GetPayload(int32 Index) const
{
    const FVFXMorphPayload* Payload =
        GetBlock<FVFXMorphPayload>(Source.GetParticle(Index), MorphPayloadOffset);
    return Payload ? *Payload : FVFXMorphPayload{};
}

FParticleMeshRenderResources* FDynamicVFXMorphEmitterData::GetResources(int32 Position) const
{
    return Position >= 0 && size_t(Position) < MorphResources.size() ? MorphResources[size_t(Position)].get()
                                                                     : nullptr;
}

FParticleMeshRenderResources* FDynamicVFXMorphEmitterData::GetParticleMesh(int32 Index)
{
    const FVFXMorphPayload Payload = GetPayload(Index);
    // Below full weight the first mesh is drawn, since PrepareMeshElement blends into that mesh's
    // buffer.
    return GetResources(Payload.Weight < 1.0f ? Payload.MeshA : Payload.MeshB);
}

void FDynamicVFXMorphEmitterData::PrepareMeshElement(int32 Index, int32, FMeshElement& Element)
{
    const FVFXMorphPayload Payload = GetPayload(Index);
    const float W = Payload.Weight;
    // Written as a negated test so that a NaN weight is turned away as well.
    if (!(W > 0.0f && W < 1.0f))
        return;
    FParticleMeshRenderResources* A = GetResources(Payload.MeshA);
    const FParticleMeshRenderResources* B = GetResources(Payload.MeshB);
    // A mesh listed twice in a row gives the same resource for both positions and needs no blend.
    if (!A || !B || A == B)
        return;
    TArray<FStaticMeshVertex>& To = A->VertexBuffer.Vertices;
    const TArray<FStaticMeshVertex>& From = B->VertexBuffer.Vertices;
    // Vertices are paired by index. With 100 in the first mesh and 80 in the second, the last 20
    // keep their own values.
    const size_t Shared = Min(To.size(), From.size());
    // The originals are saved before the loop overwrites them, because other particles share this
    // buffer.
    Saved.assign(To.begin(), To.begin() + ptrdiff_t(Shared));
    for (size_t I = 0; I < Shared; ++I)
    {
        FStaticMeshVertex& V = To[I];
        const FStaticMeshVertex& Target = From[I];
        // Moves each value by the weight: from 2 towards 6 at 0.25 gives 3.
        V.Position = V.Position + (Target.Position - V.Position) * W;
        const FVector Normal = V.TangentZ + (Target.TangentZ - V.TangentZ) * W;
        // Opposite normals cancel out halfway; the first mesh's normal then stays.
        if (!Normal.IsNearlyZero())
            V.TangentZ = Normal.SafeNormal();
        V.U += (Target.U - V.U) * W;
        V.V += (Target.V - V.V) * W;
    }
    Blended = A;
    A->VertexBuffer.UpdateRHI();
    // The element takes the blend with it: a renderer that collects elements
    // and draws them later still draws what lies in the buffer now.
    Element.DynamicVertexData = To.data();
    Element.NumDynamicVertices = uint32(To.size());
    Element.DynamicIndexData = A->IndexBuffer.Indices.data();
    Element.DynamicIndexStride = sizeof(uint32);
}

void FDynamicVFXMorphEmitterData::RestoreMeshElement(int32)
{
    // Nothing was blended for this element, so there is nothing to put back.
    if (!Blended)
        return;
    std::copy(Saved.begin(), Saved.end(), Blended->VertexBuffer.Vertices.begin());
    // The restored vertices have to be uploaded again, as the blend was.
    Blended->VertexBuffer.UpdateRHI();
    // Cleared so that a second call does not copy the saved vertices again.
    Blended = nullptr;
}
