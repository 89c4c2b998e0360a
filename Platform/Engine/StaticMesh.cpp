#include "Platform/Engine/StaticMesh.h"

#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/EngineHooks.h"

IMPLEMENT_CLASS(UStaticMesh)
IMPLEMENT_CLASS(UStaticMeshComponent)

FStaticMeshHooks& GetStaticMeshHooks()
{
    static TNoDestroy<FStaticMeshHooks> Hooks;
    return Hooks.Get();
}

void UStaticMeshComponent::OnAttach(FSceneInterface* InScene)
{
    if (const auto& Attach = GetStaticMeshHooks().Attach)
        Attach(*this);
    Super::OnAttach(InScene);
}

static FArchive& operator<<(FArchive& Ar, FStaticMeshVertex& V)
{
    return Ar << V.Position << V.TangentZ << V.U << V.V;
}
static FArchive& operator<<(FArchive& Ar, FStaticMeshSection& S)
{
    return Ar << S.FirstIndex << S.NumTriangles << S.MaterialIndex;
}
static FArchive& operator<<(FArchive& Ar, FStaticMeshLODModel& L)
{
    return Ar << L.Vertices << L.Indices << L.Sections;
}

bool ValidateMeshIndices(const TArray<uint32>& Indices, size_t NumVertices, int32 LODIndex, FString& OutError)
{
    for (uint32 I : Indices)
        if (I >= NumVertices)
        {
            OutError =
                FString::Printf(TEXT("LOD %d: index %u past %d vertices"), LODIndex, I, int32(NumVertices));
            return false;
        }
    return true;
}

void UStaticMesh::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UStaticMesh, MaterialNames, CPF_Edit);
    VDK_PROPERTY(UStaticMesh, BoundsRadius, CPF_Edit);
    VDK_PROPERTY(UStaticMesh, LODDistanceRatio, CPF_Edit);
    VDK_PROPERTY(UStaticMesh, LODMaxRange, CPF_Edit);
}

void UStaticMesh::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << LODModels;
    FString Error;
    if (Ar.IsLoading() && !Ar.IsError() && !Validate(Error))
    {
        Ar.SetError(FString::Printf(TEXT("static mesh %s: %s"), *GetPathName(), *Error));
        LODModels.clear();
    }
}

bool UStaticMesh::Validate(FString& OutError) const
{
    for (size_t L = 0; L < LODModels.size(); ++L)
    {
        const FStaticMeshLODModel& M = LODModels[L];
        if (!ValidateMeshIndices(M.Indices, M.Vertices.size(), int32(L), OutError))
            return false;
        for (const FStaticMeshSection& S : M.Sections)
            if (uint64(S.FirstIndex) + uint64(S.NumTriangles) * 3 > M.Indices.size())
            {
                OutError = FString::Printf(TEXT("LOD %d: a section lies past the indices"), int32(L));
                return false;
            }
    }
    return true;
}

void UStaticMeshComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UStaticMeshComponent, StaticMesh, CPF_Edit);
    VDK_PROPERTY(UStaticMeshComponent, ForcedLodModel, CPF_Edit);
}

int32 UStaticMeshComponent::GetLODIndex() const
{
    const int32 NumLODs = StaticMesh ? int32(StaticMesh->LODModels.size()) : 0;
    if (NumLODs == 0 || ForcedLodModel <= 0)
        return 0;
    return Min(ForcedLodModel - 1, NumLODs - 1);
}

int32 UStaticMeshComponent::ChooseLOD(float Distance) const
{
    const int32 NumLODs = StaticMesh ? int32(StaticMesh->LODModels.size()) : 0;
    if (ForcedLodModel > 0)
        return NumLODs > 0 ? Min(ForcedLodModel - 1, NumLODs - 1) : 0;
    if (NumLODs <= 1)
        return 0;
    // Range x ratio is a single-precision value before the factor scales it,
    // and so is the scaled distance before it is truncated.
    const float RangeRatio = StaticMesh->LODMaxRange * StaticMesh->LODDistanceRatio;
    // The factor times range x ratio is kept in double on purpose: the product
    // of two floats is exact there and adds no rounding of its own.
    const double Denominator = double(appGetModelLodFactor()) * double(RangeRatio);
    if (!(Denominator > 0.0))
        return 0;
    const float Scaled = float(double(NumLODs) / Denominator * double(Distance));
    if (!(Scaled >= 1.0f))
        return 0;
    return Scaled >= float(NumLODs - 1) ? NumLODs - 1 : int32(Scaled);
}
