#include "Platform/Editor/MeshLODImport.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Editor/AseMesh.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/StaticMesh.h"

#include <cmath>
#include <unordered_map>

FMeshLODImportHooks& GetMeshLODImportHooks()
{
    static FMeshLODImportHooks Hooks;
    return Hooks;
}

bool ImportStaticMeshLOD(UStaticMesh* Mesh, const FString& File, int32 LODIndex,
                         const FMeshLODImportOptions& Options, FString& OutError)
{
    if (!Mesh)
    {
        OutError = TEXT("No static mesh to import a LOD into");
        return false;
    }
    // The factory's options, set before the file is read: they apply to this import only.
    FAseImportOptions AseOptions;
    AseOptions.bDiscardVertexColor = Options.bDiscardVertexColor;
    AseOptions.bDiscardVertexNormal = Options.bDiscardVertexNormal;
    AseOptions.bDiscardUVChannel = Options.bDiscardUVChannel;
    AseOptions.CalculationMethod = Options.CalculationMethod;
    AseOptions.ReferenceUVChannel = Options.ReferenceUVChannel;
    return ImportAseMeshLOD(*Mesh, LODIndex, File, AseOptions, OutError);
}

namespace
{
// The check's text and the bone it failed on.
FString _LODCheckFailed(const TCHAR* Key, FName Bone)
{
    return LocalizeUnrealEd(Key) + TEXT(" (") + Bone.ToString() + TEXT(")");
}

// Per bone of Imported, the mesh's bone of that name; false with the first
// check that fails.
bool _MatchSkeletons(const USkeletalMesh& Mesh, const USkeletalMesh& Imported, TArray<int32>& OutMap,
                     FString& OutError)
{
    if (Imported.RefSkeleton.empty() || Mesh.RefSkeleton.empty())
    {
        OutError = TEXT("The mesh or the file has no skeleton");
        return false;
    }
    if (Imported.RefSkeleton[0].Name != Mesh.RefSkeleton[0].Name)
    {
        OutError = _LODCheckFailed(TEXT("LODRootNameIncorrect"), Imported.RefSkeleton[0].Name);
        return false;
    }
    OutMap.assign(Imported.RefSkeleton.size(), INDEX_NONE);
    for (size_t I = 0; I < Imported.RefSkeleton.size(); ++I)
    {
        const FMeshBone& Bone = Imported.RefSkeleton[I];
        const int32 Index = Mesh.MatchRefBone(Bone.Name);
        if (Index == INDEX_NONE)
        {
            OutError = _LODCheckFailed(TEXT("LODBoneDoesNotMatch"), Bone.Name);
            return false;
        }
        if (I > 0)
        {
            const int32 ImportedParent = Bone.ParentIndex;
            const int32 MeshParent = Mesh.RefSkeleton[size_t(Index)].ParentIndex;
            if (ImportedParent < 0 || size_t(ImportedParent) >= Imported.RefSkeleton.size() ||
                MeshParent < 0 || size_t(MeshParent) >= Mesh.RefSkeleton.size() ||
                Imported.RefSkeleton[size_t(ImportedParent)].Name !=
                    Mesh.RefSkeleton[size_t(MeshParent)].Name)
            {
                OutError = _LODCheckFailed(TEXT("LODBoneHasIncorrectParent"), Bone.Name);
                return false;
            }
        }
        OutMap[I] = Index;
    }
    for (const USkeletalMeshSocket* Socket : Mesh.Sockets)
        if (Socket && Imported.MatchRefBone(Socket->BoneName) == INDEX_NONE)
        {
            OutError = _LODCheckFailed(TEXT("LODMissingSocketBone"), Socket->BoneName);
            return false;
        }
    return true;
}

// Each vertex's normal becomes the normalised sum of the face normals of the
// triangles at its position.
void _SmoothNormals(FStaticLODModel& LOD)
{
    struct FKeyHash
    {
        size_t operator()(const FVector& V) const
        {
            return std::hash<float>()(V.X) ^ (std::hash<float>()(V.Y) << 1) ^ (std::hash<float>()(V.Z) << 2);
        }
    };
    struct FKeyEq
    {
        bool operator()(const FVector& A, const FVector& B) const
        {
            return A.X == B.X && A.Y == B.Y && A.Z == B.Z;
        }
    };
    std::unordered_map<FVector, FVector, FKeyHash, FKeyEq> Sums;
    for (size_t T = 0; T + 2 < LOD.Indices.size(); T += 3)
    {
        const FVector& A = LOD.Vertices[LOD.Indices[T]].Position;
        const FVector& B = LOD.Vertices[LOD.Indices[T + 1]].Position;
        const FVector& C = LOD.Vertices[LOD.Indices[T + 2]].Position;
        // The engine's winding: the front face turns clockwise seen from the front.
        const FVector Face = (C - A) ^ (B - A);
        for (const FVector* P : {&A, &B, &C})
            Sums[*P] += Face;
    }
    for (FSoftSkinVertex& V : LOD.Vertices)
    {
        const auto It = Sums.find(V.Position);
        const FVector Sum = It == Sums.end() ? FVector(0, 0, 0) : It->second;
        const float Size = Sum.Size();
        V.TangentZ = Size > SMALL_NUMBER ? Sum * (1.0f / Size) : FVector(0, 0, 1);
    }
}
} // namespace

bool ImportSkeletalMeshLOD(USkeletalMesh* Mesh, const FString& File, int32 LODIndex,
                           const FMeshLODImportOptions& Options, FString& OutError)
{
    if (!Mesh)
    {
        OutError = TEXT("No skeletal mesh to import a LOD into");
        return false;
    }
    if (LODIndex < 1 || size_t(LODIndex) > Mesh->LODModels.size())
    {
        OutError = FString::Printf(TEXT("LOD %d cannot be imported: the mesh has %d LODs"), LODIndex,
                                   int32(Mesh->LODModels.size()));
        return false;
    }
    FMeshImportOptions ImportOptions;
    ImportOptions.MeshName = TEXT("SkeletalMeshLODImport");
    FMeshImportResult Result;
    if (!ImportMeshFile(File, GetTransientPackage(), ImportOptions, Result, OutError))
        return false;
    // What the file made goes when this ends.
    struct FMadeObjects
    {
        FMeshImportResult& Made;
        ~FMadeObjects()
        {
            for (UObject* Object :
                 {static_cast<UObject*>(Made.SkeletalMesh), static_cast<UObject*>(Made.StaticMesh),
                  static_cast<UObject*>(Made.AnimSet)})
                if (Object)
                    UObject::StaticDestroyObject(Object);
        }
    } Made{Result};
    const USkeletalMesh* Imported = Result.SkeletalMesh;
    if (!Imported || Imported->LODModels.empty())
    {
        OutError = File + TEXT(": the file holds no skinned mesh");
        return false;
    }
    TArray<int32> BoneMap;
    if (!_MatchSkeletons(*Mesh, *Imported, BoneMap, OutError))
        return false;

    FStaticLODModel LOD = Imported->LODModels[0];
    for (FSkelMeshSection& Section : LOD.Sections)
    {
        for (uint16& Bone : Section.BoneMap)
        {
            if (Bone >= BoneMap.size())
            {
                OutError = FString::Printf(TEXT("%s: a section names bone %d of %d"), *File, int32(Bone),
                                           int32(BoneMap.size()));
                return false;
            }
            Bone = uint16(BoneMap[Bone]);
        }
        // A material slot the mesh lacks draws with its first.
        if (Section.MaterialIndex >= Mesh->Materials.size())
            Section.MaterialIndex = 0;
    }
    if (Options.bDiscardVertexNormal)
        _SmoothNormals(LOD);

    // The new LOD is checked in place, and the old one put back when it fails.
    Mesh->Modify();
    const bool bAdds = size_t(LODIndex) == Mesh->LODModels.size();
    FStaticLODModel Old;
    if (bAdds)
        Mesh->LODModels.push_back(std::move(LOD));
    else
    {
        Old = std::move(Mesh->LODModels[size_t(LODIndex)]);
        Mesh->LODModels[size_t(LODIndex)] = std::move(LOD);
    }
    FString Invalid;
    if (!Mesh->Validate(Invalid))
    {
        if (bAdds)
            Mesh->LODModels.pop_back();
        else
            Mesh->LODModels[size_t(LODIndex)] = std::move(Old);
        OutError = File + TEXT(": ") + Invalid;
        return false;
    }
    if (Mesh->LODInfo.size() < Mesh->LODModels.size())
        Mesh->LODInfo.resize(Mesh->LODModels.size());
    GLog->Logf(NAME_Log, TEXT("%s: LOD %d imported from %s (scale %g)"), *Mesh->GetName(), LODIndex, *File,
               double(GetSkeletalMeshImportScale()));
    return true;
}

float GetSkeletalMeshImportScale(float FileExportScale)
{
    float Default = 1.0f;
    if (!GConfig->GetFloat(TEXT("Engine.SkeletalMesh"), TEXT("DefaultExportScale"), Default, GEngineIni) ||
        !std::isfinite(Default) || Default <= 0.0f)
        Default = 1.0f;
    const float File = std::isfinite(FileExportScale) && FileExportScale > 0.0f ? FileExportScale : 1.0f;
    return File / Default;
}
